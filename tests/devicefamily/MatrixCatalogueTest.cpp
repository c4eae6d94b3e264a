// The matrix catalogue: every crosspoint of every model, its labels by the signal's kind and its commands.

#include <gtest/gtest.h>

#include <functional>

#include "CatalogueTestSupport.h"
#include "devicefamily/CatalogueList.h"
#include "support/dq57xx/DQ57xxFixture.h"

namespace mwtest {
namespace {

using Texts = std::vector<std::string>;

// Builds the crosspoint menu through AppendMatrixTree and steps down it by caption: Matrix, input,
// output, then Gain or Mute. One test counts the leaves on the models of its table, another
// follows a single labelled crosspoint down to its command texts, and the last empties the signal
// list. A sub-menu takes two neighbouring entries of its level, the caption and then the nested
// list, which the index loops rely on.
class MatrixCatalogue : public CatalogueFixture {};

TEST_F(MatrixCatalogue, TwentyLeavesPerCrosspointOnEveryModel) {
    struct Row {
        Model M;
        std::size_t Inputs;
        std::size_t Outputs;
        std::size_t Leaves;
    };
    // A crosspoint has 5 steps up, 5 steps down, 7 fixed gains and 3 mute commands, 20 leaves in
    // all. For the DQ5790 that makes 27 * 18 * 20 = 9720.
    const Row rows[] = {
        {Model::DQ5790, 27, 18, 9720}, {Model::DQ5746e, 24, 17, 8160}, {Model::DQ5746, 24, 17, 8160},
        {Model::DQ5713, 19, 10, 3800}, {Model::DQ5712, 18, 8, 2880},   {Model::DQ5705, 16, 2, 640},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(FixtureOf(row.M).FriendlyName);
        auto doc = MakeDocument(row.M);
        CatalogueList tree;
        tree.Append("kept");
        doc->AppendMatrixTree(tree);
        EXPECT_EQ(Captions(&tree), (Texts{"kept", "Matrix"}));
        const CatalogueList* matrix = LevelAt(tree, {"Matrix"});
        ASSERT_NE(matrix, nullptr);
        EXPECT_EQ(matrix->LeafCount(), row.Leaves);
        const Texts inputs = Captions(matrix);
        ASSERT_EQ(inputs.size(), row.Inputs);
        // The signal generator closes the inputs. Its caption has a space before the bracket here,
        // while the logic-output tree writes SG("") without one.
        EXPECT_EQ(inputs.back(), "SG (\"\")");
        // Captions are at even indexes and their lists right behind them, hence the step of 2 and
        // the i + 1.
        for (std::size_t i = 0; i < matrix->Count(); i += 2) {
            const CatalogueList* outputs = matrix->At(i + 1).List.get();
            ASSERT_EQ(Captions(outputs).size(), row.Outputs);
            for (std::size_t o = 0; o < outputs->Count(); o += 2)
                ASSERT_EQ(Captions(outputs->At(o + 1).List.get()), (Texts{"Gain", "Mute"}));
        }
        ExpectWellFormed(*matrix);
    }
}

TEST_F(MatrixCatalogue, LabelsByKindAndTheCommandsOfOneCrosspoint) {
    auto doc = MakeDocument(Model::DQ5790);
    Store(*doc, "Input1Label", vb::Variant(std::string("Podium")));
    // Stored with a carriage return that the caption must show as a space, as in A ("Line A").
    Store(*doc, "InputALabel", vb::Variant(std::string("Line\rA")));
    // The attribute that holds a label depends on the kind of signal: inputs and outputs use their
    // own name, SG, sub-mixes and references have names of another pattern.
    Store(*doc, "SignalGeneratorLabel", vb::Variant(std::string("Noise")));
    Store(*doc, "SubMixWM1Label", vb::Variant(std::string("Room W")));
    Store(*doc, "Reference1Label", vb::Variant(std::string("Far end")));
    Store(*doc, "OutputALabel", vb::Variant(std::string("Lobby")));
    Store(*doc, "OutputWLabel", vb::Variant(std::string("Sub W")));
    CatalogueList tree;
    doc->AppendMatrixTree(tree);
    const Texts inputs = Captions(LevelAt(tree, {"Matrix"}));
    EXPECT_EQ(inputs[0], "1 (\"Podium\")");
    EXPECT_EQ(inputs[8], "A (\"Line A\")");
    EXPECT_EQ(inputs[14], "WM0 (\"\")");
    EXPECT_EQ(inputs[15], "WM1 (\"Room W\")");
    EXPECT_EQ(inputs[26], "SG (\"Noise\")");
    // The menu puts W to Z before R1 and R2, whereas the row lists expected in
    // MatrixCommandsTest.cpp have R1 and R2 first. The two orders are independent.
    EXPECT_EQ(Captions(LevelAt(tree, {"Matrix", "1 (\"Podium\")"})),
              (Texts{"1 (\"\")", "2 (\"\")", "3 (\"\")", "4 (\"\")", "5 (\"\")", "6 (\"\")", "7 (\"\")",
                     "8 (\"\")", "A (\"Lobby\")", "B (\"\")", "C (\"\")", "D (\"\")", "W (\"Sub W\")",
                     "X (\"\")", "Y (\"\")", "Z (\"\")", "R1 (\"Far end\")", "R2 (\"\")"}));

    // Labels are part of the captions, so the path has to repeat Podium and Lobby; the commands
    // further down use only 1 and A.
    const std::initializer_list<std::string> point = {"Matrix", "1 (\"Podium\")", "A (\"Lobby\")"};
    const CatalogueList* gain = LevelAt(tree, {"Matrix", "1 (\"Podium\")", "A (\"Lobby\")", "Gain"});
    ASSERT_NE(gain, nullptr);
    EXPECT_EQ(Captions(gain), (Texts{"+", "-", "="}));
    // The "-" is a sub-menu, not a separator: a nested level follows it.
    EXPECT_TRUE(gain->At(3).IsList());
    struct Row {
        std::string Branch;
        Texts Shown;
        Texts Commands;
    };
    // Relative steps put > or < before the amount, so "+" with 2 dB sends MGAIN1,A,>2. The "="
    // branch sends the plain value, sign included, as in MGAIN1,A,-20.
    const Row rows[] = {
        {"+",
         {"1 dB", "2 dB", "3 dB", "4 dB", "5 dB"},
         {"MGAIN1,A,>1", "MGAIN1,A,>2", "MGAIN1,A,>3", "MGAIN1,A,>4", "MGAIN1,A,>5"}},
        {"-",
         {"1 dB", "2 dB", "3 dB", "4 dB", "5 dB"},
         {"MGAIN1,A,<1", "MGAIN1,A,<2", "MGAIN1,A,<3", "MGAIN1,A,<4", "MGAIN1,A,<5"}},
        {"=",
         {"-100 dB", "-80 dB", "-60 dB", "-40 dB", "-20 dB", "0 dB", "20 dB"},
         {"MGAIN1,A,-100", "MGAIN1,A,-80", "MGAIN1,A,-60", "MGAIN1,A,-40", "MGAIN1,A,-20", "MGAIN1,A,0",
          "MGAIN1,A,20"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Branch);
        const CatalogueList* level = gain->Branch(row.Branch);
        // Asserted, because a missing branch would otherwise be passed on as a null level.
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(Captions(level), row.Shown);
        EXPECT_EQ(Commands(level), row.Commands);
    }
    const CatalogueList* mute = LevelAt(*LevelAt(tree, point), {"Mute"});
    EXPECT_EQ(Captions(mute), (Texts{"On", "Off", "Toggle"}));
    EXPECT_EQ(Commands(mute), (Texts{"MMUTE1,A,1", "MMUTE1,A,0", "MMUTE1,A,2"}));
    // No crosspoint gate is offered anywhere.
    std::function<void(const CatalogueList&)> noGate = [&](const CatalogueList& level) {
        for (const auto& e : level.Entries()) {
            if (e.IsList())
                noGate(*e.List);
            else
                ASSERT_EQ(e.Text.find("MGATE"), std::string::npos);
        }
    };
    // Started at the root, so the search for MGATE covers every crosspoint and not just the one
    // examined above.
    noGate(tree);
}

TEST_F(MatrixCatalogue, ASignalListWithoutMatrixInputsGivesAnEmptyMatrix) {
    auto doc = MakeDocument(Model::DQ5790);
    // SignalList() gives access to the document's own list, so the assignment empties it before
    // the tree is built. The Matrix branch must still appear, with nothing in it.
    doc->SignalList() = CSignals();
    CatalogueList tree;
    doc->AppendMatrixTree(tree);
    EXPECT_EQ(Captions(&tree), (Texts{"Matrix"}));
    EXPECT_TRUE(LevelAt(tree, {"Matrix"})->Empty());
}

} // namespace
} // namespace mwtest
