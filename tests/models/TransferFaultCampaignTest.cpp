// The seeded fault campaign over the transfers: each run draws from its seed the transfer (the autoscan of
// the ports, the "-IP" start, Online with each of its three choices, a chain's own autoscan), the model, the
// line (pty or TCP/IP), the fault (the peer killed at a line or a moment, frozen, a lossy or garbling line, a
// line that goes dead after n lines, a chattering chain) and the user (Abort, Retry or Ignore, after 0 to
// 15 s, the progress window's Cancel at a moment), runs it on the program's own project, chains, model
// documents and transports against the simulator's device models in-process on the virtual clock, and checks
// the invariants every run must keep. The bounds are in the development notes ("The fault campaign").

#include <gmock/gmock.h>

#include <cstdio>
#include <map>
#include <optional>

#include "CampaignSupport.h"
#include "TransferFaultsFixture.h"
#include "devicefamily/CDQReplyParser.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "platform/system/VirtualClock.h"
#include "platform/ui/CommandButton.h"
#include "project/views/FSynchronizeStatus.h"

namespace mwtest {
namespace {

using namespace faults;
using faults::Line;
using faults::Model;
using campaign::Broken;
using campaign::Draws;
using Lines = std::vector<std::string>;
using platform::Milliseconds;

const char* const kTransferCampaignSuite = "TransferFaultCampaign";
const char* const kTransferCampaignFilter = "TransferFaultCampaign.SeededRuns";

enum class CampaignAct { PortAutoscan, IpStart, OnlineDownload, OnlineUpload, OnlineCompare, ChainAutoscan };
const char* Name(CampaignAct act) {
    switch (act) {
    case CampaignAct::PortAutoscan: return "port-autoscan";
    case CampaignAct::IpStart: return "ip-start";
    case CampaignAct::OnlineDownload: return "online-download";
    case CampaignAct::OnlineUpload: return "online-upload";
    case CampaignAct::OnlineCompare: return "online-compare";
    case CampaignAct::ChainAutoscan: return "chain-autoscan";
    }
    return "";
}
bool FromAnOpenedProject(CampaignAct act) { return act != CampaignAct::PortAutoscan && act != CampaignAct::IpStart; }
bool Scans(CampaignAct act) { return act == CampaignAct::PortAutoscan || act == CampaignAct::IpStart || act == CampaignAct::ChainAutoscan; }

enum class CampaignFault { None, KillAtLine, KillAtTime, Freeze, Loss, Garble, DropAfter, Chatter };
const char* Name(CampaignFault kind) {
    switch (kind) {
    case CampaignFault::None: return "none";
    case CampaignFault::KillAtLine: return "kill-at-line";
    case CampaignFault::KillAtTime: return "kill-at-time";
    case CampaignFault::Freeze: return "freeze";
    case CampaignFault::Loss: return "loss";
    case CampaignFault::Garble: return "garble";
    case CampaignFault::DropAfter: return "drop-after";
    case CampaignFault::Chatter: return "chatter";
    }
    return "";
}
bool Strikes(CampaignFault kind) { return kind == CampaignFault::KillAtLine || kind == CampaignFault::KillAtTime || kind == CampaignFault::Freeze || kind == CampaignFault::DropAfter; }

// Everything a run draws from its seed before it starts; the user's answers are drawn box by box.
struct TransferRun {
    std::uint32_t Seed = 0;
    CampaignAct What = CampaignAct::OnlineDownload;
    Model Device = Model::DQ5790;
    Line On = Line::Tcp;
    bool Paced = false;
    bool FastSynch = false;  // "MaxSynchSpeed" 38400 rather than 9600
    bool Flow = false;       // "SynchFlowControl" on
    CampaignFault Fault = CampaignFault::None;
    int AtLine = -1;          // the kill, freeze or drop once the device has sent (or heard) this many lines
    Milliseconds AtTime = -1; // the kill this long after the start
    Milliseconds ThawAfter = -1;  // a freeze that ends this long after it began (-1: never)
    double LossRate = 0;      // lines lost both ways
    double GarbleRate = 0;    // the device's lines garbled
    Milliseconds ChatterEvery = 0;  // a line nobody asked for, every so often
    devsim::SimLink::ChatterKind Chatter = devsim::SimLink::ChatterKind::Version;
    std::vector<CampaignFault> Combined;  // the faults drawn beside the first, in the order drawn
    Milliseconds CancelAt = -1;  // the progress window's Cancel this long after the start
    bool Combining = true;       // drawn with faults combined and unasked lines
};

const char* Name(devsim::SimLink::ChatterKind kind) {
    switch (kind) {
    case devsim::SimLink::ChatterKind::Version: return "version";
    case devsim::SimLink::ChatterKind::Levels: return "levels";
    case devsim::SimLink::ChatterKind::Gates: return "gates";
    }
    return "";
}

// The draws of a line's lasting faults: a loss or garbling rate spread over the orders of magnitude, a
// chattering device's line and its interval.
void DrawLasting(CampaignFault kind, Draws& draw, TransferRun& d, double highest) {
    switch (kind) {
    case CampaignFault::Loss: d.LossRate = draw.LogUniform(0.001, highest); break;
    // The device's lines only: a request spoilt into another valid command would change the device
    // behind the program's back, which no client can tell.
    case CampaignFault::Garble: d.GarbleRate = draw.LogUniform(0.001, highest); break;
    case CampaignFault::Chatter: {
        d.ChatterEvery = draw.Between(200, 5000);
        const devsim::SimLink::ChatterKind kinds[] = {devsim::SimLink::ChatterKind::Version, devsim::SimLink::ChatterKind::Levels,
                                                      devsim::SimLink::ChatterKind::Gates};
        d.Chatter = draw.Pick(kinds);
        break;
    }
    default: break;
    }
}

// combined: the faults drawn beside the first and the unasked lines too (the campaign's runs); without, the
// run as the campaign drew it before it combined faults, which is what the older CI seeds found their faults
// with.
TransferRun DrawTransferRun(std::uint32_t seed, bool combined) {
    Draws draw(seed);
    TransferRun d;
    d.Seed = seed;
    const CampaignAct acts[] = {CampaignAct::PortAutoscan, CampaignAct::IpStart, CampaignAct::OnlineDownload, CampaignAct::OnlineUpload, CampaignAct::OnlineCompare,
                        CampaignAct::ChainAutoscan};
    d.What = draw.Pick(acts);
    const double which = draw.Uniform(0, 1);
    const Model others[] = {Model::DQ5746e, Model::DQ5746, Model::DQ5713, Model::DQ5712, Model::DQ5705};
    d.Device = which < 0.45 ? Model::DQ5790 : which < 0.7 ? draw.Pick(others) : which < 0.85 ? Model::DQ3612 : Model::DQ310;
    d.On = d.What == CampaignAct::IpStart ? Line::Tcp : d.What == CampaignAct::PortAutoscan ? Line::Pty : draw.Chance(0.5) ? Line::Pty : Line::Tcp;
    d.Paced = draw.Chance(0.3);
    d.FastSynch = d.On == Line::Pty && draw.Chance(0.4);
    d.Flow = d.FastSynch && draw.Chance(0.5);
    const CampaignFault kinds[] = {CampaignFault::None, CampaignFault::KillAtLine, CampaignFault::KillAtTime, CampaignFault::Freeze, CampaignFault::Loss, CampaignFault::Garble,
                          CampaignFault::DropAfter, CampaignFault::Chatter};
    d.Fault = draw.Pick(kinds);
    switch (d.Fault) {
    case CampaignFault::KillAtLine:
    case CampaignFault::Freeze:
    case CampaignFault::DropAfter:
        // Spread over the orders of magnitude: device finding and preparation are a few lines, a download
        // thousands.
        d.AtLine = static_cast<int>(draw.LogUniform(1, 5000));
        break;
    case CampaignFault::KillAtTime: d.AtTime = draw.Between(0, 60000); break;
    case CampaignFault::Loss:
    case CampaignFault::Garble: DrawLasting(d.Fault, draw, d, 0.3); break;
    case CampaignFault::Chatter: d.ChatterEvery = draw.Between(200, 5000); break;
    case CampaignFault::None: break;
    }
    if (draw.Chance(0.2)) d.CancelAt = draw.Between(0, 90000);

    // Drawn from a stream of their own, so that the draws above stay what they were for every seed: faults
    // combined (chatter with loss, garbling with loss, a freeze that ends into a lossy line), and a device
    // that sends lines nobody asked for, whatever else the run draws.
    d.Combining = combined;
    if (!combined) {
        if (d.Fault == CampaignFault::Chatter) d.Chatter = devsim::SimLink::ChatterKind::Version;
        return d;
    }
    Draws more(seed ^ 0x9e3779b9u);
    if (d.Fault == CampaignFault::Freeze && more.Chance(0.5)) {
        d.ThawAfter = more.Between(1000, 30000);
        if (more.Chance(0.6)) d.Combined.push_back(CampaignFault::Loss);
    }
    const CampaignFault lasting[] = {CampaignFault::Loss, CampaignFault::Garble, CampaignFault::Chatter};
    for (const double p : {0.35, 0.15}) {
        if (!more.Chance(p)) break;
        const CampaignFault kind = more.Pick(lasting);
        if (kind == d.Fault || std::find(d.Combined.begin(), d.Combined.end(), kind) != d.Combined.end()) continue;
        d.Combined.push_back(kind);
    }
    for (const CampaignFault kind : d.Combined) DrawLasting(kind, more, d, 0.1);
    if (d.Fault == CampaignFault::Chatter) {
        const Milliseconds every = d.ChatterEvery;
        DrawLasting(CampaignFault::Chatter, more, d, 0);
        d.ChatterEvery = every;
    }
    // Real devices report levels and gates unasked, in every kind of run.
    if (d.ChatterEvery == 0 && more.Chance(0.4)) {
        DrawLasting(CampaignFault::Chatter, more, d, 0);
        d.ChatterEvery = more.Between(100, 5000);
    }
    return d;
}

std::string Describe(const TransferRun& d) {
    std::ostringstream text;
    text << "transfer=" << Name(d.What) << " model=" << Name(d.Device) << " line=" << (d.On == Line::Pty ? "pty" : "tcp")
         << " paced=" << d.Paced;
    if (d.On == Line::Pty) text << " synch=" << (d.FastSynch ? 38400 : 9600) << (d.Flow ? "/flow" : "");
    text << " fault=" << Name(d.Fault);
    if (d.AtLine >= 0) text << "@" << d.AtLine;
    if (d.AtTime >= 0) text << "@" << d.AtTime << "ms";
    if (d.ThawAfter >= 0) text << "/thaw@" << d.ThawAfter << "ms";
    for (const CampaignFault kind : d.Combined) text << "+" << Name(kind);
    if (d.LossRate > 0) text << " loss=" << d.LossRate;
    if (d.GarbleRate > 0) text << " garble=" << d.GarbleRate;
    if (d.ChatterEvery > 0) text << " unasked=" << Name(d.Chatter) << "@" << d.ChatterEvery << "ms";
    if (d.CancelAt >= 0) text << " cancel@" << d.CancelAt << "ms";
    if (!d.Combining) text << " faults=single";
    return text.str();
}

// The longest a transfer of the model may take on a sound line, from its start to its end, with the
// handshakes, the chain's device finding and the preparation of the ports counted in.
Milliseconds SoundBound(const TransferRun& d) {
    // Measured over the sound runs of 5,000: a scan on a pty with the speed switched for the transfer up to
    // 59 s, an Online transfer likewise (its own scan included); a third more is kept in hand.
    Milliseconds bound = Scans(d.What) ? 120000 : 90000;
    if (d.Paced) bound += OfTheDq57xxLine(d.Device) ? 120000 : 20000;
    if (d.What == CampaignAct::OnlineUpload && d.Paced) bound += 60000;
    return bound;
}

// One handshake: a request that went unanswered goes again after the device's time-out.
constexpr Milliseconds kHandshakeMs = 10000;
// A chain that keeps sending finds devices until the project's limit of device finding.
constexpr Milliseconds kDeviceFindingLimitMs = 60000;
// The longest a program may stay silent after its device answered, with nothing else to wait for.
constexpr Milliseconds kAnsweredWaitLimitMs = 5000;
// Where a hang ends the run: far past every bound, so that only a run that never ends meets it.
constexpr Milliseconds kHangMs = 45 * 60 * 1000;

class TransferFaultCampaign : public TransferFaultsFixture {
protected:
    // The transfer's progress window is the program's own, so that its Cancel is the user's.
    IView* NewProgressView() override { return new FSynchronizeStatus(); }

    void SetUp() override {
        TransferFaultsFixture::SetUp();
        strike = -1;
        user.reset();
        keptCounters = {};
    }

    static platform::VirtualClock& Virtual() { return static_cast<platform::VirtualClock&>(platform::Clock()); }

    // A box about the run's device: the question about a silent device, or a box titled with its name.
    bool AboutTheDevice(const PromptRecord& box) const {
        if (box.Title == "Communications Problem") return true;
        return box.Title.find(Name(model)) != std::string::npos;
    }

    int Answer(const PromptRecord& box) override {
        boxes.push_back(box.Title + "|" + box.Text);
        if (box.Title == "Communications Problem" && askedAt < 0) askedAt = platform::TickCount();
        if (!user) return platform::DefaultButtonResult(box.Style);
        return user->Answer(box.Title, box.Text, box.Style, AboutTheDevice(box));
    }

    // The fault of the run, armed at the start of its transfer.
    void ArmCampaign(const TransferRun& d) {
        Link().Counters().Reset();
        killed = false;
        strike = -1;
        const Milliseconds start = platform::TickCount();
        if (d.LossRate > 0) Link().SetLoss(d.LossRate, d.LossRate, d.Seed);
        if (d.GarbleRate > 0) Link().SetGarble(0, d.GarbleRate, d.Seed);
        if (d.ChatterEvery > 0) Link().SetChatter(d.ChatterEvery, d.Chatter);
        switch (d.Fault) {
        case CampaignFault::Loss:
        case CampaignFault::Garble:
        case CampaignFault::Chatter: break;
        case CampaignFault::KillAtTime: After(d.AtTime, [this, d] { Strike(d); }); break;
        case CampaignFault::KillAtLine:
        case CampaignFault::Freeze:
            linesSeen = 0;
            lineWatch = vb::Event<const std::string&>::Scoped(Link().Received, [this, d](const std::string& bytes) {
                linesSeen += static_cast<int>(std::count(bytes.begin(), bytes.end(), '\r'));
                if (linesSeen >= d.AtLine && strike < 0) {
                    strike = platform::TickCount();
                    // The peer goes once the program has finished handling what it was doing.
                    platform::Post([this, d] { Strike(d); });
                }
            });
            break;
        case CampaignFault::DropAfter:
            dropWatch = vb::Event<>::Scoped(Link().Dropped, [this] {
                strike = platform::TickCount();
                // A connection dropped: the device serves the next one again. A pulled cable stays dead.
                if (tcp) {
                    tcp->DropConnection();
                    tcp->Link().Revive();
                }
            });
            Link().DropAfterLines(d.AtLine);
            break;
        case CampaignFault::None: break;
        }
        if (d.CancelAt >= 0) After(d.CancelAt, [this] { PressCancel(); });
        (void)start;
    }
    void Strike(const TransferRun& d) {
        if (strike < 0) strike = platform::TickCount();
        lineWatch.Reset();
        if (!tcp && !pty) return;
        if (d.Fault == CampaignFault::Freeze) {
            Link().SetMute(true);
            Link().SetDeaf(true);
            // A device that comes back from its freeze talks again, over whatever else the line does.
            if (d.ThawAfter >= 0)
                After(d.ThawAfter, [this] {
                    if (!tcp && !pty) return;
                    Link().SetMute(false);
                    Link().SetDeaf(false);
                });
        } else {
            // The link goes with its server: what it counted is kept for the checks.
            keptCounters = Link().Counters();
            dropWatch.Reset();
            Kill();
        }
    }
    const devsim::LinkCounters& Counters() {
        if (tcp || pty) return Link().Counters();
        return keptCounters;
    }
    void PressCancel() {
        auto* view = dynamic_cast<FSynchronizeStatus*>(factory->FindView("FSynchronizeStatus", app->Key()));
        if (!view || !view->Loaded() || !view->Visible()) return;
        if (user) user->Ended = true;
        view->cmdCancel->Click.Raise();
    }

    // Something of a transfer still runs: the progress window, a chain finding devices, a device in a
    // sequence or waiting for an answer.
    bool Busy() { return !BusyWith().empty(); }
    std::string BusyWith() {
        if (vb::CBool(app->GetValue("AutoscanActive"))) return "the progress window";
        auto workspace = Workspace();
        if (!workspace) return "";
        for (const auto& p : workspace->Projects()) {
            auto project = std::dynamic_pointer_cast<CProject>(p);
            if (!project) continue;
            for (std::int16_t c = 1; c <= project->DeviceChainCount(); ++c) {
                auto chain = project->DeviceChain(c);
                if (!chain) continue;
                if (chain->FindingDevices()) return "a chain finding devices";
                for (const auto& d : chain->Devices())
                    if (auto device = std::dynamic_pointer_cast<IDevice>(d);
                        device && (device->CommandSequenceRunning() || device->WaitingForAck()))
                        return device->CommandSequenceRunning() ? "a device's transfer" : "a device waiting for an answer";
            }
        }
        return "";
    }

    // The project's document of the plugged device, if any.
    DocumentRef DeviceDocument(const std::shared_ptr<CProject>& project) const {
        if (!project) return {};
        for (std::int16_t c = 1; c <= project->DeviceChainCount(); ++c)
            for (const auto& d : project->DeviceChain(c)->Devices())
                if (auto doc = std::dynamic_pointer_cast<IDocument>(d); doc && doc->ClassName() == std::string("C") + Name(model))
                    return doc;
        return {};
    }

    // How the run said that no device was there, if it did.
    std::optional<std::string> GaveUp(const TransferRun& d, bool found) const {
        static const char* const kNoDevice[] = {"No device answered", "No devices detected", "No device could be reached",
                                                "No response from the devices"};
        for (const auto& box : boxes)
            for (const char* text : kNoDevice)
                if (box.find(text) != std::string::npos) return box.substr(0, 120);
        if ((d.What == CampaignAct::PortAutoscan || d.What == CampaignAct::IpStart) && !found) return std::string("the scan found nothing");
        return std::nullopt;
    }

    bool ToldWhy() const {
        for (const auto& box : boxes)
            if (box.find("Download DQ3612 presets?") == std::string::npos) return true;
        return CompareShown();
    }

    // Whether the program stayed silent long after its device had answered, at a time no fault, no lost or
    // spoilt line and no box could explain: a wait for a device that has answered.
    std::optional<std::string> WaitedAfterAnswer(Milliseconds faultFrom) {
        const auto& traffic = Counters().Traffic();
        for (std::size_t i = 1; i < traffic.size(); ++i) {
            const auto& before = traffic[i - 1];
            const auto& next = traffic[i];
            if (before.Received || !next.Received) continue;
            if (faultFrom >= 0 && next.At >= faultFrom) break;
            if (next.At - before.At < kAnsweredWaitLimitMs) continue;
            bool boxUp = false;
            for (const auto& [opened, closed] : user->Windows) boxUp = boxUp || (opened < next.At && closed > before.At);
            if (boxUp) continue;
            return std::to_string(next.At - before.At) + " ms between \"" + before.Line + "\" and \"" + next.Line +
                   "\" at " + std::to_string(before.At) + " ms";
        }
        return std::nullopt;
    }

    // What each spoilt line of the device that arrived reads as: the settings it sets (attribute to value),
    // when it reads as the same settings as the line it was, with other values. A spoilt line that reads as
    // no setting, or as another one, is kept out: the program must not take it, and must ask again for the
    // setting it lost.
    struct SpoiltReading {
        std::string Line;  // as it arrived
        std::map<std::string, std::string> Values;
        // A line of a stored preset or macro: its item's contents, and the line's text as it left the device
        // and as it arrived.
        std::string Contents, Was, Now;
    };
    // A spoilt line of a preset or macro that still reads as the same item's line, its settings with other
    // values: the item's contents hold that line as it arrived.
    static std::optional<SpoiltReading> SpoiltItemLine(IDQ57xx& engine, const std::string& was, const std::string& now,
                                                       const std::string& arrived) {
        std::string wasWord, nowWord, wasRest, nowRest;
        std::int16_t wasNumber = 0, nowNumber = 0;
        IDevice::SplitString(was, wasWord, wasNumber, wasRest);
        IDevice::SplitString(now, nowWord, nowNumber, nowRest);
        if ((wasWord != "PRESETL" && wasWord != "MACROL") || nowWord != wasWord || nowNumber != wasNumber) return std::nullopt;
        const auto before = Reading(engine, wasRest), after = Reading(engine, nowRest);
        if (before.empty() || after.size() != before.size()) return std::nullopt;
        for (const auto& [key, value] : before)
            if (!after.count(key)) return std::nullopt;
        const auto text = [](const std::string& rest) { return rest.rfind(',', 0) == 0 ? rest.substr(1) : rest; };
        return SpoiltReading{arrived, {}, (wasWord == "PRESETL" ? "Preset" : "Macro") + vb::NumberText(wasNumber) + "Contents",
                             text(wasRest), text(nowRest)};
    }
    std::vector<SpoiltReading> SpoiltReadings(const DocumentRef& doc) {
        std::vector<SpoiltReading> readings;
        const std::string address = dynamic_cast<IDevice&>(*doc).Address();
        for (const auto& g : Counters().Garbled()) {
            if (g.Received || g.Was.rfind(address, 0) != 0 || g.Now.rfind(address, 0) != 0) continue;
            const std::string was = g.Was.substr(address.size()), now = g.Now.substr(address.size());
            SpoiltReading reading{g.Now, {}, {}, {}, {}};
            if (auto* engine = dynamic_cast<IDQ57xx*>(doc.get())) {
                if (auto item = SpoiltItemLine(*engine, was, now, g.Now)) {
                    readings.push_back(std::move(*item));
                    continue;
                }
                const auto before = Reading(*engine, was), after = Reading(*engine, now);
                if (before.empty() || after.size() != before.size()) continue;
                bool same = true;
                for (const auto& [key, value] : before) same = same && after.count(key);
                if (!same) continue;
                for (const auto& [key, value] : after) reading.Values[key] = vb::CStr(value);
            } else if (older) {
                const std::string key = OlderKey(was);
                if (key.empty() || OlderKey(now) != key) continue;
                reading.Values = OlderReading(doc, key, now.substr(key.size()));
            }
            if (!reading.Values.empty()) readings.push_back(std::move(reading));
        }
        return readings;
    }
    static CDQReplyParser::Captured Reading(IDQ57xx& engine, const std::string& line) {
        CDQReplyParser::Captured values;
        try {
            CDQReplyParser(engine, line, values).Handle();
        } catch (const vb::VBError&) {
            values.clear();
        }
        return values;
    }
    // The older model's setting a line begins with: its longest key.
    std::string OlderKey(const std::string& line) const {
        std::string found;
        for (const auto& key : older->Keys())
            if (key.size() > found.size() && line.rfind(key, 0) == 0) found = key;
        return found;
    }
    // The attributes in which the older device's settings read with the key at the value differ from them
    // as the device holds them, with their values so read.
    std::map<std::string, std::string> OlderReading(const DocumentRef& doc, const std::string& key, const std::string& value) {
        auto read = [&](const std::string& at) {
            std::string text;
            for (const auto& k : older->Keys()) text += k + (k == key ? at : older->Get(k)) + "\r";
            auto reference = factory->CreateDocument("reference", doc->ClassName(), doc->Parent());
            dynamic_cast<IDevice&>(*reference).RestoreSettingsFromString(text);
            std::map<std::string, std::string> values;
            for (const auto& a : reference->AttributeStore()->Store()->Attributes()) values[a->Name()] = vb::CStr(a->Value());
            factory->DestroyDocument(reference);
            return values;
        };
        const auto held = read(older->Get(key)), spoilt = read(value);
        std::map<std::string, std::string> differ;
        for (const auto& [name, v] : spoilt)
            if (held.count(name) && held.at(name) != v) differ[name] = v;
        return differ;
    }
    // The spoilt line a difference ("name: document against device") comes from: one whose reading set the
    // attribute to the value the document holds.
    static std::optional<std::string> ExcusedBy(const DocumentRef& doc, const std::string& difference,
                                                const std::vector<SpoiltReading>& readings) {
        const std::string name = difference.substr(0, difference.find(": "));
        const vb::Variant ours = doc->AttributeStore()->GetValue(name);
        const auto against = difference.find(" against ");
        const std::string held = against == std::string::npos ? std::string() : difference.substr(against + 9);
        // An item's contents are apart only by such lines: the device's contents with them as they arrived
        // (a long preset may have several spoilt in one pass).
        std::string contents = held;
        std::optional<std::string> first;
        for (const auto& reading : readings) {
            if (reading.Contents.empty() || reading.Contents != name) continue;
            if (const auto at = contents.find(reading.Was); at != std::string::npos) {
                contents.replace(at, reading.Was.size(), reading.Now);
                if (!first) first = reading.Line;
                if (contents == vb::CStr(ours)) return first;
            }
        }
        for (const auto& reading : readings) {
            if (!reading.Contents.empty()) continue;
            if (auto found = reading.Values.find(name);
                found != reading.Values.end() && (found->second == vb::CStr(ours) || DataSourceValuesEqual(ours, vb::Variant(found->second))))
                return reading.Line;
        }
        return std::nullopt;
    }

    // What a sound upload still leaves apart on this model and line: the settings the upload does not write
    // and the values the document read back from its file in another form. Measured once per process.
    Lines CleanUploadDifferences(const TransferRun& d) {
        static std::map<std::pair<Model, Line>, Lines> measured;
        const auto key = std::make_pair(d.Device, d.On);
        if (auto found = measured.find(key); found != measured.end()) return found->second;
        Plug(d.Device, d.On, false);
        Lines differences;
        if (auto project = OpenedProject()) {
            OffDefaults();
            project->Synchronize(nullptr, "Upload");
            differences = Differences(project);
        }
        TearDown();
        SetUp();
        return measured[key] = differences;
    }

    void RunOne(std::uint32_t seed, bool combined) {
        campaign::PrintStart(kTransferCampaignSuite, seed);
        const TransferRun d = DrawTransferRun(seed, combined);
        const char* const replay = combined ? "" : "MW_CAMPAIGN_SINGLE=1 ";
        campaign::TraceIfAsked();
        const int failuresBefore = campaign::FailedChecks();
        Broken broken;
        const Lines inStep = d.What == CampaignAct::OnlineUpload ? CleanUploadDifferences(d) : Lines{};

        Plug(d.Device, d.On, d.Paced);
        if (d.On == Line::Pty) {
            app->SetControlValue("MaxSynchSpeed", std::string(d.FastSynch ? "38400" : "9600"));
            app->SetControlValue("SynchFlowControl", std::string(d.Flow ? "1" : "0"));
        }
        std::shared_ptr<CProject> project;
        std::string saved;
        if (FromAnOpenedProject(d.What)) {
            project = OpenedProject();
            if (!project) {
                broken.Add("test-failure", "the clean autoscan that makes the project failed");
                campaign::Report(kTransferCampaignSuite, kTransferCampaignFilter, seed, Describe(d), -1, broken, replay);
                return;
            }
            saved = FileText();
        }
        OffDefaults();
        boxes.clear();
        askedAt = -1;
        user.emplace(seed);

        const Milliseconds start = platform::TickCount();
        platform::Timer watchdog;
        watchdog.SetInterval(kHangMs);
        watchdog.Tick.Connect([&] {
            broken.Add("end-bound", "no end after " + std::to_string(kHangMs / 60000) + " minutes: a hang (" +
                                        BusyWith() + ")");
            if (campaign::EnvNumber("MW_CAMPAIGN_TRAFFIC", 0) != 0) PrintTraffic();
            campaign::Report(kTransferCampaignSuite, kTransferCampaignFilter, seed, Describe(d), -1, broken, replay);
            std::fflush(stdout);
            std::_Exit(3);
        });
        watchdog.SetEnabled(true);
        ArmCampaign(d);

        bool found = true;
        switch (d.What) {
        case CampaignAct::PortAutoscan: found = app->Autoscan(DocumentRef()); break;
        case CampaignAct::IpStart: found = app->Autoscan(std::dynamic_pointer_cast<IDocument>(transport)); break;
        case CampaignAct::OnlineDownload: project->Synchronize(nullptr, "Download"); break;
        case CampaignAct::OnlineUpload: project->Synchronize(nullptr, "Upload"); break;
        case CampaignAct::OnlineCompare: project->Synchronize(nullptr, "Compare"); break;
        case CampaignAct::ChainAutoscan: {
            // As the chain's page starts it: the scan goes on from the event loop.
            auto chain = project->DeviceChain(1);
            chain->Autoscan(true);
            chain->SendNotify(chain, "AutoscanDeviceChainsCount", vb::Variant(std::int16_t(1)));
            chain->SendNotify(chain, "AutoscanDeviceChainsPosition", vb::Variant(std::int16_t(1)));
            break;
        }
        }
        // From the fault: the 60 s standstill; from the start: the transfer's own time. Each box the user
        // let go on may follow a whole handshake (three sends of 10 s), each lost or spoilt line one, and
        // the user's own time with the boxes counts in.
        // A freeze that ends is a pause, not an end: the transfer goes on after it and still has all of its
        // own time, the freeze's length and one handshake for the request the freeze swallowed (a freeze
        // early in a paced download leaves the whole download to run after it). It counts from the start,
        // with the bound from the fault as the least it gets.
        auto struck = [&] { return strike >= 0 || killed; };
        auto thawed = [&] { return struck() && d.Fault == CampaignFault::Freeze && d.ThawAfter >= 0; };
        auto fromFault = [&] { return struck() && Strikes(d.Fault) && !thawed(); };
        auto from = [&] { return fromFault() ? strike : start; };
        auto spoilt = [&] { return Counters().LinesLost + Counters().LinesGarbled; };
        auto own = [&] {
            if (fromFault()) return Milliseconds(70000);
            if (thawed()) return std::max(SoundBound(d) + kHandshakeMs, strike - start + 70000);
            return SoundBound(d);
        };
        auto bound = [&] {
            return own() + user->Delays +
                   30000 * static_cast<Milliseconds>(user->GoneOn) + 10000 * static_cast<Milliseconds>(spoilt()) +
                   (d.ChatterEvery > 0 ? kDeviceFindingLimitMs : 0) + std::max<Milliseconds>(d.ThawAfter, 0);
        };
        // A transfer that returned may still run from the event loop: its end is when nothing runs any more.
        // Past its bound by a minute it counts as not ending.
        auto pump = [&] {
            while (Busy() && platform::TickCount() - from() <= bound() + 60000) Virtual().Advance(250);
        };
        pump();
        Milliseconds ended = platform::TickCount();
        // Nothing starts again by itself afterwards.
        Virtual().Advance(15000);
        if (Busy()) {
            pump();
            ended = platform::TickCount();
        }
        watchdog.SetEnabled(false);
        lineWatch.Reset();
        dropWatch.Reset();
        if (Busy()) broken.Add("end-bound", "still running (" + BusyWith() + ") " + std::to_string(ended - start) +
                                       " ms after the start, cancel " + (app->AutoscanCancel() ? "set" : "clear"));

        if (Scans(d.What)) project = Workspace()->ActiveProject();
        if (ended - from() > bound())
            broken.Add("end-bound", "ended " + std::to_string(ended - from()) + " ms after " +
                                        (from() == start ? "the start" : "the fault") + ", bound " + std::to_string(bound()));
        if (!user->Stacked.empty()) broken.Add("one-box", user->Stacked);

        const DocumentRef doc = DeviceDocument(project);
        const bool online = project && project->Online();
        // A spoilt line that still reads as another value of the same setting is the device's value to any
        // client; every other difference breaks the run, under garbling too.
        Lines excused, extra;
        if (online && doc) {
            const auto readings = SpoiltReadings(doc);
            for (const auto& line : Differences(project)) {
                if (std::find(inStep.begin(), inStep.end(), line) != inStep.end()) continue;
                if (auto why = ExcusedBy(doc, line, readings)) excused.push_back(line.substr(0, line.find(": ")) + " by \"" + *why + "\"");
                else extra.push_back(line);
            }
            if (!extra.empty())
                broken.Add("online-in-step", std::to_string(extra.size()) + " settings apart, first " + extra.front() +
                                                 (excused.empty() ? "" : " (" + std::to_string(excused.size()) + " read from spoilt lines)"));
        }
        // Offline, or without the device that answered: the user must have been told why (or have ended it
        // himself; a scan that found nothing is told by its caller).
        const bool scanCallerTells = (d.What == CampaignAct::PortAutoscan || d.What == CampaignAct::IpStart) && !found &&
                                     !app->AutoscanCancel();
        if ((!online || !doc) && !ToldWhy() && !user->Ended && !scanCallerTells)
            broken.Add("told-why", std::string(!project ? "no project" : !doc ? "no device in the project" : "offline") +
                                       " and no box");
        if (online && !doc && !ToldWhy())
            broken.Add("told-why", "online without the device and no box");
        // A device that stays on the line is not given up on over one lost or spoilt line: a question that
        // goes unanswered once is asked again before the program says that no device is there.
        if (const auto gaveUp = GaveUp(d, found); gaveUp && !struck() && !user->Ended && spoilt() < 2)
            broken.Add("asked-again", "\"" + *gaveUp + "\" with " + std::to_string(spoilt()) + " line(s) lost or spoilt");
        if (FromAnOpenedProject(d.What) && FileText() != saved) broken.Add("file-unchanged", "the project file changed");
        const bool faulty = d.Fault != CampaignFault::None || !d.Combined.empty();
        // A line that loses or spoils lines explains a wait from the start; a strike from its moment.
        const bool lossy = d.LossRate > 0 || d.GarbleRate > 0;
        if (auto waited = WaitedAfterAnswer(!faulty ? -1 : lossy ? start : std::max<Milliseconds>(strike, start)))
            broken.Add("answered-not-waited", *waited);
        if (campaign::FailedChecks() != failuresBefore) broken.Add("test-failure", "a check of the program's own failed during the run");

        if (campaign::EnvNumber("MW_CAMPAIGN_TRAFFIC", 0) != 0) {
            PrintTraffic();
            for (const auto& line : inStep) std::printf("  apart after a sound upload: %s\n", line.c_str());
            for (const auto& line : excused) std::printf("  apart as a spoilt line read: %s\n", line.c_str());
            for (const auto& line : extra) std::printf("  apart and not excused: %s\n", line.c_str());
            if (project)
                for (std::int16_t c = 1; c <= project->DeviceChainCount(); ++c) {
                    auto chain = project->DeviceChain(c);
                    std::printf("  chain %s online %d sequencing %d synchronize %s\n", chain->InstanceName().c_str(),
                                chain->Online(), chain->CommandSequencing(), vb::CStr(chain->GetValue("Synchronize")).c_str());
                    for (const auto& dd : chain->Devices())
                        if (auto device = std::dynamic_pointer_cast<IDevice>(dd))
                            std::printf("  device %s online %d running %d\n", device->Address().c_str(), device->Online(),
                                        device->CommandSequenceRunning());
                }
        }
        campaign::Report(kTransferCampaignSuite, kTransferCampaignFilter, seed, Describe(d) + " boxes=" + std::to_string(boxes.size()) +
                                                          " struck=" + (struck() ? "1" : "0") + " spoilt=" + std::to_string(spoilt()) +
                                                          (excused.empty() ? "" : " spoilt-apart=" + std::to_string(excused.size()) + ":" + excused.front()),
                         ended - start, broken, replay);
    }

    // A replay's traffic and boxes, for the developer who reads why a seed broke (MW_CAMPAIGN_TRAFFIC=1).
    void PrintTraffic() {
        const auto& traffic = Counters().Traffic();
        const std::size_t from = 0;
        for (const auto& e : std::vector<devsim::TrafficEntry>(traffic.begin() + static_cast<std::ptrdiff_t>(from), traffic.end()))
            std::printf("  %8lld %s %s\n", static_cast<long long>(e.At), e.Received ? ">>" : "<<", e.Line.c_str());
        for (const auto& g : Counters().Garbled())
            std::printf("  %8lld spoilt %s %s -> %s\n", static_cast<long long>(g.At), g.Received ? ">>" : "<<", g.Was.c_str(),
                        g.Now.c_str());
        for (const auto& box : boxes) std::printf("  box %s\n", box.c_str());
    }

    void RunSeeds(const std::vector<std::uint32_t>& seeds, bool combined) {
        campaign::RunEach(seeds, [this] {
            TearDown();
            SetUp();
        }, [this, combined](std::uint32_t seed) {
            RunOne(seed, combined);
        });
    }

    Milliseconds strike = -1;
    vb::Event<>::Scoped dropWatch;
    devsim::LinkCounters keptCounters;
    std::optional<campaign::SlowUser> user;
};

// The runs the environment asks for: MW_CAMPAIGN_SEED, or MW_CAMPAIGN_RUNS from MW_CAMPAIGN_FIRST_SEED, with
// faults combined unless MW_CAMPAIGN_SINGLE=1.
TEST_F(TransferFaultCampaign, SeededRuns) {
    if (!campaign::SeedsFromEnvironment()) GTEST_SKIP() << "MW_CAMPAIGN_SEED or MW_CAMPAIGN_RUNS names the runs";
    RunSeeds(campaign::EnvironmentSeeds(), campaign::EnvNumber("MW_CAMPAIGN_SINGLE", 0) == 0);
}

// The fixed CI set, in shards that ctest runs side by side: seeds 1 to 24 but 15 (a paced upload over a line
// that garbles a fifth of the lines: over 1,000 s of virtual time and half a minute of processor time), and
// the seeds that found a fault, so that its fix stays: 272 a box over a box after a kill in a port
// autoscan's download, 633 the same in Online's "Download"; 521 an "-IP" scan over a lossy line that never
// ends; 306 a port autoscan whose device died in the preparation, left online with nothing downloaded; 362
// a lossy port autoscan that ends with no device and no word; 42020 a paced port autoscan at 1.85 % loss
// that lost the answer to the speed query after the restore and went online with the transfer speed.
constexpr int kCiShards = 4;
std::vector<std::uint32_t> TransferCiSeeds() {
    auto seeds = campaign::FirstSeeds(24);
    std::erase(seeds, 15u);
    seeds.insert(seeds.end(), {272, 633, 521, 306, 362, 42020});
    return seeds;
}

// And seeds drawn with faults combined and unasked lines, that the program passes today: a kill beside
// chatter and garbling (183), a freeze that ends into a lossy line (146, 147), kills over garbled and lossy
// lines (233, 118), loss with chatter (104, 5), garbling read as settings (207, 128, 132: a spoilt line read
// as another value of its setting, named), level and gate reports during uploads, compares and downloads
// (53, 213, 3, 12). And the seeds that found the faults of unasked lines and lost questions, so that their
// mends stay: a transfer that never ended beside chatter, reports or garbling after a lost request (4, 62,
// 170, 87, 184), an unasked line counted as a setting and the project online short (18, 135, 111), spoilt
// lines counted (51, 145, 57), one lost question taken for no device (116 the first PING of "-IP", 141 and
// 313 the single question before a download and a compare), 269 a spoilt answer to the ping at the
// transfer speed taken for no device in the preparation, 300 a preset's line spoilt into other values of
// its own settings, named; 268 a setting's line spoilt in a repeat into another setting's, with its value, after
// that setting had come intact in the same pass; 95187 two lines of one preset spoilt in a pass into other
// values of their own settings, named; 120537 an older model's version line before its answer to the
// broadcast, which left it unprepared; 120990 a freeze that ended, with the transfer still to run; 201077 a
// version line heard while the broadcast's answer was lost, whose port settings then came before that answer;
// 210841 a group selection spoilt into a logic state reply, stored as the pins' states; 300773 an answer to
// the broadcast spoilt in its address, taken for one more device.
std::vector<std::uint32_t> CombinedCiSeeds() {
    return {183, 146, 147, 233, 118, 104, 5,   207, 128, 132, 53,  213, 3,   12,
            4,   62,  170, 87,  184, 18,  135, 111, 51,  145, 57,  116, 141, 313, 269, 300, 268, 95187,
            120537, 120990,
            // a spoilt pin text, a spoilt band comma, a repeat's count cut short, a spoilt key's spelling
            120521, 130167, 120090, 28, 201077, 210841,
            300773};
}

class TransferFaultCampaignShard : public TransferFaultCampaign, public ::testing::WithParamInterface<int> {};

TEST_P(TransferFaultCampaignShard, CiSeeds) {
    if (campaign::SeedsFromEnvironment()) GTEST_SKIP() << "the environment names its own runs";
    RunSeeds(campaign::ShardSeeds(GetParam(), kCiShards, TransferCiSeeds()), false);
    TearDown();
    SetUp();
    RunSeeds(campaign::ShardSeeds(GetParam(), kCiShards, CombinedCiSeeds()), true);
}

INSTANTIATE_TEST_SUITE_P(TransferFaultCampaign, TransferFaultCampaignShard, ::testing::Range(0, kCiShards));

} // namespace
} // namespace mwtest
