/*
 * Moves the chain's devices in and out of a table of slots as their documents appear, disappear or
 * change address. The handlers for these events share one pair of steps: UnbindObject clears the
 * slot a device holds, and BindObject then links it into the lowest free one. Who sits where is
 * recorded only in the "Enabled" and "Key" attributes of the slots, so both searches read the
 * store. Unbinding has to come before binding, or one device would occupy two slots.
 */
#include "models/CDQ57xxQuiblet.h"

#include <cstdio>

#include "framework/CAttribute.h"

CDQ57xxQuiblet::CDQ57xxQuiblet() : CAccessoryDocument("CDQ57xxQuiblet") {}

std::string CDQ57xxQuiblet::SlotKey(int slot, const std::string& suffix) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02d", slot);
    return "Device" + std::string(digits) + suffix;
}

std::string CDQ57xxQuiblet::MacroKey(int slot, int macro, const std::string& suffix) {
    return SlotKey(slot, "Macro" + std::to_string(macro) + suffix);
}

void CDQ57xxQuiblet::CreateAttributes() {
    if (!Store()) return;
    Add("Name", vb::Variant("My Name"), 0, "");
    Add("DeviceLabel", vb::Variant(std::string()), 0, "");
    Add("Version", vb::Variant(std::string()), 0, "");
    Add("Online", vb::Variant(false), 0, "");
    Add("Offline", vb::Variant(true), 0, "");
    // Each slot gets 4 attributes of its own plus a label and contents for 76 macros, 156 in all,
    // so 16 slots make 2496. "Enabled" and "Key" lack kLinked because they are this document's
    // bookkeeping and mirror nothing on the device.
    for (int slot = 0; slot < kSlots; ++slot) {
        Add(SlotKey(slot, "Enabled"), vb::Variant(false), 0, "");
        Add(SlotKey(slot, "Address"), vb::Integer(-1), kLinked, "");
        Add(SlotKey(slot, "Key"), vb::Variant(std::string()), 0, "");
        Add(SlotKey(slot, "Name"), vb::Variant("<not attached>"), kLinked, "");
        for (int macro = kFirstMacro; macro <= kLastMacro; ++macro) {
            Add(MacroKey(slot, macro, "Label"), vb::Variant("Macro " + std::to_string(macro)), kLinked, "");
            Add(MacroKey(slot, macro, "Contents"), vb::Variant(std::string()), kLinked, "");
        }
    }
}

// Gives the lowest free slot, or -1 when all 16 are taken. BindObject then returns without
// linking, so a seventeenth device stays out until it is bound again after a slot has come free.
std::int16_t CDQ57xxQuiblet::FindFreeSlot() {
    for (std::int16_t slot = 0; slot < kSlots; ++slot) {
        if (!Flag(SlotKey(slot, "Enabled"))) return slot;
    }
    return -1;
}

// A key counts only while its slot is enabled. The document is dereferenced without a test, so
// callers check it first.
std::int16_t CDQ57xxQuiblet::FindDeviceSlot(const DocumentRef& document) {
    for (std::int16_t slot = 0; slot < kSlots; ++slot) {
        if (Flag(SlotKey(slot, "Enabled")) && vb::CStr(GetValue(SlotKey(slot, "Key"))) == document->Key()) return slot;
    }
    return -1;
}

void CDQ57xxQuiblet::BindObject(const DocumentRef& document, std::int16_t& slot) {
    if (!IsDQ57xx(document)) return;
    // Written back to the caller even when it stays -1; the range check below then ends the call
    // with nothing linked.
    if (slot == -1) slot = FindFreeSlot();
    if (slot < 0 || slot >= kSlots) return;
    auto* remote = document->AttributeStore();
    LinkAttribute(SlotKey(slot, "Address"), "NumericalAddress", remote);
    LinkAttribute(SlotKey(slot, "Name"), "DeviceLabel", remote);
    SetControlValue(SlotKey(slot, "Enabled"), vb::Variant(true));
    SetControlValue(SlotKey(slot, "Key"), vb::Variant(document->Key()));
    for (int macro = kFirstMacro; macro <= kLastMacro; ++macro) {
        const std::string m = std::to_string(macro);
        LinkAttribute(MacroKey(slot, macro, "Label"), "Macro" + m + "Label", remote);
        LinkAttribute(MacroKey(slot, macro, "Contents"), "Macro" + m + "Contents", remote);
    }
}

void CDQ57xxQuiblet::UnbindObject(const DocumentRef& document, std::int16_t& slot) {
    if (!IsDQ57xx(document)) return;
    // A device that holds no slot leaves -1 here, and the call ends without touching the table.
    if (slot == -1) slot = FindDeviceSlot(document);
    if (slot < 0 || slot >= kSlots) return;
    LinkAttribute(SlotKey(slot, "Address"), "", nullptr);
    LinkAttribute(SlotKey(slot, "Name"), "", nullptr);
    SetControlValue(SlotKey(slot, "Enabled"), vb::Variant(false));
    SetControlValue(SlotKey(slot, "Key"), vb::Variant(std::string()));
    // A vacated slot is not the same as a fresh one: its macro labels end up blank, where
    // CreateAttributes gave "Macro 180" and so on.
    for (int macro = kFirstMacro; macro <= kLastMacro; ++macro) {
        for (const char* suffix : {"Label", "Contents"}) {
            // Unlinked first, so the emptied value stays here and the device keeps its macro.
            const std::string key = MacroKey(slot, macro, suffix);
            LinkAttribute(key, "", nullptr);
            SetControlValue(key, vb::Variant(std::string()));
        }
    }
}

void CDQ57xxQuiblet::Refresh() { UpdateAllViews(Self(), "Refresh", vb::Variant(vb::ObjectRef())); }

void CDQ57xxQuiblet::mDocViewFactory_DocumentCreated(const DocumentRef& document) {
    if (!IsDeviceOfThisChain(document)) return;
    std::int16_t slot = -1;
    if (FindDeviceSlot(document) >= 0) UnbindObject(document, slot);
    // UnbindObject has written the old slot number back. Without this reset the device would
    // return to that very slot instead of taking the first free one.
    slot = -1;
    BindObject(document, slot);
    Refresh();
}

void CDQ57xxQuiblet::mDocViewFactory_DocumentDestroyed(const DocumentRef& document) {
    if (!IsDeviceOfThisChain(document)) return;
    std::int16_t slot = -1;
    // With -1 the slot is looked up by the document's key, so the key must still be readable at
    // this point.
    UnbindObject(document, slot);
    Refresh();
}

void CDQ57xxQuiblet::Notify(const DocumentRef& sender, const std::string& name, const vb::Variant& value) {
    if (name == "Address") {
        if (!IsDeviceOfThisChain(sender)) return;
        SetAddress(NotifiedAddress(sender, value));
        // Remembered before unbinding, since the search finds nothing once the slot is cleared. A
        // device in slot 5 while slot 2 is free moves to 2 and the views are refreshed; one in
        // slot 0 goes back to 0 and they are not.
        const std::int16_t before = FindDeviceSlot(sender);
        std::int16_t slot = -1;
        if (before >= 0) UnbindObject(sender, slot);
        slot = -1;
        BindObject(sender, slot);
        // A device that moved to another slot changes what the views hold for both slots.
        if (FindDeviceSlot(sender) != before) Refresh();
    } else if (name == "Online") {
        // Only the parent chain's own state counts; the same notification from a device is
        // ignored.
        if (sender && sender == Parent()) SetDeviceValue("Online", value);
    } else if (name == "MacroUpdated") {
        // Passed on to the views with its value unchanged, again only when it comes from the
        // chain.
        if (sender && sender == Parent()) UpdateAllViews(Self(), "MacroUpdated", value);
    }
}

void CDQ57xxQuiblet::mIAttributeStore_DataChanged(const std::string&, const vb::Variant&,
                                                  const std::shared_ptr<CAttribute>& attribute) {
    // Runs for whichever attribute changed, linked macros included, and switches off its delayed
    // control update. A change without an attribute object is skipped.
    if (attribute) attribute->SetDelayControlUpdate(false);
}
