// The document tree: nodes, keys, captions, icons and order; notifications; clicks.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTreeWidgetItem>

#include "MainWindowFixture.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Node.h"
#include "platform/ui/TreeView.h"

namespace mwtest {
namespace {

class TreeViewTest : public MainWindowFixture {
protected:
    platform::TreeView& Control() { return *frame->TreeView; }
    platform::NodeRef NodeOf(const std::string& key) { return Control().Nodes().Find(key); }
    // The texts of a node's children in the order shown.
    std::vector<std::string> ChildTexts(const platform::NodeRef& node) {
        std::vector<std::string> out;
        for (auto child = node->Child(); child; child = child->Next()) out.push_back(child->Text());
        return out;
    }
    std::vector<std::string> TopTexts() {
        std::vector<std::string> out;
        for (int i = 0; i < Control().topLevelItemCount(); ++i)
            out.push_back(Control().topLevelItem(i)->text(0).toStdString());
        return out;
    }
    std::string PageKey(const DocumentRef& d, const std::string& page) {
        return d->Key() + "_FDQ57xxPropertyPage_" + page;
    }
};

TEST_F(TreeViewTest, NodesOfTheDocumentTree) {
    BuildTree();
    // The workspace has no node and no item.
    EXPECT_EQ(NodeOf(workspace->Key()), nullptr);
    EXPECT_FALSE(Tree().NodeItems().Contains(workspace->Key()));

    auto projectNode = NodeOf(project->Key());
    ASSERT_TRUE(projectNode);
    EXPECT_EQ(projectNode->Parent(), nullptr);
    EXPECT_EQ(projectNode->Text(), "Room");
    EXPECT_EQ(projectNode->Tag(), project->Key());
    EXPECT_EQ(projectNode->Image(), "ProjectStop");
    EXPECT_TRUE(projectNode->Expanded());
    EXPECT_EQ(NodeOf(chain->Key())->Parent(), projectNode);
    EXPECT_EQ(NodeOf(chain->Key())->Image(), "DeviceChainStop");
    // Devices are sorted by name, whatever the order they came in.
    EXPECT_EQ(ChildTexts(NodeOf(chain->Key())), (std::vector<std::string>{"Alpha", "Zeta"}));

    // The device's property page is not shown as a view, so its pages hang right under the device.
    auto deviceNode = NodeOf(alpha->Key());
    EXPECT_EQ(deviceNode->Image(), "DeviceStop");
    EXPECT_EQ(ChildTexts(deviceNode), (std::vector<std::string>{"System", "Options", "Mic/Line Inputs"}));
    EXPECT_EQ(NodeOf(PageKey(alpha, "System"))->Image(), "System");
    EXPECT_EQ(NodeOf(PageKey(alpha, "Options"))->Image(), "PropertyPage");
    EXPECT_EQ(NodeOf(PageKey(alpha, "Mic/Line Inputs"))->Image(), "Mic");
    auto item = Tree().GetTreeViewItem(PageKey(alpha, "Options"));
    EXPECT_EQ(item->Document(), alpha);
    EXPECT_EQ(item->View(), "FDQ57xxPropertyPage");
    EXPECT_EQ(item->Index(), "Options");
    EXPECT_EQ(item->MenuName(), "mnuDevicePropertyPagePopup");
    auto deviceItem = Tree().GetTreeViewItem(alpha->Key());
    EXPECT_EQ(deviceItem->View(), "FDQ57xxPropertyPage");
    EXPECT_EQ(deviceItem->MenuName(), "mnuDevicePopup");
    EXPECT_THROW(Tree().GetTreeViewItem("nothing"), vb::VBError);

    // Every picture the tree uses is in the list.
    for (const char* key : {"Workspace", "Project", "ProjectStop", "DeviceChain", "DeviceChainStop", "Device",
                            "DeviceStop", "PropertyPage", "Mic", "Filter", "DQBus", "Matrix", "Output", "System",
                            "Meters", "Switch", "Macro", "LED", "Telephone", "Sliders", "VirtualDeviceStop"})
        EXPECT_FALSE(frame->TreeIcons->Picture(key).isNull()) << key;
    EXPECT_EQ(frame->TreeIcons->ListImages().Count(), 21);
}

TEST_F(TreeViewTest, ProjectsKeepTheirOrderAndRenamesSortSiblings) {
    app->CreateWorkspace();
    workspace = app->Workspace();
    auto b = Make("B", "CProject", workspace);
    auto a = Make("A", "CProject", workspace);
    EXPECT_EQ(TopTexts(), (std::vector<std::string>{"B", "A"}));
    a->SetInstanceName("0 first");
    EXPECT_EQ(TopTexts(), (std::vector<std::string>{"B", "0 first"}));

    auto c = Make("Chain", "CDeviceChain", b);
    auto m = Make("Mid", "CDQ5790", c);
    auto n = Make("North", "CDQ5790", c);
    m->SetInstanceName("Zulu");
    EXPECT_EQ(ChildTexts(NodeOf(c->Key())), (std::vector<std::string>{"North", "Zulu"}));
    EXPECT_EQ(NodeOf(m->Key())->Text(), "Zulu");
}

TEST_F(TreeViewTest, OnlineImages) {
    BuildTree();
    // An accessory added while offline shows its template image with "Stop".
    Make("Quiet", "CDQ57xxQuiblet", chain);
    auto accessory = chain->Child(chain->ChildrenCount());
    EXPECT_EQ(NodeOf(accessory->Key())->Image(), "VirtualDeviceStop");

    alpha->SendNotify(alpha, "Online", true);
    EXPECT_EQ(NodeOf(alpha->Key())->Image(), "Device");
    chain->SendNotify(chain, "Online", true);
    EXPECT_EQ(NodeOf(chain->Key())->Image(), "DeviceChain");
    project->SendNotify(project, "Online", true);
    EXPECT_EQ(NodeOf(project->Key())->Image(), "Project");
    project->SendNotify(project, "Online", false);
    EXPECT_EQ(NodeOf(project->Key())->Image(), "ProjectStop");
    // An accessory's online state changes nothing.
    accessory->SendNotify(accessory, "Online", true);
    EXPECT_EQ(NodeOf(accessory->Key())->Image(), "VirtualDeviceStop");
    // The pages keep their own pictures.
    EXPECT_EQ(NodeOf(PageKey(alpha, "System"))->Image(), "System");
}

TEST_F(TreeViewTest, SwitchViewMarksTheShownNode) {
    BuildTree();
    const platform::OleColor active = platform::vbInactiveBorder;
    const platform::OleColor normal = platform::vbWindowBackground;
    alpha->SendNotify(alpha, "SwitchView", vb::Variant(PageKey(alpha, "Options")));
    auto options = NodeOf(PageKey(alpha, "Options"));
    EXPECT_EQ(Control().SelectedItem(), options);
    EXPECT_EQ(Tree().ActiveNode(), options);
    EXPECT_EQ(options->BackColor(), active);

    // Any view of a project marks the project's own node.
    project->SendNotify(project, "SwitchView", vb::Variant(project->Key() + "_FProjectPropertyPage"));
    EXPECT_EQ(Control().SelectedItem(), NodeOf(project->Key()));
    EXPECT_EQ(NodeOf(project->Key())->BackColor(), active);
    EXPECT_EQ(options->BackColor(), normal);

    // A value no node has changes nothing.
    alpha->SendNotify(alpha, "SwitchView", vb::Variant(alpha->Key() + "_FNothing"));
    EXPECT_EQ(Control().SelectedItem(), NodeOf(project->Key()));
    EXPECT_EQ(frame->GetSelectedDocument(), project);
}

TEST_F(TreeViewTest, DestroyingAChainRemovesItsNodesAndItems) {
    BuildTree();
    alpha->SendNotify(alpha, "SwitchView", vb::Variant(PageKey(alpha, "System")));
    ASSERT_TRUE(Tree().ActiveNode());
    const int before = Tree().NodeItems().Count();
    factory->DestroyDocument(chain);
    EXPECT_EQ(NodeOf(chain->Key()), nullptr);
    EXPECT_EQ(NodeOf(alpha->Key()), nullptr);
    EXPECT_EQ(NodeOf(PageKey(alpha, "System")), nullptr);
    EXPECT_FALSE(Tree().NodeItems().Contains(PageKey(zeta, "Options")));
    // The chain and two devices with three pages each.
    EXPECT_EQ(Tree().NodeItems().Count(), before - 9);
    EXPECT_EQ(Tree().ActiveNode(), nullptr);
    EXPECT_EQ(Control().Nodes().Count(), 1);
}

TEST_F(TreeViewTest, MovingADocumentBuildsItsNodesUnderTheNewParent) {
    BuildTree();
    auto other = Make("Other", "CDeviceChain", project);
    factory->SetDocumentParent(zeta, other);
    EXPECT_EQ(NodeOf(zeta->Key())->Parent(), NodeOf(other->Key()));
    EXPECT_EQ(ChildTexts(NodeOf(chain->Key())), std::vector<std::string>{"Alpha"});
    EXPECT_EQ(ChildTexts(NodeOf(zeta->Key())).size(), 3u);
}

TEST_F(TreeViewTest, LeftClickSelectsTellsAndShows) {
    BuildTree();
    std::vector<DocumentRef> selected;
    vb::Event<const DocumentRef&, const std::string&, const vb::Variant&>::Scoped notified(
        factory->DocumentNotify, [&](const DocumentRef&, const std::string& name, const vb::Variant& value) {
            if (name == "SelectedDocument") selected.push_back(value.As<IDocument>());
        });
    frame->Show();
    QApplication::processEvents();
    auto* item = Control().findItems("Mic/Line Inputs", Qt::MatchExactly | Qt::MatchRecursive).value(0);
    ASSERT_TRUE(item);
    // The first device node in the list is Alpha's, sorted before Zeta.
    Control().scrollToItem(item);
    const QRect rect = Control().visualItemRect(item);
    QTest::mouseClick(Control().viewport(), Qt::LeftButton, {}, QPoint(rect.x() + 30, rect.center().y()));
    QApplication::processEvents();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0], alpha);
    ASSERT_TRUE(lastView);
    EXPECT_EQ(lastView->shown, std::vector<std::string>{"Mic/Line Inputs"});
    // The factory's "SwitchView" marks the clicked page again.
    EXPECT_EQ(Tree().ActiveNode(), NodeOf(PageKey(alpha, "Mic/Line Inputs")));

    // A click on the device node opens its default view on the default page.
    auto* device = Control().findItems("Alpha", Qt::MatchExactly | Qt::MatchRecursive).value(0);
    // On its text: the row is as wide as the widest name, so its middle may lie beside a short one.
    const QRect deviceRect = Control().visualItemRect(device);
    QTest::mouseClick(Control().viewport(), Qt::LeftButton, {},
                      QPoint(deviceRect.x() + 30, deviceRect.center().y()));
    QApplication::processEvents();
    EXPECT_EQ(lastView->shown.back(), "System");
    EXPECT_EQ(Tree().ActiveNode(), NodeOf(PageKey(alpha, "System")));
}

TEST_F(TreeViewTest, RightClickPopsUpTheNodesMenu) {
    BuildTree();
    Make("Quiet", "CDQ57xxQuiblet", chain);
    frame->Show();
    QApplication::processEvents();
    std::vector<std::string> popped;
    platform::ScopedPopupHook hook([&](platform::Menu& menu) -> platform::Menu* {
        popped.push_back(menu.Name() + ":" + menu.Tag());
        return nullptr;
    });
    auto click = [&](const char* text) {
        auto* item = Control().findItems(text, Qt::MatchExactly | Qt::MatchRecursive).value(0);
        ASSERT_TRUE(item);
        // On the node's picture: the hit test takes the picture and the text, not the whole row.
        const QRect r = Control().visualItemRect(item);
        QTest::mouseClick(Control().viewport(), Qt::RightButton, {}, QPoint(r.x() + 8, r.center().y()));
    };
    click("Zeta");
    click("Quiet");  // an accessory has no menu
    click("Room");
    EXPECT_EQ(popped, (std::vector<std::string>{"mnuDevicePopup:" + zeta->Key(), "mnuProjectPopup:" + project->Key()}));
    // The test device is no engine of the six-model line, so it is offered no drawing.
    EXPECT_FALSE(frame->MenuItem("mnuDevicePopup_DXFOutput")->Visible());
    // The right button leaves the selection alone.
    EXPECT_EQ(Control().SelectedItem(), nullptr);
}

TEST_F(TreeViewTest, SelectionQueriesOfTheMainWindow) {
    BuildTree();
    auto emptyProject = Make("Empty", "CProject", workspace);
    auto select = [&](const DocumentRef& d) { frame->TreeView->SetSelectedItem(frame->TreeView->Nodes()(d->Key())); };
    EXPECT_EQ(frame->GetSelectedDocument(), nullptr);
    EXPECT_EQ(frame->GetSelectedProject(), nullptr);
    EXPECT_EQ(frame->GetSelectedDeviceChain(), nullptr);
    select(project);
    EXPECT_EQ(frame->GetSelectedProject(), project);
    EXPECT_EQ(frame->GetSelectedDeviceChain(), chain);
    select(emptyProject);
    EXPECT_EQ(frame->GetSelectedDeviceChain(), nullptr);
    select(chain);
    EXPECT_EQ(frame->GetSelectedProject(), project);
    EXPECT_EQ(frame->GetSelectedDeviceChain(), chain);
    select(alpha);
    EXPECT_EQ(frame->GetSelectedDocument(), alpha);
    EXPECT_EQ(frame->GetSelectedProject(), project);
    EXPECT_EQ(frame->GetSelectedDeviceChain(), chain);
    // A page node leads to its device.
    frame->TreeView->SetSelectedItem(frame->TreeView->Nodes()(alpha->Key() + "_FDQ57xxPropertyPage_Options"));
    EXPECT_EQ(frame->GetSelectedDocument(), alpha);
}

} // namespace
} // namespace mwtest
