// The main road on the program's own transports: serial ports mapped to ptys and TCP/IP to a loopback port,
// with the simulator behind them. The autoscan runs against the simulator program on the real clock; the
// transfers, cancels and the lost device run against the same pty and TCP front ends in-process, on the
// virtual clock. The model documents are the test stand-ins under the model class names.

#include <gmock/gmock.h>

#include <QApplication>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "ProjectFixture.h"
#include "app/CApplication.h"
#include "comm/CDataComm.h"
#include "comm/CPhonebookEntry.h"
#include "comm/CRS232Transport.h"
#include "comm/CTelnetTransport.h"
#include "platform/system/Prompts.h"
#include "platform/system/QtClock.h"
#include "platform/system/Settings.h"
#include "project/views/FCompareDialog.h"
#include "support/FileText.h"
#include "support/PortMapping.h"
#include "support/ProcessRunner.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"
#include "tools/devsim/Dq57xxDevice.h"
#include "tools/devsim/Pty.h"
#include "tools/devsim/PtyServer.h"
#include "tools/devsim/SimChain.h"
#include "tools/devsim/TcpServer.h"

namespace mwtest {
namespace {

// A test body's handler of the factory's notifications ends with the body: it captures the body's locals,
// and the teardown still notifies.
using NotifyWatch = vb::Event<const DocumentRef&, const std::string&, const vb::Variant&>::Scoped;

using Lines = std::vector<std::string>;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

class OnRealTransports : public ProjectFixture {
protected:
    bool RealTransports() const override { return true; }
    void SetUp() override {
        ProjectFixture::SetUp();
        // No port number reaches a device of this machine unless a test maps it.
        MapComPortsNowhere();
        app->SetControlValue("TCPIPTimeout", vb::Integer(3));
        factory->DocumentNotify.Connect([this](const DocumentRef& source, const std::string& name,
                                               const vb::Variant& value) {
            if (name.rfind("Autoscan", 0) != 0 || name == "AutoscanTransport") return;
            if (source != app && !std::dynamic_pointer_cast<CProject>(source)) return;
            progress.push_back(name + "=" + vb::CStr(value));
        });
    }
    void Enable(int n) { app->SetControlValue("Comm" + std::to_string(n) + "Enable", true); }
    void AddHost(const std::string& host, int port) {
        auto entry = std::make_shared<CPhonebookEntry>();
        entry->Name = host;
        entry->Hostname = host;
        entry->port = std::to_string(port);
        entry->Autoscan = true;
        app->Phonebook().Add(entry, entry->Key());
        std::string error;
        ASSERT_TRUE(app->SavePhonebook(error)) << error;
    }
    // The transports of the enabled ports and the phone book's hosts, as the start-up port scan makes them.
    void MakeTransports() { ASSERT_TRUE(std::dynamic_pointer_cast<CDataComm>(dataComm)->CreateTransports(true)); }

    std::vector<std::string> Chains(CProject& project) const {
        std::vector<std::string> out;
        for (const auto& c : project.DeviceChains()) {
            auto chain = std::dynamic_pointer_cast<CDeviceChain>(c);
            std::string line = chain->InstanceName() + ":";
            for (int i = 1; i <= chain->DeviceCount(); ++i)
                if (auto d = chain->Device(i)) line += " " + d->Address();
            out.push_back(line);
        }
        return out;
    }
    std::ptrdiff_t At(const std::string& what) const {
        return std::find(progress.begin(), progress.end(), what) - progress.begin();
    }

    Lines progress;  // the autoscan notifications of the application and the projects
};

// --- The simulator program on the real clock ---

class AutoscanOnTheRealClock : public OnRealTransports {
protected:
    // Before the fixture's own set-up: every timer and wait of the test runs on Qt's clock.
    platform::ScopedClockBackend realClock{std::make_shared<platform::QtClock>()};
};

TEST_F(AutoscanOnTheRealClock, TwoPortsAndAHostGiveAChainPerTransportThatAnswered) {
    ModelStandIn::sFinishByThemselves = true;
    BackgroundProcess twoDevices(BinPath("mixweaver-devsim"),
                                 {"pty", "--device", "F03", "--device", "T01", "--baud", "19200"});
    BackgroundProcess host(BinPath("mixweaver-devsim"), {"tcp", "--device", "Q02", "--port", "0"});
    const std::string ptyLine = twoDevices.FirstLine(mwtest::kProcessLimitMs);
    const std::string portLine = host.FirstLine(mwtest::kProcessLimitMs);
    ASSERT_THAT(ptyLine, ::testing::StartsWith("pty /dev/"));
    ASSERT_THAT(portLine, ::testing::StartsWith("port "));
    MapComPort(1, ptyLine.substr(4));
    // A port where nothing answers: a pty pair whose other end nobody serves.
    devsim::PtyPair silent;
    MapComPort(2, silent.SlavePath());
    Enable(1);
    Enable(2);
    const int tcpPort = std::stoi(portLine.substr(5));
    AddHost("127.0.0.1", tcpPort);
    MakeTransports();
    // The pty has no modem lines to test RTS/CTS with: the chain's tick asks to fall back to 9600.
    Prompter().ExpectMsgBox("does not appear to support RTS/CTS flow control", platform::vbYes);

    app->SetControlValue("AutoscanActive", true);
    ASSERT_TRUE(Workspace()->Autoscan(nullptr));
    ModelStandIn::sFinishByThemselves = false;

    auto project = Workspace()->ActiveProject();
    ASSERT_TRUE(project);
    EXPECT_EQ(Chains(*project), (Lines{"Comm #1: F03 T01", "TCP/IP:127.0.0.1:" + std::to_string(tcpPort) + ": Q02"}));
    EXPECT_TRUE(project->Online());
    EXPECT_EQ(vb::CStr(app->GetValue("MaxSynchSpeed")), "9600") << "the user's Yes";
    auto serial = project->DeviceChain(1);
    EXPECT_FALSE(serial->SupportsRTSFlowControl());
    for (int i = 1; i <= serial->DeviceCount(); ++i) {
        if (auto d = std::dynamic_pointer_cast<ModelStandIn>(serial->Device(i))) {
            EXPECT_EQ(d->sequences, (Lines{"DownloadAttributes"})) << d->Address();
        }
    }

    // In the Parts' order: the count, then per transport its position and status texts.
    EXPECT_LT(At("AutoscanDeviceChainsCount=3"), At("AutoscanDeviceChainsPosition=1"));
    EXPECT_LT(At("AutoscanStatus=Detecting device baud rate on Comm #1..."),
              At("AutoscanStatus=Detected device baud rate of 19200 for Comm #1"));
    EXPECT_LT(At("AutoscanStatus=Detected device baud rate of 19200 for Comm #1"), At("AutoscanDeviceChainsPosition=2"));
    EXPECT_LT(At("AutoscanDeviceChainsPosition=2"), At("AutoscanStatus=Detecting device baud rate on Comm #2..."));
    EXPECT_LT(At("AutoscanStatus=Detecting device baud rate on Comm #2..."),
              At("AutoscanStatus=Could not determine device baud rate for Comm #2"));
    EXPECT_LT(At("AutoscanStatus=Could not determine device baud rate for Comm #2"),
              At("AutoscanDeviceChainsPosition=3"));
    EXPECT_LT(At("AutoscanDeviceChainsPosition=3"),
              At("AutoscanStatus=Scanning for devices on TCP/IP:127.0.0.1:" + std::to_string(tcpPort) + "..."));
    EXPECT_THAT(progress, Not(Contains("AutoscanEnding=True")));
}

// --- In-process front ends on the virtual clock ---

class OnThePty : public OnRealTransports {
protected:
    void SetUp() override {
        OnRealTransports::SetUp();
        // The computer's side of the transfer speed, without the RTS/CTS question.
        app->SetControlValue("MaxSynchSpeed", std::string("38400"));
        app->SetControlValue("SynchFlowControl", std::string("0"));
    }
    void TearDown() override {
        ModelStandIn::sFinishByThemselves = false;
        OnRealTransports::TearDown();
        servers.clear();
        chains.clear();
    }
    // Devices on a pty mapped as port n; the first is the attached one, at that speed.
    devsim::PtyServer& Plug(int n, std::initializer_list<std::pair<devsim::Model, int>> devices, int baud) {
        auto& sim = chains[n];
        sim = std::make_unique<devsim::SimChain>();
        sim->SetReportInterval(0);
        for (const auto& [model, number] : devices) sim->Add(model, number, "2.4.0");
        sim->Device(0).Set("BAUD", std::to_string(baud));
        auto& server = servers[n];
        server = std::make_unique<devsim::PtyServer>(*sim);
        MapComPort(n, server->Path());
        Enable(n);
        return *server;
    }
    // A project with the chain of port n and its devices, as a loaded file holds them.
    std::shared_ptr<CDeviceChain> ChainOf(CProject& project, int n, std::initializer_list<const char*> addresses) {
        auto chain = project.CreateDeviceChain("Local", "Comm #" + std::to_string(n));
        for (const char* address : addresses) AddDevice(chain, address);
        return chain;
    }
    static std::shared_ptr<ModelStandIn> DeviceAt(CDeviceChain& chain, const std::string& address) {
        for (const auto& child : chain.Children()) {
            auto device = std::dynamic_pointer_cast<ModelStandIn>(child);
            if (device && device->Address() == address) return device;
        }
        return nullptr;
    }
    // The lines of the transfer settings that the devices of port n received.
    Lines TransferLines(int n) {
        Lines out;
        for (const auto& t : servers[n]->Link().Counters().Traffic()) {
            if (!t.Received || t.Line.size() < 4 || t.Line.back() == '?' || t.Line.rfind("***", 0) == 0) continue;
            const std::string word = t.Line.substr(3);
            if (word.rfind("NVAUTOW", 0) == 0 || word.rfind("BAUD", 0) == 0 || word.rfind("FLOW", 0) == 0 ||
                word == "PING")
                out.push_back(t.Line);
        }
        return out;
    }

    std::map<int, std::unique_ptr<devsim::SimChain>> chains;
    std::map<int, std::unique_ptr<devsim::PtyServer>> servers;
};

TEST_F(OnThePty, ADownloadPreparesTheChainRunsItsDevicesAndRestoresIt) {
    ModelStandIn::sFinishByThemselves = true;
    auto& server = Plug(1, {{devsim::Model::DQ5790, 3}, {devsim::Model::DQ5705, 1}}, 19200);
    MakeTransports();
    auto project = Workspace()->CreateProject("Hall");
    auto chain = ChainOf(*project, 1, {"F03", "T01"});
    std::map<std::string, int> speedAt;  // the simulator's line speed when each status came
    const NotifyWatch watch1(factory->DocumentNotify, [&](const DocumentRef&, const std::string& name, const vb::Variant& value) {
        if (name == "AutoscanStatus") speedAt[vb::CStr(value)] = server.Link().LineBaud();
    });
    std::vector<bool> announced;
    const NotifyWatch watch2(factory->DocumentNotify, [&](const DocumentRef& source, const std::string& name, const vb::Variant& value) {
        if (name == "Online" && source == project) announced.push_back(vb::CBool(value));
    });

    // Going online with the direction preset, as the project page's "send all settings" does.
    project->SetDeviceValue("ShowSynchronizeDialog", false);
    project->SetDeviceValue("SynchronizeDirection", std::string("Download"));
    project->SetOnline(true);

    EXPECT_EQ(TransferLines(1), (Lines{// preparing: the others first, the attached device last
                                       "T01NVAUTOW0", "T01BAUD38400", "T01FLOW0", "F03NVAUTOW0", "F03FLOW0",
                                       "F03BAUD38400", "F03PING",
                                       // restoring: the old speed and flow, the attached device switched back
                                       "T01BAUD9600", "T01NVAUTOW1", "T01FLOW0", "F03FLOW0", "F03BAUD19200",
                                       "F03PING", "F03NVAUTOW1"}));
    EXPECT_EQ(speedAt["Synchronizing " + chain->InstanceName() + "..."], 38400) << "the simulator at the new speed";
    EXPECT_EQ(speedAt["Completing Comm #1 settings transfer..."], 38400);
    EXPECT_EQ(server.Link().LineBaud(), 19200);
    EXPECT_TRUE(server.Hears()) << "the computer's port is back at the device's speed";
    for (const char* address : {"F03", "T01"}) {
        auto device = DeviceAt(*chain, address);
        ASSERT_TRUE(device);
        EXPECT_EQ(device->sequences, (Lines{"DownloadAttributes"})) << address;
    }
    EXPECT_FALSE(chain->CommandSequencing());
    EXPECT_TRUE(project->Online());
    EXPECT_TRUE(chain->Online());
    EXPECT_EQ(announced, (std::vector<bool>{true}));
    EXPECT_EQ(vb::CStr(app->GetValue("AutoscanActive")), "False") << "the progress view closed";
}

TEST_F(OnThePty, CancelEndsTheTransferByDirectionAndLeavesNothingWaiting) {
    struct Case {
        const char* What;
        const char* Direction;
        const char* CancelAt;  // the status text on which the user presses Cancel
        int Speed;             // the devices' speed afterwards: their own, or the transfer's after an upload
    };
    const Case cases[] = {
        // During device finding nothing is prepared yet; the chain's tick prepares and restores when it fires.
        {"finding devices", "Download", "Scanning Comm #1...", 19200},
        {"downloading", "Download", "Synchronizing Comm #1...", 19200},
        // A cancelled upload leaves the ports at the transfer's speed, on both ends of the line: switching
        // them back would hold the Cancel for about 15 s.
        {"uploading", "Upload", "Synchronizing Comm #1...", 38400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TearDown();
        SetUp();
        // Each device's transfer ends on its next reply, cancel or not.
        ModelStandIn::sFinishByThemselves = true;
        auto& server = Plug(1, {{devsim::Model::DQ5790, 3}, {devsim::Model::DQ5705, 1}}, 19200);
        MakeTransports();
        auto project = Workspace()->CreateProject("Hall");
        auto chain = ChainOf(*project, 1, {"F03", "T01"});
        bool cancelled = false;
        const NotifyWatch watch3(factory->DocumentNotify, [&](const DocumentRef&, const std::string& name, const vb::Variant& value) {
            if (name == "AutoscanStatus" && vb::CStr(value) == c.CancelAt && !cancelled) {
                cancelled = true;
                platform::Post([this] { app->SetControlValue("AutoscanCancel", true); });
            }
        });
        // Returns: no wait is left running.
        EXPECT_EQ(project->Synchronize(nullptr, c.Direction), c.Direction);
        EXPECT_TRUE(cancelled);
        EXPECT_FALSE(project->Online());

        // Whatever still runs afterwards (the chain's tick, which closes the progress view after a cancel
        // during device finding) has had its time.
        Advance(15000);
        EXPECT_EQ(vb::CStr(app->GetValue("AutoscanActive")), "False");
        EXPECT_EQ(server.Link().LineBaud(), c.Speed);
        EXPECT_TRUE(server.Hears()) << "the computer's port is at the devices' speed";
        // Automatic saving is back on wherever it was switched off.
        for (const char* address : {"F03", "T01"}) {
            std::string last;
            for (const auto& line : TransferLines(1))
                if (line.rfind(std::string(address) + "NVAUTOW", 0) == 0) last = line;
            EXPECT_TRUE(last.empty() || last == std::string(address) + "NVAUTOW1") << address << ": " << last;
        }
        EXPECT_FALSE(chain->FindingDevices());
        EXPECT_FALSE(project->Online());
    }
}

// A device of the line whose download asks the device for a few settings, one acknowledged query at a time,
// as the models' downloads do, so that a device that stops answering meets the handshake timer.
class TalkingStandIn : public LineStandIn {
public:
    bool DownloadAttributes(const std::string&, const std::string&, const std::string&, const std::string& name,
                            std::int32_t& step, bool abort, bool) override {
        if (step == 1) sequences.push_back(name);
        if (abort) {
            sequences.push_back("aborted");
            return false;
        }
        static const char* const queries[] = {"SWVER", "BAUD", "FLOW", "SWVER"};
        if (step > 4) return false;
        if (sBeforeQuery) sBeforeQuery(step);
        Send(queries[step - 1], "?", false, true);
        return true;
    }
    static inline std::function<void(int)> sBeforeQuery;
};

class TalkingDevices : public OnThePty {
protected:
    void RegisterModel(const chaintables::Model& model) override {
        if (model.Letter == 'F') factory->RegisterDocumentClass<TalkingStandIn>(model.ClassName);
        else OnThePty::RegisterModel(model);
    }
    void TearDown() override {
        TalkingStandIn::sBeforeQuery = nullptr;
        OnThePty::TearDown();
    }
};

TEST_F(TalkingDevices, ADeviceThatStopsAnsweringAsksTheUserAndAbortEndsTheTransferOffline) {
    auto& server = Plug(1, {{devsim::Model::DQ5790, 3}}, 19200);
    MakeTransports();
    auto project = Workspace()->CreateProject("Hall");
    auto chain = ChainOf(*project, 1, {"F03"});
    auto device = std::dynamic_pointer_cast<TalkingStandIn>(DeviceAt(*chain, "F03"));
    ASSERT_TRUE(device);
    // Deaf from the third query on: the first two are answered.
    TalkingStandIn::sBeforeQuery = [&](int step) {
        if (step == 3) server.Link().SetDeaf(true);
    };
    platform::Milliseconds askedAt = 0;
    const platform::Milliseconds start = platform::TickCount();
    Prompter().OnMsgBox([&](const PromptRecord& box) {
        EXPECT_EQ(box.Title, "Communications Problem");
        EXPECT_THAT(box.Text, HasSubstr("No response from device."));
        askedAt = platform::TickCount();
        return platform::vbAbort;
    });
    std::vector<bool> announced;
    const NotifyWatch watch4(factory->DocumentNotify, [&](const DocumentRef& source, const std::string& name, const vb::Variant& value) {
        if (name == "Online" && source == project) announced.push_back(vb::CBool(value));
    });

    project->Synchronize(nullptr, "Download");

    // The first try and two re-sends, each with its 10,000 ms, before the question.
    EXPECT_GE(askedAt - start, 30000);
    EXPECT_EQ(device->sequences, (Lines{"DownloadAttributes", "aborted"}));
    EXPECT_FALSE(chain->CommandSequencing());
    EXPECT_FALSE(device->Online());
    EXPECT_FALSE(project->Online()) << "an aborted transfer is no success";
    // Online while the transfer ran, offline at its end.
    EXPECT_EQ(announced, (std::vector<bool>{true, false}));
    EXPECT_EQ(vb::CStr(app->GetValue("AutoscanActive")), "False");
}

class CompareOverTwoChains : public OnThePty {
protected:
    void RegisterClasses() override {
        OnThePty::RegisterClasses();
        factory->AddViewTemplate("FCompareDialog", "Compare Results", "CApplication", false);
        factory->RegisterViewClass<FCompareDialog>("FCompareDialog");
    }
};

TEST_F(CompareOverTwoChains, OpensTheResultsOnceWithTheDevicesAnswers) {
    ModelStandIn::sFinishByThemselves = true;
    Plug(1, {{devsim::Model::DQ5790, 0}}, 9600);
    Plug(2, {{devsim::Model::DQ5746, 1}}, 19200);
    MakeTransports();
    auto project = Workspace()->CreateProject("Hall");
    project->SetFileName((Folders().Root() / "Hall.mwp").string());
    auto first = ChainOf(*project, 1, {"F00"});
    auto second = ChainOf(*project, 2, {"B01"});

    EXPECT_EQ(project->Synchronize(nullptr, "Compare"), "Compare");

    std::vector<FCompareDialog*> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = dynamic_cast<FCompareDialog*>(w); dialog && dialog->Loaded()) windows.push_back(dialog);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_FALSE(project->Online()) << "a compare ends offline";
    // The last chain's device answered 19200 where its document holds 9600.
    const std::string text = windows.front()->ResultsText();
    EXPECT_THAT(text, HasSubstr(FCompareDialog::FormatResultLine("Baud Rate", "9600", "19200"))) << text;
    const auto saved = Folders().Root() / "compare.txt";
    ASSERT_TRUE(windows.front()->SaveResults(saved.string()));
    EXPECT_EQ(mwtest::ReadWholeFile(saved), text);
    platform::Unload(*windows.front());
}

} // namespace
} // namespace mwtest
