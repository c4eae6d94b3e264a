/*
 * Builds the sections and columns of the list reports from short column tables. Both functions
 * pair a caption in a header band with a text box in the detail band at the same left edge and
 * width, and create them through AddLayoutRow. AddThreeColumnList adds its own sections, while
 * AddGridColumns fills two that the caller supplies.
 */
#include "reports/ReportListLayout.h"

#include <string>

#include "reports/ReportLayout.h"

namespace reports {

void AddThreeColumnList(platform::ActiveReport& report, const ReportListColumn (&columns)[3], int footerHeight) {
    // Each column starts where the one before it ends: 90 + 3960 = 4050 and 4050 + 3240 = 7290.
    static constexpr int kLefts[] = {90, 4050, 7290};
    static constexpr int kWidths[] = {3960, 3240, 3330};
    auto& header = report.AddSection(platform::ReportSectionKind::GroupHeader, "GroupHeader1", 390);
    auto& detail = report.AddSection(platform::ReportSectionKind::Detail, "Detail", 285);
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        // The temporary name string lives until the call ends, and AddLayoutRow copies it, so
        // passing its c_str() here is sound.
        AddLayoutRow(header, {platform::ReportControlKind::Label, ("lblColumn" + n).c_str(), kLefts[i], 90, kWidths[i],
                              270, columns[i].Caption, ReportStyle::Caption});
        AddLayoutRow(detail, {platform::ReportControlKind::TextBox, ("txtColumn" + n).c_str(), kLefts[i], 0, kWidths[i],
                              270, columns[i].Field, ReportStyle::Value});
    }
    report.AddSection(platform::ReportSectionKind::GroupFooter, "GroupFooter1", footerHeight);
}

void AddGridColumns(platform::ReportSection& header, platform::ReportSection& detail,
                    std::initializer_list<ReportGridColumn> columns, int valueHeight, const ReportGridLook& look) {
    for (const ReportGridColumn& c : columns) {
        // Names come from the field, so a field "Gain" gives "lblGain" and "txtGain"; a field
        // listed twice would repeat both names.
        AddLayoutRow(header, {platform::ReportControlKind::Label, (std::string("lbl") + c.Field).c_str(), c.Left,
                              look.CaptionTop, c.Width, look.CaptionHeight, c.Caption, look.Caption});
        AddLayoutRow(detail, {platform::ReportControlKind::TextBox, (std::string("txt") + c.Field).c_str(), c.Left, 0,
                              c.Width, valueHeight, c.Field, look.Value});
    }
}

} // namespace reports
