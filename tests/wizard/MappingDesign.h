#pragma once
// A room design for the mapper tests, made the way the wizard model makes one: catalogue devices with their
// own addresses, signals copied from types (stereo halves " L" and " R" on channels 1 and 2 naming each
// other, inputs and their complement outputs naming each other), and the lists handed to Map in the
// wizard's order: signals by falling type code, then natural name order; devices by falling mic inputs;
// zones by falling microphone count. Where reports every channel a signal holds, so a signal on two
// channels, or a channel name that disagrees with the slot, shows in the result.

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "devicefamily/DQ57xxModel.h"
#include "platform/runtime/Variant.h"
#include "support/wizard/WizardCatalogue.h"
#include "wizard/CDeviceSpec.h"
#include "wizard/CInputSpec.h"
#include "wizard/CMapping.h"
#include "wizard/COutputSpec.h"
#include "wizard/CZoneSpec.h"
#include "wizard/ISignalMapper.h"
#include "wizard/LogicalStringCompare.h"

namespace mwtest {

// Type codes of the catalogue types the designs use.
namespace mappingcodes {
constexpr std::int32_t kStereo = 0x40000000;
enum : std::int32_t {
    kTableMic = 2000, kCeilingMic = 2001, kWirelessMic = 2003, kLecternMic = 2004,
    kProgram = 2, kPhone = 1, kORB = 8, kCodec = 4, kGazeport = 13,
    kInternalAmp = 2, kExternalAmp = 10, kRecording = 9,
};
}  // namespace mappingcodes

class MappingDesign {
public:
    using Input = std::shared_ptr<CInputSpec>;
    using Output = std::shared_ptr<COutputSpec>;
    using Device = std::shared_ptr<CDeviceSpec>;
    using Zone = std::shared_ptr<CZoneSpec>;

    ISignalMapper::InputList Inputs;
    ISignalMapper::OutputList Outputs;
    ISignalMapper::DeviceList Devices;
    ISignalMapper::ZoneList Zones;

    Device AddDevice(DQ57xxModel model, const std::string& address) {
        auto device = WizardCatalogueDevice(model)->Copy();
        device->SetAddress(address);
        mDevices.push_back(device);
        return device;
    }

    Input In(const std::string& name, std::int32_t sig, std::int32_t sigclass) {
        auto input = std::make_shared<CInputSpec>();
        input->Name = name;
        input->sig = sig;
        input->SignalClass = sigclass;
        mInputs.push_back(input);
        return input;
    }
    Output Out(const std::string& name, std::int32_t sig, std::int32_t sigclass) {
        auto output = std::make_shared<COutputSpec>();
        output->Name = name;
        output->sig = sig;
        output->SignalClass = sigclass;
        mOutputs.push_back(output);
        return output;
    }
    // An input that comes with its complement output ("<name> return").
    std::pair<Input, Output> InWithReturn(const std::string& name, std::int32_t sig, std::int32_t sigclass) {
        auto input = In(name, sig, sigclass);
        auto output = Out(name + " return", sig, sigclass);
        input->complementKey = output->Key();
        output->complementKey = input->Key();
        return {input, output};
    }
    std::pair<Input, Input> StereoIn(const std::string& name, std::int32_t sig, std::int32_t sigclass) {
        auto left = In(name + " L", sig, sigclass);
        auto right = In(name + " R", sig, sigclass);
        LinkHalves(left, right);
        return {left, right};
    }
    std::pair<Output, Output> StereoOut(const std::string& name, std::int32_t sig, std::int32_t sigclass) {
        auto left = Out(name + " L", sig, sigclass);
        auto right = Out(name + " R", sig, sigclass);
        LinkHalves(left, right);
        return {left, right};
    }
    // A stereo codec: both halves with their own complement, the complements a stereo pair too.
    void StereoInWithReturns(const std::string& name, std::int32_t sig, std::int32_t sigclass) {
        auto [left, right] = StereoIn(name, sig, sigclass);
        auto [leftBack, rightBack] = StereoOut(name + " return", sig, sigclass);
        left->complementKey = leftBack->Key();
        leftBack->complementKey = left->Key();
        right->complementKey = rightBack->Key();
        rightBack->complementKey = right->Key();
    }
    // Microphones "<prefix> 1" ... "<prefix> n".
    void Mics(const std::string& prefix, int count, std::int32_t sig = 2000) {
        for (int i = 1; i <= count; ++i) In(prefix + " " + std::to_string(i), sig, sig == 2002 || sig == 2003 ? 2 : 1);
    }
    Zone AddZone(const std::string& name, const std::vector<std::string>& mics, const std::string& amp = {}) {
        auto zone = std::make_shared<CZoneSpec>();
        zone->Name = name;
        for (const auto& mic : mics) zone->AddMicrophone(InputNamed(mic));
        if (!amp.empty()) zone->AddAmplifier(OutputNamed(amp));
        mZones.push_back(zone);
        return zone;
    }

    // A channel that something outside the lists already holds (a conference phone, so that undoing line
    // placements leaves it alone).
    void Take(const Device& device, const std::string& kind, const std::string& channel) {
        auto& slot = SlotsOf(*device, kind).Item(channel);
        if (kind == "out" || kind == "telout" || kind == "ipout" || kind == "spkr") {
            auto held = std::make_shared<COutputSpec>();
            held->SignalClass = 9;
            slot->SecondObject = vb::Variant(held);
        } else {
            auto held = std::make_shared<CInputSpec>();
            held->SignalClass = 9;
            slot->SecondObject = vb::Variant(held);
        }
    }
    void TakeAll(const Device& device, const std::string& kind, const std::string& channels) {
        std::size_t start = 0;
        while (start < channels.size()) {
            std::size_t end = channels.find(' ', start);
            if (end == std::string::npos) end = channels.size();
            Take(device, kind, channels.substr(start, end - start));
            start = end + 1;
        }
    }

    // A signal that is already placed elsewhere: it stays out of the lists handed to Map.
    void Hold(const std::string& name) { mHeld.push_back(name); }

    // Fills the four lists in the wizard's mapping order.
    void Sort() {
        auto inputs = mInputs;
        auto outputs = mOutputs;
        auto devices = mDevices;
        auto zones = mZones;
        SortSignals(inputs);
        SortSignals(outputs);
        std::stable_sort(devices.begin(), devices.end(),
                         [](const Device& a, const Device& b) { return a->MaxMicInputs() > b->MaxMicInputs(); });
        std::stable_sort(zones.begin(), zones.end(), [](const Zone& a, const Zone& b) {
            return a->Microphones().Count() > b->Microphones().Count();
        });
        Fill(Inputs, inputs);
        Fill(Outputs, outputs);
        Fill(Devices, devices);
        Fill(Zones, zones);
    }
    // The same lists in the order given, for the few cases that need another order.
    void Unsorted() {
        Fill(Inputs, mInputs);
        Fill(Outputs, mOutputs);
        Fill(Devices, mDevices);
        Fill(Zones, mZones);
    }

    Input InputNamed(const std::string& name) const {
        for (const auto& input : mInputs)
            if (input->Name == name) return input;
        return {};
    }
    Output OutputNamed(const std::string& name) const {
        for (const auto& output : mOutputs)
            if (output->Name == name) return output;
        return {};
    }
    Device DeviceAt(const std::string& address) const {
        for (const auto& device : mDevices)
            if (device->Address() == address) return device;
        return {};
    }

    // "F00 mic 1" for every channel that holds the named signal, joined by ", "; "-" when none. A channel
    // name that disagrees with the signal's MappedSignalName, or a placed signal still waiting, or an
    // unplaced one that left its list, is reported in the text as well.
    std::string Where(const std::string& name) const {
        vb::ObjectRef object;
        std::string mapped;
        bool waiting = false;
        if (auto input = InputNamed(name)) {
            object = input;
            mapped = input->MappedSignalName;
            waiting = Inputs.Contains(input->Key());
        } else if (auto output = OutputNamed(name)) {
            object = output;
            mapped = output->MappedSignalName;
            waiting = Outputs.Contains(output->Key());
        } else {
            return "no such signal";
        }
        std::string where;
        std::string lastChannel;
        for (const auto& device : mDevices) {
            for (const auto& kind : kKinds) {
                auto& channelSlots = SlotsOf(*device, kind);
                for (int i = 1; i <= channelSlots.Count(); ++i) {
                    const auto& slot = channelSlots.Item(i);
                    if (!slot->SecondObject.IsObject() || slot->SecondObject.GetObject() != object) continue;
                    lastChannel = vb::CStr(slot->FirstObject);
                    where += (where.empty() ? "" : ", ") + device->Address() + " " + kind + " " + lastChannel;
                }
            }
        }
        if (where.empty()) {
            where = "-";
            if (!mapped.empty()) where += " (named " + mapped + ")";
            if (!waiting) where += " (not waiting)";
        } else {
            if (mapped != lastChannel) where += " (named " + mapped + ")";
            if (waiting) where += " (still waiting)";
        }
        return where;
    }

    // What a mapping must never leave, one line each; empty when there is none: a signal on two channels, a
    // channel name that disagrees with the slot, a placed signal still waiting, an unplaced one that left its
    // list; and after a mapping that reported success, any signal still waiting.
    std::string Unsound(bool reportedPlaced) const {
        std::string problems;
        const auto check = [&](const std::string& name, const vb::ObjectRef& object, const std::string& mapped,
                               bool waiting) {
            int channels = 0;
            std::string channel;
            ForEachSlot([&](const CDeviceSpec&, const std::string&, const CMapping& slot) {
                if (!slot.SecondObject.IsObject() || slot.SecondObject.GetObject() != object) return;
                ++channels;
                channel = vb::CStr(slot.FirstObject);
            });
            if (channels > 1) problems += name + " holds " + std::to_string(channels) + " channels\n";
            if (channels == 1 && mapped != channel) problems += name + " is named " + mapped + " on " + channel + "\n";
            if (channels == 0 && !mapped.empty()) problems += name + " is named " + mapped + " on no channel\n";
            if (channels > 0 && waiting) problems += name + " is placed and still waiting\n";
            if (channels == 0 && !waiting && !IsHeld(name))
                problems += name + " is lost: on no channel and not waiting\n";
            if (reportedPlaced && waiting) problems += name + " is still waiting after success\n";
        };
        for (const auto& input : mInputs) check(input->Name, input, input->MappedSignalName, Inputs.Contains(input->Key()));
        for (const auto& output : mOutputs)
            check(output->Name, output, output->MappedSignalName, Outputs.Contains(output->Key()));
        return problems;
    }

    // Every channel of every device with the signal on it and every signal's channel name: two equal texts
    // are the same mapping.
    std::string Placements() const {
        std::string text;
        ForEachSlot([&](const CDeviceSpec& device, const std::string& kind, const CMapping& slot) {
            std::string held = "-";
            if (const auto input = slot.SecondObject.As<CInputSpec>()) held = input->Name;
            if (const auto output = slot.SecondObject.As<COutputSpec>()) held = output->Name;
            text += device.Address() + " " + kind + " " + vb::CStr(slot.FirstObject) + "=" + held + "\n";
        });
        for (const auto& input : mInputs) text += input->Name + " named " + input->MappedSignalName + "\n";
        for (const auto& output : mOutputs) text += output->Name + " named " + output->MappedSignalName + "\n";
        return text;
    }

    Zone ZoneNamed(const std::string& name) const {
        for (const auto& zone : mZones)
            if (zone->Name == name) return zone;
        return {};
    }
    // "<mic>,<mic> | <device> <device>": the zone's microphones in order and the devices that carry it.
    std::string DescribeZone(const std::string& name) const {
        const auto zone = ZoneNamed(name);
        if (!zone) return "no such zone";
        std::string text;
        for (const auto& mic : zone->Microphones().Items()) text += (text.empty() ? "" : ",") + mic->Name;
        text += " |";
        for (const auto& device : zone->Devices().Items()) text += " " + device.lock()->Address();
        return text;
    }
    // "F00 A/B/C/D, ..." per device in the order made: the two microphone-zone and two amplifier-zone slots,
    // "-" when empty; a zone that is not one of the design's (a fragment) carries a "*".
    std::string DescribeZoneSlots() const {
        std::string text;
        for (const auto& device : mDevices) {
            text += (text.empty() ? "" : ", ") + device->Address() + " ";
            const Zone zoneSlots[] = {device->MicZoneAlpha, device->MicZoneBeta, device->AmpZoneAlpha, device->AmpZoneBeta};
            for (int i = 0; i < 4; ++i) {
                if (i) text += "/";
                if (!zoneSlots[i]) {
                    text += "-";
                    continue;
                }
                text += zoneSlots[i]->Name;
                if (std::find(mZones.begin(), mZones.end(), zoneSlots[i]) == mZones.end()) text += "*";
            }
        }
        return text;
    }
    std::string DescribeDeviceOrder() const {
        std::string text;
        for (const auto& device : Devices.Items()) text += (text.empty() ? "" : " ") + device->Address();
        return text;
    }
    std::string DescribeLineInputTypes() const {
        std::string text;
        for (const auto& device : mDevices)
            text += (text.empty() ? "" : ", ") + device->Address() + " " + std::to_string(device->LineInputType);
        return text;
    }

    static CDeviceSpec::SlotList& SlotsOf(CDeviceSpec& device, const std::string& kind) {
        if (kind == "mic") return device.MicInputs();
        if (kind == "line") return device.LineInputs();
        if (kind == "tel") return device.TelInputs();
        if (kind == "iptel") return device.IPTelInputs();
        if (kind == "out") return device.LineOutputs();
        if (kind == "telout") return device.TelOutputs();
        if (kind == "ipout") return device.IPTelOutputs();
        return device.SpkrOutputs();
    }

private:
    static inline const char* const kKinds[] = {"mic", "line", "tel", "iptel", "out", "telout", "ipout", "spkr"};

    template <typename Visit>
    void ForEachSlot(Visit visit) const {
        for (const auto& device : mDevices)
            for (const auto& kind : kKinds)
                for (const auto& slot : SlotsOf(*device, kind).Items()) visit(*device, kind, *slot);
    }
    bool IsHeld(const std::string& name) const { return std::find(mHeld.begin(), mHeld.end(), name) != mHeld.end(); }

    template <typename Spec>
    static void LinkHalves(const std::shared_ptr<Spec>& left, const std::shared_ptr<Spec>& right) {
        left->Channel = 1;
        right->Channel = 2;
        left->stereoKey = right->Key();
        right->stereoKey = left->Key();
    }
    template <typename Spec>
    static void SortSignals(std::vector<std::shared_ptr<Spec>>& specs) {
        std::stable_sort(specs.begin(), specs.end(), [](const auto& a, const auto& b) {
            if (a->sig != b->sig) return a->sig > b->sig;
            return LogicalCompare(a->Name, b->Name) < 0;
        });
    }
    template <typename T>
    void Fill(vb::Collection<std::shared_ptr<T>>& list, const std::vector<std::shared_ptr<T>>& items) const {
        list.Clear();
        for (const auto& item : items) {
            if constexpr (std::is_same_v<T, CInputSpec> || std::is_same_v<T, COutputSpec>) {
                if (std::find(mHeld.begin(), mHeld.end(), item->Name) != mHeld.end()) continue;
            }
            list.Add(item, item->Key());
        }
    }

    std::vector<Input> mInputs;
    std::vector<Output> mOutputs;
    std::vector<Device> mDevices;
    std::vector<Zone> mZones;
    std::vector<std::string> mHeld;
};

}  // namespace mwtest
