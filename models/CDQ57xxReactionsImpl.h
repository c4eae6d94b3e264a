#pragma once
// The attribute-change reactions of the model documents: what a changed attribute means. Most changes go to
// the device; some derive partner attributes (written as control values when they are to reach the device,
// as device values when not), the bus mix labels reach every family device of the chain, an address change
// decides which bus crosspoints take part in comparisons, and going online starts the synchronisation.
//
// Each reaction re-enters synchronously through the store's change event; the recursion ends because a
// partner is always written from the value just written, so its own reaction finds nothing to change. A step
// that fails (a value that does not convert, a key that is missing) is logged and the next step runs.

#include "models/CDQ57xxDocumentImpl.h"

namespace dq57xxmodels {

inline bool StartsWith(const std::string& text, std::string_view start) {
    return text.compare(0, start.size(), start) == 0;
}

// Logical negation of a setting's value; Null reads as False.
inline vb::Variant Negated(const vb::Variant& value) { return vb::Variant(!(value.IsNull() ? false : vb::CBool(value))); }

inline std::string Number(int value) { return std::to_string(value); }

} // namespace dq57xxmodels

template <class Traits>
bool CDQ57xxDocument<Traits>::HandleDataChange(const std::string& key, const vb::Variant& value) {
    using dq57xxmodels::StartsWith;
    if (StartsWith(key, "Input"))
        return ChannelKeyChanged("Input", key.substr(5, 1), key.size() > 6 ? key.substr(6) : std::string(), key,
                                 value);
    if (StartsWith(key, "Output"))
        return ChannelKeyChanged("Output", key.substr(6, 1), key.size() > 7 ? key.substr(7) : std::string(), key,
                                 value);
    return OtherKeyChanged(key, value);
}

template <class Traits>
bool CDQ57xxDocument<Traits>::ChannelKeyChanged(const std::string& prefix, const std::string& channel,
                                                const std::string& suffix, const std::string& key,
                                                const vb::Variant& value) {
    constexpr const char* kProcedure = "IDevice_HandleDataChange";
    bool result = false;
    const std::string base = prefix + channel;
    if (Traits::AECStateReaction && suffix == "AECState" && prefix == "Input") {
        Step(kProcedure, [&] { IAttributeStore::SetDeviceValue(base + "AECTransmit", vb::Integer(vb::CLng(value) & 1)); });
        Step(kProcedure, [&] { IAttributeStore::SetDeviceValue(base + "AECReceive", vb::Integer(vb::CLng(value) & 2)); });
    } else if (suffix == "Level") {
        Step(kProcedure, [&] {
            const bool active = vb::CDbl(value) > vb::CDbl(GetValue("ActivityThreshold"));
            SetControlValue(base + "Activity", vb::Variant(active));
        });
    } else if (suffix == "FiltersEnable") {
        Step(kProcedure, [&] { result = SendChange(key, value); });
        Step(kProcedure, [&] { SetControlValue(base + "FiltersBypass", dq57xxmodels::Negated(value)); });
    } else if (suffix == "FiltersBypass") {
        // The nested "FiltersEnable" reaction sends; the bypass it writes back is this value.
        Step(kProcedure, [&] { SetControlValue(base + "FiltersEnable", dq57xxmodels::Negated(value)); });
    } else if (suffix == "Label" && prefix == "Output") {
        if (channel.size() == 1 && std::string_view("PWXYZ").find(channel[0]) != std::string_view::npos)
            CopyBusLabel(channel, value);
        Step(kProcedure, [&] { result = SendChange(key, value); });
    } else {
        Step(kProcedure, [&] { result = SendChange(key, value); });
    }
    return result;
}

template <class Traits>
bool CDQ57xxDocument<Traits>::OtherKeyChanged(const std::string& key, const vb::Variant& value) {
    constexpr const char* kProcedure = "IDevice_HandleDataChange";
    using dq57xxmodels::Negated;
    using dq57xxmodels::Number;
    std::string prefix;
    std::int16_t n = 0;
    std::string suffix;
    IDevice::SplitString(key, prefix, n, suffix);
    bool result = false;
    const auto send = [&] { Step(kProcedure, [&] { result = SendChange(key, value); }); };

    if (prefix == "AutoMixer") {
        if (suffix == "Bus")
            Step(kProcedure, [&] {
                IAttributeStore::SetDeviceValue("AutoMixer" + Number(n) + "BusEnable", vb::Variant(vb::CDbl(value) > 0));
            });
        send();
    } else if (prefix == "Address") {
        AddressChanged(value);
    } else if (prefix == "NumericalAddress") {
        Step(kProcedure, [&] {
            SetControlValue("Address", vb::Variant(std::string(1, Traits::AddressLetter) +
                                                   vb::Format(vb::CInt(value), "00")));
        });
    } else if (prefix == "LastPresetExecuted") {
        Step(kProcedure, [&] { IAttributeStore::SetDeviceValue("StatusText", vb::Variant("Last Preset " + vb::CStr(value))); });
    } else if (prefix == "LogicInputPolarity" || prefix == "LogicOutputPolarity") {
        const bool inputs = prefix == "LogicInputPolarity";
        Step(kProcedure, [&] {
            const std::string pins = vb::CStr(value);
            const int count = inputs ? 24 : 20;
            if (static_cast<int>(pins.size()) < count) return;
            for (int i = 1; i <= count; ++i) {
                const bool set = CharToBoolean(pins.substr(i - 1, 1));
                IDevice::SetDeviceValue((inputs ? "LogicInput" : "LogicOutput") + Number(i) + "Polarity",
                                        vb::Variant(inputs ? set : !set));
            }
        });
        send();
    } else if (prefix == "LogicInput" || prefix == "LogicOutput") {
        if (suffix == "Polarity") {
            Step(kProcedure, [&] {
                const bool polarity = vb::CBool(value);
                if (prefix == "LogicInput")
                    UpdatePolarityString(n, "LogicInputPolarity", BooleanToChar(polarity));
                else
                    UpdatePolarityString(n, "LogicOutputPolarity", BooleanToChar(!polarity));
            });
        } else {
            send();
        }
    } else if (prefix == "SynchronizeDirection") {
        Step(kProcedure, [&] {
            if (Store()) Store()->SetCompareFlag(vb::CStr(value) == "Compare");
        });
    } else if (prefix == "Name") {
        // Only the document's own caption.
    } else if (prefix == "Online") {
        OnlineChanged(value);
    } else if (prefix == "Offline") {
        Step(kProcedure, [&] { IAttributeStore::SetDeviceValue("Online", Negated(value)); });
    } else if (Traits::DQBusRefHandled && prefix == "DQBusRef") {
        send();
        Step(kProcedure, [&] {
            SendNotify(std::dynamic_pointer_cast<IDocument>(shared_from_this()), "DQBusRef", value);
        });
    } else if (Traits::PhoneReactions && prefix == "Phone") {
        Step(kProcedure, [&] { IAttributeStore::SetDeviceValue("PhoneOnHook", Negated(value)); });
    } else if (Traits::PhoneReactions && prefix == "PhoneOnHook") {
        Step(kProcedure, [&] { IAttributeStore::SetDeviceValue("Phone", Negated(value)); });
        Step(kProcedure, [&] { result = SendAttribute("Phone", Negated(value), false); });
    } else {
        send();
    }
    return result;
}

template <class Traits>
void CDQ57xxDocument<Traits>::UpdatePolarityString(std::int16_t pin, const std::string& stringKey,
                                                   const std::string& character) {
    if (pin < 1) return;
    const std::string pins = vb::CStr(GetValue(stringKey));
    const std::size_t at = static_cast<std::size_t>(pin - 1);
    std::string updated = pins.substr(0, std::min(at, pins.size())) + character;
    if (at + 1 < pins.size()) updated += pins.substr(at + 1);
    SetControlValue(stringKey, vb::Variant(updated));
}

template <class Traits>
void CDQ57xxDocument<Traits>::CopyBusLabel(const std::string& channel, const vb::Variant& label) {
    const DocumentRef chain = Parent();
    if (!chain) return;
    std::string key;
    Step("IDevice_HandleDataChange", [&] {
        key = "DQBus" + channel + "B" + vb::CStr(GetValue("NumericalAddress")) + "Label";
    });
    if (key.empty()) return;
    for (const DocumentRef& child : chain->Children()) {
        if (!dynamic_cast<IDQ57xx*>(child.get())) continue;
        auto* store = child->AttributeStore();
        if (!store) continue;
        Step("IDevice_HandleDataChange", [&] { store->SetDeviceValue(key, label); });
    }
}

template <class Traits>
void CDQ57xxDocument<Traits>::AddressChanged(const vb::Variant& address) {
    constexpr const char* kProcedure = "IDevice_HandleDataChange";
    using dq57xxmodels::Number;
    Step(kProcedure, [&] { SendNotify(std::dynamic_pointer_cast<IDocument>(shared_from_this()), "Address", address); });
    // An address without a number after its letter leaves the numerical address as it was.
    Step(kProcedure, [&] { SetControlValue("NumericalAddress", vb::Integer(vb::CInt(vb::Variant(vb::Mid(vb::CStr(address), 2))))); });
    const auto store = Store();
    if (!store) return;
    const auto flag = [&](const std::string& crosspoint, bool on) {
        store->SetFlag(crosspoint + "Gain", CAttribute::kNotCompared, on);
        store->SetFlag(crosspoint + "Mute", CAttribute::kNotCompared, on);
    };
    const auto crosspoint = [](char bus, int input, int mix) {
        return "Matrix" + std::string(1, bus) + "B" + Number(input) + std::string(1, bus) + "M" + Number(mix);
    };
    for (const auto& bus : Traits::AddressBuses)
        for (int mix = 0; mix <= bus.LastMix; ++mix)
            for (int input = 0; input <= 7; ++input) flag(crosspoint(bus.Letter, input, mix), false);
    // The device's own contribution to a bus, heard back in its own mixes of that bus, is never compared.
    Step(kProcedure, [&] {
        const int own = vb::CInt(GetValue("NumericalAddress"));
        for (const auto& bus : Traits::AddressBuses)
            for (int mix = 0; mix <= bus.LastMix; ++mix) flag(crosspoint(bus.Letter, own, mix), true);
    });
}
