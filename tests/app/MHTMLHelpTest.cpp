/*
 * Checks that help commands resolve to pages on disk, that the opener is handed exactly the
 * resolved page, and that a failure ends in one message box instead of an exception. The fixture
 * swaps the global help opener for one that records paths in a list, so tests can compare what the
 * page functions return with what the show functions pass on. The opener, the open help windows
 * and the program folder outlive a single test, so the teardown resets all three.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "framework/MHTMLHelp.h"
#include "platform/system/Folders.h"
#include "platform/system/Prompts.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"

namespace mwtest {
namespace {

namespace fs = std::filesystem;

class HelpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SetHelpOpener returns the opener it replaces. The lambda captures this, so it must be
        // uninstalled before the fixture is destroyed.
        previous = SetHelpOpener([this](const fs::path& page) {
            opened.push_back(page);
            return true;
        });
    }
    void TearDown() override {
        SetHelpOpener(previous);
        CloseHelpWindows();
        platform::SetProgramFolder(programFolder);
    }

    HelpOpener previous;
    std::vector<fs::path> opened;
    // Read while the fixture is constructed, before a test body can point the program folder
    // elsewhere.
    fs::path programFolder = platform::ProgramFolder();
};

TEST_F(HelpTest, EveryCommandOfTheMainHelpOpensAnExistingPage) {
    struct Case {
        const char* command;
        const char* page;
    };
    const Case cases[] = {
        {"finder", "contents.html"}, {"index", "index.html"}, {"search", "search.html"},
        {"Index", "contents.html"},  // the comparison is exact
        {"context", "contents.html"}, {"", "contents.html"},
    };
    for (const Case& c : cases) {
        fs::path page = HelpPage(c.command);
        EXPECT_EQ(page.filename(), c.page) << c.command;
        EXPECT_EQ(page.parent_path().filename(), "MWHelp") << c.command;
        EXPECT_TRUE(fs::is_regular_file(page)) << page;
        // Cleared for each command so that the count of one below covers this call alone.
        opened.clear();
        ShowHelp(c.command);
        ASSERT_EQ(opened.size(), 1u) << c.command;
        EXPECT_EQ(opened[0], page);
    }
    EXPECT_TRUE(HelpWindowsOpen());
    CloseHelpWindows();
    EXPECT_FALSE(HelpWindowsOpen());
}

TEST_F(HelpTest, EveryWizardContextIdHasAPageOfItsOwn) {
    // The wizard's page table (standard and zone sequences) and its link about zones.
    const std::set<std::int16_t> called = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 50};
    // Comparing sets ignores order and repeats but fails on a missing or additional id. begin and
    // end come from separate calls, so both calls must refer to the same container.
    EXPECT_EQ(std::set<std::int16_t>(WizardHelpContextIds().begin(), WizardHelpContextIds().end()), called);
    std::set<fs::path> pages;
    const fs::path contents = WizardHelpPage("finder", 0);
    for (std::int16_t id : called) {
        fs::path page = WizardHelpPage("context", id);
        EXPECT_TRUE(fs::is_regular_file(page)) << id << " " << page;
        // An id without a page falls back to the contents, so this catches a lost page even where
        // the file check passes.
        EXPECT_NE(page, contents) << id;
        pages.insert(page);
    }
    // The set merges equal paths: if two of the 14 ids shared a page, it would hold 13.
    EXPECT_EQ(pages.size(), called.size()) << "each context id has its own page";

    EXPECT_EQ(WizardHelpPage("finder", 50), contents) << "the context id is used by \"context\" only";
    EXPECT_EQ(WizardHelpPage("index", 50).filename(), "index.html");
    EXPECT_EQ(WizardHelpPage("search", 50).filename(), "search.html");
    EXPECT_EQ(WizardHelpPage("Context", 50), contents);
    EXPECT_EQ(WizardHelpPage("context", 77), contents) << "an id without a page opens the contents";
    EXPECT_EQ(contents.parent_path().filename(), "Plansmith_Help");
    for (const char* c : {"index", "search"}) EXPECT_TRUE(fs::is_regular_file(WizardHelpPage(c, 0))) << c;

    ShowWizardHelp("context", 50);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], WizardHelpPage("context", 50));
    // The list is not cleared here, so the count of two includes the wizard page.
    ShowHelp("finder");
    EXPECT_EQ(opened.size(), 2u) << "both help sets can be open at once";
}

TEST_F(HelpTest, HelpThatCannotBeShownSaysWhyAndWhereThePageIs) {
    // A browser that throws, one that refuses, the desktop without a screen, and a page that is not there:
    // nothing reaches the caller, and one message box gives the reason and the page's path.
    struct Case {
        const char* name;
        HelpOpener opener;
        bool wizard;
        const char* reason;
    };
    // The last case runs the opener that SetUp replaced, so its reason depends on the tests
    // running without a screen.
    const Case cases[] = {
        {"throws", [](const fs::path&) -> bool { throw std::runtime_error("the browser crashed"); }, false,
         "the browser crashed"},
        {"refuses", [](const fs::path&) { return false; }, true, "no browser could be started"},
        {"desktop", previous, false, "there is no screen to show it on"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetHelpOpener(c.opener);
        const fs::path page = c.wizard ? WizardHelpPage("context", 3) : HelpPage("finder");
        Prompter().ExpectMsgBox(std::string("The help could not be opened: ") + c.reason + ".", platform::vbOK);
        EXPECT_NO_THROW(c.wizard ? ShowWizardHelp("context", 3) : ShowHelp("finder"));
        // Holds in each round only because VerifyAndReset empties the history at the end of the
        // one before.
        ASSERT_EQ(Prompter().History().size(), 1u);
        EXPECT_NE(Prompter().History()[0].Text.find(page.string()), std::string::npos) << Prompter().History()[0].Text;
        EXPECT_EQ(Prompter().History()[0].Style, platform::vbOKOnly | platform::vbExclamation);
        Prompter().VerifyAndReset();
        EXPECT_FALSE(HelpWindowsOpen());
    }

    // The loop leaves its last opener installed. This one would succeed, so the missing page is
    // the only reason left for a failure.
    SetHelpOpener([this](const fs::path& page) {
        opened.push_back(page);
        return true;
    });
    platform::SetProgramFolder(Folders().Root() / "empty");
    Prompter().ExpectMsgBox("The help could not be opened: the page is not there.", platform::vbOK);
    EXPECT_NO_THROW(ShowHelp("index"));
    EXPECT_NE(Prompter().History().at(0).Text.find((Folders().Root() / "empty" / "help" / "MWHelp" / "index.html").string()),
              std::string::npos);
    Prompter().VerifyAndReset();
    EXPECT_TRUE(opened.empty()) << "a missing page is not handed to the browser";
    EXPECT_FALSE(HelpWindowsOpen());
}

TEST_F(HelpTest, EveryLinkOfTheHelpPagesLeadsToAPage) {
    // Two steps up, from help/MWHelp/contents.html to help, so the walk covers every help set
    // below that folder.
    const fs::path root = HelpPage("finder").parent_path().parent_path();
    // The capture stops at a quote or #: "a.html#top" gives a.html, while "#top" alone does not
    // match and is skipped.
    const std::regex href("href=\"([^\"#]+)");
    int links = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".html") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string html = text.str();
        // The iterator points into html and href, so both must be named objects that outlive the
        // loop.
        for (std::sregex_iterator it(html.begin(), html.end(), href), end; it != end; ++it, ++links)
            EXPECT_TRUE(fs::is_regular_file(entry.path().parent_path() / (*it)[1].str()))
                << entry.path() << " links to " << (*it)[1];
    }
    // Without this the test would pass when no page or link was found at all.
    EXPECT_GT(links, 0);
}

} // namespace
} // namespace mwtest
