// What goes to the device comes back: on every model of the DQ57xx line and on the DQ3612, a simulated
// device filled from a seed (seed 0: its profile) is found by an autoscan and downloaded through the
// program's own project, chain, model document and transport (TCP/IP for the DQ57xx line, the serial
// transport on a pty for the DQ3612), on the virtual clock. An upload must then leave every store of the
// device as it was, setting by setting (presets, macros, labels, logic, every global), and a compare must
// find nothing. Then the document is edited (settings, labels, logic, the outputs' mute, presets replaced
// or stored anew, macros) with values another seeded device holds, so the device can take each of them, and
// uploaded: the device must hold what the document holds, and a compare must find nothing again. Last, the
// project goes into a second unit of the model with stores of its own (the outputs' live mute, presets and
// their mutes, macros), which must then hold the document's settings, presets and macros setting by setting,
// keep its own presets and macros where the document holds none, and keep its live mute.
//
// The seeds come from the environment, so that scripts/fault-campaign.sh can run many of them:
//   MW_CAMPAIGN_SEED=N          that seed alone (a replay)
//   MW_CAMPAIGN_RUNS=N          N seeds from MW_CAMPAIGN_FIRST_SEED (default 1)
//   neither                     the CI set: the profile and seed 1
// Each run prints "CAMPAIGN-START PresetRoundTripCampaign seed=N" and then
// "CAMPAIGN PresetRoundTripCampaign seed=N model=M ... end=MS broke=<invariants or ->"; a failure names the
// command line that replays it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "ModelDocumentFixture.h"
#include "OlderModelFixture.h"
#include "RealModelsProjectFixture.h"
#include "app/CApplication.h"
#include "comm/CDataComm.h"
#include "comm/CLocalSession.h"
#include "comm/CTelnetTransport.h"
#include "devicefamily/CDQReplyParser.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "models/CDQ3612.h"
#include "platform/runtime/Strings.h"
#include "platform/system/Prompts.h"
#include "support/ScriptedPrompter.h"
#include "tools/devsim/PtyServer.h"
#include "tools/devsim/SettingsProfile.h"
#include "tools/devsim/SimChain.h"
#include "tools/devsim/TcpServer.h"
#include "tools/devsim/older/Dq3612Device.h"

namespace mwtest {
namespace {

using Lines = std::vector<std::string>;
constexpr const char* kSuite = "PresetRoundTripCampaign";

struct CampaignModel {
    const char* Name;
    bool Dq57xx;
    devsim::Model Simulated;
};
const CampaignModel kCampaignModels[] = {
    {"DQ5790", true, devsim::Model::DQ5790}, {"DQ5746e", true, devsim::Model::DQ5746e},
    {"DQ5746", true, devsim::Model::DQ5746}, {"DQ5713", true, devsim::Model::DQ5713},
    {"DQ5712", true, devsim::Model::DQ5712}, {"DQ5705", true, devsim::Model::DQ5705},
    {"DQ3612", false, {}},
};

// Its name in test lists (ctest names each test by it), not its bytes.
void PrintTo(const CampaignModel& model, std::ostream* out) { *out << model.Name; }

long EnvNumber(const char* name, long otherwise) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtol(text, nullptr, 10) : otherwise;
}


std::vector<std::uint32_t> CampaignSeeds() {
    if (const long one = EnvNumber("MW_CAMPAIGN_SEED", -1); one >= 0) return {static_cast<std::uint32_t>(one)};
    const long runs = EnvNumber("MW_CAMPAIGN_RUNS", -1);
    if (runs < 0) return {0, 1};
    const long first = EnvNumber("MW_CAMPAIGN_FIRST_SEED", 1);
    std::vector<std::uint32_t> seeds;
    for (long i = 0; i < runs; ++i) seeds.push_back(static_cast<std::uint32_t>(first + i));
    return seeds;
}

// The invariants a run broke, each with what showed it first.
class Broken {
public:
    void Add(const std::string& invariant, const std::string& why) {
        if (mWhy.emplace(invariant, why).second) mOrder.push_back(invariant);
    }
    void AddLines(const std::string& invariant, const Lines& lines) {
        if (lines.empty()) return;
        std::string why;
        for (std::size_t i = 0; i < lines.size() && i < 6; ++i) why += (i ? "; " : "") + lines[i];
        if (lines.size() > 6) why += "; ... (" + std::to_string(lines.size()) + " in all)";
        Add(invariant, why);
    }
    bool Any() const { return !mOrder.empty(); }
    std::string Names() const {
        std::string out;
        for (const auto& name : mOrder) out += (out.empty() ? "" : ",") + name;
        return out.empty() ? "-" : out;
    }
    std::string Why() const {
        std::string out;
        for (const auto& name : mOrder) out += "\n  " + name + ": " + mWhy.at(name);
        return out;
    }

private:
    std::vector<std::string> mOrder;
    std::map<std::string, std::string> mWhy;
};

// The lines in one list and not in the other, marked "-" (before only) and "+" (after only).
Lines Changed(const Lines& before, const Lines& after) {
    Lines a = before, b = after, out;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    for (auto& line : out) line = "- " + vb::Replace(line, "\r", "\\r");
    Lines added;
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(added));
    for (const auto& line : added) out.push_back("+ " + vb::Replace(line, "\r", "\\r"));
    return out;
}

// What a run draws from its seed, in the order it draws it.
struct Draws {
    explicit Draws(std::uint32_t seed) : Rng(seed * 2654435761u + 11u) {}
    int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(Rng); }
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(Rng) < p; }
    std::mt19937 Rng;
};

// The settings a DQ57xx device never keeps in a stored preset although the document's own rendering of a
// preset carries them: the line's reporting switches and the logic pins' reporting (see the simulator's
// decisions).
const std::set<std::string>& NotKeptInAPreset() {
    static const std::set<std::string> keys = {"Levels", "LevelSelect", "Gates", "CameraGates",
                                               "LogicInputEnable", "LogicOutputEnable"};
    return keys;
}

// Attributes the edits leave alone: the document's identity and place, the protocol, the speed, the locks
// and what the device reports of itself, which no upload writes; the fan, the device's label and the ring
// messages, which the upload leaves out; and the stores that the edits replace by their own rules.
bool EditedByTheCampaign(const CAttribute& attribute) {
    static const std::set<std::string> never = {
        "Name", "Version", "Address", "NumericalAddress", "ACKMode", "ErrorReporting", "NVLock", "FrontLock",
        "BaudSetting", "FlowSetting", "DSPLoad", "DSPLoadEnable", "Levels", "LevelSelect", "Gates",
        "CameraGates", "Fan", "Phone", "PhoneOnHook", "DialNumber", "LastPresetExecuted", "DQBusRefDevice",
        "DQBusRefEnable", "Setup",
        // No command sets them, so an upload writes them not.
        "DeviceLabel", "RingMessages"};
    const std::string& name = attribute.Name();
    if (!attribute.Hardware() || never.count(name)) return false;
    if (vb::Left(name, 6) == "Preset" && vb::EndsWith(name, "Contents")) return false;
    if (vb::Left(name, 5) == "Macro" && vb::EndsWith(name, "Contents")) return false;
    return true;
}

class PresetRoundTrip : public RealModelsProjectFixture, public ::testing::WithParamInterface<CampaignModel> {
protected:
    void RegisterClasses() override {
        RealModelsProjectFixture::RegisterClasses();
        factory->DocumentTemplates().Item("CProject")->SetFileNameExt("mwp");
    }
    void SetUp() override {
        RealModelsProjectFixture::SetUp();
        boxes.clear();
        app->SetControlValue("TCPIPTimeout", vb::Integer(3));
        Prompter().AnswerEveryMsgBox([this](const PromptRecord& box) -> int {
            boxes.push_back(box.Title + "|" + box.Text);
            // A device that stops answering ends the run (Retry, the default, would ask for ever).
            if (box.Title == "Communications Problem") return platform::vbAbort;
            if (box.Text.find("Download DQ3612 presets?") != std::string::npos) return platform::vbYes;
            if (box.Text.find("does not appear to support RTS/CTS") != std::string::npos) return platform::vbYes;
            return platform::DefaultButtonResult(box.Style);
        });
    }
    void TearDown() override {
        tcp.reset();
        pty.reset();
        telnet.reset();
        RealModelsProjectFixture::TearDown();
        sim.reset();
    }

    // The device of the run, filled from its seed, on the line its model is met on.
    void Plug(const CampaignModel& model, std::uint32_t seed, Draws& draws, std::string& drawn) {
        sim = std::make_unique<devsim::SimChain>();
        dq57 = nullptr;
        mixer = nullptr;
        // The profile at F00 is what a new user meets first: "mixweaver-devsim tcp --device F00 --profile".
        number = seed == 0 ? 0 : draws.Between(0, 15);
        std::ostringstream what;
        what << "model=" << model.Name << " number=" << number;
        if (model.Dq57xx) {
            dq57 = &sim->Add(model.Simulated, number);
            if (seed == 0) {
                devsim::LoadSettingsProfile(*dq57, true);
                what << " profile";
            } else {
                const int presets = draws.Between(0, 4);
                const int macros = draws.Between(0, 12);
                dq57->Seed(seed, presets, macros);
                what << " presets=" << presets << " macros=" << macros;
            }
        } else {
            mixer = &sim->AddDevice(std::make_unique<devsim::Dq3612Device>(number));
            if (seed == 0) {
                mixer->LoadProfile();
                what << " profile";
            } else {
                mixer->Seed(static_cast<int>(seed));
            }
        }
        drawn = what.str();
        sim->SetReportInterval(0);
        if (model.Dq57xx) {
            tcp = std::make_unique<devsim::TcpServer>(*sim, 0);
            auto* session = dynamic_cast<CLocalSession*>(local.get());
            ASSERT_TRUE(session);
            session->CreateTelnetTransport("127.0.0.1", std::to_string(tcp->Port()), telnet);
            ASSERT_TRUE(telnet);
        } else {
            pty = std::make_unique<devsim::PtyServer>(*sim);
            MapComPort(1, pty->Path());
            app->SetControlValue("Comm1Enable", true);
            app->SetControlValue("MaxSynchSpeed", std::string("9600"));
            app->SetControlValue("SynchFlowControl", std::string("0"));
            ASSERT_TRUE(std::dynamic_pointer_cast<CDataComm>(dataComm)->CreateTransports(true));
        }
    }

    bool Autoscan() { return app->Autoscan(telnet ? std::dynamic_pointer_cast<IDocument>(telnet) : DocumentRef()); }

    DocumentRef DeviceDocument(const std::shared_ptr<CProject>& project) const {
        if (!project) return nullptr;
        for (std::int16_t c = 1; c <= project->DeviceChainCount(); ++c)
            for (const auto& d : project->DeviceChain(c)->Devices())
                if (auto doc = std::dynamic_pointer_cast<IDocument>(d); doc && dynamic_cast<IDevice*>(doc.get()))
                    return doc;
        return nullptr;
    }

    // Everything the device keeps, one line a setting, a preset's line or a macro's line.
    Lines Stores() const {
        if (dq57) return dq57->SortedLines();
        Lines lines = mixer->SettingLines();
        for (int p = 0; p < devsim::Dq3612Device::kPresets; ++p)
            for (const auto& [key, value] : mixer->Preset(p))
                lines.push_back("preset " + std::to_string(p) + ": " + key + "=" + value);
        return lines;
    }

    // The settings in which the document and the device differ (the stored presets compared apart).
    Lines DocumentAgainstDevice(const DocumentRef& doc) {
        if (dq57) return DifferencesFromSim(doc, *dq57);
        return OlderDifferencesFromSim(doc, *mixer, factory, doc->Parent());
    }

    // The attributes a compare found different.
    static Lines ComparedDifferent(const DocumentRef& doc) {
        Lines different;
        for (const auto& attribute : doc->AttributeStore()->Store()->Attributes())
            if (attribute->CompareDifferent() && attribute->Hardware() && !OwnBusLabel(doc, attribute->Name()))
                different.push_back(attribute->Name());
        return different;
    }

    // The settings a DQ57xx settings text sets, read as the document reads a stored preset.
    static CDQReplyParser::Captured Settings(IDQ57xx& engine, const std::string& text) {
        CDQReplyParser::Captured values;
        std::size_t from = 0;
        while (from < text.size()) {
            std::size_t end = text.find('\r', from);
            if (end == std::string::npos) end = text.size();
            const std::string line = text.substr(from, end - from);
            from = end + 1;
            if (line.empty()) continue;
            try {
                CDQReplyParser(engine, line, values).Handle();
            } catch (const vb::VBError&) {
                values["unreadable line " + line] = vb::Variant(true);
            }
        }
        return values;
    }

    // Each stored user preset of the DQ57xx device against the document's: the device keeps every setting
    // of the document's preset (but those it never keeps in one) at the document's value, and no other.
    // A device that may hold presets of its own (another unit) keeps those the document holds none of.
    Lines PresetsAgainstDevice(const DocumentRef& doc, bool deviceHoldsMore = false) {
        Lines out;
        auto& engine = dynamic_cast<IDQ57xx&>(*doc);
        for (int n = 16; n <= 47; ++n) {
            const std::string key = "Preset" + std::to_string(n) + "Contents";
            const std::string ours = vb::CStr(doc->AttributeStore()->GetValue(key));
            std::string theirs;
            for (const auto& line : dq57->Preset(n)) theirs += line + "\r";
            if (ours.empty() || theirs.empty()) {
                if (ours.empty() != theirs.empty() && !(ours.empty() && deviceHoldsMore))
                    out.push_back(key + (ours.empty() ? ": empty in the document" : ": empty on the device"));
                continue;
            }
            const auto mine = Settings(engine, ours);
            const auto device = Settings(engine, theirs);
            for (const auto& [name, value] : mine) {
                const auto other = device.find(name);
                if (other == device.end()) {
                    if (!NotKeptInAPreset().count(name)) out.push_back(key + ": " + name + " not kept");
                } else if (!SameValueText(value, other->second)) {
                    out.push_back(key + ": " + name + " " + vb::CStr(value) + " against " + vb::CStr(other->second));
                }
            }
            for (const auto& [name, value] : device)
                if (!mine.count(name)) out.push_back(key + ": " + name + " only on the device");
        }
        return out;
    }

    // The DQ3612's presets against the document's texts, setting by setting as the document reads them.
    Lines MixerPresetsAgainstDevice(const DocumentRef& doc) {
        Lines out;
        for (int p = 0; p < devsim::Dq3612Device::kPresets; ++p) {
            const std::string key = "Preset" + std::to_string(p) + "Contents";
            const std::string ours = vb::CStr(doc->AttributeStore()->GetValue(key));
            if (ours.empty()) continue;  // the document did not read it: the device keeps its own
            std::string theirs;
            for (const auto& k : mixer->Keys())
                if (mixer->Preset(p).count(k)) theirs += k + mixer->Preset(p).at(k) + "\r";
            auto a = factory->CreateDocument("a", "CDQ3612", doc->Parent());
            auto b = factory->CreateDocument("b", "CDQ3612", doc->Parent());
            dynamic_cast<IDevice&>(*a).RestoreSettingsFromString(ours);
            dynamic_cast<IDevice&>(*b).RestoreSettingsFromString(theirs);
            for (const auto& attribute : a->AttributeStore()->Store()->Attributes()) {
                const std::string& name = attribute->Name();
                if (!attribute->Hardware() || name == "Version" || name == "Setup" || name == "ACKMode" ||
                    name == "ErrorReporting" || vb::Left(name, 6) == "Preset")
                    continue;
                const std::string theirValue = vb::CStr(b->AttributeStore()->GetValue(name));
                if (vb::CStr(attribute->Value()) != theirValue)
                    out.push_back(key + ": " + name + " " + vb::CStr(attribute->Value()) + " against " + theirValue);
            }
            factory->DestroyDocument(a);
            factory->DestroyDocument(b);
        }
        return out;
    }

    // Edits of a DQ57xx document, offline, with what another device of the model filled from the run's
    // draws holds: a third of the settings, labels and logic in which the two differ, the outputs' mute
    // every other time, some stored presets replaced by the other device's or stored anew from the edited
    // settings, and some macros replaced. Nothing is deleted: an upload writes what the document stores and
    // leaves alone what it does not. What was edited is counted into `what`.
    void EditDq57xx(const DocumentRef& doc, Draws& draws, std::ostringstream& what) {
        devsim::Dq57xxDevice other(dq57->Profile(), dq57->Number(), dq57->Firmware());
        other.Seed(draws.Rng(), draws.Between(1, 4), draws.Between(1, 8));
        const DocumentRef reference = DocumentFromSim(doc, other);
        auto& store = *doc->AttributeStore();
        int settings = 0;
        for (const auto& attribute : store.Store()->Attributes()) {
            if (!EditedByTheCampaign(*attribute) || OwnBusLabel(doc, attribute->Name())) continue;
            const vb::Variant theirs = reference->AttributeStore()->GetValue(attribute->Name());
            if (DataSourceValuesEqual(attribute->Value(), theirs) || !draws.Chance(1.0 / 3)) continue;
            if (attribute->Name() == "GlobalMute") continue;  // drawn below, every other time
            store.SetControlValue(attribute->Name(), theirs);
            ++settings;
        }
        const bool mute = draws.Chance(0.5);
        if (mute) store.SetControlValue("GlobalMute", vb::Variant(!vb::CBool(store.GetValue("GlobalMute"))));
        auto& engine = dynamic_cast<IDQ57xx&>(*doc);
        std::vector<int> theirPresets;
        for (int n = 16; n <= 47; ++n)
            if (!other.Preset(n).empty()) theirPresets.push_back(n);
        int replaced = 0, stored = 0;
        for (int n = 16; n <= 47; ++n) {
            const int pick = draws.Between(0, 15);
            if (pick < 2 && !theirPresets.empty()) {
                std::string text;
                for (const auto& line : other.Preset(theirPresets[static_cast<std::size_t>(n) % theirPresets.size()]))
                    text += line + "\r";
                store.SetControlValue("Preset" + std::to_string(n) + "Contents", vb::Variant(text));
                ++replaced;
            } else if (pick == 2) {
                engine.StorePreset(static_cast<std::int16_t>(n));
                ++stored;
            }
        }
        std::vector<int> theirMacros;
        for (int m = 0; m <= 255; ++m)
            if (!other.Macro(m).empty()) theirMacros.push_back(m);
        int macros = 0;
        for (int m = 0; m <= 255 && !theirMacros.empty(); ++m) {
            if (!draws.Chance(0.03)) continue;
            std::string text;
            for (const auto& line : other.Macro(theirMacros[static_cast<std::size_t>(m) % theirMacros.size()]))
                text += (text.empty() ? "" : "\r") + line;
            store.SetControlValue("Macro" + std::to_string(m) + "Contents", vb::Variant(text));
            ++macros;
        }
        reference->Destroy();
        what << " edits=" << settings << (mute ? "+mute" : "") << " presets=" << replaced << "+" << stored
             << " macros=" << macros;
    }

    // The same for the DQ3612: settings another mixer holds, and some of its presets (or the edited
    // settings stored as a preset, offline).
    void EditMixer(const DocumentRef& doc, Draws& draws, std::ostringstream& what) {
        devsim::Dq3612Device other(number);
        other.Seed(draws.Between(1, 100000));
        std::string text;
        for (const auto& key : other.Keys())
            if (key != "SWVER") text += key + other.Get(key) + "\r";
        auto reference = factory->CreateDocument("reference", "CDQ3612", doc->Parent());
        dynamic_cast<IDevice&>(*reference).RestoreSettingsFromString(text);
        auto& store = *doc->AttributeStore();
        int settings = 0;
        for (const auto& attribute : store.Store()->Attributes()) {
            if (!EditedByTheCampaign(*attribute)) continue;
            const vb::Variant theirs = reference->AttributeStore()->GetValue(attribute->Name());
            if (vb::CStr(attribute->Value()) == vb::CStr(theirs) || !draws.Chance(1.0 / 3)) continue;
            store.SetControlValue(attribute->Name(), theirs);
            ++settings;
        }
        factory->DestroyDocument(reference);
        int replaced = 0, stored = 0;
        auto& mixerDoc = dynamic_cast<CDQ3612&>(*doc);
        for (int p = 0; p < devsim::Dq3612Device::kPresets; ++p) {
            const int pick = draws.Between(0, 5);
            if (pick < 2) {
                std::string preset;
                for (const auto& key : other.Keys())
                    if (other.Preset(p).count(key)) preset += key + other.Preset(p).at(key) + "\r";
                store.SetControlValue("Preset" + std::to_string(p) + "Contents", vb::Variant(preset));
                ++replaced;
            } else if (pick == 2) {
                mixerDoc.SaveToNV(static_cast<std::int16_t>(p));
                ++stored;
            }
        }
        what << " edits=" << settings << " presets=" << replaced << "+" << stored;
    }

    // One run: the round trip, then the edited round trip. The invariants broken go into broken.
    void Run(const CampaignModel& model, std::uint32_t seed, Broken& broken, std::string& drawn) {
        Draws draws(seed);
        Plug(model, seed, draws, drawn);
        if (HasFatalFailure()) return;
        // The scan's quiet reads run on the virtual clock while the kernel hands the loopback bytes over in
        // its own time, so on a loaded machine a scan may miss the device's answer: the run looks again (the
        // device is as it was), and only a device never found is a broken run.
        int scans = 1;
        while (!Autoscan() && scans < 4) ++scans;
        if (scans > 1) drawn += " scans=" + std::to_string(scans);
        auto project = Workspace()->ActiveProject();
        const DocumentRef doc = DeviceDocument(project);
        if (!doc) return broken.Add("found", "no device document");
        if (!project->Online()) return broken.Add("downloaded", "offline after the autoscan: " + Joined(boxes));
        broken.AddLines("downloaded whole", DocumentAgainstDevice(doc));

        const Lines before = Stores();
        project->SetOnline(false);
        project->Synchronize(nullptr, "Upload");
        if (!project->Online()) broken.Add("uploaded", "offline after the upload: " + Joined(boxes));
        broken.AddLines("the upload keeps the device's stores", Changed(before, Stores()));
        Compare(project, doc, broken, "nothing compares different", {});

        // Edited, then uploaded: the device holds what the document holds. The outputs' mute stays the
        // device's own: an upload does not mute or unmute a running device.
        project->SetOnline(false);
        std::ostringstream edits;
        if (dq57) EditDq57xx(doc, draws, edits);
        else EditMixer(doc, draws, edits);
        drawn += edits.str();
        const std::string liveMute = dq57 ? dq57->Get("GMUTEO") : std::string();
        boxes.clear();
        project->Synchronize(nullptr, "Upload");
        if (!project->Online()) broken.Add("edits uploaded", "offline after the upload: " + Joined(boxes));
        Lines differences;
        for (const auto& line : DocumentAgainstDevice(doc))
            if (vb::Left(line, 6) != "Preset" && vb::Left(line, 11) != "GlobalMute:" && !SameText(line) &&
                Hardware(doc, line))
                differences.push_back(line);
        broken.AddLines("the device holds the edits", differences);
        broken.AddLines("the device stores the edited presets",
                        dq57 ? PresetsAgainstDevice(doc) : MixerPresetsAgainstDevice(doc));
        if (dq57 && dq57->Get("GMUTEO") != liveMute)
            broken.Add("the outputs' mute stays", "GMUTEO " + liveMute + " became " + dq57->Get("GMUTEO"));
        const bool muteDiffers = dq57 && vb::CBool(doc->AttributeStore()->GetValue("GlobalMute")) != (liveMute == "1");
        Compare(project, doc, broken, "nothing compares different after the edits",
                muteDiffers ? Lines{"GlobalMute"} : Lines{});
        // Seeds 0 and 1 of the DQ5790, DQ5713 and DQ5712 found a second unit's live mute and its presets'
        // mutes coming out as the project's, while the upload measured them against the project.
        if (dq57) IntoASecondDevice(model, project, doc, draws, broken, drawn);
    }

    // The project sent into a second unit of the model that holds stores of its own (its outputs' live
    // mute against the project's, presets with their own mutes, macros), as an installer sends a prepared
    // project to a replacement: the unit takes the same address behind the same adapter. Afterwards it holds
    // every setting, preset and macro the document holds, keeps what the document holds none of, and its
    // outputs' live mute stays its own.
    void IntoASecondDevice(const CampaignModel& model, const std::shared_ptr<CProject>& project, const DocumentRef& doc,
                           Draws& draws, Broken& broken, std::string& drawn) {
        project->SetOnline(false);
        const int port = tcp->Port();
        tcp.reset();
        auto second = std::make_unique<devsim::SimChain>();
        devsim::Dq57xxDevice& unit = second->Add(model.Simulated, number, dq57->Firmware());
        const int presets = draws.Between(1, 4), macros = draws.Between(4, 12);
        unit.Seed(draws.Rng(), presets, macros);
        unit.Set("GMUTEO", vb::CBool(doc->AttributeStore()->GetValue("GlobalMute")) ? "0" : "1");
        second->SetReportInterval(0);
        sim = std::move(second);
        dq57 = &unit;
        tcp = std::make_unique<devsim::TcpServer>(*sim, port);
        drawn += " second=" + std::to_string(presets) + "/" + std::to_string(macros);

        // What of the unit the document holds nothing for: its own presets and macros, which stay.
        std::map<std::string, std::string> own;
        auto& store = *doc->AttributeStore();
        for (int n = 16; n <= 47; ++n)
            if (vb::CStr(store.GetValue("Preset" + std::to_string(n) + "Contents")).empty())
                own["preset " + std::to_string(n)] = Joined(unit.Preset(n));
        for (int m = 0; m <= 255; ++m)
            if (vb::CStr(store.GetValue("Macro" + std::to_string(m) + "Contents")).empty())
                own["macro " + std::to_string(m)] = Joined(unit.Macro(m));
        const std::string liveMute = unit.Get("GMUTEO");
        boxes.clear();
        project->Synchronize(nullptr, "Upload");
        if (!project->Online()) broken.Add("sent into a second device", "offline after the upload: " + Joined(boxes));
        Lines differences;
        for (const auto& line : DocumentAgainstDevice(doc)) {
            const std::string name = line.substr(0, line.find(": "));
            const bool heldByTheUnit = (vb::Left(name, 5) == "Macro" || vb::Left(name, 6) == "Preset") &&
                                       vb::EndsWith(name, "Contents") && vb::CStr(store.GetValue(name)).empty();
            // What no upload writes (the unit's label, speed, locks, fan, reports) stays the unit's own.
            const auto attribute = store.Store()->GetAttribute(name);
            const bool written = attribute && (EditedByTheCampaign(*attribute) || vb::Left(name, 5) == "Macro");
            if (vb::Left(line, 6) != "Preset" && name != "GlobalMute" && written && !heldByTheUnit && !SameText(line))
                differences.push_back(line);
        }
        broken.AddLines("the second device holds the project", differences);
        broken.AddLines("the second device stores the project's presets", PresetsAgainstDevice(doc, true));
        Lines lost;
        for (const auto& [what, lines] : own) {
            const int n = std::stoi(what.substr(what.find(' ') + 1));
            if (Joined(what[0] == 'p' ? unit.Preset(n) : unit.Macro(n)) != lines) lost.push_back(what + " of the second device changed");
        }
        broken.AddLines("the second device keeps its own", lost);
        if (unit.Get("GMUTEO") != liveMute)
            broken.Add("the second device's mute stays", "GMUTEO " + liveMute + " became " + unit.Get("GMUTEO"));
    }

    // A compare that reads the whole device and finds nothing but the differences expected.
    void Compare(const std::shared_ptr<CProject>& project, const DocumentRef& doc, Broken& broken,
                 const std::string& invariant, const Lines& expected) {
        boxes.clear();
        project->Synchronize(nullptr, "Compare");
        std::erase_if(boxes, [](const std::string& box) { return box.find("Download DQ3612 presets?") != std::string::npos; });
        if (!boxes.empty()) broken.Add(invariant, "the compare said " + Joined(boxes));
        Lines different = ComparedDifferent(doc);
        for (const auto& name : expected) std::erase(different, name);
        broken.AddLines(invariant, different);
    }

    // A difference "key: a against b" whose two values read the same (a number the device reported in
    // its single form against the same number read from a list).
    static bool SameText(const std::string& difference) {
        const std::size_t colon = difference.find(": ");
        const std::size_t against = difference.rfind(" against ");
        if (colon == std::string::npos || against == std::string::npos || against < colon) return false;
        return difference.substr(colon + 2, against - colon - 2) == difference.substr(against + 9);
    }

    // Whether the difference "key: ..." names a setting of the device (the per-pin polarities the pages keep
    // beside the device's polarity text are none).
    static bool Hardware(const DocumentRef& doc, const std::string& difference) {
        const auto attribute = doc->AttributeStore()->Store()->GetAttribute(difference.substr(0, difference.find(": ")));
        return attribute && attribute->Hardware();
    }

    static std::string Joined(const Lines& lines) {
        std::string out;
        for (const auto& line : lines) out += (out.empty() ? "" : " / ") + vb::Replace(line, "\r\n", " ");
        return out.empty() ? "no message" : out;
    }

    std::unique_ptr<devsim::SimChain> sim;
    devsim::Dq57xxDevice* dq57 = nullptr;
    devsim::Dq3612Device* mixer = nullptr;
    int number = 0;
    std::unique_ptr<devsim::TcpServer> tcp;
    std::unique_ptr<devsim::PtyServer> pty;
    std::shared_ptr<CTelnetTransport> telnet;
    Lines boxes;
};

TEST_P(PresetRoundTrip, UploadKeepsEveryStoreAndTakesEveryEdit) {
    const CampaignModel& model = GetParam();
    const std::string filter = std::string(kSuite) + "/PresetRoundTrip.UploadKeepsEveryStoreAndTakesEveryEdit/" +
                               model.Name;
    for (const std::uint32_t seed : CampaignSeeds()) {
        std::printf("CAMPAIGN-START %s seed=%u\n", kSuite, seed);
        std::fflush(stdout);
        const platform::Milliseconds start = platform::TickCount();
        Broken broken;
        std::string drawn;
        Run(model, seed, broken, drawn);
        std::printf("CAMPAIGN %s seed=%u %s end=%lld broke=%s\n", kSuite, seed, drawn.c_str(),
                    static_cast<long long>(platform::TickCount() - start), broken.Names().c_str());
        std::fflush(stdout);
        if (broken.Any())
            ADD_FAILURE() << model.Name << " seed " << seed << " (" << drawn << ") broke:" << broken.Why()
                          << "\n  replay: MW_CAMPAIGN_SEED=" << seed << " build/bin/models_tests --gtest_filter='"
                          << filter << "'";
        TearDown();
        SetUp();
    }
}

INSTANTIATE_TEST_SUITE_P(PresetRoundTripCampaign, PresetRoundTrip, ::testing::ValuesIn(kCampaignModels),
                         [](const ::testing::TestParamInfo<CampaignModel>& row) { return std::string(row.param.Name); });

} // namespace
} // namespace mwtest
