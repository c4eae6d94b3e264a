// The bus reference of a chain when a device joins or leaves it: the holder reports it again, or the leaving
// holder gives it up, each through the ordinary handling of a changed setting.

#include "devicefamily/IDQ57xx.h"

#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"

void IDQ57xx::UpdateDQBusRefNewDevice() {
    if (!mOwner) return;
    const DocumentRef chain = mOwner->Parent();
    if (!chain) return;
    for (const DocumentRef& child : chain->Children()) {
        if (!dynamic_cast<IDQ57xx*>(child.get()) || child->Key() == mOwner->Key()) continue;
        IAttributeStore* store = child->AttributeStore();
        if (!store) continue;
        const std::int16_t reference = vb::CInt(store->GetValue("DQBusRef"));
        if (reference == 0) continue;
        store->SetControlValue("DQBusRef", vb::Integer(0));
        store->SetControlValue("DQBusRef", vb::Integer(reference));
        return;
    }
}

void IDQ57xx::UpdateDQBusRefDeletedDevice() {
    if (!mStore) return;
    if (vb::CInt(mStore->GetValue("DQBusRef")) != 0) mStore->SetControlValue("DQBusRef", vb::Integer(0));
}
