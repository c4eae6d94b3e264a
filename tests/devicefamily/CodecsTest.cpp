// The value codecs and field parsers of the six-model line's command language.

#include <gtest/gtest.h>

#include <string>

#include "devicefamily/IDQ57xx.h"
#include "platform/runtime/VBError.h"

namespace {

// Checks the static helpers that turn numbers and flags into characters and cut command lines and
// matrix keys into fields, without any document. Numbers travel as one byte holding the value plus
// 132, and tables of edge values pin down both directions. The parsers write to output arguments,
// so the tests preset those with marker texts to tell "assigned empty" from "not assigned". Three
// outcomes are kept apart: a line is cut, is ignored because it has another word, or raises an
// error because its commas are missing.
std::string Code(int code) {
    return std::string(1, static_cast<char>(static_cast<unsigned char>(code)));
}

// The result is the byte minus 132: code 112 gives -20 and code 200 gives 68. Read as a signed
// char, 200 would be -56 and the result -188. An empty text counts like code 0, and characters
// after the first are ignored.
TEST(DQ57xxCodecs, CharToIntegerReadsTheFirstByteUnsigned) {
    struct Case {
        std::string text;
        int expected;
    };
    const Case cases[] = {
        {"", -132},       {Code(0), -132},           {Code(132), 0}, {Code(255) + "more text", 123},
        {Code(112), -20}, {Code(200) + Code(0), 68},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IDQ57xx::CharToInteger(c.text), c.expected)
            << "code " << (c.text.empty() ? -1 : static_cast<unsigned char>(c.text[0]));
}

// Adds 132 and clamps to 0 to 255: -133 would give -1 and becomes 0, and 124 would give 256 and
// becomes 255. Without the clamp the byte would wrap round and a loud value would read as a quiet
// one. The rows for 10 and 13 show that line feed and carriage return codes are produced as they
// are, without escaping.
TEST(DQ57xxCodecs, IntegerToCharClampsToOneByte) {
    struct Case {
        int value;
        int code;
    };
    const Case cases[] = {
        {-32768, 0}, {-133, 0}, {-132, 0},  {-122, 10}, {-119, 13},
        {-12, 120},  {0, 132},  {123, 255}, {124, 255}, {32767, 255},
    };
    for (const auto& c : cases) {
        const std::string text = IDQ57xx::IntegerToChar(static_cast<std::int16_t>(c.value));
        // Must hold before text[0] is read; the size check also proves that code 0 still gives a
        // string of one character.
        ASSERT_EQ(text.size(), 1u) << c.value;
        EXPECT_EQ(static_cast<unsigned char>(text[0]), c.code) << c.value;
    }
    // -12 + 132 is 120, the ASCII code of "x".
    EXPECT_EQ(IDQ57xx::IntegerToChar(-12), "x");
}

TEST(DQ57xxCodecs, EveryCodedNumberSurvivesTheRoundTrip) {
    // These bounds are the 256 values that fit one byte unclamped. Outside them the round trip is
    // lossy, since -133 would come back as -132.
    for (int v = -132; v <= 123; ++v)
        EXPECT_EQ(IDQ57xx::CharToInteger(IDQ57xx::IntegerToChar(static_cast<std::int16_t>(v))), v);
}

// Anything but the exact text "1" is false, and nothing raises an error. The function therefore
// cannot tell "0" from garbage, so code that must drop a malformed flag has to check the text
// beforehand.
TEST(DQ57xxCodecs, FlagsAreExactlyOneOrZero) {
    EXPECT_TRUE(IDQ57xx::CharToBoolean("1"));
    for (const char* text : {"1 ", "01", "", "Y", "0", " 1", "11", "True"})
        EXPECT_FALSE(IDQ57xx::CharToBoolean(text)) << '"' << text << '"';
    EXPECT_EQ(IDQ57xx::BooleanToChar(true), "1");
    EXPECT_EQ(IDQ57xx::BooleanToChar(false), "0");
}

// --- Parsers ---

struct Fields {
    // The marker texts cannot result from any line parsed here, so finding them again proves that
    // the parser did not write. Each case takes a new instance, because a used one would hide a
    // missing assignment.
    std::string a = "untouched a";
    std::string b = "untouched b";
    std::string c = "untouched c";
    bool Untouched() const { return a == "untouched a" && b == "untouched b" && c == "untouched c"; }
};

// Signal names have one to three characters and no separator, so longer names must be tried first:
// MatrixSG2Mute starts with SG, not with S. A key that ends early gives empty fields for what is
// missing, as MatrixS shows. A bare Matrix assigns three empty texts.
TEST(DQ57xxParsers, MatrixFieldNamesCutInputOutputAndProperty) {
    struct Case {
        const char* key;
        const char* input;
        const char* output;
        const char* property;
    };
    const Case cases[] = {
        {"Matrix3WGain", "3", "W", "Gain"},
        {"MatrixSG2Mute", "SG", "2", "Mute"},
        {"MatrixWB3WM1Gain", "WB3", "WM1", "Gain"},
        {"MatrixPM0R1Gate", "PM0", "R1", "Gate"},
        {"Matrix*1Gain", "*", "1", "Gain"},
        {"Matrix1*Gate", "1", "*", "Gate"},
        {"MatrixAZGain", "A", "Z", "Gain"}, // a bus output followed by no sub-mix name is one character
        {"MatrixTTMute", "T", "T", "Mute"},
        {"Matrix*ZM2Mute", "*", "ZM2", "Mute"},
        {"Matrix", "", "", ""},
        {"MatrixS", "S", "", ""},
        {"MatrixWB3", "WB3", "", ""},
    };
    for (const auto& c : cases) {
        Fields f;
        IDQ57xx::ParseMatrixFieldName(c.key, f.a, f.b, f.c);
        EXPECT_EQ(f.a, c.input) << c.key;
        EXPECT_EQ(f.b, c.output) << c.key;
        EXPECT_EQ(f.c, c.property) << c.key;
    }
    // A key with another beginning, including a lower-case one, leaves all three fields alone
    // instead of emptying them.
    for (const char* key : {"Input3Gain", "matrix3WGain", "Matri", ""}) {
        Fields f;
        IDQ57xx::ParseMatrixFieldName(key, f.a, f.b, f.c);
        EXPECT_TRUE(f.Untouched()) << key;
    }
}

// The first two commas separate the fields and the remainder keeps any further ones, so "1,2"
// stays whole. The two-field parser drops the word whether it has three letters, as LIN, or five,
// as MGAIN. Nothing after the second comma is valid and gives an empty rest.
TEST(DQ57xxParsers, MatrixAndTwoFieldLines) {
    using Parser = void (*)(const std::string&, std::string&, std::string&, std::string&);
    struct Case {
        Parser parse;
        const char* line;
        const char* first;
        const char* second;
        const char* rest;
    };
    const Parser matrix = &IDQ57xx::ParseMatrixCommand;
    const Parser two = &IDQ57xx::ParseTwoParameterCommand;
    const Case cases[] = {
        {matrix, "MGAIN3,W,-12", "3", "W", "-12"},
        {matrix, "MMUTE*,1,0110", "*", "1", "0110"},
        {matrix, "MGATE1,*,", "1", "*", ""},
        {matrix, "MGAIN3,W,", "3", "W", ""},
        {matrix, "MGAINWB3,WM1,1,2", "WB3", "WM1", "1,2"},
        {two, "LIN2,31,MUTEO31", "2", "31", "MUTEO31"},
        {two, "MGAIN3,W,-12", "3", "W", "-12"},
        {two, "LIN0,0,", "0", "0", ""},
    };
    for (const auto& c : cases) {
        Fields f;
        c.parse(c.line, f.a, f.b, f.c);
        EXPECT_EQ(f.a, c.first) << c.line;
        EXPECT_EQ(f.b, c.second) << c.line;
        EXPECT_EQ(f.c, c.rest) << c.line;
    }
}

// The word is tested before the commas: LIA5,MUTEO31 has a comma but starts with another word, and
// LI is too short to match. Both return quietly, so a caller cannot learn from an exception that
// the line was not meant for this parser.
TEST(DQ57xxParsers, LinesOfAnotherWordAssignNothing) {
    struct Case {
        void (*parse)(const std::string&, std::string&, std::string&, std::string&);
        const char* line;
    };
    const Case cases[] = {
        {&IDQ57xx::ParseMatrixCommand, "GAINI3-12"}, {&IDQ57xx::ParseMatrixCommand, "LIN2,31,X"},
        {&IDQ57xx::ParseMatrixCommand, "MGAI"},      {&IDQ57xx::ParseTwoParameterCommand, "LIA5,MUTEO31"},
        {&IDQ57xx::ParseTwoParameterCommand, "LI"},  {&IDQ57xx::ParseTwoParameterCommand, ""},
    };
    for (const auto& c : cases) {
        Fields f;
        c.parse(c.line, f.a, f.b, f.c);
        EXPECT_TRUE(f.Untouched()) << c.line;
    }
}

// Once the word fits, both commas are required. LINE begins with LIN and therefore raises the
// error instead of being ignored.
TEST(DQ57xxParsers, ALineWithoutItsCommasRaisesFiveAndLeavesTheFields) {
    struct Case {
        void (*parse)(const std::string&, std::string&, std::string&, std::string&);
        const char* line;
        const char* source;
    };
    const Case cases[] = {
        {&IDQ57xx::ParseMatrixCommand, "MGAIN3,W", "IDQ57xx.ParseMatrixCommand"},
        {&IDQ57xx::ParseMatrixCommand, "MMUTE", "IDQ57xx.ParseMatrixCommand"},
        {&IDQ57xx::ParseTwoParameterCommand, "LINE", "IDQ57xx.ParseTwoParameterCommand"},
        {&IDQ57xx::ParseTwoParameterCommand, "LIN2,31", "IDQ57xx.ParseTwoParameterCommand"},
    };
    for (const auto& c : cases) {
        Fields f;
        try {
            c.parse(c.line, f.a, f.b, f.c);
            // Reports a missing exception without leaving the loop, so the remaining lines are
            // still tried.
            ADD_FAILURE() << c.line << " parsed";
        } catch (const vb::VBError& e) {
            EXPECT_EQ(e.Number, 5) << c.line;
            EXPECT_EQ(e.Source, c.source) << c.line;
        }
        // MGAIN3,W has its first comma, so the first field could have been cut; that it is
        // untouched shows that both commas are found before anything is assigned.
        EXPECT_TRUE(f.Untouched()) << c.line;
    }
}

// Just the first comma separates, so "P20,," has the label ",". A line without a comma is no error
// here, unlike in the two-field parser: LABELD gives the name D and an empty label.
TEST(DQ57xxParsers, LabelLinesKeepTheCommasOfTheLabel) {
    struct Case {
        const char* line;
        const char* name;
        const char* label;
    };
    const Case cases[] = {
        {"LABELI1,Lectern, left", "I1", "Lectern, left"},
        {"LABELD", "D", ""},
        {"LABELWM1,", "WM1", ""},
        {"LABEL", "", ""},
        {"LABELP20,,", "P20", ","},
    };
    for (const auto& c : cases) {
        Fields f;
        IDQ57xx::ParseLabelCommand(c.line, f.a, f.b);
        EXPECT_EQ(f.a, c.name) << c.line;
        EXPECT_EQ(f.b, c.label) << c.line;
    }
    Fields f;
    IDQ57xx::ParseLabelCommand("LABE", f.a, f.b);
    EXPECT_TRUE(f.Untouched());
}

// A reply parser may hand the line back in as its own rest.
TEST(DQ57xxParsers, AnOutArgumentMayBeTheLineItself) {
    std::string line = "LIN2,31,MUTEO31";
    std::string first;
    std::string second;
    // The third output is also the input. All pieces must be cut before the line is overwritten.
    IDQ57xx::ParseTwoParameterCommand(line, first, second, line);
    EXPECT_EQ(first, "2");
    EXPECT_EQ(second, "31");
    EXPECT_EQ(line, "MUTEO31");

    std::string label = "LABELI3,Desk";
    std::string name;
    // Here the name, the first output, overwrites the input. Storing "I3" before the label is cut
    // would leave no comma to find and lose "Desk".
    IDQ57xx::ParseLabelCommand(label, label, name);
    EXPECT_EQ(label, "I3");
    EXPECT_EQ(name, "Desk");
}

} // namespace
