// Autoscan and going online from the main window, against the simulator on a pty that the port mapping puts
// under "Comm #2" (every other port disabled and mapped to a path that does not exist), and the choice of
// the project to switch, print, preview or report on.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <filesystem>

#include "MainWindowFixture.h"
#include "app/commands/CMainWindowCommands.h"
#include "comm/CRS232Transport.h"
#include "comm/FDataConsole.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/TextBox.h"
#include "framework/CAttribute.h"
#include "platform/system/Clock.h"
#include "platform/system/Prompts.h"
#include "platform/system/Settings.h"
#include "platform/system/VirtualClock.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Node.h"
#include "platform/ui/TreeView.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "project/CWorkspace.h"
#include "project/views/FProjectSelect.h"
#include "project/views/FSynchronizeDialog.h"
#include "support/PortMapping.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"
#include "tools/devsim/PtyServer.h"
#include "tools/devsim/SimChain.h"

namespace mwtest {
namespace {

// The expected message texts are shared, so the prompts queued before a scan and the search
// through the prompt history use the same wording.
const char* const kNoDevices = "No devices detected on selected ports.";
const char* const kNoFlowControl = "does not appear to support RTS/CTS flow control";

// SetUp lays the ports out in a fixed order: devices go into the simulator, the simulator goes
// behind a pty, the pty becomes port 2, and then the program starts. AddDevices is virtual and is
// called from SetUp, not from a constructor, so a derived fixture's override takes effect. Left as
// it is here, port 2 opens but nothing on it answers.
class AutoscanOnlineTest : public ProgramWindowFixture {
protected:
    // The devices on the pty, added before it opens; none: every port is silent.
    virtual void AddDevices() {}

    void SetUp() override {
        sim.SetReportInterval(0);
        AddDevices();
        // The server must exist before the loop below, which asks it for the pty's path.
        server = std::make_unique<devsim::PtyServer>(sim);
        for (int port = 1; port <= 5; ++port) {
            // For port 4 this gives "no-port-4" under the test's own folder. Only port 2 leads to
            // something that exists, so a scan never touches the machine's real serial ports.
            const std::string missing = (Folders().Root() / ("no-port-" + std::to_string(port))).string();
            MapComPort(port, port == 2 ? server->Path() : missing);
        }
        // The mapping is complete before the program starts. The port switches below are values of
        // the application, so they can only be set after this call.
        ProgramWindowFixture::SetUp();
        for (const char* port : {"Comm1Enable", "Comm3Enable", "Comm4Enable", "CommNEnable", "TCPIPEnable"})
            app->SetControlValue(port, false);
        app->SetControlValue("Comm2Enable", true);
    }
    // The program goes down first, while the pty is still there, so a transport that is still open
    // never loses its other end early.
    void TearDown() override {
        ProgramWindowFixture::TearDown();
        server.reset();
    }

    // The cast is to a reference, so a command set of another type throws std::bad_cast instead of
    // yielding null. Tests use this to call a click handler directly, without going through the
    // menu entry.
    CMainWindowCommands& Commands() { return dynamic_cast<CMainWindowCommands&>(*frame->CommandSet()); }
    // Null while the application has no workspace, which is why the tests assert on it before
    // reaching for a project.
    std::shared_ptr<CWorkspace> Workspace() {
        return std::dynamic_pointer_cast<CWorkspace>(app->Workspace());
    }

    // Counts prompts, not occurrences: a prompt that holds the text twice still adds one, and an
    // empty history gives 0.
    int Count(const std::string& text) {
        int n = 0;
        for (const auto& record : Prompter().History())
            n += record.Text.find(text) != std::string::npos;
        return n;
    }

    // Declared before the server that is built on it. Members are destroyed in reverse order, so
    // the server goes first even if TearDown did not reset it.
    devsim::SimChain sim;
    std::unique_ptr<devsim::PtyServer> server;
};

// One device with number 3 on port 2. That number returns in the tests as the document name
// "DQ5790:03" and in the ping's answer "F03PONG".
class AutoscanFindsTest : public AutoscanOnlineTest {
protected:
    void AddDevices() override { sim.Add(devsim::Model::DQ5790, 3, "2.5.0"); }
};

// As a user would: autoscan, then the chain's popup "Console", and the device answers a typed ping.
TEST_F(AutoscanFindsTest, TheChainsConsoleShowsTheTrafficOfItsPort) {
    // Queued before the trigger because the whole scan, with its question, runs inside trigger().
    // When that call returns, the workspace is already built.
    Prompter().ExpectMsgBox(kNoFlowControl, platform::vbYes);
    frame->MenuItem("mnuAutoscan")->Action().trigger();
    ASSERT_TRUE(Workspace());
    ASSERT_EQ(Workspace()->ProjectCount(), 1);
    // Projects, chains and children are counted from 1.
    auto chain = Workspace()->Project(1)->DeviceChain(1);
    ASSERT_TRUE(chain);
    // The popup's tag carries the key of the chain its entries act on. Setting it by hand takes
    // the place of the right click, which the next test really makes.
    frame->MenuItem("mnuDeviceChainPopup")->SetTag(chain->Key());
    platform::Menu* entry = frame->MenuItem("mnuDeviceChainPopup_Console");
    ASSERT_TRUE(entry);
    ASSERT_TRUE(entry->Enabled()) << "the popup offers the console";
    entry->Action().trigger();
    auto transport = std::dynamic_pointer_cast<CRS232Transport>(chain->TransportObject());
    ASSERT_TRUE(transport);
    auto* console = dynamic_cast<FDataConsole*>(transport->View("FDataConsole"));
    ASSERT_TRUE(console) << "the transport's default view is its console";
    EXPECT_EQ(console->Caption(), "Comm #2");
    EXPECT_EQ(console->TermSize(), transport->TermSize());
    entry->Action().trigger();
    // Compares pointers, so a second console opened for the same port would fail here.
    EXPECT_EQ(transport->View("FDataConsole"), console) << "the same window again";

    // Opens the port only if the scan did not leave it open. The ping needs it open either way.
    if (!transport->PortOpen()) transport->SetPortOpen(true);
    ASSERT_TRUE(transport->PortOpen());
    QWidget& editor = console->txtEntry->Editor();
    editor.setFocus();
    // The keys go to the editor as real key events, so the text takes the same path as a user's
    // typing, and Return sends the line.
    QTest::keyClicks(&editor, "***PING");
    QTest::keyClick(&editor, Qt::Key_Return);
    // The unchecked cast relies on the fixture having installed a virtual clock. Advancing it lets
    // the answer arrive without the test really waiting.
    auto& clock = static_cast<platform::VirtualClock&>(platform::Clock());
    clock.Advance(500);
    const std::string log = console->txtTerm->Text();
    // The log must hold the typed line and, directly after it, the answer of device 03. Searching
    // instead of comparing allows for other traffic around the two.
    EXPECT_NE(log.find("***PING\r\nF03PONG\r\n"), std::string::npos) << log;
    platform::Unload(*console);
}

// The walk of a user after an autoscan: nothing selected, the chain right-clicked for its console, and
// "Update Firmware" on its Properties tab updates the device that answered there, asking for the file only
// once it knows which device that is.
TEST_F(AutoscanFindsTest, TheConsoleOfARightClickedChainUpdatesItsDevice) {
    Prompter().ExpectMsgBox(kNoFlowControl, platform::vbYes);
    frame->MenuItem("mnuAutoscan")->Action().trigger();
    ASSERT_TRUE(Workspace());
    auto chain = Workspace()->Project(1)->DeviceChain(1);
    ASSERT_TRUE(chain);
    // The window has to be shown and laid out before the tree can give a usable rectangle for the
    // click.
    frame->Show();
    QApplication::processEvents();
    platform::TreeView& tree = *frame->TreeView;
    tree.SetSelectedItem(nullptr);
    auto node = tree.Nodes().Find(chain->Key());
    ASSERT_TRUE(node);
    node->EnsureVisible();
    // Selected only so that currentItem() yields the widget item behind the node. The selection is
    // cleared again right after, so the click starts with nothing selected.
    node->SetSelected(true);
    QTreeWidgetItem* item = tree.currentItem();
    tree.SetSelectedItem(nullptr);
    {
        // The hook answers the popup in the user's place by picking Console. It lasts only for
        // this block, so events are processed before the block ends.
        platform::ScopedPopupHook hook(
            [&](platform::Menu&) -> platform::Menu* { return frame->MenuItem("mnuDeviceChainPopup_Console"); });
        const QRect r = tree.visualItemRect(item);
        // The rectangle is in viewport coordinates, so the click goes to the viewport: 8 pixels in
        // from the item's left edge, at half its height.
        QTest::mouseClick(tree.viewport(), Qt::RightButton, {}, QPoint(r.x() + 8, r.center().y()));
        QApplication::processEvents();
    }
    // The right-clicked chain is kept apart from the selection: no project counts as selected, yet
    // the popup knows its chain.
    EXPECT_FALSE(frame->GetSelectedProject()) << "a right click selects nothing";
    EXPECT_EQ(frame->GetPopupDeviceChain(), std::dynamic_pointer_cast<IDocument>(chain));
    auto transport = std::dynamic_pointer_cast<CRS232Transport>(chain->TransportObject());
    ASSERT_TRUE(transport);
    auto* console = dynamic_cast<FDataConsole*>(transport->View("FDataConsole"));
    ASSERT_TRUE(console) << "the popup's Console opened the port's console";

    std::vector<DocumentRef> updated;
    // Records which device the console hands over and reports success. The list is captured by
    // reference, so the console is unloaded before the test ends.
    console->ConnectFirmwareUpdate([&](const std::string&, const DocumentRef& device, QWidget*, bool, bool) {
        updated.push_back(device);
        return true;
    });
    // Stands for the answer to a ping. The 03 in it is what leads the console to the chain's
    // device number 3.
    transport->SetControlValue("AttachedDevice", std::string("F03PONG"));
    const std::string file = (Folders().Root() / "new.dqb").string();
    Prompter().ExpectOpen(file);
    ASSERT_TRUE(console->cmdUpdate->isEnabled()) << "a device answered on the port";
    console->cmdUpdate->click();
    // An assertion, because the next line reads the first element.
    ASSERT_EQ(updated.size(), 1u);
    EXPECT_EQ(updated[0], chain->Child(1)) << "the chain's DQ5790:03";
    platform::Unload(*console);
}

TEST_F(AutoscanFindsTest, AutoscanBuildsTheProjectOfTheDQ5790ItFinds) {
    Prompter().ExpectMsgBox(kNoFlowControl, platform::vbYes);
    frame->MenuItem("mnuAutoscan")->Action().trigger();
    EXPECT_EQ(Count(kNoDevices), 0);
    ASSERT_TRUE(Workspace());
    ASSERT_EQ(Workspace()->ProjectCount(), 1);
    auto project = Workspace()->Project(1);
    ASSERT_EQ(project->DeviceChainCount(), 1);
    auto chain = project->DeviceChain(1);
    EXPECT_EQ(chain->Transport(), "Comm #2");
    ASSERT_EQ(chain->RealDeviceCount(), 1);
    EXPECT_EQ(chain->Child(1)->InstanceName(), "DQ5790:03");
    EXPECT_TRUE(frame->TreeView->Nodes().Find(chain->Child(1)->Key()));

    // Online twice with nothing selected and one project: off, then on again.
    frame->TreeView->SetSelectedItem(nullptr);
    // Read before the hook is in place. The scan must leave the project online, or the two
    // triggers below would switch in the opposite order.
    const bool before = project->Online();
    std::vector<std::string> dialogs;
    // Going online asks how to transfer the settings: the device's are taken.
    platform::ScopedModalHook hook([&](platform::Form& form) {
        dialogs.push_back(form.Name());
        if (auto* transfer = dynamic_cast<FSynchronizeDialog*>(&form))
            transfer->cbDownload->Click();
        else
            form.close();
    });
    ASSERT_TRUE(before);
    frame->MenuItem("mnuProject_Online")->Action().trigger();
    EXPECT_FALSE(project->Online());
    frame->MenuItem("mnuProject_Online")->Action().trigger();
    auto& clock = static_cast<platform::VirtualClock&>(platform::Clock());
    // Going online takes virtual time, so the clock moves in steps of 100 until the project is
    // online, at most 600 times. If it never gets there, the loop still ends and the next check
    // fails.
    for (int i = 0; i < 600 && !project->Online(); ++i)
        clock.Advance(100);
    EXPECT_TRUE(project->Online());
    // Exactly one dialog over both switches, so going offline must not ask anything.
    EXPECT_EQ(dialogs, std::vector<std::string>{"FSynchronizeDialog"});
    EXPECT_EQ(frame->MenuItem("mnuProject_Online")->Checked(), project->Online());
}

TEST_F(AutoscanOnlineTest, SilentPortsSayNoDevicesOnceAndACancelledScanSaysNothing) {
    Prompter().ExpectMsgBox(kNoDevices, platform::vbOK);
    frame->MenuItem("mnuAutoscan")->Action().trigger();
    // Closes the first scan's account, so that the empty history expected at the end speaks for
    // the cancelled scan alone.
    Prompter().VerifyAndReset();
    ASSERT_FALSE(Prompter().PendingCount());

    // Cancelled while the ports are being checked, as the progress window's Cancel does.
    vb::Event<const std::string&, const vb::Variant&, const std::shared_ptr<CAttribute>&>::Scoped cancel(
        app->DataChanged,
        [this](const std::string& name, const vb::Variant& value, const std::shared_ptr<CAttribute>&) {
            // The cancel is sent from inside the status notification, so it reaches the scan while
            // it is still running, at a fixed point that does not depend on timing.
            if (name == "AutoscanStatus" && vb::CStr(value) == "Creating Workspace.")
                app->SendNotify(std::dynamic_pointer_cast<IDocument>(app), "AutoscanCancel",
                                vb::Variant(true));
        });
    frame->MenuItem("mnuAutoscan")->Action().trigger();
    EXPECT_TRUE(app->AutoscanCancel());
    EXPECT_TRUE(Prompter().History().empty());
}

TEST_F(AutoscanOnlineTest, OnlineWithNothingSelectedFollowsTheProjectsThereAre) {
    // No workspace: the question, and Yes scans as the menu's Autoscan does.
    Prompter().ExpectMsgBox("Project is empty.  Autoscan?", platform::vbNo);
    Commands().mnuProject_Online_Click();
    EXPECT_EQ(Prompter().History().back().Title, "Online");
    // Yes leads to a scan, and as this fixture adds no device, the scan ends with its own message.
    // Both prompts must be queued before the click.
    Prompter().ExpectMsgBox("Project is empty.  Autoscan?", platform::vbYes);
    Prompter().ExpectMsgBox(kNoDevices, platform::vbOK);
    Commands().mnuProject_Online_Click();
    Prompter().VerifyAndReset();

    // Two projects: the choice, with its caption; closing it switches nothing.
    if (auto w = app->Workspace()) factory->DestroyDocument(w);
    app->CreateWorkspace();
    auto a = Workspace()->CreateProject("A");
    auto b = Workspace()->CreateProject("B");
    std::vector<std::string> captions;
    {
        // Keeps the caption and closes the form without a choice, so both projects must stay
        // offline.
        platform::ScopedModalHook hook([&](platform::Form& form) {
            captions.push_back(form.Caption());
            form.close();
        });
        Commands().mnuProject_Online_Click();
    }
    EXPECT_EQ(captions, std::vector<std::string>{"Select Project to go Online"});
    EXPECT_FALSE(a->Online());
    EXPECT_FALSE(b->Online());
}

// Print, Print Preview and Report: which document, which question, which view.
TEST_F(AutoscanOnlineTest, PrintPreviewAndReportChooseTheirDocument) {
    std::vector<std::string> printed;
    // Printing is replaced by a list of the names of the documents handed over.
    Commands().SetPrintReport([&](const DocumentRef& d) { printed.push_back(d->InstanceName()); });
    // A null document clears the selection. Any other is looked up in the tree by its key, so it
    // needs a node there.
    auto select = [&](const DocumentRef& d) {
        frame->TreeView->SetSelectedItem(d ? frame->TreeView->Nodes()(d->Key()) : nullptr);
    };
    // No workspace: nothing at all.
    Commands().mnuFile_Print_Click();
    Commands().mnuFile_PrintPreview_Click();
    Commands().mnuProject_Report_Click();
    EXPECT_TRUE(printed.empty());
    EXPECT_TRUE(shown.empty());

    app->CreateWorkspace();
    auto hall = Workspace()->CreateProject("Hall");
    auto annex = Workspace()->CreateProject("Annex");
    auto chain = hall->CreateDeviceChain("Local", "Comm #1");
    auto mixer = chain->CreateDQ5790();
    auto remote = factory->DocumentTemplates().Item("CDQ57xxQuiblet");
    // Set before the accessory is created, so that it gets the tree node through which the cases
    // select it.
    remote->SetShowInTree(true);
    factory->RegisterDocumentClass<TreeTestDocument>("CDQ57xxQuiblet");
    auto accessory = factory->CreateDocument("Remote", "CDQ57xxQuiblet", chain);

    // One command with one selection, and everything it may cause: a dialog, a question, a printed
    // document, opened views. Fields left empty are checked too, as things that must not happen.
    struct Case {
        std::string Command; // "Print", "Preview", "Report"
        DocumentRef Selected;
        int DialogRow;        // FProjectSelect's answer when it asks (0 closes it); -1 when it must not ask
        std::string Caption;  // its caption
        std::string Question; // the report's question, answered Yes unless AnswerNo
        bool AnswerNo;
        std::string Printed; // the document printed
        std::vector<ShownView> Shown;
    };
    // Hall was created first, so it is row 1 of the dialog and Annex is row 2. An accessory cannot
    // be printed, but its preview falls back to the project it belongs to. Report never opens the
    // dialog: with nothing selected it asks about Hall, the first project, and with the mixer
    // selected about the mixer's project.
    const std::vector<Case> cases = {
        {"Print", nullptr, 2, "Select Project for Report", "", false, "Annex", {}},
        {"Print", nullptr, 0, "Select Project for Report", "", false, "", {}},
        {"Print", mixer, -1, "", "", false, "DQ5790:00", {}},
        {"Print", chain, -1, "", "", false, "Comm #1", {}},
        {"Print", accessory, -1, "", "", false, "", {}},
        {"Preview",
         nullptr,
         1,
         "Select Project for Report Preview",
         "",
         false,
         "",
         {{"FProjectReport", hall->Key(), ""}}},
        {"Preview", chain, -1, "", "", false, "", {{"FDeviceChainReport", chain->Key(), ""}}},
        {"Preview", mixer, -1, "", "", false, "", {{"FDQ57xxReport", mixer->Key(), ""}}},
        {"Preview", accessory, -1, "", "", false, "", {{"FProjectReport", hall->Key(), ""}}},
        {"Report",
         nullptr,
         -1,
         "",
         "Do you want to generate a report for Hall?",
         false,
         "",
         {{"FProjectReport", hall->Key(), ""}}},
        {"Report", mixer, -1, "", "Do you want to generate a report for Hall?", true, "", {}},
        {"Report",
         annex,
         -1,
         "",
         "Do you want to generate a report for Annex?",
         false,
         "",
         {{"FProjectReport", annex->Key(), ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Command + " " + (c.Selected ? c.Selected->InstanceName() : std::string("nothing")));
        printed.clear();
        // Cleared before the selection is made, so a view opened by merely selecting a document
        // would count against the case.
        shown.clear();
        select(c.Selected);
        if (!c.Question.empty())
            Prompter().ExpectMsgBox(c.Question, c.AnswerNo ? platform::vbNo : platform::vbYes);
        std::vector<std::string> captions;
        {
            platform::ScopedModalHook hook([&](platform::Form& form) {
                // Lets the dialog finish its layout before a row's rectangle is used for the
                // click.
                QApplication::processEvents();
                captions.push_back(form.Caption());
                auto& dialog = dynamic_cast<FProjectSelect&>(form);
                // A case with -1 expects no dialog. Should one appear, it is closed like a case
                // with 0, and its recorded caption fails the comparison below.
                if (c.DialogRow <= 0) {
                    form.close();
                    return;
                }
                // DialogRow counts from 1 and the list's items from 0, so row 2 is item 1. The
                // click marks the row, and the button then confirms it.
                QTreeWidgetItem* row = dialog.lvProjects->topLevelItem(c.DialogRow - 1);
                QTest::mouseClick(dialog.lvProjects->viewport(), Qt::LeftButton, {},
                                  dialog.lvProjects->visualItemRect(row).center());
                QTest::mouseClick(dialog.cmdSelect, Qt::LeftButton);
            });
            if (c.Command == "Print") Commands().mnuFile_Print_Click();
            if (c.Command == "Preview") Commands().mnuFile_PrintPreview_Click();
            if (c.Command == "Report") Commands().mnuProject_Report_Click();
        }
        // Checked for each case, so a question that was never asked fails here and cannot answer a
        // later case.
        Prompter().VerifyAndReset();
        // With 0 or more the dialog must have come exactly once, even if it was only closed. With
        // -1 it must not have come at all.
        EXPECT_EQ(captions,
                  c.DialogRow >= 0 ? std::vector<std::string>{c.Caption} : std::vector<std::string>{});
        EXPECT_EQ(printed,
                  c.Printed.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Printed});
        EXPECT_EQ(shown, c.Shown);
    }
}

} // namespace
} // namespace mwtest
