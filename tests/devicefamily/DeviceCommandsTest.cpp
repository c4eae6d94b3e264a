// The device-wide commands: automixers, metering, references, signal generator, display, locks, logic
// pins, presets, macros, telephone, modem, serial port and fan.

#include <gtest/gtest.h>

#include "CommandTestSupport.h"
#include "framework/CDataSource.h"

namespace mwtest {
namespace {

// Ties a key and a value to the command they must become. Word and parameter are held apart
// because Check compares the split as well as the joined text: Reference1Gain at 12 is the word
// REFGAINR112 with an empty parameter, SignalGeneratorGain at -10 is SGGAIN with -10.
struct Row {
    const char* key;
    vb::Variant value;
    const char* command; // nullptr: the key has no command
    const char* parameter;
};

class DeviceCommands : public CommandFixture {
protected:
    // Sends the rows in order through one DQ5746e document, so a row runs against whatever the
    // rows above it left there. A failing row doesn't stop the ones after it, because the checks
    // are EXPECTs that print the key.
    void Check(const std::vector<Row>& rows) {
        auto doc = MakeDocument(Model::DQ5746e);
        for (const auto& row : rows) {
            const Outcome o = Send(*doc, row.key, row.value);
            // A key without a command must give a false result and record no send. The continue
            // also keeps the null pointers away from the string comparisons below.
            if (!row.command) {
                EXPECT_FALSE(o.Result) << row.key;
                EXPECT_TRUE(o.Sends.empty()) << row.key;
                continue;
            }
            EXPECT_TRUE(o.Result) << row.key;
            EXPECT_EQ(o.Commands(), (std::vector<Command>{{row.command, row.parameter}})) << row.key;
            // The wire line is prefix, word and parameter with nothing added between them:
            // AutoMixer1NOM at 3 gives H03AMNOM13. Where a comma separates the two, it belongs to
            // the word, as in LABELD, before Board room.
            EXPECT_EQ(o.Wire, (std::vector<std::string>{"H03" + std::string(row.command) + row.parameter}))
                << row.key;
        }
    }
};

// Numbers in the key move into the command word, so AutoMixer2Chairman becomes AMCHAIR2 and
// ScreenSaver2Text1 becomes SSTEXT2,1, with its commas. Booleans are written as 1 or 0 and
// negative integers keep their sign. The nullptr rows resemble keys that work but have no command,
// such as AutoMixer1BusEnable beside AutoMixer1Bus.
TEST_F(DeviceCommands, AutomixersMeteringAndDisplay) {
    Check({
        {"AutoMixer1NOM", vb::Integer(3), "AMNOM1", "3"},
        {"AutoMixer2Chairman", vb::Variant(true), "AMCHAIR2", "1"},
        {"AutoMixer1Bus", vb::Integer(2), "AMBUSID1", "2"},
        {"AutoMixer1ChairmanMic", vb::Integer(4), "AMCHNUM1", "4"},
        {"AutoMixer1LastMicMode", vb::Integer(1), "AMLMM1", "1"},
        {"AutoMixer2LastMicNumber", vb::Integer(3), "AMLMN2", "3"},
        {"AutoMixer2BusNOM", vb::Integer(1), "AMGNOM2", "1"},
        {"AutoMixer1OffAtten", vb::Integer(-15), "AMOFFAT1", "-15"},
        {"AutoMixer1ReferenceEnable", vb::Variant(false), "AMREFE1", "0"},
        {"AutoMixer2ReferenceBias", vb::Integer(6), "AMREFB2", "6"},
        {"AutoMixer1BusEnable", vb::Variant(true), nullptr, nullptr},
        {"AutoMixerChairman", vb::Variant(true), nullptr, nullptr},
        {"AutoMixerDecay", vb::Integer(5), "AMDECAY", "5"},
        {"AutoMixerHold", vb::Integer(300), "AMHOLD", "300"},
        {"AutoMixerCameraGateThreshold", vb::Integer(-30), "CGATET", "-30"},
        {"LevelSelect", vb::Variant("10110"), "BLINFO", "10110"},
        {"Meter", vb::Integer(2), "METER", "2"},
        {"DSPLoad", vb::Integer(1), "DSPLOAD", "1"},
        {"DSPLoadEnable", vb::Variant(true), "DSPAUTO", "1"},
        {"GlobalMute", vb::Variant(true), "GMUTEO", "1"},
        {"ACKMode", vb::Variant(true), "ACKMOD", "1"},
        {"ErrorReporting", vb::Variant(false), "ERROR", "0"},
        {"DeviceLabel", vb::Variant("Board room"), "LABELD,", "Board room"},
        {"LCDContrast", vb::Integer(4), "LCDC", "4"},
        {"ScreenSaverDelay", vb::Integer(10), "SSDELAY", "10"},
        {"ScreenSaverEnable", vb::Variant(true), "SSEN", "1"},
        {"ScreenSaverStart", vb::Integer(1), "SSSTART", "1"},
        {"ScreenSaver0Text0", vb::Variant("Welcome"), "SSTEXT0,0,", "Welcome"},
        {"ScreenSaver2Text1", vb::Variant("Line two"), "SSTEXT2,1,", "Line two"},
        {"SignalGeneratorLabel", vb::Variant("Tone"), "LABELSG,", "Tone"},
        {"SignalGeneratorGain", vb::Integer(-10), "SGGAIN", "-10"},
        {"SignalGeneratorMute", vb::Variant(true), "SGMUTE", "1"},
        {"SignalGeneratorType", vb::Integer(2), "SGTYPE", "2"},
        {"Reference1Gain", vb::Integer(12), "REFGAINR112", ""},
        {"Reference2Gain", vb::Integer(-3), "REFGAINR2-3", ""},
        {"Reference1Label", vb::Variant("Far end"), "LABELR1,", "Far end"},
        {"Reference2Level", vb::Integer(1), nullptr, nullptr},
        {"DQBusRef", vb::Integer(1), "BUSREF", "1"},
        {"NumericalAddress", vb::Integer(1), nullptr, nullptr},
    });
}

// The text assigned to a pin goes out unchanged, and an empty text is still sent, giving LIA12,
// with nothing behind it. A group entry takes two numbers from its key: LogicGroup2Value31Command
// becomes LIN2,31, and both may be 0. The last four rows join a known pin or group to an ending
// without a command, such as Held, which inputs have and outputs don't.
TEST_F(DeviceCommands, LogicPinsAndGroups) {
    Check({
        {"LogicInputEnable", vb::Variant(true), "LIEN", "1"},
        {"LogicInputPolarity", vb::Variant("010000000000000000000001"), "LIP", "010000000000000000000001"},
        {"LogicInput12Activated", vb::Variant("MUTEO11"), "LIA12,", "MUTEO11"},
        {"LogicInput12Activated", vb::Variant(""), "LIA12,", ""},
        {"LogicInput3Deactivated", vb::Variant("MUTEO10"), "LID3,", "MUTEO10"},
        {"LogicInput24Held", vb::Variant("GAINO3-1"), "LIH24,", "GAINO3-1"},
        {"LogicInput5Label", vb::Variant("Door"), "LABELLI5,", "Door"},
        {"LogicOutputEnable", vb::Variant(false), "LOEN", "0"},
        {"LogicOutputPolarity", vb::Variant("00000000000000000001"), "LOP", "00000000000000000001"},
        {"LogicOutput3Label", vb::Variant("Lamp"), "LABELLO3,", "Lamp"},
        {"LogicOutput3Activated", vb::Variant("x"), "LOA3,", "x"},
        {"LogicOutput20Deactivated", vb::Variant("y"), "LOD20,", "y"},
        {"LogicGroup2Value31Command", vb::Variant("PRESETX17"), "LIN2,31,", "PRESETX17"},
        {"LogicGroup0Value0Command", vb::Variant(""), "LIN0,0,", ""},
        {"LogicGroup1Label", vb::Variant("Selector"), "LABELG1,", "Selector"},
        {"LogicGroup1Select", vb::Variant("1,2,3"), "LIG1,", "1,2,3"},
        {"LogicOutput3Held", vb::Variant("x"), nullptr, nullptr},
        {"LogicGroup1Value4Text", vb::Variant("x"), nullptr, nullptr},
        {"LogicGroup0Name", vb::Variant("x"), nullptr, nullptr},
        {"LogicInput3Pressed", vb::Variant("x"), nullptr, nullptr},
    });
}

// Numbers are tested at the edges. Preset labels are sent for 16 and 47 but refused for 15 and 3,
// so the lower limit lies between 15 and 16; macro labels are sent for 0 as well as 255.
TEST_F(DeviceCommands, PresetsAndMacroLabels) {
    Check({
        {"PresetPowerUp", vb::Integer(3), "PRESETP", "3"},
        {"LastPresetExecuted", vb::Integer(17), "PRESETX", "17"},
        {"Preset20Label", vb::Variant("Lunch"), "LABELP20,", "Lunch"},
        {"Preset16Label", vb::Variant("First"), "LABELP16,", "First"},
        {"Preset47Label", vb::Variant("Last"), "LABELP47,", "Last"},
        {"Macro255Label", vb::Variant("Off"), "LABELM255,", "Off"},
        {"Macro0Label", vb::Variant("Start"), "LABELM0,", "Start"},
        // The device's own presets keep their labels; contents are written by the preset operations.
        {"Preset15Label", vb::Variant("x"), nullptr, nullptr},
        {"Preset3Label", vb::Variant("x"), nullptr, nullptr},
        {"Preset20Contents", vb::Variant("MUTEO11"), nullptr, nullptr},
        {"Preset3Contents", vb::Variant("MUTEO11"), nullptr, nullptr},
        {"Macro7Name", vb::Variant("x"), nullptr, nullptr},
    });
}

// Keys are matched with regard to case: Phone has a command and phone has none. An empty ModemInit
// is still sent, as MINISTR alone, so an empty string must not be mistaken for a missing value.
// The comma in 9,5551234 is part of the value and goes through untouched.
TEST_F(DeviceCommands, TelephoneModemSerialPortAndFan) {
    Check({
        {"AutoAnswer", vb::Variant(true), "AA", "1"},
        {"AutoHangupCP", vb::Variant(true), "AHCP", "1"},
        {"AutoHangupLD", vb::Variant(false), "AHLD", "0"},
        {"Phone", vb::Variant(true), "PHONE", "1"},
        {"DialNumber", vb::Variant("9,5551234"), "DIAL", "9,5551234"},
        {"Country", vb::Integer(3), "COUNTRY", "3"},
        {"LineEchoCancel", vb::Variant(true), "LEC", "1"},
        {"LineEchoCancelMode", vb::Integer(2), "LECMODE", "2"},
        {"DialToneGain", vb::Integer(-12), "GAINDT", "-12"},
        {"DTMFGain", vb::Integer(-6), "GAINDIT", "-6"},
        {"UserToneGainTo", vb::Integer(-3), "GAINSOT", "-3"},
        {"UserToneGainFrom", vb::Integer(-4), "GAINSIT", "-4"},
        {"EntryTones", vb::Variant(true), "TONEE", "1"},
        {"RingTones", vb::Variant(false), "TONER", "0"},
        {"HeadsetInterface", vb::Integer(1), "HSIF", "1"},
        {"ModemEnable", vb::Variant(true), "MINI", "1"},
        {"ModemInit", vb::Variant(""), "MINISTR", ""},
        {"ModemInit", vb::Variant("ATZ"), "MINISTR", "ATZ"},
        {"BaudSetting", vb::Integer(9600), "BAUD", "9600"},
        {"FlowSetting", vb::Integer(1), "FLOW", "1"},
        {"Fan", vb::Variant(true), "FAN", "1"},
        {"PhoneOnHook", vb::Variant(true), nullptr, nullptr},
        {"phone", vb::Variant(true), nullptr, nullptr},
    });
}

// The device stops reporting levels and gates when they are switched off: they go back to their defaults
// after the command, also when nothing could be sent.
TEST_F(DeviceCommands, SwitchingOffMeteringResetsItsAttributesSentOrNot) {
    // One metering switch with the keys that must fall back to their defaults and those that must
    // survive. Levels also resets Input1AutoMixerGateLevel, whereas Gates leaves the camera gate
    // level alone and CameraGates the plain one.
    struct Case {
        const char* key;
        const char* word;
        std::vector<std::string> reset;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {"Gates",
         "GATEEN",
         {"Input1AutoMixerGateLevel", "Input4AutoMixerGateLevel"},
         {"Input1AutoMixerCameraGateLevel", "Input1Level"}},
        {"CameraGates",
         "CGATEEN",
         {"Input2AutoMixerCameraGateLevel"},
         {"Input2AutoMixerGateLevel", "Input2Level"}},
        {"Levels",
         "BLAUTO",
         {"Input1Level", "InputTActivity", "Output4Level", "OutputLActivity", "Reference2Level",
          "Reference1Activity", "Input3RoomGain", "Input3AECState", "Input1AutoMixerGateLevel"},
         {"Input1Gain"}},
    };
    // Offline, the command is still attempted and recorded but the result is false; the resets
    // must not depend on it.
    for (const bool online : {true, false}) {
        for (const auto& c : cases) {
            auto doc = MakeDocument(Model::DQ5746e);
            doc->SetOnline(online);
            // Seeds something other than the default, true for an activity flag and 7 otherwise;
            // with the default already in place, the comparison after the command would hold
            // without a reset.
            for (const auto& key : c.reset)
                Store(*doc, key, key.ends_with("Activity") ? vb::Variant(true) : vb::Integer(7));
            for (const auto& key : c.kept)
                Store(*doc, key, vb::Integer(7));
            doc->sends.clear();
            const Outcome o = Send(*doc, c.key, vb::Variant(false));
            EXPECT_EQ(o.Result, online) << c.key;
            EXPECT_EQ(o.Commands(), (std::vector<Command>{{c.word, "0"}})) << c.key;
            for (const auto& key : c.reset)
                EXPECT_TRUE(vb::VarEquals(doc->GetValue(key), doc->Store()->GetDefaultValue(key)))
                    << c.key << " left " << key;
            for (const auto& key : c.kept)
                EXPECT_TRUE(vb::VarEquals(doc->GetValue(key), vb::Integer(7))) << c.key << " reset " << key;
            // The resets are device values: nothing goes to the device for them.
            EXPECT_EQ(o.Sends.size(), 1u) << c.key;
            line->factory->DestroyDocument(doc);
        }
    }
}

// A queued command gives way to a newer one with the same word. A reference gain has its value
// inside the word, REFGAINR112 and then REFGAINR113, so neither replaces the other, while both
// generator gains share SGGAIN and -11 takes the place of -10.
TEST_F(DeviceCommands, QueuedReferenceGainsAllStayWhileOtherSettingsKeepTheirNewest) {
    auto doc = MakeDocument(Model::DQ5790);
    // Goes out at once and waits for its acknowledgement, which forces the commands after it into
    // the queue. It has already left and is therefore missing from the expected list.
    ASSERT_TRUE(doc->SendAttribute("Input1Mute", vb::Variant(true), false));
    for (int gain : {12, 13})
        EXPECT_TRUE(doc->SendAttribute("Reference1Gain", vb::Integer(gain), false));
    for (int gain : {-10, -11})
        EXPECT_TRUE(doc->SendAttribute("SignalGeneratorGain", vb::Integer(gain), false));
    std::vector<std::string> queued;
    // Queue positions run from 1 to Count, both included, and Peek leaves the entries where they
    // are.
    for (int i = 1; i <= doc->CommandQueue().Count(); ++i) {
        std::string command;
        std::string parameter;
        doc->CommandQueue().Peek(i, command, parameter);
        queued.push_back(command + parameter);
    }
    EXPECT_EQ(queued, (std::vector<std::string>{"REFGAINR112", "REFGAINR113", "SGGAIN-11"}));
}

// Opening a lock sends 0, a comma and the stored password; closing it sends a bare 1. With 1234
// stored, FPLOCK carries 0,1234, and without a password the comma still stands. A new password is
// refused while its lock is stored as closed.
TEST_F(DeviceCommands, LocksCarryTheirPasswordAndPasswordsWaitForTheUnlock) {
    auto doc = MakeDocument(Model::DQ5790);
    // One action, optionally preceded by storing a value. The steps share one document and build
    // on each other, so their order matters: the first FrontLock step expects no password and
    // would fail after the step that stores 1234.
    struct Step {
        const char* store; // a key to store first, or nullptr
        vb::Variant stored;
        const char* key;
        vb::Variant value;
        const char* command; // nullptr: nothing is sent
        const char* parameter;
    };
    const Step steps[] = {
        {nullptr, {}, "FrontLock", vb::Variant(false), "FPLOCK", "0,"},
        {"FrontPassword", vb::Variant("1234"), "FrontLock", vb::Variant(false), "FPLOCK", "0,1234"},
        {nullptr, {}, "FrontLock", vb::Variant(true), "FPLOCK", "1"},
        {"FrontLock", vb::Variant(true), "FrontPassword", vb::Variant("9999"), nullptr, nullptr},
        {"FrontLock", vb::Variant(false), "FrontPassword", vb::Variant("9999"), "FPPSWD", "9999"},
        {nullptr, {}, "NVLock", vb::Variant(false), "NVLOCK", "0,"},
        {"NVPassword", vb::Variant("abc"), "NVLock", vb::Integer(0), "NVLOCK", "0,abc"},
        {nullptr, {}, "NVLock", vb::Integer(1), "NVLOCK", "1"},
        {"NVLock", vb::Variant(true), "NVPassword", vb::Variant("new"), nullptr, nullptr},
        {"NVLock", vb::Variant(false), "NVPassword", vb::Variant("new"), "NVPSWD", "new"},
    };
    for (const auto& step : steps) {
        if (step.store) Store(*doc, step.store, step.stored);
        const Outcome o = Send(*doc, step.key, step.value);
        if (!step.command) {
            EXPECT_FALSE(o.Result) << step.key;
            EXPECT_TRUE(o.Sends.empty()) << step.key;
        } else {
            EXPECT_EQ(o.Commands(), (std::vector<Command>{{step.command, step.parameter}})) << step.key;
        }
    }

    // A lock that holds Null counts as open.
    auto unset = MakeDocument(Model::DQ5790, "F04", FixtureStoreWithNulls({"FrontLock", "NVLock"}));
    EXPECT_EQ(Send(*unset, "FrontLock", vb::Null).Commands(), (std::vector<Command>{{"FPLOCK", "0,"}}));
    EXPECT_EQ(Send(*unset, "NVLock", vb::Null).Commands(), (std::vector<Command>{{"NVLOCK", "0,"}}));
}

// --- Macro contents ---

class MacroContents : public CommandFixture {};

// Contents of macro 7 become MACROS7, one MACROA7, per line and MACROW7. Both flags are true on
// each part, so it stays queued and waits for its acknowledgement. If newer parts replaced older
// ones, lines sharing the word MACROA7, would overwrite each other in the queue.
TEST_F(MacroContents, EveryLineGoesBetweenStartAndWriteAndAllAreKept) {
    struct Case {
        const char* contents;
        std::vector<std::string> lines;
    };
    // Carriage return, line feed and the pair of them each count as one break. A break at the end
    // opens one more, empty line, two returns in a row leave an empty line between them, and empty
    // contents have no line at all, so just start and write are sent.
    const Case cases[] = {
        {"MUTEO11\rMUTEO21", {"MUTEO11", "MUTEO21"}},
        {"MUTEO11\rMUTEO21\r", {"MUTEO11", "MUTEO21", ""}},
        {"MUTEO11\r\nMUTEO21", {"MUTEO11", "MUTEO21"}},
        {"MUTEO11\nMUTEO21\n", {"MUTEO11", "MUTEO21", ""}},
        {"MUTEO11\r\rMUTEO21", {"MUTEO11", "", "MUTEO21"}},
        {"MUTEO11", {"MUTEO11"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        auto doc = MakeDocument(Model::DQ5790);
        const Outcome o = Send(*doc, "Macro7Contents", vb::Variant(c.contents));
        std::vector<Command> expected{{"MACROS7", "", true, true}};
        for (const auto& line : c.lines)
            expected.push_back({"MACROA7,", line, true, true});
        expected.push_back({"MACROW7", "", true, true});
        EXPECT_TRUE(o.Result) << Printable(c.contents);
        EXPECT_EQ(o.Commands(), expected) << Printable(c.contents);
        std::vector<std::string> wire;
        for (const auto& e : expected)
            wire.push_back("F03" + e.Text + e.Parameter);
        EXPECT_EQ(o.Wire, wire) << Printable(c.contents);
        line->factory->DestroyDocument(doc);
    }
}

TEST_F(MacroContents, TheWholeSequenceWaitsInTheQueueBehindAnEarlierCommand) {
    auto doc = MakeDocument(Model::DQ5790);
    ASSERT_TRUE(doc->SendAttribute("Input1Mute", vb::Variant(true), false));
    EXPECT_TRUE(doc->SendAttribute("Macro7Contents", vb::Variant("MUTEO11\rMUTEO21"), false));
    EXPECT_EQ(doc->CommandQueue().Count(), 4);
    chain->sent.clear();
    // Five acknowledgements are enough, one for the mute and four for the macro. The limit keeps
    // the test from looping for ever if a command stays unacknowledged.
    for (int i = 0; i < 5 && doc->WaitingForAck(); ++i)
        Acknowledge(*doc);
    EXPECT_EQ(chain->TakeWire(),
              (Lines{"F03MACROS7", "F03MACROA7,MUTEO11", "F03MACROA7,MUTEO21", "F03MACROW7"}));
}

TEST_F(MacroContents, WithoutAValueTheStoredContentsGo) {
    auto doc = MakeDocument(Model::DQ5790);
    Store(*doc, "Macro12Contents", vb::Variant("GMUTEO1"));
    // Diverted commands come back as one text, with a carriage return after each and no F03 in
    // front. No value is passed, so the contents are read from the store.
    EXPECT_EQ(Diverted(*doc, "Macro12Contents"), "MACROS12\rMACROA12,GMUTEO1\rMACROW12\r");
}

} // namespace
} // namespace mwtest
