// The clears of logic pins and macros. They put attributes back to their table defaults directly on the
// attributes, so the model's change handling sends nothing by itself: what reaches the device is sent here.
// The user's three clears mark the document changed when they changed a saved attribute, or closing the
// program after an offline clear would lose it without the exit warning; the download's own reset of the
// macros does not, since the device's lines refill them at once.

#include <string>

#include "comm/IDevice.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/IAttributeStore.h"

namespace {

} // namespace

bool IDQ57xx::ResetToDefault(const std::string& key, bool compare, bool& changedSaved) {
    const std::shared_ptr<CDataSource>& source = OwnerAttributes()->Store();
    if (!source) return false;
    const auto attribute = source->GetAttribute(key);
    if (!attribute) return false;
    if (compare) {
        if (DataSourceValuesEqual(attribute->CompareValue(), attribute->DefaultValue())) return false;
        attribute->SetCompareValue(attribute->DefaultValue());
        return true;
    }
    if (DataSourceValuesEqual(attribute->Value(), attribute->DefaultValue())) return false;
    attribute->SetValue(attribute->DefaultValue());
    if (attribute->GetFlag(CAttribute::kSaved)) changedSaved = true;
    return true;
}

void IDQ57xx::ClearAllLogicInputPins() {
    IDevice* device = OwnerDevice();
    IAttributeStore* store = OwnerAttributes();
    if (!device || !store) return;
    bool changed = false;
    SendToDevice("ULABELS", "", false, true);
    for (std::int32_t n = 1; n <= 24; ++n) {
        const std::string key = "LogicInput" + std::to_string(n) + "Label";
        ResetToDefault(key, false, changed);
        SendToDevice("ULABELALI" + std::to_string(n) + ",", vb::CStr(store->GetValue(key)), false, true);
    }
    SendToDevice("ULABELW", "", false, true);
    auto clear = [&](const std::string& key) {
        if (ResetToDefault(key, false, changed)) device->SendAttribute(key, vb::Variant(), false);
    };
    for (std::int32_t n = 1; n <= 24; ++n) {
        const std::string pin = "LogicInput" + std::to_string(n);
        clear(pin + "Activated");
        clear(pin + "Deactivated");
        clear(pin + "Held");
    }
    clear("LogicInputPolarity");
    for (std::int32_t n = 0; n <= 3; ++n) {
        const std::string group = "LogicGroup" + std::to_string(n);
        clear(group + "Select");
        for (std::int32_t v = 0; v <= 31; ++v) clear(group + "Value" + std::to_string(v) + "Command");
    }
    if (changed && store->Store()) store->Store()->SetDirty(true);
}

void IDQ57xx::ClearAllLogicOutputPins() {
    IDevice* device = OwnerDevice();
    IAttributeStore* store = OwnerAttributes();
    if (!device || !store) return;
    bool changed = false;
    SendToDevice("ULABELS", "", false, true);
    for (std::int32_t n = 1; n <= 20; ++n) {
        const std::string key = "LogicOutput" + std::to_string(n) + "Label";
        ResetToDefault(key, false, changed);
        SendToDevice("ULABELALO" + std::to_string(n) + ",", vb::CStr(store->GetValue(key)), false, true);
    }
    SendToDevice("ULABELW", "", false, true);
    auto clear = [&](const std::string& key) {
        if (ResetToDefault(key, false, changed)) device->SendAttribute(key, vb::Variant(), false);
    };
    for (std::int32_t n = 1; n <= 20; ++n) {
        const std::string pin = "LogicOutput" + std::to_string(n);
        clear(pin + "Activated");
        clear(pin + "Deactivated");
    }
    clear("LogicOutputPolarity");
    if (changed && store->Store()) store->Store()->SetDirty(true);
}

void IDQ57xx::ClearAllMacros() {
    IDevice* device = OwnerDevice();
    IAttributeStore* store = OwnerAttributes();
    if (!device || !store) return;
    bool changed = false;
    SendToDevice("ULABELS", "", false, true);
    for (std::int32_t n = 0; n <= 255; ++n) {
        const std::string key = "Macro" + std::to_string(n) + "Label";
        if (ResetToDefault(key, false, changed))
            SendToDevice("ULABELAM" + std::to_string(n) + ",", vb::CStr(store->GetValue(key)), false, true);
    }
    SendToDevice("ULABELW", "", false, true);
    for (std::int32_t n = 0; n <= 255; ++n) {
        const std::string key = "Macro" + std::to_string(n) + "Contents";
        if (ResetToDefault(key, false, changed)) device->SendAttribute(key, vb::Variant(), false);
    }
    if (changed && store->Store()) store->Store()->SetDirty(true);
}

void IDQ57xx::ClearAllMacrosInDataStore() {
    IAttributeStore* store = OwnerAttributes();
    if (!store || !store->Store()) return;
    // A compare reads the device into the compare values: the document's own macros must stay as they are.
    const bool compare = store->Store()->CompareFlag();
    bool changed = false;
    for (std::int32_t n = 0; n <= 255; ++n) ResetToDefault("Macro" + std::to_string(n) + "Label", compare, changed);
    for (std::int32_t n = 0; n <= 255; ++n) ResetToDefault("Macro" + std::to_string(n) + "Contents", compare, changed);
}
