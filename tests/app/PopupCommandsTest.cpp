// The commands of the tree's popup menus on projects, chains, devices and pages: each acts on the node the
// menu was opened on, with a real right click on that node.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <filesystem>

#include "MainWindowFixture.h"
#include "app/FExitWarning.h"
#include "app/commands/CMainWindowCommands.h"
#include "models/CDQ57xxQuiblet.h"
#include "platform/system/Prompts.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Menu.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "project/CWorkspace.h"
#include "project/views/FCompareDialog.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"

namespace fs = std::filesystem;

namespace mwtest {
namespace {

// Gives each test two projects, of which only the room starts with a chain and a device. The tests
// reach the commands through the popup menus of the shown window and then look at the documents,
// the views and the message boxes.
class PopupCommandsTest : public ProgramWindowFixture {
protected:
    void SetUp() override {
        ProgramWindowFixture::SetUp();
        app->CreateWorkspace();
        workspace = std::dynamic_pointer_cast<CWorkspace>(app->Workspace());
        room = workspace->CreateProject("Room");
        annex = workspace->CreateProject("Annex");
        // Set explicitly, because a row of the table checks that a new chain in the annex leaves
        // the room active.
        workspace->SetActiveProject(room);
        chain = room->CreateDeviceChain("Local", "Comm #1");
        mixer = chain->CreateDQ5790();
        // Gives the room a file, whose name the save row and the comparison test use. A fatal
        // failure in SetUp also keeps the test body from running.
        ASSERT_TRUE(SaveProjectTo(room, (Folders().Root() / "Room.mwp").string()));
        // The tree needs laid-out rows before a click can be aimed at one.
        frame->Show();
        QApplication::processEvents();
    }

    CMainWindowCommands& Commands() { return dynamic_cast<CMainWindowCommands&>(*frame->CommandSet()); }

    // Right-clicks the node; the popup menu that opens chooses `entry` when it is connected (through the
    // menu itself), and the test runs the handler of an entry that is not connected yet.
    std::string RightClick(const std::string& nodeKey, const std::string& entry) {
        // Returns the name of the popup that opened, or an empty text when none did. Tests pass an
        // empty entry to open the menu, and so refresh its entries, without choosing one.
        platform::TreeView& tree = *frame->TreeView;
        auto node = tree.Nodes().Find(nodeKey);
        // ASSERT_TRUE returns without a value and cannot be used in a function that returns a
        // string, hence the check followed by a plain return.
        EXPECT_TRUE(node) << nodeKey;
        if (!node) return {};
        // The node is selected only to get at its Qt item. Clearing the selection afterwards
        // leaves it to the click to pick the node.
        tree.SetSelectedItem(node);
        QTreeWidgetItem* item = tree.currentItem();
        tree.SetSelectedItem(nullptr);
        std::string popped;
        // Stands in for the user while the popup is open: it notes which menu came up and answers
        // with the entry, or with null when that entry is missing or disabled.
        platform::ScopedPopupHook hook([&](platform::Menu& menu) -> platform::Menu* {
            popped = menu.Name();
            platform::Menu* chosen = frame->MenuItem(entry);
            return chosen && chosen->Enabled() ? chosen : nullptr;
        });
        const QRect r = tree.visualItemRect(item);
        QTest::mouseClick(tree.viewport(), Qt::RightButton, {}, QPoint(r.x() + 8, r.center().y()));
        QApplication::processEvents();
        return popped;
    }

    // These references are kept past a delete, so that the key of a deleted document can still be
    // asked for and looked up.
    std::shared_ptr<CWorkspace> workspace;
    std::shared_ptr<CProject> room, annex;
    std::shared_ptr<CDeviceChain> chain;
    DocumentRef mixer;
};

TEST_F(PopupCommandsTest, EveryEntryOnItsNode) {
    using C = CMainWindowCommands;
    // The IR remote alone: a bus automixer would take a place among the chain's children.
    factory->RegisterDocumentClass<CDQ57xxQuiblet>("CDQ57xxQuiblet");
    // The key of a page node is made of the device's key, the property page's name and the tab. It
    // belongs to this mixer, so the page row has to come before the one that deletes the mixer.
    const std::string page = mixer->Key() + "_FDQ57xxPropertyPage_Options";
    struct Case {
        const char* Entry;
        std::string Node;     // "room", "annex", "chain", "mixer" or "page"
        void (C::*Handler)(); // for an entry that is not connected yet
        std::string Box;      // the question or message, answered below
        int Answer;
        std::vector<ShownView> Shown;
        std::string After; // what else the row checks
    };
    // The rows run in this order on one workspace, each building on what the earlier ones left.
    // Rows that add a device to the chain take it away again, and the deletions come last, from
    // the inside out: mixer, chain, room.
    const std::vector<Case> cases = {
        {"mnuProjectPopup_DeviceChainNew", "annex", nullptr, "", 0, {}, "annex has a chain"},
        {"mnuProjectPopup_ProjectProperties",
         "room",
         nullptr,
         "",
         0,
         {{"FProjectPropertyPage", room->Key(), ""}},
         ""},
        {"mnuProjectPopup_ProjectReport",
         "room",
         nullptr,  // connected: the report windows' entry
         "Do you want to generate a report for Room?",
         platform::vbNo,
         {},
         ""},
        {"mnuProjectPopup_ProjectReport",
         "room",
         nullptr,  // connected: the report windows' entry
         "Do you want to generate a report for Room?",
         platform::vbYes,
         {{"FProjectReport", room->Key(), ""}},
         ""},
        {"mnuDeviceChainPopup_DeviceChainProperties",
         "chain",
         nullptr,
         "",
         0,
         {{"FDeviceChainPropertyPage", chain->Key(), ""}},
         ""},
        {"mnuDeviceChainPopup_DeviceChainReport",
         "chain",
         nullptr,  // connected: the report windows' entry
         "Do you want to generate a report for Comm #1?",
         platform::vbYes,
         {{"FDeviceChainReport", chain->Key(), ""}},
         ""},
        {"mnuDeviceChainPopup_Console",
         "chain",
         nullptr,  // connected: the consoles' entry
         "Selected port is not available.",
         platform::vbOK,
         {},
         ""},
        {"mnuDeviceChainPopup_DQ5790New", "chain", nullptr, "", 0, {}, "chain holds F00 F01"},
        // The chain's DQ5790 at F00 has identifier 0 on the W to Z buses, which these two transmit on too.
        {"mnuDeviceChainPopup_DQ5712New", "chain", nullptr, "", 0, {}, "chain gains Q01 DQ5712:01"},
        {"mnuDeviceChainPopup_DQ5713New", "chain", nullptr, "", 0, {}, "chain gains S01 DQ5713:01"},
        {"mnuDeviceChainPopup_DQ5705New", "chain", nullptr, "", 0, {}, "chain gains T00 DQ5705:00"},
        {"mnuDeviceChainPopup_BusIRRemoteNew", "chain", nullptr, "", 0, {}, "chain gains its IR remote"},
        {"mnuDevicePopup_DeviceProperties",
         "mixer",
         nullptr,  // connected: the real property page's entry
         "",
         0,
         {{"FDQ57xxPropertyPage", mixer->Key(), "System"}},
         ""},
        {"mnuDevicePopup_Report",
         "mixer",
         nullptr,  // connected: the report windows' entry
         "Do you want to generate a report for DQ5790:00?",
         platform::vbNo,
         {},
         ""},
        {"mnuDevicePopup_Report",
         "mixer",
         nullptr,  // connected: the report windows' entry
         "Do you want to generate a report for DQ5790:00?",
         platform::vbYes,
         {{"FDQ57xxReport", mixer->Key(), ""}},
         ""},
        {"mnuDevicePopup_DXFOutput",
         "mixer",
         nullptr,  // connected: the drawings window's entry
         "Do you want to generate a DXF drawing for DQ5790:00?",
         platform::vbYes,
         {{"FDQ57xxDXF", mixer->Key(), ""}},
         "drawing shows the system"},
        {"mnuDevicePropertyPagePopup_PageProperties",
         "page",
         nullptr,  // connected: the real property page's entry
         "",
         0,
         {{"FDQ57xxPropertyPage", mixer->Key(), "Options"}},
         ""},
        {"mnuProjectPopup_ProjectSave", "room", nullptr, "", 0, {}, "room saved"},
        {"mnuDevicePopup_DeviceDelete", "mixer", nullptr, "", 0, {}, "mixer gone"},
        {"mnuDeviceChainPopup_DeviceChainDelete", "chain", nullptr, "", 0, {}, "chain gone"},
        {"mnuProjectPopup_ProjectRemove", "room", nullptr, "", 0, {}, "room gone"},
    };
    const std::map<std::string, std::string> popupOf = {{"room", "mnuProjectPopup"},
                                                        {"annex", "mnuProjectPopup"},
                                                        {"chain", "mnuDeviceChainPopup"},
                                                        {"mixer", "mnuDevicePopup"},
                                                        {"page", "mnuDevicePropertyPagePopup"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Entry) + " " + c.Box + " " + std::to_string(c.Answer));
        // Built anew for each row, because the row that deletes the mixer puts another one with
        // its own key in its place.
        const std::map<std::string, std::string> keys = {{"room", room->Key()},
                                                         {"annex", annex->Key()},
                                                         {"chain", chain->Key()},
                                                         {"mixer", mixer->Key()},
                                                         {"page", page}};
        // Both records collect over the whole test, so they are emptied to let a row see only what
        // its own click caused.
        shown.clear();
        updates.clear();
        // The file is dated two hours back, and the check below wants a time within the last hour.
        // Only a real save can pass, however coarse the file system's clock is.
        if (c.After == "room saved")
            fs::last_write_time(room->FileName(), fs::file_time_type::clock::now() - std::chrono::hours(2));
        // The answer must be ready before the click, since the box opens while the command runs.
        if (!c.Box.empty()) Prompter().ExpectMsgBox(c.Box, c.Answer);
        EXPECT_EQ(RightClick(keys.at(c.Node), c.Entry), popupOf.at(c.Node));
        EXPECT_EQ(frame->MenuItem(c.Entry)->Enabled(), c.Handler == nullptr)
            << "connected now exactly when no handler is given";
        // A row with a handler expects its entry to be disabled, so the click has chosen nothing
        // and the command is run here. For a connected entry the click has done the work already.
        if (c.Handler) (Commands().*(c.Handler))();
        Prompter().VerifyAndReset();
        // A row with a check of its own and no views listed is left to that check. The annex row,
        // for example, opens a page for a chain whose key does not exist until the click.
        if (c.After.empty() || !c.Shown.empty()) {
            EXPECT_EQ(shown, c.Shown);
        }
        if (c.After == "annex has a chain") {
            ASSERT_EQ(annex->DeviceChainCount(), 1);
            // The new chain must go to the project that was clicked, not to the active one, so the
            // room still has just its own.
            EXPECT_EQ(room->DeviceChainCount(), 1);
            EXPECT_EQ(shown, (std::vector<ShownView>{
                                 {"FDeviceChainPropertyPage", annex->DeviceChain(1)->Key(), ""}}));
            EXPECT_EQ(workspace->ActiveProject(), room);
        } else if (c.After == "chain holds F00 F01") {
            ASSERT_EQ(chain->DeviceCount(), 2);
            EXPECT_EQ(dynamic_cast<IFrameworkDevice&>(*chain->Child(2)).Address(), "F01");
            // The new device's view; no selection dialog was asked (the modal hook would have failed it).
            EXPECT_EQ(factory->Documents().Contains(chain->Child(2)->Key()), true);
            // Removed again because the rows that follow expect the mixer alone in the chain and
            // count two devices after adding theirs.
            factory->DestroyDocument(chain->Child(2));
        } else if (c.After == "chain gains its IR remote") {
            DocumentRef remote;
            // The remote is found by its class, so its place among the children does not matter.
            for (const auto& child : chain->Children())
                if (child->ClassName() == "CDQ57xxQuiblet") remote = child;
            ASSERT_TRUE(remote);
            EXPECT_EQ(remote->InstanceName(), "Bus IR Remote");
            // One is enough: the entry is not offered again while the chain has it.
            RightClick(chain->Key(), "");
            EXPECT_FALSE(frame->MenuItem(c.Entry)->Enabled());
            factory->DestroyDocument(remote);
            RightClick(chain->Key(), "");
            EXPECT_TRUE(frame->MenuItem(c.Entry)->Enabled());
        } else if (c.After.rfind("chain gains ", 0) == 0) {
            // The prefix is 12 characters long. In "chain gains Q01 DQ5712:01" the address Q01
            // starts at 12 and the name DQ5712:01 at 16, whose first six characters give the class
            // CDQ5712. The text of the IR remote row has the same prefix but not this layout, so
            // its branch must be tested first.
            const std::string address = c.After.substr(12, 3);
            ASSERT_EQ(chain->DeviceCount(), 2);
            auto added = chain->Child(2);
            EXPECT_EQ(dynamic_cast<IFrameworkDevice&>(*added).Address(), address);
            EXPECT_EQ(added->InstanceName(), c.After.substr(16));
            EXPECT_EQ(added->ClassName(), "C" + c.After.substr(16, 6));
            factory->DestroyDocument(added);
        } else if (c.After == "drawing shows the system") {
            // Other updates may be recorded as well; it is enough that this one is among them.
            EXPECT_NE(std::find(updates.begin(), updates.end(), "FDQ57xxDXF:ShowSystem"), updates.end());
        } else if (c.After == "room saved") {
            EXPECT_GT(fs::last_write_time(room->FileName()),
                      fs::file_time_type::clock::now() - std::chrono::hours(1));
        } else if (c.After == "mixer gone") {
            EXPECT_FALSE(factory->Documents().Contains(mixer->Key()));
            EXPECT_FALSE(frame->TreeView->Nodes().Find(mixer->Key()));
            // A new mixer takes the old one's place, so that the next row can show that deleting a
            // chain takes its devices along.
            mixer = chain->CreateDQ5790();
        } else if (c.After == "chain gone") {
            EXPECT_FALSE(factory->Documents().Contains(chain->Key()));
            EXPECT_FALSE(factory->Documents().Contains(mixer->Key()));
        } else if (c.After == "room gone") {
            EXPECT_FALSE(factory->Documents().Contains(room->Key()));
        }
    }
}

TEST_F(PopupCommandsTest, TheDrawingIsOfferedForDevicesOfTheSixModelLine) {
    // Hidden beforehand, so that the entry can be visible afterwards only if opening the popup on
    // this device showed it.
    frame->MenuItem("mnuDevicePopup_DXFOutput")->SetVisible(false);
    EXPECT_EQ(RightClick(mixer->Key(), ""), "mnuDevicePopup");
    EXPECT_TRUE(frame->MenuItem("mnuDevicePopup_DXFOutput")->Visible());
    // The popup carries the key of the clicked node in its tag, which ties the menu to that node.
    EXPECT_EQ(frame->MenuItem("mnuDevicePopup")->Tag(), mixer->Key());
}

TEST_F(PopupCommandsTest, TheConsoleOfAPortThatIsNotThereSaysSo) {
    Prompter().ExpectMsgBox("Selected port is not available.", platform::vbOK);
    RightClick(chain->Key(), "mnuDeviceChainPopup_Console");
    // Calling back() on an empty history would be undefined, so the test stops here if no box was
    // shown. The title is checked apart because the expectation above names only the text and the
    // answer.
    ASSERT_FALSE(Prompter().History().empty());
    EXPECT_EQ(Prompter().History().back().Title, "MixWeaver");
}

TEST_F(PopupCommandsTest, CloseProjectWithChangesAsksAndWaitKeepsIt) {
    // The room was saved in SetUp, so this value is the change that closing it has to ask about.
    room->SetControlValue("Description", vb::Variant("changed"));
    // Wait has to come first: it keeps the room open with its change, and the second pass needs
    // exactly that to be asked again and then close it.
    for (const bool wait : {true, false}) {
        int warnings = 0;
        platform::ScopedModalHook hook([&](platform::Form& form) {
            // The reference cast throws if another dialog opens, so an unexpected form cannot be
            // taken for the warning.
            auto& warning = dynamic_cast<FExitWarning&>(form);
            ++warnings;
            EXPECT_EQ(warning.Caption(), "Project Close Warning!");
            QTest::mouseClick(wait ? warning.cmdWait : warning.cmdExit, Qt::LeftButton);
        });
        RightClick(room->Key(), "mnuProjectPopup_ProjectRemove");
        EXPECT_EQ(warnings, 1);
        // The room must still be there after Wait and be gone after Exit, so the expected result
        // equals the loop variable.
        EXPECT_EQ(factory->Documents().Contains(room->Key()), wait);
    }
}

TEST_F(PopupCommandsTest, CompareFileCancelledOrDone) {
    // Cancelled: no window.
    Prompter().ExpectOpen("");
    RightClick(room->Key(), "mnuProjectPopup_ProjectCompare");
    // An empty file name stands for a cancelled file dialog. The window is looked up on the
    // application document, not on the room, both here and below.
    EXPECT_FALSE(factory->FindView("FCompareDialog", std::dynamic_pointer_cast<IDocument>(app)));

    // A saved copy of the room with one change: the window opens modeless, owned by the main window.
    const std::string copy = (Folders().Root() / "Room before.mwp").string();
    // Copies the file written in SetUp, so the comparison has a second project file beside the
    // room in memory.
    fs::copy_file(room->FileName(), copy);
    Prompter().ExpectOpen(copy);
    RightClick(room->Key(), "mnuProjectPopup_ProjectCompare");
    auto* dialog = dynamic_cast<FCompareDialog*>(
        factory->FindView("FCompareDialog", std::dynamic_pointer_cast<IDocument>(app)));
    // A missing view and a view of another class both give null, and the test must stop before
    // using the pointer.
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    // The cast gives both sides the same pointer type for the comparison.
    EXPECT_EQ(dialog->parentWidget(), static_cast<QWidget*>(frame));
    EXPECT_EQ(dialog->LocalName(), "Room");
    // The remote name follows the file's name without its extension: "Room before.mwp" gives "Room
    // before".
    EXPECT_EQ(dialog->RemoteName(), "Room before");
}

} // namespace
} // namespace mwtest
