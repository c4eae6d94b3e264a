/*
 * Prints a grid of logic outputs, one detail row per output, from values held in DataSource. The
 * column fields named in the constructor are declared in DataInitialize and filled by FetchData,
 * which hands out one row per call until mRecord reaches the limit.
 */
#include "reports/RDQ57xxLogicOut.h"

#include <string>

#include "reports/ReportDocuments.h"
#include "reports/ReportLayout.h"
#include "reports/ReportListLayout.h"
#include "reports/ReportValueText.h"

namespace reports {

namespace {
constexpr std::int16_t kLogicOutputs = 20;
} // namespace

RDQ57xxLogicOut::RDQ57xxLogicOut() {
    auto& header = AddSection(platform::ReportSectionKind::GroupHeader, "GroupHeader1", 390);
    auto& detail = AddSection(platform::ReportSectionKind::Detail, "Detail", 285);
    AddGridColumns(header, detail,
                   {{"Pin", "Pin", 90, 540},
                    {"Label", "Label", 630, 1890},
                    {"Activated Command", "ActivatedCommand", 2520, 4050},
                    {"Deactivated Command", "DeactivatedCommand", 6570, 4050}},
                   270);
}

void RDQ57xxLogicOut::DataInitialize() {
    for (const char* f : {"Pin", "Label", "ActivatedCommand", "DeactivatedCommand"}) AddField(f);
}

void RDQ57xxLogicOut::FetchData(bool& eof) {
    if (mRecord >= kLogicOutputs) return;
    ++mRecord;
    // mRecord is already raised here, so numbering starts at 1: the first row reads
    // LogicOutput1Label, LogicOutput1Activated and LogicOutput1Deactivated.
    const std::string key = "LogicOutput" + std::to_string(mRecord);
    SetField("Pin", std::to_string(mRecord));
    SetField("Label", ReportText(DataSource, key + "Label"));
    SetField("ActivatedCommand", ReportText(DataSource, key + "Activated"));
    SetField("DeactivatedCommand", ReportText(DataSource, key + "Deactivated"));
    // The underline belongs to the shared txtPin control, so it is switched on or off for each
    // row.
    Section("Detail").Find("txtPin")->Font.Underline =
        PolarityReversed(ReportText(DataSource, "LogicOutputPolarity"), mRecord);
    eof = false;
}

} // namespace reports
