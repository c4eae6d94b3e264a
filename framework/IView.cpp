/*
 * Gives views their default behaviour: it ties a view to a document, a template and the factory,
 * routes control values to the document's attribute store, and undoes the ties again. Create
 * registers the view and sends the first update; the value methods look the document up on each
 * call, so they do nothing once it is gone. Destroy is the orderly way out, and the destructor
 * covers a view that goes without it. Document and factory are held weakly, so these members keep
 * neither alive.
 */
#include "framework/IView.h"

#include "framework/BindingCollection.h"
#include "framework/CDocViewFactory.h"
#include "framework/CViewTemplate.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "framework/ObjectWatch.h"
#include "platform/ui/Form.h"


IView::IView() : mAlive(std::make_shared<int>(0)) { ObjectWatchInit("IView"); }

// The token expires first, so whoever watches it sees the view as gone before the lists change.
// Derived parts no longer exist at this point, which is why Leave works on the members and calls
// no virtual method of the view.
IView::~IView() {
    mAlive.reset();
    Leave();
    ObjectWatchTerm("IView");
}

// Out of the document's and the factory's lists without calling anything of the view.
void IView::Leave() {
    // An implementer given to Create may be a different object, so both pointers are taken out of
    // the lists.
    const IView* me = mImplementer ? mImplementer : this;
    if (auto document = mDocument.lock()) {
        document->ForgetView(me);
        if (me != this) document->ForgetView(this);
    }
    if (auto factory = mFactory.lock()) {
        factory->ForgetView(me);
        if (me != this) factory->ForgetView(this);
    }
}

void IView::Show(const std::string&) {}
void IView::Hide() {}
void IView::Update(const std::shared_ptr<IDocument>&, const std::string&, const vb::Variant&) {}

vb::Variant IView::GetValue(const std::string& name) {
    if (name.empty()) return {};
    auto document = Document();
    if (!document) return {};
    if (auto store = document->AttributeStore()) return store->GetValue(name);
    return {};
}

void IView::SetValue(const std::string& name, const vb::Variant& value) {
    if (name.empty()) return;
    auto document = Document();
    if (!document) return;
    if (auto store = document->AttributeStore()) store->SetControlValue(name, value);
}

void IView::ChangeValue(const std::string& name, const vb::Variant& value) {
    if (name.empty()) return;
    auto document = Document();
    if (!document) return;
    if (auto store = document->AttributeStore()) store->ChangeControlValue(name, value);
}

void IView::FinalizeValue(const std::string& name) {
    if (name.empty()) return;
    auto document = Document();
    if (!document) return;
    if (auto store = document->AttributeStore()) store->FinalizeControlValue(name);
}

void IView::Create(const std::shared_ptr<IDocument>& document, const std::shared_ptr<CViewTemplate>& viewTemplate,
                   const std::shared_ptr<CDocViewFactory>& factory, IView* implementer) {
    if (!mCreated) {
        mImplementer = implementer ? implementer : this;
        mDocument = document;
        mTemplate = viewTemplate;
        mInstanceName.clear();
        // A document key of "D1" and a template class of "CPage" give "D1_CPage".
        if (document) mInstanceName = document->Key();
        if (viewTemplate) mInstanceName += "_" + viewTemplate->ClassName();
        mFactory = factory;
        mCreated = true;
        if (IAttributeStore* store = document ? document->AttributeStore() : nullptr)
            mBindingCollection = MakeBindingCollection(store->Store());
    }
    // A view belongs to one document: later calls register it again with the document it already has.
    IView* target = mImplementer ? mImplementer : this;
    auto current = Document();
    // The document passed in is used only when the view has none any more.
    if (!current) current = document;
    if (current) current->AddView(target);
    target->Update(current, "Nothing", vb::Variant(vb::ObjectRef()));
}

void IView::Destroy() {
    if (!mCreated) return;
    ReleaseBindings(mBindingCollection);
    IView* me = mImplementer ? mImplementer : this;
    if (auto document = Document()) {
        std::string viewClass = mTemplate ? mTemplate->ClassName() : std::string();
        // Only this view leaves, whatever else is registered under its class.
        if (!viewClass.empty() && document->View(viewClass) == me) document->RemoveView(viewClass);
        else document->ForgetView(me);
    }
    if (auto factory = DocViewFactory()) factory->ForgetView(me);
    mTemplate.reset();
    mDocument.reset();
    mFactory.reset();
    mImplementer = nullptr;
    // A second Destroy now returns at once, and a later Create runs its first-call part again.
    mCreated = false;
}

void IView::SetChildStyle() {
    // Before Create the implementer is null, so the cast gives null and nothing is marked.
    if (auto form = dynamic_cast<platform::Form*>(Implementer())) form->SetChildStyle();
}
