/*
 * Converts stored values to Booleans, numbers and cell texts, with conversion errors caught and
 * returned as no value. OnOffText and StoredFlag build on StoredBoolean, and EnumText on
 * StoredNumber.
 */
#include "reports/ReportValueText.h"

namespace reports {

std::optional<bool> StoredBoolean(const vb::Variant& stored) {
    // Stored texts come back as text, so an empty text is an empty value too.
    if (stored.IsEmpty() || (stored.IsString() && vb::CStr(stored).empty())) return false;
    try {
        return vb::CBool(stored);
    } catch (const vb::VBError&) {
        return std::nullopt;
    }
}

std::string OnOffText(const vb::Variant& stored) {
    const std::optional<bool> on = StoredBoolean(stored);
    // No Boolean gives an empty cell, whereas an empty value has already become false and prints
    // "Off".
    return !on ? "" : *on ? "On" : "Off";
}

std::optional<double> StoredNumber(const vb::Variant& stored) {
    try {
        if (!vb::IsNumeric(stored)) return std::nullopt;
        return vb::CDbl(stored);
    } catch (const vb::VBError&) {
        return std::nullopt;
    }
}

std::optional<std::int16_t> StoredInteger(const vb::Variant& stored) {
    try {
        if (!vb::IsNumeric(stored)) return std::nullopt;
        // A numeric value can still fail here: 40000 does not fit 16 bits, and the overflow error
        // ends as no value.
        return vb::CInt(stored);
    } catch (const vb::VBError&) {
        return std::nullopt;
    }
}

bool StoredFlag(const vb::Variant& stored) { return !stored.IsNull() && StoredBoolean(stored).value_or(false); }

std::string EnumText(const vb::Variant& stored, const std::vector<ReportEnumEntry>& entries) {
    const std::optional<double> number = StoredNumber(stored);
    if (!number) return {};
    for (const ReportEnumEntry& e : entries)
        if (e.value == *number) return e.text;
    return {};
}

bool PolarityReversed(const std::string& polarity, int pin) {
    // With "010", pin 2 reads the character at index 1 and is reversed, while pins 0 and 4 fall
    // outside and are not.
    return pin >= 1 && static_cast<std::size_t>(pin) <= polarity.size() && polarity[pin - 1] == '1';
}

} // namespace reports
