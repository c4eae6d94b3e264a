#pragma once
// A device of the room design, or one model of the wizard's catalogue: its model, its bus address, its
// descriptions, the zones it serves and, per kind of channel, an ordered list of channel slots keyed by
// channel name. The mappers and pages walk the slot lists directly.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/runtime/Collection.h"
#include "platform/runtime/Variant.h"
#include "wizard/CMapping.h"

namespace platform {
class XmlDocument;
class XmlNode;
}  // namespace platform

class CSignals;
class CInputSpec;
class COutputSpec;
class CZoneSpec;

class CDeviceSpec : public vb::CObject {
public:
    using SlotList = vb::Collection<std::shared_ptr<CMapping>>;
    using SlotListRef = std::shared_ptr<SlotList>;
    using InputList = vb::Collection<std::shared_ptr<CInputSpec>>;
    using OutputList = vb::Collection<std::shared_ptr<COutputSpec>>;

    CDeviceSpec();
    std::string ClassName() const override { return "CDeviceSpec"; }

    SlotList& MicInputs() { return *mMicInputs; }
    SlotList& LineInputs() { return *mLineInputs; }
    SlotList& TelInputs() { return *mTelInputs; }
    SlotList& IPTelInputs() { return *mIPTelInputs; }
    SlotList& LineOutputs() { return *mLineOutputs; }
    SlotList& TelOutputs() { return *mTelOutputs; }
    SlotList& IPTelOutputs() { return *mIPTelOutputs; }
    SlotList& SpkrOutputs() { return *mSpkrOutputs; }
    SlotList& DQBusInputs() { return *mDQBusInputs; }
    SlotList& DQBusOutputs() { return *mDQBusOutputs; }
    // Replacing a list; Nothing gives a fresh empty one, as the lists are never absent.
    void SetMicInputs(SlotListRef list) { Replace(mMicInputs, std::move(list)); }
    void SetLineInputs(SlotListRef list) { Replace(mLineInputs, std::move(list)); }
    void SetTelInputs(SlotListRef list) { Replace(mTelInputs, std::move(list)); }
    void SetIPTelInputs(SlotListRef list) { Replace(mIPTelInputs, std::move(list)); }
    void SetLineOutputs(SlotListRef list) { Replace(mLineOutputs, std::move(list)); }
    void SetTelOutputs(SlotListRef list) { Replace(mTelOutputs, std::move(list)); }
    void SetIPTelOutputs(SlotListRef list) { Replace(mIPTelOutputs, std::move(list)); }
    void SetSpkrOutputs(SlotListRef list) { Replace(mSpkrOutputs, std::move(list)); }
    void SetDQBusInputs(SlotListRef list) { Replace(mDQBusInputs, std::move(list)); }
    void SetDQBusOutputs(SlotListRef list) { Replace(mDQBusOutputs, std::move(list)); }

    std::string Name;
    std::string Description;
    std::string DescriptionDetail;
    const std::string& Key() const { return mKey; }

    // The type letter and two digits ("F00"). Setting it takes the device number from its last two
    // characters (0 when they are no number); setting the number rewrites the digits.
    const std::string& Address() const { return mAddress; }
    void SetAddress(const std::string& address);
    std::int16_t NumericalAddress() const { return mNumericalAddress; }
    void SetNumericalAddress(std::int16_t number);

    std::shared_ptr<CZoneSpec> MicZoneAlpha;
    std::shared_ptr<CZoneSpec> MicZoneBeta;
    std::shared_ptr<CZoneSpec> AmpZoneAlpha;
    std::shared_ptr<CZoneSpec> AmpZoneBeta;
    std::int32_t LineInputType = 0;

    std::int16_t MaxMicInputs() const { return Count(*mMicInputs); }
    std::int16_t MaxLineInputs() const { return Count(*mLineInputs); }
    std::int16_t MaxTelInputs() const { return Count(*mTelInputs); }
    std::int16_t MaxIPTelInputs() const { return Count(*mIPTelInputs); }
    std::int16_t MaxLineOutputs() const { return Count(*mLineOutputs); }
    std::int16_t MaxTelOutputs() const { return Count(*mTelOutputs); }
    std::int16_t MaxIPTelOutputs() const { return Count(*mIPTelOutputs); }
    // The single-channel models drive their amplifier from line output "1": one, though they have no slot.
    std::int16_t MaxSpkrOutputs() const;
    std::int16_t NumFreeMicInputs() const { return FreeCount(*mMicInputs); }
    std::int16_t NumFreeLineInputs() const { return FreeCount(*mLineInputs); }
    std::int16_t NumFreeLineOutputs() const { return FreeCount(*mLineOutputs); }
    std::int16_t NumMicZones() const;
    std::int16_t NumAmpZones() const;
    std::int16_t MaxMicZones() const;
    std::int16_t MaxAmpZones() const;

    // Whether the signal's class may use the channel; occupancy is not looked at.
    bool InputIsCompatible(const std::shared_ptr<CInputSpec>& input, const std::string& channel) const;
    bool OutputIsCompatible(const std::shared_ptr<COutputSpec>& output, const std::string& channel) const;

    // The slot family. Inputs search MicInputs, LineInputs, TelInputs, IPTelInputs; outputs LineOutputs,
    // TelOutputs, IPTelOutputs, SpkrOutputs; the bus lists never. Unknown channels and keys are no error.
    SlotListRef FindInputCollection(const std::string& channel) const;
    SlotListRef FindOutputCollection(const std::string& channel) const;
    SlotListRef FindInputCollectionByKey(const std::string& key) const;
    SlotListRef FindOutputCollectionByKey(const std::string& key) const;
    bool InputIsAvailable(const std::string& channel) const;
    bool OutputIsAvailable(const std::string& channel) const;
    void AddInput(const std::shared_ptr<CInputSpec>& input, const std::string& channel);
    void AddOutput(const std::shared_ptr<COutputSpec>& output, const std::string& channel);
    std::shared_ptr<CInputSpec> FindInputSpec(const std::string& channel) const;
    std::shared_ptr<COutputSpec> FindOutputSpec(const std::string& channel) const;
    std::shared_ptr<CInputSpec> RemoveInput(const std::string& channel);
    std::shared_ptr<COutputSpec> RemoveOutput(const std::string& channel);
    std::shared_ptr<CInputSpec> RemoveInputByKey(const std::string& key);
    std::shared_ptr<COutputSpec> RemoveOutputByKey(const std::string& key);
    // Frees every channel slot; the signals keep their MappedSignalName.
    void RemoveAllInputsAndOutputs();

    // A new device of the same model and address with copies of the channel slots (the same signals).
    std::shared_ptr<CDeviceSpec> Copy() const;
    // One free slot per channel of the model's signal list, and the channel summary. A title twice in one
    // list raises the list's duplicate-key error.
    void InitFromSignals(const CSignals& modelSignals);

    // The template's "device" element: model, address and every channel slot with its signal's key. Only
    // the eight channel lists are written; descriptions, key, zones and the bus lists are not.
    void Serialize(platform::XmlDocument& xml, const platform::XmlNode& element) const;
    // Fills this new device and binds each channel to the very signal of the lists under its key. False
    // without "name" or "address"; a key the list lacks, or a channel twice in a list, raises to the caller.
    bool Deserialize(const platform::XmlNode& element, const InputList& inputs, const OutputList& outputs);

private:
    static void Replace(SlotListRef& member, SlotListRef list) {
        member = list ? std::move(list) : std::make_shared<SlotList>();
    }
    static std::int16_t Count(const SlotList& list) { return static_cast<std::int16_t>(list.Count()); }
    static std::int16_t FreeCount(const SlotList& list);
    char TypeLetter() const { return mAddress.empty() ? '\0' : mAddress.front(); }
    SlotListRef SlotByChannel(const SlotListRef& list, const std::string& channel, std::shared_ptr<CMapping>& slot) const;

    SlotListRef mMicInputs, mLineInputs, mTelInputs, mIPTelInputs;
    SlotListRef mLineOutputs, mTelOutputs, mIPTelOutputs, mSpkrOutputs;
    SlotListRef mDQBusInputs, mDQBusOutputs;
    std::string mAddress;
    std::int16_t mNumericalAddress = 0;
    std::string mKey;
};
