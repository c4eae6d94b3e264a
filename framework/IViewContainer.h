#pragma once
// The view area of the main window: hosts one view at a time. It follows the factory: a new view whose
// template is of the group "SDI" (the property pages of workspace, project, device chain and devices, the
// accessory views) is placed inside the view container, sized to the area and shown; every other view stays a
// window of its own. When the hosted view is destroyed or its form unloads, the area is empty again.
//
// The area always fills the scroll container less a margin of 35 twips above and below, and never scrolls:
// the scroll bars are kept hidden. The host form owns one container, calls Create with its picture boxes and
// scroll bars, then mScrollContainer_Resize once.

#include <memory>

#include "platform/runtime/Event.h"
#include "platform/ui/Guarded.h"

class CDocViewFactory;
class IView;

namespace platform {
class Form;
class HScrollBar;
class PictureBox;
class VScrollBar;
} // namespace platform

class IViewContainer {
public:
    IViewContainer();
    ~IViewContainer();
    IViewContainer(const IViewContainer&) = delete;
    IViewContainer& operator=(const IViewContainer&) = delete;

    // The hosted view's form, or null.
    platform::Form* View() const { return mView; }
    platform::Form* Parent() const { return mParent; }

    void Create(platform::PictureBox* scrollContainer, platform::PictureBox* scrollWindow,
                platform::PictureBox* viewContainer, platform::HScrollBar* horz, platform::VScrollBar* vert,
                platform::Form* parent, const std::shared_ptr<CDocViewFactory>& factory);
    // Lets go of everything (the hosted form stays where it is).
    void Destroy();

    // Lays out the view area; runs on every resize of the scroll container.
    void mScrollContainer_Resize();

private:
    void mDocViewFactory_ViewCreated(IView* view);
    void mDocViewFactory_ViewDestroyed(IView* view);
    void mView_Resize();
    void mView_Unload(bool& cancel);
    void mHorz_Change();
    void mVert_Change();
    void Host(platform::Form* form);

    std::weak_ptr<CDocViewFactory> mDocViewFactory;
    platform::Guarded<platform::PictureBox> mViewContainer;
    platform::Guarded<platform::PictureBox> mScrollWindow;
    platform::Guarded<platform::PictureBox> mScrollContainer;
    platform::Guarded<platform::Form> mView;
    platform::Guarded<platform::HScrollBar> mHorz;
    platform::Guarded<platform::VScrollBar> mVert;
    platform::Guarded<platform::Form> mParent;

    vb::Event<IView*>::Scoped mViewCreated;
    vb::Event<IView*>::Scoped mViewDestroyed;
    vb::Event<>::Scoped mScrollContainerResize;
    vb::Event<>::Scoped mHorzChange;
    vb::Event<>::Scoped mVertChange;
    vb::Event<>::Scoped mViewResize;
    vb::Event<bool&>::Scoped mViewUnload;
};
