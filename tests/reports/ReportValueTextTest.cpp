// The value texts of the report tables, odd stored values included: none of them may end a report.

#include <gtest/gtest.h>

#include "reports/ReportValueText.h"

// Runs tables of stored variants through the converters that give report cells their text and
// numbers. Each test pairs a stored value with its expected result, and a value that can't be read
// must give an empty text or no number instead of an exception.
TEST(ReportValueText, OnOffReadsTheValueAsABooleanAndAnOddOneAsAnEmptyCell) {
    struct Case {
        vb::Variant stored;
        const char* text;
    };
    // An empty string counts as Off here, unlike Null and "maybe", which leave the cell blank.
    const Case cases[] = {
        {vb::Variant(), "Off"},          {vb::Variant("True"), "On"},   {vb::Variant("False"), "Off"},
        {vb::Variant("1"), "On"},        {vb::Variant("0"), "Off"},     {vb::Variant("-1"), "On"},
        {vb::Variant(true), "On"},       {vb::Integer(0), "Off"},       {vb::Variant("maybe"), ""},
        {vb::Variant(vb::Null), ""},     {vb::Variant(""), "Off"},
    };
    for (const Case& c : cases) EXPECT_EQ(reports::OnOffText(c.stored), c.text) << vb::TypeName(c.stored);
}

TEST(ReportValueText, EnumerationMatchesTheValueAsANumberAndPrintsNothingOtherwise) {
    // No entry has the value 0, so an empty variant finds no match in this list and prints
    // nothing.
    const std::vector<reports::ReportEnumEntry> modes{{1, "Off"}, {2, "Conference"}, {3, "Lecture"}, {4, "Room"}};
    struct Case {
        vb::Variant stored;
        const char* text;
    };
    // Blanks around a number are ignored, but "2.5" is not rounded to 2, so it doesn't print
    // Conference.
    const Case cases[] = {
        {vb::Variant("2"), "Conference"}, {vb::Variant("4"), "Room"}, {vb::Long(1), "Off"},
        {vb::Variant(" 3 "), "Lecture"},  {vb::Variant("5"), ""},     {vb::Variant("x"), ""},
        {vb::Variant(vb::Null), ""},      {vb::Variant("2.5"), ""},   {vb::Variant(), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(reports::EnumText(c.stored, modes), c.text) << vb::TypeName(c.stored);
    EXPECT_EQ(reports::EnumText(vb::Variant(), {{0, "Zero"}}), "Zero");  // an empty value reads as 0
}

TEST(ReportValueText, StoredNumbersReadAsTheDeviceHoldsThemOrNotAtAll) {
    struct Case {
        vb::Variant stored;
        std::optional<double> number;
        std::optional<std::int16_t> whole;
    };
    // The whole number must fit 16 bits: 70000 is above 32767, so it survives only as a double.
    // -2.5 becomes -2, not -3. An empty variant reads as 0, while an empty string gives no number.
    const Case cases[] = {
        {vb::Variant(), 0.0, 0},                        {vb::Variant("7"), 7.0, 7},
        {vb::Variant("-2.5"), -2.5, -2},                {vb::Variant(70000.0), 70000.0, std::nullopt},
        {vb::Variant("abc"), std::nullopt, std::nullopt}, {vb::Variant(""), std::nullopt, std::nullopt},
        {vb::Variant(vb::Null), std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reports::StoredNumber(c.stored), c.number) << vb::TypeName(c.stored);
        EXPECT_EQ(reports::StoredInteger(c.stored), c.whole) << vb::TypeName(c.stored);
    }
}
