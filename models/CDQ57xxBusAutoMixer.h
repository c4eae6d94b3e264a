#pragma once
// The chain-wide bus automixer: the automixer settings of every microphone input of the chain's DQ57xx
// devices in one document. Eight slots, one per numerical address 0 to 7; a device with microphone inputs
// takes the slot of its address, and each slot's attributes follow the device's through links, both ways.
// The chain-level "Gates" and "GlobalMute" fan out to every slot and so to every bound device; a bound
// device whose own "Gates" or "GlobalMute" changes brings the chain-level value and the others along.
//
// What binding or unbinding itself puts into a slot (the device's value on linking, the default on
// unlinking) is no change of the device's and is never fanned out: creating the automixer, adding a device
// or removing one leaves every other device's gate display and mute as they were.

#include <cstdint>
#include <memory>
#include <string>

#include "models/CAccessoryDocument.h"

class CDQ57xxBusAutoMixer : public CAccessoryDocument {
public:
    static constexpr int kSlots = 8;
    static constexpr int kInputs = 8;

    CDQ57xxBusAutoMixer();
    std::string ClassName() const override { return "CDQ57xxBusAutoMixer"; }

    void Notify(const DocumentRef& sender, const std::string& name, const vb::Variant& value) override;
    void CreateAttributes() override;

    // -1 as slot: the device's numerical address, written back. Neither touches "Enabled" or "Key".
    void BindObject(const DocumentRef& document, std::int16_t& slot);
    void UnbindObject(const DocumentRef& document, std::int16_t& slot);

    // "Device" slot suffix, and "Device" slot "Input" n suffix.
    static std::string SlotKey(int slot, const std::string& suffix);
    static std::string InputKey(int slot, int input, const std::string& suffix);

protected:
    std::string DumpTag() const override { return "DQ57XXBUSAUTOMIXER"; }
    void mDocViewFactory_DocumentCreated(const DocumentRef& document) override;
    void mDocViewFactory_DocumentDestroyed(const DocumentRef& document) override;
    void mIAttributeStore_DataChanged(const std::string& name, const vb::Variant& value,
                                      const std::shared_ptr<CAttribute>& attribute) override;

private:
    // A DQ57xx document with at least one microphone input.
    static bool IsBusDevice(const DocumentRef& document);
    // Gives the device the slot of its address unless another device holds it; leaves its former slot.
    void Seat(const DocumentRef& document, std::int16_t address);
    // Sets every slot's attribute of that suffix to the value.
    void FanOut(const std::string& suffix, const vb::Variant& value);

    // Above 0 while a slot is being linked or unlinked.
    int mLinking = 0;
};
