#include "framework/CAttributeEvent.h"

#include "framework/CAttribute.h"
#include "framework/CDataSource.h"

std::shared_ptr<CAttributeEvent> CAttributeEvent::KeepAlive() {
    return std::static_pointer_cast<CAttributeEvent>(weak_from_this().lock());
}

void CAttributeEvent::SetOwner(const std::shared_ptr<CAttribute>& owner) {
    mOwnerDestroy.Reset();
    mOwnerValueChanged.Reset();
    mOwner = owner;
    if (!owner) return;
    mOwnerDestroy = vb::Event<>::Scoped(owner->DestroyEvent(), [this] { mOwner_Destroy(); });
    mOwnerValueChanged = vb::Event<const vb::Variant&>::Scoped(
        owner->ValueChanged(), [this](const vb::Variant& v) { mOwner_ValueChanged(v); });
    mOwner_ValueChanged(owner->Value());
}

void CAttributeEvent::SetRemote(const std::shared_ptr<CAttribute>& remote) {
    mRemoteDestroy.Reset();
    mRemoteValueChanged.Reset();
    mRemote = remote;
    if (!remote) return;
    mRemoteDestroy = vb::Event<>::Scoped(remote->DestroyEvent(), [this] { mRemote_Destroy(); });
    mRemoteValueChanged = vb::Event<const vb::Variant&>::Scoped(
        remote->ValueChanged(), [this](const vb::Variant& v) { mRemote_ValueChanged(v); });
    mRemote_ValueChanged(remote->Value());
}

void CAttributeEvent::mOwner_Destroy() {
    auto keep = KeepAlive();
    mOwnerDestroy.Reset();
    mOwnerValueChanged.Reset();
    mOwner.reset();
}

void CAttributeEvent::mOwner_ValueChanged(const vb::Variant& value) {
    auto keep = KeepAlive();
    auto remote = mRemote.lock();
    if (!remote || !remote->DataSource()) return;
    remote->DataSource()->SetControlValue(remote->Name(), value);
}

void CAttributeEvent::mRemote_Destroy() {
    auto keep = KeepAlive();
    SetRemote(nullptr);
    if (auto owner = mOwner.lock()) mRemote_ValueChanged(owner->DefaultValue());
}

void CAttributeEvent::mRemote_ValueChanged(const vb::Variant& value) {
    auto keep = KeepAlive();
    auto owner = mOwner.lock();
    if (!owner || !owner->DataSource()) return;
    owner->DataSource()->SetControlValue(owner->Name(), value);
}
