/*
 * Gives a tab page its default behaviour by forwarding the value operations to the hosting view.
 * Create links the page to that view and makes the bindings, and Destroy undoes both.
 */
#include "framework/ISubView.h"

#include "framework/BindingCollection.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "framework/IView.h"
#include "framework/ObjectWatch.h"
#include "platform/ui/Form.h"

ISubView::ISubView() { ObjectWatchInit("ISubView"); }

ISubView::~ISubView() { ObjectWatchTerm("ISubView"); }

void ISubView::Show(const std::string&) {}
void ISubView::Hide() {}
void ISubView::Update(const std::shared_ptr<IDocument>&, const std::string&, const vb::Variant&) {}

vb::Variant ISubView::GetValue(const std::string& name) {
    if (IView* parent = Parent()) return parent->GetValue(name);
    return {};
}

void ISubView::SetValue(const std::string& name, const vb::Variant& value) {
    if (IView* parent = Parent()) parent->SetValue(name, value);
}

void ISubView::ChangeValue(const std::string& name, const vb::Variant& value) {
    if (IView* parent = Parent()) parent->ChangeValue(name, value);
}

void ISubView::FinalizeValue(const std::string& name) {
    if (IView* parent = Parent()) parent->FinalizeValue(name);
}

void ISubView::Create(IView* parent, const std::string& subViewName, ISubView* implementer) {
    mParent = ViewHandle(parent);
    mSubViewName = subViewName;
    mImplementer = implementer ? implementer : this;
    // A repeated call has by now replaced parent, name and implementer, but it keeps the bindings
    // made on the first parent's document.
    if (mCreated) return;
    mCreated = true;
    auto document = parent ? parent->Document() : nullptr;
    if (IAttributeStore* store = document ? document->AttributeStore() : nullptr)
        mBindingCollection = MakeBindingCollection(store->Store());
}

void ISubView::Destroy() {
    // The flag makes a second Destroy skip the release, and clearing it lets a later Create make
    // new bindings.
    if (mCreated) {
        ReleaseBindings(mBindingCollection);
        mCreated = false;
    }
    mImplementer = nullptr;
    mParent = ViewHandle();
}

void ISubView::SetChildStyle() {
    // Asks the implementer because that may be another object than this one; before Create and
    // after Destroy it is null, and the cast then gives null too.
    if (auto form = dynamic_cast<platform::Form*>(mImplementer)) form->SetChildStyle();
}
