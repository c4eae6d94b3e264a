#pragma once
// The tab-page area of a property page: one current page (ISubView) at a time, created by name through the
// implementer's CreateView, placed in the view container, and scrolled with two flat scroll bars when it is
// larger than the visible area.
//
// The property page derives from ViewForm and from this class, overrides CreateView (a new page form of the
// class named, null for any other name), calls ISubViewContainer::Create in its load handler with its picture
// boxes and bars, ISubViewContainer::SwitchView with a tab's tag (the page form's name) and caption when a tab
// is chosen, passes every notification of its own Update on to ISubViewContainer::Update, and calls
// ISubViewContainer::Destroy when it unloads. (Create, Destroy and Update are names of IView too: call these
// qualified.)
//
// A switch tells the property page's document, in this order: "ViewLostFocus" (the old page's title),
// "SwitchView" (document key "_" property-page class "_" tab caption) and "ViewGotFocus" (the new page's
// title). A page that changes its own size sends "ContainerResize" through its parent's Update, and the
// scroll area is laid out again.
//
// The container owns the current page: a page form is unloaded when it stops being current (Qt deletes it);
// a page that is no form is deleted.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/runtime/Event.h"
#include "platform/runtime/Variant.h"
#include "platform/ui/Guarded.h"

class CDocViewFactory;
class IDocument;
class ISubView;
class IView;

namespace platform {
class FlatScrollBar;
class Form;
class PictureBox;
class TabStrip;
} // namespace platform

class ISubViewContainer {
public:
    ISubViewContainer();
    virtual ~ISubViewContainer();
    ISubViewContainer(const ISubViewContainer&) = delete;
    ISubViewContainer& operator=(const ISubViewContainer&) = delete;

    // The current page, or null.
    ISubView* View() const;
    // The host form (the property page).
    platform::Form* Parent() const { return mParent; }

    // Makes the page whose form is named `name` current; `index` is the tab's caption. Every error on the way
    // is shown (ShowErrorMessage) and leaves the area empty.
    void SwitchView(const std::string& name, const std::string& index);
    // "ContainerResize" lays out the scroll area again; every notification then goes on to the current page.
    void Update(const std::shared_ptr<IDocument>& source, const std::string& name, const vb::Variant& value);
    // A new page for the name, or null; the default knows no pages.
    virtual ISubView* CreateView(const std::string& name);

    // An empty implementer means this object; the host form is the implementer's form.
    void Create(platform::PictureBox* scrollContainer, platform::PictureBox* scrollWindow,
                platform::PictureBox* viewContainer, platform::FlatScrollBar* horz, platform::FlatScrollBar* vert,
                const std::shared_ptr<CDocViewFactory>& factory, ISubViewContainer* implementer = nullptr);
    // Leaves no page current (the page hears "ViewLostFocus" and unloads) and lets go of everything.
    void Destroy();

    // Lays out the scroll area: on the scroll container's resize, on "ContainerResize", after every switch.
    void LayoutScrollArea();
    // Selects the tab whose caption is `index` (the first tab for ""), which brings in its page through the
    // strip's Click. A name no tab has keeps the selection; but a lit tab over an empty area would show
    // nothing, so the first time the selected tab's page is brought in.
    void SelectTabOf(platform::TabStrip& tabs, const std::string& index);

private:
    void mScrollContainer_Resize() { LayoutScrollArea(); }
    void mView_Resize();
    void mViewContainer_Resize();
    void mHorz_Change();
    void mVert_Change();

    IView* HostView() const;
    std::shared_ptr<IDocument> HostDocument() const;
    void SetPointers(int pointer);
    void Hold(ISubView* page);
    void ReleasePage();
    void FailSwitch(std::int32_t number, const std::string& description);
    void ApplyBar(platform::FlatScrollBar* bar, bool needed, bool vertical, double offset);

    ISubViewContainer* mImplementer = nullptr;
    std::weak_ptr<CDocViewFactory> mDocViewFactory;
    platform::Guarded<platform::PictureBox> mViewContainer;
    platform::Guarded<platform::PictureBox> mScrollWindow;
    platform::Guarded<platform::PictureBox> mScrollContainer;
    platform::Guarded<platform::FlatScrollBar> mHorz;
    platform::Guarded<platform::FlatScrollBar> mVert;
    platform::Guarded<platform::Form> mParent;

    // The current page and its form (null for a page that is no form). A page form that Qt deleted reads as
    // no page.
    ISubView* mPage = nullptr;
    bool mPageIsForm = false;
    platform::Guarded<platform::Form> mView;

    vb::Event<>::Scoped mScrollContainerResize;
    vb::Event<>::Scoped mViewContainerResize;
    vb::Event<>::Scoped mViewResize;
    vb::Event<>::Scoped mHorzChange;
    vb::Event<>::Scoped mHorzScroll;
    vb::Event<>::Scoped mVertChange;
    vb::Event<>::Scoped mVertScroll;
};
