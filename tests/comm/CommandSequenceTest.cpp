// Command sequences: whole-device downloads and uploads worked through one acknowledged command at a time,
// their notifications, their ends, and the progress window's Cancel.

#include <gtest/gtest.h>

#include "comm/FProgress.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/ProgressBar.h"
#include "support/ScriptedPrompter.h"
#include "support/device/DeviceFixture.h"

namespace mwtest {
namespace {

// Tests drive the device from both sides: StartCommandSequence sends through the chain, and Reply
// plays the line coming back. The chain keeps what was sent and how sequences ended, and Notes and
// TakeNotes give the notifications.
class CommandSequenceTest : public DeviceFixture {
protected:
    // A device whose store holds five attributes: "Address", "Online", "Gain", "Mute" and "Level".
    void FiveAttributes() { ReplaceDevice("TestDevice", false, {"Gain", "Mute", "Level"}); }
    // Acknowledges the pending query with a value.
    void Answer(const std::string& value = "0") {
        // A failed ASSERT leaves this helper but not the calling test, so the failures after it
        // may follow from this one.
        ASSERT_FALSE(device->PendingCommand().Command.empty());
        // The answer is the pending command's own text with the value behind it, "Online" giving
        // "Online0", which is what makes it count as the acknowledgement.
        Reply(device->PendingCommand().Command + value);
    }
};

TEST_F(CommandSequenceTest, DownloadQueriesEveryAttributeInOrderAndTellsTheChainOnce) {
    FiveAttributes();
    device->StartCommandSequence("DownloadAttributes");
    EXPECT_TRUE(device->CommandSequenceRunning());
    EXPECT_EQ(device->CommandSequencePhase(), "Running");
    EXPECT_EQ(chain->TakeWire(), (Lines{"F00Address?"}));
    // Starting already sends the first query, so its position and the wait for its answer are told
    // before any reply comes.
    EXPECT_EQ(TakeNotes(), (Lines{"AutoscanDeviceCount=5", "AutoscanStatus=Downloading Test Device at F00 on Comm #1",
                                  "WaitingForAck=True", "AutoscanDevicePosition=1"}));
    for (int i = 0; i < 5; ++i) Answer();
    EXPECT_EQ(device->queried, (Lines{"Address", "Online", "Gain", "Mute", "Level"}));
    // TakeNotes above took position 1. The 5 comes twice: once for the fifth query and once at the
    // end, where the position stays at the count instead of going on to 6.
    EXPECT_EQ(Notes("AutoscanDevicePosition"),
              (Lines{"AutoscanDevicePosition=2", "AutoscanDevicePosition=3", "AutoscanDevicePosition=4",
                     "AutoscanDevicePosition=5", "AutoscanDevicePosition=5"}));
    EXPECT_EQ(chain->sequencesDone, std::vector<bool>{true});
    EXPECT_FALSE(device->CommandSequenceRunning());
    EXPECT_EQ(device->CommandSequencePhase(), "Stopped");
    EXPECT_EQ(device->CommandSequenceStep(), 0);
    EXPECT_EQ(device->CommandSequenceName(), "");
    EXPECT_FALSE(device->WaitingForAck());
}

TEST_F(CommandSequenceTest, AttributesWithoutACommandAreSkippedWithinTheStep) {
    FiveAttributes();
    // "Address" and "Online" are passed over inside the first step, so position 3 is the first one
    // told. After "Mute" there is just "Level", so the second answer ends the sequence.
    device->noCommand = {"Address", "Online", "Level"};
    device->StartCommandSequence("DownloadAttributes");
    EXPECT_EQ(chain->TakeWire(), (Lines{"F00Gain?"}));
    EXPECT_EQ(Notes("AutoscanDevicePosition"), (Lines{"AutoscanDevicePosition=3"}));
    Answer();
    Answer();
    EXPECT_EQ(chain->TakeWire(), (Lines{"F00Mute?"}));
    EXPECT_EQ(device->queried, (Lines{"Gain", "Mute"}));
    EXPECT_EQ(chain->sequencesDone, std::vector<bool>{true});
}

TEST_F(CommandSequenceTest, WhatAStepSendsOnALineThatIsNoAnswerQueuesBehindThePendingCommand) {
    // A transfer that asks for its next segment as soon as a count line comes, before the device has
    // acknowledged the request that brought it.
    std::vector<std::string> steps;
    // The hook's result decides whether the sequence goes on: true keeps it running, false ends
    // it. step is 1 on the first call, which has no text, so "COUNT?" goes out once; ready is
    // false while a command still waits for its acknowledgement.
    device->onScriptedStep = [&](const std::string& text, std::int32_t& step, bool ready) {
        steps.push_back(text + (ready ? "" : " (waiting)"));
        if (step == 1) device->Send("COUNT?", "", false, true);
        if (text == "COUNT7") device->Send("NEXT", "", false, true);
        return text != "NEXT";
    };
    device->StartCommandSequence("Scripted");
    EXPECT_EQ(chain->TakeWire(), (Lines{"F00COUNT?"}));
    Reply("COUNT7");
    EXPECT_EQ(chain->TakeWire(), Lines{}) << "the request waits for the acknowledgement";
    EXPECT_EQ(device->PendingCommand().Command, "COUNT?");
    EXPECT_TRUE(device->WaitingForAck());
    // This acknowledgement releases the queued "NEXT" and brings no call of the step hook, which
    // is why steps holds three entries and not four.
    Reply("COUNT?");
    EXPECT_EQ(chain->TakeWire(), (Lines{"F00NEXT"}));
    Reply("NEXT");
    EXPECT_EQ(steps, (Lines{"", "COUNT7 (waiting)", "NEXT"}));
    EXPECT_FALSE(device->CommandSequenceRunning());
}

TEST_F(CommandSequenceTest, UnsolicitedLineInTheMiddleDoesNotEndTheDownload) {
    FiveAttributes();
    device->StartCommandSequence("DownloadAttributes");
    Answer();
    ASSERT_EQ(device->PendingCommand().Command, "Online");
    Reply("LEVEL3,12");  // a line of the device's own, not the answer to the pending query
    EXPECT_TRUE(device->CommandSequenceRunning());
    EXPECT_TRUE(device->WaitingForAck()) << "the query stays pending under the handshake";
    EXPECT_EQ(device->PendingCommand().Command, "Online");
    EXPECT_TRUE(chain->sequencesDone.empty());
    // "Online" is still unanswered, so four answers remain: "Online", "Gain", "Mute" and "Level".
    for (int i = 0; i < 4; ++i) Answer();
    EXPECT_EQ(device->queried, (Lines{"Address", "Online", "Gain", "Mute", "Level"}))
        << "no attribute queried twice, none left out";
    EXPECT_EQ(chain->sequencesDone, std::vector<bool>{true});
}

TEST_F(CommandSequenceTest, UploadSendsEveryAttributeAndRunsFlatWithoutAcknowledgements) {
    std::vector<std::string> settings;
    for (int i = 0; i < 5000; ++i) settings.push_back("S" + std::to_string(i));
    ReplaceDevice("TestDevice", false, settings);
    // Without acknowledgements no reply is needed, so the whole upload runs inside the one
    // StartCommandSequence call.
    for (const auto& name : settings) device->noAck.insert(name);
    device->noAck.insert("Address");
    device->noAck.insert("Online");
    chain->ResetStackSpan();
    device->StartCommandSequence("UploadAttributes");
    ASSERT_EQ(chain->sent.size(), 5002u);
    // The wire text is address, name and value without separators; further down, "S4999" with
    // value 0 gives "F00S49990".
    EXPECT_EQ(chain->sent[0].Wire(), "F00AddressF00");
    EXPECT_EQ(chain->sent[1].Wire(), "F00OnlineTrue");
    EXPECT_EQ(chain->sent.back().Wire(), "F00S49990") << "the last attribute of the store too";
    EXPECT_EQ(device->maxHookDepth, 1) << "each step ran after the one before had returned";
    // 16 KiB for 5002 attributes is about 3 bytes each, far less than a stack frame, so steps that
    // called one another would break the limit.
    EXPECT_LT(chain->StackSpan(), 16u * 1024);
    EXPECT_EQ(chain->sequencesDone, std::vector<bool>{true});
    EXPECT_EQ(Notes("AutoscanDeviceCount"), (Lines{"AutoscanDeviceCount=5002"}));
    EXPECT_EQ(Notes("AutoscanStatus"), (Lines{"AutoscanStatus=Uploading Test Device at F00 on Comm #1"}));
    const Lines positions = Notes("AutoscanDevicePosition");
    // One position for each of the 5002 attributes, and the last one again at the end.
    ASSERT_EQ(positions.size(), 5003u);
    EXPECT_EQ(positions[0], "AutoscanDevicePosition=1");
    EXPECT_EQ(positions[5001], "AutoscanDevicePosition=5002");
    EXPECT_EQ(positions[5002], "AutoscanDevicePosition=5002");
}

TEST_F(CommandSequenceTest, SequenceTheBaseDoesNotKnowEndsAtItsFirstStep) {
    // The name goes to the hook for other sequences, which sends nothing here. An end that was not
    // marked as a failure counts as done, so the chain is told true.
    device->StartCommandSequence("Reset");
    EXPECT_EQ(device->otherSequences, (Lines{"Reset"}));
    EXPECT_FALSE(device->CommandSequenceRunning());
    EXPECT_EQ(device->CommandSequencePhase(), "Stopped");
    EXPECT_EQ(chain->sequencesDone, std::vector<bool>{true});
    EXPECT_TRUE(chain->sent.empty());
}

TEST_F(CommandSequenceTest, AbortOfARefusedLineDuringAnUploadEndsItOnce) {
    FiveAttributes();
    device->StartProgress(5, "Uploading Device F00");
    device->StartCommandSequence("UploadAttributes");
    EXPECT_EQ(chain->TakeWire(), (Lines{"F00AddressF00"}));
    // Set after "Address" went out, so the refusal hits "Online".
    chain->RefuseNext(1);
    ClearNotes();
    Prompter().ExpectMsgBox("No response from device.", platform::vbAbort);
    Answer();  // the next line, "Online", is refused: the question comes up inside the step that sent it
    EXPECT_EQ(Notes("AutoscanEnding"), (Lines{"AutoscanEnding=True"}));
    EXPECT_FALSE(device->ProgressWindow());
    EXPECT_FALSE(device->CommandSequenceRunning()) << "the step that sent the line does not take the sequence back";
    EXPECT_EQ(device->CommandSequencePhase(), "Stopped");
    EXPECT_EQ(chain->sequencesDone, std::vector<bool>{false}) << "an upload given up half-way is no success";
    EXPECT_TRUE(device->Online()) << "the project is not synchronising";
    // Late answers after the abort must not wake the sequence: nothing more is sent.
    Reply("OnlineTrue");
    Reply("GAIN0");
    EXPECT_TRUE(chain->sent.empty());
    // A refused attribute still counts as tried, so "Online" is in the list although it never
    // reached the wire.
    EXPECT_EQ(device->sentAttributes, (Lines{"Address", "Online"}));
}

TEST_F(CommandSequenceTest, IgnoreOfARefusedLineDuringAnUploadGoesOnWithTheNextAttribute) {
    FiveAttributes();
    // "Address" goes out within StartCommandSequence itself, so the refusal and the reply to its
    // prompt have to be set up before the start.
    chain->RefuseNext(1);  // "Address"
    Prompter().ExpectMsgBox("No response from device.", platform::vbIgnore);
    device->StartCommandSequence("UploadAttributes");
    EXPECT_EQ(chain->TakeWire(), (Lines{"F00OnlineTrue"}));
    for (int i = 0; i < 4; ++i) Answer();
    EXPECT_EQ(device->sentAttributes, (Lines{"Address", "Online", "Gain", "Mute", "Level"}))
        << "the given-up attribute is not sent again and no other is left out";
    EXPECT_EQ(chain->sequencesDone, std::vector<bool>{false}) << "the device never got the given-up attribute";
}

TEST_F(CommandSequenceTest, CancelInTheProgressWindowEndsTheSequenceAndClosesTheWindow) {
    FiveAttributes();
    device->StartProgress(5, "Downloading Device F00");
    device->StartCommandSequence("DownloadAttributes");
    Answer();
    FProgress* window = device->ProgressWindow();
    ASSERT_TRUE(window);
    ClearNotes();
    window->cbCancel->Click.Raise();
    EXPECT_FALSE(device->CommandSequenceRunning());
    EXPECT_EQ(device->CommandSequencePhase(), "Stopped");
    EXPECT_EQ(Notes("AutoscanEnding"), (Lines{"AutoscanEnding=True"}));
    EXPECT_EQ(chain->sequencesDone, std::vector<bool>{false}) << "a download the user stopped is no success";
    EXPECT_FALSE(device->ProgressWindow());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(CommandSequenceTest, AStepThatEndsItsSequenceIncompleteReportsFailureForThatSequenceOnly) {
    // A transfer that learns from its device's answer that it cannot finish (a refusal, a count that
    // answers nothing it asked for), and then one that runs to its end.
    bool breakOff = true;
    device->onScriptedStep = [&](const std::string& text, std::int32_t& step, bool) {
        if (step == 1) {
            device->Send("COUNT?", "", false, true);
            return true;
        }
        // Marking does not end the sequence; the false returned below does. The mark just turns
        // the result told to the chain into a failure.
        if (breakOff && text.rfind("ERROR#", 0) == 0) device->MarkCommandSequenceIncomplete();
        return false;
    };
    device->StartCommandSequence("Scripted");
    Reply("ERROR#02");
    device->StartCommandSequence("Scripted");
    // The hook reads breakOff by reference when the reply arrives, so clearing it after the start
    // is early enough.
    breakOff = false;
    Reply("COUNT?7");
    EXPECT_EQ(chain->sequencesDone, (std::vector<bool>{false, true}));
    device->MarkCommandSequenceIncomplete();  // no sequence runs: nothing to mark
    // A mark kept from the idle time would turn this third run into a failure.
    device->StartCommandSequence("Scripted");
    Reply("COUNT?7");
    EXPECT_EQ(chain->sequencesDone, (std::vector<bool>{false, true, true}));
}

TEST_F(CommandSequenceTest, CancelWithoutASequenceEmptiesTheQueueAndClosesTheWindow) {
    // "DUMP*" goes out at once and becomes pending, so "GAINI1" is the one left in the queue for
    // Cancel to remove.
    device->Send("DUMP*", "", false, true);
    device->Send("GAINI1", "5", false, true);
    device->StartProgress(3, "Working");
    // Clears the notes of the two sends, so that the check on "SendQueueCount" sees Cancel alone.
    ClearNotes();
    device->ProgressWindow()->cbCancel->Click.Raise();
    EXPECT_EQ(device->CommandQueue().Count(), 0);
    EXPECT_EQ(device->PendingCommand().Command, "DUMP*") << "the pending command stays pending";
    EXPECT_TRUE(device->WaitingForAck());
    EXPECT_TRUE(Notes("SendQueueCount").empty());
    EXPECT_FALSE(device->ProgressWindow());
    EXPECT_TRUE(chain->sequencesDone.empty());
}

TEST_F(CommandSequenceTest, ProgressWindowOpensOnceMovesAndCloses) {
    device->StartProgress(200, "Uploading");
    FProgress* window = device->ProgressWindow();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Caption(), "Uploading");
    EXPECT_EQ(window->Total(), 200);
    device->StartProgress(8, "Other");
    EXPECT_EQ(device->ProgressWindow(), window);
    EXPECT_EQ(window->Caption(), "Uploading") << "a second start changes nothing";
    EXPECT_EQ(window->Total(), 200);
    device->UpdateProgress(50, "Gain");
    // The bar shows percent: 50 of 200 is 25.
    EXPECT_EQ(window->ProgressBar1->Value(), 25);
    EXPECT_EQ(window->Status(), "Gain");
    device->StopProgress();
    EXPECT_FALSE(device->ProgressWindow());
    // With the window gone, a second stop and an update have nothing to act on and must pass
    // quietly.
    device->StopProgress();
    device->UpdateProgress(1, "nothing open");
}

} // namespace
} // namespace mwtest
