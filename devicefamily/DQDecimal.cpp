/*
 * Scans the text once from left to right, gathering a 64-bit whole part and two facts about the
 * fraction, then rounds and applies the sign. Both public functions are one template at two
 * widths, and the range check there comes last, on the rounded value.
 */
#include "devicefamily/DQDecimal.h"

#include <limits>
#include <string>

#include "platform/runtime/Strings.h"
#include "platform/runtime/VBError.h"

namespace {

[[noreturn]] void NoNumber(std::string_view text) {
    throw vb::VBError(vb::errTypeMismatch,
                      "Type mismatch: \"" + std::string(text) + "\" is no decimal number", "DQDecimal");
}

// The rounded value, saturated far outside every target range so that long digit runs cannot overflow.
std::int64_t ReadRounded(std::string_view text) {
    // The whole part stops growing at 2^40, which is beyond 32 bits yet leaves room for one more
    // factor of ten. Further digits are still consumed, so a long run ends as overflow and not as
    // type mismatch.
    constexpr std::int64_t kSaturated = std::int64_t{1} << 40;
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    std::int64_t whole = 0;
    bool anyDigit = false;
    for (; i < text.size() && vb::IsAsciiDigit(text[i]); ++i) {
        anyDigit = true;
        if (whole < kSaturated) whole = whole * 10 + (text[i] - '0');
    }
    // Rounding needs the first fraction digit and whether anything non-zero follows it.
    int firstFraction = -1;
    bool laterNonZero = false;
    if (i < text.size() && text[i] == '.') {
        ++i;
        for (; i < text.size() && vb::IsAsciiDigit(text[i]); ++i) {
            anyDigit = true;
            if (firstFraction < 0)
                firstFraction = text[i] - '0';
            else if (text[i] != '0')
                laterNonZero = true;
        }
    }
    // A lone "-" or "." has no digit and ends here.
    if (!anyDigit || i != text.size()) NoNumber(text);
    // "2.5" gives 2, "3.5" gives 4 and "2.51" gives 3.
    const bool up = firstFraction > 5 || (firstFraction == 5 && (laterNonZero || whole % 2 == 1));
    if (up) ++whole;
    // The sign comes after rounding, so "-2.5" gives -2.
    return negative ? -whole : whole;
}

template <typename T> T ReadDecimal(std::string_view text) {
    const std::int64_t value = ReadRounded(text);
    // "32767.5" has become 32768 here and overflows 16 bits.
    if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
        throw vb::VBError(vb::errOverflow, "Overflow: \"" + std::string(text) + "\"", "DQDecimal");
    return static_cast<T>(value);
}

} // namespace

std::int16_t DQDecimal16(std::string_view text) {
    return ReadDecimal<std::int16_t>(text);
}

std::int32_t DQDecimal32(std::string_view text) {
    return ReadDecimal<std::int32_t>(text);
}
