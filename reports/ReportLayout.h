#pragma once
// Layouts as data: each control of a section is one row (kind, name, twips, caption or field, style), and
// the styles are the few the master and list reports share, so a layout reads like its table.

#include <cstdint>
#include <initializer_list>

#include "platform/report/ActiveReport.h"

namespace reports {

enum class ReportStyle {
    Plain,
    PageTitle,      // Arial Black 12 bold, at the right
    PageTitleSmall, // Arial Black 11.5 bold, at the right
    DocHeading,     // Arial Black 22 bold, at the right
    SettingsDoc,    // Arial 20.5, at the right
    SettingsDocLarge, // Arial 22, at the right
    Company,        // Arial Black 16
    Contact,        // Arial 16
    Caption,        // Arial 8.5 bold on light grey
    CaptionFramed,  // the same with a thin border
    Value,          // Arial 8
    ValueFramed,    // the same with a thin border
    SmallCaptionFramed, // Arial 7 bold on light grey, thin border
    SmallValueFramed,   // Arial 7, thin border
    Bar,            // Arial Black 14.5 bold, white on black
    Title,          // Arial Black 14.5 bold, black on white
    Footer,         // Arial 8.5
    FooterNumber,   // Arial 8.5, centred
    Note,           // Arial 8.5 bold
    LegendNotMuted, // Arial 8.5 bold, black on white, centred
    LegendMuted,    // Arial 8, silver on white, centred
    LegendFixedBus, // Arial 8, black on silver, centred
    LegendAutomixer, // Arial 8, black on grey, centred
    LegendFixedMatrix, // Arial 8, silver on dark grey, centred
};

struct LayoutRow {
    platform::ReportControlKind Kind;
    const char* Name;  // empty: named after the row's place in its section
    int Left, Top, Width, Height;  // a line: from (Left, Top) by (Width, Height)
    const char* Text;  // a label's caption, a text box's field, a picture's file below the program folder
    ReportStyle Style;
};

// The header and full-width pictures of the master reports.
inline constexpr const char* kReportLogo = "reports/logo-wide.svg";
inline constexpr const char* kReportFamilyPicture = "reports/halvin-family.svg";
inline constexpr int kReportWidth = 10710;
inline constexpr std::uint32_t kReportCaptionGrey = 0xE0E0E0;
// The crosspoint and bus-route cells' colours (greys read the same in the engine's 0x00BBGGRR).
inline constexpr std::uint32_t kReportBlack = 0x000000;
inline constexpr std::uint32_t kReportWhite = 0xFFFFFF;
inline constexpr std::uint32_t kReportSilver = 0xC0C0C0;
inline constexpr std::uint32_t kReportGrey = 0x808080;
inline constexpr std::uint32_t kReportDarkGrey = 0x404040;

void ApplyReportStyle(platform::ReportControl& control, ReportStyle style);
// The line styles of a cell's sides.
inline constexpr int kNoLine = platform::kReportBorderNone;
inline constexpr int kThinLine = platform::kReportBorderThin;
inline constexpr int kThickLine = platform::kReportBorderThick;

// A value cell's text as its setting's mute gives it: regular silver when muted, bold black when not.
void ApplyMuteLook(platform::ReportControl& cell, bool muted);
// The line styles of a cell's four sides.
void SetReportBorders(platform::ReportControl& cell, int top, int left, int right, int bottom);
platform::ReportControl& AddLayoutRow(platform::ReportSection& section, const LayoutRow& row);
void AddLayoutRows(platform::ReportSection& section, std::initializer_list<LayoutRow> rows);

} // namespace reports
