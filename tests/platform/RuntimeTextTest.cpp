/*
 * Checks the conversions between code page 1252 and UTF-8, both for whole strings and for single
 * bytes and code points, and the conversion between text and file system paths. The tests cover
 * all 256 byte values, the replacement of text that has no 1252 form, and paths that must come
 * back byte for byte.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/Paths.h"
#include "platform/runtime/Text1252.h"

using namespace vb;

TEST(RuntimeText, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    // The counter is an int because an unsigned char could never reach 256 and the loop would not
    // end.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::string utf8 = Utf8From1252(all);
    EXPECT_EQ(Cp1252FromUtf8(utf8), all);
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        EXPECT_EQ(ByteOf1252(CodePointOf1252(byte)), byte) << b;
    }
}

TEST(RuntimeText, CodePoints) {
    struct Case {
        unsigned char byte;
        char32_t cp;
        const char* utf8;
    };
    const Case cases[] = {
        {0x41, U'A', "A"},
        {0x00, 0x0000, ""},  // checked apart: a NUL does not fit a C string
        {0x80, 0x20AC, "\xE2\x82\xAC"},  // euro sign
        {0x85, 0x2026, "\xE2\x80\xA6"},
        {0x8A, 0x0160, "\xC5\xA0"},
        {0x9F, 0x0178, "\xC5\xB8"},
        {0x81, 0x0081, "\xC2\x81"},  // the five unassigned bytes keep their numbers
        {0x8D, 0x008D, "\xC2\x8D"},
        {0x8F, 0x008F, "\xC2\x8F"},
        {0x90, 0x0090, "\xC2\x90"},
        {0x9D, 0x009D, "\xC2\x9D"},
        {0xA0, 0x00A0, "\xC2\xA0"},
        {0xE9, 0x00E9, "\xC3\xA9"},
        {0xFF, 0x00FF, "\xC3\xBF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CodePointOf1252(c.byte), c.cp) << int(c.byte);
        // The NUL row holds "" as its text, while the conversion returns a string of one byte, so
        // comparing them here would fail.
        if (c.byte) {
            EXPECT_EQ(Utf8From1252(std::string(1, static_cast<char>(c.byte))), c.utf8) << int(c.byte);
        }
    }
    EXPECT_EQ(Utf8From1252(std::string(1, '\0')), std::string(1, '\0'));
}

TEST(RuntimeText, UnmappableAndInvalidUtf8BecomeQuestionMarks) {
    struct Case {
        const char* what;
        std::string utf8;
        std::string expected;
    };
    // A well-formed character without a 1252 byte gives one question mark, however many bytes it
    // takes. A sequence cut short also gives one, while overlong, surrogate and out-of-range forms
    // give one per byte. Literals are split before "b" and "a" because a hex escape would swallow
    // those letters as further digits.
    const Case cases[] = {
        {"plain", "abc", "abc"},
        {"mappable", "\xE2\x82\xAC \xC3\xA9 \xE2\x84\xA2", "\x80 \xE9 \x99"},
        {"no 1252 byte (U+0100)", "\xC4\x80", "?"},
        {"C1 control without a 1252 byte (U+0080)", "\xC2\x80", "?"},
        {"CJK", "x\xE4\xB8\xAD" "y", "x?y"},
        {"emoji", "\xF0\x9F\x98\x80", "?"},
        {"stray continuation", "a\x80" "b", "a?b"},
        {"truncated at the end", "a\xE2\x82", "a?"},
        {"truncated before ASCII", "\xE2\x82" "b", "?b"},
        {"overlong slash", "\xC0\xAF", "??"},
        {"overlong three bytes", "\xE0\x80\xAF", "???"},
        {"surrogate", "\xED\xA0\x80", "???"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "????"},
        {"invalid lead", "\xFF" "a", "?a"},
    };
    for (const auto& c : cases) EXPECT_EQ(Cp1252FromUtf8(c.utf8), c.expected) << c.what;
    EXPECT_EQ(ByteOf1252(0x20AC), 0x80);
    // 0x110000 is the first number past the Unicode range and must not be cut down to a byte.
    EXPECT_EQ(ByteOf1252(0x110000), '?');
}

TEST(RuntimeText, PathsKeepTheirBytes) {
    const std::string text = "/tmp/Proj\xC3\xA9kt/a b.mwp";  // UTF-8 on this system
    const auto path = ToPath(text);
    EXPECT_EQ(path.filename().string(), "a b.mwp");
    EXPECT_EQ(FromPath(path), text);
    EXPECT_EQ(FromPath(path.parent_path()), "/tmp/Proj\xC3\xA9kt");
}
