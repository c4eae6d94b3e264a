/*
 * Turns the text of file values into range-checked numbers and flags. The readers trim the text,
 * parse it and then either return a value or leave through RefuseFileValue, whose exception has no
 * line or element yet; ReadElementValues adds both as the error passes through it.
 */
#include "wizard/FileValues.h"

#include <cmath>
#include "platform/runtime/Strings.h"
#include "platform/runtime/Variant.h"

namespace wizardxml {
namespace {

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    // For " 12 " the first position is 1 and the last 2, so two characters are kept.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The value as the message shows it: quoted, and cut short when a file holds a long one.
std::string Shown(const std::string& text) {
    constexpr std::size_t kShownLength = 40;
    if (text.size() <= kShownLength) return "\"" + text + "\"";
    return "\"" + text.substr(0, kShownLength) + "...\"";
}

std::string RangeText(ValueRange range) { return std::to_string(range.min) + " to " + std::to_string(range.max); }

// With the range 0 to 20, a value of 25 gives the reason: "25" is outside 0 to 20.
[[noreturn]] void RefuseOutside(const std::string& field, const std::string& text, ValueRange range) {
    RefuseFileValue(field, Shown(text) + " is outside " + RangeText(range) + ".");
}

}  // namespace

std::string BadFileValue::Where() const {
    return "Line " + std::to_string(line) + ", element \"" + element + "\", " + field;
}

ValueRange InputGainRange(std::int32_t signalClass) {
    switch (signalClass) {
    case 1:
    case 2: return {0, 30};
    case 3:
    case 4:
    case 9: return {0, 20};
    case 5:
    case 6: return {-100, 20};
    default: return {-100, 30};  // no class to tell the channel by: whatever some input channel takes
    }
}

std::string AttributeField(const std::string& name) { return "attribute \"" + name + "\""; }

void RefuseFileValue(const std::string& field, const std::string& reason) { throw BadFileValue{field, reason, 0, {}}; }

std::int32_t FileWholeNumber(const std::string& field, const std::string& text, ValueRange range) {
    const std::string value = Trimmed(text);
    double number = 0;
    if (!vb::TryParseNumber(value, number) || !std::isfinite(number))
        RefuseFileValue(field, Shown(value) + " is not a number.");
    if (number != std::floor(number)) RefuseFileValue(field, Shown(value) + " is not a whole number.");
    // Compared as doubles before the cast, because converting a double that does not fit into 32
    // bits is undefined.
    if (number < range.min || number > range.max) RefuseOutside(field, value, range);
    return static_cast<std::int32_t>(number);
}

std::int32_t FileRoundedNumber(const std::string& field, const std::string& text, ValueRange range) {
    const std::string value = Trimmed(text);
    double number = 0;
    if (!vb::TryParseNumber(value, number) || !std::isfinite(number))
        RefuseFileValue(field, Shown(value) + " is not a number.");
    const double rounded = std::nearbyint(number);  // the default rounding: halves to the even neighbour
    // The range applies to the rounded value: with a maximum of 20, the text 20.4 is taken as 20,
    // while 20.6 becomes 21 and is refused.
    if (rounded < range.min || rounded > range.max) RefuseOutside(field, value, range);
    return static_cast<std::int32_t>(rounded);
}

bool FileBoolean(const std::string& field, const std::string& text) {
    const std::string value = Trimmed(text);
    const std::string word = vb::LCase(value);
    if (word == "true") return true;
    if (word == "false") return false;
    double number = 0;
    if (vb::TryParseNumber(value, number) && std::isfinite(number)) return number != 0;
    RefuseFileValue(field, Shown(value) + " is not true, false or a number.");
}

}  // namespace wizardxml
