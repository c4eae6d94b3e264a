// The record line format, the typed values of attribute records, the old byte-wise reader and the display
// escape of device lines.

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TempFolders.h"
#include "support/VBErrors.h"
#include "framework/CRecordFile.h"
#include "framework/RecordValues.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Files.h"

namespace mwtest {
namespace {

// Opens a text in memory for reading, so these tests need no file on disk.
CRecordFile Input(const std::string& text) { return CRecordFile(CRecordFile::Mode::Input, text); }

TEST(RecordValueTest, TypedValuesWriteAsOneFieldAndReadBack) {
    struct Case {
        vb::Variant Value;
        std::string Written;
    };
    // Control characters, quotes and high bytes become a backslash and three decimal digits: a
    // quote is \034, CR \013 and the byte E9 \233. A backslash is doubled, and 7F is written as it
    // is.
    const Case cases[] = {
        {vb::Variant("a,b\"c\r\nd\\e\xE9"), "\"a,b\\034c\\013\\010d\\\\e\\233\""},
        {vb::Variant(""), "\"\""},
        {vb::Variant(), ""},
        {vb::Variant(true), "#TRUE#"},
        {vb::Variant(false), "#FALSE#"},
        {vb::Integer(-5), "-5"},
        {vb::Long(70000), "70000"},
        {vb::Variant(2.5), "2.5"},
        {vb::Variant(-0.125), "-0.125"},
        {vb::Variant("tab\there \x7F ok"), "\"tab\\009here \x7F ok\""},
    };
    for (const auto& c : cases) {
        CRecordFile out;
        WriteRecordValue(out, c.Value, false);
        EXPECT_EQ(out.Text(), c.Written + "\r\n") << vb::TypeName(c.Value);

        CRecordFile in = Input(out.Text());
        // Starts with a text so that reading an Empty field must overwrite it; a fresh Variant
        // would pass even if nothing had been stored.
        vb::Variant back("untouched");
        InputRecordValue(in, back);
        EXPECT_TRUE(back.Identical(c.Value)) << c.Written << " read back as " << vb::TypeName(back);
        EXPECT_TRUE(in.EndOfFile());
    }
}

TEST(RecordValueTest, FieldsOfOneRecordAreSeparatedByCommas) {
    CRecordFile out;
    out.WriteField(vb::Variant("ATTRIBUTE"), true);
    out.WriteField(vb::Variant("Gain"), true);
    out.WriteField(vb::Variant("1.2"), true);
    WriteRecordValue(out, vb::Integer(5), false);
    // The flag says whether another field follows in the record: true ends the field with a comma,
    // false with CR LF. Two Empty fields therefore leave just the comma.
    out.WriteField(vb::Variant(), true);
    out.WriteField(vb::Variant(), false);
    EXPECT_EQ(out.Text(), "\"ATTRIBUTE\",\"Gain\",\"1.2\",5\r\n,\r\n");
}

TEST(RecordValueTest, CommonReaderFollowsTheFieldRules) {
    // The first line covers leading blanks, a comma inside quotes, text after the closing quote,
    // which is dropped, and 12abc, which stays text because it is not wholly a number.
    CRecordFile in = Input("  \"quoted, text\" junk ,12abc,-3.5, #TRUE#,#FALSE#\r\n\r\n\n\"LF only\"\n,\r\n"
                           "\"\xE9\x01\",plain text  \r\nlast");
    EXPECT_EQ(in.InputText(), "quoted, text");
    EXPECT_TRUE(in.InputField().Identical(vb::Variant("12abc")));
    EXPECT_TRUE(in.InputField().Identical(vb::Variant(-3.5)));
    EXPECT_TRUE(in.InputField().Identical(vb::Variant(true)));
    EXPECT_TRUE(in.InputField().Identical(vb::Variant(false)));
    EXPECT_EQ(in.LineNumber(), 2);
    EXPECT_TRUE(in.InputField().IsEmpty()) << "an empty line is one empty field";
    EXPECT_EQ(in.InputTag(), "LF only") << "empty lines before a tag are skipped";
    // A line holding a single comma is two empty fields, hence two reads.
    EXPECT_TRUE(in.InputField().IsEmpty());
    EXPECT_TRUE(in.InputField().IsEmpty());
    EXPECT_EQ(in.InputText(), "\xE9\x01") << "record texts keep their bytes";
    EXPECT_EQ(in.InputText(), "plain text");
    // Six lines are done: the record, two empty ones, the tag, the comma and the line with the two
    // texts. Both CR LF and a lone LF count as one line end.
    EXPECT_EQ(in.LineNumber(), 7);
    EXPECT_EQ(in.InputText(), "last");
    EXPECT_TRUE(in.EndOfFile());
    EXPECT_EQ(mwtest::ErrorNumber([&] { in.InputField(); }), 62);
    EXPECT_EQ(in.InputTag(), "") << "at the end of the file there is no next tag";
}

TEST(RecordValueTest, OldReaderTakesValuesByteByByte) {
    struct Case {
        std::string Bytes;
        vb::Variant Expected;
        std::string Rest;  // what the next read finds
    };
    // Numbers up to 32767 become Integer and larger ones Long. Fractions round half to even, so
    // 2.5 gives 2 and 3.5 gives 4. A word between # signs other than TRUE reads as False, and
    // blank fields before a value are skipped. Quoted text may hold commas and line breaks, and
    // ends with the file if its closing quote is missing.
    const Case cases[] = {
        {"#TRUE#,x", vb::Variant(true), "x"},
        {"#FALSE#\r\nx", vb::Variant(false), "x"},
        {"  ,#maybe#,x", vb::Variant(false), "x"},
        {"70000,x", vb::Long(70000), "x"},
        {"-5\r\nx", vb::Integer(-5), "x"},
        {"2.5,x", vb::Integer(2), "x"},
        {"3.5,x", vb::Integer(4), "x"},
        {"+32767,x", vb::Integer(32767), "x"},
        {"32768,x", vb::Long(32768), "x"},
        {"\"two\r\nlines, one comma\"\r\nx", vb::Variant("two\r\nlines, one comma"), "x"},
        {"\"unterminated", vb::Variant("unterminated"), ""},
    };
    for (const auto& c : cases) {
        CRecordFile in = Input(c.Bytes);
        vb::Variant value;
        EXPECT_TRUE(ReadRecordValue(in, value)) << c.Bytes;
        EXPECT_TRUE(value.Identical(c.Expected)) << c.Bytes << " gave " << vb::TypeName(value);
        // The unterminated text uses up the whole input, so there is no next field to check.
        if (!c.Rest.empty()) {
            EXPECT_EQ(in.InputText(), c.Rest) << c.Bytes;
        }
    }

    // Holds only separators, which the reader skips, so it reaches the end without finding a
    // value.
    CRecordFile empty = Input(" ,\r\n");
    vb::Variant kept("kept");
    EXPECT_FALSE(ReadRecordValue(empty, kept));
    EXPECT_TRUE(kept.Identical(vb::Variant("kept"))) << "the end of the file leaves the value alone";

    // Above 2147483647, the largest Long, so the value overflows instead of turning into a Double.
    CRecordFile tooBig = Input("3000000000,");
    vb::Variant v;
    EXPECT_EQ(mwtest::ErrorNumber([&] { ReadRecordValue(tooBig, v); }), vb::errOverflow);
}

TEST(RecordValueTest, OldTextSpanningLinesMovesTheLineNumber) {
    CRecordFile in = Input("\"a\r\nb\r\nc\"\r\nnext");
    vb::Variant v;
    ASSERT_TRUE(ReadRecordValue(in, v));
    // Three line breaks were consumed, two inside the quotes and one after them: 1 + 3 = 4.
    EXPECT_EQ(in.LineNumber(), 4);
    EXPECT_EQ(in.InputText(), "next");
}

TEST(RecordValueTest, UnusualEscapesInRecordTextsAreKept) {
    // Never written by the program, but a hand-edited file must not lose its backslashes.
    EXPECT_EQ(UnescapeRecordText("a\\b\\12\\999\\"), "a\\b\\12\\999\\");
    // The doubled backslash is taken as a pair first, so the digits 066 after it stay plain text
    // and do not become B.
    EXPECT_EQ(UnescapeRecordText("\\065\\\\066"), "A\\066");
}

TEST(DisplayEscapeTest, EscapeAndUnescapeTable) {
    struct Case {
        std::string Text;
        std::string Escaped;
    };
    // A code is written with as few digits as possible, but with three when a digit follows, so
    // that the two cannot run together: CR before 5 gives \0135, CR before A gives \13A. A
    // backslash that starts no code is left alone.
    const Case cases[] = {
        {"\r5", "\\0135"},
        {"\rA", "\\13A"},
        {"\xE9", "\\233"},
        {"F00GAINI1,\x84\x85\r", "F00GAINI1,\\132\\133\\13"},
        {"\x01\x02" "7", "\\1\\0027"},
        {"plain \\ text", "plain \\ text"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapeString(c.Text), c.Escaped);
        EXPECT_EQ(UnescapeString(c.Escaped), c.Text) << c.Escaped;
    }
}

TEST(DisplayEscapeTest, UnescapeAcceptsSignedCodesAndLoneBackslashes) {
    struct Case {
        std::string Escaped;
        std::string Text;
    };
    // A signed code counts from 132: -12 gives 120, +3 gives 135 and -132 gives 0. At most three
    // digits belong to a code, so \0651 is the character 65 followed by 1. A sign without digits
    // stays as text.
    const Case cases[] = {
        {"\\-12", std::string(1, static_cast<char>(120))},
        {"\\+3", std::string(1, static_cast<char>(135))},
        {"\\-132", std::string(1, '\0')},
        {"\\x", "\\x"},
        {"\\", "\\"},
        {"\\\\", "\\"},
        {"\\-", "\\-"},
        {"a\\+b", "a\\+b"},
        {"\\0651", "A1"},
    };
    for (const auto& c : cases) EXPECT_EQ(UnescapeString(c.Escaped), c.Text) << c.Escaped;

    // Each lies one step outside a byte: 256, 132 + 124 = 256 and 132 - 133 = -1.
    for (const char* outOfRange : {"\\256", "\\+124", "\\-133"})
        EXPECT_EQ(mwtest::ErrorNumber([&] { UnescapeString(outOfRange); }), vb::errOverflow) << outOfRange;
}

TEST(DisplayEscapeTest, CharacterCodes) {
    EXPECT_EQ(AscByte(""), 0);
    // Only the first byte counts, and it is taken as unsigned; a signed char would give -23.
    EXPECT_EQ(AscByte("\xE9xyz"), 233);
    EXPECT_EQ(CodeToChar(233), "\xE9");
    // Built with a length, because a literal would end at the zero byte and compare as empty.
    EXPECT_EQ(CodeToChar(0), std::string(1, '\0'));
    EXPECT_EQ(mwtest::ErrorNumber([] { CodeToChar(256); }), vb::errOverflow);
    EXPECT_EQ(mwtest::ErrorNumber([] { CodeToChar(-1); }), vb::errOverflow);
}

TEST(RecordFileTest, SavesThroughCloseAndReadsTheBytesBack) {
    auto path = Folders().Root() / "doc.mwp";
    // Must run before the file is written below; it also shows that opening for input does not
    // create one.
    EXPECT_EQ(mwtest::ErrorNumber([&] { CRecordFile::OpenInput(path); }), vb::errFileNotFound);

    CRecordFile out = CRecordFile::OpenOutput(path);
    out.WriteField(vb::Variant("DOCUMENT"), true);
    out.WriteField(vb::Variant("Caf\xE9"), false);
    EXPECT_FALSE(platform::FileExists(path)) << "nothing reaches the disk before Close";
    out.Close();

    CRecordFile in = CRecordFile::OpenInput(path);
    // WriteField puts the byte E9 into the file as it is, whereas WriteRecordValue would write
    // \233.
    EXPECT_EQ(in.Text(), "\"DOCUMENT\",\"Caf\xE9\"\r\n");
    EXPECT_EQ(in.InputText(), "DOCUMENT");
    EXPECT_EQ(in.InputText(), "Caf\xE9");
    EXPECT_EQ(mwtest::ErrorNumber([&] { in.WriteField(vb::Variant(1), false); }), 54) << "input files are not written";
}

} // namespace
} // namespace mwtest
