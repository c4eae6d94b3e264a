#include "wizard/LogicalStringCompare.h"

#include <cstddef>
#include <string_view>

#include "platform/runtime/Strings.h"

namespace LogicalStringCompare {
namespace {

// Only the ten ASCII digits count; signs, decimal points and other scripts' digits go to the text order.
bool IsDigitChar(std::string_view text) { return !text.empty() && vb::IsAsciiDigit(text.front()); }

// The digit run that starts at pos, without its leading zeros (so "007" and "7" are the same number);
// pos moves to the first character after the whole run.
std::string_view SignificantDigitRun(const std::string& text, std::size_t& pos) {
    const std::size_t start = pos;
    while (pos < text.size() && vb::IsAsciiDigit(text[pos])) ++pos;
    std::size_t first = start;
    while (first < pos && text[first] == '0') ++first;
    return std::string_view(text).substr(first, pos - first);
}

// Runs of any length compare by value: without leading zeros the longer run is the greater number, and
// runs of equal length compare digit by digit. No fixed-width integer is involved, so nothing overflows.
int CompareDigitRuns(std::string_view first, std::string_view second) {
    if (first.size() != second.size()) return first.size() < second.size() ? -1 : 1;
    const int order = first.compare(second);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

}  // namespace

int LogicalCompare(const std::string& first, const std::string& second) {
    std::size_t i = 0;
    std::size_t k = 0;
    while (i < first.size() && k < second.size()) {
        const std::string_view a = std::string_view(first).substr(i, 1);
        const std::string_view b = std::string_view(second).substr(k, 1);
        if (IsDigitChar(a) && IsDigitChar(b)) {
            const std::string_view runA = SignificantDigitRun(first, i);
            const std::string_view runB = SignificantDigitRun(second, k);
            const int order = CompareDigitRuns(runA, runB);
            if (order != 0) return order;
            continue;
        }
        // Letters fold to lower case (Windows-1252 accented ones too) and then compare by code, the same
        // on every machine; folding down rather than up puts blanks and most punctuation before letters.
        const int order = vb::StrComp(std::string(a), std::string(b), vb::vbTextCompare);
        if (order != 0) return order < 0 ? -1 : 1;
        ++i;
        ++k;
    }
    // The whole lengths decide, not what is left over, so leading zeros count: "Mic 01" after "Mic 1".
    if (first.size() == second.size()) return 0;
    return first.size() < second.size() ? -1 : 1;
}

}  // namespace LogicalStringCompare
