// The handshake: the timer of each device on the application's control host, re-sends of an unanswered
// command, the question to the user with its three answers, and the autoscan's Cancel during a transfer.
// Every time-out runs on the virtual clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/FDataComm.h"
#include "comm/FProgress.h"
#include "platform/system/Timer.h"
#include "support/ScriptedPrompter.h"
#include "support/device/DeviceFixture.h"

namespace mwtest {
namespace {

class HandshakeTest : public DeviceFixture {
protected:
    // Sends a command that waits for its acknowledgement, with one more queued behind it.
    void SendWithOneQueued() {
        device->Send("DUMP*", "", false, true);
        device->Send("GAINI1", "5", false, true);
        chain->sent.clear();
        ClearNotes();
    }
    // Runs into the question: three time-outs of 10 s.
    void RunIntoTheQuestion(int answer) {
        Advance(20000);
        chain->sent.clear();
        ClearNotes();
        Prompter().ExpectMsgBox("No response from device.", answer);
        Advance(10000);
        ASSERT_EQ(Prompter().PendingCount(), 0) << "the question came after 30 s";
    }
};

TEST_F(HandshakeTest, EachDeviceHasItsOwnTimerOnTheControlHost) {
    auto host = app->ControlContainer();
    ASSERT_TRUE(device->HandshakeTimer());
    EXPECT_EQ(host->Control<platform::Timer>("H" + device->Key()).get(), device->HandshakeTimer());
    EXPECT_EQ(device->HandshakeTimer()->Interval(), 10000);
    EXPECT_FALSE(device->HandshakeTimer()->Enabled());

    auto other = AddDevice("F01");
    ASSERT_TRUE(host->Contains("H" + other->Key()));
    other->SetOnline(true);
    other->Send("DUMP*", "", false, true);
    EXPECT_TRUE(other->HandshakeTimer()->Enabled());
    factory->DestroyDocument(device);
    EXPECT_FALSE(host->Contains("H" + device->Key()));
    EXPECT_TRUE(other->HandshakeTimer()->Enabled()) << "the other device's timer runs on";
    device = other;
    watched = other;
}

TEST_F(HandshakeTest, UnansweredCommandGoesOutThreeTimesAndThenTheUserIsAsked) {
    SendWithOneQueued();
    Advance(9999);
    EXPECT_TRUE(chain->sent.empty());
    Advance(1);
    EXPECT_EQ(chain->TakeWire(), (Lines{"", "F00DUMP*"})) << "a bare line end first, then the command again";
    EXPECT_EQ(device->ResendCount(), 1);
    Advance(10000);
    EXPECT_EQ(chain->TakeWire(), (Lines{"", "F00DUMP*"}));
    EXPECT_EQ(device->ResendCount(), 2);
    EXPECT_TRUE(device->WaitingForAck());

    Prompter().ExpectMsgBox("No response from device.", platform::vbIgnore);
    Advance(10000);
    EXPECT_EQ(Prompter().PendingCount(), 0);
    EXPECT_EQ(chain->TakeWire(), (Lines{"F00GAINI15"})) << "Ignore gives the command up and lets the queue go";
    EXPECT_TRUE(Notes("DeviceError").empty());
    EXPECT_TRUE(device->errors.empty());
}

TEST_F(HandshakeTest, OtherReplyRestartsTheWait) {
    SendWithOneQueued();
    Advance(9000);
    Reply("LEVEL3,12");
    Advance(9000);
    EXPECT_TRUE(chain->sent.empty()) << "the wait started again at the reply";
    Advance(1000);
    EXPECT_EQ(chain->TakeWire(), (Lines{"", "F00DUMP*"}));
    EXPECT_EQ(device->CommandQueue().Count(), 1);
}

TEST_F(HandshakeTest, AcknowledgementStopsTheTimer) {
    SendWithOneQueued();
    Advance(5000);
    Reply("DUMP*");
    EXPECT_EQ(chain->TakeWire(), (Lines{"F00GAINI15"}));
    Reply("GAINI15");
    EXPECT_FALSE(device->HandshakeTimer()->Enabled());
    Advance(60000);
    EXPECT_TRUE(chain->sent.empty());
}

TEST_F(HandshakeTest, AnswersToTheQuestion) {
    struct Case {
        const char* What;
        int Answer;
        bool Synchronizing;
        Lines Wire;
        Lines Queue;
        bool Waiting;
        bool Online;
        int Resets;
    };
    const Case cases[] = {
        {"Abort", platform::vbAbort, false, {}, {"SendQueueCount=0"}, false, true, 0},
        {"Abort while the project synchronises", platform::vbAbort, true, {}, {"SendQueueCount=0"}, false, false, 0},
        {"Retry", platform::vbRetry, true, {"", "F00DUMP*"}, {}, true, true, 1},
        {"Ignore", platform::vbIgnore, true, {"F00GAINI15"}, {"SendQueueCount=0"}, true, true, 0},
    };
    for (const auto& c : cases) {
        ReplaceDevice("TestDevice", false, TestDevice::DefaultSettings());
        project->SetControlValue("Synchronize", vb::Variant(c.Synchronizing));
        chain->resets = 0;
        SendWithOneQueued();
        RunIntoTheQuestion(c.Answer);
        EXPECT_EQ(chain->TakeWire(), c.Wire) << c.What;
        EXPECT_EQ(Notes("SendQueueCount"), c.Queue) << c.What;
        EXPECT_EQ(device->WaitingForAck(), c.Waiting) << c.What;
        EXPECT_EQ(device->HandshakeTimer()->Enabled(), c.Waiting) << c.What;
        EXPECT_EQ(device->Online(), c.Online) << c.What;
        EXPECT_EQ(chain->resets, c.Resets) << c.What;
        if (c.Answer == platform::vbAbort) {
            EXPECT_EQ(device->CommandQueue().Count(), 0) << c.What;
            EXPECT_EQ(device->PendingCommand().Command, "") << c.What;
            EXPECT_EQ(Notes("WaitingForAck"), (Lines{"WaitingForAck=False"})) << c.What;
        }
        if (c.Answer == platform::vbRetry) {
            // The count stays used up: the next time-out of the same command asks again at once.
            Prompter().ExpectMsgBox("No response from device.", platform::vbAbort);
            Advance(10000);
            EXPECT_EQ(Prompter().PendingCount(), 0) << c.What;
        }
    }
}

TEST_F(HandshakeTest, RepeatedDumpClearsTheMacrosOfADeviceOfTheLine) {
    ReplaceDevice("CDQ5790", true, TestDevice::DefaultSettings());
    auto& line = dynamic_cast<TestLineDevice&>(*device);
    device->Send("DUMP*", "", false, true);
    Advance(10000);
    EXPECT_EQ(line.macroClears, 1);
    Reply("DUMP*");
    device->Send("GAINI*", "", false, true);
    Advance(10000);
    EXPECT_EQ(line.macroClears, 1) << "only the dump fills the macros";
}

TEST_F(HandshakeTest, ReplyWhileTheQuestionIsUpLeavesRetryNothingToDo) {
    SendWithOneQueued();
    Advance(20000);
    chain->sent.clear();
    Prompter().OnMsgBox([this](const PromptRecord&) {
        Reply("DUMP*");  // the answer comes in while the user reads the box
        return platform::vbRetry;
    });
    Advance(10000);
    EXPECT_EQ(chain->TakeWire(), (Lines{"F00GAINI15"})) << "the late answer let the queue go; nothing is re-sent";
    EXPECT_EQ(chain->resets, 0);
    EXPECT_EQ(device->PendingCommand().Command, "GAINI1");
    EXPECT_TRUE(device->WaitingForAck());
}

// While the question is up its event loop runs on: the line may go, a reply that is no answer may come, or
// the answer may come and the next command of the transfer be refused. None of it opens a second question
// over the first, nor starts the timer before the answer; a command refused meanwhile is asked about once
// the user has answered, in a box of its own.
TEST_F(HandshakeTest, OneQuestionAtATimeWhateverHappensWhileItIsUp) {
    struct Case {
        const char* What;
        std::function<void()> Meanwhile;
        std::vector<int> Answers;           // to the questions in the order they come
        platform::Milliseconds ThenWait;    // after the first answer, until the last question has come
        bool Running;                       // the download still runs after the answers
    };
    const Case cases[] = {
        {"the line goes", [this] { device->LineLost(); }, {platform::vbAbort}, 0, false},
        {"the line goes, Retry", [this] { device->LineLost(); },
         {platform::vbRetry, platform::vbAbort}, 10000, false},
        {"a reply that is no answer", [this] { Reply("LEVEL3,12"); },
         {platform::vbRetry, platform::vbAbort}, 10000, false},
        {"the answer, then the next query refused",
         [this] {
             chain->RefuseNext(1);
             Reply("AddressF00");
         },
         {platform::vbIgnore, platform::vbIgnore}, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        ReplaceDevice("TestDevice", false, {"Gain", "Mute", "Level"});
        chain->sequencesDone.clear();
        device->StartCommandSequence("DownloadAttributes");
        ASSERT_EQ(device->PendingCommand().Command, "Address");
        int depth = 0;
        int deepest = 0;
        std::size_t asked = 0;
        Prompter().AnswerEveryMsgBox([&](const PromptRecord&) {
            deepest = std::max(deepest, ++depth);
            const std::size_t question = asked++;
            if (question == 0) c.Meanwhile();
            // The user takes a minute: whatever timer runs meanwhile fires.
            Advance(60000);
            --depth;
            return c.Answers.at(std::min(question, c.Answers.size() - 1));
        });
        Advance(30000);
        Advance(c.ThenWait);
        EXPECT_EQ(deepest, 1) << "a question over another one";
        EXPECT_EQ(asked, c.Answers.size());
        EXPECT_EQ(device->CommandSequenceRunning(), c.Running);
        EXPECT_EQ(chain->sequencesDone.size(), c.Running ? 0u : 1u);
        Prompter().AnswerEveryMsgBox(nullptr);
        device->CancelCommandSequence();
    }
}

TEST_F(HandshakeTest, DeviceThatLostItsChainGivesTheCommandUpWithoutAsking) {
    SendWithOneQueued();
    device->SetParent(project);  // no chain above it any more
    Advance(10000);
    EXPECT_TRUE(chain->sent.empty());
    EXPECT_FALSE(device->WaitingForAck());
    EXPECT_FALSE(device->HandshakeTimer()->Enabled());
    Advance(60000);
    EXPECT_TRUE(Prompter().History().empty());
}

TEST_F(HandshakeTest, AbortDuringAnUploadEndsItAndClosesTheWindow) {
    ReplaceDevice("TestDevice", false, {"Gain", "Mute", "Level"});
    device->StartProgress(5, "Uploading Device F00");
    device->StartCommandSequence("UploadAttributes");
    Reply("AddressF00");
    chain->sent.clear();
    ClearNotes();
    RunIntoTheQuestion(platform::vbAbort);
    EXPECT_EQ(Notes("AutoscanEnding"), (Lines{"AutoscanEnding=True"}));
    EXPECT_FALSE(device->ProgressWindow());
    EXPECT_EQ(device->CommandSequencePhase(), "Stopped");
    EXPECT_EQ(chain->sequencesDone, std::vector<bool>{false}) << "the device went silent half-way";
    EXPECT_FALSE(device->WaitingForAck());
}

TEST_F(HandshakeTest, AutoscanCancelDuringADownloadTakesTheDeviceOffline) {
    ReplaceDevice("TestDevice", false, {"Gain", "Mute", "Level"});
    device->StartCommandSequence("DownloadAttributes");
    Reply("AddressF00");
    app->SetControlValue("AutoscanCancel", vb::Variant(true));
    ClearNotes();
    Reply("OnlineTrue");
    EXPECT_FALSE(device->Online());
    EXPECT_EQ(Notes("AutoscanEnding"), (Lines{"AutoscanEnding=True"}));
    EXPECT_EQ(chain->sequencesDone, std::vector<bool>{false});
    EXPECT_FALSE(device->CommandSequenceRunning());
    EXPECT_EQ(device->queried, (Lines{"Address", "Online"}));
}

TEST_F(HandshakeTest, StateReachesTheApplicationsSettings) {
    SendWithOneQueued();
    EXPECT_TRUE(vb::VarEquals(app->GetValue("SendQueueCount"), vb::Integer(1)));
    EXPECT_TRUE(vb::VarEquals(app->GetValue("WaitingForAck"), vb::Variant(true)));
    Reply("DUMP*");
    EXPECT_TRUE(vb::VarEquals(app->GetValue("SendQueueCount"), vb::Integer(0)));
}

} // namespace
} // namespace mwtest
