// Error replies of the six-model line: the messages, the DSP-load hold-off, ungating an input, the
// infrared-remote macro step, the bus reference, and the order of what follows a refusal through the device
// base, boxes that run the event loop included.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ErrorFixture.h"
#include "support/FileText.h"
#include "framework/MDebug.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VBError.h"
#include "support/TempFolders.h"

namespace mwtest {
namespace {

using DeviceErrors = ErrorFixture;

// Styles are compared as decimal text built by Box, so this one appears there as 16 and kYesNo as
// 4.
constexpr int kStop = 0x10;
constexpr int kYesNo = 4;

struct BoxRow {
    int Number;
    std::string Suffix;
    std::string Text;
    int Style;
};

// Has to stand above kBoxes, whose initialiser uses it: these variables are initialised in the
// order of their definitions.
const std::string kNl = "\r\n";

// The error table as the user sees it.
const std::vector<BoxRow> kBoxes{
    {1, " - Error", "Unknown error.", kStop},
    {2, " - Error", "Command syntax error." + kNl + "Newer firmware may be required to use this feature.",
     kStop},
    {4, " - Error",
     "Attempt to change locked parameter." + kNl + "Use NVLOCK or FPLOCK to unlock the parameter.", kStop},
    {5, " - Error",
     "Incorrect password for lock command." + kNl +
         "Try to use another password with the NVLOCK or FPLOCK command.",
     kStop},
    {40, " - Configuration Error",
     "Unable to remove mic that is set to last mic on." + kNl + "Disable last mic on mode and try again.",
     kStop},
    {41, " - Configuration Error",
     "Unable to remove mic that is set as chairman mic." + kNl + "Disable chairman mode and try again.",
     kStop},
    {42, " - Configuration Error",
     "Unable to enable last mic on mode because the specified mic is not part of this automixer." + kNl +
         "Change which mic is set to be the last mic on and try again.",
     kStop},
    {43, " - Configuration Error",
     "Unable to set mic as last mic on because it is not part of the automixer." + kNl +
         "Assign the mic to this automixer and try again.",
     kStop},
    {44, " - Configuration Error",
     "Unable to enable chairman mode because the chairman mic is not part of the automixer." + kNl +
         "Assign the mic to this automixer and try again.",
     kStop},
    {45, " - Configuration Error",
     "Unable to set mic as chairman mic because it is not part of the automixer." + kNl +
         "Assign the mic to this automixer and try again.",
     kStop},
    {50, " - Configuration Error",
     "Unable to disable automixer for this channel because it has gated crosspoints in the matrix." + kNl +
         "Would you like to ungate all crosspoints for this input?",
     kYesNo},
    {51, " - Configuration Error",
     "Unable to gate this crosspoint because the automixer is disabled for this input." + kNl +
         "Assign this input to an automixer and try again.",
     kStop},
    {60, " - DSP Load Error",
     "Cannot enable this setting or matrix crosspoint due to lack of DSP processing power." + kNl +
         "Please reconfigure settings and try again.",
     kStop},
    {71, " - Error",
     "Attempt to write a read-only factory preset." + kNl + "Please select a different preset to write.",
     kStop},
    {72, " - Error", "Preset contains errors." + kNl + "Please select a different preset.", kStop},
    {73, " - Error", "Macro too long." + kNl + "Please reduce the macro size.", kStop},
    {74, " - Configuration Error", "Macro or logic pin error.", kStop},
    {75, " - Error", "NV memory is write-protected." + kNl + "Please unprotect memory before continuing.",
     kStop},
    {93, " - Configuration Error",
     "DQ bus reference conflict." + kNl +
         "Please remove all other reference signals from the DQ bus before setting this reference.",
     kStop},
};

// Joins title, text and style in the form TakeBoxes returns, so row 73 starts with DQ5790:03 -
// Error|Macro too long. and ends with |16.
std::string Box(const BoxRow& row) {
    return "DQ5790:03" + row.Suffix + "|" + row.Text + "|" + std::to_string(row.Style);
}

// The user sets input 3's gain to -20 where the device has -5: "GAINI3-20" goes out and waits.
void ChangeInput3Gain(RecordingModelDocument& doc, TestChain& chain) {
    // The device value comes first because it is what a refusal goes back to. SetControlValue then
    // sends the change and leaves it unacknowledged, ready for the ERROR reply of the caller. A
    // failing ASSERT here ends this helper, not the test that called it.
    doc.SetDeviceValue("Input3Gain", vb::Integer(-5));
    doc.SetControlValue("Input3Gain", vb::Integer(-20));
    ASSERT_EQ(chain.TakeWire(), (Lines{"F03GAINI3-20"}));
}

TEST_F(DeviceErrors, EveryErrorWithAnEntryShowsItsBoxAndTheRevertFollows) {
    Watch(Model::DQ5790);
    // Guards the table's length: an entry dropped from it would otherwise go untested without a
    // failure. Number 70 is handled after the loop.
    ASSERT_EQ(kBoxes.size(), 19u);
    for (const BoxRow& row : kBoxes) {
        const std::string reply = "ERROR#" + std::to_string(row.Number);
        ChangeInput3Gain(*doc, *chain);
        // 50 asks; "No" leaves the matrix alone
        Prompter().ExpectMsgBox("", row.Number == 50 ? platform::vbNo : platform::vbOK);
        events.clear();
        doc->reverted.clear();
        Reply(reply);
        EXPECT_EQ(TakeBoxes(), Lines{Box(row)}) << reply;
        EXPECT_EQ(doc->reverted, Lines{"Input3Gain"}) << reply;
        EXPECT_EQ(Typed("Input3Gain"), "Integer:-5") << reply;
        // Exactly one event is expected. Its ending, after Input3Gain, shows that the value was
        // put back before the error was announced, and the absence of a sent entry shows that the
        // old -5 is not written to the device.
        EXPECT_EQ(TakeEvents(), (Lines{"DeviceError=F03GAINI3-20 - Error#" + std::to_string(row.Number) +
                                       " after Input3Gain"}))
            << reply << ": nothing sent";
    }

    // 70, the twentieth entry, has no box: outside a re-reading of the remote macros it only tells the chain
    ChangeInput3Gain(*doc, *chain);
    Refuse("GAINI3", "-20", "ERROR#70");
    EXPECT_EQ(TakeBoxes(), Lines{});
    EXPECT_EQ(doc->reverted, Lines{"Input3Gain"});
    EXPECT_EQ(chainChild->macroUpdates, (Lines{"MacroUpdated=<Nothing>"}));
}

TEST_F(DeviceErrors, NumbersWithoutAnEntryShowNothingAndStillRevert) {
    Watch(Model::DQ5790);
    struct Case {
        std::string Reply;
        std::string DeviceError;
    };
    // Chosen around the edges of the entries, such as 39 and 46 on either side of 40 to 45.
    // ERROR#1234 is cut to three characters and reported as 123, and a minus sign is read, so -1
    // is one more number without an entry.
    const std::vector<Case> cases{
        {"ERROR#0", "0"},   {"ERROR#3", "3"},   {"ERROR#6", "6"},   {"ERROR#39", "39"},
        {"ERROR#46", "46"}, {"ERROR#52", "52"}, {"ERROR#61", "61"}, {"ERROR#76", "76"},
        {"ERROR#94", "94"}, {"ERROR#99", "99"}, {"ERROR#-1", "-1"}, {"ERROR#1234", "123"},
    };
    for (const Case& c : cases) {
        ChangeInput3Gain(*doc, *chain);
        events.clear();
        doc->reverted.clear();
        Reply(c.Reply);
        EXPECT_EQ(TakeBoxes(), Lines{}) << c.Reply;
        EXPECT_EQ(doc->reverted, Lines{"Input3Gain"}) << c.Reply;
        EXPECT_EQ(TakeEvents(),
                  (Lines{"DeviceError=F03GAINI3-20 - Error#" + c.DeviceError + " after Input3Gain"}))
            << c.Reply;
    }

    // The number is characters 7 to 9 as a plain decimal: leading blanks, zeros and a sign are read.
    for (const char* reply : {"ERROR#002", "ERROR# 2", "ERROR#+2", "ERROR#0020"}) {
        // All four spellings come out as 2 and show the syntax error box; in ERROR#0020 the three
        // characters read are 002, so the last zero is ignored.
        ChangeInput3Gain(*doc, *chain);
        Prompter().ExpectMsgBox("Command syntax error.", platform::vbOK);
        Reply(reply);
        EXPECT_EQ(TakeBoxes().size(), 1u) << reply;
    }
}

TEST_F(DeviceErrors, DSPLoadErrorsAreHeldBackForFiveSecondsAfterTheLastOne) {
    Watch(Model::DQ5790);
    platform::Timer& timer = ErrorTimer();
    int shown = 0;
    // Arms the prompter for one box and counts it. The check inside runs while the box is open,
    // when the five seconds must not have begun, so the time a user takes to answer does not eat
    // into them.
    auto expectBox = [&] {
        Prompter().OnMsgBox([&](const PromptRecord& box) {
            ++shown;
            EXPECT_EQ(box.Title, "DQ5790:03 - DSP Load Error");
            EXPECT_FALSE(timer.Enabled()) << "the hold-off starts when the box has closed";
            return platform::vbOK;
        });
    };

    expectBox();
    Refuse("MGATE1,A,", "1", "ERROR#60");
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(timer.Enabled());
    // With the box closed at 0, the repeats fall at 2 s and 4 s. Had the hold-off run from the box
    // alone, it would have ended at 5 s; restarted by the last repeat, it is still on at 8.9 s and
    // ends at 9 s.
    Advance(2000);
    Refuse("MGATE1,A,", "1", "ERROR#60");
    Advance(2000);
    Refuse("MGATE1,A,", "1", "ERROR#060");
    EXPECT_EQ(shown, 1) << "repeats within 5 s of the one before show nothing";
    EXPECT_TRUE(timer.Enabled());
    Advance(4900);
    EXPECT_TRUE(timer.Enabled()) << "each repeat starts the 5 s again";
    Advance(100);
    EXPECT_FALSE(timer.Enabled()) << "its tick ends the hold-off";
    Advance(1000);
    expectBox();
    Refuse("MGATE1,A,", "1", "ERROR#60");
    EXPECT_EQ(shown, 2) << "6 s after the third, the fourth shows its box";
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(doc->reverted, (Lines{"Matrix1AGate"}));
}

// Taking input 3 off its automixer is refused while it has gated crosspoints. Yes makes the
// handler read the 3 from the seventh character of AMASGN30, send MGATE3,*, with 0 and then repeat
// the refused command. The ungating has to come first, since it removes the reason for the
// refusal.
TEST_F(DeviceErrors, Error50AnsweredYesUngatesTheInputAndSendsTheCommandAgain) {
    Watch(Model::DQ5790);
    Store(*doc, "Input3AutoMixerAssign", vb::Integer(1));
    doc->SetControlValue("Input3AutoMixerAssign", vb::Integer(0));
    ASSERT_EQ(TakeWire(), (Lines{"F03AMASGN30"}));
    doc->TakeSends();
    Prompter().ExpectMsgBox("Would you like to ungate", platform::vbYes);
    Reply("ERROR#50");

    const auto sends = doc->TakeSends();
    ASSERT_EQ(sends.size(), 2u);
    EXPECT_EQ(sends[0].Command, "MGATE3,*,");
    EXPECT_EQ(sends[0].Parameter, "0");
    // The repeat is one word with an empty parameter, because the handler receives word and value
    // already joined as AMASGN30.
    EXPECT_EQ(sends[1].Command, "AMASGN30");
    EXPECT_EQ(sends[1].Parameter, "");
    for (const auto& send : sends) {
        EXPECT_FALSE(send.KeepQueued);
        EXPECT_TRUE(send.WaitForAck);
    }
    EXPECT_EQ(doc->reverted, (Lines{"Input3AutoMixerAssign"}));
    // The value is back at the device's 1 although the repeated command asks for 0; sending the
    // repeat does not change it.
    EXPECT_EQ(Typed("Input3AutoMixerAssign"), "Integer:1");
    // the ungating waits for its acknowledgement, the repeated command behind it
    EXPECT_EQ(TakeWire(), (Lines{"F03MGATE3,*,0"}));
    Reply("MGATE3,*,0");
    EXPECT_EQ(TakeWire(), (Lines{"F03AMASGN30"}));
}

TEST_F(DeviceErrors, Error50WithoutYesOrWithoutAnInputNumberSendsNothing) {
    Watch(Model::DQ5790);
    // "No": the revert alone
    Prompter().ExpectMsgBox("", platform::vbNo);
    // Calls the handler directly with address, refused command and reply, so no command needs to
    // be pending.
    doc->HandleError("F03", "AMASGN30", "ERROR#50");
    EXPECT_TRUE(doc->TakeSends().empty());
    EXPECT_EQ(doc->reverted, (Lines{"Input3AutoMixerAssign"}));

    // every input: there is none to ungate
    doc->reverted.clear();
    Prompter().ExpectMsgBox("", platform::vbYes);
    // Eight coded values follow the star, one for each input, hence the eight keys put back below
    // even though Yes sends nothing.
    doc->HandleError("F03", "AMASGN*" + Coded({0, 1, 0, 1, 0, 1, 0, 1}), "ERROR#50");
    EXPECT_TRUE(doc->TakeSends().empty());
    EXPECT_EQ(doc->reverted.size(), 8u);

    // a seventh character that is no number ends it after the question: nothing sent, nothing put back
    for (const char* failed : {"AMASGNx1", "AMASGN-1", "AMASGN"}) {
        doc->reverted.clear();
        Prompter().ExpectMsgBox("", platform::vbYes);
        // The number is converted after the answer and before the revert, so the exception leaves
        // the reverted list empty as well.
        EXPECT_THROW(doc->HandleError("F03", failed, "ERROR#50"), vb::VBError) << failed;
        EXPECT_TRUE(doc->TakeSends().empty()) << failed;
        EXPECT_EQ(doc->reverted, Lines{}) << failed;
    }
    EXPECT_EQ(TakeWire(), Lines{});
}

TEST_F(DeviceErrors, Error70StepsTheRemoteMacroReading) {
    Watch(Model::DQ5790);
    // A non-zero IRListMacro means a walk through the remote macros is under way and names the
    // macro asked for last. Error 70 then counts as an answer: 200 is passed over and 201 is
    // requested.
    doc->SetIRListMacro(200);
    doc->HandleError("F03", "MACROL200?", "ERROR#70");
    EXPECT_EQ(doc->IRListMacro(), 201);
    EXPECT_EQ(TakeWire(), (Lines{"F03MACROL201?"}));
    EXPECT_TRUE(chainChild->macroUpdates.empty());

    // 255 is the last macro, so there is nothing to ask for next: the walk ends, the number
    // returns to 0 and the chain is told.
    doc->SetIRListMacro(255);
    doc->HandleError("F03", "MACROL255?", "ERROR#70");
    EXPECT_EQ(doc->IRListMacro(), 0);
    EXPECT_EQ(chainChild->macroUpdates, (Lines{"MacroUpdated=<Nothing>"}));
    ASSERT_EQ(chainChild->macroSources.size(), 1u);
    EXPECT_EQ(chainChild->macroSources[0].get(), static_cast<IDocument*>(chain.get()));

    doc->HandleError("F03", "MACROL7", "ERROR#70");
    EXPECT_EQ(doc->IRListMacro(), 0);
    EXPECT_EQ(chainChild->macroUpdates.size(), 2u);
    EXPECT_EQ(TakeWire(), Lines{});
    EXPECT_EQ(TakeBoxes(), Lines{});
    EXPECT_EQ(doc->reverted, Lines{}) << "a macro listing puts nothing back";
}

TEST_F(DeviceErrors, TheWholeRemoteMacroWalkPassesOverMacrosThatCannotBeListed) {
    for (const bool lastFails : {false, true}) {
        Watch(Model::DQ5790);
        chainChild->macroUpdates.clear();
        Reply("IRREST*");
        ASSERT_EQ(TakeWire(), (Lines{"F03MACROL180?"}));
        Lines requested;
        for (int macro = 180; macro <= 255; ++macro) {
            // Multiples of 3 fail, 180 being the first. 255 is one of them too, so lastFails
            // decides it instead, to cover a walk ending on a listed macro as well as one ending
            // on a refusal.
            const bool fails = macro == 255 ? lastFails : macro % 3 == 0;
            Reply(fails ? "ERROR#70" : "MACROL" + std::to_string(macro));
            for (const std::string& line : TakeWire())
                requested.push_back(line);
        }
        Lines expected;
        for (int macro = 181; macro <= 255; ++macro)
            expected.push_back("F03MACROL" + std::to_string(macro) + "?");
        EXPECT_EQ(requested, expected) << lastFails;
        EXPECT_EQ(doc->IRListMacro(), lastFails ? 0 : 255) << lastFails;
        // the walk's end tells the chain once more
        EXPECT_EQ(chainChild->macroUpdates.back(), lastFails ? "MacroUpdated=<Nothing>" : "MacroUpdated=255");
        EXPECT_EQ(TakeBoxes(), Lines{});
    }
}

TEST_F(DeviceErrors, Error93ClearsTheBusReference) {
    Watch(Model::DQ5790);
    // Three different values tell the outcomes apart: 2 before, 1 requested and 0 expected at the
    // end. A plain revert would leave 2.
    Store(*doc, "DQBusRef", vb::Integer(2));
    doc->SetControlValue("DQBusRef", vb::Integer(1));
    ASSERT_EQ(TakeWire(), (Lines{"F03BUSREF1"}));
    Prompter().ExpectMsgBox("DQ bus reference conflict.", platform::vbOK);
    Reply("ERROR#93");
    const Lines boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].starts_with("DQ5790:03 - Configuration Error|")) << boxes[0];
    EXPECT_EQ(Typed("DQBusRef"), "Integer:0");
    EXPECT_EQ(doc->reverted, (Lines{"DQBusRef"}));
    EXPECT_EQ(TakeWire(), Lines{});
}

// --- Through the device base ---

TEST_F(DeviceErrors, TheDeviceErrorFollowsTheHandlingAndTheNextQueuedCommandFollowsIt) {
    Watch(Model::DQ5790);
    Store(*doc, "Input3AutoMixerAssign", vb::Integer(0));
    doc->SetControlValue("Input3AutoMixerAssign", vb::Integer(1));
    doc->Send("MUTEI1", "1", false, true);
    ASSERT_EQ(TakeWire(), (Lines{"F03AMASGN31"}));
    events.clear();
    // Runs while the question is open. An event here would mean that the error was announced or
    // the next command sent before the answer.
    Prompter().OnMsgBox([&](const PromptRecord&) {
        EXPECT_EQ(events, Lines{}) << "nothing before the user has answered";
        return platform::vbNo;
    });
    Reply("ERROR#50");
    EXPECT_EQ(TakeEvents(),
              (Lines{"DeviceError=F03AMASGN31 - Error#50 after Input3AutoMixerAssign", "sent F03MUTEI11"}));
    EXPECT_EQ(Typed("Input3AutoMixerAssign"), "Integer:0");
}

TEST_F(DeviceErrors, DuringACommandSequenceTheSequenceTakesTheErrorReply) {
    Watch(Model::DQ5790);
    doc->StartCommandSequence("DownloadAttributes");
    ASSERT_TRUE(doc->CommandSequenceRunning());
    ASSERT_TRUE(doc->WaitingForAck());
    const std::string pending = doc->PendingCommand().Command;
    TakeWire();
    events.clear();
    // Error 2 has a box and is otherwise followed by a revert and a DeviceError; inside a sequence
    // none of the three may happen.
    Reply("ERROR#2");
    EXPECT_EQ(TakeBoxes(), Lines{});
    EXPECT_EQ(doc->reverted, Lines{});
    for (const std::string& event : TakeEvents())
        EXPECT_FALSE(event.starts_with("DeviceError")) << event;
    EXPECT_TRUE(doc->CommandSequenceRunning());
    EXPECT_NE(doc->PendingCommand().Command, pending) << "the sequence went on with its next step";
}

// Writes the log to a file in the test's folder at level 0xFF, so that the tests can search it for
// the refusals. The file is closed before ErrorFixture::TearDown runs, and the level is back at 0
// for the tests that follow.
class DeviceErrorsLogged : public ErrorFixture {
protected:
    void SetUp() override {
        ErrorFixture::SetUp();
        logFile = Folders().Root() / "mw.log";
        SetLogLevel(0xFF);
        ASSERT_TRUE(OpenLogFile(vb::FromPath(logFile)));
    }
    void TearDown() override {
        SetLogLevel(1);
        CloseLogFile();
        SetLogLevel(0);
        ErrorFixture::TearDown();
    }
    std::filesystem::path logFile;
};

TEST_F(DeviceErrorsLogged, AnUnreadableErrorNumberIsLoggedAndTheFlowGoesOn) {
    Watch(Model::DQ5790);
    // Neither can be converted, one for its letter and one for having nothing after the sign. The
    // failure ends the handling before box, revert and DeviceError, but the queue still has to
    // move on, or the mute would wait for ever.
    for (const char* reply : {"ERROR#x", "ERROR#"}) {
        ChangeInput3Gain(*doc, *chain);
        doc->Send("MUTEI1", "1", false, true);
        events.clear();
        doc->reverted.clear();
        Reply(reply);
        EXPECT_EQ(TakeBoxes(), Lines{}) << reply;
        EXPECT_EQ(doc->reverted, Lines{}) << reply;
        EXPECT_EQ(Typed("Input3Gain"), "Integer:-20") << reply << ": the refused value stays";
        EXPECT_EQ(TakeEvents(), (Lines{"sent F03MUTEI11"}))
            << reply << ": no DeviceError, the queue moves on";
        EXPECT_NE(mwtest::ReadWholeFile(logFile).find(std::string("F03GAINI3-20 refused with ") + reply + ":"),
                  std::string::npos)
            << reply;
        // the next reply is handled as always
        Reply("MUTEI11");
        EXPECT_FALSE(doc->WaitingForAck()) << reply;
        Reply("GAINI2-7");
        EXPECT_EQ(Typed("Input2Gain"), "Integer:-7") << reply;
        TakeWire();
    }
}

TEST_F(DeviceErrorsLogged, AChannelThatIsNoNumberEndsTheRevertAndIsLogged) {
    Watch(Model::DQ5790);
    // The revert needs a channel number after AMBUSID and finds a star. Error 3 has no box, so the
    // revert is where the handling breaks off; DeviceError is skipped and the mute still goes out.
    doc->Send("AMBUSID*", "12", false, true);
    doc->Send("MUTEI1", "1", false, true);
    TakeWire();
    events.clear();
    Reply("ERROR#3");
    EXPECT_EQ(TakeEvents(), (Lines{"sent F03MUTEI11"}));
    EXPECT_EQ(doc->reverted, Lines{});
    EXPECT_NE(mwtest::ReadWholeFile(logFile).find("F03AMBUSID*12 refused with ERROR#3:"), std::string::npos);
}

TEST_F(DeviceErrorsLogged, ARefusedPasswordStaysOutOfTheLog) {
    Watch(Model::DQ5790);
    // The password travels as the parameter, the part that must be missing from the log. Other
    // refused commands are logged with their value, as in F03GAINI3-20.
    doc->Send("NVPSWD", "secret", false, true);
    TakeWire();
    Reply("ERROR#x");
    const std::string log = mwtest::ReadWholeFile(logFile);
    EXPECT_NE(log.find("refused with ERROR#x"), std::string::npos) << log;
    EXPECT_EQ(log.find("secret"), std::string::npos) << log;
}

// --- A box runs the event loop ---

TEST_F(DeviceErrors, LinesArrivingWhileTheBoxIsOpenAreHandledAndNothingIsSent) {
    Watch(Model::DQ5790);
    // Selects the first of 50 positions, so the single value in BLDATA belongs to Input1Level.
    Store(*doc, "LevelSelect", std::string("1") + std::string(49, '0'));
    ChangeInput3Gain(*doc, *chain);
    doc->Send("MUTEI1", "1", false, true);
    events.clear();
    doc->reverted.clear();
    // The replies in this handler nest inside the outer Reply, as they do when a box runs the
    // event loop. The level and the gain are taken in at once, but the revert, the DeviceError and
    // the queued mute wait until the box returns.
    Prompter().OnMsgBox([&](const PromptRecord&) {
        Reply("BLDATA" + Coded({10}));
        Reply("GAINI2-5");
        EXPECT_EQ(Typed("Input1Level"), "Integer:10");
        EXPECT_EQ(Typed("Input2Gain"), "Integer:-5");
        EXPECT_EQ(chain->TakeWire(), Lines{}) << "nothing goes out while the box is open";
        EXPECT_EQ(doc->reverted, Lines{});
        EXPECT_EQ(events, Lines{});
        return platform::vbOK;
    });
    Reply("ERROR#2");
    EXPECT_EQ(TakeEvents(),
              (Lines{"DeviceError=F03GAINI3-20 - Error#2 after Input3Gain", "sent F03MUTEI11"}));
    EXPECT_EQ(Typed("Input3Gain"), "Integer:-5");
}

} // namespace
} // namespace mwtest
