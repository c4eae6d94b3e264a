// The property page of a six-model device: its tabs by model (from the one tab table), opened from the tree,
// the switch of pages with the DSP-load query, the reports it keeps on while it exists, the caption, the
// advanced prompt and the jump messages of the System page.

#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>

#include "PageFixture.h"
#include "PageStandIns.h"
#include "framework/CViewTemplate.h"
#include "framework/CViewTemplateIndex.h"
#include "framework/ISubView.h"
#include "framework/MSubclass.h"
#include "framework/SubViewForm.h"
#include "pages/DQ57xxTabs.h"
#include "pages/signalpath/FDQ57xxMicLine.h"
#include "pages/signalpath/FDQ57xxOutputs.h"
#include "pages/signalpath/FDQ57xxSystem.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TabStrip.h"
#include "support/dq57xx/ModelFixtures.h"
#include "support/dq57xx/TestModelDocument.h"

namespace mwtest {
namespace {

std::vector<std::pair<std::string, std::function<ISubView*()>>> StandInsForAll() {
    std::vector<std::pair<std::string, std::function<ISubView*()>>> creators;
    for (const DQ57xxTab& tab : DQ57xxTabs())
        if (!tab.Create) {
            const std::string name = tab.ClassName;
            creators.emplace_back(name, [name] { return static_cast<ISubView*>(new FTabStandIn(name)); });
        }
    return creators;
}

// The captions of the model's built pages in their catalogue order (the order of the tree's page nodes).
std::vector<std::string> PropertyPageCatalogue(DQ57xxModel model) {
    std::vector<const DQ57xxTab*> tabs = DQ57xxTabsOf(model);
    std::stable_sort(tabs.begin(), tabs.end(), [](const DQ57xxTab* a, const DQ57xxTab* b) {
        return a->CataloguePosition < b->CataloguePosition;
    });
    std::vector<std::string> captions;
    for (const DQ57xxTab* tab : tabs) captions.push_back(tab->Caption);
    return captions;
}

const std::vector<std::string> kAllTabs = {"System", "Options", "Mic/Line Inputs", "Dialer", "Input Filters",
                                           "AutoMixer", "DQ Bus", "Matrix Mixer", "Output Filters", "Outputs",
                                           "Logic Input", "Logic Output", "Presets", "Macros", "Diagnostics"};

std::vector<std::string> Without(std::vector<std::string> tabs, const std::vector<std::string>& gone) {
    for (const auto& g : gone) tabs.erase(std::remove(tabs.begin(), tabs.end(), g), tabs.end());
    return tabs;
}

class PropertyPageTest : public PageFixture {
protected:
    std::vector<std::string> SentWords() {
        std::vector<std::string> words;
        for (const std::string& line : bridge->TakeSent()) words.push_back(line.substr(3));
        return words;
    }
    static bool Has(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

TEST_F(PropertyPageTest, EveryModelShowsTheTabsOfItsSignalsAndClassOnThePageAndInTheTree) {
    const std::vector<DQ57xxTab> tabs = UsePropertyPageTabs(StandInsForAll());
    const struct {
        DQ57xxModel Model;
        std::string ClassName;
        std::vector<std::string> Tabs;
    } cases[] = {
        {DQ57xxModel::DQ5790, "CDQ5790", Without(kAllTabs, {"Dialer"})},
        {DQ57xxModel::DQ5746e, "CDQ5746e", Without(kAllTabs, {"Dialer"})},
        {DQ57xxModel::DQ5746, "CDQ5746", kAllTabs},
        {DQ57xxModel::DQ5713, "CDQ5713", kAllTabs},
        {DQ57xxModel::DQ5712, "CDQ5712", Without(kAllTabs, {"Dialer", "Logic Input", "Logic Output"})},
        {DQ57xxModel::DQ5705, "CDQ5705", Without(kAllTabs, {"AutoMixer"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ClassName);
        // The tree's pages come from the same rows, in the catalogue's order, where the Dialer comes third.
        std::vector<std::string> fromTable;
        for (const DQ57xxTab* tab : DQ57xxTabsOf(c.Model, tabs)) fromTable.push_back(tab->Caption);
        EXPECT_EQ(fromTable, c.Tabs);

        // The page decides by the engine's signals and model, on a document with the model's own table.
        DocumentRef doc;
        if (c.ClassName == "CDQ5790" || c.ClassName == "CDQ5746e" || c.ClassName == "CDQ5746") {
            doc = factory->CreateDocument(c.ClassName + " doc", c.ClassName, chain);
        } else {
            if (!factory->DocumentTemplates().Contains(c.ClassName)) {
                factory->AddDocumentTemplate(c.ClassName.substr(1), c.ClassName);
                auto view = factory->AddViewTemplate("FDQ57xxPropertyPage", c.ClassName.substr(1), c.ClassName, false);
                view->SetDefaultView(true);
                view->SetExclusive(true);
                view->SetGroup("SDI");
            }
            auto test = std::make_shared<TestModelDocument>(FixtureOf(c.Model), TestModelDocument::ModelSettingsTable);
            test->Create(c.ClassName + " doc", factory->DocumentTemplates().Item(c.ClassName), chain, factory);
            doc = test;
        }
        ASSERT_TRUE(doc);
        IView* view = factory->ShowView("FDQ57xxPropertyPage", doc, "");
        auto* page = dynamic_cast<FDQ57xxPropertyPage*>(view);
        ASSERT_TRUE(page);
        EXPECT_EQ(TabCaptions(*page), c.Tabs);
        ASSERT_TRUE(page->View());
        EXPECT_EQ(page->View()->SubViewName(), "System");  // the first tab
        page->Destroy();
        QApplication::processEvents();
    }
}

TEST_F(PropertyPageTest, TodaysPagesOnTheRealModelsAndTheTreeShowsTheSameUnderEachDevice) {
    for (const auto& [className, model] : std::vector<std::pair<std::string, devsim::Model>>{
             {"CDQ5790", devsim::Model::DQ5790}, {"CDQ5746e", devsim::Model::DQ5746e}, {"CDQ5746", devsim::Model::DQ5746}}) {
        SCOPED_TRACE(className);
        auto docTemplate = factory->DocumentTemplates().Item(className);
        auto view = factory->FindViewTemplate(className + "_FDQ57xxPropertyPage");
        ASSERT_TRUE(view);
        EXPECT_TRUE(view->DefaultView());
        EXPECT_TRUE(view->Exclusive());
        EXPECT_EQ(view->Group(), "SDI");
        // The pages built so far, in catalogue order; System comes first of them and is the default.
        DQ57xxModel m;
        ASSERT_TRUE(DQ57xxModelOfClass(className, m));
        const std::vector<std::string> built = PropertyPageCatalogue(m);
        ASSERT_EQ(view->IndexCount(), static_cast<int>(built.size()));
        for (int i = 1; i <= view->IndexCount(); ++i) {
            EXPECT_EQ(view->Index(i)->DisplayName(), built[static_cast<std::size_t>(i - 1)]);
            EXPECT_EQ(view->Index(i)->MenuName(), "mnuDevicePropertyPagePopup");
            EXPECT_EQ(view->Index(i)->DefaultIndex(), i == 1);
            if (view->Index(i)->DisplayName() == "System") {
                EXPECT_EQ(view->Index(i)->IconName(), "System");
                EXPECT_EQ(view->Index(i)->Flags(), 128);
            }
            if (view->Index(i)->DisplayName() == "Mic/Line Inputs") {
                EXPECT_EQ(view->Index(i)->IconName(), "Mic");
                EXPECT_EQ(view->Index(i)->Flags(), 512);
            }
            if (view->Index(i)->DisplayName() == "Outputs") {
                EXPECT_EQ(view->Index(i)->Flags(), 16384);
            }
            if (view->Index(i)->DisplayName() == "Diagnostics") {
                EXPECT_EQ(view->Index(i)->Flags(), 1048576);
            }
        }
        EXPECT_EQ(built.front(), "System");
    }
    auto doc = AddDevice("CDQ5790", devsim::Model::DQ5790, "F03");
    auto* deviceNode = Tree().findItems("DQ5790:03", Qt::MatchExactly | Qt::MatchRecursive).value(0);
    ASSERT_TRUE(deviceNode);
    const std::vector<std::string> built = PropertyPageCatalogue(DQ57xxModel::DQ5790);
    ASSERT_EQ(deviceNode->childCount(), static_cast<int>(built.size()));
    for (int i = 0; i < deviceNode->childCount(); ++i)
        EXPECT_EQ(deviceNode->child(i)->text(0).toStdString(), built[static_cast<std::size_t>(i)]);
}

TEST_F(PropertyPageTest, AClickOnTheDeviceOpensThePageWhichSwitchesPagesAndAsksForTheLoad) {
    auto doc = AddDevice("CDQ5790", devsim::Model::DQ5790, "F03");
    FDQ57xxPropertyPage* page = ClickNode("DQ5790:03");
    ASSERT_TRUE(page);
    Run();
    auto sent = SentWords();
    EXPECT_TRUE(Has(sent, "DSPAUTO1")) << testing::PrintToString(sent);
    EXPECT_TRUE(Has(sent, "DSPLOAD?"));
    std::vector<std::string> tabs;
    for (const DQ57xxTab* tab : DQ57xxTabsOf(DQ57xxModel::DQ5790)) tabs.push_back(tab->Caption);
    EXPECT_EQ(TabCaptions(*page), tabs);
    ASSERT_TRUE(dynamic_cast<FDQ57xxSystem*>(page->View()));
    EXPECT_EQ(page->parentWidget() != nullptr, true);  // inside the main window's view area

    // The shown tab chosen again builds nothing anew, but still asks for the load.
    ISubView* shown = page->View();
    page->Tabs->SetSelectedItem(&page->Tabs->Tabs()("System"));
    Run();
    EXPECT_EQ(page->View(), shown);
    EXPECT_EQ(SentWords(), std::vector<std::string>{"DSPLOAD?"});

    page->Show("Outputs");
    Run();
    EXPECT_TRUE(dynamic_cast<FDQ57xxOutputs*>(page->View()));
    EXPECT_TRUE(Has(SentWords(), "DSPLOAD?"));
    // A name no tab has changes nothing on a shown page.
    page->Show("No Such Tab");
    Run();
    EXPECT_TRUE(dynamic_cast<FDQ57xxOutputs*>(page->View()));
    EXPECT_TRUE(SentWords().empty());
    page->Show("");
    EXPECT_TRUE(dynamic_cast<FDQ57xxSystem*>(page->View()));

    // The page node opens the page on its own tab.
    ClickNode("Outputs");
    EXPECT_EQ(OpenPage(), page);
    EXPECT_TRUE(dynamic_cast<FDQ57xxOutputs*>(page->View()));
    SaveScreenshot(*frame, "mainwindow-device-page.png");

    Run();
    bridge->TakeSent();
    page->Destroy();
    Run();
    sent = SentWords();
    EXPECT_TRUE(Has(sent, "DSPAUTO0")) << testing::PrintToString(sent);
    QApplication::processEvents();
    EXPECT_EQ(OpenPage(), nullptr);
}

TEST_F(PropertyPageTest, PostedJumpsSelectTheirTabsAfterThePosterReturnedAndAbsentTabsChangeNothing) {
    auto doc = AddDevice("CDQ5746", devsim::Model::DQ5746, "B03");
    FDQ57xxPropertyPage* page = ClickNode("DQ5746:03");
    ASSERT_TRUE(page);
    ASSERT_TRUE(dynamic_cast<FDQ57xxSystem*>(page->View()));
    PostWindowMessage(page, 1025, 0, 0);
    EXPECT_TRUE(dynamic_cast<FDQ57xxSystem*>(page->View()));  // not inside the poster's call
    Run();
    EXPECT_TRUE(dynamic_cast<FDQ57xxOutputs*>(page->View()));
    PostWindowMessage(page, 1026, 0, 0);
    Run();
    EXPECT_TRUE(dynamic_cast<FDQ57xxMicLine*>(page->View()));
    // A jump to a tab the page has selects it; one to a tab it lacks changes nothing.
    for (const auto& [message, caption] :
         std::vector<std::pair<int, std::string>>{{1027, "Matrix Mixer"}, {1028, "DQ Bus"}, {1029, "AutoMixer"}}) {
        page->Show("Mic/Line Inputs");
        ISubView* shown = page->View();
        const auto captions = TabCaptions(*page);
        const bool present = std::find(captions.begin(), captions.end(), caption) != captions.end();
        PostWindowMessage(page, message, 0, 0);
        Run();
        EXPECT_EQ(page->Tabs->SelectedItem()->Caption(), present ? caption : "Mic/Line Inputs") << message;
        if (!present) {
            EXPECT_EQ(page->View(), shown) << message;
        }
    }
    PostWindowMessage(page, 1029, 0, 0);
    Run();
    EXPECT_EQ(page->Tabs->SelectedItem()->Caption(), "AutoMixer");
}

TEST_F(PropertyPageTest, TheCaptionFollowsTheDocumentsNameAndTheAdvancedPromptShowsOverAnEmptyPage) {
    UsePropertyPageTabs({{"FDQ57xxOutputs", [] { return static_cast<ISubView*>(new FTabStandIn("FDQ57xxOutputs", 0, 0)); }}});
    auto doc = AddDevice("CDQ5790", devsim::Model::DQ5790, "F03");
    FDQ57xxPropertyPage* page = ClickNode("DQ5790:03");
    ASSERT_TRUE(page);
    page->Update(doc, "InstanceName", vb::Variant(std::string("x")));
    EXPECT_EQ(page->Caption(), "DQ5790:03 (Comm #1)");
    page->SetCaption("unchanged");
    page->Update(project, "InstanceName", vb::Variant(std::string("x")));
    EXPECT_EQ(page->Caption(), "unchanged");

    EXPECT_FALSE(page->cmdAdvanced->Visible());
    page->Show("Outputs");
    EXPECT_TRUE(page->cmdAdvanced->Visible());
    EXPECT_TRUE(page->lblAdvanced->Visible());
    app->SetUserMode(0);
    QTest::mouseClick(page->cmdAdvanced, Qt::LeftButton);
    EXPECT_EQ(app->UserMode(), 2);
    page->Show("Mic/Line Inputs");
    EXPECT_FALSE(page->cmdAdvanced->Visible());
}

TEST_F(PropertyPageTest, ThePopupsPropertiesOpenThePageAndAPageNodesOnItsPage) {
    auto doc = AddDevice("CDQ5746e", devsim::Model::DQ5746e, "H03");
    EXPECT_TRUE(frame->MenuItem("mnuDevicePopup_DeviceProperties")->Enabled());
    FDQ57xxPropertyPage* page = ChooseFromPopup("DQ5746e:03", "mnuDevicePopup_DeviceProperties");
    ASSERT_TRUE(page);
    EXPECT_TRUE(dynamic_cast<FDQ57xxSystem*>(page->View()));
    EXPECT_EQ(ChooseFromPopup("Outputs", "mnuDevicePropertyPagePopup_PageProperties"), page);
    EXPECT_TRUE(dynamic_cast<FDQ57xxOutputs*>(page->View()));
}

} // namespace
} // namespace mwtest
