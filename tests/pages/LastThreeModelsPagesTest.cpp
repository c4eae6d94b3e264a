// The property page of the DQ5713, DQ5712 and DQ5705 on their own documents, online against the simulator:
// the tabs the model gets, the page nodes the tree shows under the device, and every page that is built,
// shown and pictured.

#include <gtest/gtest.h>

#include <QApplication>

#include "PageFixture.h"
#include "PageStandIns.h"
#include "framework/CViewTemplate.h"
#include "framework/CViewTemplateIndex.h"
#include "framework/ISubView.h"
#include "pages/DQ57xxTabs.h"

namespace mwtest {
namespace {

struct LastThreeModel {
    std::string ClassName;
    devsim::Model Sim;
    DQ57xxModel Model;
    std::string Address;
    std::string Name;  // the model's name, as the instance name and the pictures carry it
    std::vector<std::string> Gone;  // the tabs of the fifteen that the model does not have
};

const std::vector<LastThreeModel>& LastThreeModels() {
    static const std::vector<LastThreeModel> models = {
        {"CDQ5713", devsim::Model::DQ5713, DQ57xxModel::DQ5713, "S03", "DQ5713", {}},
        {"CDQ5712", devsim::Model::DQ5712, DQ57xxModel::DQ5712, "Q03", "DQ5712", {"Dialer", "Logic Input", "Logic Output"}},
        {"CDQ5705", devsim::Model::DQ5705, DQ57xxModel::DQ5705, "T03", "DQ5705", {"AutoMixer"}},
    };
    return models;
}

// Every tab of the table, built or not: a stand-in page where the class is not there yet.
std::vector<std::pair<std::string, std::function<ISubView*()>>> LastThreeModelsStandIns() {
    std::vector<std::pair<std::string, std::function<ISubView*()>>> creators;
    for (const DQ57xxTab& tab : DQ57xxTabs())
        if (!tab.Create) {
            const std::string name = tab.ClassName;
            creators.emplace_back(name, [name] { return static_cast<ISubView*>(new FTabStandIn(name)); });
        }
    return creators;
}

class LastThreeModelsPagesTest : public PageFixture {};

TEST_F(LastThreeModelsPagesTest, EveryModelGetsItsTabsWhenEveryPageIsThere) {
    std::vector<std::string> all;
    for (const DQ57xxTab& tab : DQ57xxTabs()) all.push_back(tab.Caption);
    ASSERT_EQ(all.size(), 15u);
    const std::vector<DQ57xxTab> tabs = UsePropertyPageTabs(LastThreeModelsStandIns());
    for (const LastThreeModel& m : LastThreeModels()) {
        SCOPED_TRACE(m.ClassName);
        std::vector<std::string> expected;
        for (const std::string& caption : all)
            if (std::find(m.Gone.begin(), m.Gone.end(), caption) == m.Gone.end()) expected.push_back(caption);
        std::vector<std::string> fromTable;
        for (const DQ57xxTab* tab : DQ57xxTabsOf(m.Model, tabs)) fromTable.push_back(tab->Caption);
        EXPECT_EQ(fromTable, expected);

        DocumentRef doc = AddDevice(m.ClassName, m.Sim, m.Address);
        ASSERT_TRUE(doc);
        EXPECT_EQ(doc->ClassName(), m.ClassName);
        auto* page = dynamic_cast<FDQ57xxPropertyPage*>(factory->ShowView("FDQ57xxPropertyPage", doc, ""));
        ASSERT_TRUE(page);
        EXPECT_EQ(TabCaptions(*page), expected);
        EXPECT_EQ(TabCaptions(*page).size(), m.Name == "DQ5713" ? 15u : m.Name == "DQ5712" ? 12u : 14u);
        page->Destroy();
        QApplication::processEvents();
        doc->Destroy();
        Run();
    }
}

TEST_F(LastThreeModelsPagesTest, TheBuiltPagesOpenFromTheTreeOnlineAndArePictured) {
    for (const LastThreeModel& m : LastThreeModels()) {
        SCOPED_TRACE(m.ClassName);
        // The program's templates: the property page is the device's default view, with the built pages.
        auto view = factory->FindViewTemplate(m.ClassName + "_FDQ57xxPropertyPage");
        ASSERT_TRUE(view);
        EXPECT_TRUE(view->DefaultView());
        EXPECT_TRUE(view->Exclusive());
        EXPECT_EQ(view->Group(), "SDI");
        const std::vector<const DQ57xxTab*> built = DQ57xxTabsOf(m.Model);
        ASSERT_FALSE(built.empty());
        ASSERT_EQ(view->IndexCount(), static_cast<int>(built.size()));

        DocumentRef doc = AddDevice(m.ClassName, m.Sim, m.Address);
        ASSERT_TRUE(doc);
        const std::string node = m.Name + ":" + m.Address.substr(1);
        auto* deviceNode = Tree().findItems(QString::fromStdString(node), Qt::MatchExactly | Qt::MatchRecursive).value(0);
        ASSERT_TRUE(deviceNode);
        ASSERT_EQ(deviceNode->childCount(), static_cast<int>(built.size()));
        FDQ57xxPropertyPage* page = ClickNode(node);
        ASSERT_TRUE(page);
        Run();
        std::vector<std::string> captions;
        for (const DQ57xxTab* tab : built) captions.push_back(tab->Caption);
        EXPECT_EQ(TabCaptions(*page), captions);
        for (const DQ57xxTab* tab : built) {
            SCOPED_TRACE(tab->Caption);
            page->Show(tab->Caption);
            Run();
            ASSERT_TRUE(page->View());
            auto* form = dynamic_cast<QWidget*>(page->View());
            ASSERT_TRUE(form);
            form->resize(form->size());
            const std::string name = tab->ClassName.substr(std::string("FDQ57xx").size());
            SaveScreenshot(*form, "page-" + m.Name + "-" + name + ".png");
        }
        bridge->TakeSent();
        page->Destroy();
        QApplication::processEvents();
        doc->Destroy();
        Run();
    }
}

} // namespace
} // namespace mwtest
