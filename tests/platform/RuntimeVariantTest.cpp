/*
 * Checks the Variant type of the vb runtime: conversions between numbers, texts, dates and
 * Booleans, the comparison rules, and the errors raised when a conversion is impossible. Most
 * tests loop over a table of Variants, so the implicit constructors from C++ values are exercised
 * as well. Several expectations depend on each other, such as CDate reading what CStr writes and
 * ToOADate being undone by FromOADate. The last test changes the process locale and an environment
 * variable, and puts both back before it ends.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <unistd.h>

#include "platform/runtime/DateTime.h"
#include "support/VBErrors.h"
#include "platform/runtime/Variant.h"

using namespace vb;

namespace {

// A minimal object to store in a Variant; TypeName reports the text returned by ClassName.
class Thing : public CObject {
public:
    std::string ClassName() const override { return "CThing"; }
};

} // namespace

TEST(RuntimeVariant, WholeNumberConversionsRoundHalfToEven) {
    struct Case {
        Variant in;
        int expected;
    };
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, while 2.5001 is past the
    // half and gives 3. -32768.5 rounds to -32768 and still fits an Integer. Hex text of up to
    // four digits is read as a signed 16-bit number, which makes "&HFFFF" -1.
    const Case cases[] = {
        {2.5, 2},       {3.5, 4},          {-2.5, -2},        {-3.5, -4},     {0.5, 0},
        {1.5, 2},       {2.4999, 2},       {2.5001, 3},       {-0.5, 0},      {32767.4, 32767},
        {-32768.5, -32768},
        {2.5f, 2},      {"2.5", 2},        {" 3.5 ", 4},      {"-7", -7},     {"+7", 7},
        {"1e3", 1000},  {".5", 0},         {"1.5E+1", 15},    {"&H1F", 31},   {"&O17", 15},
        {"&HFFFF", -1}, {true, -1},        {false, 0},        {Variant(), 0}, {Integer(-12), -12},
        {Long(300), 300}, {Date(2.5), 2},
    };
    for (const auto& c : cases) {
        // GetString raises a type mismatch on anything but a String, so the kind is tested first.
        SCOPED_TRACE(TypeName(c.in) + " " + (c.in.IsString() ? c.in.GetString() : NumberText(CDbl(c.in))));
        EXPECT_EQ(CInt(c.in), c.expected);
        EXPECT_EQ(CLng(c.in), c.expected);
    }
}

TEST(RuntimeVariant, ConversionErrors) {
    // The call is stored as a function so that it throws inside ErrorNumber and not while the
    // table is being built. An error of 0 means that the call must succeed.
    struct Case {
        const char* what;
        std::function<void()> call;
        int error;
    };
    // The range is checked after rounding: 32767.5 becomes 32768 and overflows, while
    // -2147483648.5 becomes -2147483648 and fits. Text that is a number but too large gives an
    // overflow, text that is not entirely a number gives a type mismatch, and Null has its own
    // error.
    const Case cases[] = {
        {"CInt(32768)", [] { CInt(32768.0); }, errOverflow},
        {"CInt(32767.5) rounds up out of range", [] { CInt(32767.5); }, errOverflow},
        {"CInt(-32769)", [] { CInt(Long(-32769)); }, errOverflow},
        {"CInt(\"40000\")", [] { CInt("40000"); }, errOverflow},
        {"CInt(\"&H10000\")", [] { CInt("&H10000"); }, errOverflow},
        {"CLng(2147483648)", [] { CLng(2147483648.0); }, errOverflow},
        {"CLng(-2147483648.5) is fine", [] { CLng(-2147483648.5); }, 0},
        {"CLng(\"&H100000000\")", [] { CLng("&H100000000"); }, errOverflow},
        {"CSng(1e39)", [] { CSng(1e39); }, errOverflow},
        {"CDbl(\"1e400\")", [] { CDbl("1e400"); }, errOverflow},
        {"CInt(\"abc\")", [] { CInt("abc"); }, errTypeMismatch},
        {"CInt(\"\")", [] { CInt(""); }, errTypeMismatch},
        {"CInt(\"12abc\")", [] { CInt("12abc"); }, errTypeMismatch},
        {"CDbl(\"1,5\")", [] { CDbl("1,5"); }, errTypeMismatch},
        {"CDbl(\"1.2.3\")", [] { CDbl("1.2.3"); }, errTypeMismatch},
        {"CDbl(\"- 5\")", [] { CDbl("- 5"); }, errTypeMismatch},
        {"CDbl(\"&H\")", [] { CDbl("&H"); }, errTypeMismatch},
        {"CDbl(\"&HG\")", [] { CDbl("&HG"); }, errTypeMismatch},
        {"CDbl(\"1e\")", [] { CDbl("1e"); }, errTypeMismatch},
        {"CLng(\"True\")", [] { CLng("True"); }, errTypeMismatch},
        {"CInt(Null)", [] { CInt(Null); }, errInvalidUseOfNull},
        {"CLng(Null)", [] { CLng(Null); }, errInvalidUseOfNull},
        {"CStr(Null)", [] { CStr(Null); }, errInvalidUseOfNull},
        {"CDbl(Null)", [] { CDbl(Null); }, errInvalidUseOfNull},
        {"CBool(Null)", [] { CBool(Null); }, errInvalidUseOfNull},
        {"CBool(\"x\")", [] { CBool("x"); }, errTypeMismatch},
        {"CInt(object)", [] { CInt(std::make_shared<Thing>()); }, errTypeMismatch},
        {"CStr(object)", [] { CStr(std::make_shared<Thing>()); }, errTypeMismatch},
        {"CDate(\"13/45/2020\")", [] { CDate("13/45/2020"); }, errTypeMismatch},
        {"CDate(\"2/30/2024\")", [] { CDate("2/30/2024"); }, errTypeMismatch},
        {"GetString of a number", [] { Variant(1.0).GetString(); }, errTypeMismatch},
        {"GetInteger of a Long", [] { Long(1).GetInteger(); }, errTypeMismatch},
    };
    for (const auto& c : cases) EXPECT_EQ(mwtest::ErrorNumber(c.call), c.error) << c.what;
}

TEST(RuntimeVariant, CStrWritesNumbersLikeTheOriginal) {
    struct Case {
        Variant in;
        const char* expected;
    };
    // A Double is written with at most 15 significant digits and a Single with at most 7. When the
    // whole part needs more digits than that, the exponent form is used: 1234567 stays plain as a
    // Single, but 16777216 becomes 1.677722E+07. The exponent has a sign and at least two digits,
    // and negative zero loses its sign.
    const Case cases[] = {
        {0.1, "0.1"},
        {1.5, "1.5"},
        {100.0, "100"},
        {1e20, "1E+20"},
        {0.1f, "0.1"},
        {1e-5, "1E-05"},
        {1.5e-7, "1.5E-07"},
        {0.0001, "0.0001"},
        {-0.0, "0"},
        {0.0, "0"},
        {-2.25, "-2.25"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {1e100, "1E+100"},
        {-1.5e-300, "-1.5E-300"},
        {1.0f / 3.0f, "0.3333333"},
        {16777216.0f, "1.677722E+07"},
        {1234567.0f, "1234567"},
        {Integer(-32768), "-32768"},
        {Long(2147483647), "2147483647"},
        {true, "True"},
        {false, "False"},
        {Variant(), ""},
        {"as is", "as is"},
    };
    for (const auto& c : cases) EXPECT_EQ(CStr(c.in), c.expected) << TypeName(c.in);
}

TEST(RuntimeVariant, CStrOfDates) {
    struct Case {
        DateTime at;
        const char* expected;
    };
    // A time of midnight is left out, and so is the date when it is day zero, 12/30/1899. When
    // both are zero the time is written, so the text is never empty.
    const Case cases[] = {
        {{2024, 3, 5, 14, 7, 9, 0}, "3/5/2024 2:07:09 PM"},
        {{2024, 3, 5, 0, 0, 0, 0}, "3/5/2024"},
        {{1899, 12, 30, 0, 0, 0, 0}, "12:00:00 AM"},
        {{1899, 12, 30, 12, 30, 0, 0}, "12:30:00 PM"},
        {{1899, 12, 29, 6, 0, 0, 0}, "12/29/1899 6:00:00 AM"},
        {{2000, 12, 31, 23, 59, 59, 600}, "1/1/2001"},  // rounds to the nearest second
        {{2000, 1, 1, 0, 0, 0, 400}, "1/1/2000"},
    };
    for (const auto& c : cases) EXPECT_EQ(CStr(Date(ToOADate(c.at))), c.expected);
}

TEST(RuntimeVariant, AutomationDatesRoundTrip) {
    struct Case {
        DateTime at;
        double oa;
    };
    // The whole part counts days from 12/30/1899 and the fraction is the time of day. For negative
    // values the fraction keeps its own direction: -1.25 is one day back plus 0.25 of a day, which
    // is 6:00 on 12/29 and not 18:00 on 12/28.
    const Case cases[] = {
        {{1899, 12, 30, 0, 0, 0, 0}, 0.0},
        {{1900, 1, 1, 12, 0, 0, 0}, 2.5},
        {{2000, 1, 1, 0, 0, 0, 0}, 36526.0},
        {{2000, 2, 29, 18, 0, 0, 0}, 36585.75},
        {{1899, 12, 29, 6, 0, 0, 0}, -1.25},  // before the epoch the time still counts forward
        {{1899, 12, 29, 0, 0, 0, 0}, -1.0},
        {{100, 1, 1, 0, 0, 0, 0}, -657434.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(ToOADate(c.at), c.oa);
        EXPECT_EQ(FromOADate(c.oa), c.at) << c.oa;
    }
    // A millisecond is 1/86,400,000 of a day, which a double cannot hold exactly, so the way back
    // has to round to reach 589 again.
    const DateTime withMs{2023, 7, 14, 9, 26, 53, 589};
    EXPECT_EQ(FromOADate(ToOADate(withMs)), withMs);
    // Fields past their range roll over as date arithmetic does.
    EXPECT_EQ(FromOADate(ToOADate({2023, 13, 1, 24, 0, 0, 0})), (DateTime{2024, 1, 2, 0, 0, 0, 0}));
}

TEST(RuntimeVariant, CDateReadsTheTextsCStrWrites) {
    // The samples cover the text forms of CStr: date with time, date alone, and time alone, which
    // must come back as day zero.
    const DateTime samples[] = {
        {2024, 3, 5, 14, 7, 9, 0}, {2024, 3, 5, 0, 0, 0, 0}, {1899, 12, 30, 0, 0, 1, 0}, {1999, 12, 31, 12, 0, 0, 0}};
    for (const auto& at : samples) {
        const Variant d = Date(ToOADate(at));
        EXPECT_DOUBLE_EQ(CDate(CStr(d)).OADate, d.GetDate().OADate) << CStr(d);
    }
    EXPECT_EQ(FromOADate(CDate("2024-03-05 08:15").OADate), (DateTime{2024, 3, 5, 8, 15, 0, 0}));
    // 12 AM is hour 0, so the value is 0.0 and not half a day.
    EXPECT_EQ(FromOADate(CDate("12:00 AM").OADate), (DateTime{1899, 12, 30, 0, 0, 0, 0}));
    EXPECT_DOUBLE_EQ(CDate(1.5).OADate, 1.5);
}

TEST(RuntimeVariant, CBool) {
    struct Case {
        Variant in;
        bool expected;
    };
    // Text may be a number or one of the words true and false, in any case and with blanks around
    // it. Any number other than zero is true, even 1e-300, so the value must not be rounded to a
    // whole number first.
    const Case cases[] = {
        {"true", true}, {"True", true}, {" FALSE ", false}, {"0", false},  {"-1", true},
        {"0.0", false}, {"2.5", true},  {Variant(), false}, {0.0, false},  {Integer(3), true},
        {"&H0", false}, {1e-300, true},
    };
    for (const auto& c : cases) EXPECT_EQ(CBool(c.in), c.expected) << CStr(c.in);
}

TEST(RuntimeVariant, ValReadsTheNumberAtTheStart) {
    struct Case {
        const char* in;
        double expected;
    };
    // Blanks are skipped even between digits, so " 1 2 3" is 123, and reading stops at the first
    // character that cannot continue the number. An exponent without digits is ignored, and D
    // works like E, so "2D2" is 200. Hex text of up to four digits is signed 16-bit and
    // "&HFFFFFFFF" is signed 32-bit, but "&H10000" is 65536.
    const Case cases[] = {
        {"12abc", 12},     {" 1 2 3", 123},   {"&H1F", 31},      {"&h1f", 31},    {"&O17", 15},
        {"&HFFFF", -1},    {"&H10000", 65536}, {"&HFFFFFFFF", -1}, {"&HZ", 0},     {"", 0},
        {"abc", 0},        {"-3.5kg", -3.5},  {"1.2.3", 1.2},    {"1e3x", 1000},  {"1e", 1},
        {"2D2", 200},      {".5", 0.5},       {"\t7", 7},        {"- 4", -4},     {"1,5", 1},
        {"1e-400", 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.in), c.expected) << c.in;
    // Too large a number is an error, although one too small to hold, such as 1e-400, quietly
    // becomes 0.
    EXPECT_EQ(mwtest::ErrorNumber([] { Val("1e400"); }), errOverflow);
}

TEST(RuntimeVariant, IsNumericAndTypeName) {
    // An Empty Variant counts as numeric, but the empty text further down does not.
    EXPECT_TRUE(IsNumeric(Variant()));
    EXPECT_TRUE(IsNumeric(true));
    EXPECT_TRUE(IsNumeric(" 12.5 "));
    EXPECT_TRUE(IsNumeric("&HFF"));
    EXPECT_TRUE(IsNumeric("-1E-3"));
    EXPECT_FALSE(IsNumeric("12abc"));
    EXPECT_FALSE(IsNumeric(""));
    // Text beyond the Double range gives False here, where CDbl raises an overflow.
    EXPECT_FALSE(IsNumeric("1e400"));
    EXPECT_FALSE(IsNumeric(Null));
    // A Date is not numeric even though CInt and CLng accept one.
    EXPECT_FALSE(IsNumeric(Date(1)));
    EXPECT_FALSE(IsNumeric(std::make_shared<Thing>()));

    struct Case {
        Variant in;
        const char* name;
        VarType type;
    };
    // An object Variant reports the class name of its object. An empty reference reports "Nothing"
    // but still has the type Object, which sets it apart from Empty.
    const Case cases[] = {
        {Variant(), "Empty", VarType::Empty},      {Null, "Null", VarType::Null},
        {true, "Boolean", VarType::Boolean},       {Integer(1), "Integer", VarType::Integer},
        {Long(1), "Long", VarType::Long},          {1.0f, "Single", VarType::Single},
        {1.0, "Double", VarType::Double},          {Date(1), "Date", VarType::Date},
        {"x", "String", VarType::String},          {std::make_shared<Thing>(), "CThing", VarType::Object},
        {ObjectRef(), "Nothing", VarType::Object},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TypeName(c.in), c.name);
        EXPECT_EQ(c.in.Type(), c.type) << c.name;
    }
}

TEST(RuntimeVariant, CVarTakesTheNarrowestNumber) {
    struct Case {
        const char* text;
        const char* type;
        const char* value;
    };
    // The value decides the type, not the spelling: "1.0" is a whole number and becomes an
    // Integer, "1E5" exceeds 32767 and becomes a Long, and 3000000000 exceeds the Long range and
    // becomes a Double. Text that is not a number stays a String unchanged.
    const Case cases[] = {
        {"12", "Integer", "12"},         {"-32768", "Integer", "-32768"}, {"32768", "Long", "32768"},
        {"1.0", "Integer", "1"},         {"2.5", "Double", "2.5"},        {"3000000000", "Double", "3000000000"},
        {"&HFFFF", "Integer", "-1"},     {"1E5", "Long", "100000"},       {"12abc", "String", "12abc"},
        {"", "String", ""},              {"#TRUE#", "String", "#TRUE#"},
    };
    for (const auto& c : cases) {
        const Variant v = CVar(c.text);
        EXPECT_EQ(TypeName(v), c.type) << c.text;
        EXPECT_EQ(CStr(v), c.value) << c.text;
    }
}

TEST(RuntimeVariant, VarEqualsAndVarCompare) {
    auto thing = std::make_shared<Thing>();
    struct Case {
        Variant a, b;
        bool equal;
        int order;  // VarCompare(a, b)
    };
    const Case cases[] = {
        {Integer(1), 1.0, true, 0},
        {true, Integer(-1), true, 0},
        {Variant(), 0.0, true, 0},
        {Variant(), "", true, 0},
        {Variant(), Variant(), true, 0},
        {Variant(), Integer(1), false, -1},
        {Long(2), 1.5, false, 1},
        {"abc", "abc", true, 0},
        {"abc", "ABC", false, 1},
        {"a", "b", false, -1},
        {"\xE9", "z", false, 1},  // bytes compare unsigned
        {1.0, "1", false, -1},    // a number sorts before a text
        {"1", Integer(1), false, 1},
        {0.1f, 0.1, false, 1},    // a Single is compared at its own precision
        {Date(2), Long(2), true, 0},
    };
    // Both functions run with the operands swapped too: equality must not change, and the order
    // must change its sign.
    for (const auto& c : cases) {
        SCOPED_TRACE(TypeName(c.a) + " vs " + TypeName(c.b));
        EXPECT_EQ(VarEquals(c.a, c.b), c.equal);
        EXPECT_EQ(VarEquals(c.b, c.a), c.equal);
        EXPECT_EQ(VarCompare(c.a, c.b), c.order);
        EXPECT_EQ(VarCompare(c.b, c.a), -c.order);
    }
    // Null is equal to nothing, not even to itself, and asking for its order is an error.
    EXPECT_FALSE(VarEquals(Null, Null));
    EXPECT_FALSE(VarEquals(Null, Variant()));
    EXPECT_EQ(mwtest::ErrorNumber([] { VarCompare(Null, 1.0); }), errInvalidUseOfNull);
    // Objects are equal only when they are the same instance; two separate Things differ.
    EXPECT_TRUE(VarEquals(thing, thing));
    EXPECT_FALSE(VarEquals(thing, std::make_shared<Thing>()));
    EXPECT_FALSE(VarEquals(thing, Variant()));

    EXPECT_TRUE(TextEquals(Integer(1), "1"));
    EXPECT_TRUE(TextEquals(true, "True"));
    // Null counts as an empty text here, although CStr(Null) raises an error.
    EXPECT_TRUE(TextEquals(Null, ""));
    EXPECT_TRUE(TextEquals(Variant(), Null));
    EXPECT_FALSE(TextEquals(1.5, "1.50"));
}

TEST(RuntimeVariant, VBErrorCarriesTheStandardText) {
    try {
        Raise(errTypeMismatch, "CThing.Load");
        // Reached only if Raise returns without throwing.
        FAIL();
    } catch (const VBError& e) {
        EXPECT_EQ(e.Number, 13);
        EXPECT_EQ(e.Description, "Type mismatch");
        EXPECT_EQ(e.Source, "CThing.Load");
        EXPECT_STREQ(e.what(), "Type mismatch");
    }
    try {
        Raise(13081, "Subclass", "Own text");
    } catch (const VBError& e) {
        EXPECT_EQ(e.Description, "Own text");
    }
    try {
        Raise(31999);
    } catch (const VBError& e) {
        // An unknown number gets this general description, while StandardErrorText returns an
        // empty text for the same number.
        EXPECT_EQ(e.Description, "Application-defined or object-defined error");
    }
    EXPECT_STREQ(StandardErrorText(errDuplicateKey), "This key is already associated with an element of this collection");
    EXPECT_STREQ(StandardErrorText(errInvalidUseOfNull), "Invalid use of Null");
    EXPECT_STREQ(StandardErrorText(31999), "");
}

// Numbers must read and write with "." even when the user's locale uses a decimal comma. The locale is
// compiled into a temporary folder; machines without the locale sources skip the test.
TEST(RuntimeVariant, NumbersIgnoreTheUserLocale) {
    // The process id keeps test programs running at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("mw-locale-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string cmd =
        "localedef -i de_DE -f UTF-8 " + (dir / "de_DE.UTF-8").string() + " >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) {
        // The folder is removed first because GTEST_SKIP returns from the test at once.
        std::filesystem::remove_all(dir);
        GTEST_SKIP() << "no locale sources to build a decimal-comma locale";
    }
    const char* oldPath = std::getenv("LOCPATH");
    // The value is copied because the setenv call below may invalidate the pointer from getenv.
    const std::string saved = oldPath ? oldPath : "";
    // LOCPATH must be set before setlocale, which looks there for the new locale.
    setenv("LOCPATH", dir.c_str(), 1);
    const bool switched = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    if (switched) {
        // Shows that the decimal comma is really in force; without it the checks below would pass
        // and prove nothing.
        EXPECT_STREQ(std::localeconv()->decimal_point, ",");
        EXPECT_EQ(CStr(1.5), "1.5");
        EXPECT_EQ(CStr(0.1f), "0.1");
        EXPECT_DOUBLE_EQ(CDbl("2.25"), 2.25);
        EXPECT_DOUBLE_EQ(Val("3.5"), 3.5);
        EXPECT_EQ(CInt("2.5"), 2);
    }
    // The locale belongs to the whole process, so it is set back to "C", the one a C++ program
    // starts with.
    std::setlocale(LC_ALL, "C");
    // A variable that was not set before is removed, not left behind as an empty value.
    if (oldPath) setenv("LOCPATH", saved.c_str(), 1);
    else unsetenv("LOCPATH");
    std::filesystem::remove_all(dir);
    if (!switched) GTEST_SKIP() << "decimal-comma locale did not load";
}
