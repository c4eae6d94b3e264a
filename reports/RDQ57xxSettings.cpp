/*
 * Builds the full settings report of one device from a fixed layout and a table of sub-reports.
 * The constructor places every block a model could have; ReportStart then counts the device's
 * signals, takes out the blocks that do not apply and attaches a new sub-report to each remaining
 * placeholder. FetchData delivers a single record, setting the title and, for a user preset,
 * replaying its settings into the device first. Device, DataSource and the preset members must
 * therefore be set before the run starts.
 */
#include "reports/RDQ57xxSettings.h"

#include "devicefamily/IDQ57xx.h"
#include "reports/RDQ57xxAutomixerGlobal.h"
#include "reports/RDQ57xxDQBus.h"
#include "reports/RDQ57xxDQBusExpSignals.h"
#include "reports/RDQ57xxGating.h"
#include "reports/RDQ57xxInputFilterGraphs.h"
#include "reports/RDQ57xxInputFilters.h"
#include "reports/RDQ57xxLineInputs.h"
#include "reports/RDQ57xxMatrixMixer.h"
#include "reports/RDQ57xxMicInputs.h"
#include "reports/RDQ57xxOutputFilterGraphs.h"
#include "reports/RDQ57xxOutputFilters.h"
#include "reports/RDQ57xxOutputs.h"
#include "reports/RDQ57xxSigGenInput.h"
#include "reports/RDQ57xxTelephone.h"
#include "reports/ReportDocuments.h"
#include "reports/ReportLayout.h"

namespace reports {

using K = platform::ReportControlKind;

namespace {

// Gives every report class the same parameterless signature returning the base pointer, so the
// table below can hold one maker per row.
template <class Report>
std::shared_ptr<RDQ57xxSubReport> MakeSubReport() {
    return std::make_shared<Report>();
}

// The signal selections the presence rules read.
constexpr std::int32_t kSettingsMicInputs = 0x21;
constexpr std::int32_t kSettingsTelephoneInput = 0x20001;
constexpr std::int32_t kSettingsRSignals = 0x40;

} // namespace

// Each row ties a layout control's name to the maker of its report, the rule for its presence and
// whether it is given the device. The names must match those placed in the constructor, since Wire
// finds the control by name and skips a row whose control is absent. The row order is not the page
// order: srptOutputs is fifth here but last on the page.
const std::vector<DQ57xxSubReportRow>& RDQ57xxSettings::SubReportRows() {
    // The detailed reports fill their rows as they are built.
    static const std::vector<DQ57xxSubReportRow> rows = {
        {"srptMicInputs", "RDQ57xxMicInputs", true, DQ57xxPresence::MicInputs, MakeSubReport<RDQ57xxMicInputs>},
        {"srptLineInputs", "RDQ57xxLineInputs", true, DQ57xxPresence::Always, MakeSubReport<RDQ57xxLineInputs>},
        {"srptSigGenInput", "RDQ57xxSigGenInput", false, DQ57xxPresence::Always, MakeSubReport<RDQ57xxSigGenInput>},
        {"srptTelephone", "RDQ57xxTelephone", false, DQ57xxPresence::TelephoneInput,
         MakeSubReport<RDQ57xxTelephone>},
        {"srptOutputs", "RDQ57xxOutputs", true, DQ57xxPresence::Always, MakeSubReport<RDQ57xxOutputs>},
        {"srptAutomixerGlobal", "RDQ57xxAutomixerGlobal", true, DQ57xxPresence::MicInputs,
         MakeSubReport<RDQ57xxAutomixerGlobal>},
        {"srptGating", "RDQ57xxGating", true, DQ57xxPresence::MicInputs, MakeSubReport<RDQ57xxGating>},
        {"srptDQBus", "RDQ57xxDQBus", true, DQ57xxPresence::Always, MakeSubReport<RDQ57xxDQBus>},
        {"srptDQBusExpSignals", "RDQ57xxDQBusExpSignals", false, DQ57xxPresence::RSignals,
         MakeSubReport<RDQ57xxDQBusExpSignals>},
        {"srptMatrixMixer", "RDQ57xxMatrixMixer", true, DQ57xxPresence::Always, MakeSubReport<RDQ57xxMatrixMixer>},
        {"srptOutputFilters", "RDQ57xxOutputFilters", true, DQ57xxPresence::Always,
         MakeSubReport<RDQ57xxOutputFilters>},
        {"srptInputFilters", "RDQ57xxInputFilters", true, DQ57xxPresence::Always,
         MakeSubReport<RDQ57xxInputFilters>},
        {"srptInputFilterGraphs", "RDQ57xxInputFilterGraphs", true, DQ57xxPresence::Always,
         MakeSubReport<RDQ57xxInputFilterGraphs>},
        {"srptOutputFilterGraphs", "RDQ57xxOutputFilterGraphs", true, DQ57xxPresence::Always,
         MakeSubReport<RDQ57xxOutputFilterGraphs>},
    };
    // The table is built on the first call and shared by all instances, so it holds makers and not
    // finished reports.
    return rows;
}

RDQ57xxSettings::RDQ57xxSettings() {
    // The height has to hold the lowest block: srptOutputs ends at 13590 + 900 = 14490, inside
    // 14580.
    auto& detail = AddSection(platform::ReportSectionKind::Detail, "Detail", 14580);
    // Positions are absolute, so inserting a block means shifting those below it. Some blocks
    // share a band: the input filters fill 0 to 6930 and their graphs start at 6930. Each page
    // break sits just above the bar that opens the next page, which is why ReportStart removes a
    // break together with its block.
    AddLayoutRows(detail, {
        {K::TextBox, "txtLabelText", 0, 0, kReportWidth, 450, "LabelText", ReportStyle::Title},
        {K::Label, "lblMicLineInputs", 0, 450, kReportWidth, 450, "Mic/Line Inputs", ReportStyle::Bar},
        {K::SubReport, "srptMicInputs", 0, 1080, kReportWidth, 450, "", ReportStyle::Plain},
        {K::SubReport, "srptLineInputs", 0, 1620, 5220, 450, "", ReportStyle::Plain},
        {K::SubReport, "srptSigGenInput", 5850, 1620, 4860, 450, "", ReportStyle::Plain},
        {K::PageBreak, "pbTelephone", 0, 2160, 0, 0, "", ReportStyle::Plain},
        {K::Label, "lblTelephone", 0, 2340, kReportWidth, 450, "Telephone", ReportStyle::Bar},
        {K::SubReport, "srptTelephone", 0, 2880, kReportWidth, 540, "", ReportStyle::Plain},
        {K::PageBreak, "PageBreak1", 0, 3510, 0, 0, "", ReportStyle::Plain},
        {K::Label, "lblInputFilters", 0, 3600, kReportWidth, 450, "Input Filters", ReportStyle::Bar},
        {K::SubReport, "srptInputFilters", 0, 4140, 6930, 450, "", ReportStyle::Plain},
        {K::SubReport, "srptInputFilterGraphs", 6930, 4140, 3780, 450, "", ReportStyle::Plain},
        {K::PageBreak, "PageBreak2", 0, 4680, 0, 0, "", ReportStyle::Plain},
        {K::Label, "AutomixerLabel", 0, 4860, kReportWidth, 450, "Automixers / Gating", ReportStyle::Bar},
        {K::SubReport, "srptAutomixerGlobal", 0, 5400, kReportWidth, 810, "", ReportStyle::Plain},
        {K::SubReport, "srptGating", 0, 6300, kReportWidth, 630, "", ReportStyle::Plain},
        {K::PageBreak, "PageBreak3", 0, 7020, 0, 0, "", ReportStyle::Plain},
        {K::Label, "lblDQBus", 0, 7110, kReportWidth, 450, "DQ Bus", ReportStyle::Bar},
        {K::SubReport, "srptDQBus", 0, 7740, kReportWidth, 450, "", ReportStyle::Plain},
        {K::Label, "lblBusNotMuted", 3240, 8280, 1170, 270, "Not Muted", ReportStyle::LegendNotMuted},
        {K::Label, "lblBusMuted", 4680, 8280, 1170, 270, "Muted", ReportStyle::LegendMuted},
        {K::Label, "lblBusFixed", 6120, 8280, 1170, 270, "Fixed", ReportStyle::LegendFixedBus},
        {K::SubReport, "srptDQBusExpSignals", 0, 8820, 4320, 990, "", ReportStyle::Plain},
        {K::PageBreak, "PageBreak4", 0, 9900, 0, 0, "", ReportStyle::Plain},
        {K::Label, "lblMatrixMixer", 0, 9990, kReportWidth, 450, "Matrix Mixer", ReportStyle::Bar},
        {K::SubReport, "srptMatrixMixer", 0, 10530, 10800, 540, "", ReportStyle::Plain},
        {K::Label, "lblMatrixNotMuted", 2970, 11160, 1080, 270, "Not Muted", ReportStyle::LegendNotMuted},
        {K::Label, "lblMatrixMuted", 4230, 11160, 1080, 270, "Muted", ReportStyle::LegendMuted},
        {K::Label, "lblMatrixAutomixer", 5490, 11160, 1080, 270, "Automixer", ReportStyle::LegendAutomixer},
        {K::Label, "lblMatrixFixed", 6750, 11160, 1080, 270, "Fixed", ReportStyle::LegendFixedMatrix},
        {K::PageBreak, "PageBreak5", 0, 11700, 0, 0, "", ReportStyle::Plain},
        {K::Label, "lblOutputFilters", 0, 11790, kReportWidth, 450, "Output Filters", ReportStyle::Bar},
        {K::SubReport, "srptOutputFilters", 0, 12420, 6930, 360, "", ReportStyle::Plain},
        {K::SubReport, "srptOutputFilterGraphs", 6930, 12420, 3690, 360, "", ReportStyle::Plain},
        {K::PageBreak, "PageBreak6", 0, 12870, 0, 0, "", ReportStyle::Plain},
        {K::Label, "lblOutputs", 0, 12960, kReportWidth, 450, "Outputs", ReportStyle::Bar},
        {K::SubReport, "srptOutputs", 0, 13590, 8640, 900, "", ReportStyle::Plain},
    });
}

void RDQ57xxSettings::DataInitialize() {
    // The guard keeps a repeated call from adding the field a second time.
    if (mFieldsAdded) return;
    mFieldsAdded = true;
    AddField("LabelText");
}

// Makes the child, hands it the parent's data source and places it in the named control. The
// device is passed only where the row asks for it; srptSigGenInput, srptTelephone and
// srptDQBusExpSignals go without. A row without a maker or a control is passed over silently, so a
// misspelled name shows up as an empty area and not as an error.
void RDQ57xxSettings::Wire(const DQ57xxSubReportRow& row) {
    if (!row.Make) return;
    platform::ReportControl* control = Section("Detail").Find(row.Control);
    if (!control) return;
    std::shared_ptr<RDQ57xxSubReport> child = row.Make();
    child->DataSource = DataSource;
    if (row.GetsDevice) child->Device = Device;
    control->object = child;
}

void RDQ57xxSettings::ReportStart() {
    // This is the selection the microphone table itself uses, so the block is kept just when that
    // table has signals to list. Without a device all three counts are 0 and only the rows marked
    // Always are wired.
    const int mics = Device ? Device->Signals(kSettingsMicInputs)->Count() : 0;
    const int telephone = Device ? Device->Signals(kSettingsTelephoneInput)->Count() : 0;
    const int rSignals = Device ? Device->Signals(kSettingsRSignals)->Count() : 0;
    platform::ReportSection& detail = Section("Detail");
    auto removeAll = [&](std::initializer_list<const char*> names) {
        // Looking each name up first makes removing an absent control harmless.
        for (const char* name : names)
            if (detail.Find(name)) detail.Remove(name);
    };
    if (mics == 0) {
        // The position is read before removeAll takes the microphone control away. Line inputs and
        // signal generator then move up from 1620 to 1080 to close the gap.
        const int top = detail.Find("srptMicInputs")->Top;
        detail.Find("srptLineInputs")->Top = top;
        detail.Find("srptSigGenInput")->Top = top;
        // PageBreak2 goes with the automixer block because PageBreak3 still starts the DQ Bus
        // page; keeping both would leave an empty page between them.
        removeAll({"srptMicInputs", "AutomixerLabel", "srptAutomixerGlobal", "srptGating", "PageBreak2"});
    }
    // The telephone has its own leading break, and PageBreak1 stays to start the input filters on
    // a new page.
    if (telephone == 0) removeAll({"lblTelephone", "srptTelephone", "pbTelephone"});
    // Only the sub-report goes; the DQ Bus bar, its table and its legend stay for every model.
    if (rSignals == 0) removeAll({"srptDQBusExpSignals"});
    // Wiring comes after the removals and tests the same counts, so no child is made for a block
    // that was taken out. With 0 microphones, for example, srptGating is gone and its row is not
    // wired either.
    for (const DQ57xxSubReportRow& row : SubReportRows()) {
        const bool present = row.Present == DQ57xxPresence::Always ||
                             (row.Present == DQ57xxPresence::MicInputs && mics > 0) ||
                             (row.Present == DQ57xxPresence::TelephoneInput && telephone > 0) ||
                             (row.Present == DQ57xxPresence::RSignals && rSignals > 0);
        if (present) Wire(row);
    }
}

void RDQ57xxSettings::FetchData(bool& eof) {
    // The whole report is one record: the second call returns with eof untouched, which also keeps
    // the preset from being replayed twice.
    if (mRecord >= 1) return;
    // PresetNumber 15 or 48 falls outside the user range and prints the current settings, whatever
    // PresetSettings holds.
    if (!PrintsPreset()) {
        SetField("LabelText", "Current Device Settings");
    } else {
        // For preset 16 the title is "User Preset 16: " followed by the text stored under
        // "Preset16Label". Without a device the title still names the preset, but nothing is
        // replayed.
        const std::string n = std::to_string(PresetNumber);
        SetField("LabelText", "User Preset " + n + ": " + ReportText(DataSource, "Preset" + n + "Label"));
        // The section's sub-reports read the document after this step, so they print the preset's values;
        // the master report puts the live settings back whichever way its run ends.
        if (Device) Device->ReplayStoredSettings(PresetSettings);
    }
    ++mRecord;
    eof = false;
}

} // namespace reports
