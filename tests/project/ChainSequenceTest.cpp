// A chain's command sequence over its devices: the order, the accessories passed over, the progress, the
// report to the project at the end, one-device sequences, offline devices and the autoscan's cancel.

#include <gmock/gmock.h>

#include "ProjectFixture.h"
#include "app/CApplication.h"
#include "comm/FProgress.h"
#include "devicefamily/LogCapture.h"
#include "framework/CDocViewFactory.h"
#include "platform/system/Timer.h"
#include "platform/ui/CommandButton.h"

namespace mwtest {
namespace {

using Lines = std::vector<std::string>;

class ChainSequence : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        project = Workspace()->CreateProject("Hall");
        tcp = TcpIp("10.0.0.9", 10001);
        chain = project->CreateDeviceChain("Local", tcp->Name());
        // The factory passes on notifications of all documents, so the source is compared by
        // pointer. The value is kept as text, which lets counts, flags and status lines share one
        // list, for example "AutoscanActive=False".
        factory->DocumentNotify.Connect([this](const DocumentRef& source, const std::string& name,
                                               const vb::Variant& value) {
            if (source.get() != chain.get()) return;
            if (name.rfind("Autoscan", 0) == 0) progress.push_back(name + "=" + vb::CStr(value));
        });
        // Only a true value counts. The observer can't tell who took the project online, so tests
        // that do it themselves set reports back to 0 before the sequence.
        chain->DataChanged.Connect([this](const std::string& name, const vb::Variant& value, const auto&) {
            if (name == "ProjectOnline" && vb::CBool(value)) ++reports;
        });
    }
    // F00, the bus automixer that comes with it, T01 and C08, all online.
    void FourDevices() {
        f00 = AddDevice(chain, "F00");
        t01 = AddDevice(chain, "T01");
        c08 = AddDevice(chain, "C08");
        // Three calls give four devices: the automixer comes with F00 and lands between F00 and
        // T01, so there is an accessory in mid-chain to step over.
        ASSERT_EQ(chain->DeviceCount(), 4);
        ASSERT_EQ(chain->Devices()[1]->InstanceName(), "Bus AutoMixer");
        for (auto* d : {&f00, &t01, &c08}) (*d)->SetDeviceValue("Online", vb::Variant(true));
    }
    // The lines are grouped by device, not by time. The order of the run shows only because the
    // tests call this again after a step.
    Lines Ran() const {
        Lines out;
        for (const auto* d : {&f00, &t01, &c08})
            for (const auto& s : (*d)->sequences) out.push_back((*d)->Address() + " " + s);
        return out;
    }

    std::shared_ptr<CProject> project;
    std::shared_ptr<TcpTransport> tcp;
    std::shared_ptr<CDeviceChain> chain;
    std::shared_ptr<ModelStandIn> f00, t01, c08;
    Lines progress;
    int reports = 0;
};

TEST_F(ChainSequence, TheDevicesRunInTurnPastTheAccessoriesAndTheProjectIsToldAtTheEnd) {
    FourDevices();
    LogCapture log(LogApplication);
    chain->StartCommandSequence("DownloadAttributes", nullptr);
    EXPECT_TRUE(chain->CommandSequencing());
    EXPECT_TRUE(chain->CommandSequenceTimer()->Enabled());
    EXPECT_EQ(Ran(), (Lines{"F00 DownloadAttributes"}));
    f00->FinishSequence();
    EXPECT_EQ(Ran(), (Lines{"F00 DownloadAttributes", "T01 DownloadAttributes"})) << "the automixer is passed over";
    t01->FinishSequence();
    EXPECT_EQ(reports, 0);
    c08->FinishSequence();
    EXPECT_EQ(Ran(), (Lines{"F00 DownloadAttributes", "T01 DownloadAttributes", "C08 DownloadAttributes"}));
    EXPECT_FALSE(chain->CommandSequencing());
    EXPECT_EQ(reports, 1) << "a completed sequence takes the project online through the chain";
    EXPECT_TRUE(project->Online());
    // The count is 3 for a chain of four, and T01 is shown as position 2: the progress numbers the
    // devices that run, not their places in the chain. The status text comes once, after the first
    // position.
    EXPECT_EQ(progress, (Lines{"AutoscanDevicesCount=3", "AutoscanDevicesPosition=1",
                               "AutoscanStatus=Synchronizing " + chain->InstanceName() + "...",
                               "AutoscanDevicesPosition=2", "AutoscanDevicesPosition=3"}));
    EXPECT_THAT(log.Text(), testing::Not(testing::HasSubstr("Subscript out of range"))) << "stepping past the last device looks up no device beyond the chain's end";
    // The clock has to move on before the check, because the timer is switched off by its own tick
    // and not by the end of the sequence.
    Advance(3000);
    EXPECT_FALSE(chain->CommandSequenceTimer()->Enabled()) << "the CS timer only switches itself off";
}

TEST_F(ChainSequence, NothingToRun) {
    // No devices: nothing happens at all.
    chain->StartCommandSequence("DownloadAttributes", nullptr);
    EXPECT_FALSE(chain->CommandSequencing());
    EXPECT_TRUE(progress.empty());
    EXPECT_EQ(reports, 0);
    // A report while nothing runs and no device asked is dropped.
    chain->DeviceCommandSequenceDone(true);
    EXPECT_EQ(reports, 0);

    // Only accessories: the project would wait for ever, so the chain is done at once.
    factory->CreateDocument("Bus AutoMixer", "CDQ57xxBusAutoMixer", chain, "");
    chain->StartCommandSequence("UploadAttributes", nullptr);
    EXPECT_FALSE(chain->CommandSequencing());
    // Unlike the empty chain above, this one does report, and from inside StartCommandSequence,
    // since no device is there whose end could trigger it.
    EXPECT_EQ(reports, 1);
}

TEST_F(ChainSequence, AOneDeviceSequenceEndsWithThatDevice) {
    FourDevices();
    // A whole-chain sequence that stopped at T01 leaves the position there.
    chain->StartCommandSequence("DownloadAttributes", nullptr);
    f00->FinishSequence();
    // The position is 3 although T01 is only the second device to run: the automixer's place
    // counts here, unlike in the progress.
    ASSERT_EQ(chain->CommandSequencePosition(), 3);
    progress.clear();
    chain->SetDeviceThatRequestedSynch(f00);
    chain->StartCommandSequence("UploadAttributes", f00);
    EXPECT_EQ(progress, (Lines{"AutoscanDevicesCount=1", "AutoscanDevicesPosition=1"}));
    // The stale position would lead on to C08 if it decided the next step. The device given at the
    // start has to end the sequence instead.
    f00->FinishSequence();
    EXPECT_FALSE(chain->CommandSequencing());
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(c08->sequences, Lines{}) << "never moves on to the chain's other devices";
    EXPECT_EQ(f00->sequences, (Lines{"DownloadAttributes", "UploadAttributes"}));
    EXPECT_EQ(chain->DeviceThatRequestedSynch(), nullptr) << "the project's report handling clears the mark";
}

TEST_F(ChainSequence, AnOfflineDeviceGoesOnlineWithTheChainsChoice) {
    FourDevices();
    t01->SetDeviceValue("Online", vb::Variant(false));
    // Direction and flag are set on the chain before the start, because the chain hands its
    // direction to a device that it puts online on the way.
    chain->SetDeviceValue("SynchronizeDirection", vb::Variant("Upload"));
    chain->SetDeviceValue("Synchronize", vb::Variant(true));
    chain->StartCommandSequence("UploadAttributes", nullptr);
    f00->FinishSequence();
    EXPECT_TRUE(t01->Online());
    EXPECT_EQ(vb::CStr(t01->GetValue("SynchronizeDirection")), "Upload");
    // Exactly one entry: going online makes the device start the sequence, and a second start by
    // the chain would show here as a duplicate.
    EXPECT_EQ(t01->sequences, (Lines{"UploadAttributes"})) << "started by the device's own reaction";
}

TEST_F(ChainSequence, TheAutoscansCancelEndsInsideTheChain) {
    FourDevices();
    chain->SetAutoscanning(true);
    chain->StartCommandSequence("DownloadAttributes", nullptr);
    // F00 is already running, so the cancel takes effect only when F00 ends and the chain would
    // move on to T01.
    app->SetControlValue("AutoscanCancel", vb::Variant(true));
    progress.clear();
    f00->FinishSequence();
    EXPECT_EQ(progress, (Lines{"AutoscanActive=False"}));
    EXPECT_TRUE(chain->CommandSequencing()) << "no report; the next start sets it again";
    EXPECT_EQ(reports, 0);
    EXPECT_TRUE(t01->sequences.empty());
}

TEST_F(ChainSequence, ADevicesEndUnderACancelReachesTheProjectAsNotCompleted) {
    FourDevices();
    chain->SetLastDeviceChainToSynch(true);
    // The project must be online beforehand, or its going offline at the end could not be seen.
    OnlineWithoutTransfer(*project);
    reports = 0;  // the project's own going online reached the chain
    chain->StartCommandSequence("DownloadAttributes", nullptr);
    f00->FinishSequence();
    t01->FinishSequence();
    // Two devices have completed and the last one is running, so the cancel meets the end of the
    // whole chain rather than a step between devices.
    app->SetControlValue("AutoscanCancel", vb::Variant(true));
    progress.clear();
    c08->FinishSequence();
    EXPECT_EQ(reports, 0);
    EXPECT_FALSE(project->Online()) << "the last chain's failed report takes the project offline";
    EXPECT_FALSE(chain->LastDeviceChainToSynch());
}

TEST_F(ChainSequence, ADeviceTheUserStoppedLeavesTheChainOutOfStepThoughTheLastOneCompleted) {
    FourDevices();
    chain->SetLastDeviceChainToSynch(true);
    OnlineWithoutTransfer(*project);
    reports = 0;
    chain->StartCommandSequence("DownloadAttributes", nullptr);
    // Cancel in the first device's progress window.
    f00->StartProgress(10, "Downloading");
    ASSERT_TRUE(f00->ProgressWindow());
    // The click does everything before it returns: F00 stops its sequence and the chain starts
    // T01.
    f00->ProgressWindow()->cbCancel->Click.Raise();
    EXPECT_FALSE(f00->CommandSequenceRunning());
    EXPECT_EQ(Ran(), (Lines{"F00 DownloadAttributes", "T01 DownloadAttributes"})) << "the chain goes on";
    t01->FinishSequence();
    c08->FinishSequence();
    EXPECT_FALSE(chain->CommandSequencing());
    // T01 and C08 both complete, so the result can't be taken from the last device alone; the stop
    // of F00 has to be remembered to the end.
    EXPECT_EQ(reports, 0) << "a chain with a device left half-read is not in step";
    EXPECT_FALSE(project->Online());
    EXPECT_FALSE(chain->LastDeviceChainToSynch());
}

} // namespace
} // namespace mwtest
