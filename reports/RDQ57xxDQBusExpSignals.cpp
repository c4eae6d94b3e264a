/*
 * Prints a single row with the device's echo-canceller reference as text, under two stacked
 * captions; the constructor lays out the cells and FetchData fills the "Reference" field they
 * show.
 */
#include "reports/RDQ57xxDQBusExpSignals.h"

#include "reports/ReportDocuments.h"
#include "reports/ReportLayout.h"
#include "reports/ReportValueText.h"

namespace reports {

namespace {

// Stored number and printed text; EnumText looks the device's "DQBusRef" value up here.
const std::vector<ReportEnumEntry> kExportedReferenceTexts = {
    {0, "None"}, {1, "Reference 1"}, {2, "Reference 2"}};

} // namespace

RDQ57xxDQBusExpSignals::RDQ57xxDQBusExpSignals() {
    using K = platform::ReportControlKind;
    auto& header = AddSection(platform::ReportSectionKind::GroupHeader, "GroupHeader1", 660);
    auto& detail = AddSection(platform::ReportSectionKind::Detail, "Detail", 345);
    AddSection(platform::ReportSectionKind::GroupFooter, "GroupFooter1", 360);
    auto& title = AddLayoutRow(header, {K::Label, "lblExportedSignals", 90, 90, 2160, 270, "Exported Signals",
                                        ReportStyle::Caption});
    SetReportBorders(title, kThickLine, kThickLine, kThickLine, kThickLine);
    auto& caption =
        AddLayoutRow(header, {K::Label, "lblAECReference", 90, 360, 2160, 270, "AEC Reference", ReportStyle::Caption});
    // No upper line here: the title ends at 90 + 270 = 360, exactly where this cell starts, and
    // its own frame already draws the shared edge.
    SetReportBorders(caption, kNoLine, kThickLine, kThickLine, kThickLine);
    auto& value = AddLayoutRow(detail, {K::TextBox, "txtReference", 90, 0, 2160, 270, "Reference", ReportStyle::Value});
    SetReportBorders(value, kNoLine, kThinLine, kThinLine, kThinLine);
}

void RDQ57xxDQBusExpSignals::DataInitialize() { AddField("Reference"); }

void RDQ57xxDQBusExpSignals::FetchData(bool& eof) {
    // The second call leaves eof as it came, which ends the report after one row. Nothing in this
    // class resets the flag, so an instance delivers its row once.
    if (mDelivered) return;
    mDelivered = true;
    // A value outside the three writes the empty text, as every table of the report does.
    SetField("Reference", EnumText(ReportValue(DataSource, "DQBusRef"), kExportedReferenceTexts));
    eof = false;
}

} // namespace reports
