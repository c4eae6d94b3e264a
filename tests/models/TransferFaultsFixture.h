#pragma once
// The fault rounds' fixture: the program's own project, chains, model documents and TCP/IP and pty
// transports against the in-process simulator on the virtual clock. It plugs a device of any model into a
// line, opens a project from its file, arms a fault (a peer that dies by time or by lines, a lossy line),
// answers every box, and compares the documents with the simulator's stores directly. The fault rounds
// (TransferFaultsTest.cpp) and the seeded campaign (TransferFaultCampaignTest.cpp) stand on it.

#include <gmock/gmock.h>
#include <QApplication>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include "ModelDocumentFixture.h"
#include "OlderModelFixture.h"
#include "RealModelsProjectFixture.h"
#include "app/CApplication.h"
#include "comm/CDataComm.h"
#include "comm/CLocalSession.h"
#include "comm/CTelnetTransport.h"
#include "models/RegisterModelClasses.h"
#include "platform/system/Prompts.h"
#include "platform/system/Settings.h"
#include "platform/system/Timer.h"
#include "platform/ui/Form.h"
#include "project/views/FCompareDialog.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"
#include "tools/devsim/FailurePlan.h"
#include "tools/devsim/PtyServer.h"
#include "tools/devsim/SettingsProfile.h"
#include "tools/devsim/SimChain.h"
#include "tools/devsim/TcpServer.h"
#include "tools/devsim/older/Dq310Device.h"
#include "tools/devsim/older/Dq3612Device.h"

namespace mwtest::faults {

using Lines = std::vector<std::string>;
using ::testing::HasSubstr;

enum class Line { Tcp, Pty };
enum class Model { DQ5790, DQ5746e, DQ5746, DQ5713, DQ5712, DQ5705, DQ3612, DQ310 };

struct ModelRow {
    Model Which;
    const char* Name;
    devsim::Model Simulated;  // for the DQ57xx line
};
inline constexpr ModelRow kModels[] = {
    {Model::DQ5790, "DQ5790", devsim::Model::DQ5790}, {Model::DQ5746e, "DQ5746e", devsim::Model::DQ5746e},
    {Model::DQ5746, "DQ5746", devsim::Model::DQ5746}, {Model::DQ5713, "DQ5713", devsim::Model::DQ5713},
    {Model::DQ5712, "DQ5712", devsim::Model::DQ5712}, {Model::DQ5705, "DQ5705", devsim::Model::DQ5705},
    {Model::DQ3612, "DQ3612", {}},                    {Model::DQ310, "DQ310", {}},
};
inline const ModelRow& RowOf(Model model) {
    for (const ModelRow& row : kModels)
        if (row.Which == model) return row;
    return kModels[0];
}
inline const char* Name(Model model) { return RowOf(model).Name; }
inline bool OfTheDq57xxLine(Model model) { return model != Model::DQ3612 && model != Model::DQ310; }

// What goes wrong during the transfer: the peer dies (its server goes) a time after the transfer began, or
// right after the settings segment of a download ended; or the line loses that share of the device's lines.
struct Fault {
    platform::Milliseconds KillAfter = -1;
    bool KillAfterSettings = false;
    double Loss = 0;
    unsigned Seed = 0;
    bool BothWays = false;  // the program's lines are lost too, as the simulator program loses them
    int KillAfterLines = -1;  // the peer dies once it has sent this many lines of the transfer
    bool Kills() const { return KillAfter >= 0 || KillAfterSettings || KillAfterLines >= 0; }
};

inline Fault KillAfterLines(int lines) {
    Fault fault;
    fault.KillAfterLines = lines;
    return fault;
}

inline Fault Lossy(double rate, unsigned seed) {
    Fault fault;
    fault.Loss = rate;
    fault.Seed = seed;
    return fault;
}

inline Fault LossyBothWays(double rate, unsigned seed) {
    Fault fault = Lossy(rate, seed);
    fault.BothWays = true;
    return fault;
}

inline std::string Describe(const Fault& fault) {
    std::ostringstream text;
    if (fault.KillAfterSettings) text << "killed after the settings segment";
    else if (fault.KillAfter >= 0) text << "killed " << fault.KillAfter << " ms in";
    else if (fault.KillAfterLines >= 0) text << "killed after " << fault.KillAfterLines << " lines";
    else text << fault.Loss * 100 << " % lost" << (fault.BothWays ? " both ways" : "") << ", seed " << fault.Seed;
    return text.str();
}

class TransferFaultsFixture : public RealModelsProjectFixture {
protected:
    void RegisterClasses() override {
        RealModelsProjectFixture::RegisterClasses();
        factory->DocumentTemplates().Item("CProject")->SetFileNameExt("mwp");
    }
    void SetUp() override {
        RealModelsProjectFixture::SetUp();
        boxes.clear();
        askedAt = -1;
        unansweredBroadcasts = 0;
        onSpeedQuestion = {};
        communicationsAnswer = platform::vbAbort;
        app->SetControlValue("TCPIPTimeout", vb::Integer(3));
        Prompter().AnswerEveryMsgBox([this](const PromptRecord& box) { return Answer(box); });
        statusWatch = vb::Event<const DocumentRef&, const std::string&, const vb::Variant&>::Scoped(
            factory->DocumentNotify, [this](const DocumentRef&, const std::string& name, const vb::Variant& value) {
                if (name == "AutoscanStatus" && value.IsString()) OnStatus(value.GetString());
            });
    }
    void TearDown() override {
        statusWatch.Reset();
        lineWatch.Reset();
        timers.clear();
        tcp.reset();
        pty.reset();
        transport.reset();
        RealModelsProjectFixture::TearDown();
        sim.reset();
    }

    // The user's answers: Abort to the question about a silent device (unless the test says otherwise), Yes
    // to the presets and to the transfer speed, the default button to anything else.
    virtual int Answer(const PromptRecord& box) {
        boxes.push_back(box.Title + "|" + box.Text);
        if (box.Title == "Communications Problem") {
            if (askedAt < 0) askedAt = platform::TickCount();
            return communicationsAnswer;
        }
        if (box.Text.find("Download DQ3612 presets?") != std::string::npos) return platform::vbYes;
        if (box.Text.find("does not appear to support RTS/CTS") != std::string::npos) {
            if (onSpeedQuestion) onSpeedQuestion();
            return platform::vbYes;
        }
        return platform::DefaultButtonResult(box.Style);
    }

    // Calls fn once, ms from now.
    void After(platform::Milliseconds ms, std::function<void()> fn) {
        auto timer = std::make_unique<platform::Timer>();
        auto* raw = timer.get();
        raw->SetInterval(std::max<platform::Milliseconds>(ms, 1));
        raw->Tick.Connect([raw, fn] {
            raw->SetEnabled(false);
            fn();
        });
        raw->SetEnabled(true);
        timers.push_back(std::move(timer));
    }

    // A simulated device of the model, at its defaults, on a line of the kind, and the program's transport
    // for it: the session's TCP/IP transport, or the serial transport of the port that the pty is mapped to.
    void Plug(Model model, Line line, bool paced) {
        sim = std::make_unique<devsim::SimChain>();
        dq57 = nullptr;
        older = nullptr;
        if (model == Model::DQ3612) older = &sim->AddDevice(std::make_unique<devsim::Dq3612Device>(9));
        else if (model == Model::DQ310) older = &sim->AddDevice(std::make_unique<devsim::Dq310Device>(8));
        else dq57 = &sim->Add(RowOf(model).Simulated, 3, "2.5.0");
        sim->SetReportInterval(0);
        this->model = model;
        this->line = line;
        if (line == Line::Tcp) {
            tcp = std::make_unique<devsim::TcpServer>(*sim, 0);
            tcp->Link().SetPacing(paced);
            std::shared_ptr<CTelnetTransport> telnet;
            auto* session = dynamic_cast<CLocalSession*>(local.get());
            ASSERT_TRUE(session);
            session->CreateTelnetTransport("127.0.0.1", std::to_string(tcp->Port()), telnet);
            ASSERT_TRUE(telnet);
            transport = telnet;
        } else {
            pty = std::make_unique<devsim::PtyServer>(*sim);
            pty->Link().SetPacing(paced);
            MapComPort(1, pty->Path());
            app->SetControlValue("Comm1Enable", true);
            app->SetControlValue("MaxSynchSpeed", std::string("9600"));
            app->SetControlValue("SynchFlowControl", std::string("0"));
            ASSERT_TRUE(std::dynamic_pointer_cast<CDataComm>(dataComm)->CreateTransports(true));
        }
    }
    devsim::SimLink& Link() { return tcp ? tcp->Link() : pty->Link(); }

    // The device leaves its defaults, so that a document that missed a setting differs from it.
    void OffDefaults() {
        if (dq57) devsim::LoadSettingsProfile(*dq57, true);
        if (auto* mixer = dynamic_cast<devsim::Dq3612Device*>(older)) mixer->LoadProfile();
        if (auto* phone = dynamic_cast<devsim::Dq310Device*>(older)) phone->MoveOffDefaults(8);
    }

    bool Autoscan() { return app->Autoscan(line == Line::Tcp ? std::dynamic_pointer_cast<IDocument>(transport) : DocumentRef()); }

    // A clean autoscan makes the project, which is saved and opened again from its file, offline.
    std::shared_ptr<CProject> OpenedProject() {
        boxes.clear();
        EXPECT_TRUE(Autoscan());
        auto scanned = Workspace()->ActiveProject();
        EXPECT_TRUE(scanned && scanned->Online()) << testing::PrintToString(boxes);
        if (!scanned) return nullptr;
        scanned->SetOnline(false);
        file = (Folders().Root() / "Hall.mwp").string();
        scanned->SetFileName(file);
        scanned->SetFileNameSelected(true);
        EXPECT_TRUE(scanned->Save());
        EXPECT_TRUE(Workspace()->DestroyProject(scanned));
        std::string problem;
        auto opened = Workspace()->AddProject(file, problem);
        EXPECT_TRUE(opened) << problem;
        if (opened) Workspace()->SetActiveProject(opened);
        boxes.clear();
        return opened;
    }

    // Arms the fault: the loss at once, a kill from the start of the chain's transfer on. The link counts
    // the lines of the transfer from here.
    void Arm(const Fault& fault) {
        armed = fault;
        killed = false;
        killArmed = false;
        killPosted = false;
        Link().Counters().Reset();
        if (fault.Loss > 0) Link().SetLoss(fault.BothWays ? fault.Loss : 0, fault.Loss, fault.Seed);
    }
    void OnStatus(const std::string& status) {
        if (atTransferStart && status.rfind("Synchronizing ", 0) == 0) std::exchange(atTransferStart, nullptr)();
        if (atRestore && status.rfind("Completing ", 0) == 0) std::exchange(atRestore, nullptr)();
        // The chain's scan begins with its status, just before its broadcast.
        if (unansweredBroadcasts > 0 && status.rfind("Scanning ", 0) == 0 && status.rfind("Scanning for ", 0) != 0)
            Link().Failures().Add(devsim::FailurePlan::ForWord("PING", devsim::Failure::NoAnswer) |
                                  devsim::First(unansweredBroadcasts));
        if (killed || !armed.Kills()) return;
        if (status.rfind("Synchronizing ", 0) == 0 && !killArmed) {
            killArmed = true;
            if (armed.KillAfter >= 0) After(armed.KillAfter, [this] { Kill(); });
            if (armed.KillAfterLines >= 0) {
                linesSeen = 0;
                lineWatch = vb::Event<const std::string&>::Scoped(Link().Received, [this](const std::string& bytes) {
                    linesSeen += static_cast<int>(std::count(bytes.begin(), bytes.end(), '\r'));
                    if (linesSeen >= armed.KillAfterLines && !killPosted) {
                        killPosted = true;
                        platform::Post([this] { Kill(); });
                    }
                });
            }
        }
        // The labels' count has come, the settings' closing line just before it: the peer dies with the lines
        // of the next segment on their way.
        if (armed.KillAfterSettings && status.find(" labels on ") != std::string::npos)
            platform::Post([this] { Kill(); });
    }
    void Kill() {
        if (killed) return;
        killed = true;
        killedAt = platform::TickCount();
        lineWatch.Reset();
        tcp.reset();
        pty.reset();
    }

    // The differences of the project's device documents (none, or the one of the model) from the device.
    Lines Differences(const std::shared_ptr<CProject>& project) {
        Lines differences;
        if (!project) return differences;
        for (std::int16_t c = 1; c <= project->DeviceChainCount(); ++c) {
            auto chain = project->DeviceChain(c);
            for (const auto& d : chain->Devices()) {
                auto doc = std::dynamic_pointer_cast<IDocument>(d);
                if (!doc || doc->ClassName() != std::string("C") + Name(model)) continue;
                const Lines more = dq57 ? DifferencesFromSim(doc, *dq57)
                                        : OlderDifferencesFromSim(doc, *older, factory, chain);
                differences.insert(differences.end(), more.begin(), more.end());
            }
        }
        return differences;
    }
    // What an upload without a fault leaves different, per model: the settings the upload does not write, and
    // the values the document read back from its file in another form. Each model on a fresh fixture.
    std::map<Model, Lines> CleanUploadDifferences(const std::vector<Model>& models) {
        std::map<Model, Lines> clean;
        for (const Model device : models) {
            Plug(device, OfTheDq57xxLine(device) ? Line::Tcp : Line::Pty, false);
            auto project = OpenedProject();
            EXPECT_TRUE(project) << Name(device);
            if (!project) continue;
            OffDefaults();
            project->Synchronize(nullptr, "Upload");
            EXPECT_TRUE(project->Online()) << Name(device);
            clean[device] = Differences(project);
            TearDown();
            SetUp();
        }
        return clean;
    }
    bool Told() const {
        for (const auto& box : boxes)
            if (box.rfind("Communications Problem|", 0) == 0 || box.rfind("Synchronization Error|Not all", 0) == 0 ||
                box.rfind("Synchronization Error|No device could be reached", 0) == 0 ||
                box.rfind("Autoscan|", 0) == 0)
                return true;
        return false;
    }
    // Whether an answer of the device to a "PING" reached the program.
    bool PongArrived() {
        for (const auto& e : Link().Counters().Traffic())
            if (!e.Received && e.Line.size() >= 7 && e.Line.compare(3, 4, "PONG") == 0) return true;
        return false;
    }
    // The project an autoscan left (one that ends offline is no longer the active one), or none.
    std::shared_ptr<CProject> ScannedProject() {
        auto workspace = Workspace();
        return workspace && workspace->ProjectCount() > 0 ? workspace->Project(1) : nullptr;
    }
    // Over every end of an autoscan, besides ExpectSoundEnd's: the progress window is gone, and a scan that
    // leaves no project says why once a device had answered (the callers' "nothing found" would be wrong).
    void ExpectSoundAutoscanEnd(platform::Milliseconds start, platform::Milliseconds limit) {
        EXPECT_LE(Workspace()->ProjectCount(), 1);
        auto project = ScannedProject();
        ExpectSoundEnd(project, start, limit);
        EXPECT_FALSE(vb::CBool(app->GetValue("AutoscanActive"))) << "the progress window stays";
        if (!project && PongArrived()) {
            EXPECT_TRUE(Told()) << "a device answered, and the scan ended without a project and a word";
        }
    }
    static bool CompareShown() { return !CompareWindows().empty(); }
    // A run ends within the limit of virtual time from its fault (a kill) or its start, online only in step
    // with the device (with the differences inStep that a transfer without a fault leaves), offline only with
    // a message (or the results of a whole compare), and an autoscan that found nothing leaves no project (its
    // caller says so). A line that is gone is no reason to wait for answers: the user is asked within the
    // response limit of the kill.
    void ExpectSoundEnd(const std::shared_ptr<CProject>& project, platform::Milliseconds start,
                        platform::Milliseconds limit = 60000, const Lines& inStep = {}) {
        const platform::Milliseconds from = killed ? killedAt : start;
        EXPECT_LT(platform::TickCount() - from, limit) << "from " << from;
        if (killed && askedAt >= 0) {
            EXPECT_LT(askedAt - killedAt, 10000) << "asked only after the line's time-outs";
        }
        if (project && project->Online()) {
            EXPECT_EQ(Differences(project), inStep) << "online out of step";
        } else if (project) {
            EXPECT_TRUE(Told() || CompareShown()) << "ended offline without a word: " << testing::PrintToString(boxes);
        }
    }
    int Count(const std::string& titled) const {
        return static_cast<int>(std::count_if(boxes.begin(), boxes.end(),
                                              [&](const std::string& b) { return b.rfind(titled + "|", 0) == 0; }));
    }
    std::string FileText() const {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::unique_ptr<devsim::SimChain> sim;
    devsim::Dq57xxDevice* dq57 = nullptr;
    devsim::OlderDevice* older = nullptr;
    Model model = Model::DQ5790;
    Line line = Line::Tcp;
    std::unique_ptr<devsim::TcpServer> tcp;
    std::unique_ptr<devsim::PtyServer> pty;
    std::shared_ptr<CTelnetTransport> transport;
    std::vector<std::unique_ptr<platform::Timer>> timers;
    vb::Event<const DocumentRef&, const std::string&, const vb::Variant&>::Scoped statusWatch;
    Fault armed;
    bool killArmed = false;
    bool killPosted = false;
    int linesSeen = 0;
    vb::Event<const std::string&>::Scoped lineWatch;
    bool killed = false;
    platform::Milliseconds killedAt = 0;
    int communicationsAnswer = platform::vbAbort;
    platform::Milliseconds askedAt = -1;  // when the question about a silent device first came
    int unansweredBroadcasts = 0;  // the chain's first broadcasts the device does not answer
    std::function<void()> onSpeedQuestion;  // runs when the RTS/CTS question is answered
    std::function<void()> atTransferStart;  // runs once, when the chain's transfer begins
    std::function<void()> atRestore;        // runs once, when a serial chain's ports are set back after it
    std::string file;
    Lines boxes;
};

} // namespace mwtest::faults
