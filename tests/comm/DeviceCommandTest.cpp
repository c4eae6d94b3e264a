// Commands of the device base against the test chain: sending, queueing and replacement, acknowledgements,
// error replies, commands without acknowledgement, and the devices that send nothing.

#include <gtest/gtest.h>

#include "support/ScriptedPrompter.h"
#include "support/device/DeviceFixture.h"

namespace mwtest {
namespace {

class DeviceCommandTest : public DeviceFixture {};

TEST_F(DeviceCommandTest, CommandWithAckWaitsQueuesBehindItAndGoesOnWithTheAcknowledgement) {
    EXPECT_TRUE(device->Send("DUMP*", "", false, true));
    EXPECT_EQ(chain->TakeWire(), (Lines{"F00DUMP*"}));
    EXPECT_TRUE(device->WaitingForAck());
    EXPECT_EQ(device->PendingCommand().Command, "DUMP*");
    EXPECT_EQ(TakeNotes(), (Lines{"WaitingForAck=True"}));

    EXPECT_TRUE(device->Send("GAINI1", "5", false, true));
    EXPECT_TRUE(chain->sent.empty()) << "one command at a time";
    EXPECT_EQ(device->CommandQueue().Count(), 1);
    EXPECT_EQ(TakeNotes(), (Lines{"SendQueueCount=1"}));
    EXPECT_TRUE(device->Send("GAINI1", "7", false, true));
    EXPECT_EQ(device->CommandQueue().Count(), 1) << "the newer value replaced the queued one";
    EXPECT_EQ(TakeNotes(), (Lines{"SendQueueCount=1"}));

    Reply("DUMP*0,1,2");
    EXPECT_EQ(chain->TakeWire(), (Lines{"F00GAINI17"}));
    EXPECT_EQ(TakeNotes(), (Lines{"WaitingForAck=False", "SendQueueCount=0", "WaitingForAck=True"}));
    EXPECT_EQ(device->PendingCommand().Command, "GAINI1");

    Reply("GAINI17");
    EXPECT_TRUE(chain->sent.empty());
    EXPECT_FALSE(device->WaitingForAck());
    EXPECT_EQ(device->PendingCommand().Command, "");
    EXPECT_EQ(TakeNotes(), (Lines{"WaitingForAck=False"}));
}

TEST_F(DeviceCommandTest, AcknowledgementCullsQueuedRepeatsThatAreNotKept) {
    device->Send("GAINI1", "5", false, true);
    device->Send("MUTEI1", "1", false, true);
    device->Send("GAINI1", "5", true, true);   // kept: survives the cull
    device->Send("GAINI10", "5", false, true); // begins with the acknowledged command: a repeat
    ASSERT_EQ(device->CommandQueue().Count(), 3);
    chain->sent.clear();
    ClearNotes();

    Reply("GAINI15");
    EXPECT_EQ(chain->TakeWire(), (Lines{"F00MUTEI11"}));
    EXPECT_EQ(Notes("SendQueueCount"), (Lines{"SendQueueCount=1"}));
    Reply("MUTEI11");
    EXPECT_EQ(chain->TakeWire(), (Lines{"F00GAINI15"}));
}

TEST_F(DeviceCommandTest, OtherReplyKeepsTheDeviceWaitingAndTheQueueAlone) {
    device->Send("DUMP*", "", false, true);
    device->Send("GAINI1", "5", false, true);
    chain->sent.clear();
    ClearNotes();
    Reply("LEVEL3,12");
    EXPECT_TRUE(chain->sent.empty());
    EXPECT_TRUE(device->WaitingForAck());
    EXPECT_EQ(device->PendingCommand().Command, "DUMP*");
    EXPECT_EQ(device->CommandQueue().Count(), 1);
    EXPECT_EQ(TakeNotes(), (Lines{"WaitingForAck=False", "WaitingForAck=True"}));
}

TEST_F(DeviceCommandTest, ErrorReplyReportsOnlyWhenACommandWasPending) {
    struct Case {
        const char* What;
        bool Pending;
        const char* ReplyText;
        Lines DeviceErrors;
    };
    const Case cases[] = {
        {"pending, 12", true, "ERROR#12", {"DeviceError=F00GAINI15 - Error#12"}},
        {"pending, leading zero", true, "ERROR#07", {"DeviceError=F00GAINI15 - Error#7"}},
        {"pending, three digits and more", true, "ERROR#1234", {"DeviceError=F00GAINI15 - Error#123"}},
        {"pending, no number", true, "ERROR#xyz", {"DeviceError=F00GAINI15 - Error#0"}},
        {"nothing pending", false, "ERROR#12", {}},
    };
    for (const auto& c : cases) {
        device->CommandQueue().Clear();
        device->errors.clear();
        device->Send("GAINI1", "5", false, c.Pending);
        if (c.Pending) device->Send("MUTEI1", "1", false, true);  // queued behind it
        chain->sent.clear();
        ClearNotes();
        Reply(c.ReplyText);
        EXPECT_EQ(Notes("DeviceError"), c.DeviceErrors) << c.What;
        EXPECT_EQ(device->errors.size(), c.DeviceErrors.size()) << c.What;
        if (c.Pending) {
            ASSERT_EQ(device->errors.size(), 1u) << c.What;
            EXPECT_EQ(device->errors[0].Address, "F00");
            EXPECT_EQ(device->errors[0].FailedCommand, "GAINI15");
            EXPECT_EQ(device->errors[0].Reply, c.ReplyText);
            EXPECT_EQ(chain->TakeWire(), (Lines{"F00MUTEI11"})) << c.What << ": the next queued command goes";
            Reply("MUTEI11");
        }
        EXPECT_FALSE(device->WaitingForAck()) << c.What;
    }
}

TEST_F(DeviceCommandTest, CommandWithoutAckLetsTheNextQueuedOneFollowAtOnce) {
    device->Send("DUMP*", "", false, true);
    device->Send("GAINI1", "5", false, false);
    device->Send("MUTEI1", "1", false, false);
    device->Send("LEVEL", "?", false, true);
    chain->sent.clear();
    ClearNotes();
    Reply("DUMP*");
    EXPECT_EQ(chain->TakeWire(), (Lines{"F00GAINI15", "F00MUTEI11", "F00LEVEL?"}));
    EXPECT_EQ(TakeNotes(), (Lines{"WaitingForAck=False", "SendQueueCount=2", "WaitingForAck=False",
                                  "SendQueueCount=1", "WaitingForAck=False", "SendQueueCount=0",
                                  "WaitingForAck=True"}));
    EXPECT_EQ(device->PendingCommand().Command, "LEVEL");
}

TEST_F(DeviceCommandTest, ThousandsOfCommandsWithoutAckRunFlat) {
    device->Send("DUMP*", "", false, true);
    for (int i = 0; i < 5000; ++i) device->Send("GAINI", std::to_string(i), true, false);
    ASSERT_EQ(device->CommandQueue().Count(), 5000) << "a queue longer than a 16-bit count would hold is fine too";
    chain->sent.clear();
    chain->ResetStackSpan();
    Reply("DUMP*");
    ASSERT_EQ(chain->sent.size(), 5000u);
    EXPECT_LT(chain->StackSpan(), 16u * 1024) << "each command went out after the one before had returned";
    EXPECT_EQ(chain->sent.front().Text, "GAINI0");
    EXPECT_EQ(chain->sent.back().Text, "GAINI4999");
    EXPECT_EQ(device->CommandQueue().Count(), 0);
    EXPECT_FALSE(device->WaitingForAck());
}

TEST_F(DeviceCommandTest, DevicesThatSendNothing) {
    struct Case {
        const char* What;
        std::function<void()> Prepare;
        bool Result;
    };
    const Case cases[] = {
        {"offline", [this] { device->SetOnline(false); }, false},
        {"blocked", [this] { device->SetBlockDataTransmit(true); }, true},
        {"blocked while waiting",
         [this] {
             device->Send("DUMP*", "", false, true);
             device->SetBlockDataTransmit(true);
         },
         true},
        {"out of its chain", [this] { device->SetParent(project); }, false},
        {"without parent", [this] { device->SetParent(nullptr); }, false},
    };
    for (const auto& c : cases) {
        auto fresh = AddDevice("F02");
        std::swap(device, fresh);
        watched = device;
        device->SetOnline(true);
        c.Prepare();
        chain->sent.clear();
        const int queued = device->CommandQueue().Count();
        ClearNotes();
        EXPECT_EQ(device->Send("GAINI1", "5", false, true), c.Result) << c.What;
        EXPECT_TRUE(chain->sent.empty()) << c.What;
        EXPECT_EQ(device->CommandQueue().Count(), queued) << c.What;
        EXPECT_TRUE(notes.empty()) << c.What;
        EXPECT_EQ(device->CommandString(), "") << c.What;
        std::swap(device, fresh);
        watched = device;
        factory->DestroyDocument(fresh);
    }
}

TEST_F(DeviceCommandTest, DivertModeCollectsTheLinesInstead) {
    device->SetDivertOutboundToString(true);
    EXPECT_FALSE(device->Send("DUMP*", "", false, true));
    EXPECT_FALSE(device->Send("GAINI1", "5", false, false));
    EXPECT_EQ(device->CommandString(), "DUMP*\rGAINI15\r");
    EXPECT_EQ(device->LastCommand(), "GAINI1");
    EXPECT_EQ(device->LastParameter(), "5");
    EXPECT_TRUE(chain->sent.empty());
    EXPECT_FALSE(device->WaitingForAck());
    EXPECT_EQ(device->CommandQueue().Count(), 0);
    EXPECT_TRUE(notes.empty());

    device->SetOnline(false);
    EXPECT_FALSE(device->Send("MUTEI1", "1", false, true));
    EXPECT_EQ(device->CommandString(), "DUMP*\rGAINI15\rMUTEI11\r") << "diverting needs no device online";
}

TEST_F(DeviceCommandTest, RefusedLineAsksAtOnce) {
    device->Send("DUMP*", "", false, false);
    chain->RefuseNext(1);
    chain->sent.clear();
    Prompter().ExpectMsgBox("No response from device.", platform::vbIgnore);
    EXPECT_FALSE(device->Send("GAINI1", "5", false, true));
    ASSERT_EQ(Prompter().History().size(), 1u);
    const auto& box = Prompter().History()[0];
    EXPECT_EQ(box.Title, "Communications Problem");
    EXPECT_EQ(box.Text, "No response from device.\rCheck device ID's and cable.");
    EXPECT_EQ(box.Style, platform::vbAbortRetryIgnore | platform::vbDefaultButton2);
    EXPECT_EQ(chain->refused.size(), 1u);
    EXPECT_TRUE(chain->sent.empty()) << "Ignore gives the command up without sending anything";
    EXPECT_FALSE(device->WaitingForAck());
}

TEST_F(DeviceCommandTest, ResetTransmitBufferAndRevertValue) {
    device->ResetTransmitBuffer();
    ASSERT_EQ(chain->sent.size(), 1u);
    EXPECT_EQ(chain->sent[0].Address, "");
    EXPECT_EQ(chain->sent[0].Text, "\r\r");

    device->SetDeviceValue("Gain", vb::Integer(4));
    device->SetControlValue("Gain", vb::Integer(9));  // the user's change the device refuses
    device->RevertValue("Gain");
    EXPECT_TRUE(vb::VarEquals(device->GetValue("Gain"), vb::Integer(4)));

    device->ChangeControlValue("Gain", vb::Integer(11));  // refused while the user still holds the control
    device->RevertValue("Gain");
    EXPECT_TRUE(vb::VarEquals(device->GetValue("Gain"), vb::Integer(4)));
    device->FinalizeControlValue("Gain");
    EXPECT_TRUE(vb::VarEquals(device->GetValue("Gain"), vb::Integer(4)));
    device->RevertValue("NoSuchAttribute");
}

TEST_F(DeviceCommandTest, AddressNotificationCopyAndTheBaseHooks) {
    ClearNotes();
    device->SetAddress("B05");
    EXPECT_EQ(device->Address(), "B05");
    EXPECT_EQ(TakeNotes(), (Lines{"Address=B05"}));
    EXPECT_TRUE(device->IDevice::Copy(device));
    EXPECT_FALSE(device->IDevice::Copy(nullptr));
    EXPECT_EQ(device->DeviceOwner(), device->Owner()) << "the device base and the store know the same document";

    IDevice bare;
    EXPECT_EQ(bare.FriendlyName(), "Unknown");
    EXPECT_EQ(bare.Address(), "");
    EXPECT_FALSE(bare.Online());
    EXPECT_FALSE(bare.DeviceChain());
    EXPECT_FALSE(bare.Send("DUMP*", "", false, true));
    EXPECT_FALSE(bare.SendAttribute("Gain", vb::Variant(), false));
    EXPECT_FALSE(bare.QueryAttribute("Gain", false));
    EXPECT_FALSE(bare.HandleDataChange("Gain", vb::Integer(1)));
    EXPECT_TRUE(vb::VarEquals(bare.Synchronize(vb::Variant("")), vb::Variant(false)));
    EXPECT_FALSE(bare.Receive("F00", "DUMP*", ""));
}

} // namespace
} // namespace mwtest
