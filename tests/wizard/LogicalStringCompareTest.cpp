// The wizard's name order: digit runs by value, other characters without regard to case, lengths last.

#include <gtest/gtest.h>

#include <string>

#include "wizard/LogicalStringCompare.h"

namespace mwtest {
namespace {

struct LogicalCompareCase {
    std::string first;
    std::string second;
    int expected;
};

class LogicalCompareOrder : public ::testing::TestWithParam<LogicalCompareCase> {};

TEST_P(LogicalCompareOrder, GivesTheSignBothWays) {
    const auto& c = GetParam();
    EXPECT_EQ(LogicalCompare(c.first, c.second), c.expected) << '"' << c.first << "\" vs \"" << c.second << '"';
    // The order must be antisymmetric, or a sort by it is not a sort.
    EXPECT_EQ(LogicalCompare(c.second, c.first), -c.expected) << "reversed";
}

INSTANTIATE_TEST_SUITE_P(
    Names, LogicalCompareOrder,
    ::testing::Values(
        LogicalCompareCase{"Mic 2", "Mic 10", -1}, LogicalCompareCase{"Mic 10", "Mic 9", 1},
        LogicalCompareCase{"mic 1", "MIC 1", 0}, LogicalCompareCase{"a", "B", -1}, LogicalCompareCase{"", "", 0},
        LogicalCompareCase{"", "a", -1}, LogicalCompareCase{"Zone", "Zone 1", -1},
        LogicalCompareCase{"Mic 01", "Mic 1", 1}, LogicalCompareCase{"a1b", "a1c", -1},
        LogicalCompareCase{"x9y", "x10", -1}, LogicalCompareCase{"1", "a", -1}, LogicalCompareCase{"a 1", "a1", -1},
        LogicalCompareCase{"Codec L", "Codec R", -1},
        // Runs past the 16-bit range still compare by value, however long they are.
        LogicalCompareCase{"Mic 40000", "Mic 39999", 1}, LogicalCompareCase{"Mic 32768", "Mic 32767", 1},
        LogicalCompareCase{"Box 123456789012345678901", "Box 123456789012345678902", -1},
        LogicalCompareCase{"Box 99999999999999999999", "Box 100000000000000000000", -1},
        LogicalCompareCase{"S/N 4000012 left", "S/N 4000012 right", -1},
        // Leading zeros do not make a number greater, only the text longer.
        LogicalCompareCase{"Mic 0012", "Mic 12", 1}, LogicalCompareCase{"Mic 0009", "Mic 10", -1},
        LogicalCompareCase{"Mic 0", "Mic 00", -1},
        // Windows-1252 letters fold too (e acute, S caron); blanks and underscores come before letters.
        LogicalCompareCase{"\xE9", "\xC9", 0}, LogicalCompareCase{"\x9A" "a", "\x8A" "A", 0},
        LogicalCompareCase{"_a", "a", -1}, LogicalCompareCase{"Mic A", "Mic_A", -1},
        // Digits of no other kind count: a sign or a decimal point is a character of the text.
        LogicalCompareCase{"-5", "-10", -1}, LogicalCompareCase{"1.5", "1.10", -1}));

}  // namespace
}  // namespace mwtest
