// The settings catalogue on the six models, and the logic-input insert menu read through the popup menu.

#include <gtest/gtest.h>

#include "CatalogueTestSupport.h"
#include "devicefamily/CatalogueList.h"
#include "framework/cPopupMenu.h"
#include "support/dq57xx/DQ57xxFixture.h"

namespace mwtest {
namespace {

using Texts = std::vector<std::string>;

// Input and output captions of a model whose labels are all empty.
Texts Empty(std::initializer_list<const char*> titles) {
    // Every title gets a space and a pair of quotes in parentheses, so "1" turns into 1 (""). The
    // captions R1("") and R2("") are written out in the tables instead, because they have no space
    // before the parenthesis.
    Texts out;
    for (const char* t : titles)
        out.push_back(std::string(t) + " (\"\")");
    return out;
}

// The first list is taken by value and the copy is extended, so mixer2, which several rows share,
// keeps its four entries.
Texts Join(Texts a, const Texts& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Used both as an expected caption and, in a later test, as a step of a path, so it has to match
// the catalogue's caption character for character.
const std::string kGenerator = "SignalGenerator (\"\")";

class CommandCatalogue : public CatalogueFixture {};

// Compares whole caption lists for each model, one and two levels down. Order counts: an entry
// that is added, missing or moved fails the row.
TEST_F(CommandCatalogue, TopLevelOfEveryModel) {
    struct Row {
        Model M;
        Texts Top;
        Texts Inputs;
        Texts Outputs;
        // An empty list stands for a model without an automixer, here the DQ5705. It switches off
        // the Automixer comparison and turns the NOM check round.
        Texts Automixer;
    };
    const Texts mixer2 = {"Hold Time", "Decay Time", "1", "2"};
    const Row rows[] = {
        {Model::DQ5790,
         {"Input", "Output", "Automixer", "Broadcast..."},
         Join(Empty({"1", "2", "3", "4", "5", "6", "7", "8", "A", "B", "C", "D"}), {kGenerator}),
         Join(Empty({"1", "2", "3", "4", "5", "6", "7", "8", "A", "B", "C", "D"}), {"R1(\"\")", "R2(\"\")"}),
         Join(mixer2, Empty({"1", "2", "3", "4", "5", "6", "7", "8"}))},
        {Model::DQ5746e,
         {"Input", "Output", "Automixer", "Broadcast..."},
         Join(Empty({"1", "2", "3", "4", "A", "B", "C", "D", "T"}), {kGenerator}),
         Join(Empty({"1", "2", "3", "4", "A", "B", "C", "D", "T", "L"}), {"R1(\"\")", "R2(\"\")"}),
         Join(mixer2, Empty({"1", "2", "3", "4"}))},
        {Model::DQ5746,
         {"Input", "Output", "Automixer", "Telephone", "Broadcast..."},
         Join(Empty({"1", "2", "3", "4", "A", "B", "C", "D", "T"}), {kGenerator}),
         Join(Empty({"1", "2", "3", "4", "A", "B", "C", "D", "T", "L"}), {"R1(\"\")", "R2(\"\")"}),
         Join(mixer2, Empty({"1", "2", "3", "4"}))},
        {Model::DQ5713,
         {"Input", "Output", "Automixer", "Telephone", "Broadcast..."},
         Join(Empty({"1", "A", "B", "T"}), {kGenerator}),
         Join(Empty({"1", "A", "B", "T"}), {"R1(\"\")"}),
         Join({"Hold Time", "Decay Time", "1"}, Empty({"1"}))},
        {Model::DQ5712,
         {"Input", "Output", "Automixer", "Broadcast..."},
         Join(Empty({"1", "A", "B"}), {kGenerator}),
         Join(Empty({"1", "A", "B"}), {"R1(\"\")"}),
         Join({"Hold Time", "Decay Time", "1"}, Empty({"1"}))},
        {Model::DQ5705,
         {"Input", "Output", "Telephone", "Broadcast..."},
         Join(Empty({"T"}), {kGenerator}),
         Empty({"T"}),
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(FixtureOf(row.M).FriendlyName);
        auto doc = MakeDocument(row.M);
        CatalogueList tree;
        // An entry put in beforehand has to come out first, which shows that AppendCommandTree
        // adds to the list it is given and does not clear it.
        tree.Append("kept");
        doc->AppendCommandTree(tree);
        EXPECT_EQ(Captions(&tree), Join({"kept"}, row.Top));
        // Captions compares only what is displayed. The full text of a leaf is the display, a
        // carriage return and the command, and for this leaf both halves read the same.
        EXPECT_EQ(tree.At(tree.Count() - 1).Text, "Broadcast...\rBroadcast...");
        EXPECT_EQ(Captions(LevelAt(tree, {"Input"})), row.Inputs);
        EXPECT_EQ(Captions(LevelAt(tree, {"Output"})), row.Outputs);
        if (!row.Automixer.empty()) {
            EXPECT_EQ(Captions(LevelAt(tree, {"Automixer"})), row.Automixer);
        }
        // No NOM branch without mic inputs.
        const Texts output1 = Captions(LevelAt(tree, {"Output", row.Outputs.front()}));
        // The level searched belongs to the model's first output, which is 1 ("") on five models
        // and T ("") on the DQ5705. The check works in both directions: NOM must be there with an
        // automixer and must be absent without one.
        const bool nom = std::find(output1.begin(), output1.end(), "NOM") != output1.end();
        EXPECT_EQ(nom, !row.Automixer.empty());
        const CatalogueList* input = LevelAt(tree, {"Input"});
        ExpectWellFormed(*input);
    }
}

TEST_F(CommandCatalogue, BranchesAndLeavesOfTheDQ5790) {
    auto doc = MakeDocument(Model::DQ5790);
    // The labels are stored before the tree is built, because the paths below name the branches by
    // their labelled captions. Output A is still expected with empty quotes, so InputALabel must
    // affect the input only.
    Store(*doc, "InputALabel", vb::Variant(std::string("Podium")));
    Store(*doc, "Reference1Label", vb::Variant(std::string("Podium")));
    CatalogueList tree;
    doc->AppendCommandTree(tree);
    ExpectWellFormed(tree);
    // Index 8 is input A, after the inputs 1 to 8. Among the outputs, index 12 is R1, after 1 to 8
    // and A to D.
    EXPECT_EQ(Captions(LevelAt(tree, {"Input"}))[8], "A (\"Podium\")");
    EXPECT_EQ(Captions(LevelAt(tree, {"Output"}))[12], "R1(\"Podium\")");

    struct Row {
        // An initializer_list does not own its strings. They live as long as the rows array
        // because the braces that initialize the array also create them; a Row that outlived the
        // array would be left with a dangling path.
        std::initializer_list<std::string> Path;
        Texts Captions;    // empty: not compared
        Texts Commands;    // empty: not compared
        std::size_t Count; // leaves of the level; 0: not compared
    };
    // A command is its word, the channel and the value with nothing between them. FADERI10 is
    // therefore input 1 at 0 dB, not input 10, and REFGAINR220 is reference R2 at 20 dB.
    const Row rows[] = {
        {{"Input", "1 (\"\")"},
         {"Fader", "Gain", "Mute", "AEC", "AEC Mode", "AEC Reference", "AGC", "AGC Max Gain", "AGC Min Gain",
          "AGC Rate", "Noise Cancellation", "Noise Cancellation Level", "Source", "Phantom Power"},
         {},
         0},
        {{"Input", "A (\"Podium\")"}, {"Fader", "Gain", "Mute"}, {}, 0},
        {{"Input", kGenerator}, {"Fader", "Gain", "Mute", "Type"}, {}, 0},
        {{"Input", kGenerator, "Fader"}, {"+", "-", "="}, {}, 0},
        {{"Input", kGenerator, "Fader", "+"}, {}, {}, 0},
        {{"Input", kGenerator, "Fader", "="}, {}, {}, 0},
        {{"Input", kGenerator, "Type"}, {"White Noise", "Pink Noise"}, {"SGTYPE0", "SGTYPE1"}, 0},
        {{"Input", kGenerator, "Mute"}, {"On", "Off", "Toggle"}, {"SGMUTE1", "SGMUTE0", "SGMUTE2"}, 0},
        {{"Input", "1 (\"\")", "Fader", "="},
         {"-100 dB", "-80 dB", "-60 dB", "-40 dB", "-20 dB", "0 dB"},
         {"FADERI1-100", "FADERI1-80", "FADERI1-60", "FADERI1-40", "FADERI1-20", "FADERI10"},
         6},
        {{"Input", "1 (\"\")", "AEC Mode"},
         {"light suppression", "medium suppression", "heavy suppression", "yikes! suppression"},
         {"AECMODE11", "AECMODE12", "AECMODE13", "AECMODE14"},
         0},
        {{"Input", "1 (\"\")", "AEC Reference"},
         {"R1", "R2", "DQ Bus"},
         {"REFASGN11", "REFASGN12", "REFASGN13"},
         0},
        {{"Input", "1 (\"\")", "AGC Min Gain"}, {}, {}, 16},
        {{"Input", "1 (\"\")", "Source"}, {"Microphone", "Line"}, {"MIC11", "MIC10"}, 0},
        {{"Output", "1 (\"\")"}, {"Gain", "Mute", "NOM"}, {}, 0},
        {{"Output", "1 (\"\")", "NOM"}, {}, {"AMNOMAT11", "AMNOMAT10", "AMNOMAT12"}, 0},
        {{"Output", "A (\"\")", "Gain", "="}, {}, {}, 21},
        {{"Output", "R1(\"Podium\")"}, {"Gain"}, {}, 0},
        {{"Output", "R2(\"\")", "Gain", "="},
         {},
         {"REFGAINR2-100", "REFGAINR2-80", "REFGAINR2-60", "REFGAINR2-40", "REFGAINR2-20", "REFGAINR20",
          "REFGAINR220"},
         0},
        {{"Automixer", "Hold Time"}, {}, {}, 51},
        {{"Automixer", "Decay Time"}, {}, {}, 51},
        {{"Automixer", "1"}, {"Max NOM", "Last Mic On Mode"}, {}, 0},
        {{"Automixer", "2", "Last Mic On Mode"},
         {"Off", "Manual", "Auto"},
         {"AMLMM20", "AMLMM21", "AMLMM22"},
         0},
        {{"Automixer", "3 (\"\")"},
         {"Channel", "Gating", "Gate Ratio", "Gating", "Man. Threshold", "Gate Priority"},
         {},
         0},
        {{"Automixer", "3 (\"\")", "Gating"},
         {"Normal", "Mic Forced On", "Mic Forced Off"},
         {"AMGATEC30", "AMGATEC31", "AMGATEC32"},
         0},
        {{"Automixer", "3 (\"\")", "Gate Ratio", "="}, {}, {}, 101},
        {{"Automixer", "3 (\"\")", "Man. Threshold", "="}, {}, {}, 101},
        {{"Automixer", "3 (\"\")", "Gate Priority"},
         {"1", "2", "3", "4"},
         {"AMPRIOR31", "AMPRIOR32", "AMPRIOR33", "AMPRIOR34"},
         0},
    };
    for (const Row& row : rows) {
        std::string where;
        for (const auto& p : row.Path)
            where += "/" + p;
        SCOPED_TRACE(where);
        const CatalogueList* level = LevelAt(tree, row.Path);
        // The checks below read through this pointer, so a path that leads nowhere ends the whole
        // test here and the remaining rows are not tried.
        ASSERT_NE(level, nullptr);
        if (!row.Captions.empty()) {
            EXPECT_EQ(Captions(level), row.Captions);
        }
        if (!row.Commands.empty()) {
            EXPECT_EQ(Commands(level), row.Commands);
        }
        // Used for long levels where listing each command would add little, such as the 101 values
        // of a gate ratio.
        if (row.Count) {
            EXPECT_EQ(Commands(level).size(), row.Count);
        }
        // A row that fills in nothing is a check of its own: the level must exist and hold no
        // entries, as with "+" and "=" under the generator's Fader.
        if (row.Captions.empty() && row.Commands.empty() && !row.Count) {
            EXPECT_TRUE(level->Empty());
        }
    }

    // Single leaves: display and command.
    struct Leaf {
        std::initializer_list<std::string> Path;
        std::size_t Index;
        const char* Text;
    };
    // Index counts from zero while relative steps start at 1 dB, so index 4 under "-" is 5 dB and
    // sends GAINI1<5, and index 19 under "+" is 20 dB and sends GAINI1>20. The manual threshold
    // runs from -100 at index 0 to 100 at index 100, which fits steps of 2.
    const Leaf leaves[] = {
        {{"Input", "1 (\"\")", "Gain", "-"}, 4, "5 dB\rGAINI1<5"},
        {{"Input", "1 (\"\")", "Gain", "+"}, 19, "20 dB\rGAINI1>20"},
        {{"Automixer", "1", "Max NOM"}, 63, "64\rAMNOM164"},
        {{"Automixer", "Hold Time"}, 50, "5000\rAMHOLD5000"},
        {{"Automixer", "3 (\"\")", "Man. Threshold", "="}, 0, "-100\rAMGATET3-100"},
        {{"Automixer", "3 (\"\")", "Man. Threshold", "="}, 100, "100\rAMGATET3100"},
        {{"Output", "R1(\"Podium\")", "Gain", "+"}, 2, "3 dB\rREFGAINR1>3"},
    };
    for (const Leaf& leaf : leaves) {
        const CatalogueList* level = LevelAt(tree, leaf.Path);
        ASSERT_NE(level, nullptr);
        // Keeps the subscript on the next line inside the vector, so a level that is too short is
        // reported as a failure.
        ASSERT_LT(leaf.Index, level->Texts().size());
        EXPECT_EQ(level->Texts()[leaf.Index], leaf.Text);
    }
    // The second "Gating" branch is the automatic threshold.
    const CatalogueList* mic = LevelAt(tree, {"Automixer", "3 (\"\")"});
    // Two branches share the caption "Gating", and the path used above leads to the other one, so
    // this one is taken by position. It is at index 3 among the captions but at 7 here, which fits
    // a caption entry and a list entry for each branch: 2 * 3 + 1 = 7.
    ASSERT_TRUE(mic->At(7).IsList());
    EXPECT_EQ(Commands(mic->At(7).List.get()), (Texts{"AMAUTO31", "AMAUTO30"}));
}

// The gain of an input follows its kind: mic 0 to 30, line 0 to 20, telephone and generator -100 to 20.
TEST_F(CommandCatalogue, GainRangeByTheKindOfTheInput) {
    struct Row {
        Model M;
        const char* Caption;
        const char* First;
        const char* Last;
        std::size_t Count;
    };
    // Both ends of a range are included, so 0 to 30 gives 31 commands and -100 to 20 gives 121.
    // The count also catches a value left out in the middle, which the first and last commands
    // would not show.
    const Row rows[] = {
        {Model::DQ5790, "1 (\"\")", "GAINI10", "GAINI130", 31},
        {Model::DQ5790, "8 (\"\")", "GAINI80", "GAINI830", 31},
        {Model::DQ5790, "A (\"\")", "GAINIA0", "GAINIA20", 21},
        {Model::DQ5790, "D (\"\")", "GAINID0", "GAINID20", 21},
        {Model::DQ5790, "SignalGenerator (\"\")", "SGGAIN-100", "SGGAIN20", 121},
        {Model::DQ5746, "4 (\"\")", "GAINI40", "GAINI430", 31},
        {Model::DQ5746, "A (\"\")", "GAINIA0", "GAINIA20", 21},
        {Model::DQ5746, "T (\"\")", "GAINIT-100", "GAINIT20", 121},
        {Model::DQ5746, "SignalGenerator (\"\")", "SGGAIN-100", "SGGAIN20", 121},
        {Model::DQ5746e, "T (\"\")", "GAINIT-100", "GAINIT20", 121},
        {Model::DQ5713, "1 (\"\")", "GAINI10", "GAINI130", 31},
        {Model::DQ5713, "A (\"\")", "GAINIA0", "GAINIA20", 21},
        {Model::DQ5713, "B (\"\")", "GAINIB0", "GAINIB20", 21},
        {Model::DQ5713, "T (\"\")", "GAINIT-100", "GAINIT20", 121},
        {Model::DQ5712, "B (\"\")", "GAINIB0", "GAINIB20", 21},
        {Model::DQ5705, "T (\"\")", "GAINIT-100", "GAINIT20", 121},
        {Model::DQ5705, "SignalGenerator (\"\")", "SGGAIN-100", "SGGAIN20", 121},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(FixtureOf(row.M).FriendlyName + " " + row.Caption);
        auto doc = MakeDocument(row.M);
        CatalogueList tree;
        doc->AppendCommandTree(tree);
        const auto commands = Commands(LevelAt(tree, {"Input", row.Caption, "Gain", "="}));
        // Calling front or back on an empty vector is undefined, so the test has to stop here if
        // the level has no commands.
        ASSERT_FALSE(commands.empty());
        EXPECT_EQ(commands.front(), row.First);
        EXPECT_EQ(commands.back(), row.Last);
        EXPECT_EQ(commands.size(), row.Count);
    }
}

// The two models differ in the menu, not in the input: T is present on the DQ5746e, yet Branch
// finds no "Telephone" there.
TEST_F(CommandCatalogue, TelephoneInputOfTheDQ5746eHasItsBranchesButNoTelephoneMenu) {
    auto doc = MakeDocument(Model::DQ5746e);
    CatalogueList tree;
    doc->AppendCommandTree(tree);
    EXPECT_EQ(Captions(LevelAt(tree, {"Input", "T (\"\")"})),
              (Texts{"Fader", "Gain", "Mute", "AGC", "AGC Max Gain", "AGC Min Gain", "AGC Rate",
                     "Noise Cancellation", "Noise Cancellation Level"}));
    EXPECT_EQ(tree.Branch("Telephone"), nullptr);

    // The DQ5746 is the counterpart that does have the menu, so the null result above cannot come
    // from a misspelt caption. Its first leaf also shows that display and command may differ:
    // "Dial..." stands for "Dial Telephone...".
    auto phone = MakeDocument(Model::DQ5746);
    CatalogueList withPhone;
    phone->AppendCommandTree(withPhone);
    EXPECT_EQ(Captions(LevelAt(withPhone, {"Telephone"})),
              (Texts{"Dial...", "On Hook", "Off Hook", "Toggle Hook"}));
    EXPECT_EQ(Commands(LevelAt(withPhone, {"Telephone"})),
              (Texts{"Dial Telephone...", "PHONE0", "PHONE1", "PHONE2"}));
}

// The logic-input page's menu: the settings, "Matrix...", then the preset and macro branches, read back
// through the popup menu's numbering.
TEST_F(CommandCatalogue, LogicInputMenuGivesBackTheCommandChosenDeepInside) {
    auto doc = MakeDocument(Model::DQ5790);
    // A carriage return separates display from command in a leaf, so one inside a label must not
    // reach the caption. The paths below expect a space for each control character:
    // "Desk\rLeft\nside" reads "Desk Left side", and "\r\n" leaves two spaces in "Two  lines".
    Store(*doc, "Input3Label", vb::Variant(std::string("Desk\rLeft\nside")));
    Store(*doc, "Macro7Label", vb::Variant(std::string("Two\r\nlines")));
    CatalogueList top;
    CatalogueList& insert = top.AppendBranch("Insert");
    doc->AppendCommandTree(insert);
    insert.AppendLeaf("Matrix...", "Matrix...");
    doc->AppendPresetTree(insert);
    doc->AppendMacroTree(insert);
    top.Append("-");
    top.AppendLeaf("Clear Command", "Clear Command");
    top.AppendLeaf("Clear All Commands", "Clear All Commands");
    ExpectWellFormed(*LevelAt(top, {"Insert"}));

    const Texts captions = Captions(LevelAt(top, {"Insert"}));
    ASSERT_GE(captions.size(), 4u);
    EXPECT_EQ(Texts(captions.end() - 5, captions.end()),
              (Texts{"Broadcast...", "Matrix...", "Preset", "PresetQ", "Macro"}));

    // The numbers in entries refer to this list, so ValueOf further down has to be given the same
    // one.
    const cPopupMenuList list = ToPopupMenuList(top);
    const auto entries = cPopupMenu::BuildEntries(list);
    // Insert, the separator made from "-", and the two Clear commands. What was appended to insert
    // sits inside the first entry and does not count here.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[1].Type, cPopupMenuEntry::Separator);

    // Returns the first entry with the caption, as a pointer into the level passed in. The cast on
    // the null result is needed because both returns of a lambda must deduce the same type.
    auto find = [](const std::vector<cPopupMenuEntry>& level, const std::string& caption) {
        for (const auto& e : level)
            if (e.Caption == caption) return &e;
        ADD_FAILURE() << "no entry " << caption;
        return static_cast<const cPopupMenuEntry*>(nullptr);
    };
    struct Pick {
        Texts Path;
        const char* Value;
    };
    // The last caption of a path is what the user sees and Value is what must come back: "7 dB"
    // under input 3 gives NCL37.
    const Pick picks[] = {
        {{"Insert", "Input", "3 (\"Desk Left side\")", "Noise Cancellation Level", "7 dB"}, "NCL37"},
        {{"Insert", "Automixer", "3 (\"Desk Left side\")", "Man. Threshold", "=", "-98"}, "AMGATET3-98"},
        {{"Insert", "Macro", "7 (\"Two  lines\")"}, "MACROX7"},
        {{"Insert", "PresetQ", "User", "47 (\"\")"}, "PRESETQ47"},
        {{"Insert", "Matrix..."}, "Matrix..."},
        {{"Clear All Commands"}, "Clear All Commands"},
    };
    for (const Pick& pick : picks) {
        SCOPED_TRACE(pick.Value);
        // Goes one level deeper with each caption. Every path has at least one, so entry is set by
        // the time the loop ends.
        const std::vector<cPopupMenuEntry>* level = &entries;
        const cPopupMenuEntry* entry = nullptr;
        for (const std::string& caption : pick.Path) {
            entry = find(*level, caption);
            ASSERT_NE(entry, nullptr);
            level = &entry->Entries;
        }
        // The path must end on an item that can be chosen, not on a submenu.
        EXPECT_EQ(entry->Type, cPopupMenuEntry::Item);
        EXPECT_EQ(cPopupMenu::ValueOf(list, entry->Number), pick.Value);
    }
}

} // namespace
} // namespace mwtest
