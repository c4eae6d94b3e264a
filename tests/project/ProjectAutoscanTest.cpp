// The project's autoscan over every transport of the local session, against the simulator on the virtual
// clock: one chain per transport that answers, the devices found and downloaded, the progress in its order,
// a silent port, and the cancels.

#include <gmock/gmock.h>

#include "ProjectFixture.h"
#include "app/CApplication.h"
#include "platform/system/Clock.h"
#include "platform/system/Prompts.h"
#include "platform/system/Timer.h"
#include "support/ScriptedPrompter.h"
#include "tools/devsim/Dq57xxDevice.h"
#include "tools/devsim/FailurePlan.h"
#include "tools/devsim/SimChain.h"
#include "tools/devsim/SimLink.h"

namespace mwtest {
namespace {

using Lines = std::vector<std::string>;
using ::testing::Contains;
using ::testing::ElementsAre;

class ProjectAutoscan : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        ModelStandIn::sFinishByThemselves = true;
        project = Workspace()->CreateProject("Hall");
        Workspace()->SetActiveProject(project);
        factory->DocumentNotify.Connect([this](const DocumentRef& source, const std::string& name,
                                               const vb::Variant& value) {
            if (name.rfind("Autoscan", 0) != 0 || name == "AutoscanTransport") return;
            if (source != project && source != app) return;
            heard.push_back(name + "=" + vb::CStr(value));
        });
    }
    void TearDown() override {
        ModelStandIn::sFinishByThemselves = false;
        ProjectFixture::TearDown();
    }
    std::vector<std::string> Chains() const {
        std::vector<std::string> out;
        for (const auto& c : project->DeviceChains()) {
            auto chain = std::dynamic_pointer_cast<CDeviceChain>(c);
            std::string line = chain->Transport() + ":";
            for (int i = 1; i <= chain->DeviceCount(); ++i)
                if (auto d = chain->Device(i)) line += " " + d->Address();
            out.push_back(line);
        }
        return out;
    }
    bool Heard(const std::string& what) const { return std::find(heard.begin(), heard.end(), what) != heard.end(); }
    // The chain of a TCP/IP host served by the host devices, with its device F03.
    std::shared_ptr<ModelStandIn> F03OnTheHost() {
        auto host = TcpIp("10.0.0.9", 10001);
        host->Wire(hostLink);
        return AddDevice(project->CreateDeviceChain("Local", host->Name()), "F03");
    }

    devsim::SimChain portDevices;
    devsim::SimLink portLink{portDevices};
    devsim::SimChain hostDevices;
    devsim::SimLink hostLink{hostDevices};
    std::shared_ptr<CProject> project;
    Lines heard;
};

TEST_F(ProjectAutoscan, OneChainPerTransportThatAnswersWithItsDevicesDownloaded) {
    portDevices.Add(devsim::Model::DQ5790, 3, "2.4.0");
    portDevices.Add(devsim::Model::DQ5705, 1, "2.4.0");
    auto comm1 = Serial(1);
    comm1->Wire(portLink);
    auto comm2 = Serial(2);  // nothing behind it
    ASSERT_TRUE(Workspace()->Autoscan(nullptr));
    EXPECT_EQ(Chains(), (Lines{"Comm #1: F03 T01"}));
    EXPECT_TRUE(project->Online());
    auto chain = project->DeviceChain(1);
    for (int i = 1; i <= chain->DeviceCount(); ++i) {
        if (auto d = std::dynamic_pointer_cast<ModelStandIn>(chain->Device(i))) {
            EXPECT_EQ(d->sequences, (Lines{"DownloadAttributes"})) << d->Address();
        }
    }
    EXPECT_EQ(comm1->switches, (Lines{"F03 38400 1", "F03 9600 0"})) << "prepared and restored";
    EXPECT_EQ(portLink.LineBaud(), 9600);

    // The progress in its order: the session's count, then per transport its position and status texts.
    const auto at = [&](const std::string& what) { return std::find(heard.begin(), heard.end(), what) - heard.begin(); };
    EXPECT_LT(at("AutoscanDeviceChainsCount=2"), at("AutoscanDeviceChainsPosition=1"));
    EXPECT_LT(at("AutoscanStatus=Detecting device baud rate on Comm #1..."),
              at("AutoscanStatus=Detected device baud rate of 9600 for Comm #1"));
    EXPECT_LT(at("AutoscanDeviceChainsPosition=1"), at("AutoscanDeviceChainsPosition=2"));
    EXPECT_LT(at("AutoscanDeviceChainsPosition=2"), at("AutoscanStatus=Detecting device baud rate on Comm #2..."));
    EXPECT_TRUE(Heard("AutoscanStatus=Could not determine device baud rate for Comm #2"));
    EXPECT_TRUE(Heard("AutoscanActive=False")) << "the silent port is the last one";
}

TEST_F(ProjectAutoscan, ALineThatNeverFallsSilentStillEndsTheDirectExchange) {
    portDevices.Add(devsim::Model::DQ5790, 3, "2.4.0");
    auto comm1 = Serial(1);
    comm1->Wire(portLink);
    comm1->SetPortOpen(true);
    platform::Timer chatter("chatter");
    chatter.SetInterval(50);
    chatter.Tick.Connect([this] { portLink.SendLine("F03METER1 0"); });
    chatter.SetEnabled(true);
    const auto start = platform::TickCount();
    const std::string answer = comm1->SendStringAndGetResponse("***PING", 5, 0);
    EXPECT_NE(answer.find("F03PONG"), std::string::npos) << answer;
    EXPECT_LE(platform::TickCount() - start, 5100);
    chatter.SetEnabled(false);
}

// Guards the waits of a scan that would never end: after ten minutes it cancels the autoscan, so that the
// test fails on its expectations instead of hanging.
class ScanWatchdog {
public:
    explicit ScanWatchdog(CApplication& app, int limitMs = 10 * 60 * 1000) : mApp(app) {
        mTimer.SetInterval(limitMs);
        mTick = vb::Event<>::Scoped(mTimer.Tick, [this] {
            mTimer.SetEnabled(false);
            fired = true;
            mApp.SetControlValue("AutoscanCancel", true);
        });
        mTimer.SetEnabled(true);
    }
    ~ScanWatchdog() { mTimer.SetEnabled(false); }
    bool fired = false;

private:
    CApplication& mApp;
    platform::Timer mTimer{"scan-watchdog"};
    vb::Event<>::Scoped mTick;
};

// A device whose transfer neither ends nor sends nor hears anything, and has no time-out of its own: after a
// minute without a line on its chain the project stops waiting, says so with the message of a device that
// stopped answering, cancels the transfer and ends offline.
TEST_F(ProjectAutoscan, ATransferThatStandsStillEndsAfterAMinuteOfSilenceWithTheMessage) {
    ModelStandIn::sFinishByThemselves = false;
    hostDevices.Add(devsim::Model::DQ5790, 3, "2.4.0");
    auto f03 = F03OnTheHost();
    ASSERT_TRUE(f03);
    Prompter().ExpectMsgBox("No response from device.", platform::vbOK);
    ScanWatchdog watchdog(*app, 5 * 60 * 1000);
    const auto start = Clock().Now();
    EXPECT_EQ(project->Synchronize(nullptr, "Download"), "Download");
    EXPECT_FALSE(watchdog.fired) << "the wait on the transfer never ended";
    // Device finding ends 10,000 ms after the last answer; the minute of silence runs from there. Virtual
    // time: the fixture's clock moves only as the program's waits move it.
    const auto virtualMs = Clock().Now() - start;
    EXPECT_GE(virtualMs, 60000);
    EXPECT_LT(virtualMs, 80000);
    EXPECT_EQ(f03->sequences, Lines{"DownloadAttributes"});
    ASSERT_EQ(Prompter().History().size(), 1u);
    EXPECT_EQ(Prompter().History()[0].Title, "Communications Problem");
    EXPECT_FALSE(f03->CommandSequenceRunning()) << "the transfer was cancelled";
    EXPECT_FALSE(project->Online());
    EXPECT_TRUE(vb::CBool(app->GetValue("AutoscanCancel")));
}

TEST_F(ProjectAutoscan, ATransferOverADeviceThatReportsAllTheTimeEnds) {
    // The device reports its levels every 100 ms and does not hear the switch that would stop it.
    auto& device = hostDevices.Add(devsim::Model::DQ5790, 3, "2.4.0");
    hostLink.Failures().Add(devsim::FailurePlan::ForWord("BLAUTO", devsim::Failure::NoAnswer));
    hostDevices.SetReportInterval(100);
    device.Set("BLAUTO", "1");
    hostDevices.UpdateReportClock();
    auto f03 = F03OnTheHost();
    ASSERT_TRUE(f03);
    ScanWatchdog watchdog(*app);
    const auto start = platform::TickCount();
    EXPECT_EQ(project->Synchronize(nullptr, "Download"), "Download");
    EXPECT_FALSE(watchdog.fired) << "device finding never ended";
    // The device check's exchange ends after its 50 polls, and device finding 10,000 ms after the answer to
    // the broadcast.
    EXPECT_LT(platform::TickCount() - start, 20000);
    EXPECT_EQ(f03->sequences, Lines{"DownloadAttributes"});
    EXPECT_TRUE(project->Online()) << "the transfer completed";
    device.Set("BLAUTO", "0");
    hostDevices.UpdateReportClock();
}

TEST_F(ProjectAutoscan, TheWaitForDeviceFindingEndsAtItsLimit) {
    // A device that answers the broadcast again and again, every 1.5 s, within the silence that ends device
    // finding once its answers are in: each answer postpones the chain's own end of device finding.
    hostDevices.Add(devsim::Model::DQ5790, 3, "2.4.0");
    auto f03 = F03OnTheHost();
    ASSERT_TRUE(f03);
    platform::Timer pong("pong-again");
    pong.SetInterval(1500);
    const auto answering = vb::Event<>::Scoped(pong.Tick, [this] { hostLink.SendLine("F03PONG"); });
    pong.SetEnabled(true);
    ScanWatchdog watchdog(*app, 65000);  // the scan gives up on finding after 60 s
    const auto start = platform::TickCount();
    EXPECT_EQ(project->Synchronize(nullptr, "Download"), "Download");
    pong.SetEnabled(false);
    EXPECT_FALSE(watchdog.fired) << "the wait for device finding went past 60 s";
    const auto took = platform::TickCount() - start;
    EXPECT_GE(took, 60000);
    EXPECT_FALSE(project->DeviceChain(1)->FindingDevices());
    EXPECT_EQ(f03->sequences, Lines{"DownloadAttributes"}) << "the transfer ran on what was found";
    EXPECT_TRUE(project->Online());
}

TEST_F(ProjectAutoscan, OneGivenTcpIpTransportOnly) {
    hostDevices.Add(devsim::Model::DQ5712, 2, "2.4.0");
    auto comm1 = Serial(1);
    comm1->Wire(portLink);
    portDevices.Add(devsim::Model::DQ5790, 0, "2.4.0");
    auto host = TcpIp("10.0.0.9", 10001);
    host->Wire(hostLink);
    ASSERT_TRUE(Workspace()->Autoscan(host));
    EXPECT_EQ(Chains(), (Lines{host->Name() + ": Q02"}));
    auto chain = project->DeviceChain(1);
    EXPECT_EQ(vb::CStr(chain->GetValue("TCPIPHost")), "10.0.0.9");
    EXPECT_TRUE(comm1->direct.empty()) << "the serial port is not scanned";
    EXPECT_TRUE(Heard("AutoscanStatus=Scanning for devices on " + host->InstanceName() + "..."));
}

// A device answers a port's rate detection and then not its device check (a line that loses lines): the user
// is told it stopped answering, not that nothing was found, and the next port is still scanned. When that was
// the only port, the scan that told why ends as a cancel does, so its caller adds no "nothing found".
TEST_F(ProjectAutoscan, ADeviceLostAfterTheRateDetectionIsReportedAndTheOtherPortsAreScanned) {
    for (const bool secondPort : {true, false}) {
        SCOPED_TRACE(secondPort ? "a device on Comm #2 too" : "Comm #1 alone");
        devsim::SimChain lossy;
        devsim::SimLink lossyLink{lossy};
        lossy.Add(devsim::Model::DQ5790, 0, "2.4.0");
        lossyLink.Failures().Add(devsim::FailurePlan::ForWord("PING", devsim::Failure::NoAnswer) | devsim::From(2));
        auto comm1 = Serial(1);
        comm1->Wire(lossyLink);
        std::shared_ptr<LinkTransport> comm2;
        if (secondPort) {
            portDevices.Add(devsim::Model::DQ5705, 1, "2.4.0");
            comm2 = Serial(2);
            comm2->Wire(portLink);
        }
        Prompter().ExpectMsgBox("A device answered on Comm #1 and then stopped answering", platform::vbOK);
        EXPECT_EQ(Workspace()->Autoscan(nullptr), secondPort);
        EXPECT_EQ(Prompter().PendingCount(), 0);
        EXPECT_EQ(Chains(), secondPort ? Lines{"Comm #2: T01"} : Lines{});
        EXPECT_EQ(app->AutoscanCancel(), !secondPort);
        Prompter().VerifyAndReset();
        factory->DestroyDocument(comm1);
        if (comm2) factory->DestroyDocument(comm2);
    }
}

TEST_F(ProjectAutoscan, NothingAnswersAnywhere) {
    Serial(1);
    Serial(2);
    EXPECT_FALSE(Workspace()->Autoscan(nullptr));
    EXPECT_TRUE(Heard("AutoscanEnding=True"));
    EXPECT_EQ(Workspace()->ActiveProject(), project) << "the workspace keeps a project it did not make";
    EXPECT_TRUE(Chains().empty());
}

TEST_F(ProjectAutoscan, ACancelDuringTheDownloadRestoresTheSerialChain) {
    ModelStandIn::sFinishByThemselves = false;
    portDevices.Add(devsim::Model::DQ5790, 0, "2.4.0");
    portDevices.Add(devsim::Model::DQ5705, 1, "2.4.0");
    auto comm1 = Serial(1);
    comm1->Wire(portLink);
    // The first device's download is under way when the user cancels.
    bool cancelled = false;
    factory->DocumentNotify.Connect([&](const DocumentRef&, const std::string& name, const vb::Variant& value) {
        if (name == "AutoscanStatus" && vb::CStr(value).rfind("Synchronizing", 0) == 0 && !cancelled) {
            cancelled = true;
            platform::Post([this] { app->SetControlValue("AutoscanCancel", true); });
        }
    });
    EXPECT_FALSE(Workspace()->Autoscan(nullptr));
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(comm1->switches, (Lines{"F00 38400 1", "F00 9600 0"})) << "restored after the cancel";
    EXPECT_TRUE(Heard("AutoscanEnding=True"));
}

TEST_F(ProjectAutoscan, ACableWithoutRtsCtsGivesAChainAndTheQuestionOfTheSpeed) {
    struct Case {
        int Answer;
        bool Result;
        const char* MaxSpeed;
        Lines Switches;
    };
    const Case cases[] = {
        {platform::vbYes, true, "9600", {"F03 9600 0", "F03 9600 0"}},
        {platform::vbNo, false, "38400", {}},
    };
    portDevices.Add(devsim::Model::DQ5790, 3, "2.4.0");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Answer == platform::vbYes ? "Yes" : "No");
        TearDown();
        SetUp();
        // The settings the first answer changed are kept in the configuration.
        app->SetControlValue("MaxSynchSpeed", std::string("38400"));
        app->SetControlValue("SynchFlowControl", std::string("2"));
        auto comm1 = Serial(1);
        comm1->Wire(portLink);
        comm1->rtsCts = false;
        Prompter().ExpectMsgBox("does not appear to support RTS/CTS flow control", c.Answer);
        EXPECT_EQ(Workspace()->Autoscan(nullptr), c.Result);
        EXPECT_EQ(Chains(), Lines{"Comm #1: F03"}) << "the chain is made either way";
        EXPECT_FALSE(project->DeviceChain(1)->SupportsRTSFlowControl());
        EXPECT_EQ(vb::CStr(app->GetValue("MaxSynchSpeed")), c.MaxSpeed);
        EXPECT_EQ(comm1->switches, c.Switches);
    }
}

} // namespace
} // namespace mwtest
