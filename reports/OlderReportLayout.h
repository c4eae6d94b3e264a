#pragma once
// The older models' report layouts as tables: one row per control (kind, twips, caption or field, style),
// with the few cell styles their masters and tables use.

#include <initializer_list>

#include "platform/report/ActiveReport.h"

namespace reports {

enum class OlderCell {
    Caption,     // Arial 8.5 bold, black on light grey, bordered
    Value,       // Arial 8, black on white, bordered
    Bar,         // Arial Black 14.5 bold, white on black: a section heading
    PageTitle,   // Arial Black bold, at the right (size in the row)
    DocTitle,    // Arial Black 22 bold, at the right
    DocSubtitle, // Arial 20.5, at the right
    Company,     // Arial Black 16
    Contact,     // Arial 16
    Footer,      // Arial 8.5
    FooterNumber // Arial 8.5, centred
};

struct OlderLayoutRow {
    platform::ReportControlKind Kind;
    const char* Name;  // empty: named after the row's place in its section
    int Left, Top, Width, Height;
    const char* Text;  // a label's caption, a text box's field, a picture's file below the program folder
    OlderCell Style;
    double Size = 0;   // points, where the style leaves the size open
};

inline constexpr const char* kOlderReportLogo = "reports/logo-wide.svg";
inline constexpr int kOlderReportWidth = 10710;

void AddOlderLayoutRows(platform::ReportSection& section, std::initializer_list<OlderLayoutRow> rows);

} // namespace reports
