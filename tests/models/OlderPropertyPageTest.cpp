// The tabbed property page of the two older models, opened from the tree on a document online against the
// in-process simulator: its tabs and their template entries, tab switching, the layout rule, the caption,
// the notifications it hands the page shown and the keys it hands the main window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <functional>

#include "OlderPageFixture.h"
#include "framework/CViewTemplate.h"
#include "framework/CViewTemplateIndex.h"
#include "framework/ISubView.h"
#include "framework/SubViewForm.h"
#include "models/pages/OlderModelPropertyPage.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TabStrip.h"
#include "tools/devsim/older/Dq310Device.h"
#include "tools/devsim/older/Dq3612Device.h"

namespace mwtest {
namespace {

// A tab page of a given class name that records what its container hands it.
class OlderTabProbe : public SubViewForm {
public:
    // The form takes the class name of the page it stands in for, which is what ShownName() reads
    // back. The log belongs to the caller and may be null, in which case nothing is recorded.
    OlderTabProbe(const std::string& className, std::vector<std::string>* log)
        : SubViewForm("Probe"), mLog(log) {
        SetName(className);
        Move(0, 0, 3000, 2000);
    }
    void Update(const std::shared_ptr<IDocument>&, const std::string& name, const vb::Variant&) override {
        // Only the page and the notification's name are kept, as in "FDQ310Dialer:RING!"; source
        // and value are left out.
        if (mLog) mLog->push_back(Name() + ":" + name);
    }

private:
    std::vector<std::string>* mLog;
};

class OlderPropertyPageTest : public OlderPageFixture {
protected:
    // Puts probe pages behind the model's tabs: the real frame and tab table, with pages that record.
    void UseProbePages(const OlderPageModel& m) {
        // Works on a copy of the model's tab table and changes only how each page is made, so
        // captions, tags and order stay the real ones. It has to run before the property page is
        // opened, since a page that already exists keeps the tabs it was built with.
        std::vector<OlderModelTab> tabs = m.ClassName == "CDQ310" ? DQ310Tabs() : DQ3612Tabs();
        for (OlderModelTab& tab : tabs) {
            const std::string tag = tab.Tag;
            // The tag is captured by value because the loop's table ends with this method, while
            // the callback runs whenever a tab's page is needed. The fixture is captured by
            // pointer and must outlive the pages.
            tab.Create = [this, tag] {
                ++created[tag];
                return static_cast<ISubView*>(new OlderTabProbe(tag, &received));
            };
        }
        factory->ReplaceViewClass(m.ViewClass, [tabs]() -> IView* { return new FOlderModelPropertyPage(tabs); });
    }

    std::map<std::string, int> created;
    std::vector<std::string> received;
};

// Checks the registered template first and the opened page second, both against the same row of
// the table. The probes are not used here, so the frame is the one the factory makes by itself.
TEST_F(OlderPropertyPageTest, TheTreeNodeOpensThePageOnItsDefaultTabAndTheTemplateListsTheTabs) {
    for (const OlderPageModel& m : OlderPageModels()) {
        SCOPED_TRACE(m.ClassName);
        auto viewTemplate = factory->FindViewTemplate(m.ClassName + "_" + m.ViewClass);
        ASSERT_TRUE(viewTemplate);
        EXPECT_TRUE(viewTemplate->DefaultView());
        EXPECT_TRUE(viewTemplate->Exclusive());
        EXPECT_EQ(viewTemplate->Group(), "SDI");
        ASSERT_EQ(viewTemplate->IndexCount(), static_cast<int>(m.Captions.size()));
        // The template's entries count from 1 and the vectors from 0: entry 1 of the DQ310 must be
        // "Dialer" with the class name "FDQ310Dialer". Only entry 1 may be the default.
        for (int i = 1; i <= viewTemplate->IndexCount(); ++i) {
            const auto index = viewTemplate->Index(i);
            EXPECT_EQ(index->DisplayName(), m.Captions[static_cast<std::size_t>(i - 1)]);
            EXPECT_EQ(index->ClassName(), m.Tags[static_cast<std::size_t>(i - 1)]);
            EXPECT_EQ(index->MenuName(), "mnuDevicePropertyPagePopup");
            EXPECT_EQ(index->DefaultIndex(), i == 1);
        }
        if (m.ClassName == "CDQ310") {
            EXPECT_EQ(viewTemplate->Index(1)->IconName(), "Telephone");
        }

        auto doc = AddOlder(m);
        ASSERT_TRUE(doc);
        ASSERT_EQ(doc->InstanceName(), m.NodeText);
        // The real page class, with no tab page of its own built yet: the tabs and the default selection.
        FOlderModelPropertyPage* page = ClickOlderNode(m.NodeText);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->metaObject()->className(), m.ViewClass);
        EXPECT_EQ(Captions(*page), m.Captions);
        ASSERT_TRUE(page->Tabs->SelectedItem());
        EXPECT_EQ(page->Tabs->SelectedItem()->Caption(), m.Captions.front());
        EXPECT_EQ(page->Caption(), m.NodeText + " (Comm #1)");
        SaveScreenshot(*page, m.ViewClass + "-frame.png");
        // The page goes before its document, and both go before the next model's turn; OlderPage()
        // would otherwise return the page left over from this one.
        page->Destroy();
        QApplication::processEvents();
        factory->DestroyDocument(doc);
        QApplication::processEvents();
    }
}

// Reaches the page in three ways: a click on the last page node, the properties entry of the
// device node's popup and the properties entry of the page node's popup. The last tab is used for
// the page nodes because it differs from the default one, so a page that ignored the request would
// be noticed.
TEST_F(OlderPropertyPageTest, PageNodesAndThePropertiesEntriesOpenThePageOnTheirTab) {
    for (const OlderPageModel& m : OlderPageModels()) {
        SCOPED_TRACE(m.ClassName);
        UseProbePages(m);
        auto doc = AddOlder(m);
        ASSERT_TRUE(doc);
        const std::string last = m.Captions.back();
        FOlderModelPropertyPage* page = ClickOlderNode(last, m.NodeText);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->Tabs->SelectedItem()->Caption(), last);
        EXPECT_EQ(ShownName(*page), m.Tags.back());
        page->Destroy();
        QApplication::processEvents();

        // An empty search result gives a null item here, which the next line turns into a failure.
        auto* item = Tree().findItems(QString::fromStdString(m.NodeText), Qt::MatchExactly | Qt::MatchRecursive).value(0);
        ASSERT_TRUE(item);
        // The device node's entry must open the first tab and the page node's entry the last. The
        // last child of the device node is taken to be the node of the last caption; a node
        // without children gives null, which is caught inside the loop.
        for (const auto& [popupOf, entry, tab] : std::vector<std::tuple<QTreeWidgetItem*, std::string, std::string>>{
                 {item, "mnuDevicePopup_DeviceProperties", m.Captions.front()},
                 {item->child(item->childCount() - 1), "mnuDevicePropertyPagePopup_PageProperties", last}}) {
            SCOPED_TRACE(entry);
            ASSERT_TRUE(popupOf);
            // A structured binding cannot be captured by a lambda before C++20, hence the plain
            // copy.
            const std::string wanted = entry;
            // Answers the popup with the wanted menu entry in place of a user. It has to be in
            // place before the right click that opens the popup, and it is removed at the end of
            // each round.
            const platform::ScopedPopupHook hook([this, wanted](platform::Menu&) { return frame->MenuItem(wanted); });
            Tree().scrollToItem(popupOf);
            const QPoint at = Tree().visualItemRect(popupOf).center();
            QTest::mousePress(Tree().viewport(), Qt::RightButton, {}, at);
            QTest::mouseRelease(Tree().viewport(), Qt::RightButton, {}, at);
            QApplication::processEvents();
            page = OlderPage();
            ASSERT_TRUE(page);
            EXPECT_EQ(page->Tabs->SelectedItem()->Caption(), tab);
            page->Destroy();
            QApplication::processEvents();
        }
        factory->DestroyDocument(doc);
        QApplication::processEvents();
    }
}

TEST_F(OlderPropertyPageTest, TabsSwitchPagesShowPicksByCaptionAndTheSelectedTabIsNotReloaded) {
    for (const OlderPageModel& m : OlderPageModels()) {
        SCOPED_TRACE(m.ClassName);
        created.clear();
        UseProbePages(m);
        auto doc = AddOlder(m);
        FOlderModelPropertyPage* page = ClickOlderNode(m.NodeText);
        ASSERT_TRUE(page);
        EXPECT_EQ(ShownName(*page), m.Tags[0]);
        // Kept to recognise the page later by its address. The build count is checked as well,
        // because a new page could be given the address of one already freed.
        ISubView* first = page->View();

        // The selected tab clicked again keeps its page.
        ClickTab(*page, m.Captions[0]);
        EXPECT_EQ(page->View(), first);
        EXPECT_EQ(created[m.Tags[0]], 1);

        // For the DQ310 this changes from "Dialer" to "Options". For the DQ3612 "Options" is the
        // first tab, so the call names the tab that is already selected.
        page->Show("Options");
        EXPECT_EQ(page->Tabs->SelectedItem()->Caption(), "Options");
        EXPECT_EQ(ShownName(*page), m.ClassName == "CDQ310" ? "FDQ310Options" : "FDQ3612Options");
        ISubView* options = page->View();
        // A name that is no caption changes nothing, nor does a class name.
        for (const std::string& unknown : {std::string("Nonsense"), m.Tags[0]}) {
            page->Show(unknown);
            EXPECT_EQ(page->Tabs->SelectedItem()->Caption(), "Options") << unknown;
            EXPECT_EQ(page->View(), options) << unknown;
        }
        // Away and back makes a new page of the first tab: what it kept only in memory is gone.
        ClickTab(*page, m.Captions[1]);
        // For the DQ310 the click just before hit "Options", which was already showing, and this
        // one goes back to "Dialer". For the DQ3612 the two clicks go to "Presets" and back to
        // "Options".
        ClickTab(*page, m.Captions[0]);
        EXPECT_EQ(ShownName(*page), m.Tags[0]);
        // One build came from opening the page and another from coming back to the tab, so two is
        // the least for either model.
        EXPECT_GE(created[m.Tags[0]], 2);
        page->Show("");
        EXPECT_EQ(page->Tabs->SelectedItem()->Caption(), m.Captions[0]);
        page->Destroy();
        QApplication::processEvents();
        factory->DestroyDocument(doc);
        QApplication::processEvents();
    }
}

// Opens the page through ShowView instead of the tree, so the unknown name arrives before any tab
// page has been shown. The page must not stay empty: the selected tab, "Dialer", supplies its
// page.
TEST_F(OlderPropertyPageTest, AnUnknownNameOnTheFirstShowBringsInTheSelectedTabsPage) {
    const OlderPageModel& m = OlderPageModels().front();
    UseProbePages(m);
    auto doc = AddOlder(m);
    IView* view = factory->ShowView(m.ViewClass, doc, "Nonsense");
    auto* page = dynamic_cast<FOlderModelPropertyPage*>(view);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->Tabs->SelectedItem()->Caption(), "Dialer");
    EXPECT_EQ(ShownName(*page), "FDQ310Dialer");
}

// Resizes the real page and checks two levels: the strip against the form, then the scroll
// container against the strip's client area.
TEST_F(OlderPropertyPageTest, TheTabStripFillsTheFormLessSixtyTwipsAndTheScrollAreaItsClientArea) {
    const OlderPageModel& m = OlderPageModels().back();
    auto doc = AddOlder(m);
    FOlderModelPropertyPage* page = ClickOlderNode(m.NodeText);
    ASSERT_TRUE(page);
    // Each side of the strip is the form's side less 60, but not below 0: 9000 gives 8940, 50
    // gives 0 instead of -10, 60 gives exactly 0 and 61 gives 1. Width and height are cut off
    // separately, so one may be 0 while the other is not.
    const struct {
        double Width, Height, TabsWidth, TabsHeight;
    } cases[] = {{9000, 6000, 8940, 5940}, {50, 6000, 0, 5940}, {9000, 50, 8940, 0}, {50, 50, 0, 0}, {60, 61, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Width << " x " << c.Height);
        page->Move(0, 0, c.Width, c.Height);
        QApplication::processEvents();
        EXPECT_EQ(page->Tabs->Left(), 0);
        EXPECT_EQ(page->Tabs->Top(), 0);
        EXPECT_EQ(page->Tabs->Width(), c.TabsWidth);
        EXPECT_EQ(page->Tabs->Height(), c.TabsHeight);
        EXPECT_EQ(page->pbScrollContainer->Left(), page->Tabs->ClientLeft());
        EXPECT_EQ(page->pbScrollContainer->Top(), page->Tabs->ClientTop());
        // The strip's client area may come out negative when the form is very small, so the
        // expected size is held at 0 or above.
        EXPECT_EQ(page->pbScrollContainer->Width(), std::max(0.0, page->Tabs->ClientWidth()));
        EXPECT_EQ(page->pbScrollContainer->Height(), std::max(0.0, page->Tabs->ClientHeight()));
        EXPECT_GE(page->pbScrollContainer->Width(), 0);
        EXPECT_GE(page->pbScrollContainer->Height(), 0);
    }
}

// The caption joins the document's name and the chain's, so it has to follow a change in either.
// The second document is there to show that a name change from elsewhere does not alter it.
TEST_F(OlderPropertyPageTest, TheCaptionFollowsTheDeviceAndItsChainAndEveryNotificationReachesThePageShown) {
    const OlderPageModel& m = OlderPageModels().front();
    UseProbePages(m);
    auto doc = AddOlder(m);
    auto other = AddOlder(OlderPageModels().back());
    FOlderModelPropertyPage* page = ClickOlderNode(m.NodeText);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->Caption(), "DQ310:08 (Comm #1)");

    received.clear();
    doc->SetInstanceName("Lobby phone");
    QApplication::processEvents();
    EXPECT_EQ(page->Caption(), "Lobby phone (Comm #1)");
    chain->SetInstanceName("Comm #2");
    QApplication::processEvents();
    EXPECT_EQ(page->Caption(), "Lobby phone (Comm #2)");
    // Another device's new name reaches the page but leaves the caption.
    other->SetInstanceName("Mixer");
    QApplication::processEvents();
    EXPECT_EQ(page->Caption(), "Lobby phone (Comm #2)");
    // The caption's own notifications go on to the page shown as well, and so does a reply for the views.
    EXPECT_NE(std::find(received.begin(), received.end(), "FDQ310Dialer:InstanceName"), received.end());
    // Cleared so that the exact list below holds only the next three notifications, without the
    // name changes.
    received.clear();
    page->Update(doc, "Nothing", vb::Variant());
    // Comes by way of the document's own views, while its neighbours call the page directly. No
    // events are processed before the check, so all three must be handed on at once and in this
    // order.
    doc->UpdateAllViews(doc, "RING!", vb::Variant());
    page->Update(doc, "WhateverElse", vb::Variant(std::string("1")));
    EXPECT_EQ(received, (std::vector<std::string>{"FDQ310Dialer:Nothing", "FDQ310Dialer:RING!",
                                                  "FDQ310Dialer:WhateverElse"}));
}

// Focus may be on the page or on its tab bar, so the keys are sent to each in turn and must lead
// to the same result in the main window.
TEST_F(OlderPropertyPageTest, F1AndCtrlSOnThePageAndItsTabStripReachTheMainWindow) {
    const OlderPageModel& m = OlderPageModels().back();
    auto doc = AddOlder(m);
    FOlderModelPropertyPage* page = ClickOlderNode(m.NodeText);
    ASSERT_TRUE(page);
    std::vector<std::string> ran;
    frame->ConnectCommand("mnuFile_ProjectSave", [&ran] { ran.push_back("save"); });
    // The casts give both entries one type, which a braced list needs for its element type to be
    // deduced.
    for (QWidget* target : {static_cast<QWidget*>(page), static_cast<QWidget*>(&page->Tabs->Bar())}) {
        helpPages.clear();
        ran.clear();
        QTest::keyClick(target, Qt::Key_F1);
        QTest::keyClick(target, Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
        // Exactly one help page and one save are expected per round, so a key handled by the tab
        // bar and then again by the page around it would fail here.
        EXPECT_EQ(helpPages.size(), 1u);
        EXPECT_EQ(ran, std::vector<std::string>{"save"});
    }
}

} // namespace
} // namespace mwtest
