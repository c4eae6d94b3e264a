/*
 * Prints one row per input of a DQ3612 under a group header of captions. The row counter serves
 * both as the end test and as the number in the store keys, so FetchData walks the inputs in order
 * without a list of them. DataSource must be set by the owner before rows are fetched.
 */
#include "reports/RDQ3612Inputs.h"

#include <string>

#include "framework/CDataSource.h"
#include "reports/ReportLayout.h"
#include "reports/ROlderMasterReport.h"
#include "reports/ReportValueText.h"

namespace reports {

namespace {
using K = platform::ReportControlKind;
// Level names by stored value; a level without an entry here falls back to its number in
// FetchData.
const std::vector<ReportEnumEntry> kDQ3612NoiseLevels = {{6, "Cons"}, {10, "Normal"}};
constexpr std::int16_t kDQ3612InputCount = 8;
} // namespace

RDQ3612Inputs::RDQ3612Inputs() {
    AddSection(platform::ReportSectionKind::PageHeader, "PageHeader", 0);
    auto& header = AddSection(platform::ReportSectionKind::GroupHeader, "GroupHeader1", 750);
    // The captions share Left and Width with the detail boxes below, so a column has to be moved
    // in both lists. "Noise Cancel" spans the last two columns: 1710 + 1710 = 3420.
    AddLayoutRows(header, {
        {K::Label, "lblNoiseCancel", 7290, 180, 3420, 270, "Noise Cancel", ReportStyle::CaptionFramed},
        {K::Label, "lblInputs", 90, 450, 1800, 270, "Inputs", ReportStyle::CaptionFramed},
        {K::Label, "lblGain", 1890, 450, 1710, 270, "Gain", ReportStyle::CaptionFramed},
        {K::Label, "lblMute", 3600, 450, 1710, 270, "Mute", ReportStyle::CaptionFramed},
        {K::Label, "lblAECEnable", 5310, 450, 1980, 270, "AEC Enable", ReportStyle::CaptionFramed},
        {K::Label, "lblNCEnable", 7290, 450, 1710, 270, "Enable", ReportStyle::CaptionFramed},
        {K::Label, "lblNCType", 9000, 450, 1710, 270, "Type", ReportStyle::CaptionFramed},
    });
    auto& detail = AddSection(platform::ReportSectionKind::Detail, "Detail", 285);
    AddLayoutRows(detail, {
        {K::TextBox, "txtID", 90, 0, 1800, 270, "ID", ReportStyle::ValueFramed},
        {K::TextBox, "txtGain", 1890, 0, 1710, 270, "Gain", ReportStyle::ValueFramed},
        {K::TextBox, "txtMute", 3600, 0, 1710, 270, "Mute", ReportStyle::ValueFramed},
        {K::TextBox, "txtAECEnable", 5310, 0, 1980, 270, "AECEnable", ReportStyle::ValueFramed},
        {K::TextBox, "txtNCEnable", 7290, 0, 1710, 270, "NCEnable", ReportStyle::ValueFramed},
        {K::TextBox, "txtNCType", 9000, 0, 1710, 270, "NCType", ReportStyle::ValueFramed},
    });
    AddSection(platform::ReportSectionKind::GroupFooter, "GroupFooter1", 0);
    AddSection(platform::ReportSectionKind::PageFooter, "PageFooter", 0);
}

void RDQ3612Inputs::DataInitialize() {
    for (const char* f : {"ID", "Gain", "Mute", "AECEnable", "NCEnable", "NCType"}) AddField(f);
}

void RDQ3612Inputs::FetchData(bool& eof) {
    // Calls one to eight write a row; the ninth returns with eof untouched.
    if (mRow >= kDQ3612InputCount) return;
    // Counting up first makes the keys start at 1: the first row reads Input1Gain, the last
    // Input8Gain.
    ++mRow;
    const std::string input = "Input" + std::to_string(mRow);
    // Captures by reference, which is fine because the lambda is used only within this call.
    auto stored = [&](const char* suffix) { return OlderStoredCell(DataSource, input + suffix); };
    SetField("ID", vb::Variant(mRow));
    SetField("Gain", stored("Gain"));
    SetField("Mute", OnOffText(stored("Mute")));
    SetField("AECEnable", OnOffText(stored("AEC")));
    SetField("NCEnable", OnOffText(stored("Noise")));
    // The device takes levels from 0 to 20; only 6 and 10 have names. Any other level prints as the number
    // it is, where an empty cell would hide it (the options page's switch then stands at neither name).
    const vb::Variant level = stored("NoiseCancelLevel");
    const std::string named = EnumText(level, kDQ3612NoiseLevels);
    SetField("NCType", named.empty() ? AsStoredValue(level) : vb::Variant(named));
    eof = false;
}

} // namespace reports
