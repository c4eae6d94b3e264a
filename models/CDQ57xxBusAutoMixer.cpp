#include "models/CDQ57xxBusAutoMixer.h"

#include "devicefamily/IDQ57xx.h"
#include "framework/CAttribute.h"
#include "devicefamily/DQ57xxSignalTables.h"
#include "framework/CSignals.h"
#include "platform/runtime/Strings.h"

namespace {

struct BusAutoMixerRow {
    const char* Suffix;
    vb::Variant (*Default)(int slot);
    bool Linked;
    // The device attribute it follows; the same suffix when empty.
    const char* Remote;
};

vb::Variant False(int) { return vb::Variant(false); }
vb::Variant EmptyText(int) { return vb::Variant(std::string()); }
vb::Variant SlotNumber(int slot) { return vb::Integer(slot); }
vb::Variant NotAttached(int) { return vb::Variant("<not attached>"); }
vb::Variant Zero(int) { return vb::Integer(0); }
vb::Variant One(int) { return vb::Integer(1); }

// The slot attributes, in the order of the table.
const BusAutoMixerRow kSlotRows[] = {
    {"Enabled", False, false, nullptr},
    {"Address", SlotNumber, true, "NumericalAddress"},
    {"Key", EmptyText, false, nullptr},
    {"Name", NotAttached, true, "DeviceLabel"},
    {"Gates", False, true, "Gates"},
    {"GlobalMute", False, true, "GlobalMute"},
    {"AutoMixer1Bus", Zero, true, "AutoMixer1Bus"},
    {"AutoMixer2Bus", Zero, true, "AutoMixer2Bus"},
};

struct InputRow {
    const char* Suffix;
    vb::Variant (*Default)(int slot);
    // What an unbound slot shows.
    vb::Variant (*Cleared)(int slot);
};

// The input attributes, in the order of the table; each follows the device's "Input" n suffix.
const InputRow kInputRows[] = {
    {"Label", EmptyText, EmptyText},
    {"AutoMixerGateLevel", False, Zero},
    {"AutoMixerCameraGateLevel", False, Zero},
    {"AutoMixerAuto", False, False},
    {"AutoMixerAssign", Zero, Zero},
    {"AutoMixerGateControl", One, Zero},
    {"AutoMixerGateRatio", One, Zero},
    {"AutoMixerGateThreshold", One, Zero},
    {"AutoMixerPriority", One, Zero},
};

// The slot of a key "Device" + digit + suffix, or -1.
int SlotOfKey(const std::string& key, const std::string& suffix) {
    if (key.size() != 7 + suffix.size() || key.compare(0, 6, "Device") != 0) return -1;
    if (key.compare(7, std::string::npos, suffix) != 0) return -1;
    const char digit = key[6];
    if (digit < '0' || digit > '7') return -1;
    return digit - '0';
}

// Counts a link or unlink under way for as long as it runs.
class LinkingScope {
public:
    explicit LinkingScope(int& depth) : mDepth(depth) { ++mDepth; }
    ~LinkingScope() { --mDepth; }
    LinkingScope(const LinkingScope&) = delete;
    LinkingScope& operator=(const LinkingScope&) = delete;

private:
    int& mDepth;
};

} // namespace

CDQ57xxBusAutoMixer::CDQ57xxBusAutoMixer() : CAccessoryDocument("CDQ57xxBusAutoMixer") {}

std::string CDQ57xxBusAutoMixer::SlotKey(int slot, const std::string& suffix) {
    return "Device" + std::to_string(slot) + suffix;
}

std::string CDQ57xxBusAutoMixer::InputKey(int slot, int input, const std::string& suffix) {
    return "Device" + std::to_string(slot) + "Input" + std::to_string(input) + suffix;
}

void CDQ57xxBusAutoMixer::CreateAttributes() {
    if (!Store()) return;
    Add("Name", vb::Variant("My Name"), 0, "");
    Add("DeviceLabel", vb::Variant(std::string()), 0, "");
    Add("Version", vb::Variant(std::string()), 0, "");
    Add("Online", vb::Variant(false), 0, "");
    Add("Offline", vb::Variant(true), 0, "");
    Add("Gates", vb::Variant(false), 0, "");
    Add("GlobalMute", vb::Variant(false), 0, "");
    for (int slot = 0; slot < kSlots; ++slot) {
        for (const auto& row : kSlotRows)
            Add(SlotKey(slot, row.Suffix), row.Default(slot), row.Linked ? kLinked : 0, "");
        for (int input = 1; input <= kInputs; ++input) {
            for (const auto& row : kInputRows) Add(InputKey(slot, input, row.Suffix), row.Default(slot), kLinked, "");
        }
    }
}

bool CDQ57xxBusAutoMixer::IsBusDevice(const DocumentRef& document) {
    auto* device = document ? dynamic_cast<IDQ57xx*>(document.get()) : nullptr;
    if (!device) return false;
    auto microphones = device->Signals(DQ57xxKind::MicInputs, "");
    return microphones && microphones->Count() > 0;
}

void CDQ57xxBusAutoMixer::BindObject(const DocumentRef& document, std::int16_t& slot) {
    if (!IsDQ57xx(document)) return;
    if (slot == -1) slot = NumericalAddressOf(document);
    auto* remote = document->AttributeStore();
    LinkingScope linking(mLinking);
    for (const auto& row : kSlotRows) {
        if (row.Linked) LinkAttribute(SlotKey(slot, row.Suffix), row.Remote, remote);
    }
    for (int input = 1; input <= kInputs; ++input) {
        for (const auto& row : kInputRows)
            LinkAttribute(InputKey(slot, input, row.Suffix), "Input" + std::to_string(input) + row.Suffix, remote);
    }
}

void CDQ57xxBusAutoMixer::UnbindObject(const DocumentRef& document, std::int16_t& slot) {
    if (!IsDQ57xx(document)) return;
    if (slot == -1) slot = NumericalAddressOf(document);
    LinkingScope linking(mLinking);
    // Every link ends here, "Gates" and "GlobalMute" too: left in place they would carry the slot's own
    // changes to a device that no longer stands in it, and end with a default when the device goes.
    for (const auto& row : kSlotRows) {
        if (row.Linked) LinkAttribute(SlotKey(slot, row.Suffix), "", nullptr);
    }
    for (int input = 1; input <= kInputs; ++input) {
        for (const auto& row : kInputRows) {
            const std::string key = InputKey(slot, input, row.Suffix);
            // Unlinked first, so the cleared value stays here and never reaches the device.
            LinkAttribute(key, "", nullptr);
            SetControlValue(key, row.Cleared(slot));
        }
    }
}

void CDQ57xxBusAutoMixer::Seat(const DocumentRef& document, std::int16_t address) {
    const std::string& key = document->Key();
    // A slot that only remembers the device (it left by an address change) is no seat: the device takes it
    // back when it returns to that address.
    if (vb::CStr(GetValue(SlotKey(address, "Key"))) == key && Flag(SlotKey(address, "Enabled"))) return;
    for (std::int16_t i = 0; i < kSlots; ++i) {
        if (vb::CStr(GetValue(SlotKey(i, "Key"))) == key && Flag(SlotKey(i, "Enabled"))) {
            std::int16_t slot = i;
            UnbindObject(document, slot);
            SetControlValue(SlotKey(i, "Enabled"), vb::Variant(false));
        }
    }
    if (address < 0 || address >= kSlots || Flag(SlotKey(address, "Enabled"))) return;
    SetControlValue(SlotKey(address, "Enabled"), vb::Variant(true));
    SetControlValue(SlotKey(address, "Key"), vb::Variant(key));
    std::int16_t slot = address;
    BindObject(document, slot);
}

void CDQ57xxBusAutoMixer::mDocViewFactory_DocumentCreated(const DocumentRef& document) {
    if (!IsDeviceOfThisChain(document) || !IsBusDevice(document)) return;
    Seat(document, NumericalAddressOf(document));
}

void CDQ57xxBusAutoMixer::mDocViewFactory_DocumentDestroyed(const DocumentRef& document) {
    if (!IsDeviceOfThisChain(document) || !IsBusDevice(document)) return;
    // Only the slot the device holds is freed, and only the keys it left behind are forgotten: a second
    // device at the same address, never seated, takes nobody's slot with it when it goes.
    const std::string& key = document->Key();
    for (std::int16_t i = 0; i < kSlots; ++i) {
        if (vb::CStr(GetValue(SlotKey(i, "Key"))) != key) continue;
        if (Flag(SlotKey(i, "Enabled"))) {
            std::int16_t slot = i;
            UnbindObject(document, slot);
            SetControlValue(SlotKey(i, "Enabled"), vb::Variant(false));
        }
        SetControlValue(SlotKey(i, "Key"), vb::Variant(std::string()));
    }
}

void CDQ57xxBusAutoMixer::Notify(const DocumentRef& sender, const std::string& name, const vb::Variant& value) {
    if (name == "Address") {
        if (!IsBusDevice(sender)) return;
        SetAddress(NotifiedAddress(sender, value));
        Seat(sender, Address());
    } else if (name == "Online") {
        if (sender && sender == Parent()) SetDeviceValue("Online", value);
    }
}

void CDQ57xxBusAutoMixer::FanOut(const std::string& suffix, const vb::Variant& value) {
    for (int slot = 0; slot < kSlots; ++slot) SetControlValue(SlotKey(slot, suffix), value);
}

void CDQ57xxBusAutoMixer::mIAttributeStore_DataChanged(const std::string& name, const vb::Variant& value,
                                                       const std::shared_ptr<CAttribute>& attribute) {
    // Values a slot takes by being linked or unlinked stay in that slot.
    if (mLinking == 0) {
        for (const char* suffix : {"Gates", "GlobalMute"}) {
            if (name == suffix) return FanOut(suffix, value);
            const int slot = SlotOfKey(name, suffix);
            if (slot >= 0) {
                // A slot without a device has nothing to report for the chain.
                if (Flag(SlotKey(slot, "Enabled"))) SetControlValue(suffix, value);
                return;
            }
        }
    }
    if (attribute) attribute->SetDelayControlUpdate(false);
}
