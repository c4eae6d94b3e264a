// The recently used files of the File menu.

#include <gtest/gtest.h>

#include <QApplication>

#include "MainWindowFixture.h"
#include "app/RecentFileCaption.h"
#include "platform/system/Settings.h"
#include "platform/ui/Menu.h"

namespace mwtest {
namespace {

// Adds paths to the main window's list of recent files, restarts the window and clicks the
// entries, then compares the views of that list: the paths the frame returns, the captions of the
// visible menu entries and the stored MainFrame settings. Paths are kept whole, and only the
// captions are shortened. Tests that change the list through the frame check the captions against
// it, so that menu and list cannot drift apart.
std::string MainFrameSetting(const std::string& key) { return platform::GetSetting("MixWeaver", "MainFrame", key, "<none>"); }

class RecentFilesTest : public MainWindowFixture {
protected:
    std::vector<std::string> Captions() {
        std::vector<std::string> out;
        // Null and hidden elements are passed over, so an empty result means that no entry shows,
        // not that the menu array has no elements.
        for (const auto& [index, element] : frame->mnuMRU().Items())
            if (element && element->Visible()) out.push_back(element->Caption());
        return out;
    }
    platform::Menu& Separator() { return *frame->MenuItem("mnuFile_Sep7"); }
};

TEST(CompactPathForMenu, KeepsTheFileNameAndFits) {
    struct Case {
        std::string Path, Caption;
    };
    const std::string longName(50, 'f');
    // Leading folders go until the rest fits in 39 characters: the second path has 47, and keeping
    // "/projects" would still give 41, so the caption starts at "/2026" with 32. A file name too
    // long by itself is cut to 36 characters plus three dots.
    for (const Case& c : std::vector<Case>{
             {"/home/ann/room.mwp", "/home/ann/room.mwp"},
             {"/home/ann/projects/2026/boardroom/room-east.mwp", ".../2026/boardroom/room-east.mwp"},
             {"/a/very/long/folder/name/that/goes/on/and/on/x.mwp", ".../name/that/goes/on/and/on/x.mwp"},
             {"/srv/" + longName + ".mwp", longName.substr(0, 36) + "..."},
         }) {
        const std::string caption = CompactPathForMenu(c.Path);
        EXPECT_EQ(caption, c.Caption) << c.Path;
        EXPECT_LE(caption.size(), 39u);
    }
}

TEST_F(RecentFilesTest, EmptyListShowsNothing) {
    EXPECT_TRUE(Captions().empty());
    EXPECT_FALSE(Separator().Visible());
    frame->AddToRecentFiles("/p/one.mwp");
    EXPECT_EQ(Captions(), std::vector<std::string>{"/p/one.mwp"});
    EXPECT_TRUE(Separator().Visible());
}

TEST_F(RecentFilesTest, FourNewestFirstMatchedWithoutCase) {
    for (const char* p : {"/p/1.mwp", "/p/2.mwp", "/p/3.mwp", "/p/4.mwp", "/p/5.mwp"}) frame->AddToRecentFiles(p);
    EXPECT_EQ(frame->RecentFiles(), (std::vector<std::string>{"/p/5.mwp", "/p/4.mwp", "/p/3.mwp", "/p/2.mwp"}));
    EXPECT_EQ(Captions(), frame->RecentFiles());
    EXPECT_EQ(frame->mnuMRU().Count(), 4);

    // A match in another case moves the entry to the top and takes the new spelling, instead of
    // adding a second one.
    frame->AddToRecentFiles("/P/3.MWP");
    EXPECT_EQ(frame->RecentFiles(), (std::vector<std::string>{"/P/3.MWP", "/p/5.mwp", "/p/4.mwp", "/p/2.mwp"}));
    EXPECT_EQ(Captions(), frame->RecentFiles());
    // Positions count from 0, and -1 means not found.
    EXPECT_EQ(frame->FindRecentFile("/p/2.MWP"), 3);
    EXPECT_EQ(frame->FindRecentFile("/p/9.mwp"), -1);
}

TEST_F(RecentFilesTest, SurviveARestartWithFullPathsAndCompactCaptions) {
    const std::string longPath = "/home/ann/projects/2026/boardroom/room-east.mwp";
    frame->AddToRecentFiles("/p/old.mwp");
    frame->AddToRecentFiles(longPath);
    Restart();
    EXPECT_EQ(frame->RecentFiles(), (std::vector<std::string>{longPath, "/p/old.mwp"}));
    EXPECT_EQ(Captions(), (std::vector<std::string>{CompactPathForMenu(longPath), "/p/old.mwp"}));
    EXPECT_EQ(MainFrameSetting("MRUFiles0"), longPath);
    EXPECT_TRUE(Separator().Visible());
}

TEST_F(RecentFilesTest, AGapInTheSettingsEndsTheList) {
    // Closed before the settings are written, so that nothing the closing window saves can replace
    // them.
    Close();
    platform::SaveSetting("MixWeaver", "MainFrame", "MRUFiles0", "/p/a.mwp");
    platform::SaveSetting("MixWeaver", "MainFrame", "MRUFiles2", "/p/c.mwp");
    factory->Clean();
    app.reset();
    MakeFactory();
    Start();
    // MRUFiles1 was never written, so reading stops there and the path under MRUFiles2 is not
    // taken.
    EXPECT_EQ(frame->RecentFiles(), std::vector<std::string>{"/p/a.mwp"});
    // Saving leaves the higher numbers alone.
    Close();
    EXPECT_EQ(MainFrameSetting("MRUFiles2"), "/p/c.mwp");
}

TEST_F(RecentFilesTest, ClickReopensAndMovesToTopOnlyWhenItOpens) {
    for (const char* p : {"/p/1.mwp", "/p/2.mwp", "/p/3.mwp"}) frame->AddToRecentFiles(p);
    // Until files can be opened the entries are disabled.
    EXPECT_FALSE(frame->mnuMRU()(0).Enabled());
    std::vector<std::string> opened;
    // Captured by reference: the same handler first refuses a file and later accepts one.
    bool opens = false;
    frame->SetOpenFileHandler([&](const std::string& path) {
        opened.push_back(path);
        return opens;
    });
    EXPECT_TRUE(frame->mnuMRU()(1).Enabled());
    frame->mnuMRU()(1).Action().trigger();
    EXPECT_EQ(opened, std::vector<std::string>{"/p/2.mwp"});
    EXPECT_EQ(frame->RecentFiles(), (std::vector<std::string>{"/p/3.mwp", "/p/2.mwp", "/p/1.mwp"}));
    opens = true;
    // Index 2 is still "/p/1.mwp", because the refused click left the order alone.
    frame->mnuMRU()(2).Action().trigger();
    EXPECT_EQ(frame->RecentFiles(), (std::vector<std::string>{"/p/1.mwp", "/p/3.mwp", "/p/2.mwp"}));
    EXPECT_EQ(Captions(), frame->RecentFiles());
}

} // namespace
} // namespace mwtest
