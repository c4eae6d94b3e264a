// The main window's menus as designed (captions, shortcuts, hidden entries, which commands are connected
// today), the example projects opened from the Project menu, and pictures of the window and its menus.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <filesystem>

#include "MainWindowFixture.h"
#include "app/MainWindowMenus.h"
#include "app/commands/CMainWindowCommands.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Folders.h"
#include "platform/system/Prompts.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuBar.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "project/CWorkspace.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"
#include "tools/mkexamples/ExampleRows.h"

namespace fs = std::filesystem;

namespace mwtest {
namespace {

// The base fixture supplies the window, application and factory behind frame, app and factory; the
// helpers here only narrow what those return to the concrete classes, whose members the tests
// need.
class ExamplesAndMenusTest : public ProgramWindowFixture {
protected:
    CMainWindowCommands& Commands() { return dynamic_cast<CMainWindowCommands&>(*frame->CommandSet()); }
    // Gives null when no workspace is open or when it is of another class, so a test that triggers
    // an open asserts the result before using it.
    std::shared_ptr<CWorkspace> Workspace() {
        return std::dynamic_pointer_cast<CWorkspace>(app->Workspace());
    }
};

// E: connected today; D: disabled until its work comes; S: a submenu; H: hidden.
struct MenuRow {
    const char* Name;
    const char* Caption;
    const char* Shortcut;
    char State;
};

// Each row is looked up by its name, so the order of rows and the grouping by popup are for the
// reader and are not checked. Captions keep their ampersands because the comparison is with the
// stored text, not with what the screen shows.
const MenuRow kDesignedMenus[] = {
    {"mnuFile", "&File", "", 'S'},  // with its access key, so that Alt+F opens it
    {"mnuFile_New", "&New", "", 'S'},
    {"mnuFile_WorkspaceNew", "&Workspace", "", 'H'},
    {"mnuFile_ProjectNew", "&Project", "", 'E'},
    {"mnuFile_DeviceChainNew", "Device &Chain", "", 'E'},
    {"mnuFile_DeviceNew", "&Device", "", 'S'},
    {"mnuFile_DQ310New", "DQ310", "", 'E'},
    {"mnuFile_DQ3612New", "DQ3612", "", 'E'},
    {"mnuFile_DQ5790New", "DQ57&90 Halvin", "", 'E'},
    {"mnuFile_DQ5746New", "DQ57&46 Halvin", "", 'E'},
    {"mnuFile_DQ5746eNew", "DQ5746&e Halvin", "", 'H'},
    {"mnuFile_DQ5712New", "DQ571&2 Halvin", "", 'E'},
    {"mnuFile_DQ5713New", "DQ5713 Halvin", "", 'E'},
    {"mnuFile_DQ5705New", "DQ570&5 Halvin", "", 'E'},
    {"mnuFile_WorkspaceOpen", "&Open Workspace", "", 'H'},
    {"mnuFile_ProjectInsert", "&Insert Project...", "", 'H'},
    {"mnuFile_ProjectRemove", "&Remove Project", "", 'H'},
    {"mnuFile_WorkspaceSave", "&Save Workspace", "", 'H'},
    {"mnuFile_WorkspaceSaveAs", "Save Workspace &As...", "", 'H'},
    {"mnuFile_WorkspaceClose", "&Close Workspace", "", 'H'},
    {"mnuFile_ProjectOpen", "&Open Project...", "Ctrl+O", 'E'},
    {"mnuFile_ProjectSave", "&Save Project", "Ctrl+S", 'E'},
    {"mnuFile_ProjectSaveAs", "Save Project &As...", "", 'E'},
    {"mnuFile_ProjectExport", "&Export Project As Text...", "", 'H'},
    {"mnuFile_ProjectClose", "Close Project", "", 'E'},
    {"mnuFile_ProjectCloseAll", "Close All Projects", "", 'E'},
    {"mnuFile_PrintPreview", "Print Preview", "", 'E'},
    {"mnuFile_Print", "Print...", "Ctrl+P", 'E'},
    {"mnuFile_Preferences", "Preferences...", "", 'E'},
    {"mnuFile_Exit", "E&xit", "", 'E'},
    {"mnuEdit", "Edit", "", 'H'},
    {"mnuProject", "&Project", "", 'S'},
    {"mnuExamples", "&Examples", "", 'S'},
    {"mnuProjectWizard", "Plansmith...", "Ctrl+I", 'E'},
    {"mnuProject_Report", "Report...", "Ctrl+R", 'E'},
    {"mnuAutoscan", "&Autoscan", "", 'E'},
    {"mnuProject_Online", "&Online", "", 'E'},
    {"mnuProject_Upload", "&Upload", "", 'H'},
    {"mnuCommunications", "&Communications", "", 'H'},
    {"mnuHelp", "&Help", "", 'S'},
    {"mnuHelpContents", "&MixWeaver Help", "F1", 'E'},
    {"mnuHelpIndex", "&Index", "", 'H'},
    {"mnuHelpSearch", "&Search", "", 'H'},
    {"mnuAbout", "&About", "", 'E'},
    // Project popup
    {"mnuProjectPopup_DeviceChainNew", "&New Device Chain", "", 'E'},
    {"mnuProjectPopup_Copy", "&Copy", "", 'H'},
    {"mnuProjectPopup_Paste", "&Paste", "", 'H'},
    {"mnuProjectPopup_ProjectRemove", "&Close Project", "", 'E'},
    {"mnuProjectPopup_ProjectRename", "Rena&me", "", 'H'},
    {"mnuProjectPopup_ProjectSave", "Sa&ve Project", "", 'E'},
    {"mnuProjectPopup_ProjectSaveAs", "Save &Project As...", "", 'E'},
    {"mnuProjectPopup_ProjectActive", "&Active", "", 'H'},
    {"mnuProjectPopup_ProjectProperties", "Prope&rties", "", 'E'},
    {"mnuProjectPopup_ProjectReport", "Report...", "", 'E'},
    {"mnuProjectPopup_ProjectCompare", "Compare File", "", 'E'},
    // Device-chain popup
    {"mnuDeviceChainPopup_DeviceNew", "&New Device", "", 'S'},
    {"mnuDeviceChainPopup_DQ310New", "DQ310", "", 'E'},
    {"mnuDeviceChainPopup_DQ3612New", "DQ3612", "", 'E'},
    {"mnuDeviceChainPopup_DQ5790New", "DQ57&90 Halvin", "", 'E'},
    {"mnuDeviceChainPopup_DQ5746New", "DQ57&46 Halvin", "", 'E'},
    {"mnuDeviceChainPopup_DQ5746eNew", "DQ5746&e Halvin", "", 'H'},
    {"mnuDeviceChainPopup_DQ5712New", "DQ5712 Halvin", "", 'E'},
    {"mnuDeviceChainPopup_DQ5713New", "DQ57&13 Halvin", "", 'E'},
    {"mnuDeviceChainPopup_DQ5705New", "DQ570&5 Halvin", "", 'E'},
    {"mnuDeviceChainPopup_BusIRRemoteNew", "Bus &IR Remote", "", 'E'},
    {"mnuDeviceChainPopup_Cut", "Cu&t", "", 'H'},
    {"mnuDeviceChainPopup_Copy", "&Copy", "", 'H'},
    {"mnuDeviceChainPopup_Paste", "&Paste", "", 'H'},
    {"mnuDeviceChainPopup_DeviceChainDelete", "&Delete", "", 'E'},
    {"mnuDeviceChainPopup_DeviceChainRename", "Rena&me", "", 'H'},
    {"mnuDeviceChainPopup_DeviceChainOnline", "&On-line", "", 'H'},
    {"mnuDeviceChainPopup_DeviceChainProperties", "Prope&rties", "", 'E'},
    {"mnuDeviceChainPopup_DeviceChainReport", "Report...", "", 'E'},
    {"mnuDeviceChainPopup_Console", "Console", "", 'E'},
    // Device popup
    {"mnuDevicePopup_Cut", "Cu&t", "", 'H'},
    {"mnuDevicePopup_Copy", "&Copy", "", 'H'},
    {"mnuDevicePopup_Paste", "&Paste", "", 'H'},
    {"mnuDevicePopup_DeviceDelete", "&Delete", "", 'E'},
    {"mnuDevicePopup_DeviceRename", "Rena&me", "", 'H'},
    {"mnuDevicePopup_DeviceConnected", "C&onnected", "", 'H'},
    {"mnuDevicePopup_DeviceProperties", "Prope&rties", "", 'E'},
    {"mnuDevicePopup_Report", "Report...", "", 'E'},
    {"mnuDevicePopup_DXFOutput", "DXF Drawing...", "", 'E'},
    {"mnuDevicePopup_LoadMacro", "Load Macro", "", 'H'},
    // Property-page popup
    {"mnuDevicePropertyPagePopupCopy", "&Copy", "", 'H'},
    {"mnuDevicePropertyPagePopupPaste", "&Paste", "", 'H'},
    {"mnuDevicePropertyPagePopup_PageProperties", "Prope&rties", "", 'E'},
};

// Three sets are checked in turn: the designed rows, the popup menus that hold some of them, and
// the example entries, whose expected names and captions come from the ExampleGroups and
// ExampleEntries lists instead of the table above.
TEST_F(ExamplesAndMenusTest, EveryEntryAsDesignedAndConnectedExactlyWhenItsWorkIsThere) {
    for (const MenuRow& row : kDesignedMenus) {
        SCOPED_TRACE(row.Name);
        // A name the window doesn't know ends the test at once, since every later check of the row
        // reads through this pointer.
        platform::Menu* menu = frame->MenuItem(row.Name);
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->Caption(), row.Caption);
        EXPECT_EQ(menu->Shortcut(), row.Shortcut);
        // Visible tells an entry's own setting, not whether it can be seen now:
        // mnuProjectPopup_ProjectSave must be visible although the popup that holds it,
        // mnuProjectPopup, must not be.
        EXPECT_EQ(menu->Visible(), row.State != 'H');
        // An 'H' row falls through both branches, so whether a hidden entry is enabled is left
        // open. For mnuFile_WorkspaceNew only the caption, the empty shortcut and the hidden state
        // count.
        if (row.State == 'E' || row.State == 'S') {
            EXPECT_TRUE(menu->Enabled());
        } else if (row.State == 'D') {
            EXPECT_FALSE(menu->Enabled());
        }
    }
    // The popup menus are hidden menus of the bar; the chain popup's and device popup's checked entries.
    for (const char* popup : {"mnuWorkspacePopup", "mnuProjectPopup", "mnuDeviceChainPopup", "mnuDevicePopup",
                              "mnuDevicePropertyPagePopup"})
        EXPECT_FALSE(frame->MenuItem(popup)->Visible()) << popup;
    EXPECT_TRUE(frame->MenuItem("mnuDeviceChainPopup_DeviceChainOnline")->Checked());
    EXPECT_TRUE(frame->MenuItem("mnuDevicePopup_DeviceConnected")->Checked());
    EXPECT_EQ(frame->MenuItem("mnuProjectPopup")->Caption(), "Project Popup");
    EXPECT_EQ(frame->MenuItem("mnuDevicePropertyPagePopup")->Caption(), "Device Property Page Popup");

    // The examples: each group, and each entry connected exactly when its model's documents exist.
    for (const ExampleGroup& group : ExampleGroups()) {
        platform::Menu* menu = frame->MenuItem(group.Name);
        ASSERT_TRUE(menu) << group.Name;
        // Compares the menu objects themselves, so a group hung under a different menu fails even
        // if that menu has the same caption.
        EXPECT_EQ(menu->ParentMenu(), frame->MenuItem(group.Parent)) << group.Name;
    }
    // Counts the entries whose model is available; adding the bool below adds 1 or 0.
    int connected = 0;
    for (const ExampleEntry& entry : ExampleEntries()) {
        platform::Menu* menu = frame->MenuItem(entry.Name);
        ASSERT_TRUE(menu) << entry.Name;
        EXPECT_EQ(menu->Caption(), entry.Caption);
        // Every model of the line has its documents now.
        const bool now = CMainWindowCommands::ModelAvailable(entry.Model);
        EXPECT_TRUE(now) << entry.Model;
        EXPECT_EQ(menu->Enabled(), now) << entry.Name;
        connected += now;
    }
    // Together the two numbers say that the list has 19 entries and that none of them is
    // unavailable. A new example changes both.
    EXPECT_EQ(connected, 19);
    EXPECT_EQ(ExampleEntries().size(), 19u);
}

// The build tool's row of a menu entry.
const ExampleRow& ExampleRowOf(const ExampleEntry& entry) {
    // Joins the two lists by entry name: the program's list knows the caption and path, the build
    // tool's row knows the devices and labels.
    for (const ExampleRow& row : kExampleRows)
        if (row.Entry == entry.Name) return row;
    // A missing row throws instead of returning, because the result is a reference and has no
    // empty value; the test framework reports the exception as a failure of the running test.
    throw std::out_of_range("no example row for " + entry.Name);
}

// A small project file where the build has not written the example yet: named after the file, one chain,
// the example's first device with its first label.
void EnsureExample(const std::shared_ptr<CDocViewFactory>& factory, const std::shared_ptr<CApplication>& app,
                   const ExampleEntry& entry) {
    // The program folder is asked for on each call, so a folder the test has set just before is
    // the one written to.
    const fs::path path = platform::ProgramFolder() / entry.Path;
    // An existing file is never overwritten, which makes the call do nothing when the examples are
    // already there.
    if (fs::exists(path)) return;
    fs::create_directories(path.parent_path());
    // The new project is created under the application's workspace, so there has to be one first.
    app->CreateWorkspace();
    // The stem becomes the project's name, which the opening test later expects: "8 Mics, No Sound
    // Reinforcement.mwp" gives "8 Mics, No Sound Reinforcement".
    auto project = factory->CreateDocument(path.stem().string(), "CProject", app->Workspace());
    auto chain = std::dynamic_pointer_cast<CProject>(project)->CreateDeviceChain("Local", "Comm #1");
    // Held as a copy, so it doesn't depend on the list that ExampleDevices returns. The test takes
    // the same first device as its expected model and label.
    const ExampleDevice first = ExampleDevices(ExampleRowOf(entry)).front();
    std::string address = first.Address;
    std::string name;
    DocumentRef device = chain->CreateDevice(address, name);
    // A failed assertion leaves only this helper, not the test that called it; the caller notices
    // through its own check that the file exists after the command.
    ASSERT_TRUE(device);
    // This is the one value that tells a correctly loaded file from an empty device: the test
    // reads the same key back after opening.
    device->AttributeStore()->SetControlValue(first.Labels.front().first, vb::Variant(first.Labels.front().second));
    // The save call below is not given a path, so the project has to carry its file name before it
    // is saved.
    project->SetFileName(path.string());
    project->SetFileNameSelected(true);
    ASSERT_TRUE(factory->SaveDocumentToFile(project, name));
    // Only the project goes here. The workspace made above remains, and the caller removes it
    // before it triggers the menu entry.
    factory->DestroyDocument(project);
}

// Each available example is opened by its menu entry and compared with the build tool's plan for
// it: project name, device count, class of the first device and its first label.
TEST_F(ExamplesAndMenusTest, ExamplesOpenFromTheProgramsFolderWhateverTheCurrentFolder) {
    // Where the build has not written the examples, a program folder of the test's own holds them, beside
    // the real one's defaults: nothing is written into the build's program folder.
    const fs::path programFolder = platform::ProgramFolder();
    bool allThere = true;
    for (const ExampleEntry& entry : ExampleEntries())
        if (CMainWindowCommands::ModelAvailable(entry.Model))
            allThere = allThere && fs::exists(programFolder / entry.Path);
    if (!allThere) {
        const fs::path own = Folders().Root() / "program";
        fs::create_directories(own);
        // A link lets the program read the real defaults through the new folder without a copy of
        // them.
        fs::create_directory_symlink(programFolder / "defaults", own / "defaults");
        platform::SetProgramFolder(own);
    }
    const fs::path previous = fs::current_path();
    // The process now stands in a folder other than the program folder, so an example path
    // resolved against the current folder would not find its file.
    fs::current_path(Folders().Root());
    // Taken before the first example is opened, to show at the end that opening examples leaves
    // the list of recent files as it was.
    const std::vector<std::string> recent = frame->RecentFiles();
    for (const ExampleEntry& entry : ExampleEntries()) {
        if (!CMainWindowCommands::ModelAvailable(entry.Model)) continue;
        SCOPED_TRACE(entry.Name);
        EnsureExample(factory, app, entry);
        // Each entry starts without a workspace. Otherwise the project left by the previous entry,
        // or by EnsureExample, could still be there when the count of 1 is checked.
        if (auto workspace = app->Workspace()) factory->DestroyDocument(workspace);
        // trigger() runs the connected command before it returns, so the result can be checked on
        // the next lines without running the event loop.
        frame->MenuItem(entry.Name)->Action().trigger();
        ASSERT_TRUE(fs::exists(platform::ProgramFolder() / entry.Path));
        ASSERT_TRUE(Workspace());
        ASSERT_EQ(Workspace()->ProjectCount(), 1);
        auto project = Workspace()->Project(1);
        EXPECT_EQ(project->InstanceName(), fs::path(entry.Path).stem().string());
        ASSERT_GE(project->DeviceChainCount(), 1);
        // Chains, like projects and devices here, are counted from 1.
        auto chain = project->DeviceChain(1);
        // The build's examples hold as many devices as their microphones need (8 inputs on a DQ5790, 4 on a
        // DQ5746, the one device behind an external automixer, the DQ5790s beside a DQ5705); the test's own
        // stand-ins hold one.
        const std::vector<ExampleDevice> planned = ExampleDevices(ExampleRowOf(entry));
        EXPECT_EQ(chain->RealDeviceCount(), allThere ? static_cast<int>(planned.size()) : 1);
        auto device = chain->Child(1);
        // The document class is the model name with a C in front, so a planned model DQ5790 has to
        // load as CDQ5790.
        EXPECT_EQ(DocumentClass(device), "C" + planned.front().Model);
        const auto& [key, label] = planned.front().Labels.front();
        EXPECT_EQ(vb::CStr(device->AttributeStore()->GetValue(key)), label);
    }
    EXPECT_EQ(frame->RecentFiles(), recent);
    EXPECT_TRUE(Prompter().History().empty());
    // The current folder and the program folder belong to the whole process, so both are put back
    // for the tests that run after this one.
    fs::current_path(previous);
    platform::SetProgramFolder(programFolder);
}

// The failure has to reach the user as one message naming the file, and the file must not enter
// the recent list.
TEST_F(ExamplesAndMenusTest, AMissingExampleSaysSo) {
    const fs::path saved = Folders().Root() / "saved-examples";
    const fs::path examples = platform::ProgramFolder();
    // A program folder without examples.
    platform::SetProgramFolder(Folders().Root());
    // The expected message is set before the command runs, because the prompt is answered while
    // trigger() is still on the stack.
    Prompter().ExpectMsgBox("There was a problem opening the project: ", platform::vbOK);
    frame->MenuItem("mnuExamples_DQ5790Conference8Mics")->Action().trigger();
    // Put back before the assertions, so that a failing one can't leave the following tests with
    // the wrong program folder.
    platform::SetProgramFolder(examples);
    ASSERT_EQ(Prompter().History().size(), 1u);
    EXPECT_EQ(Prompter().History()[0].Title, "Project Open Error");
    // Only the file name is looked for, as the folder in front of it is a temporary one and
    // differs between runs.
    EXPECT_NE(Prompter().History()[0].Text.find("8 Mics, No Sound Reinforcement.mwp"), std::string::npos);
    EXPECT_TRUE(frame->RecentFiles().empty());
    (void)saved;
}

TEST_F(ExamplesAndMenusTest, PicturesOfTheWindowWithTwoChainsAndOfTheOpenMenus) {
    app->CreateWorkspace();
    auto project = Workspace()->CreateProject("Boardroom");
    Workspace()->SetActiveProject(project);
    // Two chains on different ports, the first with two devices and the second with one, give the
    // picture branches of unequal size.
    auto front = project->CreateDeviceChain("Local", "Comm #1");
    front->CreateDQ5790();
    front->CreateDQ5746e();
    auto back = project->CreateDeviceChain("Local", "Comm #2");
    back->CreateDQ5746();
    frame->Show();
    // Lets the pending show, layout and paint events run before the window is captured.
    QApplication::processEvents();
    EXPECT_TRUE(SaveScreenshot(*frame, "mainwindow-two-chains"));

    // File > New > Device, each submenu beside the entry that opens it.
    auto open = [&](QMenu* menu, const QPoint& at) {
        // popup() returns at once, unlike exec(), so several menus can stand open together. The
        // events that follow let the menu take its final place, from which the position of the
        // next one is worked out.
        menu->popup(at);
        QApplication::processEvents();
        return menu;
    };
    auto* bar = frame->MenuBar;
    QMenu* file = frame->MenuItem("mnuFile")->Action().menu();
    ASSERT_TRUE(file);
    // actionGeometry is in the bar's own coordinates while popup() wants screen coordinates, hence
    // the mapping. The bottom left corner puts the menu under its caption; the submenus use the
    // top right corner of their entry.
    open(file, bar->mapToGlobal(bar->actionGeometry(&frame->MenuItem("mnuFile")->Action()).bottomLeft()));
    QMenu* fileNew = frame->MenuItem("mnuFile_New")->Action().menu();
    open(fileNew,
         file->mapToGlobal(file->actionGeometry(&frame->MenuItem("mnuFile_New")->Action()).topRight()));
    QMenu* device = frame->MenuItem("mnuFile_DeviceNew")->Action().menu();
    open(device, fileNew->mapToGlobal(
                     fileNew->actionGeometry(&frame->MenuItem("mnuFile_DeviceNew")->Action()).topRight()));
    // The picture has to be taken while all three menus are still shown; they are hidden right
    // after it, innermost first.
    const QPixmap newDevice = WithMenus(*frame, {file, fileNew, device});
    for (QMenu* m : {device, fileNew, file})
        m->hide();
    // QPixmap::save does not create folders and would only return false, so the folder is made
    // first.
    QDir().mkpath(QStringLiteral(MW_BUILD_DIR "/screenshots"));
    EXPECT_TRUE(newDevice.save(QStringLiteral(MW_BUILD_DIR "/screenshots/menu-file-new-device.png")));

    QMenu* projectMenu = frame->MenuItem("mnuProject")->Action().menu();
    open(projectMenu,
         bar->mapToGlobal(bar->actionGeometry(&frame->MenuItem("mnuProject")->Action()).bottomLeft()));
    QMenu* examples = frame->MenuItem("mnuExamples")->Action().menu();
    open(examples, projectMenu->mapToGlobal(
                       projectMenu->actionGeometry(&frame->MenuItem("mnuExamples")->Action()).topRight()));
    QMenu* model = frame->MenuItem("mnuExamples_ORB3300")->Action().menu();
    open(model, examples->mapToGlobal(
                    examples->actionGeometry(&frame->MenuItem("mnuExamples_ORB3300")->Action()).topRight()));
    // The screen is too narrow for a fourth menu to the right: the entries open below their group.
    QMenu* room = frame->MenuItem("mnuExamples_ORB3300DQ5790")->Action().menu();
    // An open menu is a window of its own, so its geometry is already in screen coordinates and
    // needs no mapping. The 2 pixels leave a narrow gap between the two menus.
    open(room, model->geometry().bottomLeft() + QPoint(0, 2));
    const QPixmap examplesOpen = WithMenus(*frame, {projectMenu, examples, model, room});
    for (QMenu* m : {room, model, examples, projectMenu})
        m->hide();
    EXPECT_TRUE(examplesOpen.save(QStringLiteral(MW_BUILD_DIR "/screenshots/menu-project-examples.png")));
}

} // namespace
} // namespace mwtest

namespace mwtest {
namespace {

// A command that raises ends with a line in the log; the window and its next command go on.
TEST_F(ExamplesAndMenusTest, ACommandThatRaisesEndsQuietly) {
    // The second command counts its runs. It is reached only if the error raised by the first
    // doesn't escape from trigger(), and the final 1 shows that it ran exactly once.
    int after = 0;
    frame->ConnectCommand("mnuFile_Preferences", [] { vb::Raise(vb::errInvalidCall, "test"); });
    frame->ConnectCommand("mnuFile_PrintPreview", [&] { ++after; });
    frame->MenuItem("mnuFile_Preferences")->Action().trigger();
    frame->MenuItem("mnuFile_PrintPreview")->Action().trigger();
    EXPECT_EQ(after, 1);
}

} // namespace
} // namespace mwtest
