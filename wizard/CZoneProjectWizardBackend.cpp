/*
 * Generates a design whose microphones reach the loudspeakers zone by zone, with gains taken from
 * a table of microphone zones against amplifier zones. Work runs in two stages: rows, labels and
 * macros are written per device, then FinishChain links the devices over their buses. The stages
 * share state, because routing a microphone records on its zone which bus it was sent to, and the
 * bus stage reads that record. Inputs therefore have to be routed before FinishChain runs. Values
 * end up in each device's attribute store under keys composed from bus and sub-mix titles.
 */
#include "wizard/CZoneProjectWizardBackend.h"

#include <algorithm>
#include <cstdio>

#include "comm/IDevice.h"
#include "devicefamily/DQ57xxModel.h"
#include "devicefamily/DQMatrixWalk.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/IAttributeStore.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "wizard/CDeviceSpec.h"
#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"
#include "wizard/CZoneSpec.h"
#include "wizard/GenerationSupport.h"
#include "wizard/MacroGeneration.h"
#include "wizard/ProjectBuild.h"
#include "wizard/ZoneCrosspointRules.h"

using generation::Int;
using generation::kBusOutputs;

namespace {

// A step that fails is passed over and the next one runs.
template <typename Body>
void Skipping(Body&& body) {
    // Holds back just exceptions derived from std::exception; any other type still leaves. Nothing
    // is rolled back, so values written before the throw stay in the store.
    try {
        body();
    } catch (const std::exception&) {
    }
}

}  // namespace

// Matches the whole string, capitals only: "W" gives 2, while "w", "WB" or an empty string gives
// 0.
std::int16_t CZoneProjectWizardBackend::MaxSubMixNumber(const std::string& busLetter) {
    if (busLetter == "P") return 1;
    if (busLetter == "W" || busLetter == "X" || busLetter == "Y" || busLetter == "Z") return 2;
    return 0;
}

// Looks up the row by the microphone zone's key, then the cell by the amplifier zone's key, so the
// arguments can't be swapped. Null means no table, no row or no cell, and callers have to test for
// it before reading the gain.
std::shared_ptr<CZoneCrosspoint> CZoneProjectWizardBackend::Cell(const CZoneSpec& micZone,
                                                                 const CZoneSpec& ampZone) const {
    if (!mTable || !mTable->Contains(micZone.Key())) return nullptr;
    auto& row = mTable->Item(micZone.Key())->Collection();
    return row.Contains(ampZone.Key()) ? row.Item(ampZone.Key()) : nullptr;
}

// The base class's reason comes first, and an empty string means generation can go ahead. Only the
// presence of rows is tested here: a table with gaps passes, and Cell returns null for the pairs
// it lacks.
std::string CZoneProjectWizardBackend::MissingInputs() const {
    std::string reason = IProjectWizardBackend::MissingInputs();
    if (!reason.empty()) return reason;
    if (!mZones || mZones->Count() == 0) return "The design has no sound-reinforcement zones.";
    if (!mTable || mTable->Count() == 0) return "The design has no zone gain matrix.";
    return {};
}

// Returns null, with no report attempted, when no project was generated. The build object has to
// outlive the generation step because the routing report reads its chain.
std::shared_ptr<CProject> CZoneProjectWizardBackend::GenerateDevicesAndAttributes(const std::string& summary) {
    generation::ProjectBuild build;
    auto project = GenerateProject(build, summary);
    if (!project) return nullptr;
    // The project is whole from here on: a report that fails is told about and the project still returned.
    std::string reason;
    // Needs both a file name and the flag; if either is missing the report is left out silently.
    if (!ZoneTableFileName.empty() && CreateZonesReport) {
        try {
            if (!WriteZoneGainReport(ZoneTableFileName, reason)) generation::ShowReportNotWritten(ZoneTableFileName, reason);
        } catch (const std::exception& error) {
            generation::ShowReportNotWritten(ZoneTableFileName, generation::ReasonOf(error));
        }
    }
    // Has a try block of its own, so trouble with the zone gain report doesn't stop this one.
    if (!ZoneRoutingFileName.empty() && CreateRoutingReport) {
        try {
            if (!WriteZoneRoutingReport(ZoneRoutingFileName, build.Chain(), reason))
                generation::ShowReportNotWritten(ZoneRoutingFileName, reason);
        } catch (const std::exception& error) {
            generation::ShowReportNotWritten(ZoneRoutingFileName, generation::ReasonOf(error));
        }
    }
    return project;
}

void CZoneProjectWizardBackend::GenerateMacros(const DocumentRef& device, CDeviceSpec& spec,
                                               const DeviceList& devices) {
    macros::Generate(device, spec, devices, {true, HMP6200Connected(), RouteStereoSeparately()});
}

// These labels depend on this device's own spec alone, so they can be set before the other devices
// are finished; whatever depends on the other devices waits for FinishChain.
void CZoneProjectWizardBackend::FinishDevice(const DocumentRef& device, CDeviceSpec& spec) {
    SetBusOutputLabels(device, spec);
}

// Pairs each spec with the first device in the chain that has the same address. A spec with no
// such device gets neither bus crosspoints nor a preset.
void CZoneProjectWizardBackend::FinishChain(generation::ProjectBuild& build) {
    const DeviceList& devices = *DeviceCollection();
    std::vector<DocumentRef> order;
    for (const auto& spec : devices.Items()) {
        DocumentRef device;
        for (const auto& candidate : build.Chain()->Devices()) {
            auto* asDevice = generation::DeviceOf(candidate);
            if (asDevice && asDevice->Address() == spec->Address()) {
                device = candidate;
                break;
            }
        }
        if (!device) continue;
        SetZoneBusCrosspoints(device, *spec);
        SetStereoBusCrosspoints(device, *spec, devices);
        order.push_back(device);
    }
    // The power-on preset comes after the bus passes, so that a device powering up mixes the other
    // devices' zone and program buses as generated.
    for (const auto& device : order) SavePowerOnPreset(device);
    // Walks the whole chain rather than the paired list, so devices that matched no spec are
    // included.
    for (const auto& device : build.Chain()->Devices()) RefreshBusOutputLabels(device);
}

// The ten titles are the ones SetInputCrosspoints has a branch for when there is no input; a title
// added here needs a branch there, or its row stays unwritten.
bool CZoneProjectWizardBackend::RoutesSubMix(const std::string& title) const {
    for (const char* routed : {"PM0", "WM0", "XM0", "WM1", "XM1", "WM2", "XM2", "YM0", "YM1", "ZM0"})
        if (title == routed) return true;
    return false;
}

// WM1, WM2, XM1 and XM2 fall through to "-". SetZoneBusCrosspoints writes the amplifier zone's
// name to those labels where an enabled cell leads to them.
std::string CZoneProjectWizardBackend::SubMixLabel(const std::string& title) const {
    const bool rss = RouteStereoSeparately();
    if (title == "PM0") return "SubMix Phones";
    if (title == "WM0" || title == "XM0") return "SubMix All Mics";
    if (title == "YM0") return rss ? "SubMix Stereo L" : "SubMix Mono/L";
    if (title == "ZM0") return rss ? "SubMix Stereo R" : "SubMix Mono/R";
    if (title == "YM1") return rss ? "SubMix Mono" : "-";
    return "-";
}

void CZoneProjectWizardBackend::SetInputCrosspoints(const DocumentRef& device, CDeviceSpec& spec,
                                                    const std::string& channel, const CInputSpec* input) {
    using namespace crosspoints;
    const bool rss = RouteStereoSeparately();
    const Row row{device, spec, channel, input, rss};
    // An input whose routing fails keeps what was written of its row; generation goes on.
    Skipping([&] {
        // Without an input the channel title picks the rules; a title with no branch writes
        // nothing.
        if (!input) {
            if (channel == "PM0") SetPhonesSubMixCrosspoints(row);
            else if (channel == "WM0" || channel == "XM0") SetMicsSubMixCrosspoints(row);
            else if (channel == "WM1" || channel == "XM1" || channel == "WM2" || channel == "XM2")
                WriteRow(row, AmpZoneSubMixRules(channel, spec.AmpZoneAlpha, spec.AmpZoneBeta), false);
            else if (channel == "YM0") SetStereoLeftSubMixCrosspoints(row);
            else if (channel == "YM1") WriteRow(row, ZoneMonoSubMixRules(rss), false);
            else if (channel == "ZM0") SetStereoRightSubMixCrosspoints(row);
            return;
        }
        if (input->IsClass(1) || input->IsClass(2)) SetZoneMicCrosspoints(row);
        else SetLineCodecOrPhoneCrosspoints(row, {ZoneMonoLineRules, ZoneMonoCodecRules});
    });
}

// Builds a rule list for one microphone and hands it to WriteRow. Outputs that are absent from the
// spec lead to the buses, classes 7 and 8 follow the zone table, and the other listed classes are
// gated whatever the zone.
void CZoneProjectWizardBackend::SetZoneMicCrosspoints(const crosspoints::Row& row) {
    using namespace crosspoints;
    CDeviceSpec& spec = row.Spec;
    const std::string key = row.Input->Key();
    auto* asDevice = generation::DeviceOf(row.Device);
    const std::string number = asDevice ? generation::LastOne(asDevice->Address()) : std::string();
    auto holds = [&key](const std::shared_ptr<CZoneSpec>& zone) { return zone && zone->FindInputByKey(key); };
    // The bus is recorded on the zone when the rule is applied, not when the list is built. Zone
    // and bus are captured by value because the returned lambda outlives this call.
    auto onBus = [](const std::shared_ptr<CZoneSpec>& zone, const std::string& bus) {
        return [zone, bus](const Output&) {
            zone->AddOutputBus(bus);
            return kGated;
        };
    };
    Rules rules;
    // Has to stand before the general rule for absent outputs, which matches the W and X outputs
    // too. With device number "3" the zone records "WB3", the name SetZoneBusCrosspoints later
    // takes apart.
    if (holds(spec.MicZoneAlpha))
        rules.push_back({[](const Output& o) { return o.Absent() && o.Is("W"); }, onBus(spec.MicZoneAlpha, "WB" + number)});
    if (holds(spec.MicZoneBeta))
        rules.push_back({[](const Output& o) { return o.Absent() && o.Is("X"); }, onBus(spec.MicZoneBeta, "XB" + number)});
    rules.push_back(Fixed([](const Output& o) { return o.Absent(); }, kCleared));
    rules.push_back(Fixed([](const Output& o) { return o.ClassIn({3, 9, 6, 5, 4}); }, kGated));
    rules.push_back({[](const Output& o) { return o.ClassIn({7, 8}); },
                     [this, &spec, holds](const Output& o) {
                         // Stays cleared for an amplifier output in neither of this device's
                         // zones, or when no enabled cell joins the zones.
                         Route route = kCleared;
                         // A microphone or output may belong to both zones, so up to four cells
                         // can apply, and the last enabled one wins. If alpha/alpha gives -6 and
                         // beta/beta gives -10, the route gets -10; a disabled beta/beta would
                         // leave -6.
                         for (const auto& micZone : {spec.MicZoneAlpha, spec.MicZoneBeta}) {
                             if (!holds(micZone)) continue;
                             for (const auto& ampZone : {spec.AmpZoneAlpha, spec.AmpZoneBeta}) {
                                 if (!ampZone || !ampZone->FindOutputByKey(o.Spec->Key())) continue;
                                 // A pair without a cell routes nothing, as a disabled one.
                                 const auto cell = Cell(*micZone, *ampZone);
                                 if (cell && cell->Enabled) route = Route{cell->Gain, cell->Mute, true};
                             }
                         }
                         return route;
                     }});
    WriteRow(row, rules, true);
    SetEchoCancelling(row);
}

// The row has no input and the rule list is empty, so no zone or bus is looked up; echo cancelling
// is still set, as for a microphone in use.
void CZoneProjectWizardBackend::SetFreeMicCrosspoints(const DocumentRef& device, CDeviceSpec& spec,
                                                      const std::string& channel) {
    const crosspoints::Row row{device, spec, channel, nullptr, RouteStereoSeparately()};
    crosspoints::WriteRow(row, {}, true);
    crosspoints::SetEchoCancelling(row);
}

void CZoneProjectWizardBackend::SetBusOutputLabels(const DocumentRef& device, CDeviceSpec& spec) {
    auto* engine = generation::EngineOf(device);
    auto* store = generation::StoreOf(device);
    if (!engine || !store) return;
    const bool rss = RouteStereoSeparately();
    for (const auto& signal : engine->Signals(kBusOutputs)->Items()) {
        const std::string& title = signal->Title();
        std::string label;
        // With stereo routed separately, the line input type decides: type 1 labels Y "Bus Mono"
        // and Z "-", type 2 labels them left and right, and any other type gives "-" on both.
        // Otherwise the type plays no part.
        if (title == "P") label = "Bus Phones";
        else if (title == "W") label = spec.MicZoneAlpha ? spec.MicZoneAlpha->Name : "-";
        else if (title == "X") label = spec.MicZoneBeta ? spec.MicZoneBeta->Name : "-";
        else if (title == "Y")
            label = !rss ? "Bus Mono/L" : spec.LineInputType == 1 ? "Bus Mono" : spec.LineInputType == 2 ? "Bus Stereo L" : "-";
        else if (title == "Z") label = !rss ? "Bus Mono/R" : spec.LineInputType == 2 ? "Bus Stereo R" : "-";
        else continue;
        store->SetDeviceValue("Output" + title + "Label", label);
    }
}

// Opens this device's sub-mixes to the microphone zones' buses. It relies on the bus names
// SetZoneMicCrosspoints recorded; a zone with none recorded writes nothing.
void CZoneProjectWizardBackend::SetZoneBusCrosspoints(const DocumentRef& device, CDeviceSpec& spec) {
    auto* store = generation::StoreOf(device);
    auto* engine = generation::EngineOf(device);
    auto* asDevice = generation::DeviceOf(device);
    if (!store || !engine || !asDevice || !mZones) return;
    // A device serving a microphone zone and an amplifier zone sends its own slot's zone on the bus, but
    // hears none of its own slot: that crosspoint does not exist on the device (its own microphones reach
    // its amplifiers through the matrix), so no upload could carry it. Only the slots the device's column
    // holds are written, as the upload and the device walk them.
    const int number = DQDeviceNumber(asDevice->Address());
    auto heard = [&](const std::string& bus, const std::string& subMix) {
        const auto column = DQMatrixBusSlotColumnTitles(*engine, subMix, number);
        return std::find(column.begin(), column.end(), bus) != column.end();
    };
    for (const auto& micZone : mZones->Items()) {
        if (micZone->Microphones().Count() == 0) continue;
        // The suffix ties the zone to its sub-mix number: alpha is mixed on WM1 and XM1, beta on
        // WM2 and XM2.
        for (const auto& zoneAndSuffix :
             {std::pair{spec.AmpZoneAlpha, std::string("1")}, std::pair{spec.AmpZoneBeta, std::string("2")}}) {
            const auto& ampZone = zoneAndSuffix.first;
            const std::string& suffix = zoneAndSuffix.second;
            Skipping([&] {
                if (!ampZone) return;
                const auto cell = Cell(*micZone, *ampZone);
                // A missing or disabled cell writes nothing at all, so the crosspoint and label
                // keep what they held.
                if (!cell || !cell->Enabled) return;
                for (const std::string& bus : micZone->OutputBusses().Items()) {
                    const std::string letter = bus.substr(0, 1);
                    if (letter != "W" && letter != "X") continue;
                    // Bus "WB3" heard in the beta zone gives sub-mix "WM2" and the keys
                    // "MatrixWB3WM2Mute" and "MatrixWB3WM2Gain".
                    const std::string subMix = letter + "M" + suffix;
                    if (heard(bus, subMix)) {
                        store->SetDeviceValue("Matrix" + bus + subMix + "Mute", cell->Mute);
                        store->SetDeviceValue("Matrix" + bus + subMix + "Gain", Int(cell->Gain));
                    }
                    // Outside the slot test, so the sub-mix is named even when this particular bus
                    // isn't in the device's column.
                    store->SetDeviceValue("SubMix" + subMix + "Label", ampZone->Name);
                }
            });
        }
    }
}

void CZoneProjectWizardBackend::SetStereoBusCrosspoints(const DocumentRef& device, CDeviceSpec& spec,
                                                        const DeviceList& devices) {
    auto* store = generation::StoreOf(device);
    if (!store) return;
    const bool rss = RouteStereoSeparately();
    // Mutes all eight slots before the loop below opens those in use; run afterwards, it would
    // close them again. The YM1 crosspoints aren't reset here.
    if (rss) {
        for (int i = 0; i <= 7; ++i) {
            const std::string n = std::to_string(i);
            store->SetDeviceValue("MatrixYB" + n + "YM0Mute", true);
            store->SetDeviceValue("MatrixYB" + n + "YM0Gain", Int(0));
            store->SetDeviceValue("MatrixZB" + n + "ZM0Mute", true);
            store->SetDeviceValue("MatrixZB" + n + "ZM0Gain", Int(0));
        }
    }
    for (const auto& other : devices.Items()) {
        // Compares object identity, so spec has to be the very element held in devices. A copy
        // would pass for another device, and the device's own slot would be opened.
        if (other.get() == &spec) continue;
        // A slot number is shared by a model that sends on P alone and one that sends on W to Z: only a
        // device that sends on the Y and Z buses fills the slot.
        if (!generation::TransmitsOnWXYZBuses(other->Address())) continue;
        const std::string d = generation::LastOne(other->Address());
        // Without separate stereo, any other device sending on these buses is opened on both YM0
        // and ZM0, whatever its line input type. With it, type 2 in slot 3 unmutes
        // "MatrixYB3YM0Mute" and "MatrixZB3ZM0Mute", type 1 just "MatrixYB3YM1Mute", and other
        // types nothing.
        if (!rss || other->LineInputType == 2) {
            store->SetDeviceValue("MatrixYB" + d + "YM0Mute", false);
            store->SetDeviceValue("MatrixZB" + d + "ZM0Mute", false);
        } else if (other->LineInputType == 1) {
            store->SetDeviceValue("MatrixYB" + d + "YM1Mute", false);
        }
    }
}

// Leaves each label as it was, but writes it twice: the dash in between makes the final write a
// change of value, unless the label was "-" already.
void CZoneProjectWizardBackend::RefreshBusOutputLabels(const DocumentRef& device) {
    auto* engine = generation::EngineOf(device);
    auto* store = generation::StoreOf(device);
    if (!engine || !store) return;
    for (const auto& signal : engine->Signals(kBusOutputs)->Items()) {
        const std::string& title = signal->Title();
        if (title != "P" && title != "W" && title != "X" && title != "Y" && title != "Z") continue;
        const std::string key = "Output" + title + "Label";
        // Held as a copy and read before the dash is written, since the store no longer has the
        // label after that.
        const vb::Variant value = store->GetValue(key);
        store->SetDeviceValue(key, "-");
        store->SetDeviceValue(key, value);
    }
}
