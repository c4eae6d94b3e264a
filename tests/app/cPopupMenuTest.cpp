/*
 * Checks cPopupMenu from the list to the returned value. A nested cPopupMenuList is first laid out
 * as numbered entries, and those numbers are then looked up again in the same list. The
 * PopupShownTest cases go through Popup itself, with a chooser that gets the QMenu and returns the
 * action to take, or null to dismiss. The chooser is static state shared by all cPopupMenu
 * objects, so each of these tests sets its own before calling Popup.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <string>
#include <vector>

#include "framework/cPopupMenu.h"
#include "platform/system/QtText.h"

namespace mwtest {
namespace {

const std::string CR = "\r";

// The menu laid out as text, one line per entry: number, kind and caption, "(grey)" when greyed.
void Describe(const std::vector<cPopupMenuEntry>& entries, const std::string& indent, std::string& out) {
    for (const auto& e : entries) {
        out += indent + std::to_string(e.Number) + " ";
        if (e.Type == cPopupMenuEntry::Separator) out += "---";
        if (e.Type == cPopupMenuEntry::Item) out += e.Caption;
        if (e.Type == cPopupMenuEntry::SubMenu) out += e.Caption + " >";
        if (e.Greyed) out += " (grey)";
        out += "\n";
        // The recursion ends at entries whose Entries list is empty; each level indents by two
        // more spaces.
        Describe(e.Entries, indent + "  ", out);
    }
}

std::string Layout(const cPopupMenuList& list) {
    std::string out;
    Describe(cPopupMenu::BuildEntries(list), "", out);
    return out;
}

// A leading "!" greys the entry and is cut from the caption, but not from the value after the
// carriage return. The dash counts as a separator even with spaces around it, and it uses up
// number 2.
const cPopupMenuList kFlat = {"Move Command Up" + CR + "Move Up", " - ", "!Delete Command" + CR + "!Delete Command"};

// A list that follows a string turns that string into a sub-menu's caption, so "Insert" opens Gain
// and Mute and its own value part is never returned.
const cPopupMenuList kNested = {
    "Matrix..." + CR + "Matrix...",
    "Insert" + CR + "Insert",
    cPopupMenuList{"Gain" + CR + "GAIN", "Mute" + CR + "MUTE" + CR + "ignored"},
    "Clear Command" + CR + "Clear Command",
};

const cPopupMenuList kDeep = {
    "!Insert",
    cPopupMenuList{"Level",
                   cPopupMenuList{"Up" + CR + "LVLUP", "Down" + CR + "LVLDN"},
                   "-",
                   "Preset" + CR + "PRESET"},
    "No value here",
    "Paste" + CR + "Paste",
};

TEST(PopupMenuTest, NumberingFollowsTheListDepthFirst) {
    EXPECT_EQ(Layout(kFlat), "1 Move Command Up\n"
                             "2 ---\n"
                             "3 Delete Command (grey)\n");
    EXPECT_EQ(Layout(kNested), "1 Matrix...\n"
                               "2 Insert >\n"
                               "  3 Gain\n"
                               "  4 Mute\n"
                               "5 Clear Command\n");
    EXPECT_EQ(Layout(kDeep), "1 Insert > (grey)\n"
                             "  2 Level >\n"
                             "    3 Up\n"
                             "    4 Down\n"
                             "  5 ---\n"
                             "  6 Preset\n"
                             "7 No value here\n"
                             "8 Paste\n");
}

// The numbers are those of the layout test: in kDeep, Insert is 1, Level 2, Up 3 and Down 4, so 4
// gives "LVLDN".
TEST(PopupMenuTest, ValueLookUpByCommandNumber) {
    struct Case {
        const cPopupMenuList* list;
        int chosen;
        const char* value;
    };
    const Case cases[] = {
        {&kFlat, 1, "Move Up"},
        {&kFlat, 3, "!Delete Command"},  // the value part is returned as it stands
        {&kFlat, 0, ""},                  // dismissed
        {&kFlat, 4, ""},                  // beyond the list
        {&kNested, 3, "GAIN"},
        {&kNested, 4, "MUTE"},            // text after a second carriage return is dropped
        {&kNested, 5, "Clear Command"},
        {&kDeep, 4, "LVLDN"},
        {&kDeep, 6, "PRESET"},
        {&kDeep, 7, ""},                  // an entry without a value part chooses nothing
        {&kDeep, 8, "Paste"},
    };
    for (const Case& c : cases) EXPECT_EQ(cPopupMenu::ValueOf(*c.list, c.chosen), c.value) << c.chosen;
}

class PopupShownTest : public ::testing::Test {
protected:
    // The choosers capture locals of the test body by reference, so one left installed would refer
    // to dead variables in the next test.
    void TearDown() override { cPopupMenu::SetChooser({}); }

    // Finds the action shown with a caption, in the menu or its sub-menus.
    static QAction* Find(QMenu& menu, const std::string& caption) {
        for (QAction* a : menu.actions()) {
            // The caption is compared before descending, so "Insert" yields the action that opens
            // the sub-menu, not something inside it.
            if (platform::FromQString(a->text()) == caption) return a;
            if (a->menu())
                if (QAction* inner = Find(*a->menu(), caption)) return inner;
        }
        return nullptr;
    }
};

TEST_F(PopupShownTest, TheMenuShowsCaptionsGreysAndSeparators) {
    std::vector<std::string> shown;
    std::vector<bool> enabled;
    int separators = 0;
    cPopupMenu::SetChooser([&](QMenu& menu) -> QAction* {
        for (QAction* a : menu.actions()) {
            if (a->isSeparator()) {
                ++separators;
                // Separators are only counted, which keeps shown and enabled parallel, one element
                // per captioned entry.
                continue;
            }
            shown.push_back(platform::FromQString(a->text()));
            enabled.push_back(a->isEnabled());
        }
        return Find(menu, "Move Command Up");
    });
    cPopupMenu popup;
    EXPECT_EQ(popup.Popup(kFlat), "Move Up");
    EXPECT_EQ(shown, (std::vector<std::string>{"Move Command Up", "Delete Command"}));
    EXPECT_EQ(enabled, (std::vector<bool>{true, false}));
    EXPECT_EQ(separators, 1);
}

TEST_F(PopupShownTest, ChoicesFromSubMenusAndDismissal) {
    struct Case {
        const char* caption;  // nullptr dismisses the menu
        const char* value;
    };
    const Case cases[] = {
        {"Mute", "MUTE"},
        {"Gain", "GAIN"},
        {"Insert", ""},  // a sub-menu's caption is no command
        {nullptr, ""},
    };
    for (const Case& c : cases) {
        cPopupMenu::SetChooser([&](QMenu& menu) { return c.caption ? Find(menu, c.caption) : nullptr; });
        cPopupMenu popup;
        EXPECT_EQ(popup.Popup(kNested), c.value) << (c.caption ? c.caption : "Escape");
    }
}

TEST_F(PopupShownTest, GreyedEntriesCannotBeChosenAndNoMenuOutlivesPopup) {
    cPopupMenu::SetChooser([&](QMenu& menu) { return Find(menu, "Up"); });
    cPopupMenu popup;
    // Up is not greyed itself; the greyed ancestor alone makes the choice come back empty.
    EXPECT_EQ(popup.Popup(kDeep), "") << "Up lies in the greyed sub-menu Insert";

    cPopupMenu::SetChooser([&](QMenu& menu) { return Find(menu, "Delete Command"); });
    EXPECT_EQ(popup.Popup(kFlat), "");

    cPopupMenu nested;
    int made = 0;
    cPopupMenu::SetChooser([&](QMenu& menu) {
        // Counted while the menu is up, because afterwards the pointers are null: one menu for the
        // outer list and one for Level make 2.
        made = static_cast<int>(nested.Menus().size());
        return Find(menu, "Preset");
    });
    EXPECT_EQ(nested.Popup(cPopupMenuList{"Level", cPopupMenuList{"Preset" + CR + "PRESET"}}), "PRESET");
    EXPECT_EQ(made, 2);
    for (const auto& menu : nested.Menus()) EXPECT_TRUE(menu.isNull());
}

} // namespace
} // namespace mwtest
