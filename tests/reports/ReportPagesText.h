#pragma once
// Reading a report's pages as the engine drew them: the texts of a page and its footer line.

#include <regex>
#include <string>
#include <vector>

#include "platform/report/ActiveReport.h"

namespace mwtest {

// The cell colours of the crosspoint and bus tables, as the pages draw them (0x00BBGGRR; greys read alike).
inline constexpr std::uint32_t kCellWhite = 0xFFFFFF, kCellSilver = 0xC0C0C0, kCellGrey = 0x808080,
                               kCellDarkGrey = 0x404040, kCellLightGrey = 0xE0E0E0;

// Positions on a page match within half a twip.
inline bool NearTwips(double a, double b) { return a > b - 0.5 && a < b + 0.5; }

// A text to find as it stands inside a regular expression.
inline std::string RegexEscaped(const std::string& text) {
    return std::regex_replace(text, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
}

inline std::vector<std::string> PageTexts(const platform::ActiveReport& report, int index) {
    std::vector<std::string> texts;
    for (const auto& op : report.Pages().Item(index).Ops)
        if (op.kind == platform::ReportDrawOp::Kind::Text && !op.text.empty()) texts.push_back(op.text);
    return texts;
}

inline bool PageHas(const platform::ActiveReport& report, int index, const std::string& text) {
    for (const std::string& t : PageTexts(report, index))
        if (t == text) return true;
    return false;
}

// The text of the footer field (the left-most text of the page's last band) and "Page n of N".
inline std::string PageFooter(const platform::ActiveReport& report, int index) {
    std::string footer, number, count;
    for (const auto& op : report.Pages().Item(index).Ops) {
        if (op.kind != platform::ReportDrawOp::Kind::Text || op.y1 < 15840 - 525 - 450) continue;
        if (op.x1 == 720) footer = op.text;
        if (op.x1 == 720 + 9720) number = op.text;
        if (op.x1 == 720 + 10350) count = op.text;
    }
    return footer + " | " + number + " of " + count;
}

// Every page's footer, in page order.
inline std::vector<std::string> PageFooters(const platform::ActiveReport& report) {
    std::vector<std::string> footers;
    for (int i = 0; i < report.Pages().Count(); ++i) footers.push_back(PageFooter(report, i));
    return footers;
}

// Where a text first prints: its page (0-based) and top in twips; page -1 when nowhere.
struct PageTextAt {
    int Page = -1;
    double Top = 0;
};

inline PageTextAt FindPageText(const platform::ActiveReport& report, const std::string& text) {
    for (int p = 0; p < report.Pages().Count(); ++p)
        for (const auto& op : report.Pages().Item(p).Ops)
            if (op.kind == platform::ReportDrawOp::Kind::Text && op.text == text) return {p, op.y1};
    return {};
}

} // namespace mwtest
