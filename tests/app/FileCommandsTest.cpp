// Opening, saving and closing projects from the File menu, and the project selection dialog they ask
// through, on the real workspace and project classes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "MainWindowFixture.h"
#include "app/FExitWarning.h"
#include "app/commands/CMainWindowCommands.h"
#include "platform/system/Prompts.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListItem.h"
#include "platform/ui/ListView.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "project/CWorkspace.h"
#include "project/views/FProjectSelect.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"

namespace fs = std::filesystem;

namespace mwtest {
namespace {

// Runs the File menu's commands against real projects saved in a temporary folder, and checks
// which files were written, which documents are left and what the user was asked. A test builds
// its projects, sets the tree's selection, and arranges the answers before it calls the command,
// because the command asks while it runs. File dialogs and message boxes are answered by the
// scripted prompter, and modal forms by a hook that clicks their real buttons. Afterwards the
// results are read from the disk, the factory's documents, the recent files and the list of shown
// views.
class FileCommandsTest : public ProgramWindowFixture {
protected:
    CMainWindowCommands& Commands() { return dynamic_cast<CMainWindowCommands&>(*frame->CommandSet()); }
    // Gives null when there is no workspace, so tests that expect one check it before they use it.
    std::shared_ptr<CWorkspace> Workspace() {
        return std::dynamic_pointer_cast<CWorkspace>(app->Workspace());
    }

    // The one place where a test's file name is formed, so that the path saved to, the path
    // scripted for a dialog and the path compared later agree.
    fs::path FilePath(const std::string& name) { return Folders().Root() / (name + ".mwp"); }

    // A project saved under its name, with one chain and one DQ5790: unchanged since it was saved.
    std::shared_ptr<CProject> SavedProject(const std::string& name) {
        // The first call makes the workspace and later ones reuse it, so several calls put their
        // projects side by side.
        if (!app->Workspace()) app->CreateWorkspace();
        auto project = Workspace()->CreateProject(name);
        auto chain = project->CreateDeviceChain("Local", "Comm #1");
        chain->CreateDQ5790();
        // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(SaveProjectTo(project, FilePath(name).string()));
        EXPECT_FALSE(project->Dirty());
        return project;
    }

    // Nodes are looked up by the document's key, so the document must already be in the tree. Null
    // clears the selection.
    void Select(const DocumentRef& document) {
        frame->TreeView->SetSelectedItem(document ? frame->TreeView->Nodes()(document->Key()) : nullptr);
    }

    static void ClickRow(platform::ListView& list, int row) {
        // Rows count from 1 here, as in ListItems(), while Qt's top level items count from 0.
        QTreeWidgetItem* item = list.topLevelItem(row - 1);
        ASSERT_TRUE(item);
        // visualItemRect() gives viewport coordinates, which is why the click goes to the viewport
        // and not to the list widget.
        const QRect r = list.visualItemRect(item);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, r.center());
        QApplication::processEvents();
    }
};

// Answers FProjectSelect: records its caption and prompt and chooses the row (0: closes it).
struct ProjectChoice {
    // A positive number is a row counted from 1. A negative one presses Select at once and so
    // takes the row the dialog opened with.
    int Row = 0;
    // One entry for each dialog shown, as "caption|prompt", so that a test can compare both the
    // wording and the number of dialogs.
    std::vector<std::string> Seen;
};

// Called from a modal hook, in place of the user. It has to end with the dialog closed, since the
// command under test waits in its modal show until then.
void AnswerProjectSelect(platform::Form& form, ProjectChoice& choice) {
    QApplication::processEvents();
    auto* dialog = dynamic_cast<FProjectSelect*>(&form);
    // Some other form came up. Its name is recorded and it is closed, so the test fails on the
    // comparison of Seen instead of hanging in a dialog that nobody answers.
    if (!dialog) {
        choice.Seen.push_back(form.Name());
        form.close();
        return;
    }
    choice.Seen.push_back(dialog->Caption() + "|" + dialog->lbText->Caption());
    if (choice.Row < 0) {
        // Select on the row the dialog opened with, unclicked.
        QTest::mouseClick(dialog->cmdSelect, Qt::LeftButton);
        QApplication::processEvents();
        return;
    }
    if (choice.Row == 0) {
        dialog->close();
        return;
    }
    // The row is clicked before the button, as a user would do it, so the list's own handling of
    // the click makes the selection. Row 2 is Qt's item 1.
    QTreeWidgetItem* item = dialog->lvProjects->topLevelItem(choice.Row - 1);
    QTest::mouseClick(dialog->lvProjects->viewport(), Qt::LeftButton, {},
                      dialog->lvProjects->visualItemRect(item).center());
    QTest::mouseClick(dialog->cmdSelect, Qt::LeftButton);
    QApplication::processEvents();
}

TEST_F(FileCommandsTest, TheProjectSelectionDialog) {
    auto first = SavedProject("First");
    app->Workspace();
    auto second = Workspace()->CreateProject("Twin");
    auto third = Workspace()->CreateProject("Twin"); // same name, told apart by its key
    // Held by a plain pointer and unloaded by hand further down, because the chosen project is
    // read from the dialog after its modal show has ended.
    auto* dialog = new FProjectSelect();
    dialog->SetWorkspace(Workspace());
    std::vector<std::string> rows;
    int selectWithoutRow = 0;
    platform::ScopedModalHook hook([&](platform::Form& form) {
        QApplication::processEvents();
        auto& d = dynamic_cast<FProjectSelect&>(form);
        // List items count from 1. The text is the project's name and the first sub-item its file,
        // the column by which a user can tell the two "Twin" rows apart.
        for (int i = 1; i <= d.lvProjects->ListItems().Count(); ++i) {
            auto item = d.lvProjects->ListItems()(i);
            rows.push_back(item->Text() + "|" + item->SubItems(1));
        }
        EXPECT_EQ(d.Caption(), "Select Project...");
        EXPECT_EQ(d.lbText->Caption(), "Select a Project:");
        EXPECT_TRUE(SaveScreenshot(d, "projectselect"));
        QTest::keyClick(d.lvProjects, Qt::Key_F1);
        EXPECT_EQ(helpPages.size(), 1u) << "F1 opens the help's contents";
        // The first row opens selected, and only it shows so.
        ASSERT_TRUE(d.lvProjects->SelectedItem());
        EXPECT_EQ(d.lvProjects->SelectedItem()->Text(), "First");
        EXPECT_EQ(d.lvProjects->selectedItems().size(), 1);
        // Select with no row chosen keeps the dialog open.
        d.lvProjects->SetSelectedItem({});
        QTest::mouseClick(d.cmdSelect, Qt::LeftButton);
        QApplication::processEvents();
        if (d.isVisible()) ++selectWithoutRow;
        // Row 3 is the second "Twin". Picking by name would find row 2 first, so this choice shows
        // that the row leads to its own project.
        ClickRow(*d.lvProjects, 3);
        QTest::mouseClick(d.cmdSelect, Qt::LeftButton);
        QApplication::processEvents();
    });
    // Returns only when the dialog has closed; the whole hook above runs inside this call.
    dialog->Show(platform::vbModal);
    // A project never saved shows the file name the factory gave it.
    EXPECT_EQ(rows, (std::vector<std::string>{"First|" + FilePath("First").string(),
                                              "Twin|" + second->FileName(), "Twin|" + third->FileName()}));
    EXPECT_EQ(selectWithoutRow, 1);
    // Compares the objects themselves, since second and third have the same name.
    EXPECT_EQ(dialog->Project(), std::dynamic_pointer_cast<IDocument>(third));
    platform::Unload(*dialog);

    // Closed from its title bar: no project.
    auto* closed = new FProjectSelect();
    closed->SetWorkspace(Workspace());
    {
        platform::ScopedModalHook closeIt([](platform::Form& form) { form.close(); });
        closed->Show(platform::vbModal);
    }
    EXPECT_EQ(closed->Project(), nullptr);
    platform::Unload(*closed);
    (void)second;
}

// Save works out the project from the selection, so a chain or device is enough, and it opens the
// dialog only when several projects are open and none is selected. It then asks for confirmation,
// while Save As goes to the file dialog without that question. Close accepts just a selected
// project; with a chain, a device or nothing selected it opens the dialog, even when there is a
// single project.
TEST_F(FileCommandsTest, SaveAndCloseChooseTheirProject) {
    enum class Sel { None, First, FirstChain, FirstDevice };
    // One row of the table. "save, two projects, second" makes P1 and P2, selects nothing, picks
    // row 2 in the dialog, answers "Save P2?" with yes, and then expects P2's file alone to be
    // written and both projects to remain.
    struct Case {
        const char* Name;
        bool Workspace;
        int Projects;
        Sel Selected;
        std::string Command;             // "Save", "SaveAs", "Close"
        int DialogRow;                   // the project chosen when FProjectSelect asks (0 closes it, -1 Select)
        std::vector<std::string> Dialog; // "caption|prompt" of FProjectSelect, if it asks
        std::string Box;                 // the message box expected, with its answer below
        int Answer;
        std::string Saved;  // the project whose file was written, "" none
        std::string Closed; // the project gone afterwards
    };
    const std::string defaults = "Select Project...|Select a Project:";
    // The space before "Select Project" belongs to the prompt; the text is compared exactly.
    const std::string closing = "Select the Project to Close| Select Project";
    const std::vector<Case> cases = {
        {"save, no workspace",
         false,
         0,
         Sel::None,
         "Save",
         0,
         {},
         "No project to save.",
         platform::vbOK,
         "",
         ""},
        {"save, empty workspace",
         true,
         0,
         Sel::None,
         "Save",
         0,
         {},
         "No project to save.",
         platform::vbOK,
         "",
         ""},
        {"save as, empty workspace",
         true,
         0,
         Sel::None,
         "SaveAs",
         0,
         {},
         "No project to save.",
         platform::vbOK,
         "",
         ""},
        {"save, one project, yes", true, 1, Sel::None, "Save", 0, {}, "Save P1?", platform::vbYes, "P1", ""},
        {"save, one project, no", true, 1, Sel::None, "Save", 0, {}, "Save P1?", platform::vbNo, "", ""},
        {"save, two projects, second",
         true,
         2,
         Sel::None,
         "Save",
         2,
         {defaults},
         "Save P2?",
         platform::vbYes,
         "P2",
         ""},
        {"save, two projects, none chosen", true, 2, Sel::None, "Save", 0, {defaults}, "", 0, "", ""},
        {"save, chain selected",
         true,
         2,
         Sel::FirstChain,
         "Save",
         0,
         {},
         "Save P1?",
         platform::vbYes,
         "P1",
         ""},
        {"save, device selected",
         true,
         2,
         Sel::FirstDevice,
         "Save",
         0,
         {},
         "Save P1?",
         platform::vbYes,
         "P1",
         ""},
        {"save as, device selected", true, 2, Sel::FirstDevice, "SaveAs", 0, {}, "", 0, "P1", ""},
        {"close, no workspace", false, 0, Sel::None, "Close", 0, {}, "", 0, "", ""},
        {"close, nothing selected", true, 2, Sel::None, "Close", 2, {closing}, "", 0, "", "P2"},
        {"close, device selected asks", true, 2, Sel::FirstDevice, "Close", 2, {closing}, "", 0, "", "P2"},
        {"close, project selected", true, 2, Sel::First, "Close", 0, {}, "", 0, "", "P1"},
        {"close, dialog closed", true, 2, Sel::FirstChain, "Close", 0, {closing}, "", 0, "", ""},
        // The row the list opens selected is the one Select takes.
        {"close, one project, Select at once", true, 1, Sel::None, "Close", -1, {closing}, "", 0, "", "P1"},
        {"close, two projects, Select at once", true, 2, Sel::None, "Close", -1, {closing}, "", 0, "", "P1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Destroying the workspace takes its projects with it, so a case starts without those of
        // the one before and the names P1 and P2 can be used again.
        if (auto workspace = app->Workspace()) factory->DestroyDocument(workspace);
        shown.clear();
        std::vector<std::shared_ptr<CProject>> projects;
        if (c.Workspace) app->CreateWorkspace();
        for (int i = 1; i <= c.Projects; ++i)
            projects.push_back(SavedProject("P" + std::to_string(i)));
        // Time stamps show which file was written. They are noted and then set back by an hour: a
        // file written at 12:00 is put to 11:00, and a new save gives it the current time. This
        // makes the difference plain without waiting for the clock.
        std::map<std::string, fs::file_time_type> written;
        for (const auto& p : projects)
            written[p->InstanceName()] = fs::last_write_time(p->FileName());
        // The files are written with a later time stamp when saved again.
        for (const auto& p : projects)
            fs::last_write_time(p->FileName(), written[p->InstanceName()] - std::chrono::hours(1));
        if (c.Selected == Sel::First) Select(projects[0]);
        // Chains and their children count from 1; SavedProject gave each project one chain with
        // one device.
        if (c.Selected == Sel::FirstChain) Select(projects[0]->DeviceChain(1));
        if (c.Selected == Sel::FirstDevice) Select(projects[0]->DeviceChain(1)->Child(1));
        if (c.Selected == Sel::None) Select(nullptr);
        // Prompts are scripted before the command runs, because it asks for them in the middle of
        // its work.
        if (!c.Box.empty()) Prompter().ExpectMsgBox(c.Box, c.Answer);
        if (c.Command == "SaveAs" && !c.Saved.empty()) Prompter().ExpectSave(FilePath(c.Saved).string());
        ProjectChoice choice{c.DialogRow, {}};
        {
            // The hook lives only for the command. The choice is declared outside the block, as
            // Seen is read after the hook has gone.
            platform::ScopedModalHook hook([&](platform::Form& form) { AnswerProjectSelect(form, choice); });
            if (c.Command == "Save") Commands().mnuFile_ProjectSave_Click();
            if (c.Command == "SaveAs") Commands().mnuFile_ProjectSaveAs_Click();
            if (c.Command == "Close") Commands().mnuFile_ProjectClose_Click();
        }
        Prompter().VerifyAndReset();
        // Also holds for cases that list no dialog: any form that comes up adds an entry and
        // breaks the comparison.
        EXPECT_EQ(choice.Seen, c.Dialog);
        for (const auto& p : projects) {
            // The limit lies halfway between the two possible times. In the example of 12:00 it is
            // 11:30: an untouched file at 11:00 is below it, a saved one above.
            const bool isSaved =
                fs::last_write_time(p->FileName()) > written[p->InstanceName()] - std::chrono::minutes(30);
            EXPECT_EQ(isSaved, p->InstanceName() == c.Saved) << p->InstanceName();
            // The vector still holds the closed project, so its key can be read; what tells that
            // it is gone is the factory, which no longer lists it.
            const bool gone = !factory->Documents().Contains(p->Key());
            EXPECT_EQ(gone, p->InstanceName() == c.Closed) << p->InstanceName();
        }
    }
}

TEST_F(FileCommandsTest, ClosingAChangedProjectWarnsFirst) {
    // Both answers start from the same state: a fresh workspace with one unchanged project and one
    // changed after its save.
    for (const std::string answer : {"Wait", "Close"}) {
        SCOPED_TRACE(answer);
        if (auto workspace = app->Workspace()) factory->DestroyDocument(workspace);
        auto kept = SavedProject("Kept");
        auto changed = SavedProject("Changed");
        // SavedProject returns an unchanged project, so this value alone makes it dirty. The text
        // is unusual enough to be searched for in the file later.
        changed->SetControlValue("Description", vb::Variant("moved the lectern"));
        ASSERT_TRUE(changed->Dirty());
        Select(changed);
        std::vector<std::string> warnings;
        {
            platform::ScopedModalHook hook([&](platform::Form& form) {
                auto& warning = dynamic_cast<FExitWarning&>(form);
                warnings.push_back(warning.Caption() + "|" + warning.cmdWait->Caption() + "|" +
                                   warning.cmdExit->Caption());
                if (answer == "Wait")
                    QTest::mouseClick(warning.cmdWait, Qt::LeftButton);
                else
                    QTest::mouseClick(warning.cmdExit, Qt::LeftButton);
            });
            Commands().mnuFile_ProjectClose_Click();
        }
        // One warning, with the wording used for closing a project. It is the same form as the
        // exit warning of the main window, under a caption and button texts of its own.
        EXPECT_EQ(warnings, std::vector<std::string>{"Project Close Warning!|Wait!  I need to Save!|Close"});
        EXPECT_EQ(factory->Documents().Contains(changed->Key()), answer == "Wait");
        EXPECT_TRUE(factory->Documents().Contains(kept->Key()));
        // The close never saves.
        auto reread = std::ifstream(changed->FileName());
        // Stream buffer iterators take the file character by character, white space included, and
        // the empty braces make the end-of-stream iterator.
        std::string text((std::istreambuf_iterator<char>(reread)), {});
        EXPECT_EQ(text.find("moved the lectern"), std::string::npos);

        // Close All: the same warning for the changed workspace; "Wait" keeps everything.
        Select(nullptr);
        // Only after "Wait" is the changed project still open. In the other pass it is already
        // closed, so there would be no two projects to count.
        if (answer == "Wait") {
            platform::ScopedModalHook hook([&](platform::Form& form) {
                QTest::mouseClick(dynamic_cast<FExitWarning&>(form).cmdWait, Qt::LeftButton);
            });
            Commands().mnuFile_ProjectCloseAll_Click();
            EXPECT_EQ(Workspace()->ProjectCount(), 2);
        }
        {
            // The hook of the "Wait" pass ended with its block, so this one answers alone. It
            // presses the other button, and the workspace goes with all its projects.
            platform::ScopedModalHook hook([&](platform::Form& form) {
                QTest::mouseClick(dynamic_cast<FExitWarning&>(form).cmdExit, Qt::LeftButton);
            });
            Commands().mnuFile_ProjectCloseAll_Click();
        }
        EXPECT_EQ(app->Workspace(), nullptr);
    }
    // Without a workspace Close All does nothing.
    Commands().mnuFile_ProjectCloseAll_Click();
    EXPECT_EQ(app->Workspace(), nullptr);
}

TEST_F(FileCommandsTest, OpenJoinsTheRecentFilesAndTheSameFileOpensOnce) {
    // Made absolute because the recent files list is compared with it character by character.
    const std::string path = fs::absolute(FilePath("Hall")).string();
    {
        // The inner block lets go of the project before the file is opened again, so what appears
        // below was read from the disk and is not the old object.
        auto project = SavedProject("Hall");
        factory->DestroyDocument(app->Workspace());
    }
    // A good open: the project is in the tree and at the top of the recently used files.
    Prompter().ExpectOpen(path);
    frame->mnuFile_ProjectOpen_Click();
    ASSERT_EQ(Workspace()->ProjectCount(), 1);
    auto project = Workspace()->Project(1);
    EXPECT_EQ(project->InstanceName(), "Hall");
    // Reaching the workspace is not enough: the tree must have a node under the new project's key.
    EXPECT_TRUE(frame->TreeView->Nodes().Find(project->Key()));
    EXPECT_EQ(frame->RecentFiles(), std::vector<std::string>{path});

    // The same file again: no second project on it, the open one is selected and shown.
    shown.clear();
    // Clears the selection first, so that finding the project selected afterwards is the work of
    // the second open.
    Select(nullptr);
    Prompter().ExpectOpen(path);
    frame->mnuFile_ProjectOpen_Click();
    EXPECT_EQ(Workspace()->ProjectCount(), 1);
    EXPECT_EQ(frame->GetSelectedDocument(), std::dynamic_pointer_cast<IDocument>(project));
    // The open project's property page is shown, the same view that a new project gets in
    // NewProjectFromTheMenu.
    EXPECT_EQ(shown, (std::vector<ShownView>{{"FProjectPropertyPage", project->Key(), ""}}));
    // The path is still listed once: opening the same file again adds no second entry.
    EXPECT_EQ(frame->RecentFiles(), std::vector<std::string>{path});
    // Also by another spelling of its path.
    Select(nullptr);
    // The extra "." gives another text for the same file, so the match cannot rest on comparing
    // the strings as they are. OpenFile() is called directly, which needs no scripted dialog, and
    // it reports success although it loads nothing new.
    EXPECT_TRUE(Commands().OpenFile((Folders().Root() / "." / "Hall.mwp").string()));
    EXPECT_EQ(Workspace()->ProjectCount(), 1);
    EXPECT_EQ(frame->GetSelectedDocument(), std::dynamic_pointer_cast<IDocument>(project));

    // A file that does not load: the box names it, the list stays as it was.
    const std::string broken = (Folders().Root() / "broken.mwp").string();
    // The stream is a temporary, destroyed at the end of the statement. That writes out and closes
    // the file before the command opens it.
    std::ofstream(broken) << "this is no project file\n";
    Prompter().ExpectOpen(broken);
    Prompter().ExpectMsgBox("There was a problem opening the project: \r" + broken, platform::vbOK);
    frame->mnuFile_ProjectOpen_Click();
    // The expectation above covers the text and the answer; the title is read from the prompter's
    // history.
    EXPECT_EQ(Prompter().History().back().Title, "Project Open Error");
    EXPECT_EQ(Workspace()->ProjectCount(), 1);
    EXPECT_EQ(frame->RecentFiles().size(), 1u);

    // A cancelled dialog does nothing.
    Prompter().ExpectOpen("");
    frame->mnuFile_ProjectOpen_Click();
    EXPECT_EQ(Workspace()->ProjectCount(), 1);
}

// No workspace exists at this point, so the command has to make one before it can add the project.
TEST_F(FileCommandsTest, NewProjectFromTheMenu) {
    frame->MenuItem("mnuFile_ProjectNew")->Action().trigger();
    ASSERT_TRUE(Workspace());
    ASSERT_EQ(Workspace()->ProjectCount(), 1);
    // The new project also becomes the active one, and its property page opens without a further
    // command.
    EXPECT_EQ(Workspace()->ActiveProject(), Workspace()->Project(1));
    EXPECT_EQ(shown, (std::vector<ShownView>{{"FProjectPropertyPage", Workspace()->Project(1)->Key(), ""}}));
}

} // namespace
} // namespace mwtest
