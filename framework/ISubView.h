#pragma once
// The tab-page interface and its default behaviour. A tab page of a property page derives from ISubView
// (usually through SubViewForm) and is its own implementer. The page reaches the document through its parent
// view, the property page that hosts it: the value operations go to the parent, and the page's bindings are
// made on the parent's document.
//
// Life of a page: created by its container (ISubViewContainer) -> Create (parent, name, implementer) -> its
// form loads (Loaded True, controls bound) -> current page -> unloaded when another page becomes current
// (Loaded False, Destroy).

#include <memory>
#include <string>

#include "framework/ViewHandle.h"
#include "platform/runtime/Variant.h"

class BindingCollection;
class IDocument;
class IView;

class ISubView {
public:
    ISubView();
    virtual ~ISubView();
    ISubView(const ISubView&) = delete;
    ISubView& operator=(const ISubView&) = delete;

    // The page's title as the page gives it ("Mic/Line Inputs").
    virtual std::string SubViewName() const { return mSubViewName; }
    // The hosting property page; null before Create, after Destroy and once the property page is gone.
    virtual IView* Parent() const { return mParent.Get(); }
    // Null before Create and when the parent's document carries no attributes.
    virtual std::shared_ptr<::BindingCollection> BindingCollection() const { return mBindingCollection; }
    // The container hides and unloads only loaded pages.
    virtual bool Loaded() const { return mLoaded; }
    virtual void SetLoaded(bool loaded) { mLoaded = loaded; }
    // True: the page fills the visible area and follows its size; False: the page keeps its own size and the
    // container scrolls it.
    virtual bool Resizable() const { return mResizable; }
    virtual void SetResizable(bool resizable) { mResizable = resizable; }

    virtual void Show(const std::string& index);
    virtual void Hide();
    virtual void Update(const std::shared_ptr<IDocument>& source, const std::string& name, const vb::Variant& value);

    // Through the parent view; without a parent nothing happens and GetValue gives Empty.
    virtual vb::Variant GetValue(const std::string& name);
    virtual void SetValue(const std::string& name, const vb::Variant& value);
    virtual void ChangeValue(const std::string& name, const vb::Variant& value);
    virtual void FinalizeValue(const std::string& name);

    // Stores parent, name and implementer on every call (an empty implementer means the page itself); the
    // first call also makes the bindings on the parent's document. No "Nothing" update: the page fills its
    // controls when its form loads.
    virtual void Create(IView* parent, const std::string& subViewName, ISubView* implementer = nullptr);
    // Clears and releases the bindings (once), then always lets go of the implementer and the parent.
    virtual void Destroy();
    // Marks the page's form to be placed inside its container; nothing for a page that is no form.
    virtual void SetChildStyle();

    ISubView* Implementer() const { return mImplementer; }
    bool IsCreated() const { return mCreated; }

private:
    ISubView* mImplementer = nullptr;
    std::string mSubViewName;
    ViewHandle mParent;
    std::shared_ptr<::BindingCollection> mBindingCollection;
    bool mCreated = false;
    bool mLoaded = false;
    bool mResizable = false;
};
