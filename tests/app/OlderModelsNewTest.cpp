// The older models from the main window: File > New and the chain popup's New Device create a DQ310 and a
// DQ3612 on the real classes, at the first identifier the chain hands out, until none is left.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "MainWindowFixture.h"
#include "app/commands/CMainWindowCommands.h"
#include "framework/IFrameworkDevice.h"
#include "platform/system/Prompts.h"
#include "platform/ui/Menu.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "project/CWorkspace.h"
#include "support/ScriptedPrompter.h"

namespace mwtest {
namespace {

class OlderModelsNewTest : public ProgramWindowFixture {
protected:
    // The reference cast throws std::bad_cast when the frame carries another kind of command set,
    // so a wrong setup ends the test at once.
    CMainWindowCommands& Commands() { return dynamic_cast<CMainWindowCommands&>(*frame->CommandSet()); }
    std::shared_ptr<CWorkspace> Workspace() { return std::dynamic_pointer_cast<CWorkspace>(app->Workspace()); }

    // Right-clicks the node and chooses the entry from the popup menu that opens.
    void ChooseFromPopup(const std::string& nodeKey, const std::string& entry) {
        platform::TreeView& tree = *frame->TreeView;
        auto node = tree.Nodes().Find(nodeKey);
        ASSERT_TRUE(node) << nodeKey;
        // Selecting the node makes its row the tree's current item, which is how the Qt item is
        // obtained. The selection is cleared again so that the right click has to find the node by
        // itself.
        tree.SetSelectedItem(node);
        QTreeWidgetItem* item = tree.currentItem();
        tree.SetSelectedItem(nullptr);
        platform::ScopedPopupHook hook([&](platform::Menu&) -> platform::Menu* {
            platform::Menu* chosen = frame->MenuItem(entry);
            return chosen && chosen->Enabled() ? chosen : nullptr;
        });
        // The rectangle is in viewport coordinates and needs a laid-out row, so the window must be
        // shown before this is called.
        const QRect r = tree.visualItemRect(item);
        QTest::mouseClick(tree.viewport(), Qt::RightButton, {}, QPoint(r.x() + 8, r.center().y()));
        QApplication::processEvents();
    }
};

TEST_F(OlderModelsNewTest, FileNewAndTheChainPopupCreateBothModels) {
    frame->MenuItem("mnuFile_DQ310New")->Action().trigger();
    ASSERT_TRUE(Workspace());
    auto chain = Workspace()->Project(1)->DeviceChain(1);
    ASSERT_EQ(chain->DeviceCount(), 1);
    EXPECT_EQ(chain->Child(1)->ClassName(), "CDQ310");
    EXPECT_EQ(chain->Child(1)->InstanceName(), "DQ310:08");
    EXPECT_EQ(dynamic_cast<IFrameworkDevice&>(*chain->Child(1)).Address(), "A08");

    frame->Show();
    QApplication::processEvents();
    ChooseFromPopup(chain->Key(), "mnuDeviceChainPopup_DQ3612New");
    ASSERT_EQ(chain->DeviceCount(), 2);
    EXPECT_EQ(chain->Child(2)->ClassName(), "CDQ3612");
    // The DQ3612 gets 08 although the DQ310 in the same chain has it already: the two models do
    // not use up each other's identifiers.
    EXPECT_EQ(chain->Child(2)->InstanceName(), "DQ3612:08");
    EXPECT_TRUE(frame->TreeView->Nodes().Find(chain->Child(2)->Key()));
}

TEST_F(OlderModelsNewTest, WithNoIdentifierLeftTheChainSaysSo) {
    // Identifiers run from 08 to 31, which makes 31 - 8 + 1 = 24 devices; the 24th is therefore
    // DQ310:31.
    for (int i = 0; i < 24; ++i) Commands().CreateNewDocument("DQ310", nullptr);
    auto chain = Workspace()->Project(1)->DeviceChain(1);
    ASSERT_EQ(chain->DeviceCount(), 24);
    EXPECT_EQ(chain->Child(24)->InstanceName(), "DQ310:31");
    Prompter().ExpectMsgBox("Only 32 DQ310 devices allowed.", platform::vbOK);
    Commands().CreateNewDocument("DQ310", nullptr);
    Prompter().VerifyAndReset();
    // The refused command must leave the chain as it was, with no half-made 25th device.
    EXPECT_EQ(chain->DeviceCount(), 24);
}

} // namespace
} // namespace mwtest
