// The main window's file dialogs and busy pointer, reached through the application document.

#include <gtest/gtest.h>

#include <filesystem>

#include "MainWindowFixture.h"
#include "framework/UserFileFolder.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"

namespace mwtest {
namespace {

using MainFrameFilesTest = MainWindowFixture;

TEST_F(MainFrameFilesTest, FileDialogsAndBusyPointer) {
    Prompter().ExpectSave("");
    EXPECT_EQ(app->SelectSaveFile("Save Project", "room.mwp", "Project (*.mwp)|*.mwp"), "");
    Prompter().ExpectSave("/tmp/room2.mwp");
    EXPECT_EQ(app->SelectSaveFile("Save Project", "room.mwp", "Project (*.mwp)|*.mwp"), "/tmp/room2.mwp");
    Prompter().ExpectOpen("/tmp/room.mwp");
    EXPECT_EQ(app->SelectOpenFile("Open Project", "", "Project (*.mwp)|*.mwp"), "/tmp/room.mwp");
    const auto& history = Prompter().History();
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(history[0].Style, 2 | 4 | 0x200000);
    EXPECT_EQ(history[2].Style, 4 | 0x1000 | 0x200000);
    EXPECT_EQ(history[2].Title, "Open Project");

    // Each opens where the user keeps files; a file chosen makes its folder the one the next opens in.
    EXPECT_EQ(history[0].Folder, history[1].Folder);
    EXPECT_EQ(history[2].Folder, "/tmp");
    const auto projects = Folders().Root() / "projects";
    std::filesystem::create_directories(projects);
    Prompter().ExpectSave((projects / "room3.mwp").string()).ExpectOpen("");
    app->SelectSaveFile("Save Project", "room.mwp", "Project (*.mwp)|*.mwp");
    app->SelectOpenFile("Open Project", "", "Project (*.mwp)|*.mwp");
    EXPECT_EQ(Prompter().LastFileDialogFolder(), projects.string());
    EXPECT_EQ(UserFileFolder(), projects.string());

    EXPECT_TRUE(app->LockUI(true));
    EXPECT_EQ(frame->MousePointer(), 11);
    EXPECT_TRUE(app->LockUI(false));
    EXPECT_EQ(frame->MousePointer(), 1);
}

} // namespace
} // namespace mwtest
