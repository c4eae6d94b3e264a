// Reply dispatch, the channel replies of inputs and outputs, labels, text replies, level data and settings
// texts.

#include <gtest/gtest.h>

#include "ReplyFixture.h"
#include "support/ScriptedPrompter.h"

namespace mwtest {
namespace {

// Feeds reply lines to a watched document and compares the attributes it stores, written as
// "Key=Type:value", in the order of storing. Setup writes go through the same record, so tests
// clear it before the first reply; the Take calls hand over what has gathered and forget it.
// Several tests also look at the wire, the view and the freeze state, because a reply must not
// cause a command and level data has to release the display. The titles listed here fix the
// channel order that list replies and level data are checked against.
const std::vector<std::string> kDQ5790Inputs{"1", "2", "3", "4", "5", "6", "7", "8", "A", "B", "C", "D"};

// The keys of a channel list in order, each with the typed value given by `value` for its position.
template <typename ValueOf>
std::vector<std::string> Keys(const std::string& prefix, const std::vector<std::string>& titles,
                              const std::string& suffix, ValueOf value) {
    std::vector<std::string> keys;
    // The callback receives the zero-based position, not the title, which lets a caller look up
    // its own list: position 8 is title "A" and takes gains[8].
    for (std::size_t i = 0; i < titles.size(); ++i)
        keys.push_back(prefix + titles[i] + suffix + "=" + value(i));
    return keys;
}

using ChannelReplies = ReplyFixture;

// After the command word comes a one-character channel and then the value: GAINI3-20 is channel 3
// with -20, and DELAYO3250 is channel 3 with 250. The delay row would read 3250 if the channel
// were not cut off first. The value 12.5 is stored as 12, which truncation and rounding to even
// would both give, so this row does not settle which applies. GAINI9 is dropped here, although the
// command side sends a title the model lacks.
TEST_F(ChannelReplies, SingleChannelWordsStoreTheirTypedValues) {
    Watch(Model::DQ5790);
    ExpectReplies({
        {"GAINI3-20", {"Input3Gain=Integer:-20"}},
        {"FADERI3-20", {"Input3Fader=Integer:-20"}},
        {"GAINO3-20", {"Output3Gain=Integer:-20"}},
        {"GAINIA 12.5", {"InputAGain=Integer:12"}},
        {"MUTEI31", {"Input3Mute=Boolean:True"}},
        {"MUTEI30", {"Input3Mute=Boolean:False"}},
        // a flag word with nothing after its channel (a bare acknowledgement, or a line cut short) carries no
        // value, and a flag is "0" or "1"
        {"MUTEI2", {}},
        {"MUTEI2x", {}},
        {"MUTEO41", {"Output4Mute=Boolean:True"}},
        {"DELAYOE21", {"Output2DelayEnable=Boolean:True"}},
        // the flag text must be exactly "0" or "1"
        {"DELAYOE21 ", {}},
        {"DELAYOE211", {}},
        {"DELAYOE20", {"Output2DelayEnable=Boolean:False"}},
        // "DELAYOE" is never "DELAYO" with channel "E"
        {"DELAYOEA1", {"OutputADelayEnable=Boolean:True"}},
        {"DELAYO3250", {"Output3Delay=Integer:250"}},
        // no all-channel form: "*" is a title, and no such attribute exists
        {"DELAYO*5", {}},
        // a channel the model does not have
        {"GAINI9-3", {}},
    });
}

// All gain rows address channel 1, and what follows it is the number: GAINI11,000 carries "1,000"
// and GAINI11e3 carries "1e3", both refused. GAINI140000 carries 40000, which is past the 32767 a
// 16-bit Integer can hold. A partial reading, such as 1 from "1,000", would overwrite the 7 stored
// beforehand.
TEST_F(ChannelReplies, ADecimalThatIsNoNumberStoresNothingAndKeepsTheEarlierValue) {
    Watch(Model::DQ5790);
    Store(*doc, "Input1Gain", vb::Integer(7));
    // Drops the record of the setup write, which would otherwise appear as the result of the first
    // reply.
    doc->stored.clear();
    ExpectReplies({
        {"GAINI1", {}},
        {"GAINI1x", {}},
        {"GAINI1-", {}},
        {"GAINI11,000", {}},
        {"GAINI11e3", {}},
        {"GAINI140000", {}},
        {"GAINO1", {}},
        {"FADERI1", {}},
    });
    EXPECT_EQ(Typed("Input1Gain"), "Integer:7");
}

// A list reply has "*" in place of the channel and then one character per channel, without
// separators. The n-th character belongs to the n-th channel of the model.
TEST_F(ChannelReplies, AllChannelListsFollowTheSignalList) {
    Watch(Model::DQ5790);
    // twelve coded gains, one per input, and two more that no input takes
    Reply("GAINI*" + Coded({-20, -10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 123, 9, 9}));
    // The 123 in the last place is the largest number one coded character can carry, so the top of
    // the range is covered as well. The two surplus nines of the reply have no counterpart here.
    const int gains[] = {-20, -10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 123};
    EXPECT_EQ(TakeStored(), Keys("Input", kDQ5790Inputs, "Gain",
                                 [&](std::size_t i) { return "Integer:" + std::to_string(gains[i]); }));

    // Flag lists use plain "1" and "0" characters. Alternating them makes a shift by one channel
    // visible, which a uniform list would hide.
    Reply("MUTEI*101010101010");
    EXPECT_EQ(TakeStored(), Keys("Input", kDQ5790Inputs, "Mute", [](std::size_t i) {
                  return std::string(i % 2 == 0 ? "Boolean:True" : "Boolean:False");
              }));

    // For this and the next two lists just the number of stored values is compared; order and
    // conversion are covered by the lists above.
    Reply("FADERI*" + Coded({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(TakeStored().size(), 12u);
    Reply("GAINO*" + Coded({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(TakeStored().size(), 12u);
    Reply("DELAYOE*111111111111");
    EXPECT_EQ(TakeStored().size(), 12u);
    // Covers all five replies at once: taking over a list must not send anything back to the
    // device.
    EXPECT_EQ(TakeWire(), Lines{});
}

TEST_F(ChannelReplies, TheTelephoneAndTheExtraOutputTakeTheirCharactersInListOrder) {
    // This model has ten outputs, so the last two characters of the list, at positions 8 and 9,
    // belong to T and L.
    Watch(Model::DQ5746e);
    // outputs 1 to 4, A to D, "T", "L"
    Reply("MUTEO*0000000011");
    const Lines stored = TakeStored();
    // Stops the test on a wrong count, since the lines below index the vector directly.
    ASSERT_EQ(stored.size(), 10u);
    EXPECT_EQ(stored[8], "OutputTMute=Boolean:True");
    EXPECT_EQ(stored[9], "OutputLMute=Boolean:True");
}

// A list that ends early is not an error: the characters present are used in order and the
// remaining channels are left as they were, not set to zero or false.
TEST_F(ChannelReplies, AShortListKeepsTheChannelsPastItsEnd) {
    Watch(Model::DQ5790);
    // Input 4 lies just past a three-character gain list and output 3 just past a two-character
    // mute list, so both show an overrun at the first place it could occur.
    Store(*doc, "Input4Gain", vb::Integer(-7));
    Store(*doc, "Output3Mute", true);
    doc->stored.clear();
    ExpectReplies({
        {"GAINI*" + Coded({1, 2, 3}),
         {"Input1Gain=Integer:1", "Input2Gain=Integer:2", "Input3Gain=Integer:3"}},
        {"MUTEO*10", {"Output1Mute=Boolean:True", "Output2Mute=Boolean:False"}},
        {"MUTEI*", {}},
        {"PEQIX*1", {"Input1FiltersEnable=Boolean:True"}},
    });
    EXPECT_EQ(Typed("Input4Gain"), "Integer:-7");
    EXPECT_EQ(Typed("Output3Mute"), "Boolean:True");
}

// Names share first letters, so the more specific ones must be tried first. P alone is an output,
// PM1 a sub-mix, PB3 a bus and P12 a preset; a rule taking any name with P as a preset would
// swallow the other three. In the same way I1 and IT are inputs while LI7 is a logic input. The
// label is what follows the first comma, so a later comma stays in it, and a name no rule fits
// stores nothing.
TEST_F(ChannelReplies, LabelNamesPickTheirKeysByTheFirstRuleThatFits) {
    Watch(Model::DQ5746e);
    ExpectReplies({
        {"LABELI1,Lectern, left", {"Input1Label=String:Lectern, left"}},
        {"LABELD", {"DeviceLabel=String:"}},
        {"LABELD,Room 4", {"DeviceLabel=String:Room 4"}},
        {"LABELSG,Tone", {"SignalGeneratorLabel=String:Tone"}},
        {"LABELIT,Phone", {"InputTLabel=String:Phone"}},
        {"LABELO3,Zone", {"Output3Label=String:Zone"}},
        {"LABELP,Bus P", {"OutputPLabel=String:Bus P"}},
        {"LABELW,", {"OutputWLabel=String:"}},
        {"LABELPM1,Mix", {"SubMixPM1Label=String:Mix"}},
        {"LABELZM2,Mix", {"SubMixZM2Label=String:Mix"}},
        {"LABELPB3,Slot", {"DQBusPB3Label=String:Slot"}},
        {"LABELR1,Ref", {"Reference1Label=String:Ref"}},
        {"LABELG3,Group", {"LogicGroup3Label=String:Group"}},
        {"LABELLI7,Door", {"LogicInput7Label=String:Door"}},
        {"LABELLO2,Lamp", {"LogicOutput2Label=String:Lamp"}},
        {"LABELP12,Lecture", {"Preset12Label=String:Lecture"}},
        {"LABELM5,Macro", {"Macro5Label=String:Macro"}},
        {"LABELX12,Nothing", {}},
        {"LABEL", {}},
    });
}

// The remainder is taken as it is: I3 after METER is not split into a channel, and the comma in
// ATZ,1 stays. A word with nothing behind it stores an empty text, whereas a number or flag reply
// without a value is dropped.
TEST_F(ChannelReplies, TextRepliesStoreTheRestOfTheLine) {
    Watch(Model::DQ5790);
    ExpectReplies({
        {"METERI3", {"Meter=String:I3"}},
        {"MINISTRATZ,1", {"ModemInit=String:ATZ,1"}},
        {"NVPSWDsecret", {"NVPassword=String:secret"}},
        {"FPPSWD", {"FrontPassword=String:"}},
    });
}

// Words are matched by case and in full: gaini3 is no match, and GAIN3 lacks the letter for input
// or output. An attribute name such as Input3Gain is not a reply word either.
TEST_F(ChannelReplies, WordsFoundInNeitherStageAreIgnored) {
    Watch(Model::DQ5790);
    ExpectReplies(
        {{"", {}}, {"gaini3-20", {}}, {"XYZ12", {}}, {"GAIN3-20", {}}, {"Input3Gain", {}}, {"*", {}}});
}

TEST_F(ChannelReplies, LinesThatCannotBeReadAreDroppedSilentlyAndTheNextIsHandled) {
    // The scripted prompter fails the test on any prompt.
    Watch(Model::DQ5790);
    const std::vector<std::string> bad{"GAINI3x", "MGAIN3,W", "LIN",    "LIN2",      "PEQIF1,3,", "DSPLOAD",
                                       "AEC-1",   "AMGNOM*1", "IRREST", "REFASGN3x", "COUNTRY4,9"};
    // A good line follows each bad one, so a failure that left the dispatcher in a broken state
    // would be noticed right after the line that caused it and not at the end.
    for (const std::string& line : bad) {
        Reply(line);
        EXPECT_EQ(TakeStored(), Lines{}) << line;
        EXPECT_EQ(TakeWire(), Lines{}) << line;
        Reply("GAINI2-5");
        EXPECT_EQ(TakeStored(), (Lines{"Input2Gain=Integer:-5"})) << "after " << line;
    }
    // Checked once after the loop: none of the lines, bad or good, may have notified the view or
    // the root.
    EXPECT_EQ(view->Take(), Lines{});
    EXPECT_EQ(rootNotes, Lines{});
}

TEST_F(ChannelReplies, AFailureKeepsWhatTheLineStoredBeforeIt) {
    Watch(Model::DQ5790);
    // the second automixer's number is no digit
    Reply("AMCHNUM*3x");
    EXPECT_EQ(TakeStored(), (Lines{"AutoMixer1ChairmanMic=Integer:3"}));
}

// --- Level data ---

TEST_F(ChannelReplies, LevelDataFillsTheSlotsInListOrder) {
    Watch(Model::DQ5790);
    // Selects all 50 slots, one character per slot.
    Store(*doc, "LevelSelect", std::string(50, '1'));
    doc->stored.clear();
    std::string data;
    for (int slot = 0; slot < 50; ++slot)
        data += IDQ57xx::IntegerToChar(static_cast<std::int16_t>(slot - 60));
    // Slot n carries n - 60, so the values run from -60 to -11 and each slot has its own number.
    // The three characters after the fiftieth must be ignored.
    Reply("BLDATA" + data + "xyz");

    Lines expected;
    int slot = 0;
    // Numbers the slots by the order of the calls, so the loops below spell out the slot list: 12
    // inputs, 12 outputs, 2 references and 3 times 8 microphone values make 50.
    auto add = [&](const std::string& key) {
        expected.push_back(key + "=Integer:" + std::to_string(slot++ - 60));
    };
    for (const auto& title : kDQ5790Inputs)
        add("Input" + title + "Level");
    // The outputs of this model carry the same titles as its inputs, so the input list serves for
    // both.
    for (const auto& title : kDQ5790Inputs)
        add("Output" + title + "Level");
    add("Reference1Level");
    add("Reference2Level");
    // The suffix is the outer loop: all eight RoomGain slots come before the first AGCGain slot.
    for (const char* suffix : {"RoomGain", "AGCGain", "AECState"})
        for (int mic = 1; mic <= 8; ++mic)
            add("Input" + std::to_string(mic) + suffix);
    EXPECT_EQ(TakeStored(), expected);
    // One notice tells the view that the display may move again, and the document itself is no
    // longer frozen afterwards.
    EXPECT_EQ(view->Take(), (Lines{"Freeze=<Nothing>"}));
    EXPECT_FALSE(doc->Freeze());
}

TEST_F(ChannelReplies, LevelDataTakesCharactersOnlyForSelectedSlots) {
    Watch(Model::DQ5790);
    // slots 1 and 3 (Input2Level, Input4Level), and slot 24 (Reference1Level)
    Store(*doc, "LevelSelect", "0101" + std::string(20, '0') + "1");
    Store(*doc, "Reference1Level", vb::Integer(-9));
    doc->stored.clear();
    // Unselected slots use up no character: -3 goes to slot 1 and -4 to slot 3. Counting
    // characters by slot number would give -4 to slot 1. Slot 24 is selected but finds no data
    // left.
    Reply("BLDATA" + Coded({-3, -4}));
    EXPECT_EQ(TakeStored(), (Lines{"Input2Level=Integer:-3", "Input4Level=Integer:-4"}));
    // fewer data characters than selected slots: the rest keep their values
    EXPECT_EQ(Typed("Reference1Level"), "Integer:-9");
    EXPECT_EQ(view->Take(), (Lines{"Freeze=<Nothing>"}));
}

// The freeze is lifted even when no slot takes a value; otherwise a view waiting for level data
// would stay frozen.
TEST_F(ChannelReplies, LevelDataWithNothingSelectedStoresNothingButThawsOnce) {
    Watch(Model::DQ5790);
    Store(*doc, "LevelSelect", std::string("0000"));
    doc->stored.clear();
    Reply("BLDATA" + Coded({1, 2, 3}));
    EXPECT_EQ(TakeStored(), Lines{});
    EXPECT_EQ(view->Take(), (Lines{"Freeze=<Nothing>"}));
    EXPECT_FALSE(doc->Freeze());
}

TEST_F(ChannelReplies, ASlotListThatWouldNeedMoreThanFiftyKeysStoresNothingAndNeverFreezes) {
    // The DQ5790's 50 slots and one more input.
    static const ModelFixture wide = [] {
        ModelFixture fixture = FixtureOf(Model::DQ5790);
        fixture.FriendlyName = "Wide5790";
        fixture.ClassName = "CWide5790";
        // The row goes in at index 8, in the middle of the signals and not at their end, and
        // brings the slot list over the limit of 50.
        fixture.Signals.insert(fixture.Signals.begin() + 8, SignalRow{"I9", "9", "", 16681});
        return fixture;
    }();
    Watch(wide);
    Store(*doc, "LevelSelect", std::string(50, '1'));
    doc->stored.clear();
    Reply("BLDATA" + Coded({1, 2, 3}));
    EXPECT_EQ(TakeStored(), Lines{});
    // Unlike the other level replies, this one gives no Freeze notice: the data is given up before
    // the document is frozen, so there is nothing to lift.
    EXPECT_EQ(view->Take(), Lines{});
    EXPECT_FALSE(doc->Freeze());
}

// --- Settings texts ---

TEST_F(ChannelReplies, ASettingsTextSetsDeviceValuesLineByLineAndSendsNothing) {
    Watch(Model::DQ5790);
    // The text holds five lines, each ended by a carriage return. The third cannot be read; it is
    // skipped, the lines after it still count, and the call reports success all the same.
    EXPECT_TRUE(doc->RestoreSettingsFromString("GAINI3-20\rMUTEO11\rGAINI3x\rLABELI2,Desk\rMGAIN1,W,-6\r"));
    EXPECT_EQ(TakeStored(), (Lines{"Input3Gain=Integer:-20", "Output1Mute=Boolean:True",
                                   "Input2Label=String:Desk", "Matrix1WGain=Integer:-6"}));
    EXPECT_EQ(TakeWire(), Lines{});
    // The wire alone would not prove silence, so the calls handed to the device base are checked
    // as well.
    EXPECT_TRUE(doc->sends.empty());
}

} // namespace
} // namespace mwtest
