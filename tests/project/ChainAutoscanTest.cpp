// A chain's autoscan against the device simulator on the virtual clock: the broadcast, device finding that
// each answer to it prolongs (and nothing else does) and that asks again for an answer the line lost, the
// RTS/CTS question, the attached-device warning, preparing (and its failure), the download of every device
// found and the restore at its end.

#include <gmock/gmock.h>

#include "ProjectFixture.h"
#include "app/CApplication.h"
#include "platform/system/Prompts.h"
#include "support/ScriptedPrompter.h"
#include "tools/devsim/older/Dq310Device.h"
#include "tools/devsim/Dq57xxDevice.h"
#include "tools/devsim/FailurePlan.h"
#include "tools/devsim/SimChain.h"
#include "tools/devsim/SimLink.h"

namespace mwtest {
namespace {

using Lines = std::vector<std::string>;
using ::testing::Contains;
using ::testing::Not;

class ChainAutoscan : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        project = Workspace()->CreateProject("Hall");
        factory->DocumentNotify.Connect([this](const DocumentRef& source, const std::string& name,
                                               const vb::Variant& value) {
            if (name.rfind("Autoscan", 0) == 0 && source && source->Parent() == project)
                heard.push_back(name + "=" + vb::CStr(value));
        });
    }
    // The project's scan hands the transfer choice down before a chain's autoscan.
    std::shared_ptr<CDeviceChain> SerialChain() {
        serial = Serial(1);
        serial->Wire(link);
        return Choosing(project->CreateDeviceChain("Local", serial->Name()));
    }
    static std::shared_ptr<CDeviceChain> Choosing(std::shared_ptr<CDeviceChain> chain) {
        chain->SetControlValue("SynchronizeDirection", "Download");
        chain->SetControlValue("Synchronize", true);
        return chain;
    }
    std::shared_ptr<CDeviceChain> TcpChain() {
        tcp = TcpIp("10.0.0.9", 10001);
        tcp->Wire(link);
        return Choosing(project->CreateDeviceChain("Local", tcp->Name()));
    }
    // Until the tick of the "AS" timer has run.
    void FindDevices(CDeviceChain& chain) {
        for (int i = 0; i < 400 && chain.FindingDevices(); ++i) Advance(100);
    }
    void FinishEverySequence(CDeviceChain& chain) {
        for (int i = 1; i <= chain.DeviceCount(); ++i)
            if (auto device = std::dynamic_pointer_cast<ModelStandIn>(chain.Device(i))) device->FinishSequence();
    }
    bool Heard(const std::string& what) const { return std::find(heard.begin(), heard.end(), what) != heard.end(); }

    devsim::SimChain sim;
    devsim::SimLink link{sim};
    std::shared_ptr<CProject> project;
    std::shared_ptr<LinkTransport> serial;
    std::shared_ptr<TcpTransport> tcp;
    Lines heard;
};

TEST_F(ChainAutoscan, ASerialChainFindsPreparesDownloadsAndRestores) {
    sim.Add(devsim::Model::DQ5790, 3, "2.4.0");
    sim.Add(devsim::Model::DQ5705, 1, "2.0.0.0");
    auto chain = SerialChain();
    chain->SetSupportsRTSFlowControl(true);
    chain->Autoscan(true);
    EXPECT_TRUE(serial->open) << "the chain went online before the broadcast";
    EXPECT_TRUE(chain->Autoscanning());
    EXPECT_TRUE(chain->FindingDevices());
    EXPECT_EQ(Lines(heard.begin(), heard.begin() + 4),
              (Lines{"AutoscanActive=True", "AutoscanDevicesCount=0", "AutoscanDevicesPosition=0",
                     "AutoscanStatus=Scanning " + chain->InstanceName() + "..."}));
    FindDevices(*chain);
    ASSERT_EQ(chain->RealDeviceCount(), 2);
    EXPECT_EQ(serial->switches, (Lines{"F03 38400 1"})) << "no question: the cable carries RTS/CTS";
    EXPECT_EQ(link.LineBaud(), 38400);
    EXPECT_TRUE(chain->CommandSequencing());
    auto f03 = std::dynamic_pointer_cast<ModelStandIn>(chain->Device(1));
    ASSERT_TRUE(f03);
    EXPECT_EQ(f03->sequences, (Lines{"DownloadAttributes"}));

    FinishEverySequence(*chain);
    EXPECT_FALSE(chain->CommandSequencing());
    EXPECT_EQ(serial->switches.back(), "F03 9600 0") << "restored by the project's report handling";
    EXPECT_EQ(link.LineBaud(), 9600);
    EXPECT_TRUE(project->Online());
}

TEST_F(ChainAutoscan, TheRtsCtsQuestion) {
    struct Case {
        bool Supports;
        const char* MaxSpeed;
        const char* Flow;
        bool Asked;
    };
    int port = 2;
    for (const Case& c : {Case{false, "38400", "2", true}, Case{true, "38400", "2", false},
                          Case{false, "9600", "2", false}, Case{false, "38400", "0", false}}) {
        SCOPED_TRACE(std::to_string(c.Supports) + c.MaxSpeed + c.Flow);
        devsim::SimChain devices;
        devsim::SimLink wire{devices};
        devices.Add(devsim::Model::DQ5790, 0, "2.4.0");
        auto transport = Serial(port++);
        transport->Wire(wire);
        auto chain = project->CreateDeviceChain("Local", transport->Name());
        chain->SetSupportsRTSFlowControl(c.Supports);
        chain->SetOnline(true);  // a scan that creates no devices finds them on a chain that is online
        app->SetControlValue("MaxSynchSpeed", c.MaxSpeed);
        app->SetControlValue("SynchFlowControl", c.Flow);
        if (c.Asked) Prompter().ExpectMsgBox("does not appear to support RTS/CTS flow control", platform::vbYes);
        chain->Autoscan(false);
        FindDevices(*chain);
        EXPECT_EQ(Prompter().PendingCount(), 0);
        if (c.Asked) {
            EXPECT_EQ(vb::CStr(app->GetValue("MaxSynchSpeed")), "9600");
            EXPECT_EQ(vb::CStr(app->GetValue("SynchFlowControl")), "0");
            EXPECT_EQ(transport->switches, (Lines{"F00 9600 0"})) << "preparing goes on at the lowered settings";
        }
        EXPECT_FALSE(chain->CommandSequencing()) << "a scan that creates no devices downloads nothing";
        EXPECT_TRUE(chain->CreateDevices());
        project->DestroyDeviceChain(chain);
        factory->DestroyDocument(transport);
    }
}

TEST_F(ChainAutoscan, DecliningTheQuestionCancelsTheWholeAutoscan) {
    sim.Add(devsim::Model::DQ5790, 0, "2.4.0");
    auto chain = SerialChain();
    Prompter().ExpectMsgBox("RTS/CTS", platform::vbNo);
    chain->Autoscan(true);
    FindDevices(*chain);
    EXPECT_TRUE(app->AutoscanCancel());
    EXPECT_TRUE(Heard("AutoscanActive=False"));
    EXPECT_TRUE(serial->direct.empty()) << "nothing prepared";
    EXPECT_FALSE(chain->CommandSequencing());
}

TEST_F(ChainAutoscan, AnOlderModelOnTheComputersPortWithDevicesOfTheLineBehindItIsWarnedAbout) {
    sim.Add(devsim::Model::DQ5790, 0, "2.4.0");
    auto chain = TcpChain();
    chain->Autoscan(true);
    app->Receive("Local", tcp->Name(), "C05", "PONG");  // before the simulated device answers
    Prompter().ExpectMsgBox("device attached to MixWeaver is an DQ310 or DQ3612", platform::vbNo);
    FindDevices(*chain);
    EXPECT_EQ(Prompter().PendingCount(), 0);
    EXPECT_TRUE(app->AutoscanCancel());
    EXPECT_FALSE(chain->CommandSequencing());
    EXPECT_TRUE(tcp->direct.empty()) << "no preparing on TCP/IP";
}

TEST_F(ChainAutoscan, EveryReplyPostponesTheEndOfDeviceFinding) {
    auto chain = TcpChain();
    chain->SetOnline(true);
    chain->Autoscan(false);
    Advance(9000);
    app->Receive("Local", tcp->Name(), "F00", "PONG");
    Advance(9000);
    EXPECT_TRUE(chain->FindingDevices());
    Advance(1100);
    // 10,000 ms after the answer, the version it was asked for is still missing: it is asked for again.
    EXPECT_TRUE(chain->FindingDevices());
    EXPECT_EQ(link.Counters().Word("SWVER"), 2);
    app->Receive("Local", tcp->Name(), "F00", "SWVER2.4.0.0");
    Advance(CDeviceChain::kAnsweredQuietMs + 100);
    EXPECT_FALSE(chain->FindingDevices());
    EXPECT_TRUE(chain->CreateDevices()) << "from now on replies reach the device documents";
}

TEST_F(ChainAutoscan, ADeviceThatReportsAllTheTimeDoesNotPostponeTheEndOfDeviceFinding) {
    // A device that reports its levels every 100 ms and does not hear the switch that would stop it.
    auto& device = sim.Add(devsim::Model::DQ5790, 0, "2.4.0");
    link.Failures().Add(devsim::FailurePlan::ForWord("BLAUTO", devsim::Failure::NoAnswer));
    sim.SetReportInterval(100);
    device.Set("BLAUTO", "1");
    sim.UpdateReportClock();
    int reports = 0;
    const auto counting = vb::Event<const std::string&>::Scoped(link.Received, [&](const std::string& bytes) {
        for (std::size_t at = 0; (at = bytes.find("BLDATA", at)) != std::string::npos; ++at) ++reports;
    });
    auto chain = TcpChain();
    chain->SetOnline(true);
    chain->Autoscan(false);
    Advance(CDeviceChain::kAnsweredQuietMs - 200);
    EXPECT_TRUE(chain->FindingDevices());
    Advance(400);
    EXPECT_FALSE(chain->FindingDevices())
        << "the short silence after the device's answers ends it, whatever the device reported since";
    EXPECT_GT(reports, 15);
    device.Set("BLAUTO", "0");
    sim.UpdateReportClock();
}

// When device finding ends on a TCP/IP chain, from the broadcast: the short silence once every device found
// has answered what the chain asked it; while an answer is missing, 10,000 ms after the last answer, and then
// the question goes again, three times in all.
TEST_F(ChainAutoscan, DeviceFindingWaitsLongOnlyForAnswersThatAreMissing) {
    struct Case {
        const char* What;
        std::vector<std::pair<devsim::Model, int>> Devices;
        int VersionsLost;               // the first questions for the version that go unanswered
        platform::Milliseconds EndsBy;  // device finding has ended by then, and not 300 ms before it
        int VersionQuestions;
    };
    constexpr platform::Milliseconds kLong = CDeviceChain::kDeviceFindingQuietMs;
    constexpr platform::Milliseconds kShort = CDeviceChain::kAnsweredQuietMs;
    const Case cases[] = {
        {"one device that tells its version", {{devsim::Model::DQ5790, 3}}, 0, kShort, 1},
        {"three devices", {{devsim::Model::DQ5790, 0}, {devsim::Model::DQ5713, 1}, {devsim::Model::DQ5705, 2}}, 0,
         kShort, 3},
        {"a version told when asked again", {{devsim::Model::DQ5790, 3}}, 1, kLong + kShort, 2},
        {"a version told at the third question", {{devsim::Model::DQ5790, 3}}, 2, 2 * kLong + kShort, 3},
        {"a version never told", {{devsim::Model::DQ5790, 3}}, 99, 3 * kLong, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        devsim::SimChain devices;
        devsim::SimLink wire{devices};
        for (const auto& [model, id] : c.Devices) devices.Add(model, id, "2.4.0");
        if (c.VersionsLost > 0)
            wire.Failures().Add(devsim::FailurePlan::ForWord("SWVER", devsim::Failure::NoAnswer) |
                                devsim::First(c.VersionsLost));
        auto transport = TcpIp("10.0.0." + std::to_string(&c - cases + 20), 10001);
        transport->Wire(wire);
        auto chain = Choosing(project->CreateDeviceChain("Local", transport->Name()));
        chain->SetOnline(true);
        chain->Autoscan(false);
        Advance(c.EndsBy - 300);
        EXPECT_TRUE(chain->FindingDevices()) << "ended early";
        Advance(400);
        EXPECT_FALSE(chain->FindingDevices()) << "still finding devices";
        EXPECT_EQ(wire.Counters().Word("SWVER"), c.VersionQuestions);
        project->DestroyDeviceChain(chain);
        factory->DestroyDocument(transport);
    }
}

// An older model is asked nothing: its answer to the broadcast settles it. Another device that answers the
// broadcast later than the first, within the silence, is still found and postpones the end anew.
TEST_F(ChainAutoscan, ALateAnswerWithinTheSilenceIsFoundAndPostponesTheEnd) {
    auto chain = TcpChain();
    chain->SetOnline(true);
    chain->Autoscan(false);
    Advance(100);
    app->Receive("Local", tcp->Name(), "C05", "PONG");
    Advance(CDeviceChain::kAnsweredQuietMs - 500);
    EXPECT_TRUE(chain->FindingDevices());
    app->Receive("Local", tcp->Name(), "A09", "PONG");
    Advance(CDeviceChain::kAnsweredQuietMs - 200);
    EXPECT_TRUE(chain->FindingDevices()) << "the second answer started the silence anew";
    Advance(400);
    EXPECT_FALSE(chain->FindingDevices());
}

// A broadcast that nothing answers goes again, 10,000 ms after the last, three times in all; a device that
// answers only a later one is found. Ending device finding from outside sends no further broadcast.
TEST_F(ChainAutoscan, ABroadcastNothingAnswersGoesAgainThreeTimesInAll) {
    struct Case {
        int Unanswered;
        int Broadcasts;
        bool Found;
    };
    for (const Case& c : {Case{0, 1, true}, Case{1, 2, true}, Case{2, 3, true}, Case{99, 3, false}}) {
        SCOPED_TRACE(std::to_string(c.Unanswered) + " unanswered");
        devsim::SimChain devices;
        devsim::SimLink wire{devices};
        devices.Add(devsim::Model::DQ5790, 3, "2.4.0");
        if (c.Unanswered > 0)
            wire.Failures().Add(devsim::FailurePlan::ForWord("PING", devsim::Failure::NoAnswer) |
                                devsim::First(c.Unanswered));
        auto transport = TcpIp("10.0.1." + std::to_string(c.Unanswered), 10001);
        transport->Wire(wire);
        auto chain = Choosing(project->CreateDeviceChain("Local", transport->Name()));
        chain->Autoscan(true);
        const platform::Milliseconds start = platform::TickCount();
        FindDevices(*chain);
        EXPECT_EQ(wire.Counters().Word("PING"), c.Broadcasts);
        EXPECT_EQ(chain->RealDeviceCount(), c.Found ? 1 : 0);
        if (!c.Found) {
            EXPECT_EQ(platform::TickCount() - start, 3 * CDeviceChain::kDeviceFindingQuietMs);
        }
        FinishEverySequence(*chain);
        project->DestroyDeviceChain(chain);
        factory->DestroyDocument(transport);
    }
    devsim::SimChain silent;
    devsim::SimLink wire{silent};
    auto transport = TcpIp("10.0.2.1", 10001);
    transport->Wire(wire);
    auto chain = Choosing(project->CreateDeviceChain("Local", transport->Name()));
    chain->Autoscan(true);
    chain->EndDeviceFinding();
    EXPECT_FALSE(chain->FindingDevices());
    Advance(3 * CDeviceChain::kDeviceFindingQuietMs);
    EXPECT_EQ(wire.Counters().Word("PING"), 1) << "no broadcast after device finding was ended";
}

// The device found on a serial chain stops answering while it is prepared for the transfer: the devices are
// restored, the user is told, the chain goes offline and no download starts.
TEST_F(ChainAutoscan, APreparationThatFailsOnAFoundDeviceSaysSoAndTakesTheChainOffline) {
    sim.Add(devsim::Model::DQ5790, 0, "2.4.0");
    auto chain = SerialChain();
    chain->SetSupportsRTSFlowControl(true);
    // The broadcast is answered; the check at the new speed is not.
    link.Failures().Add(devsim::FailurePlan::ForWord("PING", devsim::Failure::NoAnswer) | devsim::From(2));
    Prompter().ExpectMsgBox("while they were prepared for the settings transfer", platform::vbOK);
    chain->Autoscan(true);
    FindDevices(*chain);
    EXPECT_EQ(Prompter().PendingCount(), 0);
    EXPECT_TRUE(chain->PreparationFailed());
    EXPECT_FALSE(chain->Online());
    EXPECT_FALSE(chain->CommandSequencing()) << "nothing is downloaded";
    EXPECT_EQ(serial->switches.back(), "F00 9600 0") << "restored";
    EXPECT_TRUE(Heard("AutoscanActive=False"));
    ASSERT_FALSE(Prompter().History().empty());
    EXPECT_TRUE(SaveMsgBoxPicture(Prompter().History().back(), "ChainAutoscan-preparation-failed"));
}

// An older model attached to the port that sends a line of its own (its version) just before its answer to
// the broadcast: the port settings it was found with belong to the attached device all the same, so the
// preparation succeeds and the download starts.
TEST_F(ChainAutoscan, AnOlderModelsOwnLineBeforeItsAnswerStillMakesItTheAttachedDevice) {
    sim.AddDevice(std::make_unique<devsim::Dq310Device>(8));
    auto chain = SerialChain();
    chain->Autoscan(true);
    app->Receive("Local", serial->Name(), "A08", "SWVER1.02");
    FindDevices(*chain);
    EXPECT_EQ(Prompter().PendingCount(), 0);
    for (const auto& box : Prompter().History()) ADD_FAILURE() << "a box: " << box.Text;
    EXPECT_FALSE(chain->PreparationFailed());
    ASSERT_EQ(chain->RealDeviceCount(), 1);
    auto a08 = std::dynamic_pointer_cast<ModelStandIn>(chain->Device(1));
    ASSERT_TRUE(a08);
    EXPECT_EQ(a08->sequences, (Lines{"DownloadAttributes"}));
    EXPECT_TRUE(serial->switches.empty()) << "an older model keeps its port as it is";
}

// The same with the broadcast's answer lost: the device's own version line, heard before the broadcast went
// again, had it asked its version and port settings as a device behind the attached one, and all came back
// before its answer to the second broadcast. That answer makes them the attached device's all the same.
TEST_F(ChainAutoscan, ADeviceWhosePortSettingsCameBeforeItsAnswerToTheBroadcastIsPrepared) {
    sim.Add(devsim::Model::DQ5790, 3, "2.5.0");
    auto chain = SerialChain();
    chain->SetSupportsRTSFlowControl(true);
    link.SetDeaf(true);
    chain->Autoscan(true);
    link.SetDeaf(false);
    app->Receive("Local", serial->Name(), "F03", "SWVER2.5.0");
    FindDevices(*chain);
    EXPECT_EQ(Prompter().PendingCount(), 0);
    for (const auto& box : Prompter().History()) ADD_FAILURE() << "a box: " << box.Text;
    EXPECT_FALSE(chain->PreparationFailed());
    ASSERT_EQ(chain->RealDeviceCount(), 1);
    auto f03 = std::dynamic_pointer_cast<ModelStandIn>(chain->Device(1));
    ASSERT_TRUE(f03);
    EXPECT_EQ(f03->sequences, (Lines{"DownloadAttributes"}));
}

// An answer to the broadcast spoilt in its address names no device: it is not asked anything, and the device
// that answered whole is found and prepared.
TEST_F(ChainAutoscan, AnAnswerSpoiltInItsAddressIsNoDevice) {
    sim.Add(devsim::Model::DQ5790, 3, "2.5.0");
    auto chain = SerialChain();
    chain->SetSupportsRTSFlowControl(true);
    chain->Autoscan(true);
    app->Receive("Local", serial->Name(), "F0.", "PONG");
    FindDevices(*chain);
    for (const auto& box : Prompter().History()) ADD_FAILURE() << "a box: " << box.Text;
    EXPECT_FALSE(chain->PreparationFailed());
    EXPECT_EQ(link.Counters().Word("SWVER"), 1) << "only F03 is asked its version";
    ASSERT_EQ(chain->RealDeviceCount(), 1);
    EXPECT_EQ(chain->Device(1)->Address(), "F03");
}

// Started from the chain's page, nobody else would tell that nothing answered: the chain does, and the
// project, online since the scan began, ends offline.
TEST_F(ChainAutoscan, ASilentSerialChainEndsAfterItsPreparationFails) {
    auto chain = SerialChain();
    Prompter().ExpectMsgBox("No response from device.", platform::vbOK);
    chain->Autoscan(true);
    FindDevices(*chain);
    EXPECT_EQ(Prompter().PendingCount(), 0);
    ASSERT_FALSE(Prompter().History().empty());
    EXPECT_TRUE(SaveMsgBoxPicture(Prompter().History().back(), "ChainAutoscan-nothing-answered"));
    EXPECT_FALSE(project->Online());
    EXPECT_FALSE(chain->Online());
    EXPECT_EQ(chain->DeviceCount(), 0);
    EXPECT_EQ(link.Counters().Word("PING"), CDeviceChain::kAskRounds) << "the broadcast went again";
    EXPECT_FALSE(chain->PreparationFailed()) << "nothing to prepare is no failure to tell of";
    EXPECT_TRUE(Heard("AutoscanActive=False"));
    EXPECT_FALSE(chain->CommandSequencing());
    EXPECT_FALSE(chain->FindingDevices());
}

TEST_F(ChainAutoscan, ACancelNoticedAtTheTickRestoresTheSerialChain) {
    sim.Add(devsim::Model::DQ5790, 0, "2.4.0");
    auto chain = SerialChain();
    chain->SetSupportsRTSFlowControl(true);
    chain->Autoscan(true);
    Advance(CDeviceChain::kAnsweredQuietMs / 2);
    app->SetControlValue("AutoscanCancel", true);
    FindDevices(*chain);
    // The preparing stops at the Cancel before it switches anything; the restore puts the port back.
    EXPECT_EQ(serial->switches, (Lines{"F00 9600 0"}));
    EXPECT_TRUE(Heard("AutoscanActive=False"));
    EXPECT_FALSE(chain->CommandSequencing());
}

} // namespace
} // namespace mwtest
