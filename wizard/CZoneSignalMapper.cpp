#include "wizard/CZoneSignalMapper.h"

#include "platform/runtime/Variant.h"
#include "wizard/CDeviceSpec.h"
#include "wizard/CInputSpec.h"
#include "wizard/CMapping.h"
#include "wizard/COutputSpec.h"
#include "wizard/CZoneSpec.h"

namespace {

using ZoneRef = std::shared_ptr<CZoneSpec>;

bool ZoneHasSignals(CZoneSpec& zone) { return zone.Microphones().Count() > 0 || zone.Amplifiers().Count() > 0; }

bool ZoneIsLineSignalClass(std::int32_t sigclass) { return sigclass == 3 || sigclass == 4; }

// The list rule both queues share: the item goes in front of the first item with a smaller value, so the
// list stays in falling order and equal values keep their order of arrival. A key already listed is left
// where it is.
template <typename T, typename Value>
void ZoneInsertFalling(const std::shared_ptr<T>& item, vb::Collection<std::shared_ptr<T>>& list, Value value) {
    if (list.Contains(item->Key())) return;
    const int count = list.Count();
    for (int i = 1; i <= count; ++i) {
        if (value(*item) > value(*list.Item(i))) {
            list.Add(item, item->Key(), i);
            return;
        }
    }
    list.Add(item, item->Key());
}

}  // namespace

bool CZoneSignalMapper::Map(InputList& SortedInputs, OutputList& SortedOutputs, DeviceList& SortedDevices,
                            ZoneList& SortedZones, std::int32_t& ErrorCode, std::int32_t& StyleCode) {
    const bool monoAndStereoAmps = HasStereoAndMonoAmps(SortedOutputs);
    ErrorCode = 0;
    if (StyleCode == 0 && monoAndStereoAmps) StyleCode = 1;
    // The internal amplifiers have fixed channels; they go before any zone signal takes one.
    AutoMapSpecialOutputs(SortedOutputs, SortedDevices);
    if (!MapZones(SortedInputs, SortedOutputs, SortedDevices, SortedZones) || ZoneWithoutDeviceExists(SortedZones)) {
        ErrorCode = 2;
        return false;
    }
    if (!AutoMapRemainingInputs(SortedInputs, SortedOutputs, SortedDevices, ErrorCode, StyleCode)) return false;
    AutoMapOutputs(SortedOutputs, SortedDevices);
    if (SortedInputs.Count() == 0 && SortedOutputs.Count() == 0) return true;
    ErrorCode = 1;
    return false;
}

// ---- the zone pass ---------------------------------------------------------------------------------------------

bool CZoneSignalMapper::MapZones(InputList& SortedInputs, OutputList& SortedOutputs, DeviceList& SortedDevices,
                                 ZoneList& SortedZones) {
    ZoneList zoneQueue;
    DeviceList deviceQueue;
    ZoneList fragments;
    for (const auto& zone : SortedZones.Items()) {
        zone->Devices().Clear();
        if (ZoneHasSignals(*zone) && !zoneQueue.Contains(zone->Key())) zoneQueue.Add(zone, zone->Key());
    }
    for (const auto& device : SortedDevices.Items()) {
        device->MicZoneAlpha.reset();
        device->MicZoneBeta.reset();
        device->AmpZoneAlpha.reset();
        device->AmpZoneBeta.reset();
        if (!deviceQueue.Contains(device->Key())) deviceQueue.Add(device, device->Key());
    }

    for (int z = 1; z <= zoneQueue.Count(); ++z) {
        bool placed = false;
        for (int d = 1; d <= deviceQueue.Count() && !placed; ++d) {
            const ZoneRef zone = zoneQueue.Item(z);
            const Device device = deviceQueue.Item(d);
            const int mics = zone->Microphones().Count();
            const int amps = zone->Amplifiers().Count();
            const bool micRoom = device->NumMicZones() < device->MaxMicZones();
            const bool ampRoom = device->NumAmpZones() < device->MaxAmpZones();
            if (mics > 0) {
                if (!micRoom || (amps > 0 && !ampRoom)) continue;
                // Only the microphones' room is tested; the amplifier takes a line output if one is free.
                if (mics <= device->NumFreeMicInputs()) {
                    AssignZoneToDevice(zone, device, SortedInputs, SortedOutputs);
                } else {
                    ZoneRef fragment;
                    SplitZone(zone, *device, fragment);
                    if (!fragment) continue;
                    AssignZoneToDevice(zone, device, SortedInputs, SortedOutputs);
                    zoneQueue.Remove(z);
                    InsertZoneByMicCount(fragment, zoneQueue);
                    if (!fragments.Contains(fragment->Key())) fragments.Add(fragment, fragment->Key());
                    deviceQueue.Remove(d);
                    InsertDeviceByFreeMicInputs(device, deviceQueue);
                    --z;
                    placed = true;
                    continue;
                }
                zoneQueue.Remove(z);
                --z;
                deviceQueue.Remove(d);
                InsertDeviceByFreeMicInputs(device, deviceQueue);
                placed = true;
            } else {
                if (!ampRoom || amps > device->NumFreeLineOutputs()) continue;
                // The device's free mic inputs did not change, so it keeps its place in the queue.
                AssignZoneToDevice(zone, device, SortedInputs, SortedOutputs);
                zoneQueue.Remove(z);
                --z;
                placed = true;
            }
        }
    }
    const bool allPlaced = zoneQueue.Count() == 0;

    // The remaining passes try the devices in the order the zone pass left them.
    SortedDevices.Clear();
    for (const auto& device : deviceQueue.Items()) SortedDevices.Add(device, device->Key());

    // Fragments live only for this pass: their microphones go back to the zone they came from, after the ones
    // it kept (which restores the zone's order), and the devices name that zone instead.
    for (const auto& fragment : fragments.Items()) {
        const ZoneRef root = fragment->FragmentRootParent();
        if (root) {
            for (const auto& mic : fragment->Microphones().Items())
                if (!root->Microphones().Contains(mic->Key())) root->Microphones().Add(mic, mic->Key());
        }
        for (const auto& device : SortedDevices.Items()) {
            if (device->MicZoneAlpha == fragment) device->MicZoneAlpha = root;
            if (device->MicZoneBeta == fragment) device->MicZoneBeta = root;
        }
    }
    return allPlaced;
}

void CZoneSignalMapper::AssignZoneToDevice(const ZoneRef& zone, const Device& device, InputList& SortedInputs,
                                           OutputList& SortedOutputs) {
    // A device is listed under the zone at the top of a fragment chain, never under a fragment.
    const ZoneRef root = zone->FragmentRootParent();
    (root ? root : zone)->AddDevice(device);
    if (zone->Microphones().Count() > 0) {
        if (!device->MicZoneAlpha)
            device->MicZoneAlpha = zone;
        else if (!device->MicZoneBeta)
            device->MicZoneBeta = zone;
    }
    if (zone->Amplifiers().Count() > 0) {
        if (!device->AmpZoneAlpha)
            device->AmpZoneAlpha = zone;
        else if (!device->AmpZoneBeta)
            device->AmpZoneBeta = zone;
    }
    // A signal that an earlier zone (or an earlier pass) already placed keeps its channel: one signal never
    // sits on two channels.
    for (const auto& mic : zone->Microphones().Items()) {
        if (!SortedInputs.Contains(mic->Key())) continue;
        const auto slot = FirstFreeSlot(device->MicInputs());
        if (!slot) continue;
        const std::string channel = ChannelOf(*slot);
        device->AddInput(mic, channel);
        mic->MappedSignalName = channel;
        SortedInputs.Remove(mic->Key());
    }
    // Zone amplifiers are external amplifiers: line outputs.
    for (const auto& amp : zone->Amplifiers().Items()) {
        if (!SortedOutputs.Contains(amp->Key())) continue;
        const auto slot = FirstFreeSlot(device->LineOutputs());
        if (!slot) continue;
        const std::string channel = ChannelOf(*slot);
        device->AddOutput(amp, channel);
        amp->MappedSignalName = channel;
        SortedOutputs.Remove(amp->Key());
    }
}

void CZoneSignalMapper::SplitZone(const ZoneRef& zone, const CDeviceSpec& device, ZoneRef& fragment) {
    fragment.reset();
    const int free = device.NumFreeMicInputs();
    if (free <= 0) return;
    const int excess = zone->Microphones().Count() - free;
    if (excess < 1) return;
    fragment = std::make_shared<CZoneSpec>();
    fragment->Name = zone->Name;
    // Taken from the end and put in front, so the fragment keeps the microphones' order.
    for (int k = 0; k < excess; ++k) {
        auto& mics = zone->Microphones();
        const auto mic = mics.Item(mics.Count());
        auto& pieces = fragment->Microphones();
        if (!pieces.Contains(mic->Key())) pieces.Add(mic, mic->Key(), pieces.Count() > 0 ? 1 : 0);
        mics.Remove(mics.Count());
    }
    fragment->SetFragmentParent(zone);
}

void CZoneSignalMapper::InsertZoneByMicCount(const ZoneRef& zone, ZoneList& zones) {
    ZoneInsertFalling(zone, zones, [](CZoneSpec& z) { return z.Microphones().Count(); });
}

void CZoneSignalMapper::InsertDeviceByFreeMicInputs(const Device& device, DeviceList& devices) {
    ZoneInsertFalling(device, devices, [](CDeviceSpec& d) { return static_cast<int>(d.NumFreeMicInputs()); });
}

bool CZoneSignalMapper::ZoneWithoutDeviceExists(ZoneList& SortedZones) {
    for (const auto& zone : SortedZones.Items())
        if (ZoneHasSignals(*zone) && zone->Devices().Count() == 0) return true;
    return false;
}

// ---- the remaining signals -------------------------------------------------------------------------------------

bool CZoneSignalMapper::HasStereoAndMonoAmps(OutputList& SortedOutputs) {
    bool mono = false;
    bool stereo = false;
    for (const auto& output : SortedOutputs.Items()) {
        if (!output->IsClass(7) && !output->IsClass(8)) continue;
        (output->IsStereo() ? stereo : mono) = true;
    }
    return mono && stereo;
}

bool CZoneSignalMapper::AutoMapRemainingInputs(InputList& SortedInputs, OutputList& SortedOutputs,
                                               DeviceList& SortedDevices, std::int32_t& ErrorCode,
                                               std::int32_t& StyleCode) {
    ErrorCode = 0;
    MapInputsOnOwnChannels(SortedInputs, SortedOutputs, SortedDevices);
    if (StyleCode != 1) {
        MapLineInputsWithFallbacks(SortedInputs, SortedOutputs, SortedDevices);
        return true;
    }
    DeviceList order = SeparateRoutingDeviceOrder(SortedDevices);
    if (MapLineInputsSeparately(SortedInputs, SortedOutputs, order)) return true;
    ErrorCode = 3;
    return false;
}

CZoneSignalMapper::DeviceList CZoneSignalMapper::SeparateRoutingDeviceOrder(DeviceList& SortedDevices) {
    // A new device goes in front of the first listed device that has fewer free line inputs than it has mic
    // inputs: two different counts, the listed device's and the new one's.
    DeviceList order;
    for (const auto& device : SortedDevices.Items()) {
        if (order.Contains(device->Key())) continue;
        int before = 0;
        for (int i = 1; i <= order.Count(); ++i) {
            if (device->MaxMicInputs() > order.Item(i)->NumFreeLineInputs()) {
                before = i;
                break;
            }
        }
        order.Add(device, device->Key(), before);
    }
    return order;
}

namespace {

void ZoneFillWorkingLists(ISignalMapper::InputList& SortedInputs, ISignalMapper::OutputList& SortedOutputs,
                          ISignalMapper::InputList& workingInputs, ISignalMapper::OutputList& workingOutputs,
                          ISignalMapper::InputList& stereoList, ISignalMapper::InputList& monoList) {
    workingInputs.Clear();
    workingOutputs.Clear();
    stereoList.Clear();
    monoList.Clear();
    for (const auto& input : SortedInputs.Items()) {
        workingInputs.Add(input, input->Key());
        if (ZoneIsLineSignalClass(input->SignalClass)) (input->IsStereo() ? stereoList : monoList).Add(input, input->Key());
    }
    for (const auto& output : SortedOutputs.Items()) workingOutputs.Add(output, output->Key());
}

// The slots of the devices that hold no signal now. An attempt of the separate routing only ever fills free
// slots, so after it the ones of these that hold a signal are exactly the slots that it filled.
std::vector<std::shared_ptr<CMapping>> ZoneFreeSlots(ISignalMapper::DeviceList& devices) {
    std::vector<std::shared_ptr<CMapping>> freeSlots;
    for (const auto& device : devices.Items()) {
        for (auto* list : {&device->MicInputs(), &device->LineInputs(), &device->TelInputs(), &device->IPTelInputs(),
                           &device->LineOutputs(), &device->TelOutputs(), &device->IPTelOutputs(),
                           &device->SpkrOutputs()})
            for (const auto& slot : list->Items())
                if (slot->IsFree()) freeSlots.push_back(slot);
    }
    return freeSlots;
}

template <typename Spec>
void ZoneCommitList(vb::Collection<std::shared_ptr<Spec>>& sorted, const vb::Collection<std::shared_ptr<Spec>>& working) {
    sorted.Clear();
    for (const auto& signal : working.Items()) sorted.Add(signal, signal->Key());
}

}  // namespace

bool CZoneSignalMapper::MapLineInputsSeparately(InputList& SortedInputs, OutputList& SortedOutputs,
                                                DeviceList& devices) {
    InputList workingInputs, stereoList, monoList;
    OutputList workingOutputs;
    const auto commit = [&] {
        ZoneCommitList(SortedInputs, workingInputs);
        ZoneCommitList(SortedOutputs, workingOutputs);
        return true;
    };

    ZoneFillWorkingLists(SortedInputs, SortedOutputs, workingInputs, workingOutputs, stereoList, monoList);
    for (const auto& device : devices.Items()) device->LineInputType = 0;
    // What an attempt that fails filled is given back, and nothing else: the zones' signals and those of
    // the earlier passes may be line and codec signals on the same kinds of channel.
    const auto freeBefore = ZoneFreeSlots(devices);
    if (RouteLineInputsApart(false, SortedInputs, stereoList, monoList, workingInputs, workingOutputs, devices))
        return commit();

    // Line inputs alone were not enough: start again and let the mic inputs take what the line inputs cannot.
    UndoLineRouting(devices, freeBefore);
    ZoneFillWorkingLists(SortedInputs, SortedOutputs, workingInputs, workingOutputs, stereoList, monoList);
    if (RouteLineInputsApart(true, SortedInputs, stereoList, monoList, workingInputs, workingOutputs, devices))
        return commit();

    // The signals stay waiting, so they must not stay on channels either: a held slot or a channel name would
    // show them placed to everyone who reads the slots.
    UndoLineRouting(devices, freeBefore);
    return false;
}

bool CZoneSignalMapper::RouteLineInputsApart(bool allowMicInputs, InputList& SortedInputs, InputList& stereoList,
                                             InputList& monoList, InputList& workingInputs,
                                             OutputList& workingOutputs, DeviceList& devices) {
    // Which input slots the device offers now: 0 none, 1 line inputs, 2 mic inputs.
    const auto offer = [allowMicInputs](const CDeviceSpec& device) {
        if (device.NumFreeLineInputs() > 0) return 1;
        if (allowMicInputs && device.NumFreeMicInputs() > 0) return 2;
        return 0;
    };
    if (stereoList.Count() > 0) {
        for (const auto& device : devices.Items()) {
            if (device->LineInputType == 1 || offer(*device) == 0) continue;
            int pos = 1;
            while (pos <= stereoList.Count()) {
                const int offered = offer(*device);
                const Input entry = stereoList.Item(pos);
                if (offered == 0 || entry->stereoKey.empty() || !SortedInputs.Contains(entry->stereoKey)) {
                    ++pos;
                    continue;
                }
                device->LineInputType = 2;
                const Input other = SortedInputs.Item(entry->stereoKey);
                PlaceStereoLineInput(entry, other, *device, workingInputs, workingOutputs, offered == 2);
                // Handed to this device, it leaves the list whether or not it fitted.
                stereoList.Remove(pos);
                if (stereoList.Contains(other->Key())) stereoList.Remove(other->Key());
            }
        }
    }
    if (monoList.Count() > 0) {
        for (const auto& device : devices.Items()) {
            if (device->LineInputType == 2 || offer(*device) == 0) continue;
            int pos = 1;
            while (pos <= monoList.Count()) {
                const int offered = offer(*device);
                if (offered == 0) {
                    ++pos;
                    continue;
                }
                device->LineInputType = 1;
                PlaceMonoLineInput(monoList.Item(pos), *device, workingInputs, workingOutputs, offered == 2);
                monoList.Remove(pos);
            }
        }
    }
    return stereoList.Count() == 0 && monoList.Count() == 0;
}

void CZoneSignalMapper::UndoLineRouting(DeviceList& devices, const std::vector<std::shared_ptr<CMapping>>& freeBefore) {
    for (const auto& device : devices.Items()) device->LineInputType = 0;
    for (const auto& slot : freeBefore) FreeFilledSlot(*slot);
}

void CZoneSignalMapper::PlaceStereoLineInput(const Input& first, const Input& second, CDeviceSpec& device,
                                             InputList& workingInputs, OutputList& workingOutputs,
                                             bool UseMicInputs) {
    PlaceStereoPair(first, second, device, UseMicInputs ? device.MicInputs() : device.LineInputs(), !UseMicInputs,
                    workingInputs, workingOutputs);
}

void CZoneSignalMapper::PlaceMonoLineInput(const Input& input, CDeviceSpec& device, InputList& workingInputs,
                                           OutputList& workingOutputs, bool UseMicInputs) {
    PlaceWithComplement(input, UseMicInputs ? device.MicInputs() : device.LineInputs(), device.LineOutputs(), true,
                        workingInputs, workingOutputs);
}

void CZoneSignalMapper::FreeFilledSlot(CMapping& slot) {
    if (const auto input = slot.SecondObject.As<CInputSpec>())
        input->MappedSignalName.clear();
    else if (const auto output = slot.SecondObject.As<COutputSpec>())
        output->MappedSignalName.clear();
    slot.SecondObject = vb::Variant(vb::ObjectRef());
}
