/*
 * Prints a grid of logic inputs, one detail row per input, from values held in DataSource. The
 * constructor lays out the columns, DataInitialize declares the fields they print, and each
 * FetchData call moves mRecord on and fills one row. Field names tie these steps together, so a
 * renamed column has to change in all three.
 */
#include "reports/RDQ57xxLogicInPins.h"

#include <string>

#include "reports/ReportDocuments.h"
#include "reports/ReportLayout.h"
#include "reports/ReportListLayout.h"
#include "reports/ReportValueText.h"

namespace reports {

namespace {
constexpr std::int16_t kLogicInputs = 24;
} // namespace

RDQ57xxLogicInPins::RDQ57xxLogicInPins() {
    auto& header = AddSection(platform::ReportSectionKind::GroupHeader, "GroupHeader1", 390);
    auto& detail = AddSection(platform::ReportSectionKind::Detail, "Detail", 285);
    AddGridColumns(header, detail,
                   {{"Pin", "Pin", 90, 540},
                    {"Label", "Label", 630, 1890},
                    {"Activated Command", "ActivatedCommand", 2520, 2700},
                    {"Deactivated Command", "DeactivatedCommand", 5220, 2700},
                    {"Held Command", "HeldCommand", 7920, 2700}},
                   270);
    AddSection(platform::ReportSectionKind::GroupFooter, "GroupFooter1", 360);
}

void RDQ57xxLogicInPins::DataInitialize() {
    for (const char* f : {"Pin", "Label", "ActivatedCommand", "DeactivatedCommand", "HeldCommand"}) AddField(f);
}

void RDQ57xxLogicInPins::FetchData(bool& eof) {
    // After the last input eof keeps the value the caller passed in; only a filled row sets it to
    // false.
    if (mRecord >= kLogicInputs) return;
    ++mRecord;
    const std::string key = "LogicInput" + std::to_string(mRecord);
    SetField("Pin", std::to_string(mRecord));
    SetField("Label", ReportText(DataSource, key + "Label"));
    SetField("ActivatedCommand", ReportText(DataSource, key + "Activated"));
    SetField("DeactivatedCommand", ReportText(DataSource, key + "Deactivated"));
    SetField("HeldCommand", ReportText(DataSource, key + "Held"));
    // Assigned on each row, because the one txtPin control serves them all and would otherwise
    // keep the previous pin's underline.
    Section("Detail").Find("txtPin")->Font.Underline =
        PolarityReversed(ReportText(DataSource, "LogicInputPolarity"), mRecord);
    eof = false;
}

} // namespace reports
