// The main window's view area: which views it hosts, how it sizes them, and when it is empty again.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "ViewFixtures.h"
#include "framework/IViewContainer.h"
#include "platform/ui/HScrollBar.h"
#include "platform/ui/VScrollBar.h"

namespace mwtest {
namespace {

class ViewContainer : public ViewsFixture {
protected:
    // The widgets are nested as host, scroll container, scroll window and view container, with the
    // bars beside the scroll window. The base set-up runs first, since Create below needs the
    // factory.
    void SetUp() override {
        ViewsFixture::SetUp();
        host = new platform::Form();
        host->Move(0, 0, 12000, 8000);
        scrollContainer = new platform::PictureBox(host);
        scrollWindow = new platform::PictureBox(scrollContainer);
        viewContainer = new platform::PictureBox(scrollWindow);
        horz = new platform::HScrollBar(scrollContainer);
        vert = new platform::VScrollBar(scrollContainer);
        scrollContainer->Move(2500, 0, 9000, 6000);
        container.Create(scrollContainer, scrollWindow, viewContainer, horz, vert, host, factory);
        // The area got its size before the container was attached to it, so the first layout has
        // to be asked for.
        container.mScrollContainer_Resize();
        host->Show();
    }
    // The container lets go of the widgets before the base class tears down and the host goes.
    // Deleting the host also deletes its child widgets, so nothing may use the raw pointers after
    // that.
    void TearDown() override {
        container.Destroy();
        ViewsFixture::TearDown();
        delete host.data();
    }

    // The QPointer turns null if the form is deleted elsewhere, and deleting null does nothing.
    QPointer<platform::Form> host;
    platform::PictureBox* scrollContainer = nullptr;
    platform::PictureBox* scrollWindow = nullptr;
    platform::PictureBox* viewContainer = nullptr;
    platform::HScrollBar* horz = nullptr;
    platform::VScrollBar* vert = nullptr;
    IViewContainer container;
};

// The margin is 35 twips at the top and at the bottom, so an area 6000 high leaves 6000 - 70 =
// 5930 for the view. There is no margin at the sides: the view gets the full 9000.
TEST_F(ViewContainer, AnSdiViewFillsTheAreaBetweenItsMargins) {
    EXPECT_EQ(scrollWindow->Top(), 35);
    EXPECT_EQ(scrollWindow->Height(), 6000 - 70);
    EXPECT_FALSE(horz->isVisible());
    EXPECT_FALSE(vert->isVisible());

    auto* view = dynamic_cast<FPropertyPage*>(factory->CreateView("FPropertyPage", document));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(container.View(), view);
    EXPECT_EQ(view->parentWidget(), viewContainer);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->Width(), 9000);
    EXPECT_EQ(view->Height(), 5930);
    EXPECT_EQ(viewContainer->Width(), 9000);
    EXPECT_EQ(viewContainer->Height(), 5930);
    EXPECT_EQ(host->MousePointer(), platform::vbArrow);

    // The move alone has to bring the view along, with no explicit resize call: 5000 - 70 = 4930.
    scrollContainer->Move(2500, 0, 7000, 5000);
    EXPECT_EQ(view->Width(), 7000);
    EXPECT_EQ(view->Height(), 4930);
    EXPECT_EQ(viewContainer->Height(), 4930);
}

// Taking 70 off would leave 0 at height 70 and -25 at height 45. In both cases the window keeps
// the whole height instead, though it still starts at 35.
TEST_F(ViewContainer, ALowAreaKeepsItsFullHeightBelowTheTopMargin) {
    for (double height : {70.0, 45.0}) {
        scrollContainer->Move(0, 0, 9000, height);
        EXPECT_EQ(scrollWindow->Top(), 35);
        EXPECT_EQ(scrollWindow->Height(), height);
    }
}

// The container is not offered every view the factory shows: this one keeps a top-level window,
// and View() stays null.
TEST_F(ViewContainer, OtherViewsStayWindowsOfTheirOwn) {
    auto* view = dynamic_cast<FNameView*>(factory->ShowView("FNameView", document));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(container.View(), nullptr);
    EXPECT_TRUE(view->isWindow());
}

// The view can end in two ways, through the factory or by being unloaded directly, and the
// container has to forget it in both. Otherwise View() would return a pointer to a form that is
// gone.
TEST_F(ViewContainer, TheAreaIsEmptyOnceTheViewIsDestroyedOrUnloaded) {
    ASSERT_NE(factory->CreateView("FPropertyPage", document), nullptr);
    EXPECT_TRUE(factory->DestroyView("FPropertyPage", document));
    EXPECT_EQ(container.View(), nullptr);

    auto* view = dynamic_cast<FPropertyPage*>(factory->CreateView("FPropertyPage", document));
    ASSERT_EQ(container.View(), view);
    platform::Unload(*view);
    EXPECT_EQ(container.View(), nullptr);
}

// The two views have the same class but belong to different documents. Creating the second removes
// the first from the factory too, hence the count of 1. The first pointer is only compared, never
// followed.
TEST_F(ViewContainer, AnotherExclusiveViewTakesThePlace) {
    auto* first = factory->CreateView("FPropertyPage", document);
    auto other = std::dynamic_pointer_cast<StoreDocument>(factory->CreateDocument("Hall", "StoreDocument"));
    auto* second = dynamic_cast<FPropertyPage*>(factory->CreateView("FPropertyPage", other));
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(container.View(), second);
    EXPECT_EQ(factory->ViewCount(), 1);
}

// A bar's value is used directly as the negated position in twips, with no scaling by the maximum:
// 300 moves the view container to -300.
TEST_F(ViewContainer, TheBarsMoveTheViewContainer) {
    horz->SetMax(5000);
    vert->SetMax(5000);
    horz->SetValue(300);
    vert->SetValue(450);
    EXPECT_EQ(viewContainer->Left(), -300);
    EXPECT_EQ(viewContainer->Top(), -450);
}

} // namespace
} // namespace mwtest
