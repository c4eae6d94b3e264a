/*
 * Hosts one tab page at a time inside a host form and scrolls it when it does not fit. SwitchView
 * drives the work: it releases the held page, has the implementer make the new one, loads it into
 * the view container and lays out the area, notifying the host's document along the way. The
 * resize and bar handlers connected by Create then keep page, container and bars in step.
 * Notifications and page code can re-enter this object, so the held page is checked again after
 * such calls.
 */
#include "framework/ISubViewContainer.h"

#include <exception>

#include "framework/CDocViewFactory.h"
#include "framework/CViewTemplate.h"
#include "framework/ErrorBox.h"
#include "framework/IDocument.h"
#include "framework/ISubView.h"
#include "framework/IView.h"
#include "framework/ObjectWatch.h"
#include "framework/SubViewScrollLayout.h"
#include "platform/runtime/VBError.h"
#include "platform/ui/FlatScrollBar.h"
#include "platform/ui/Form.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/PictureBox.h"

namespace {

constexpr std::int32_t kSmallChange = 100;

} // namespace

ISubViewContainer::ISubViewContainer() { ObjectWatchInit("ISubViewContainer"); }

// Nothing of the host may run here: the host form is being torn down. A page form lies inside the view
// container and goes with it; one that never got there is deleted here, and so is a page that is no form.
ISubViewContainer::~ISubViewContainer() {
    if (mPageIsForm) {
        if (mView && !mView->parentWidget()) mView->deleteLater();
    } else {
        delete mPage;
    }
    ObjectWatchTerm("ISubViewContainer");
}

ISubView* ISubViewContainer::View() const {
    // A page form can go with its widget tree while mPage still holds the old address. The
    // remembered flag tells that case from a page that never was a form, so the stale pointer is
    // not handed out.
    if (mPageIsForm && !mView) return nullptr;
    return mPage;
}

ISubView* ISubViewContainer::CreateView(const std::string&) { return nullptr; }

void ISubViewContainer::Create(platform::PictureBox* scrollContainer, platform::PictureBox* scrollWindow,
                               platform::PictureBox* viewContainer, platform::FlatScrollBar* horz,
                               platform::FlatScrollBar* vert, const std::shared_ptr<CDocViewFactory>& factory,
                               ISubViewContainer* implementer) {
    mScrollContainer = scrollContainer;
    mScrollWindow = scrollWindow;
    mViewContainer = viewContainer;
    mHorz = horz;
    mVert = vert;
    mDocViewFactory = factory;
    mImplementer = implementer ? implementer : this;
    // Null when the implementer is no form; there is then no host view or document, pages get no
    // parent view and no notifications are sent.
    mParent = dynamic_cast<platform::Form*>(mImplementer);
    if (scrollContainer) mScrollContainerResize = {scrollContainer->Resize, [this] { mScrollContainer_Resize(); }};
    if (viewContainer) mViewContainerResize = {viewContainer->Resize, [this] { mViewContainer_Resize(); }};
    if (horz) {
        mHorzChange = {horz->Change, [this] { mHorz_Change(); }};
        mHorzScroll = {horz->Scroll, [this] { mHorz_Change(); }};
    }
    if (vert) {
        mVertChange = {vert->Change, [this] { mVert_Change(); }};
        mVertScroll = {vert->Scroll, [this] { mVert_Change(); }};
    }
    if (scrollWindow) scrollWindow->Move(0, 0);
    if (viewContainer) viewContainer->Move(0, 0);
}

void ISubViewContainer::Destroy() {
    // Has to run while implementer, host and containers are still connected: the document hears
    // that the page lost focus, and the page is released in the usual way. A page form that is
    // still held afterwards is unloaded by the next step.
    SwitchView({}, {});
    if (mView) platform::Unload(*mView);
    Hold(nullptr);
    mImplementer = nullptr;
    mDocViewFactory.reset();
    mParent = nullptr;
    mViewContainerResize.Reset();
    mViewContainer = nullptr;
    mScrollWindow = nullptr;
    mScrollContainerResize.Reset();
    mScrollContainer = nullptr;
    mHorzChange.Reset();
    mHorzScroll.Reset();
    mHorz = nullptr;
    mVertChange.Reset();
    mVertScroll.Reset();
    mVert = nullptr;
}

IView* ISubViewContainer::HostView() const { return dynamic_cast<IView*>(mParent.data()); }

std::shared_ptr<IDocument> ISubViewContainer::HostDocument() const {
    IView* host = HostView();
    return host ? host->Document() : nullptr;
}

void ISubViewContainer::SetPointers(int pointer) {
    if (mView) mView->SetMousePointer(pointer);
    if (mParent) mParent->SetMousePointer(pointer);
}

void ISubViewContainer::Hold(ISubView* page) {
    // Page, form pointer and flag change together here, and the resize handler moves to the new
    // form. Nothing is freed, so the previous page must be released by the caller.
    mViewResize.Reset();
    mPage = page;
    mView = dynamic_cast<platform::Form*>(page);
    mPageIsForm = mView != nullptr;
    if (mView) mViewResize = {mView->Resize, [this] { mView_Resize(); }};
}

// A loaded page is hidden and unloaded (its unload destroys it). A page form that never loaded goes without
// any of its handlers running, and a page that is no form is deleted: nothing else would ever free them.
void ISubViewContainer::ReleasePage() {
    ISubView* page = View();
    platform::Form* form = mView;
    const bool isForm = mPageIsForm;
    // The container lets go first, working on from the local copies, so code that runs during the
    // unload finds no current page and cannot release it a second time.
    Hold(nullptr);
    if (!page) return;
    if (!isForm) {
        delete page;
    } else if (page->Loaded()) {
        form->Hide();
        platform::Unload(*form);
    } else if (!form->Loaded()) {
        platform::Unload(*form);
    }
}

void ISubViewContainer::SwitchView(const std::string& name, const std::string& index) {
    try {
        SetPointers(platform::vbArrowHourglass);
        // Asking for the page already shown changes nothing. The match is by form name, so a page
        // that is no form is always built anew.
        if (View() && mView && name == mView->Name()) {
            SetPointers(platform::vbArrow);
            return;
        }
        if (ISubView* current = View()) {
            // Sent before the release, while the page can still give its name.
            if (auto document = HostDocument()) document->SendNotify(document, "ViewLostFocus", current->SubViewName());
            ReleasePage();
        }
        if (mParent) mParent->Refresh();

        ISubView* page = mImplementer ? mImplementer->CreateView(name) : nullptr;
        Hold(page);
        if (page) {
            // Comes before the form loads, because the page fills its controls during the load and
            // needs parent and bindings by then.
            page->Create(HostView(), {}, page);
            if (auto document = HostDocument()) {
                auto hostTemplate = HostView()->Template();
                // Key "P1", template class "CMixer" and index "Inputs" give "P1_CMixer_Inputs";
                // without a template the middle part is empty and the text is "P1__Inputs". A host
                // document implies a host view, so HostView() is not null here.
                document->SendNotify(document, "SwitchView",
                                     document->Key() + "_" + (hostTemplate ? hostTemplate->ClassName() : "") + "_" +
                                         index);
            }
            // A receiver of the notification may have switched again or closed the page.
            if (View() != page) {
                SetPointers(platform::vbArrow);
                return;
            }
            if (mView) {
                platform::Load(*mView);
                // Loading can run handlers that close the page, hence the second look at mView.
                if (mViewContainer && mView) {
                    mView->SetParentWindow(mViewContainer);
                    mView->Move(0, 0);
                    mViewContainer->Move(0, 0, mView->Width(), mView->Height());
                    page->Show({});
                    if (mParent && mParent->isVisible()) mParent->SetFocus();
                }
            }
            // Loading and showing may have replaced the page too, and one no longer held must not
            // be announced as having the focus.
            if (View() != page) {
                SetPointers(platform::vbArrow);
                return;
            }
            if (auto document = HostDocument()) document->SendNotify(document, "ViewGotFocus", page->SubViewName());
        }
        // Also runs when no page was made; ApplyBar then puts the view container back to the top
        // left.
        LayoutScrollArea();
        SetPointers(platform::vbArrow);
    } catch (const vb::VBError& error) {
        FailSwitch(error.Number, error.Description);
    } catch (const std::exception& error) {
        FailSwitch(vb::errInvalidCall, error.what());
    }
}

void ISubViewContainer::FailSwitch(std::int32_t number, const std::string& description) {
    ShowErrorMessage(number, description);
    // The failed page may be created, loaded or already shown; releasing it and shrinking the
    // container to nothing leaves no half-built page on view. The pointer is reset because the
    // error skipped the normal end of the switch.
    ReleasePage();
    if (mViewContainer) mViewContainer->Move(0, 0, 0, 0);
    SetPointers(platform::vbArrow);
}

void ISubViewContainer::Update(const std::shared_ptr<IDocument>& source, const std::string& name,
                               const vb::Variant& value) {
    // The layout comes first, so the page hears of the resize when bars and container are already
    // in place. This name is passed on to the page like the others.
    if (name == "ContainerResize") LayoutScrollArea();
    if (ISubView* page = View()) page->Update(source, name, value);
}

void ISubViewContainer::LayoutScrollArea() {
    if (!mScrollContainer) return;
    ISubView* page = View();
    std::optional<ScrollPageSize> scrolled;
    // Only a page form that keeps its own size is measured for scrolling; for a resizable page, a
    // page that is no form or no page, the size stays unset.
    if (page && mView && !page->Resizable()) scrolled = ScrollPageSize{mView->Width(), mView->Height()};
    const auto g = LayoutSubViewScroll(mScrollContainer->Width(), mScrollContainer->Height(),
                                       mHorz ? mHorz->Height() : 0, mVert ? mVert->Width() : 0, scrolled);
    if (mScrollWindow) mScrollWindow->Move(0, 0, g.ScrollWindow.Width, g.ScrollWindow.Height);
    if (mHorz) mHorz->Move(g.HorzBar.Left, g.HorzBar.Top, g.HorzBar.Width, g.HorzBar.Height);
    if (mVert) mVert->Move(g.VertBar.Left, g.VertBar.Top, g.VertBar.Width, g.VertBar.Height);
    // Where the page stood before the bars change: a shorter range moves the page on its own.
    const double top = mViewContainer ? mViewContainer->Top() : 0;
    const double left = mViewContainer ? mViewContainer->Left() : 0;
    ApplyBar(mVert, g.VertNeeded, true, top);
    ApplyBar(mHorz, g.HorzNeeded, false, left);
    for (platform::FlatScrollBar* bar : {mVert.data(), mHorz.data()}) {
        if (!bar) continue;
        bar->SetVisible(bar == mVert ? g.VertNeeded : g.HorzNeeded);
        bar->update();
        bar->Refresh();
    }
    // Only the container is moved here; for a resizable form its resize handler passes the new
    // size on to the page.
    if (page && (page->Resizable() || !mView) && mViewContainer && mScrollWindow)
        mViewContainer->Move(0, 0, mScrollWindow->Width(), mScrollWindow->Height());
}

// The bar's range is the page's extent; its value follows where the view container stood.
void ISubViewContainer::ApplyBar(platform::FlatScrollBar* bar, bool needed, bool vertical, double offset) {
    if (!mViewContainer) return;
    // With nothing to scroll, the container returns to the edge, since an offset left from before
    // would keep part of the page out of view.
    if (!needed || !bar || !mView || !mScrollWindow) {
        if (vertical)
            mViewContainer->SetTop(0);
        else
            mViewContainer->SetLeft(0);
        return;
    }
    bar->SetMin(0);
    bar->SetMax(ScrollExtent(vertical ? mView->Height() : mView->Width()));
    // The value is worked out from the bar's new maximum, so the range has to be set before it.
    bar->SetValue(ScrollBarValue(offset, bar->Max()));
    bar->SetLargeChange(ScrollExtent(vertical ? mScrollWindow->Height() : mScrollWindow->Width()));
    bar->SetSmallChange(kSmallChange);
}

void ISubViewContainer::mView_Resize() {
    ISubView* page = View();
    // A page of fixed size sets the size of its container, while a resizable one takes its size
    // from it in mViewContainer_Resize. The opposite tests on Resizable() keep the two handlers
    // from setting each other off.
    if (page && mView && mViewContainer && !page->Resizable())
        mViewContainer->Move(0, 0, mView->Width(), mView->Height());
}

void ISubViewContainer::mViewContainer_Resize() {
    ISubView* page = View();
    if (page && mView && mViewContainer && page->Resizable())
        mView->Move(0, 0, mViewContainer->Width(), mViewContainer->Height());
}

void ISubViewContainer::mHorz_Change() {
    if (!mView || !mViewContainer || !mScrollWindow || !mHorz) return;
    // Scrolling moves the container, and the page inside it stays at 0,0.
    mViewContainer->SetLeft(ScrollOffset(mView->Width(), mScrollWindow->Width(), mHorz->Value(), mHorz->Max()));
}

void ISubViewContainer::mVert_Change() {
    if (!mView || !mViewContainer || !mScrollWindow || !mVert) return;
    mViewContainer->SetTop(ScrollOffset(mView->Height(), mScrollWindow->Height(), mVert->Value(), mVert->Max()));
}

void ISubViewContainer::SelectTabOf(platform::TabStrip& tabs, const std::string& index) {
    platform::TabStrip::Tab* chosen = nullptr;
    // Tabs count from 1, and the first of several equal captions wins. With tabs "Inputs" and
    // "Outputs", an empty index picks "Inputs" and "Outputs" picks the second. An unknown "Meters"
    // leaves the selection alone while a page is shown; without a page, the tab already selected
    // is set once more.
    if (index.empty()) {
        if (tabs.Tabs().Count() > 0) chosen = &tabs.Tabs()(1);
    } else {
        for (int i = 1; i <= tabs.Tabs().Count(); ++i)
            if (tabs.Tabs()(i).Caption() == index) {
                chosen = &tabs.Tabs()(i);
                break;
            }
    }
    if (!chosen && !View()) chosen = tabs.SelectedItem();
    if (chosen) tabs.SetSelectedItem(chosen);
}
