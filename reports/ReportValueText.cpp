#include "reports/ReportValueText.h"

namespace reports {

std::string OnOffText(const vb::Variant& stored) {
    // Stored texts come back as text, so an empty text is an empty value too.
    if (stored.IsEmpty() || (stored.IsString() && vb::CStr(stored).empty())) return "Off";
    try {
        return vb::CBool(stored) ? "On" : "Off";
    } catch (const vb::VBError&) {
        return {};
    }
}

bool StoredFlag(const vb::Variant& stored) {
    if (stored.IsEmpty() || stored.IsNull()) return false;
    try {
        return vb::CBool(stored);
    } catch (const vb::VBError&) {
        return false;
    }
}

std::string EnumText(const vb::Variant& stored, const std::vector<ReportEnumEntry>& entries) {
    double number = 0;
    try {
        if (!vb::IsNumeric(stored)) return {};
        number = vb::CDbl(stored);
    } catch (const vb::VBError&) {
        return {};
    }
    for (const ReportEnumEntry& e : entries)
        if (e.value == number) return e.text;
    return {};
}

bool PolarityReversed(const std::string& polarity, int pin) {
    return pin >= 1 && static_cast<std::size_t>(pin) <= polarity.size() && polarity[pin - 1] == '1';
}

} // namespace reports
