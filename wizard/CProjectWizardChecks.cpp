// The questions the pages ask of a design before they move on, the zone of a microphone or amplifier, and the
// automatic mapping: devices, signals and zones put into the order the first-fit mapper is to take them.

#include <cstdint>
#include <memory>
#include <string>

#include "wizard/CDeviceSpec.h"
#include "wizard/CInputSpec.h"
#include "wizard/CMapping.h"
#include "wizard/COutputSpec.h"
#include "wizard/CProjectWizard.h"
#include "wizard/CZoneSpec.h"
#include "wizard/ISignalMapper.h"
#include "wizard/LogicalStringCompare.h"

namespace {

template <typename List, typename Test>
bool AnyOf(const List& list, Test test) {
    for (const auto& item : list.Items())
        if (test(*item)) return true;
    return false;
}

// Higher type codes first (stereo and user-defined types before the plain mono ones), equal codes in natural
// name order; ties keep the order of the design's list.
template <typename List>
void SignalsInMappingOrder(const List& signals, List& ordered) {
    for (const auto& n : signals.Items()) {
        int before = 0;
        for (int i = 1; i <= ordered.Count() && before == 0; ++i) {
            const auto& p = ordered.Item(i);
            if (n->sig > p->sig || (n->sig == p->sig && LogicalCompare(n->Name, p->Name) < 0)) before = i;
        }
        ordered.Add(n, n->Key(), before);
    }
}

// Each item goes before the first placed one that scores lower; equal scores keep their order.
template <typename List, typename Score>
void InFallingOrder(const List& items, Score score, List& ordered) {
    for (const auto& n : items.Items()) {
        int before = 0;
        for (int i = 1; i <= ordered.Count() && before == 0; ++i)
            if (score(*ordered.Item(i)) < score(*n)) before = i;
        ordered.Add(n, n->Key(), before);
    }
}

}  // namespace

bool CProjectWizard::AtLeastOneMic() const {
    return AnyOf(UserInputList, [](const CInputSpec& s) { return s.IsClass(1) || s.IsClass(2); });
}

bool CProjectWizard::AtLeastOneAmp() const {
    return AnyOf(UserOutputList, [](const COutputSpec& s) { return s.IsClass(7) || s.IsClass(8); });
}

bool CProjectWizard::AtLeastOneCodecOrPhone() const {
    return AnyOf(UserInputList,
                 [](const CInputSpec& s) { return s.IsClass(3) || s.IsClass(5) || s.IsClass(6) || s.IsClass(9); });
}

bool CProjectWizard::AtLeastOneMicZoneAndOneAmpZone() {
    bool amps = false, mics = false;
    for (const auto& zone : UserZoneList.Items()) {
        amps = amps || zone->Amplifiers().Count() > 0;
        mics = mics || zone->Microphones().Count() > 0;
    }
    return amps && mics;
}

bool CProjectWizard::StereoAndMonoAmpsExist() const {
    bool stereo = false, mono = false;
    for (const auto& output : UserOutputList.Items()) {
        if (!output->IsClass(7) && !output->IsClass(8)) continue;
        stereo = stereo || output->IsStereo();
        mono = mono || output->IsMono();
    }
    return stereo && mono;
}

bool CProjectWizard::UnmappedSignalsExist() const {
    // Held in a device's slot is what counts, whatever MappedSignalName says.
    const auto devices = UserDeviceList.Items();
    for (const auto& input : UserInputList.Items()) {
        bool held = false;
        for (const auto& device : devices) held = held || device->FindInputCollectionByKey(input->Key()) != nullptr;
        if (!held) return true;
    }
    for (const auto& output : UserOutputList.Items()) {
        bool held = false;
        for (const auto& device : devices)
            held = held || device->FindOutputCollectionByKey(output->Key()) != nullptr;
        if (!held) return true;
    }
    return false;
}

bool CProjectWizard::InputIsMicrophone(const CInputSpec& InputSpec) const {
    return InputSpec.IsClass(1) || InputSpec.IsClass(2);
}

bool CProjectWizard::OutputIsAmplifier(const COutputSpec& OutputSpec) const { return OutputSpec.IsClass(7); }

std::shared_ptr<CZoneSpec> CProjectWizard::FindZoneByInputKey(const std::string& Key) const {
    for (const auto& zone : UserZoneList.Items())
        if (zone->FindInputByKey(Key)) return zone;
    return nullptr;
}

std::shared_ptr<CZoneSpec> CProjectWizard::FindZoneByOutputKey(const std::string& Key) const {
    for (const auto& zone : UserZoneList.Items())
        if (zone->FindOutputByKey(Key)) return zone;
    return nullptr;
}

void CProjectWizard::RemoveAllMappings() {
    for (const auto& device : UserDeviceList.Items()) {
        for (auto* list : {&device->MicInputs(), &device->LineInputs(), &device->TelInputs(), &device->IPTelInputs(),
                           &device->LineOutputs(), &device->TelOutputs(), &device->IPTelOutputs(),
                           &device->SpkrOutputs()}) {
            for (const auto& slot : list->Items()) {
                if (slot->IsFree()) continue;
                if (const auto input = slot->SecondObject.As<CInputSpec>()) input->MappedSignalName.clear();
                if (const auto output = slot->SecondObject.As<COutputSpec>()) output->MappedSignalName.clear();
                slot->SecondObject = vb::Variant(vb::ObjectRef());
            }
        }
    }
}

bool CProjectWizard::AutoMapSignals(std::int32_t& ErrorCode) {
    // Fresh collections: the mapper takes out what it places, and the design's own lists keep their order.
    ISignalMapper::DeviceList devices;
    ISignalMapper::InputList inputs;
    ISignalMapper::OutputList outputs;
    ISignalMapper::ZoneList zones;
    InFallingOrder(UserDeviceList, [](CDeviceSpec& d) { return d.MaxMicInputs(); }, devices);
    SignalsInMappingOrder(UserInputList, inputs);
    SignalsInMappingOrder(UserOutputList, outputs);
    InFallingOrder(UserZoneList, [](CZoneSpec& z) { return z.Microphones().Count(); }, zones);
    return mSignalMapper->Map(inputs, outputs, devices, zones, ErrorCode, RoutingStyleCode);
}
