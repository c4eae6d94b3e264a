// The logic-output conditions: the catalogue of the six models and the readable form of an expression.

#include <gtest/gtest.h>

#include <functional>

#include "CatalogueTestSupport.h"
#include "devicefamily/CatalogueList.h"
#include "support/dq57xx/DQ57xxFixture.h"

namespace mwtest {
namespace {

using Texts = std::vector<std::string>;

// Builds the tree of logic-output conditions for the models and compares its levels with literal
// captions and command texts, then checks the opposite direction, from a command text to a
// readable sentence. The tree tests go from MakeDocument through AppendLogicOutTree into a
// CatalogueList, which LevelAt, Captions and Commands read back. In a command with a star, each
// character after it stands for one channel, so a channel is known only by its position. The
// readable-form tests need no tree and pass their expressions straight to
// GetReadableCommandLogicOut.
class LogicOutCatalogue : public CatalogueFixture {};

// The On and Off values of a feature branch.
Texts Values(const CatalogueList& tree, std::initializer_list<std::string> path) {
    // The steps of the path are captions as displayed, so an input without a label has to be
    // written with its empty quotes, as in 1 (""), or the level is not the one meant.
    return Commands(LevelAt(tree, path));
}

TEST_F(LogicOutCatalogue, BranchesAndValuesOfTheModels) {
    // The array behind Path lives as long as the rows array it is initialised in. Rows are
    // therefore read by reference below; a Row copied out to outlive that array would be left with
    // a dangling Path.
    struct Row {
        Model M;
        std::initializer_list<std::string> Path;
        Texts Expected; // the captions of a level, or with a feature the values of its leaves
        bool ValuesOf;
    };
    // Positions follow the channel order 1 to 8, then A to D on the DQ5790: input 2 is the second
    // character of AEC*.1......, D the twelfth of MUTEI*...........1 and output B the tenth of
    // MUTEO*.........1... The dots leave the other channels out of the condition. Pattern length
    // depends on the feature as well as the model: on the DQ5713 camera gating of input 1 has four
    // characters, but the branch for all inputs has one. Where T is the only input with a feature,
    // as on the DQ5705, the branch for all inputs repeats T's flag AGCT1.
    const Row rows[] = {
        {Model::DQ5790, {}, {"kept", "Input", "Output"}, false},
        {Model::DQ5790,
         {"Input", "1 (\"\")"},
         {"Auto Echo Cancellation", "Auto Gain Control", "NOM Attenuation", "Camera Gating", "Gating",
          "Source", "Mute", "Noise Cancellation", "Phantom Power"},
         false},
        {Model::DQ5790,
         {"Input", "2 (\"\")", "Auto Echo Cancellation"},
         {"AEC*.1......", "AEC*.0......"},
         true},
        {Model::DQ5790,
         {"Input", "2 (\"\")", "Camera Gating"},
         {"CGATE*.1..........", "CGATE*.0.........."},
         true},
        {Model::DQ5790, {"Input", "2 (\"\")", "Source"}, {"MIC*.1......", "MIC*.0......"}, true},
        {Model::DQ5790, {"Input", "A (\"\")"}, {"NOM Attenuation", "Mute"}, false},
        {Model::DQ5790, {"Input", "D (\"\")", "Mute"}, {"MUTEI*...........1", "MUTEI*...........0"}, true},
        {Model::DQ5790, {"Input", "SG(\"\")"}, {"Mute"}, false},
        {Model::DQ5790, {"Input", "SG(\"\")", "Mute"}, {"SGMUTE1", "SGMUTE0"}, true},
        {Model::DQ5790, {"Input", "All Inputs", "Gating"}, {"GATE*11111111", "GATE*00000000"}, true},
        {Model::DQ5790,
         {"Input", "All Inputs", "NOM Attenuation"},
         {"AMNOMAT*111111111111", "AMNOMAT*000000000000"},
         true},
        {Model::DQ5790, {"Output", "B (\"\")", "Mute"}, {"MUTEO*.........1..", "MUTEO*.........0.."}, true},
        {Model::DQ5790,
         {"Output", "All Outputs", "Mute"},
         {"MUTEO*111111111111", "MUTEO*000000000000"},
         true},
        {Model::DQ5746e, {}, {"kept", "Input", "Output"}, false},
        {Model::DQ5746, {}, {"kept", "Input", "Output", "Telephone"}, false},
        {Model::DQ5746, {"Telephone"}, {"PHONE0", "PHONE1"}, true},
        {Model::DQ5746,
         {"Input", "T (\"\")"},
         {"Auto Gain Control", "NOM Attenuation", "Mute", "Noise Cancellation"},
         false},
        {Model::DQ5746, {"Input", "T (\"\")", "Auto Gain Control"}, {"AGCT1", "AGCT0"}, true},
        {Model::DQ5746, {"Input", "T (\"\")", "Noise Cancellation"}, {"NCT1", "NCT0"}, true},
        {Model::DQ5746, {"Input", "All Inputs", "Auto Gain Control"}, {"AGC*1111", "AGC*0000"}, true},
        {Model::DQ5713, {"Input", "A (\"\")", "NOM Attenuation"}, {"AMNOMAT*.1..", "AMNOMAT*.0.."}, true},
        {Model::DQ5713, {"Input", "1 (\"\")", "Camera Gating"}, {"CGATE*1...", "CGATE*0..."}, true},
        {Model::DQ5713, {"Input", "All Inputs", "Camera Gating"}, {"CGATE*1", "CGATE*0"}, true},
        {Model::DQ5713, {"Input", "1 (\"\")", "Source"}, {"MIC*1", "MIC*0"}, true},
        {Model::DQ5705, {}, {"kept", "Input", "Output", "Telephone"}, false},
        {Model::DQ5705, {"Input"}, {"T (\"\")", "SG(\"\")", "All Inputs"}, false},
        {Model::DQ5705, {"Input", "T (\"\")"}, {"Auto Gain Control", "Mute", "Noise Cancellation"}, false},
        {Model::DQ5705, {"Input", "All Inputs"}, {"Auto Gain Control", "Mute", "Noise Cancellation"}, false},
        {Model::DQ5705, {"Input", "All Inputs", "Auto Gain Control"}, {"AGCT1", "AGCT0"}, true},
        {Model::DQ5705, {"Input", "All Inputs", "Mute"}, {"MUTEI*1", "MUTEI*0"}, true},
        {Model::DQ5705, {"Input", "All Inputs", "Noise Cancellation"}, {"NCT1", "NCT0"}, true},
        {Model::DQ5705, {"Output"}, {"T (\"\")", "All Outputs"}, false},
    };
    for (const Row& row : rows) {
        std::string where = FixtureOf(row.M).FriendlyName;
        for (const auto& p : row.Path)
            where += "/" + p;
        // One test covers the whole table, so the trace names the model and the path of the row
        // that failed.
        SCOPED_TRACE(where);
        auto doc = MakeDocument(row.M);
        CatalogueList tree;
        // An entry placed beforehand shows that AppendLogicOutTree adds behind what the list
        // already holds instead of replacing it; the rows with an empty path expect it first.
        tree.Append("kept");
        doc->AppendLogicOutTree(tree);
        if (row.ValuesOf) {
            EXPECT_EQ(Values(tree, row.Path), row.Expected);
        } else {
            EXPECT_EQ(Captions(LevelAt(tree, row.Path)), row.Expected);
        }
    }
}

// No pattern is longer than its list, every leaf carries one carriage return, and none is left without
// channel characters.
TEST_F(LogicOutCatalogue, EveryPatternFitsItsList) {
    for (const auto& fixture : AllModelFixtures()) {
        SCOPED_TRACE(fixture.FriendlyName);
        auto doc = MakeDocument(fixture.Id);
        // A carriage return inside a label must not upset the form of the tree, where that
        // character belongs to the commands. The DQ5705 has no input 1, so its T input takes the
        // label.
        Store(*doc, "Input" + std::string(fixture.Id == Model::DQ5705 ? "T" : "1") + "Label",
              vb::Variant(std::string("with\rbreak")));
        CatalogueList tree;
        doc->AppendLogicOutTree(tree);
        ExpectWellFormed(tree);
        const std::size_t nIn = doc->Signals(9)->Items().size();
        const std::size_t nOut = doc->Signals(10)->Items().size();
        // The walk calls itself for nested levels, which needs a named std::function captured by
        // reference; a plain auto lambda could not refer to itself here.
        std::function<void(const CatalogueList&)> walk = [&](const CatalogueList& level) {
            for (const std::string& value : Commands(&level)) {
                const auto star = value.find('*');
                // Flags such as AGCT1 or PHONE0 have no channel list, so there is no length to
                // check.
                if (star == std::string::npos) continue;
                const std::string pattern = value.substr(star + 1);
                EXPECT_FALSE(pattern.empty()) << value;
                // Only values that begin with MUTEO are measured against the outputs; all other
                // patterns address inputs. The limit is an upper one, since a pattern may stop
                // early, as GATE* does after 8 of the 12 inputs of the DQ5790.
                EXPECT_LE(pattern.size(), value.rfind("MUTEO", 0) == 0 ? nOut : nIn) << value;
                // Rendered without a syntax error.
                EXPECT_EQ(doc->GetReadableCommandLogicOut(value).find("SYNTAX ERROR"), std::string::npos)
                    << value;
            }
            for (const auto& e : level.Entries())
                if (e.IsList()) walk(*e.List);
        };
        walk(tree);
    }
}

class ReadableLogicOut : public CatalogueFixture {};

// In a pattern 1 and 0 are terms joined by "and", while + and - are the TRUE and FALSE terms of
// one bracketed "or" group; a dot only moves on to the next channel. GATE*1+- thus reads as 1=TRUE
// and (2=TRUE or 3=FALSE).
TEST_F(ReadableLogicOut, ExpressionsOfTheDQ5790) {
    auto doc = MakeDocument(Model::DQ5790);
    struct Row {
        const char* Expression;
        const char* Readable;
    };
    // A wrong character adds its error text ahead of the terms but still uses up a position, so in
    // AEC*1x0 the last character is input 3. A pattern longer than the channel list gives a single
    // error and no terms. Flags look at the first character after the keyword only, which is why
    // AGCT10 reads like AGCT1. The star is part of the keyword for lists: NC* gives a heading, AEC
    // comes back unchanged.
    const Row rows[] = {
        {"AEC*10", "Inputs AEC's: 1=TRUE and 2=FALSE"},
        {"GATE*1+-", "Gating: 1=TRUE and (2=TRUE or 3=FALSE)"},
        {"MUTEO*....+-", "Outputs muted: (5=TRUE or 6=FALSE)"},
        {"AMNOMAT*........1", "NOM Attenuations: A=TRUE"},
        {"MIC*+-", "Mics gain stages: (1=TRUE or 2=FALSE)"},
        {"CGATE*01", "Camera Gating: 1=FALSE and 2=TRUE"},
        // Malformed parts.
        {"AEC*1x0", "Inputs AEC's: SYNTAX ERROR1=TRUE and 3=FALSE"},
        {"AEC*xy", "Inputs AEC's: SYNTAX ERRORSYNTAX ERROR"},
        {"MUTEI*1111111111111", "Inputs muted: SYNTAX ERROR"}, // 13 characters, 12 inputs
        {"MIC*111111111111",
         "Mics gain stages: 1=TRUE and 2=TRUE and 3=TRUE and 4=TRUE and 5=TRUE and 6=TRUE and "
         "7=TRUE and 8=TRUE and A=TRUE and B=TRUE and C=TRUE and D=TRUE"}, // all inputs count
        {"MUTEO*1111111111111", "Outputs muted: SYNTAX ERROR"},
        // Headings alone.
        {"NC*", "Inputs Noise Canceled: "},
        {"AGCT", "Telephone Input AGC: "},
        {"PHANTOM*....", "Phantom Power: "},
        // Flags.
        {"AGCT1", "Telephone Input AGC: T=TRUE"},
        {"AGCT10", "Telephone Input AGC: T=TRUE"},
        {"AGCT7", "Telephone Input AGC: SYNTAX ERROR"},
        {"NCT0", "Telephone Input Noise Canceled: T=FALSE"},
        {"MUTEIT1", "Telephone Input muted: T=TRUE"},
        {"MUTEOT0", "Telephone Output muted: T=FALSE"},
        // Fixed texts.
        {"SGMUTE1", "Signal Generator muted: TRUE"},
        {"SGMUTE0", "Signal Generator muted: FALSE"},
        {"SGMUTE", "Signal Generator muted: SYNTAX ERROR"},
        {"PHONE0", "Phone On Hook"},
        {"PHONE1", "Phone Off Hook"},
        {"PHONE", "Phone: SYNTAX ERROR"},
        {"PHONE2", "Phone: SYNTAX ERROR"},
        // No keyword: unchanged.
        {"", ""},
        {"aec*10", "aec*10"},
        {"XYZ", "XYZ"},
        {"AEC", "AEC"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(doc->GetReadableCommandLogicOut(row.Expression), row.Readable) << row.Expression;
}

} // namespace
} // namespace mwtest
