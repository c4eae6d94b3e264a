#include "wizard/CStdProjectWizardBackend.h"

#include <cstdio>

#include "comm/IDevice.h"
#include "devicefamily/DQ57xxModel.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/IAttributeStore.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "wizard/CDeviceSpec.h"
#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"
#include "wizard/CrosspointRules.h"
#include "wizard/GenerationSupport.h"
#include "wizard/MacroGeneration.h"
#include "wizard/ProjectBuild.h"

using generation::Int;
using generation::kBusOutputs;
using generation::kSubMixLabels;
using generation::kSubMixReturns;
using generation::TwoDigits;

namespace {

const char* StandardSubMixLabel(const std::string& title) {
    if (title == "PM0") return "SubMix Phones";
    if (title == "WM0") return "SubMix Mics";
    if (title == "XM0") return "SubMix Mono";
    if (title == "YM0") return "SubMix Stereo L";
    if (title == "ZM0") return "SubMix Stereo R";
    return "-";
}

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
    const auto& devices = DeviceCollection();
    if (!devices || !Application() || devices->Count() == 0) {
        generation::ShowProjectNotCreated(!Application() ? "There is no application to hold it."
                                                         : "The design holds no devices.");
        return nullptr;
    }
    generation::ProjectBuild build;
    std::string reason;
    try {
        if (!build.Begin(Application(), summary, reason)) {
            build.Abandon(reason);
            return nullptr;
        }
        auto roles = generation::BusReferenceRoles::For(*devices);
        for (const auto& spec : devices->Items()) {
            DocumentRef device = build.CreateDevice(spec->Address(), reason);
            if (!device) {
                build.Abandon(reason);
                return nullptr;
            }
            generation::DeviceOf(device)->SetAddress(spec->Address());
            generation::EngineOf(device)->ClearMatrix();
            bool master = false, follower = false;
            roles.Next(device, *spec, master, follower);
            SetGeneralDeviceParams(device, *spec);
            BlankDQBusLabels(device);
            SetChannelParams(device, *spec, master, follower, roles.ReferenceText());
            GenerateMacros(device, *spec, *devices);
            SetBusSubMixCrosspoints(device, *spec, *devices);
            SavePowerOnPreset(device);
        }
        for (const auto& device : build.Chain()->Devices()) SetBusOutputLabels(device);
    } catch (const std::exception& error) {
        build.Abandon(generation::ReasonOf(error));
        return nullptr;
    }
    return build.Project();
}

void CStdProjectWizardBackend::GenerateMacros(const DocumentRef& device, CDeviceSpec& spec,
                                              const DeviceList& devices) {
    macros::Generate(device, spec, devices, {false, HMP6200Connected(), RouteStereoSeparately()});
}

void CStdProjectWizardBackend::SetChannelParams(const DocumentRef& device, CDeviceSpec& spec, bool master,
                                                bool follower, const std::string& referenceText) {
    auto* store = generation::StoreOf(device);
    if (!store) return;
    store->SetDeviceValue("ScreenSaver1Text1", "  " + spec.Name + " : " + TwoDigits(spec.NumericalAddress()));
    for (const auto& slot : spec.MicInputs().Items()) {
        const std::string ch = generation::ChannelOf(*slot);
        if (const auto input = generation::SignalOf<CInputSpec>(*slot)) {
            SetInputParams(device, ch, *input);
            SetInputCrosspoints(device, spec, ch, input.get());
            SetMicLogic(device, spec, ch, input);
        } else {
            store->SetDeviceValue("Input" + ch + "Label", "-");
            SetFreeMicCrosspoints(device, spec, ch);
            SetMicLogic(device, spec, ch, nullptr);
        }
        store->SetDeviceValue("Input" + ch + "RefAssign", Int(follower ? 3 : 1));
    }
    for (const auto* list : {&spec.LineInputs(), &spec.TelInputs(), &spec.IPTelInputs()}) {
        for (const auto& slot : list->Items()) {
            const std::string ch = generation::ChannelOf(*slot);
            if (const auto input = generation::SignalOf<CInputSpec>(*slot)) {
                SetInputParams(device, ch, *input);
                SetInputCrosspoints(device, spec, ch, input.get());
            } else {
                store->SetDeviceValue("Input" + ch + "Label", "-");
            }
        }
    }
    for (const auto* list : {&spec.LineOutputs(), &spec.TelOutputs(), &spec.IPTelOutputs(), &spec.SpkrOutputs()}) {
        for (const auto& slot : list->Items()) {
            const std::string ch = generation::ChannelOf(*slot);
            if (const auto output = generation::SignalOf<COutputSpec>(*slot))
                SetOutputParams(device, ch, *output);
            else
                store->SetDeviceValue("Output" + ch + "Label", "-");
        }
    }
    auto* engine = generation::EngineOf(device);
    if (!engine) return;
    for (const auto& signal : engine->Signals(kSubMixReturns)->Items()) {
        const std::string& title = signal->Title();
        if (title == "PM0" || title == "WM0" || title == "XM0" || title == "YM0" || title == "ZM0")
            SetInputCrosspoints(device, spec, title, nullptr);
    }
    for (const auto& signal : engine->Signals(kSubMixLabels)->Items())
        store->SetDeviceValue("SubMix" + signal->Title() + "Label", StandardSubMixLabel(signal->Title()));
    store->SetDeviceValue("DQBusRef", Int(master ? 1 : 0));
    if (follower) store->SetDeviceValue("DQBusRefEnable", false);
    store->SetDeviceValue("DQBusRefDevice", referenceText);
}

void CStdProjectWizardBackend::SetInputCrosspoints(const DocumentRef& device, CDeviceSpec& spec,
                                                   const std::string& channel, const CInputSpec* input) {
    using namespace crosspoints;
    const bool rss = RouteStereoSeparately();
    const Row row{device, spec, channel, input, rss};
    if (!input) {
        if (channel == "PM0" || channel == "XM0") WriteRow(row, PhonesOrMonoSubMixRules(rss), false);
        else if (channel == "WM0") SetMicsSubMixCrosspoints(row);
        else if (channel == "YM0") SetStereoLeftSubMixCrosspoints(row);
        else if (channel == "ZM0") SetStereoRightSubMixCrosspoints(row);
        return;
    }
    if (input->IsClass(1) || input->IsClass(2)) {
        WriteRow(row, MicRules(*input, rss), true);
        SetEchoCancelling(row);
    } else if (input->IsClass(4)) {
        if (input->Channel == 0) WriteRow(row, MonoLineRules(rss), false);
        else if (input->Channel == 1) SetStereoLineLeftCrosspoints(row);
        else if (input->Channel == 2) SetStereoLineRightCrosspoints(row);
    } else if (input->IsClass(3) || input->IsClass(9)) {
        if (input->Channel == 0) WriteRow(row, MonoCodecRules(*input, rss), false);
        else if (input->Channel == 1) SetStereoCodecLeftCrosspoints(row);
        else if (input->Channel == 2) SetStereoCodecRightCrosspoints(row);
    } else if (input->IsClass(5) || input->IsClass(6)) {
        SetPhoneCrosspoints(row);
    }
}

void CStdProjectWizardBackend::SetFreeMicCrosspoints(const DocumentRef& device, CDeviceSpec& spec,
                                                     const std::string& channel) {
    const crosspoints::Row row{device, spec, channel, nullptr, RouteStereoSeparately()};
    crosspoints::WriteRow(row, crosspoints::FreeMicRules(), true);
    crosspoints::SetEchoCancelling(row);
}

void CStdProjectWizardBackend::SetBusSubMixCrosspoints(const DocumentRef& device, CDeviceSpec& spec,
                                                       const DeviceList& devices) {
    auto* store = generation::StoreOf(device);
    if (!store) return;
    for (const auto& other : devices.Items()) {
        if (other.get() == &spec) continue;
        const std::string slot = generation::LastOne(other->Address());
        for (const char* bus : {"P", "W", "X", "Y", "Z"}) {
            if (!generation::TransmitsOn(other->Address(), bus)) continue;
            const std::string key = "Matrix" + std::string(bus) + "B" + slot + bus + "M0";
            store->SetDeviceValue(key + "Gain", Int(0));
            store->SetDeviceValue(key + "Mute", false);
        }
    }
}

void CStdProjectWizardBackend::SetBusOutputLabels(const DocumentRef& device) {
    auto* engine = generation::EngineOf(device);
    auto* store = generation::StoreOf(device);
    if (!engine || !store) return;
    for (const auto& signal : engine->Signals(kBusOutputs)->Items())
        if (const char* label = StandardBusLabel(signal->Title()))
            store->SetDeviceValue("Output" + signal->Title() + "Label", label);
}
