// The tab-page container of a property page: switching pages and what it tells the document, the scroll
// area around pages larger than the visible area, and a switch that fails.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "ViewFixtures.h"
#include "framework/ErrorBox.h"
#include "support/ScriptedPrompter.h"

namespace mwtest {
namespace {

class SubViewContainer : public ViewsFixture {
protected:
    void SetUp() override {
        ViewsFixture::SetUp();
        document->onNotify = [this](const DocumentRef&, const std::string& name, const vb::Variant& value) {
            if (name == "ViewLostFocus" || name == "SwitchView" || name == "ViewGotFocus")
                focus.push_back(name + ":" + vb::CStr(value));
        };
        page = dynamic_cast<FPropertyPage*>(factory->CreateView("FPropertyPage", document));
        ASSERT_NE(page, nullptr);
        page->pageLog = &pageLog;
        page->Show(std::string());
    }
    void Select(int tab) { page->tsTabs->SetSelectedItem(&page->tsTabs->Tabs()(tab)); }
    std::string Switch(const std::string& caption) const {
        return "SwitchView:" + document->Key() + "_FPropertyPage_" + caption;
    }
    void Sync() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    FPropertyPage* page = nullptr;
    // The pages' clean-up, without the notifications they receive.
    std::vector<std::string> Cleanups() const {
        std::vector<std::string> out;
        for (const auto& entry : pageLog)
            if (entry.find(" update ") == std::string::npos) out.push_back(entry);
        return out;
    }

    std::vector<std::string> focus;
    std::vector<std::string> pageLog;
};

TEST_F(SubViewContainer, ASwitchTellsTheDocumentAndUnloadsThePreviousPage) {
    Select(1);
    EXPECT_EQ(focus, (std::vector<std::string>{Switch("Small"), "ViewGotFocus:Small"}));
    auto* small = page->Page();
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->parentWidget(), page->picViewContainer);
    EXPECT_TRUE(small->isVisible());
    EXPECT_EQ(small->tbGain->Text(), "0");  // bound on the property page's document
    EXPECT_EQ(page->picViewContainer->Width(), 3000);
    EXPECT_EQ(page->picViewContainer->Height(), 2000);

    focus.clear();
    QPointer<FPage> previous(small);
    Select(2);
    EXPECT_EQ(focus, (std::vector<std::string>{"ViewLostFocus:Small", Switch("Wide"), "ViewGotFocus:Wide"}));
    EXPECT_EQ(Cleanups(), std::vector<std::string>{"destroy Small"});
    EXPECT_EQ(page->Page()->Title(), "Wide");
    Sync();
    EXPECT_TRUE(previous.isNull());

    // Choosing the current page again changes nothing.
    focus.clear();
    Select(2);
    EXPECT_TRUE(focus.empty());
    EXPECT_EQ(page->Page()->Title(), "Wide");
}

// The switch's own notifications travel through the document's views too, so the new page hears them.
TEST_F(SubViewContainer, NotificationsOfThePropertyPageReachTheCurrentPage) {
    Select(1);
    EXPECT_EQ(pageLog, (std::vector<std::string>{"Small update SwitchView", "Small update ViewGotFocus"}));
    pageLog.clear();
    document->UpdateAllViews(document, "Levels", {});
    EXPECT_EQ(pageLog, std::vector<std::string>{"Small update Levels"});
}

TEST_F(SubViewContainer, APageLargerThanTheAreaGetsBarsUntilItFillsTheArea) {
    Select(3);  // 9000 x 8000 in a 6000 x 4000 area
    auto* big = page->Page();
    ASSERT_NE(big, nullptr);
    EXPECT_TRUE(page->fsbHorz->isVisible());
    EXPECT_TRUE(page->fsbVert->isVisible());
    EXPECT_EQ(page->picScrollWindow->Width(), 5745);
    EXPECT_EQ(page->picScrollWindow->Height(), 3745);
    EXPECT_EQ(page->fsbVert->Max(), 8000);
    EXPECT_EQ(page->fsbVert->LargeChange(), 3745);
    EXPECT_EQ(page->fsbVert->SmallChange(), 100);

    page->fsbVert->SetValue(4000);
    EXPECT_EQ(page->picViewContainer->Top(), -2128);  // -(8000 - 3745) / 2, rounded half to even

    big->SetFill(true);
    EXPECT_FALSE(page->fsbHorz->isVisible());
    EXPECT_FALSE(page->fsbVert->isVisible());
    EXPECT_EQ(page->picViewContainer->Top(), 0);
    EXPECT_EQ(page->picViewContainer->Width(), 6000);
    EXPECT_EQ(page->picViewContainer->Height(), 4000);
    EXPECT_EQ(big->Width(), 6000);  // the page follows the view container
    EXPECT_EQ(big->Height(), 4000);
    EXPECT_EQ(pageLog.back(), "Big update ContainerResize");
}

TEST_F(SubViewContainer, APageWiderThan32767TwipsScrollsToItsEnd) {
    Select(2);  // 40000 wide
    EXPECT_TRUE(page->fsbHorz->isVisible());
    EXPECT_FALSE(page->fsbVert->isVisible());
    EXPECT_EQ(page->fsbHorz->Max(), 40000);
    EXPECT_EQ(page->picScrollWindow->Height(), 4000 - 255);

    page->fsbHorz->SetValue(20000);
    EXPECT_EQ(page->picViewContainer->Left(), -17000);
    page->fsbHorz->SetValue(40000);
    EXPECT_EQ(page->picViewContainer->Left(), -34000);

    // The page shrinks; the view container follows its size and goes back to the left edge.
    auto* wide = page->Page();
    wide->SetWidth(10000);
    EXPECT_EQ(page->picViewContainer->Width(), 10000);
    EXPECT_EQ(page->picViewContainer->Left(), 0);
    // Scrolled further than the new range: the bar stops at its end.
    page->picViewContainer->SetLeft(-15000);
    wide->SetFill(false);
    EXPECT_EQ(page->fsbHorz->Max(), 10000);
    EXPECT_EQ(page->fsbHorz->Value(), 10000);
    EXPECT_EQ(page->picViewContainer->Left(), -4000);
}

TEST_F(SubViewContainer, AFailedSwitchIsShownAndLeavesTheAreaEmpty) {
    Select(1);
    focus.clear();
    page->failCreate = true;
    Prompter().ExpectMsgBox("Out of memory", platform::vbIgnore);
    Select(3);
    ASSERT_FALSE(Prompter().History().empty());
    EXPECT_EQ(Prompter().History().back().Title, "Error #7");
    EXPECT_EQ(focus, std::vector<std::string>{"ViewLostFocus:Small"});
    EXPECT_EQ(page->View(), nullptr);
    EXPECT_EQ(page->picViewContainer->Width(), 0);
    EXPECT_EQ(page->picViewContainer->Height(), 0);
    EXPECT_EQ(page->MousePointer(), platform::vbArrow);

    // An unknown page is no error: the area just stays empty.
    page->failCreate = false;
    page->SwitchView("FNoSuchPage", "Nowhere");
    EXPECT_EQ(page->View(), nullptr);
    EXPECT_FALSE(page->fsbHorz->isVisible());
}

TEST_F(SubViewContainer, ClosingThePropertyPageUnloadsItsCurrentPage) {
    Select(1);
    focus.clear();
    QPointer<FPage> small(page->Page());
    EXPECT_TRUE(factory->DestroyView("FPropertyPage", document));
    EXPECT_EQ(focus, std::vector<std::string>{"ViewLostFocus:Small"});
    EXPECT_EQ(Cleanups(), std::vector<std::string>{"destroy Small"});
    Sync();
    EXPECT_TRUE(small.isNull());
}

} // namespace
} // namespace mwtest
