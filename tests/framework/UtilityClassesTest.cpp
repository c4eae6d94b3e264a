// The tree-node record and the command history.

#include <gtest/gtest.h>

#include "FrameworkFixtures.h"
#include "framework/CTreeViewItem.h"
#include "framework/cHistory.h"

namespace mwtest {
namespace {

// The name is built from left to right and stops at the first empty part, joined by underscores.
// Index() still returns the page that was passed in, even where the name leaves it out.
TEST_F(FactoryFixture, TreeViewItemNamesJoinKeyViewAndPage) {
    auto document = Make("d");
    const std::string key = document->Key();
    struct Case {
        const char* view;
        const char* index;
        std::string name;
    };
    const Case cases[] = {
        {"", "", key},
        {"", "Outputs", key},  // a page without a view is left out
        {"FDQ57xxPropertyPage", "", key + "_FDQ57xxPropertyPage"},
        {"FDQ57xxPropertyPage", "Outputs", key + "_FDQ57xxPropertyPage_Outputs"},
    };
    for (const auto& c : cases) {
        CTreeViewItem item;
        item.Create(document, c.view, c.index);
        EXPECT_EQ(item.Name(), c.name) << c.view << "/" << c.index;
        EXPECT_EQ(item.Index(), c.index);
    }

    CTreeViewItem item;
    item.Create(document, "FDQ57xxPropertyPage", "Outputs");
    // The name is put together in Create and not derived again, so a later change of the view
    // leaves it as it was.
    item.SetView("Other");
    EXPECT_EQ(item.Name(), key + "_FDQ57xxPropertyPage_Outputs");
    EXPECT_EQ(item.Document(), document);
    // Destroy gives up the item's document, while the local pointer still holds it.
    item.Destroy();
    EXPECT_EQ(item.Document(), nullptr);
}

// Position 1 is the newest entry. Eleven additions against a maximum of 10 push out cmd1, so
// position 10 holds cmd2.
TEST(History, KeepsTheNewestMaxEntries) {
    cHistory history;
    history.SetMax(10);
    for (int i = 1; i <= 11; ++i) history.AddString("cmd" + std::to_string(i));
    EXPECT_EQ(history.Count(), 10);
    // GetString writes the position it used back into its argument, so it needs a variable of this
    // type and not a literal.
    std::int16_t index = 1;
    EXPECT_EQ(history.GetString(index), "cmd11");
    index = 10;
    EXPECT_EQ(history.GetString(index), "cmd2");

    history.AddString("cmd11");  // a repeat is a second entry
    // Position 2 is the earlier cmd11, moved down by the new one.
    index = 2;
    EXPECT_EQ(history.GetString(index), "cmd11");
}

// The maximum is 0 until SetMax is called. With nothing stored, the requested position 1 comes
// back as 0 together with an empty text.
TEST(History, WithMaxZeroNothingIsKept) {
    cHistory history;
    history.AddString("a");
    history.AddString("b");
    EXPECT_EQ(history.Count(), 0);
    std::int16_t index = 1;
    EXPECT_EQ(history.GetString(index), "");
    EXPECT_EQ(index, 0);
}

// Positions below 1 become 1 and those above the count become the count: with three entries 99
// turns into 3, the oldest.
TEST(History, GetStringClampsTheIndexAndHandsItBack) {
    cHistory history;
    history.SetMax(10);
    for (const char* s : {"old", "mid", "new"}) history.AddString(s);
    struct Case {
        std::int16_t asked;
        std::int16_t clamped;
        const char* text;
    };
    for (const Case& c : {Case{0, 1, "new"}, Case{-5, 1, "new"}, Case{2, 2, "mid"}, Case{99, 3, "old"}}) {
        std::int16_t index = c.asked;
        EXPECT_EQ(history.GetString(index), c.text) << c.asked;
        EXPECT_EQ(index, c.clamped);
    }
}

} // namespace
} // namespace mwtest
