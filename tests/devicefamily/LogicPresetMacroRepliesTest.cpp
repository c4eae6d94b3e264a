// Replies of logic pins and groups, presets and macro listings, with the infrared-remote walk.

#include <gtest/gtest.h>

#include "ReplyFixture.h"
#include "framework/CDataSource.h"

namespace mwtest {
namespace {

using LogicPresetMacroReplies = ReplyFixture;

// Feeds single reply lines to a watched DQ5790 document and compares the effects: values stored,
// hints sent to the view, macro updates passed to the chain, and requests put on the wire.
// TakeStored, TakeWire and the view's Take hand over what was gathered and start afresh, so each
// check sees only what came since the previous one. The chain's macro updates are read directly
// and keep adding up within a test. Setup through Store is recorded too, so a test clears those
// records before the reply it wants to observe.
TEST_F(LogicPresetMacroReplies, LogicStates) {
    Watch(Model::DQ5790);
    // The report carries 24 states in one string. The document stores the whole string first and
    // then one attribute per pin, in pin order.
    Reply("LI*1" + std::string(23, '0'));
    Lines expected{"LogicInputState=String:1" + std::string(23, '0'), "LogicInputState1=String:1"};
    for (int pin = 2; pin <= 24; ++pin)
        expected.push_back("LogicInputState" + std::to_string(pin) + "=String:0");
    EXPECT_EQ(TakeStored(), expected);

    std::string outputs = "01101001100101101001";
    Reply("LO*" + outputs);
    const Lines stored = TakeStored();
    // The whole string plus 20 pins makes 21 entries. The count is asserted because the loop below
    // indexes up to stored[20], with pin n at index n and its state at character n - 1.
    ASSERT_EQ(stored.size(), 21u);
    EXPECT_EQ(stored[0], "LogicOutputState=String:" + outputs);
    for (int pin = 1; pin <= 20; ++pin)
        EXPECT_EQ(stored[pin],
                  "LogicOutputState" + std::to_string(pin) + "=String:" + outputs.substr(pin - 1, 1));

    // shorter than the pins, longer, or spoilt into states no pin has (a group's selection garbled into "LI")
    ExpectReplies({{"LI*1", {}},
                   {"LO*" + std::string(19, '1'), {}},
                   {"LO*" + std::string(21, '1'), {}},
                   {"LI-2,000$10111101011010,00010", {}},
                   {"LI*1" + std::string(22, '0') + "x", {}}});
}

// The digits after the word pick the pin or group and everything behind the comma is the command,
// kept as text even when empty: LOD20, stores an empty string. LIN takes two numbers, group and
// value, before its command. Groups may be numbered 0, pins may not.
TEST_F(LogicPresetMacroReplies, CommandsBoundToPinsAndGroups) {
    Watch(Model::DQ5790);
    ExpectReplies({
        {"LIA5,MUTEO31", {"LogicInput5Activated=String:MUTEO31"}},
        {"LID24,MUTEO30", {"LogicInput24Deactivated=String:MUTEO30"}},
        {"LIH3,GAINI1-5", {"LogicInput3Held=String:GAINI1-5"}},
        {"LOA2,PRESETX4", {"LogicOutput2Activated=String:PRESETX4"}},
        {"LOD20,", {"LogicOutput20Deactivated=String:"}},
        {"LIG3,100000000000000000000001", {"LogicGroup3Select=String:100000000000000000000001"}},
        {"LIN2,1,MUTEO*00000000", {"LogicGroup2Value1Command=String:MUTEO*00000000"}},
        {"LIN0,31,", {"LogicGroup0Value31Command=String:"}},
        {"LIP010100000000000000000001", {"LogicInputPolarity=String:010100000000000000000001"}},
        {"LOP11000000000000000001", {"LogicOutputPolarity=String:11000000000000000001"}},
        {"LIEN1", {"LogicInputEnable=Boolean:True"}},
        {"LOEN0", {"LogicOutputEnable=Boolean:False"}},
        // no pin 0
        {"LIA", {}},
        // without its two commas
        {"LIN", {}},
        {"LIN2,1", {}},
    });
}

TEST_F(LogicPresetMacroReplies, PresetReportsStoreAndHintTheViews) {
    Watch(Model::DQ5790);
    Reply("PRESETP3");
    EXPECT_EQ(TakeStored(), (Lines{"PresetPowerUp=Integer:3"}));
    EXPECT_EQ(view->Take(), (Lines{"PresetUpdated=3"}));

    // A missing number counts as 0 here and is both stored and passed on to the views, unlike in
    // LIA, where it drops the reply.
    Reply("PRESETX");
    EXPECT_EQ(TakeStored(), (Lines{"LastPresetExecuted=Integer:0"}));
    EXPECT_EQ(view->Take(), (Lines{"PresetSelected=0"}));

    Store(*doc, "Preset4Contents", std::string("MUTEO11\r"));
    // The Store above is recorded like any other change and would otherwise show up as an extra
    // line in the next TakeStored.
    doc->stored.clear();
    Reply("PRESETK4");
    EXPECT_EQ(TakeStored(), (Lines{"Preset4Contents=String:"}));
    EXPECT_EQ(view->Take(), (Lines{"PresetDeleted=4"}));

    Reply("PRESETL4,GAINI3100");
    Reply("PRESETL4,MUTEI31");
    // Each listed line is appended with its own carriage return, so the contents are complete
    // after every line and the view is told each time.
    EXPECT_EQ(Typed("Preset4Contents"), "String:GAINI3100\rMUTEI31\r");
    EXPECT_EQ(view->Take(), (Lines{"PresetUpdated=4", "PresetUpdated=4"}));
    // The number alone ends the listing: no line of the preset, and the views hear that it is complete.
    Reply("PRESETL4");
    EXPECT_EQ(Typed("Preset4Contents"), "String:GAINI3100\rMUTEI31\r");
    EXPECT_EQ(view->Take(), (Lines{"PresetUpdated=4"}));
    EXPECT_EQ(TakeWire(), Lines{});
}

TEST_F(LogicPresetMacroReplies, HintsCarryTheDocumentAsTheirSource) {
    Watch(Model::DQ5790);
    Reply("PRESETK4");
    ASSERT_EQ(view->sources.size(), 1u);
    // The cast turns the document's pointer into one to its IDocument base, so that both sides
    // compare the same base address.
    EXPECT_EQ(view->sources[0].get(), static_cast<IDocument*>(doc.get()));
}

TEST_F(LogicPresetMacroReplies, AStoredPresetTakesTheSettingsTheDocumentHolds) {
    Watch(Model::DQ5790);
    Store(*doc, "Input3Gain", vb::Integer(-20));
    // Captured before the reply, since PRESETW7 names only the preset: the document has to fill
    // the contents from the settings it holds, without asking the device.
    const std::string settings = doc->SaveSettingsToString();
    TakeWire();
    doc->stored.clear();
    Reply("PRESETW7");
    EXPECT_EQ(doc->GetValue("Preset7Contents").GetString(), settings);
    // The family's capture sends the gains of all inputs in one list, input 3 as its third character.
    const std::size_t gains = settings.find("GAINI*");
    ASSERT_NE(gains, std::string::npos) << settings;
    // GAINI* is six characters long, so input 1 is at offset 6 and input 3 at offset 8, with -20
    // coded as one character.
    EXPECT_EQ(settings.substr(gains + 8, 1), IDQ57xx::IntegerToChar(-20));
    EXPECT_EQ(view->Take(), (Lines{"PresetSaved=7"}));
    EXPECT_EQ(TakeWire(), Lines{});
}

TEST_F(LogicPresetMacroReplies, InCompareModeAListingBuildsOnWhatTheDeviceListed) {
    Watch(Model::DQ5790);
    Store(*doc, "Preset4Contents", std::string("MUTEO11\r"));
    // While the flag is set, stored values go to the compare side and the document's own value
    // stays as it is. A listing that appended to the own value would put MUTEO11 in front of the
    // two listed lines.
    doc->Store()->SetCompareFlag(true);
    // the download empties the preset through the device-value path first
    Store(*doc, "Preset4Contents", std::string());
    Reply("PRESETL4,GAINI3100");
    Reply("PRESETL4,MUTEI31");
    doc->Store()->SetCompareFlag(false);
    EXPECT_EQ(vb::CStr(doc->Store()->GetCompareValue("Preset4Contents")), "GAINI3100\rMUTEI31\r");
    EXPECT_EQ(Typed("Preset4Contents"), "String:MUTEO11\r");
}

TEST_F(LogicPresetMacroReplies, AMacroListingAppendsItsLinesAndTellsTheChainAtItsEnd) {
    Watch(Model::DQ5790);
    Reply("MACROL7,MUTEO11");
    Reply("MACROL7,MUTEO21");
    // Macro lines are separated by a carriage return, not ended by one as in presets. The bare
    // MACROL7 then appends an empty line, which supplies the final carriage return, and only at
    // that point does the chain hear of the update.
    EXPECT_EQ(Typed("Macro7Contents"), "String:MUTEO11\rMUTEO21");
    EXPECT_TRUE(chainChild->macroUpdates.empty());
    Reply("MACROL7");
    EXPECT_EQ(Typed("Macro7Contents"), "String:MUTEO11\rMUTEO21\r");
    EXPECT_EQ(chainChild->macroUpdates, (Lines{"MacroUpdated=7"}));
    ASSERT_EQ(chainChild->macroSources.size(), 1u);
    EXPECT_EQ(chainChild->macroSources[0].get(), static_cast<IDocument*>(chain.get()));
    // no infrared walk runs: nothing is requested
    EXPECT_EQ(TakeWire(), Lines{});
}

TEST_F(LogicPresetMacroReplies, TheInfraredRemoteWalkReadsMacros180To255) {
    Watch(Model::DQ5790);
    Store(*doc, "Macro180Contents", std::string("MUTEO11"));
    Reply("IRREST*");
    // IRREST* empties macro 180, requests it and remembers its number. From there each finished
    // listing drives the next request, so the walk goes no further until the device answers.
    EXPECT_EQ(doc->IRListMacro(), 180);
    EXPECT_EQ(Typed("Macro180Contents"), "String:");
    EXPECT_EQ(TakeWire(), (Lines{"F03MACROL180?"}));

    Reply("MACROL180,MUTEO11");
    EXPECT_EQ(TakeWire(), Lines{});
    // the end of a listing requests the next macro and passes the empty line on
    Reply("MACROL180");
    EXPECT_EQ(TakeWire(), (Lines{"F03MACROL181?"}));
    EXPECT_EQ(Typed("Macro180Contents"), "String:MUTEO11\r");
    EXPECT_EQ(chainChild->macroUpdates, (Lines{"MacroUpdated=180"}));

    for (int macro = 181; macro <= 254; ++macro) {
        Reply("MACROL" + std::to_string(macro));
        EXPECT_EQ(TakeWire(), (Lines{"F03MACROL" + std::to_string(macro + 1) + "?"}));
    }
    EXPECT_EQ(doc->IRListMacro(), 255);
    // the walk ends after 255
    Reply("MACROL255");
    EXPECT_EQ(TakeWire(), Lines{});
    EXPECT_EQ(doc->IRListMacro(), 255);
    // Macros 180 to 255 are 255 - 180 + 1 = 76 listings, each reported to the chain once.
    EXPECT_EQ(chainChild->macroUpdates.size(), 76u);
}

TEST_F(LogicPresetMacroReplies, ANumberedRestoreReadsOneMacroOnly) {
    Watch(Model::DQ5790);
    // Starts as if a walk were under way, to show that a numbered restore ends it. IRREST5 means
    // macro 180 + 5 = 185, and with the position back at 0 the end of that listing requests
    // nothing more.
    doc->SetIRListMacro(200);
    Store(*doc, "Macro185Contents", std::string("MUTEO11"));
    Reply("IRREST5");
    EXPECT_EQ(doc->IRListMacro(), 0);
    EXPECT_EQ(Typed("Macro185Contents"), "String:");
    EXPECT_EQ(TakeWire(), (Lines{"F03MACROL185?"}));
    Reply("MACROL185");
    EXPECT_EQ(TakeWire(), Lines{});
}

TEST_F(LogicPresetMacroReplies, ARestoreWithoutANumberStopsTheWalkAndSendsNothing) {
    Watch(Model::DQ5790);
    for (const char* line : {"IRREST", "IRREST,x", "IRREST-", "IRREST99999"}) {
        // Set again for every line, because the line before has already put the position back to 0
        // and would hide a failure.
        doc->SetIRListMacro(200);
        Store(*doc, "Macro180Contents", std::string("MUTEO11"));
        Reply(line);
        EXPECT_EQ(doc->IRListMacro(), 0) << line;
        // Macro 180 is the one a missing number would hit if it were read as 0, so its contents
        // must survive.
        EXPECT_EQ(Typed("Macro180Contents"), "String:MUTEO11") << line;
        EXPECT_EQ(TakeWire(), Lines{}) << line;
    }
    // a letter after the word makes another word, which nothing handles
    doc->SetIRListMacro(200);
    Reply("IRRESTx");
    EXPECT_EQ(doc->IRListMacro(), 200);
}

} // namespace
} // namespace mwtest
