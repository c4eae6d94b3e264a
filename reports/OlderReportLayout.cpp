#include "reports/OlderReportLayout.h"

#include <string>

namespace reports {

namespace {

struct OlderCellStyle {
    OlderCell Style;
    const char* Font;
    double Size;
    bool Bold;
    std::uint32_t Fore, Back;
    int BackStyle, Alignment, Border;
};

const OlderCellStyle kOlderCellStyles[] = {
    {OlderCell::Caption, "Arial", 8.5, true, 0x000000, 0xE0E0E0, 1, 0, platform::kReportBorderThin},
    {OlderCell::Value, "Arial", 8, false, 0x000000, 0xFFFFFF, 1, 0, platform::kReportBorderThin},
    {OlderCell::Bar, "Arial Black", 14.5, true, 0xFFFFFF, 0x000000, 1, 0, platform::kReportBorderNone},
    {OlderCell::PageTitle, "Arial Black", 12, true, 0x000000, 0xFFFFFF, 0, 1, platform::kReportBorderNone},
    {OlderCell::DocTitle, "Arial Black", 22, true, 0x000000, 0xFFFFFF, 0, 1, platform::kReportBorderNone},
    {OlderCell::DocSubtitle, "Arial", 20.5, false, 0x000000, 0xFFFFFF, 0, 1, platform::kReportBorderNone},
    {OlderCell::Company, "Arial Black", 16, false, 0x000000, 0xFFFFFF, 0, 0, platform::kReportBorderNone},
    {OlderCell::Contact, "Arial", 16, false, 0x000000, 0xFFFFFF, 0, 0, platform::kReportBorderNone},
    {OlderCell::Footer, "Arial", 8.5, false, 0x000000, 0xFFFFFF, 0, 0, platform::kReportBorderNone},
    {OlderCell::FooterNumber, "Arial", 8.5, false, 0x000000, 0xFFFFFF, 0, 2, platform::kReportBorderNone},
};

} // namespace

void AddOlderLayoutRows(platform::ReportSection& section, std::initializer_list<OlderLayoutRow> rows) {
    for (const OlderLayoutRow& row : rows) {
        const std::string name =
            row.Name && *row.Name ? row.Name : section.Name + "_" + std::to_string(section.Controls().size() + 1);
        platform::ReportControl& c = section.Add(row.Kind, name);
        c.Left = row.Left, c.Top = row.Top, c.Width = row.Width, c.Height = row.Height;
        if (row.Kind == platform::ReportControlKind::Label) c.Caption = row.Text ? row.Text : "";
        if (row.Kind == platform::ReportControlKind::TextBox) c.DataField = row.Text ? row.Text : "";
        if (row.Kind == platform::ReportControlKind::Picture) c.Picture = row.Text ? row.Text : "";
        for (const OlderCellStyle& s : kOlderCellStyles) {
            if (s.Style != row.Style) continue;
            c.Font.Name = s.Font;
            c.Font.Size = row.Size > 0 ? row.Size : s.Size;
            c.Font.Bold = s.Bold;
            c.ForeColor = s.Fore;
            c.BackColor = s.Back;
            c.BackStyle = s.BackStyle;
            c.Alignment = s.Alignment;
            c.BorderLeft = c.BorderTop = c.BorderRight = c.BorderBottom = s.Border;
        }
    }
}

} // namespace reports
