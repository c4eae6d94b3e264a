/*
 * Checks how decimal text is read into 16 and 32 bits, including rounding, range limits and the
 * error numbers of refused text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "devicefamily/DQDecimal.h"
#include "platform/runtime/VBError.h"

namespace {

struct DecimalCase {
    std::string Text;
    std::optional<int> Value; // empty: the text is refused
    int Error = 0;
};

std::optional<int> Read16(const std::string& text, int& error) {
    try {
        return DQDecimal16(text);
    } catch (const vb::VBError& e) {
        // Turns the exception into a number, so accepted and refused texts fit one table.
        error = e.Number;
        return std::nullopt;
    }
}

TEST(DQDecimalTest, ReadsPlainDecimalsAndRefusesEverythingElse) {
    // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The range applies after
    // rounding, so -32768.5 is accepted as -32768, while 32767.5 becomes 32768 and overflows.
    // Error 13 is a type mismatch and 6 an overflow.
    const DecimalCase cases[] = {
        {"-20", -20},
        {"0", 0},
        {"  12", 12},
        {"+7", 7},
        {"32767", 32767},
        {"-32768", -32768},
        {"007", 7},
        {"2.5", 2},
        {"3.5", 4},
        {"-2.5", -2},
        {"-3.5", -4},
        {"2.51", 3},
        {"2.4999", 2},
        {"5.", 5},
        {".5", 0},
        {"1.50000", 2},
        {"32767.4", 32767},
        {"-32768.5", -32768},
        // what the devices never send
        {"", {}, 13},
        {" ", {}, 13},
        {"-", {}, 13},
        {".", {}, 13},
        {"1,000", {}, 13},
        {"1e3", {}, 13},
        {"&H10", {}, 13},
        {"0x10", {}, 13},
        {"12 ", {}, 13},
        {"- 1", {}, 13},
        {"1x", {}, 13},
        {"1.2.3", {}, 13},
        {"32768", {}, 6},
        {"-32769", {}, 6},
        {"32767.5", {}, 6},
        {"99999999999999999999999", {}, 6},
    };
    for (const auto& c : cases) {
        // Reset for each row, so an accepted text must also leave the error at 0.
        int error = 0;
        EXPECT_EQ(Read16(c.Text, error), c.Value) << '"' << c.Text << '"';
        EXPECT_EQ(error, c.Error) << '"' << c.Text << '"';
    }
}

TEST(DQDecimalTest, LongDecimalsHaveThirtyTwoBits) {
    EXPECT_EQ(DQDecimal32("300"), 300);
    EXPECT_EQ(DQDecimal32("100000"), 100000);
    EXPECT_EQ(DQDecimal32("-2147483648"), INT32_MIN);
    EXPECT_EQ(DQDecimal32("2147483647"), INT32_MAX);
    EXPECT_THROW(DQDecimal32("2147483648"), vb::VBError);
    EXPECT_THROW(DQDecimal32("3e5"), vb::VBError);
}

} // namespace
