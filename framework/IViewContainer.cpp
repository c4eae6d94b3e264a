/*
 * Keeps one form at a time in the view area and sizes it to the scroll container. Create
 * subscribes to the factory and the controls; a created view is checked for its group, held
 * through Host, placed in the view container, laid out and shown. Sizes run down a chain: scroll
 * container, scroll window, form, and from the form's own Resize to the view container.
 * Host(nullptr) empties the area by dropping the form's events, and neither closes nor deletes the
 * form.
 */
#include "framework/IViewContainer.h"

#include "framework/CDocViewFactory.h"
#include "framework/CViewTemplate.h"
#include "framework/IView.h"
#include "framework/ObjectWatch.h"
#include "platform/ui/Form.h"
#include "platform/ui/HScrollBar.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/VScrollBar.h"

namespace {

// The margin above and below the hosted view.
constexpr double kViewMargin = 35;

} // namespace

IViewContainer::IViewContainer() { ObjectWatchInit("IViewContainer"); }

IViewContainer::~IViewContainer() { ObjectWatchTerm("IViewContainer"); }

void IViewContainer::Create(platform::PictureBox* scrollContainer, platform::PictureBox* scrollWindow,
                            platform::PictureBox* viewContainer, platform::HScrollBar* horz,
                            platform::VScrollBar* vert, platform::Form* parent,
                            const std::shared_ptr<CDocViewFactory>& factory) {
    mScrollContainer = scrollContainer;
    mScrollWindow = scrollWindow;
    mViewContainer = viewContainer;
    mHorz = horz;
    mVert = vert;
    mParent = parent;
    mDocViewFactory = factory;
    if (factory) {
        mViewCreated = {factory->ViewCreated, [this](IView* view) { mDocViewFactory_ViewCreated(view); }};
        mViewDestroyed = {factory->ViewDestroyed, [this](IView* view) { mDocViewFactory_ViewDestroyed(view); }};
    }
    if (scrollContainer) mScrollContainerResize = {scrollContainer->Resize, [this] { mScrollContainer_Resize(); }};
    if (horz) mHorzChange = {horz->Change, [this] { mHorz_Change(); }};
    if (vert) mVertChange = {vert->Change, [this] { mVert_Change(); }};
}

void IViewContainer::Destroy() {
    Host(nullptr);
    mViewCreated.Reset();
    mViewDestroyed.Reset();
    mDocViewFactory.reset();
    mParent = nullptr;
    mViewContainer = nullptr;
    mScrollWindow = nullptr;
    mScrollContainerResize.Reset();
    mScrollContainer = nullptr;
    mHorzChange.Reset();
    mHorz = nullptr;
    mVertChange.Reset();
    mVert = nullptr;
}

// Holds the form (or none) with its events followed.
void IViewContainer::Host(platform::Form* form) {
    // The old form's events end before the pointer changes, so its later resizes cannot size the
    // view container for the next form.
    mViewResize.Reset();
    mViewUnload.Reset();
    mView = form;
    if (!form) return;
    mViewResize = {form->Resize, [this] { mView_Resize(); }};
    mViewUnload = {form->Unload, [this](bool& cancel) { mView_Unload(cancel); }};
}

void IViewContainer::mDocViewFactory_ViewCreated(IView* view) {
    // Null is how mDocViewFactory_ViewDestroyed asks for an empty area.
    if (!view) {
        Host(nullptr);
        return;
    }
    auto viewTemplate = view->Template();
    if (!viewTemplate || viewTemplate->Group() != "SDI") return;
    auto* form = dynamic_cast<platform::Form*>(view);
    if (!form) return;  // only a window can be placed in the area

    if (mParent) mParent->SetMousePointer(platform::vbArrowHourglass);
    if (mView) mView->SetMousePointer(platform::vbArrowHourglass);
    // The form is already in place, so only the hourglass is taken back.
    if (form == mView) {
        mView->SetMousePointer(platform::vbArrow);
        if (mParent) mParent->SetMousePointer(platform::vbArrow);
        return;
    }
    // An exclusive view of the same group was destroyed by the factory before this one was made.
    Host(form);
    if (mViewContainer) form->SetParentWindow(mViewContainer);
    // Laid out before Show, so that the form appears at the size of the area.
    mScrollContainer_Resize();
    form->Show(platform::vbModeless);
    if (mParent && mParent->isVisible()) mParent->SetFocus();
    if (mParent) mParent->SetMousePointer(platform::vbArrow);
}

void IViewContainer::mDocViewFactory_ViewDestroyed(IView* view) {
    // A view that is no form casts to null, and the mView test keeps that from matching an empty
    // area.
    if (mView && dynamic_cast<platform::Form*>(view) == mView) mDocViewFactory_ViewCreated(nullptr);
}

// The cancel flag is left as it came, so the container does not stop the unload.
void IViewContainer::mView_Unload(bool&) { Host(nullptr); }

void IViewContainer::mScrollContainer_Resize() {
    if (mHorz) mHorz->SetVisible(false);
    if (mVert) mVert->SetVisible(false);
    if (!mScrollContainer || !mScrollWindow) return;
    double height = mScrollContainer->Height();
    // A height of 600 becomes 530; at 70 or less nothing is taken off, so the subtraction cannot
    // give zero or a negative height.
    if (height > 2 * kViewMargin) height -= 2 * kViewMargin;
    mScrollWindow->Move(0, kViewMargin, mScrollContainer->Width(), height);
    if (mView) mView->Move(0, 0, mScrollWindow->Width(), mScrollWindow->Height());
}

void IViewContainer::mView_Resize() {
    if (mViewContainer && mView) mViewContainer->Move(0, 0, mView->Width(), mView->Height());
}

void IViewContainer::mHorz_Change() {
    // The container moves against the bar: a value of 200 puts its left edge at -200.
    if (mViewContainer && mHorz) mViewContainer->SetLeft(-mHorz->Value());
}

void IViewContainer::mVert_Change() {
    if (mViewContainer && mVert) mViewContainer->SetTop(-mVert->Value());
}
