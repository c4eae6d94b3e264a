#pragma once
// The view interface: everything documents and the factory rely on of a view, with its default behaviour.
// A window or dialog that shows a document derives from ViewForm (a form that is its own IView) and overrides
// Update; a tab page derives from SubViewForm (ISubView).
//
// A view is named by its document's key, "_" and its view class. Create makes it a view of its document and
// sends it the update "Nothing", on which it fills itself from the document. Destroy takes it out of its
// document and the factory; a form's Destroy also closes its window.
//
// Views are not owned by the framework: their lifetime is the toolkit's. A view that goes away without
// Destroy leaves its document and the factory on its way out.

#include <memory>
#include <string>

#include "platform/runtime/Variant.h"

class BindingCollection;
class CDocViewFactory;
class CViewTemplate;
class IDocument;

class IView {
public:
    IView();
    virtual ~IView();
    IView(const IView&) = delete;
    IView& operator=(const IView&) = delete;

    // The document's key, "_" and the template's class name; "" before Create.
    virtual std::string InstanceName() const { return mInstanceName; }
    virtual std::shared_ptr<CViewTemplate> Template() const { return mTemplate; }
    virtual std::shared_ptr<IDocument> Document() const { return mDocument.lock(); }
    // Written by the document's AddView and cleared by its RemoveView.
    virtual void SetDocument(const std::shared_ptr<IDocument>& document) { mDocument = document; }
    // The bindings of the view's controls, made by the first Create on the document's data source; null
    // before that and for a document that carries no attributes (such a view binds nothing).
    virtual std::shared_ptr<::BindingCollection> BindingCollection() const { return mBindingCollection; }

    // Shows the view; the index names the part to select (a tab page by its caption, "" for the default).
    virtual void Show(const std::string& index);
    virtual void Hide();
    // A notification of the document; a view ignores the names it does not handle.
    virtual void Update(const std::shared_ptr<IDocument>& source, const std::string& name,
                        const vb::Variant& value);

    // The value path from a control to the document's attributes. Nothing happens for an empty name or
    // without a document; GetValue then gives Empty.
    virtual vb::Variant GetValue(const std::string& name);
    // One complete change.
    virtual void SetValue(const std::string& name, const vb::Variant& value);
    // A change while the control still moves.
    virtual void ChangeValue(const std::string& name, const vb::Variant& value);
    // The control was released.
    virtual void FinalizeValue(const std::string& name);

    // An empty implementer means the view itself. Naming and the bindings happen on the first call only;
    // every call adds the view to its document again and sends "Nothing" again.
    virtual void Create(const std::shared_ptr<IDocument>& document, const std::shared_ptr<CViewTemplate>& viewTemplate,
                        const std::shared_ptr<CDocViewFactory>& factory, IView* implementer = nullptr);
    // Clears and releases the bindings, leaves the document and the factory. Nothing when not created.
    virtual void Destroy();
    // Marks the view's form to be placed inside a container of another window; nothing for a view that is
    // no form.
    virtual void SetChildStyle();

    IView* Implementer() const { return mImplementer; }
    std::shared_ptr<CDocViewFactory> DocViewFactory() const { return mFactory.lock(); }
    bool IsCreated() const { return mCreated; }

    // Expires when the view object goes away (ViewHandle watches it).
    std::weak_ptr<const void> AliveToken() const { return mAlive; }

private:
    void Leave();

    std::string mInstanceName;
    std::weak_ptr<IDocument> mDocument;
    std::shared_ptr<CViewTemplate> mTemplate;
    std::weak_ptr<CDocViewFactory> mFactory;
    bool mCreated = false;
    IView* mImplementer = nullptr;
    std::shared_ptr<::BindingCollection> mBindingCollection;
    std::shared_ptr<const void> mAlive;
};
