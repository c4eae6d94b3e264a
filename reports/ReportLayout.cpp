/*
 * Turns rows of layout data into styled report controls. AddLayoutRows passes its rows in order to
 * AddLayoutRow, which adds the control, places it, stores the text where its kind expects it and
 * applies a style from the table. ApplyMuteLook and SetReportBorders adjust a finished cell and
 * must come after the style, which sets the same weight, text colour and borders.
 */
#include "reports/ReportLayout.h"

#include <string>

namespace reports {

namespace {

// One row of the style table. A new ReportStyle needs a row here, or controls given that style
// keep the look they had.
struct ReportStyleRow {
    ReportStyle Style;
    const char* Font;
    double Size;
    bool Bold;
    std::uint32_t Fore, Back;
    // Alignment 1 is right and 2 is centred. Border is a single line style that goes to all four
    // sides; cells with differing sides use SetReportBorders afterwards.
    int BackStyle, Alignment, Border;
};

// Colours as the engine keeps them (0x00BBGGRR); the greys read the same either way.
const ReportStyleRow kReportStyles[] = {
    {ReportStyle::Plain, "Arial", 8, false, 0x000000, 0xFFFFFF, 0, 0, 0},
    {ReportStyle::PageTitle, "Arial Black", 12, true, 0x000000, 0xFFFFFF, 0, 1, 0},
    {ReportStyle::PageTitleSmall, "Arial Black", 11.5, true, 0x000000, 0xFFFFFF, 0, 1, 0},
    {ReportStyle::DocHeading, "Arial Black", 22, true, 0x000000, 0xFFFFFF, 0, 1, 0},
    {ReportStyle::SettingsDoc, "Arial", 20.5, false, 0x000000, 0xFFFFFF, 0, 1, 0},
    {ReportStyle::SettingsDocLarge, "Arial", 22, false, 0x000000, 0xFFFFFF, 0, 1, 0},
    {ReportStyle::Company, "Arial Black", 16, false, 0x000000, 0xFFFFFF, 0, 0, 0},
    {ReportStyle::Contact, "Arial", 16, false, 0x000000, 0xFFFFFF, 0, 0, 0},
    {ReportStyle::Caption, "Arial", 8.5, true, 0x000000, kReportCaptionGrey, 1, 0, 0},
    {ReportStyle::CaptionFramed, "Arial", 8.5, true, 0x000000, kReportCaptionGrey, 1, 0, platform::kReportBorderThin},
    {ReportStyle::Value, "Arial", 8, false, 0x000000, 0xFFFFFF, 0, 0, 0},
    {ReportStyle::ValueFramed, "Arial", 8, false, 0x000000, 0xFFFFFF, 1, 0, platform::kReportBorderThin},
    {ReportStyle::SmallCaptionFramed, "Arial", 7, true, 0x000000, kReportCaptionGrey, 1, 0, platform::kReportBorderThin},
    {ReportStyle::SmallValueFramed, "Arial", 7, false, 0x000000, 0xFFFFFF, 1, 0, platform::kReportBorderThin},
    {ReportStyle::Bar, "Arial Black", 14.5, true, 0xFFFFFF, 0x000000, 1, 0, 0},
    {ReportStyle::Title, "Arial Black", 14.5, true, 0x000000, 0xFFFFFF, 1, 0, 0},
    {ReportStyle::Footer, "Arial", 8.5, false, 0x000000, 0xFFFFFF, 0, 0, 0},
    {ReportStyle::FooterNumber, "Arial", 8.5, false, 0x000000, 0xFFFFFF, 0, 2, 0},
    {ReportStyle::Note, "Arial", 8.5, true, 0x000000, 0xFFFFFF, 0, 0, 0},
    {ReportStyle::LegendNotMuted, "Arial", 8.5, true, 0x000000, 0xFFFFFF, 1, 2, platform::kReportBorderThin},
    {ReportStyle::LegendMuted, "Arial", 8, false, 0xC0C0C0, 0xFFFFFF, 1, 2, platform::kReportBorderThin},
    {ReportStyle::LegendFixedBus, "Arial", 8, false, 0x000000, 0xC0C0C0, 1, 2, platform::kReportBorderThin},
    {ReportStyle::LegendAutomixer, "Arial", 8, false, 0x000000, 0x808080, 1, 2, platform::kReportBorderThin},
    {ReportStyle::LegendFixedMatrix, "Arial", 8, false, 0xC0C0C0, 0x404040, 1, 2, platform::kReportBorderThin},
};

} // namespace

// Searches the table from the top and stops at the first match. It overwrites font, colours,
// alignment and borders together, so individual changes made before the call are lost.
void ApplyReportStyle(platform::ReportControl& control, ReportStyle style) {
    for (const ReportStyleRow& row : kReportStyles) {
        if (row.Style != style) continue;
        control.Font.Name = row.Font;
        control.Font.Size = row.Size;
        control.Font.Bold = row.Bold;
        control.ForeColor = row.Fore;
        control.BackColor = row.Back;
        control.BackStyle = row.BackStyle;
        control.Alignment = row.Alignment;
        control.BorderLeft = control.BorderTop = control.BorderRight = control.BorderBottom = row.Border;
        return;
    }
}

// Changes weight and text colour and leaves font, size, background and borders to the style
// applied earlier.
void ApplyMuteLook(platform::ReportControl& cell, bool muted) {
    cell.Font.Bold = !muted;
    cell.ForeColor = muted ? kReportSilver : kReportBlack;
}

// Mind the argument order: top, left, right, bottom, which is neither clockwise nor the order of
// Left and Top in a layout row.
void SetReportBorders(platform::ReportControl& cell, int top, int left, int right, int bottom) {
    cell.BorderTop = top, cell.BorderLeft = left, cell.BorderRight = right, cell.BorderBottom = bottom;
}

platform::ReportControl& AddLayoutRow(platform::ReportSection& section, const LayoutRow& row) {
    // A null or empty name is replaced by one counted from the controls already in the section,
    // named ones included: after four controls the next unnamed one is "ctl5".
    const std::string name = row.Name && *row.Name ? std::string(row.Name)
                                                   : "ctl" + std::to_string(section.Controls().size() + 1);
    platform::ReportControl& c = section.Add(row.Kind, name);
    c.Left = row.Left, c.Top = row.Top, c.Width = row.Width, c.Height = row.Height;
    const std::string text = row.Text ? row.Text : "";
    // The same Text means a caption, a field or a picture file depending on the kind. Lines and
    // sub-reports fall to the default, and their text is dropped.
    switch (row.Kind) {
    case platform::ReportControlKind::Label: c.Caption = text; break;
    case platform::ReportControlKind::TextBox: c.DataField = text; break;
    case platform::ReportControlKind::Picture: c.Picture = text; break;
    default: break;
    }
    ApplyReportStyle(c, row.Style);
    return c;
}

void AddLayoutRows(platform::ReportSection& section, std::initializer_list<LayoutRow> rows) {
    for (const LayoutRow& row : rows) AddLayoutRow(section, row);
}

} // namespace reports
