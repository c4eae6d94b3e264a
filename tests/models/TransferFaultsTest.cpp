// Transfers that meet a fault: the program's own project, chains, model documents and transports against the
// simulator's TCP/IP and pty front ends in-process, on the virtual clock. A peer that dies part-way and a
// line that loses the device's lines: every run must end, within a minute of virtual time from the fault,
// either with every setting in step or offline with a message, and never online with a value the device did
// not send (or, after an upload, with a device that did not get every value).

#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <array>
#include <set>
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
#include "platform/system/QtMessageBox.h"
#include "platform/system/QtPrompter.h"
#include "platform/system/Settings.h"
#include "platform/system/Timer.h"
#include "platform/system/VirtualClock.h"
#include "platform/ui/Form.h"
#include "project/views/FCompareDialog.h"
#include "project/views/FSynchronizeStatus.h"
#include "platform/ui/CommandButton.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"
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

std::string Describe(const Fault& fault) {
    std::ostringstream text;
    if (fault.KillAfterSettings) text << "killed after the settings segment";
    else if (fault.KillAfter >= 0) text << "killed " << fault.KillAfter << " ms in";
    else if (fault.KillAfterLines >= 0) text << "killed after " << fault.KillAfterLines << " lines";
    else text << fault.Loss * 100 << " % lost, seed " << fault.Seed;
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
        if (box.Text.find("does not appear to support RTS/CTS") != std::string::npos) return platform::vbYes;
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
        if (fault.Loss > 0) Link().SetLoss(0, fault.Loss, fault.Seed);
    }
    void OnStatus(const std::string& status) {
        if (atTransferStart && status.rfind("Synchronizing ", 0) == 0) std::exchange(atTransferStart, nullptr)();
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
            if (box.rfind("Communications Problem|", 0) == 0 || box.rfind("Synchronization Error|Not all", 0) == 0)
                return true;
        return false;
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
    // Runs once, when the chain's transfer begins.
    std::function<void()> atTransferStart;
    bool killArmed = false;
    bool killPosted = false;
    int linesSeen = 0;
    vb::Event<const std::string&>::Scoped lineWatch;
    bool killed = false;
    platform::Milliseconds killedAt = 0;
    int communicationsAnswer = platform::vbAbort;
    platform::Milliseconds askedAt = -1;  // when the question about a silent device first came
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
// the settings and the labels fill in what an earlier pass lost, but a preset is taken from one pass only, and
// at these rates none comes whole in its ten repeats, so each run ends offline with the message; at one line
// in a thousand the repeats bring everything. Never online with a setting the device did not send. Every lost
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

namespace mwtest {
namespace {

// A user who is slow to answer the question about a silent device, on a transfer that meets a fault: the
// device dies, or falls silent and dies later, perhaps while the question is up. The answers (Abort,
// Retry, Ignore) come after a time in which the event loop runs, as under a real modal box, and the
// progress window's Cancel may come between them. Whatever happens meanwhile, a device asks one question at
// a time, and every run ends, online in step or offline with a message, the project file as it was, nothing
// left transferring and no window left open.
class SlowAnswers : public TransferFaults {
protected:
    IView* NewProgressView() override { return new FSynchronizeStatus(); }

    struct Run {
        unsigned Seed = 0;
        Line On = Line::Pty;
        const char* Direction = "Download";
        platform::Milliseconds SilentAfter = -1;  // from the transfer's start; -1: never silent
        platform::Milliseconds GoneAfter = -1;    // from the start, or from the silence when there is one
        platform::Milliseconds CancelAfter = -1;  // the progress window's Cancel, from the start
    };
    static std::string Describe(const Run& run) {
        std::ostringstream text;
        text << "seed " << run.Seed << ": " << (run.On == Line::Tcp ? "TCP/IP" : "pty") << ", " << run.Direction;
        if (run.SilentAfter >= 0) text << ", silent after " << run.SilentAfter << " ms";
        if (run.GoneAfter >= 0)
            text << ", gone " << run.GoneAfter << " ms after " << (run.SilentAfter >= 0 ? "that" : "the start");
        if (run.CancelAfter >= 0) text << ", Cancel after " << run.CancelAfter << " ms";
        return text.str();
    }
    static Run RunOf(unsigned seed) {
        std::mt19937 random(seed);
        const auto within = [&](platform::Milliseconds from, platform::Milliseconds to) {
            return std::uniform_int_distribution<platform::Milliseconds>(from, to)(random);
        };
        Run run;
        run.Seed = seed;
        run.On = random() % 2 ? Line::Tcp : Line::Pty;
        run.Direction = random() % 3 ? "Download" : "Upload";
        // Half the runs fall silent first, so that the question comes from the time-outs and the line may go
        // while it is up; the others lose the line at once.
        if (random() % 2) {
            run.SilentAfter = within(1000, 20000);
            run.GoneAfter = random() % 4 ? within(25000, 50000) : -1;
        } else {
            run.GoneAfter = within(1000, 25000);
        }
        if (random() % 4 == 0) run.CancelAfter = within(0, 60000);
        return run;
    }

    // The answer to one question, after a time of 0 to 15 s that passes in up to three slices with the event
    // loop running; Retry at most twice a run, so that the user gives up in the end.
    int SlowAnswer() {
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        const platform::Milliseconds wait = std::uniform_int_distribution<platform::Milliseconds>(0, 15000)(answers);
        answering += wait;
        const int slices = 1 + static_cast<int>(answers() % 3);
        for (int slice = 1; slice <= slices; ++slice)
            Clock().Advance(wait * slice / slices - wait * (slice - 1) / slices);
        int answer = std::array{platform::vbAbort, platform::vbRetry, platform::vbIgnore}[answers() % 3];
        if (answer == platform::vbRetry && ++retries > 2) answer = platform::vbAbort;
        --depth;
        return answer;
    }

    // The Cancel is a click: it cannot reach the progress window under a modal box, and waits for its close.
    void PressCancel() {
        if (depth > 0) {
            After(100, [this] { PressCancel(); });
            return;
        }
        if (auto* view = dynamic_cast<FSynchronizeStatus*>(factory->FindView("FSynchronizeStatus", app->Key()));
            view && view->isVisible())
            view->cmdCancel->Click.Raise();
    }

    static std::vector<std::string> OpenWindows() {
        std::vector<std::string> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* form = dynamic_cast<platform::Form*>(w); form && form->isVisible()) open.push_back(form->Name());
        return open;
    }

    std::mt19937 answers;  // the user's answers and their times
    int depth = 0;
    int maxDepth = 0;
    int retries = 0;
    platform::Milliseconds answering = 0;
};

class SlowAnswerRuns : public SlowAnswers, public ::testing::WithParamInterface<unsigned> {};

TEST_P(SlowAnswerRuns, OneQuestionAtATimeAndEveryRunEndsSoundly) {
    const unsigned seed = GetParam();
    const Run run = RunOf(seed);
    SCOPED_TRACE(Describe(run));
    Plug(Model::DQ5790, run.On, true);
    auto project = OpenedProject();
    ASSERT_TRUE(project);
    const std::string saved = FileText();
    OffDefaults();
    answers.seed(seed * 7919u);
    Prompter().AnswerEveryMsgBox([this](const PromptRecord& box) {
        if (box.Title != "Communications Problem" || (box.Style & 0x0F) != platform::vbAbortRetryIgnore)
            return Answer(box);
        boxes.push_back(box.Title + "|" + box.Text);
        return SlowAnswer();
    });
    Arm({});
    const platform::Milliseconds start = platform::TickCount();
    atTransferStart = [this, run] {
        if (run.SilentAfter >= 0) {
            After(run.SilentAfter, [this, run] {
                Link().SetMute(true);
                if (run.GoneAfter >= 0) After(run.GoneAfter, [this] { Kill(); });
            });
        } else {
            After(run.GoneAfter, [this] { Kill(); });
        }
        if (run.CancelAfter >= 0) After(run.CancelAfter, [this] { PressCancel(); });
    };

    project->Synchronize(nullptr, run.Direction);

    EXPECT_LE(maxDepth, 1) << "a question opened over another one";
    EXPECT_LT(platform::TickCount() - start, 150000 + answering + 30000 * retries) << "the transfer did not end";
    if (project->Online()) {
        EXPECT_EQ(Differences(project), Lines{}) << "online out of step";
    } else {
        EXPECT_TRUE(Told() || run.CancelAfter >= 0)
            << "ended offline without a word: " << testing::PrintToString(boxes);
    }
    EXPECT_FALSE(project->DeviceChain(1)->CommandSequencing()) << "the chain still transfers";
    for (const auto& device : project->DeviceChain(1)->Devices()) {
        auto running = std::dynamic_pointer_cast<IDevice>(device);
        EXPECT_FALSE(running && running->CommandSequenceRunning()) << "a device still transfers";
    }
    EXPECT_THAT(OpenWindows(), ::testing::IsEmpty());
    EXPECT_EQ(FileText(), saved) << "nothing was saved";
}

INSTANTIATE_TEST_SUITE_P(Seeds, SlowAnswerRuns, ::testing::Range(1u, 17u),
                         [](const auto& seed) { return "Seed" + std::to_string(seed.param); });

// The program's own message box, over the transfer's progress window, answered late: the device fell silent,
// so the question came from its time-outs, and the line goes while the box is up. The user answers Abort
// after a while. Nothing may open a second question over it, and whatever the answer ends meanwhile (the
// transfer, and with it the progress window the box came up over) may not take the box away under its own
// event loop: either ended the program.
TEST_F(SlowAnswers, TheProgramsOwnBoxAnsweredLateOverTheProgressWindow) {
    Plug(Model::DQ5790, Line::Pty, true);
    auto project = OpenedProject();
    ASSERT_TRUE(project);
    OffDefaults();
    const auto previous = platform::SetPrompter(std::make_shared<platform::QtPrompter>());
    std::vector<std::string> otherBoxes;
    std::set<QWidget*> seen;
    // Looks for a box that has come up, from the event loop of whatever waits; a box found is answered as
    // its user does, after a while in which time goes on, and the watch goes on inside it for a box above.
    // The watch goes with this object, when the test ends.
    auto context = std::make_unique<QObject>();
    std::function<void()> watch = [&] {
        QTimer::singleShot(1, context.get(), [&] {
            auto* box = qobject_cast<platform::QtMessageBox*>(QApplication::activeModalWidget());
            if (!box || seen.count(box)) {
                if (!box) seen.clear();
                watch();
                return;
            }
            seen.insert(box);
            QPointer<platform::QtMessageBox> guard = box;
            const std::string title = box->windowTitle().toStdString();
            watch();
            if (title != "Communications Problem") {
                otherBoxes.push_back(title + "|" + box->text().toStdString());
                if (QAbstractButton* button = box->defaultButton() ? box->defaultButton() : box->buttons().value(0))
                    button->click();
                return;
            }
            boxes.push_back(title + "|" + box->text().toStdString());
            ++depth;
            maxDepth = std::max(maxDepth, depth);
            Clock().Advance(2000);
            Kill();
            Clock().Advance(4000);
            // The user's click comes from the box's own event loop, which has handled what came meanwhile.
            QTimer::singleShot(20, context.get(), [&, guard] {
                --depth;
                ASSERT_TRUE(guard) << "the box went from under its user";
                guard->ButtonFor(platform::vbAbort)->click();
            });
        });
    };
    atTransferStart = [this] {
        After(5000, [this] { Link().SetMute(true); });
        if (auto* view = dynamic_cast<FSynchronizeStatus*>(factory->FindView("FSynchronizeStatus", app->Key()))) {
            QApplication::setActiveWindow(view);
        }
    };
    watch();
    Arm({});
    project->Synchronize(nullptr, "Download");
    platform::SetPrompter(previous);
    context.reset();

    EXPECT_EQ(maxDepth, 1) << testing::PrintToString(boxes);
    EXPECT_FALSE(project->Online());
    EXPECT_FALSE(project->DeviceChain(1)->CommandSequencing());
    EXPECT_THAT(OpenWindows(), ::testing::IsEmpty());
    EXPECT_THAT(otherBoxes, ::testing::IsEmpty());
}

} // namespace
} // namespace mwtest
