// Transfers that meet a fault: the program's own project, chains, model documents and transports against the
// simulator's TCP/IP and pty front ends in-process, on the virtual clock. A peer that dies part-way and a
// line that loses the device's lines: every run must end, within a minute of virtual time from the fault,
// either with every setting in step or offline with a message, and never online with a value the device did
// not send (or, after an upload, with a device that did not get every value).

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

namespace mwtest {
namespace {

using Lines = std::vector<std::string>;
using ::testing::HasSubstr;

enum class Line { Tcp, Pty };
enum class Model { DQ5790, DQ5746e, DQ5746, DQ5713, DQ5712, DQ5705, DQ3612, DQ310 };

struct ModelRow {
    Model Which;
    const char* Name;
    devsim::Model Simulated;  // for the DQ57xx line
};
constexpr ModelRow kModels[] = {
    {Model::DQ5790, "DQ5790", devsim::Model::DQ5790}, {Model::DQ5746e, "DQ5746e", devsim::Model::DQ5746e},
    {Model::DQ5746, "DQ5746", devsim::Model::DQ5746}, {Model::DQ5713, "DQ5713", devsim::Model::DQ5713},
    {Model::DQ5712, "DQ5712", devsim::Model::DQ5712}, {Model::DQ5705, "DQ5705", devsim::Model::DQ5705},
    {Model::DQ3612, "DQ3612", {}},                    {Model::DQ310, "DQ310", {}},
};
const ModelRow& RowOf(Model model) {
    for (const ModelRow& row : kModels)
        if (row.Which == model) return row;
    return kModels[0];
}
const char* Name(Model model) { return RowOf(model).Name; }
bool OfTheDq57xxLine(Model model) { return model != Model::DQ3612 && model != Model::DQ310; }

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

Fault KillAfterLines(int lines) {
    Fault fault;
    fault.KillAfterLines = lines;
    return fault;
}

Fault Lossy(double rate, unsigned seed) {
    Fault fault;
    fault.Loss = rate;
    fault.Seed = seed;
    return fault;
}

Fault LossyBothWays(double rate, unsigned seed) {
    Fault fault = Lossy(rate, seed);
    fault.BothWays = true;
    return fault;
}

std::string Describe(const Fault& fault) {
    std::ostringstream text;
    if (fault.KillAfterSettings) text << "killed after the settings segment";
    else if (fault.KillAfter >= 0) text << "killed " << fault.KillAfter << " ms in";
    else if (fault.KillAfterLines >= 0) text << "killed after " << fault.KillAfterLines << " lines";
    else text << fault.Loss * 100 << " % lost" << (fault.BothWays ? " both ways" : "") << ", seed " << fault.Seed;
    return text.str();
}

class TransferFaults : public RealModelsProjectFixture {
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
    int Answer(const PromptRecord& box) {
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
    bool Told() const {
        for (const auto& box : boxes)
            if (box.rfind("Communications Problem|", 0) == 0 || box.rfind("Synchronization Error|Not all", 0) == 0 ||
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
    // Over every end of an autoscan, besides ExpectSoundEnd's: the progress window is gone, and a scan that
    // leaves no project says why once a device had answered (the callers' "nothing found" would be wrong).
    // The project an autoscan left (one that ends offline is no longer the active one), or none.
    std::shared_ptr<CProject> ScannedProject() {
        auto workspace = Workspace();
        return workspace && workspace->ProjectCount() > 0 ? workspace->Project(1) : nullptr;
    }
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
    std::string file;
    Lines boxes;
};

// Started as "-IP" starts it: the autoscan of the one TCP/IP transport, a DQ5790 off its defaults; or the
// autoscan of the ports, with the device on the pty. The peer dies in the settings, in the labels, or just
// after the settings segment ended.
TEST_F(TransferFaults, APeerThatDiesDuringTheAutoscansDownloadEndsItOfflineWithAMessage) {
    const std::vector<Fault> kills = {{12000}, {20000}, {30000}, {-1, true}};
    for (const Line on : {Line::Tcp, Line::Pty}) {
        for (const Fault& fault : kills) {
            SCOPED_TRACE(std::string(on == Line::Tcp ? "TCP/IP, " : "pty, ") + Describe(fault));
            Plug(Model::DQ5790, on, true);
            OffDefaults();
            Arm(fault);
            const platform::Milliseconds start = platform::TickCount();
            Autoscan();
            EXPECT_TRUE(killed) << "the transfer was over before the fault";
            EXPECT_EQ(Count("Communications Problem"), 1) << testing::PrintToString(boxes);
            auto project = Workspace()->ActiveProject();
            EXPECT_FALSE(project && project->Online());
            ExpectSoundEnd(project, start);
            TearDown();
            SetUp();
        }
    }
}

// Project > Online > "Get Settings from Device" on a project opened from its file, and the device goes away
// part-way: the question comes once, at once, and Abort ends the whole transfer, offline, with the file as it
// was. With Ignore the transfer goes on, asks once more, and then ends by itself, offline.
TEST_F(TransferFaults, ADeviceLostDuringGetSettingsAsksOnceAndAbortEndsTheTransferOffline) {
    for (const Line on : {Line::Pty, Line::Tcp}) {
        for (const int answer : {platform::vbAbort, platform::vbIgnore}) {
            SCOPED_TRACE(std::string(on == Line::Tcp ? "TCP/IP, " : "pty, ") +
                         (answer == platform::vbAbort ? "Abort" : "Ignore"));
            Plug(Model::DQ5790, on, true);
            auto project = OpenedProject();
            ASSERT_TRUE(project);
            const std::string saved = FileText();
            OffDefaults();
            communicationsAnswer = answer;
            Arm({20000});
            const platform::Milliseconds start = platform::TickCount();
            project->Synchronize(nullptr, "Download");
            EXPECT_TRUE(killed);
            EXPECT_EQ(Count("Communications Problem"), answer == platform::vbAbort ? 1 : 2)
                << testing::PrintToString(boxes);
            EXPECT_FALSE(project->Online());
            EXPECT_FALSE(project->DeviceChain(1)->Online());
            EXPECT_EQ(FileText(), saved) << "nothing was saved";
            ExpectSoundEnd(project, start);
            TearDown();
            SetUp();
        }
    }
}

// Whether the device answered a repeated segment request and its count line never arrived: the line after
// the request is not the segment's announcement.
bool LostARepeatsCount(const std::vector<devsim::TrafficEntry>& traffic) {
    std::map<std::string, int> asked;
    for (std::size_t i = 0; i < traffic.size(); ++i) {
        const auto& e = traffic[i];
        if (!e.Received) continue;
        const std::string word = e.Line.substr(std::min<std::size_t>(3, e.Line.size()));
        const bool segment = word == "DUMPS" || word == "DUMPL" || word.rfind("PRESETI", 0) == 0 ||
                             word.rfind("MACROI", 0) == 0;
        if (!segment || asked[word]++ == 0) continue;
        for (std::size_t j = i + 1; j < traffic.size(); ++j) {
            if (traffic[j].Received) break;
            const std::string answer = traffic[j].Line.substr(std::min<std::size_t>(3, traffic[j].Line.size()));
            if (answer.rfind("DUMPN", 0) != 0 && answer.rfind("PRESETN", 0) != 0 && answer.rfind("MACRON", 0) != 0)
                return true;
            break;
        }
    }
    return false;
}

// The autoscan's download over a line that loses a share of the device's lines, unpaced. The settings of a
// DQ5790 off its defaults are thousands of lines, so no segment comes whole at these rates: the repeats of
// every segment, the presets and macros too, fill in what an earlier pass lost, and a run ends whole or
// offline with the message; at one line in a thousand the repeats bring everything. Never online with a setting the device did not send. Every lost
// acknowledgement costs the handshake's 10,000 ms, and at 20 % a run meets up to six of them, so the runs are
// held to two minutes.
TEST_F(TransferFaults, AnAutoscanOverALossyLineEndsWholeOrOfflineWithAMessage) {
    std::vector<Fault> losses = {Lossy(0.001, 1)};
    for (const double rate : {0.05, 0.10, 0.20})
        for (const unsigned seed : {1u, 2u, 3u}) losses.push_back(Lossy(rate, seed));
    bool aRepeatsCountLost = false;
    for (const Fault& fault : losses) {
        SCOPED_TRACE(Describe(fault));
        Plug(Model::DQ5790, Line::Tcp, false);
        OffDefaults();
        Arm(fault);
        const platform::Milliseconds start = platform::TickCount();
        Autoscan();
        auto project = Workspace()->ActiveProject();
        ExpectSoundEnd(project, start, 120000);
        if (fault.Loss < 0.01) {
            EXPECT_TRUE(project && project->Online()) << testing::PrintToString(boxes);
        } else {
            EXPECT_GT(Link().Counters().LinesLost, 0u);
        }
        aRepeatsCountLost = aRepeatsCountLost || LostARepeatsCount(Link().Counters().Traffic());
        TearDown();
        SetUp();
    }
    EXPECT_TRUE(aRepeatsCountLost) << "no run lost the count line of a repeated segment";
}

// The device answers the transport's own check, and then its answers to the chain's broadcast are lost (as on
// a lossy line): the broadcast goes again, so that a device lost once or twice is found and downloaded; one
// that answers none of the three is not kept as an empty chain, the user is told it stopped answering, and
// the progress window closes. Over TCP/IP as "-IP" starts it, and over the pty. Device finding takes 10 s a
// broadcast, so the scan that finds nothing ends within a minute.
TEST_F(TransferFaults, ADeviceLostToTheBroadcastIsAskedAgainAndOtherwiseReported) {
    for (const Line on : {Line::Tcp, Line::Pty}) {
        for (const int lost : {1, 2, 99}) {
            SCOPED_TRACE(std::string(on == Line::Tcp ? "TCP/IP, " : "pty, ") + std::to_string(lost) +
                         " broadcasts unanswered");
            Plug(Model::DQ5790, on, false);
            OffDefaults();
            unansweredBroadcasts = lost;
            const platform::Milliseconds start = platform::TickCount();
            const bool scanned = Autoscan();
            auto project = ScannedProject();
            if (lost < 3) {
                EXPECT_TRUE(scanned);
                ASSERT_TRUE(project && project->Online()) << testing::PrintToString(boxes);
                ASSERT_EQ(project->DeviceChainCount(), 1);
                EXPECT_EQ(project->DeviceChain(1)->RealDeviceCount(), 1);
                EXPECT_TRUE(boxes.empty()) << testing::PrintToString(boxes);
                ExpectSoundAutoscanEnd(start, 120000);
            } else {
                EXPECT_FALSE(scanned);
                EXPECT_FALSE(project) << "no project of an empty chain";
                ASSERT_EQ(Count("Autoscan"), 1) << testing::PrintToString(boxes);
                EXPECT_EQ(boxes.size(), 1u) << testing::PrintToString(boxes);
                EXPECT_THAT(boxes[0], HasSubstr("stopped answering"));
                EXPECT_TRUE(app->AutoscanCancel()) << "the caller adds no \"nothing found\" of its own";
                ExpectSoundAutoscanEnd(start, 60000);
            }
            TearDown();
            SetUp();
        }
    }
}

// "-IP" and a device that answers at once: the download asks for its first segment as soon as the device has
// told its version and a short silence shows that no other device answers, not ten seconds later.
TEST_F(TransferFaults, TheDownloadOfADeviceThatAnsweredDoesNotWaitTenSeconds) {
    Plug(Model::DQ5790, Line::Tcp, false);
    Arm({});
    const platform::Milliseconds start = platform::TickCount();
    ASSERT_TRUE(Autoscan());
    platform::Milliseconds version = -1, firstRequest = -1;
    for (const auto& e : Link().Counters().Traffic()) {
        if (!e.Received && version < 0 && e.Line.find("SWVER") != std::string::npos) version = e.At;
        if (e.Received && firstRequest < 0 && e.Line.find("DUMPN") != std::string::npos) firstRequest = e.At;
    }
    ASSERT_GE(version, 0);
    ASSERT_GE(firstRequest, 0);
    EXPECT_LE(firstRequest - version, 2500) << "from the version's answer to the download's first request";
    ExpectSoundAutoscanEnd(start, 120000);
}

// The pty autoscan asks about the missing RTS/CTS lines; the device dies right after the answer, or a time into
// the preparation of the devices that follows (the preparation's exchanges take about 15 s). The scan ends with
// a word, the project and the chain offline, the progress window closed, within a minute of the death.
TEST_F(TransferFaults, ADeviceThatDiesWhileItIsPreparedEndsTheScanOfflineWithAMessage) {
    for (const platform::Milliseconds after : {0, 1000, 2500, 4000, 6500, 9000, 11500}) {
        SCOPED_TRACE("killed " + std::to_string(after) + " ms after the speed question");
        Plug(Model::DQ5790, Line::Pty, false);
        OffDefaults();
        app->SetControlValue("MaxSynchSpeed", std::string("38400"));
        app->SetControlValue("SynchFlowControl", std::string("2"));
        Arm({});
        onSpeedQuestion = [this, after] {
            if (after == 0) platform::Post([this] { Kill(); });
            else After(after, [this] { Kill(); });
        };
        const platform::Milliseconds start = platform::TickCount();
        Autoscan();
        EXPECT_TRUE(killed) << "the speed question never came";
        auto project = ScannedProject();
        ASSERT_TRUE(project) << testing::PrintToString(boxes);
        EXPECT_FALSE(project->Online());
        ASSERT_EQ(project->DeviceChainCount(), 1);
        EXPECT_FALSE(project->DeviceChain(1)->Online());
        EXPECT_EQ(Count("Communications Problem"), 1) << testing::PrintToString(boxes);
        ExpectSoundAutoscanEnd(start, 60000);
        TearDown();
        SetUp();
    }
}

// Autoscans over a line that loses the lines of both sides, as the simulator program's "--loss" does: the
// rates and seeds the fault was met with and more. Each ends whole, or offline with a word, or without a
// project and with a word once the device had answered; the progress window always closes. Every lost line
// may cost the handshake's 10,000 ms, device finding up to three broadcasts.
TEST_F(TransferFaults, AnAutoscanOverALineThatLosesBothWaysEndsWholeOrSaysWhy) {
    struct Row {
        Line On;
        Fault Trouble;
    };
    std::vector<Row> rows = {{Line::Tcp, LossyBothWays(0.05, 23)}, {Line::Tcp, LossyBothWays(0.10, 23)},
                             {Line::Tcp, LossyBothWays(0.10, 42)}, {Line::Tcp, LossyBothWays(0.20, 42)},
                             {Line::Pty, LossyBothWays(0.10, 42)}, {Line::Pty, LossyBothWays(0.20, 19)},
                             {Line::Pty, LossyBothWays(0.20, 42)}};
    for (unsigned seed = 100; seed < 106; ++seed) {
        rows.push_back({Line::Tcp, LossyBothWays(0.15, seed)});
        rows.push_back({Line::Pty, LossyBothWays(0.15, seed)});
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.On == Line::Tcp ? "TCP/IP, " : "pty, ") + Describe(row.Trouble));
        Plug(Model::DQ5790, row.On, false);
        OffDefaults();
        Arm(row.Trouble);
        const platform::Milliseconds start = platform::TickCount();
        Autoscan();
        ExpectSoundAutoscanEnd(start, 90000 + 10000 * static_cast<platform::Milliseconds>(Link().Counters().LinesLost));
        TearDown();
        SetUp();
    }
}

// What a new user meets: a DQ5790 holding its profile (a user preset and six macros among it), downloaded
// with "Get Settings from Device" over a TCP/IP line that loses 2 % of the lines both ways from the moment
// the download begins (the chain has found the device and its firmware), with twenty seeds. A preset's or a
// macro's repeats fill in what one pass lost, so a run ends whole and online in at least nineteen of them;
// none ends online with a line missing, and one that ends offline says so.
TEST_F(TransferFaults, AProfileDownloadAtTwoPercentLossEndsWholeAndOnlineInNineteenOfTwentySeeds) {
    int whole = 0;
    std::string offline;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(Describe(Lossy(0.02, seed)) + ", both ways");
        Plug(Model::DQ5790, Line::Tcp, false);
        auto project = OpenedProject();
        ASSERT_TRUE(project);
        OffDefaults();
        Arm({});
        bool lossy = false;
        const auto downloading = vb::Event<const DocumentRef&, const std::string&, const vb::Variant&>::Scoped(
            factory->DocumentNotify, [&](const DocumentRef&, const std::string& name, const vb::Variant& value) {
                if (lossy || name != "AutoscanStatus" || !value.IsString() ||
                    value.GetString().rfind("Downloading ", 0) != 0)
                    return;
                lossy = true;
                Link().SetLoss(0.02, 0.02, seed);
            });
        const platform::Milliseconds start = platform::TickCount();
        project->Synchronize(nullptr, "Download");
        EXPECT_TRUE(lossy) << "the download never began";
        ExpectSoundEnd(project, start,
                       60000 + 10000 * static_cast<platform::Milliseconds>(Link().Counters().LinesLost));
        if (project->Online()) ++whole;
        else offline += " " + std::to_string(seed) + " " + testing::PrintToString(boxes);
        TearDown();
        SetUp();
    }
    RecordProperty("whole", whole);
    EXPECT_GE(whole, 19) << "offline with the seeds" << offline;
}

enum class Transfer { Download, Upload, Compare, Autoscan };

const char* Name(Transfer transfer) {
    switch (transfer) {
    case Transfer::Download: return "Download";
    case Transfer::Upload: return "Upload";
    case Transfer::Compare: return "Compare";
    case Transfer::Autoscan: return "Autoscan";
    }
    return "";
}

// Every transfer of every kind of device, from the Online command of an opened project (the document at the
// device's defaults, the device off them) and from an autoscan, against a peer that dies part-way and a
// lossy line; the upload and the compare of every other model of the DQ57xx line too, whose download is the
// DQ5790's own. The DQ57xx line is on TCP/IP, the older models on the pty, as they are met.
TEST_F(TransferFaults, EveryTransferEndsInStepOrOfflineWithAMessage) {
    struct Row {
        Model Device;
        Transfer What;
        Fault Trouble;
    };
    std::vector<Row> rows;
    for (const ModelRow& model : kModels) {
        const Model device = model.Which;
        const bool everyTransfer = !OfTheDq57xxLine(device) || device == Model::DQ5790;
        for (const Transfer what : {Transfer::Download, Transfer::Upload, Transfer::Compare, Transfer::Autoscan}) {
            if (!everyTransfer && what != Transfer::Upload && what != Transfer::Compare) continue;
            for (const Fault& fault : {KillAfterLines(OfTheDq57xxLine(device) ? 400 : device == Model::DQ3612 ? 60 : 12),
                                       Lossy(OfTheDq57xxLine(device) ? 0.02 : 0.05, 7)})
                rows.push_back({device, what, fault});
        }
    }
    // What an upload without a fault leaves different: the settings the upload does not write, and the
    // values the document read back from its file in another form.
    std::map<Model, Lines> cleanUpload;
    for (const ModelRow& model : kModels) {
        const Model device = model.Which;
        Plug(device, OfTheDq57xxLine(device) ? Line::Tcp : Line::Pty, false);
        auto project = OpenedProject();
        ASSERT_TRUE(project);
        OffDefaults();
        project->Synchronize(nullptr, "Upload");
        ASSERT_TRUE(project->Online()) << Name(device);
        cleanUpload[device] = Differences(project);
        TearDown();
        SetUp();
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(Name(row.Device)) + " " + Name(row.What) + ", " + Describe(row.Trouble));
        const bool killing = row.Trouble.Kills();
        Plug(row.Device, OfTheDq57xxLine(row.Device) ? Line::Tcp : Line::Pty, killing);
        std::shared_ptr<CProject> project;
        if (row.What != Transfer::Autoscan) {
            project = OpenedProject();
            ASSERT_TRUE(project);
        }
        OffDefaults();
        Arm(row.Trouble);
        const platform::Milliseconds start = platform::TickCount();
        if (row.What == Transfer::Autoscan) {
            Autoscan();
            project = Workspace()->ActiveProject();
        } else {
            project->Synchronize(nullptr, Name(row.What));
        }
        if (killing) {
            EXPECT_TRUE(killed) << "the transfer was over before the fault";
        } else {
            EXPECT_GT(Link().Counters().LinesLost, 0u) << "the line lost nothing";
        }
        if (row.What == Transfer::Compare) {
            EXPECT_FALSE(project->Online()) << "a compare ends offline";
        }
        // Over the lossy line every lost line may cost the handshake's 10,000 ms before it is asked for again;
        // nothing else may hold the run up.
        const platform::Milliseconds limit =
            killing ? 60000 : 60000 + 10000 * static_cast<platform::Milliseconds>(Link().Counters().LinesLost);
        ExpectSoundEnd(project, start, limit, row.What == Transfer::Upload ? cleanUpload[row.Device] : Lines{});
        TearDown();
        SetUp();
    }
}

} // namespace
} // namespace mwtest
