/*
 * Checks the string functions of the vb runtime against literal results written out in the tests.
 * The larger tests keep a table of struct Case rows and loop over it, while the shorter ones call
 * the functions directly. Calls that must fail are wrapped in lambdas and handed to
 * mwtest::ErrorNumber, whose result is compared with the expected error constant. Text is one byte
 * per character in code page 1252, so letters above 0x7F appear as hex escapes. The tests share no
 * state and can run in any order.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/runtime/DateTime.h"
#include "support/VBErrors.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VBError.h"

using namespace vb;

namespace {

} // namespace

TEST(RuntimeStrings, MidLeftRight) {
    struct Case {
        std::string got, expected;
    };
    // Positions count from 1, so Mid("abcdef", 2, 3) covers characters 2 to 4. A length past the
    // end is cut short, and a start past the end gives an empty text. The last row builds its
    // input with an explicit length of 3, since a plain literal would end at the NUL and leave
    // only "a".
    const Case cases[] = {
        {Mid("abcdef", 2, 3), "bcd"}, {Mid("abcdef", 2), "bcdef"},  {Mid("abcdef", 5, 10), "ef"},
        {Mid("abcdef", 7), ""},       {Mid("abcdef", 100, 1), ""},  {Mid("abcdef", 1, 0), ""},
        {Mid("", 1), ""},             {Left("abc", 2), "ab"},       {Left("abc", 5), "abc"},
        {Left("abc", 0), ""},         {Right("abc", 2), "bc"},      {Right("abc", 5), "abc"},
        {Right("abc", 0), ""},        {Mid(std::string("a\0b", 3), 2, 1), std::string(1, '\0')},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
    // A start of 0 is an error, although a start far past the end is not.
    EXPECT_EQ(mwtest::ErrorNumber([] { Mid("abc", 0); }), errInvalidCall);
    EXPECT_EQ(mwtest::ErrorNumber([] { Mid("abc", 1, -2); }), errInvalidCall);
    EXPECT_EQ(mwtest::ErrorNumber([] { Left("abc", -1); }), errInvalidCall);
    EXPECT_EQ(mwtest::ErrorNumber([] { Right("abc", -1); }), errInvalidCall);
}

// Results count from 1 and 0 means not found. A start argument moves where the search begins but
// not how the result is counted: InStr(3, "abcabc", "bc") is 5, not 3.
TEST(RuntimeStrings, InStrAndInStrRev) {
    struct Case {
        int got, expected;
    };
    // The table fixes the edge cases on both sides. An empty search text is found at the start
    // position, or at the last character for InStrRev. With InStrRev start 5, the "bc" at 5 would
    // end at 6, so the answer falls back to 2. A start of -1 means the end of the text, while 10
    // in a text of three finds nothing.
    const Case cases[] = {
        {InStr("abcabc", "bc"), 2},
        {InStr(3, "abcabc", "bc"), 5},
        {InStr(6, "abcabc", "bc"), 0},
        {InStr(7, "abcabc", "a"), 0},   // past the end
        {InStr(100, "abc", "a"), 0},
        {InStr("abc", "x"), 0},
        {InStr("abc", "abcd"), 0},
        {InStr("", "a"), 0},
        {InStr("abc", ""), 1},
        {InStr(3, "abc", ""), 3},
        {InStr(1, "ABC", "b", vbTextCompare), 2},
        {InStr(1, "ABC", "b", vbBinaryCompare), 0},
        {InStr(1, "\xC9T\xC9", "\xE9t", vbTextCompare), 1},  // 1252 letters fold too
        {InStrRev("abcabc", "bc"), 5},
        {InStrRev("abcabc", "bc", 4), 2},
        {InStrRev("abcabc", "bc", 5), 2},  // the match must end by the start position
        {InStrRev("abcabc", "bc", 6), 5},
        {InStrRev("abcabc", "x"), 0},
        {InStrRev("abc", "a", 10), 0},
        {InStrRev("abc", ""), 3},
        {InStrRev("", "a"), 0},
        {InStrRev("aXbx", "X", -1, vbTextCompare), 4},
    };
    // The index is printed because both sides are plain numbers and would not tell which call
    // failed.
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, cases[i].expected) << "case " << i;
    EXPECT_EQ(mwtest::ErrorNumber([] { InStr(0, "abc", "a"); }), errInvalidCall);
    EXPECT_EQ(mwtest::ErrorNumber([] { InStrRev("abc", "a", 0); }), errInvalidCall);
}

TEST(RuntimeStrings, ReplaceSplitJoin) {
    EXPECT_EQ(Replace("a,b,,c", ",", ";"), "a;b;;c");
    EXPECT_EQ(Replace("aaa", "a", "aa"), "aaaaaa");  // replacement text is not searched again
    // The last two arguments are start and count: with a count of 1 the second "b" stays.
    EXPECT_EQ(Replace("abcabc", "b", "", 1, 1), "acabc");
    EXPECT_EQ(Replace("abcabc", "b", "X", 3), "caXc");  // the result begins at start
    // Start 4 is just past the three characters, which gives an empty result and no error.
    EXPECT_EQ(Replace("abc", "b", "X", 4), "");
    EXPECT_EQ(Replace("abc", "", "X"), "abc");
    EXPECT_EQ(Replace("aBcb", "b", "-", 1, -1, vbTextCompare), "a-c-");
    EXPECT_EQ(Replace("abc", "b", "X", 1, 0), "abc");

    using V = std::vector<std::string>;
    EXPECT_EQ(Split("a,b,,c", ","), (V{"a", "b", "", "c"}));
    // An empty text splits into no elements at all, not into one empty element. Otherwise there is
    // one more piece than delimiters, so "," alone gives two empty pieces.
    EXPECT_EQ(Split("", ","), V{});
    EXPECT_EQ(Split("abc", ""), V{"abc"});
    EXPECT_EQ(Split("a b c"), (V{"a", "b", "c"}));
    // The limit caps the number of pieces, and the last piece keeps the delimiters it still
    // contains. A limit of 0 gives no pieces, and -1 means no limit.
    EXPECT_EQ(Split("a,b,c", ",", 2), (V{"a", "b,c"}));
    EXPECT_EQ(Split("a,b,c", ",", 0), V{});
    EXPECT_EQ(Split(",", ","), (V{"", ""}));
    EXPECT_EQ(Split("1ab2AB3", "ab", -1, vbTextCompare), (V{"1", "2", "3"}));
    EXPECT_EQ(Split("a::b", "::"), (V{"a", "b"}));

    // The empty last element still gets its delimiter, so splitting the result on "," gives the
    // same three elements back.
    EXPECT_EQ(Join({"a", "b", ""}, ","), "a,b,");
    EXPECT_EQ(Join({}, ","), "");
    EXPECT_EQ(Join(Split("x y z")), "x y z");
}

TEST(RuntimeStrings, TrimCaseAndCharacters) {
    EXPECT_EQ(Trim("  a b  "), "a b");
    EXPECT_EQ(LTrim("  a "), "a ");
    EXPECT_EQ(RTrim("  a "), "  a");
    EXPECT_EQ(Trim("\ta\t"), "\ta\t");  // blanks only
    EXPECT_EQ(Trim("   "), "");

    // ASCII and the 1252 letters change case; the multiplication and division signs, sharp s and
    // the other symbols do not.
    EXPECT_EQ(UCase("abc xyz \xE9\xE0\xFE\x9A\x9C\x9E\xFF"), "ABC XYZ \xC9\xC0\xDE\x8A\x8C\x8E\x9F");
    // No single offset links the two cases: \xE9 and \xC9 differ by 0x20, \x9A and \x8A by 0x10,
    // \xFF and \x9F by 0x60.
    EXPECT_EQ(LCase("ABC XYZ \xC9\xC0\xDE\x8A\x8C\x8E\x9F"), "abc xyz \xE9\xE0\xFE\x9A\x9C\x9E\xFF");
    // The characters [ ] @ ` { } lie right beside or close to the ASCII letter ranges, so a range
    // check that is off by one shows up here.
    EXPECT_EQ(UCase("\xD7\xF7\xDF\xB5[]@`{}"), "\xD7\xF7\xDF\xB5[]@`{}");
    EXPECT_EQ(LCase("\xD7\xF7\xDF\xB5[]@`{}"), "\xD7\xF7\xDF\xB5[]@`{}");

    EXPECT_EQ(Chr(65), "A");
    EXPECT_EQ(Chr(0), std::string(1, '\0'));
    // The byte must be read as unsigned; as a signed char it would come back as -1.
    EXPECT_EQ(Asc(Chr(255)), 255);
    EXPECT_EQ(Asc("\x80z"), 128);
    EXPECT_EQ(mwtest::ErrorNumber([] { Chr(256); }), errInvalidCall);
    EXPECT_EQ(mwtest::ErrorNumber([] { Chr(-1); }), errInvalidCall);
    EXPECT_EQ(mwtest::ErrorNumber([] { Asc(""); }), errInvalidCall);

    EXPECT_EQ(Space(3), "   ");
    EXPECT_EQ(String(3, '*'), "***");
    // Only the first character of a text argument is repeated, which is why the empty text below
    // is an error.
    EXPECT_EQ(String(2, "xyz"), "xx");
    EXPECT_EQ(mwtest::ErrorNumber([] { Space(-1); }), errInvalidCall);
    EXPECT_EQ(mwtest::ErrorNumber([] { String(2, ""); }), errInvalidCall);
    EXPECT_EQ(StrReverse("abc"), "cba");
}

// Results are exactly -1, 0 or 1, so the expectations compare values and not just signs.
TEST(RuntimeStrings, StrComp) {
    EXPECT_EQ(StrComp("a", "b"), -1);
    EXPECT_EQ(StrComp("b", "a"), 1);
    EXPECT_EQ(StrComp("a", "a"), 0);
    EXPECT_EQ(StrComp("a", "ab"), -1);
    EXPECT_EQ(StrComp("", ""), 0);
    // Binary comparison goes by byte value, and "A" (0x41) comes before "a" (0x61).
    EXPECT_EQ(StrComp("A", "a"), -1);
    EXPECT_EQ(StrComp("A", "a", vbTextCompare), 0);
    EXPECT_EQ(StrComp("\xE9", "a"), 1);  // unsigned bytes
    EXPECT_TRUE(EqualsText("Comm1Enable", "COMM1ENABLE"));
    EXPECT_TRUE(EqualsText("\xC9t\xE9", "\xE9T\xC9"));
    EXPECT_FALSE(EqualsText("a", "a "));
}

TEST(RuntimeStrings, FormatNumbers) {
    struct Case {
        double value;
        const char* pattern;
        const char* expected;
    };
    // A second section formats negative numbers and replaces the minus sign, and a third formats
    // zero. Literals inside the digits stay in place while digits fill in from the right, so 1234
    // under "00-00" is 12-34. A comma after the last digit place divides by a thousand: 12345678
    // becomes 12345.678 and rounds to 12346.
    const Case cases[] = {
        {2.5, "0", "3"},  // Format rounds half away from zero, unlike CInt
        {3.5, "0", "4"},
        {-2.5, "0", "-3"},
        {0.4, "0", "0"},
        {-0.4, "0", "0"},  // no "-0"
        {-0.04, "0.0", "0.0"},
        {7, "00", "07"},
        {123, "00", "123"},
        {1.25, "0.0", "1.3"},
        {1.005, "0.00", "1.01"},  // decided on the 15 significant digits, not the binary value
        {0.125, "0.00", "0.13"},
        {-12.3456, "0.00", "-12.35"},
        {9.996, "0.00", "10.00"},
        {0, "#", ""},
        {5, "#", "5"},
        {0.6, "#", "1"},
        {1234567, "#,##0", "1,234,567"},
        {999, "#,##0", "999"},
        {0, "#,##0", "0"},
        {-1234.5, "#,##0", "-1,235"},
        {3.25, "#0.0", "3.3"},
        {0.05, "#0.0", "0.1"},
        {12, "#0.0", "12.0"},
        {5, "#.##", "5."},
        {1.5, "0.0#", "1.5"},
        {1.555, "0.0#", "1.56"},
        {0.256, "0%", "26%"},
        {5, "0 dB", "5 dB"},
        {-5, "0 dB", "-5 dB"},
        {5, "\"Ch \"0", "Ch 5"},
        {-5, "0;(0)", "(5)"},
        {0, "0;(0);\"zero\"", "zero"},
        {1234, "00-00", "12-34"},
        {12345678, "#,", "12346"},
        {1e20, "0", "100000000000000000000"},
        {1.5, "", "1.5"},
        {1234.5, "Standard", "1,234.50"},
        {0.5, "Percent", "50.00%"},
        {3, "Fixed", "3.00"},
        {0, "Yes/No", "No"},
        {-1, "On/Off", "On"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(c.value, c.pattern), c.expected) << c.value << " " << c.pattern;
}

TEST(RuntimeStrings, FormatDates) {
    // Hours 14 and 0 read differently on a 12-hour clock, as 2 PM and 12 AM.
    const DateTime afternoon{2024, 3, 5, 14, 7, 9, 0};
    const DateTime morning{2001, 11, 23, 0, 5, 0, 0};
    struct Case {
        DateTime at;
        const char* pattern;
        const char* expected;
    };
    // The letter m stands for minutes after an hour or before seconds, and for the month
    // elsewhere: "mm:ss" gives 07:09 but "yyyy-mm-dd" gives 2024-03-05. An am/pm mark anywhere in
    // the pattern switches h to the 12-hour clock, and a backslash writes the next character as it
    // is.
    const Case cases[] = {
        {afternoon, "h:mm:ss", "14:07:09"},
        {morning, "h:mm:ss", "0:05:00"},
        {afternoon, "hh:mm:ss", "14:07:09"},
        {morning, "hh:nn:ss", "00:05:00"},
        {afternoon, "yyyy-mm-dd", "2024-03-05"},
        {afternoon, "dd/mm/yyyy", "05/03/2024"},
        {afternoon, "mm/dd/yyyy", "03/05/2024"},
        {afternoon, "Short Date", "3/5/2024"},
        {morning, "Short Date", "11/23/2001"},
        {afternoon, "Long Time", "2:07:09 PM"},
        {morning, "Long Time", "12:05:00 AM"},
        {afternoon, "General Date", "3/5/2024 2:07:09 PM"},
        {afternoon, "Long Date", "Tuesday, March 5, 2024"},
        {afternoon, "ddd d mmm yy", "Tue 5 Mar 24"},
        {afternoon, "h:mm am/pm", "2:07 pm"},
        {afternoon, "h:mm A/P", "2:07 P"},
        {afternoon, "mm:ss", "07:09"},  // minutes before seconds
        {afternoon, "yyyymmdd\\Thhnnss", "20240305T140709"},
        {{1900, 1, 1, 12, 0, 0, 0}, "dddd hh AM/PM", "Monday 12 PM"},
        {{1899, 12, 30, 0, 0, 0, 0}, "dddd", "Saturday"},
        {{1899, 12, 29, 0, 0, 0, 0}, "dddd", "Friday"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(c.at, c.pattern), c.expected) << c.pattern;
}
