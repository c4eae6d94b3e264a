/*
 * Lists a fixed run of presets, one row per FetchData call, with labels read from the document.
 * mRecord carries the position between calls and is not reset here, so one instance delivers its
 * rows once.
 */
#include "reports/RDQ57xxPresets.h"

#include <string>

#include "reports/ReportDocuments.h"
#include "reports/ReportLayout.h"
#include "reports/ReportListLayout.h"

namespace reports {

namespace {
constexpr std::int16_t kPresetCount = 48, kFirstUserPresetListed = 16;
} // namespace

RDQ57xxPresets::RDQ57xxPresets() {
    auto& header = AddSection(platform::ReportSectionKind::GroupHeader, "GroupHeader1", 360);
    // Blocks split where this value changes, so rows of one kind must arrive together, as the
    // ascending count in FetchData ensures.
    header.GroupField = "PresetType";
    auto& detail = AddSection(platform::ReportSectionKind::Detail, "Detail", 225);
    // The block's kind is its first caption.
    AddLayoutRow(header, {platform::ReportControlKind::TextBox, "txtPresetType", 90, 90, 2610, 270, "PresetType",
                          ReportStyle::CaptionFramed});
    AddLayoutRow(detail, {platform::ReportControlKind::TextBox, "txtIndex", 90, 0, 2610, 225, "Index",
                          ReportStyle::ValueFramed});
    AddGridColumns(header, detail, {{"Label", "Label", 2700, 7920}}, 225);
    for (const char* box : {"txtIndex", "txtLabel"}) detail.Find(box)->Font.Size = 7;
    AddSection(platform::ReportSectionKind::GroupFooter, "GroupFooter1", 195);
}

void RDQ57xxPresets::DataInitialize() {
    for (const char* f : {"PresetType", "Index", "Label"}) AddField(f);
}

void RDQ57xxPresets::FetchData(bool& eof) {
    // After number 47 eof is left as the caller set it; only a delivered row clears it.
    if (mRecord >= kPresetCount) return;
    const std::string n = std::to_string(mRecord);
    // Numbers 0 to 15 are factory presets and 16 to 47 user presets; number 16 reads its label
    // from "Preset16Label".
    SetField("PresetType", mRecord < kFirstUserPresetListed ? "Factory Preset" : "User Preset");
    SetField("Index", n);
    SetField("Label", ReportText(DataSource, "Preset" + n + "Label"));
    ++mRecord;
    eof = false;
}

} // namespace reports
