// The catalogue's list and its reading through the popup menu; the preset and macro branches.

#include <gtest/gtest.h>

#include "CatalogueTestSupport.h"
#include "devicefamily/CatalogueList.h"
#include "framework/cPopupMenu.h"
#include "support/dq57xx/DQ57xxFixture.h"

namespace mwtest {
namespace {

TEST(CatalogueList, BranchesAndLeavesReadAsThePopupMenuReadsThem) {
    CatalogueList top;
    top.Append("kept");
    // Adds two entries to the level, the caption and then the list below it. The returned
    // reference is the new, still empty level.
    CatalogueList& branch = top.AppendBranch("-"); // a caption, though it looks like a separator
    branch.AppendLeaf("5 dB", "GAIN<5");
    top.Append(" - ");
    top.AppendLeaf("!Greyed", "NOTHING");
    // Three plain texts plus the two entries of the branch.
    ASSERT_EQ(top.Count(), 5u);
    EXPECT_TRUE(top.At(2).IsList());

    const auto entries = cPopupMenu::BuildEntries(ToPopupMenuList(top));
    // The menu folds a caption and the list after it into one submenu, so five entries become
    // four. The spaces around the dash do not stop it from being a separator, and the leading
    // exclamation mark greys its entry.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].Caption, "kept");
    EXPECT_EQ(entries[1].Type, cPopupMenuEntry::SubMenu);
    EXPECT_EQ(entries[1].Caption, "-");
    ASSERT_EQ(entries[1].Entries.size(), 1u);
    EXPECT_EQ(entries[1].Entries[0].Caption, "5 dB");
    EXPECT_EQ(entries[2].Type, cPopupMenuEntry::Separator);
    EXPECT_TRUE(entries[3].Greyed);
    // The popup list is built a second time here, so numbering must come out the same on each
    // build for a chosen number to find its command.
    EXPECT_EQ(cPopupMenu::ValueOf(ToPopupMenuList(top), entries[1].Entries[0].Number), "GAIN<5");
}

TEST(CatalogueList, CaptionLabelsLoseTheirLineBreaks) {
    EXPECT_EQ(NumberedCaption("7", "Lobby"), "7 (\"Lobby\")");
    EXPECT_EQ(NumberedCaption("7", ""), "7 (\"\")");
    // The third argument leaves out the space before the bracket.
    EXPECT_EQ(NumberedCaption("R1", "Podium", true), "R1(\"Podium\")");
    // The explicit length of 7 carries the text past the NUL. A carriage return has to go because
    // it divides caption from command in a leaf.
    EXPECT_EQ(NumberedCaption("A", std::string("a\rb\nc\0d", 7)), "A (\"a b c d\")");
}

TEST(CatalogueList, ANestedLevelOutlivesItsParentsCopy) {
    std::shared_ptr<CatalogueList> kept;
    {
        CatalogueList top;
        top.AppendBranch("Macro").AppendLeaf("0 (\"\")", "MACROX0");
        // Index 0 is the caption and index 1 its list. Sharing the pointer keeps that level alive
        // after the top is destroyed.
        kept = top.At(1).List;
    }
    ASSERT_EQ(kept->Count(), 1u);
    EXPECT_EQ(kept->At(0).Text, "0 (\"\")\rMACROX0");
}

class PresetMacroTree : public CatalogueFixture {};

TEST_F(PresetMacroTree, PresetAndPresetQWithTheirBanks) {
    auto doc = MakeDocument(Model::DQ5790);
    Store(*doc, "Preset3Label", vb::Variant(std::string("Morning")));
    CatalogueList tree;
    tree.Append("before");
    doc->AppendPresetTree(tree);
    EXPECT_EQ(Captions(&tree), (std::vector<std::string>{"before", "Preset", "PresetQ"}));
    // Each branch is checked on its own, since "before" is neither a caption nor a leaf with a
    // command and would fail the check on the whole tree.
    ExpectWellFormed(*LevelAt(tree, {"Preset"}));
    ExpectWellFormed(*LevelAt(tree, {"PresetQ"}));
    struct Row {
        const char* Top;
        const char* Word;
    };
    for (const Row row : {Row{"Preset", "PRESETX"}, Row{"PresetQ", "PRESETQ"}}) {
        SCOPED_TRACE(row.Top);
        EXPECT_EQ(Captions(LevelAt(tree, {row.Top})), (std::vector<std::string>{"Factory", "User"}));
        const auto factory = Commands(LevelAt(tree, {row.Top, "Factory"}));
        const auto user = Commands(LevelAt(tree, {row.Top, "User"}));
        ASSERT_EQ(factory.size(), 16u);
        ASSERT_EQ(user.size(), 32u);
        // User presets carry on the factory numbering: 0 to 15, then 16 to 47.
        EXPECT_EQ(factory.front(), std::string(row.Word) + "0");
        EXPECT_EQ(factory.back(), std::string(row.Word) + "15");
        EXPECT_EQ(user.front(), std::string(row.Word) + "16");
        EXPECT_EQ(user.back(), std::string(row.Word) + "47");
        const auto shown = Captions(LevelAt(tree, {row.Top, "Factory"}));
        // The label of preset 3 must show under both Preset and PresetQ.
        EXPECT_EQ(shown[3], "3 (\"Morning\")");
        EXPECT_EQ(shown[0], "0 (\"\")");
    }
}

TEST_F(PresetMacroTree, MacroHas256LeavesAndAppendsAgainOnEveryCall) {
    auto doc = MakeDocument(Model::DQ5705);
    Store(*doc, "Macro255Label", vb::Variant(std::string("Last")));
    CatalogueList tree;
    doc->AppendMacroTree(tree);
    doc->AppendMacroTree(tree);
    EXPECT_EQ(Captions(&tree), (std::vector<std::string>{"Macro", "Macro"}));
    const CatalogueList* macro = LevelAt(tree, {"Macro"});
    const auto commands = Commands(macro);
    // Guards the indexing below. A missing branch gives an empty list and stops here too.
    ASSERT_EQ(commands.size(), 256u);
    for (int n = 0; n < 256; ++n)
        EXPECT_EQ(commands[n], "MACROX" + std::to_string(n));
    EXPECT_EQ(Captions(macro)[7], "7 (\"\")");
    EXPECT_EQ(Captions(macro)[255], "255 (\"Last\")");
}

TEST_F(PresetMacroTree, AnUnboundEngineLeavesTheListAsItWas) {
    auto doc = MakeDocument(Model::DQ5790);
    // The qualified name calls this base's own Destroy. The document object lives on, so the calls
    // below are valid and must simply add nothing.
    doc->IDQ57xx::Destroy();
    CatalogueList tree;
    tree.Append("only");
    doc->AppendPresetTree(tree);
    doc->AppendMacroTree(tree);
    doc->AppendCommandTree(tree);
    doc->AppendMatrixTree(tree);
    doc->AppendLogicOutTree(tree);
    EXPECT_EQ(tree.Count(), 1u);
    EXPECT_EQ(doc->GetReadableCommand("MUTEI11"), "");
}

} // namespace
} // namespace mwtest
