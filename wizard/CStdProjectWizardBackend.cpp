/*
 * Supplies the routing of a design without zones to a project generation run: the crosspoints of
 * each input channel and submix, the submix labels and the bus names. GenerateDevicesAndAttributes
 * starts the run by handing a new build to GenerateProject, and the private overrides are the
 * steps that vary with the kind of design. Each device first has the buses of the other devices
 * opened into its submixes and then its power-on preset saved. Bus outputs are named only at the
 * end, over the whole chain. The class keeps no state of its own here; the choice to route stereo
 * separately is asked for at each use.
 */
#include "wizard/CStdProjectWizardBackend.h"

#include <cstdio>

#include "devicefamily/DQ57xxModel.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/IAttributeStore.h"
#include "project/CDeviceChain.h"
#include "wizard/CDeviceSpec.h"
#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"
#include "wizard/CrosspointRules.h"
#include "wizard/GenerationSupport.h"
#include "wizard/MacroGeneration.h"
#include "wizard/ProjectBuild.h"

using generation::Int;
using generation::kBusOutputs;

namespace {

// Null means that the title has no standard name, and SetBusOutputLabels then leaves that output's
// label untouched.
const char* StandardBusLabel(const std::string& title) {
    if (title == "P") return "Bus Phones";
    if (title == "W") return "Bus Mics";
    if (title == "X") return "Bus Mono";
    if (title == "Y") return "Bus Stereo L";
    if (title == "Z") return "Bus Stereo R";
    return nullptr;
}

}  // namespace

std::shared_ptr<CProject> CStdProjectWizardBackend::GenerateDevicesAndAttributes(const std::string& summary) {
    generation::ProjectBuild build;
    return GenerateProject(build, summary);
}

void CStdProjectWizardBackend::GenerateMacros(const DocumentRef& device, CDeviceSpec& spec,
                                              const DeviceList& devices) {
    macros::Generate(device, spec, devices, {false, HMP6200Connected(), RouteStereoSeparately()});
}

void CStdProjectWizardBackend::FinishDevice(const DocumentRef& device, CDeviceSpec& spec) {
    // The crosspoints must be written before the preset is saved, or the preset would not hold
    // them.
    SetBusSubMixCrosspoints(device, spec, *DeviceCollection());
    SavePowerOnPreset(device);
}

// The labels come after every device's power-on preset, so that no preset holds them.
void CStdProjectWizardBackend::FinishChain(generation::ProjectBuild& build) {
    for (const auto& device : build.Chain()->Devices()) SetBusOutputLabels(device);
}

// These five titles, a bus letter followed by M0, are also spelled out in SubMixLabel and
// SetInputCrosspoints; a change to the set has to be made in all three.
bool CStdProjectWizardBackend::RoutesSubMix(const std::string& title) const {
    return title == "PM0" || title == "WM0" || title == "XM0" || title == "YM0" || title == "ZM0";
}

std::string CStdProjectWizardBackend::SubMixLabel(const std::string& title) const {
    if (title == "PM0") return "SubMix Phones";
    if (title == "WM0") return "SubMix Mics";
    if (title == "XM0") return "SubMix Mono";
    if (title == "YM0") return "SubMix Stereo L";
    if (title == "ZM0") return "SubMix Stereo R";
    return "-";
}

void CStdProjectWizardBackend::SetInputCrosspoints(const DocumentRef& device, CDeviceSpec& spec,
                                                   const std::string& channel, const CInputSpec* input) {
    using namespace crosspoints;
    const bool rss = RouteStereoSeparately();
    const Row row{device, spec, channel, input, rss};
    // Without an input the channel is taken for a submix and its title picks the rules; PM0 and
    // XM0 share one set. Any other title writes nothing.
    if (!input) {
        if (channel == "PM0" || channel == "XM0") WriteRow(row, PhonesOrMonoSubMixRules(rss), false);
        else if (channel == "WM0") SetMicsSubMixCrosspoints(row);
        else if (channel == "YM0") SetStereoLeftSubMixCrosspoints(row);
        else if (channel == "ZM0") SetStereoRightSubMixCrosspoints(row);
        return;
    }
    // Classes 1 and 2 are the wired and wireless microphones, and only they get echo cancelling
    // here.
    if (input->IsClass(1) || input->IsClass(2)) {
        WriteRow(row, MicRules(*input, rss), true);
        SetEchoCancelling(row);
    } else {
        SetLineCodecOrPhoneCrosspoints(row, {MonoLineRules, MonoCodecRules});
    }
}

void CStdProjectWizardBackend::SetFreeMicCrosspoints(const DocumentRef& device, CDeviceSpec& spec,
                                                     const std::string& channel) {
    // There is no input to describe the microphone, so the row carries null and the rules come
    // from FreeMicRules, which asks for none.
    const crosspoints::Row row{device, spec, channel, nullptr, RouteStereoSeparately()};
    crosspoints::WriteRow(row, crosspoints::FreeMicRules(), true);
    crosspoints::SetEchoCancelling(row);
}

void CStdProjectWizardBackend::SetBusSubMixCrosspoints(const DocumentRef& device, CDeviceSpec& spec,
                                                       const DeviceList& devices) {
    auto* store = generation::StoreOf(device);
    if (!store) return;
    for (const auto& other : devices.Items()) {
        // Compares addresses, so spec must be the very object held in devices; a copy would be
        // treated as another device.
        if (other.get() == &spec) continue;
        const std::string slot = generation::LastOne(other->Address());
        for (const char* bus : {"P", "W", "X", "Y", "Z"}) {
            // Only buses that the other device transmits on are opened; the crosspoints of the
            // rest are not written.
            if (!generation::TransmitsOn(other->Address(), bus)) continue;
            // For slot "2" and bus W the key is "MatrixWB2WM0", and the values go to
            // "MatrixWB2WM0Gain" and "MatrixWB2WM0Mute".
            const std::string key = "Matrix" + std::string(bus) + "B" + slot + bus + "M0";
            store->SetDeviceValue(key + "Gain", Int(0));
            store->SetDeviceValue(key + "Mute", false);
        }
    }
}

void CStdProjectWizardBackend::SetBusOutputLabels(const DocumentRef& device) {
    auto* engine = generation::EngineOf(device);
    auto* store = generation::StoreOf(device);
    // The titles come from the engine and the labels go to the store, so a device that lacks
    // either is skipped.
    if (!engine || !store) return;
    for (const auto& signal : engine->Signals(kBusOutputs)->Items())
        if (const char* label = StandardBusLabel(signal->Title()))
            store->SetDeviceValue("Output" + signal->Title() + "Label", label);
}
