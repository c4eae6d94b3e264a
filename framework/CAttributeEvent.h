#pragma once
// The link of a linkable attribute (its owner) to an attribute it mirrors (its remote, usually in another
// document). Each value change on one side is copied to the other through that side's data source, so the
// copy travels the same path as an edit in a control. The echo stops by itself: the copied value comes back
// to the side it started from, which already holds it and so raises no further change.
//
// The link owns neither attribute; the owner holds the link.

#include <memory>

#include "platform/runtime/Event.h"
#include "platform/runtime/Variant.h"

class CAttribute;

class CAttributeEvent : public vb::CObject {
public:
    CAttributeEvent() = default;
    ~CAttributeEvent() override = default;
    std::string ClassName() const override { return "CAttributeEvent"; }

    std::shared_ptr<CAttribute> Owner() const { return mOwner.lock(); }
    // Connects the new owner (or none) and copies its value to the remote at once.
    void SetOwner(const std::shared_ptr<CAttribute>& owner);
    std::shared_ptr<CAttribute> Remote() const { return mRemote.lock(); }
    // Connects the new remote (or none) and copies its value to the owner at once.
    void SetRemote(const std::shared_ptr<CAttribute>& remote);

private:
    void mOwner_Destroy();
    void mOwner_ValueChanged(const vb::Variant& value);
    void mRemote_Destroy();
    void mRemote_ValueChanged(const vb::Variant& value);
    // Keeps the link alive while one of its handlers runs: a handler's change may end the link.
    std::shared_ptr<CAttributeEvent> KeepAlive();

    std::weak_ptr<CAttribute> mOwner;
    std::weak_ptr<CAttribute> mRemote;
    vb::Event<>::Scoped mOwnerDestroy;
    vb::Event<const vb::Variant&>::Scoped mOwnerValueChanged;
    vb::Event<>::Scoped mRemoteDestroy;
    vb::Event<const vb::Variant&>::Scoped mRemoteValueChanged;
};
