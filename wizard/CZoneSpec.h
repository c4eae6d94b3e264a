#pragma once
// A sound-reinforcement zone: a named group of the room's microphones and at most one amplifier output,
// the devices that carry them once mapped, and the output buses the project generator records for it.
// The zone refers to the wizard's own signal and device objects; it never copies them. The gains between
// zones live in the wizard's crosspoint table: a CZoneRow per microphone zone, holding one
// CZoneCrosspoint per amplifier zone.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/runtime/Collection.h"
#include "platform/runtime/Variant.h"

namespace platform {
class XmlDocument;
class XmlNode;
}  // namespace platform

class CInputSpec;
class COutputSpec;
class CDeviceSpec;

class CZoneSpec : public vb::CObject {
public:
    using InputList = vb::Collection<std::shared_ptr<CInputSpec>>;
    using OutputList = vb::Collection<std::shared_ptr<COutputSpec>>;
    // The devices that serve the zone, as the mapper placed it. The design's device list owns the devices
    // and the devices name their zones, so the zone only observes them: owning them too would keep both alive
    // in a cycle.
    using DeviceList = vb::Collection<std::weak_ptr<CDeviceSpec>>;
    using BusList = vb::Collection<std::string>;

    CZoneSpec();
    std::string ClassName() const override { return "CZoneSpec"; }

    std::string Name;
    const std::string& Key() const { return mKey; }
    OutputList& Amplifiers() { return *mAmplifiers; }
    InputList& Microphones() { return *mMicrophones; }
    DeviceList& Devices() { return *mDevices; }
    BusList& OutputBusses() { return *mOutputBusses; }

    // A fragment is a temporary piece of a zone that the zone mapper splits off. The link holds its parent
    // (which may itself be a fragment nobody else keeps); parents never point back, so no cycle forms.
    std::shared_ptr<CZoneSpec> FragmentParent() const { return mFragmentParent; }
    void SetFragmentParent(const std::shared_ptr<CZoneSpec>& parent) { mFragmentParent = parent; }
    // The top of the fragment chain; none for a zone that is no fragment.
    std::shared_ptr<CZoneSpec> FragmentRootParent() const;

    // Keeps at most one amplifier: the new one replaces whatever was there.
    void AddAmplifier(const std::shared_ptr<COutputSpec>& amplifier);
    std::shared_ptr<COutputSpec> RemoveAmplifier();
    // A microphone already in the zone raises the list's duplicate-key error.
    void AddMicrophone(const std::shared_ptr<CInputSpec>& microphone);
    std::shared_ptr<CInputSpec> RemoveMicrophone(const std::string& key);
    // Exact, case-sensitive key comparison.
    std::shared_ptr<CInputSpec> FindInputByKey(const std::string& key) const;
    std::shared_ptr<COutputSpec> FindOutputByKey(const std::string& key) const;
    void AddDevice(const std::shared_ptr<CDeviceSpec>& device);
    std::shared_ptr<CDeviceSpec> RemoveDevice(const std::string& key);
    // Each name at most once, compared exactly.
    void AddOutputBus(const std::string& bus);

    // Writes name, key and the keys of the zone's signals, indented for the zone's place in the template.
    void Serialize(platform::XmlDocument& xml, const platform::XmlNode& zoneElement) const;
    // False without "name" or "key". A signal key the lists lack, or one listed twice, raises to the caller.
    bool Deserialize(const platform::XmlNode& zoneElement, const InputList& inputs, const OutputList& outputs);

private:
    std::string mKey;
    std::shared_ptr<OutputList> mAmplifiers;
    std::shared_ptr<InputList> mMicrophones;
    std::shared_ptr<DeviceList> mDevices;
    std::shared_ptr<BusList> mOutputBusses;
    std::shared_ptr<CZoneSpec> mFragmentParent;
};

// One crosspoint of the zone table: from the row's microphone zone to the amplifier zone under Key.
class CZoneCrosspoint : public vb::CObject {
public:
    std::string ClassName() const override { return "CZoneCrosspoint"; }

    std::int16_t Gain = 0;
    bool Mute = false;
    bool Enabled = false;
    std::string Key;
};

// The crosspoints of one microphone zone, keyed by amplifier zone.
class CZoneRow : public vb::CObject {
public:
    using CrosspointList = vb::Collection<std::shared_ptr<CZoneCrosspoint>>;

    CZoneRow() : mCollection(std::make_shared<CrosspointList>()) {}
    std::string ClassName() const override { return "CZoneRow"; }

    CrosspointList& Collection() { return *mCollection; }
    void SetCollection(std::shared_ptr<CrosspointList> collection) {
        mCollection = collection ? std::move(collection) : std::make_shared<CrosspointList>();
    }
    std::string Key;

private:
    std::shared_ptr<CrosspointList> mCollection;
};
