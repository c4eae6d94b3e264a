/*
 * Prints the telephone options of a DQ310 as one record of captioned boxes. One table of field and
 * key pairs drives both the declaration of the fields and their filling, so the two cannot drift
 * apart. The owner has to set DataSource before the data is fetched, because FetchData reads the
 * stored cells from it. Most values become On/Off text; the noise suppression type and the two
 * gains take their own path.
 */
#include "reports/RDQ310Options.h"

#include "framework/CDataSource.h"
#include "reports/ReportLayout.h"
#include "reports/ROlderMasterReport.h"
#include "reports/ReportValueText.h"

namespace reports {

namespace {

using K = platform::ReportControlKind;

// The fields in the order they are written, each with its key; "NSType" and the gains are not On/Off.
struct DQ310OptionRow {
    // Report field name; the text box that shows it carries the same name after "txt".
    const char* Field;
    // Name of the cell in the store, which may differ from the field: RingTone is read from
    // GenerateRingTone.
    const char* Key;
};
// A new row here is declared and filled without further code, but it prints only if the
// constructor also lays out a text box for its field.
const DQ310OptionRow kDQ310Options[] = {
    {"AutoAnswer", "AutoAnswer"},       {"AutoHangup", "AutoHangup"},
    {"AGC", "AGC"},                     {"FrontLock", "FrontLock"},
    {"RingTone", "GenerateRingTone"},   {"EntryTone", "GenerateEntryTone"},
    {"LECEnable", "LineEchoCancel"},    {"LECNLProcessing", "PhoneNonProcess"},
    {"MuteRemote", "MuteRemoteOut"},    {"MutePhone", "MutePhoneOut"},
    {"NSEnable", "NoiseSuppression"},   {"NSType", "NoiseSuppressionLevel"},
    {"PhoneInGain", "PhoneInputGain"},  {"PhoneOutGain", "PhoneOutputGain"},
    {"DTMFDetection", "DTMFDetect"},    {"DTMFClamping", "DTMFClamping"},
    {"DTMFHold", "Hold"},
};

// Two-way choice: a stored 6 gives "Conservative", and everything else gives "Normal", including
// 10 and a value that EnumText cannot match. The type cell is therefore never empty.
std::string DQ310NoiseType(const vb::Variant& stored) {
    return EnumText(stored, {{6, "Conservative"}}) == "Conservative" ? "Conservative" : "Normal";
}

} // namespace

RDQ310Options::RDQ310Options() {
    AddSection(platform::ReportSectionKind::PageHeader, "PageHeader", 0);
    auto& detail = AddSection(platform::ReportSectionKind::Detail, "Detail", 3720);
    // Three bands of captions over values, with positions tied together by hand. The group caption
    // at 7560 with width 3060 ends at 10620, exactly where its second column ends (8550 + 2070),
    // so a changed width must be carried through to its neighbours. Some captions differ from the
    // field they head: "Panel Lock" shows FrontLock and "Curr. User Validate" shows DTMFHold.
    AddLayoutRows(detail, {
        {K::Label, "lblAutoAnswer", 90, 90, 1350, 270, "Auto Answer", ReportStyle::CaptionFramed},
        {K::Label, "lblAutoHangup", 1620, 90, 1350, 270, "Auto Hangup", ReportStyle::CaptionFramed},
        {K::Label, "lblAGC", 3150, 90, 1350, 270, "AGC", ReportStyle::CaptionFramed},
        {K::Label, "lblFrontLock", 4680, 90, 1350, 270, "Panel Lock", ReportStyle::CaptionFramed},
        {K::Label, "lblRingTone", 6210, 90, 2070, 270, "Generate Ring Tone", ReportStyle::CaptionFramed},
        {K::Label, "lblEntryTone", 8460, 90, 2160, 270, "Generate Entry Tone", ReportStyle::CaptionFramed},
        {K::TextBox, "txtAutoAnswer", 90, 360, 1350, 270, "AutoAnswer", ReportStyle::ValueFramed},
        {K::TextBox, "txtAutoHangup", 1620, 360, 1350, 270, "AutoHangup", ReportStyle::ValueFramed},
        {K::TextBox, "txtAGC", 3150, 360, 1350, 270, "AGC", ReportStyle::ValueFramed},
        {K::TextBox, "txtFrontLock", 4680, 360, 1350, 270, "FrontLock", ReportStyle::ValueFramed},
        {K::TextBox, "txtRingTone", 6210, 360, 2070, 270, "RingTone", ReportStyle::ValueFramed},
        {K::TextBox, "txtEntryTone", 8460, 360, 2160, 270, "EntryTone", ReportStyle::ValueFramed},

        {K::Label, "lblLineEcho", 90, 810, 3060, 270, "Line Echo Canceller", ReportStyle::CaptionFramed},
        {K::Label, "lblNoiseSuppression", 7560, 810, 3060, 270, "Noise Suppression", ReportStyle::CaptionFramed},
        {K::Label, "lblLECEnable", 90, 1080, 990, 270, "Enable", ReportStyle::CaptionFramed},
        {K::Label, "lblLECNLProcessing", 1080, 1080, 2070, 270, "Nonlinear Processing", ReportStyle::CaptionFramed},
        {K::Label, "lblMuteRemote", 3330, 900, 1980, 270, "Mute Remote Output", ReportStyle::CaptionFramed},
        {K::Label, "lblMutePhone", 5490, 900, 1890, 270, "Mute Phone Output", ReportStyle::CaptionFramed},
        {K::Label, "lblNSEnable", 7560, 1080, 990, 270, "Enable", ReportStyle::CaptionFramed},
        {K::Label, "lblNSType", 8550, 1080, 2070, 270, "Type", ReportStyle::CaptionFramed},
        {K::TextBox, "txtLECEnable", 90, 1350, 990, 270, "LECEnable", ReportStyle::ValueFramed},
        {K::TextBox, "txtLECNLProcessing", 1080, 1350, 2070, 270, "LECNLProcessing", ReportStyle::ValueFramed},
        {K::TextBox, "txtMuteRemote", 3330, 1170, 1980, 270, "MuteRemote", ReportStyle::ValueFramed},
        {K::TextBox, "txtMutePhone", 5490, 1170, 1890, 270, "MutePhone", ReportStyle::ValueFramed},
        {K::TextBox, "txtNSEnable", 7560, 1350, 990, 270, "NSEnable", ReportStyle::ValueFramed},
        {K::TextBox, "txtNSType", 8550, 1350, 2070, 270, "NSType", ReportStyle::ValueFramed},

        {K::Label, "lblPhone", 90, 1800, 5220, 270, "Phone", ReportStyle::CaptionFramed},
        {K::Label, "lblDTMFOptions", 5490, 1800, 5130, 270, "DTMF Options", ReportStyle::CaptionFramed},
        {K::Label, "lblPhoneInGain", 90, 2070, 2610, 270, "Input Gain", ReportStyle::CaptionFramed},
        {K::Label, "lblPhoneOutGain", 2700, 2070, 2610, 270, "Output Gain", ReportStyle::CaptionFramed},
        {K::Label, "lblDTMFDetection", 5490, 2070, 1620, 270, "Detection", ReportStyle::CaptionFramed},
        {K::Label, "lblDTMFClamping", 7110, 2070, 1800, 270, "Clamping", ReportStyle::CaptionFramed},
        {K::Label, "lblDTMFHold", 8910, 2070, 1710, 270, "Curr. User Validate", ReportStyle::CaptionFramed},
        {K::TextBox, "txtPhoneInGain", 90, 2340, 2610, 270, "PhoneInGain", ReportStyle::ValueFramed},
        {K::TextBox, "txtPhoneOutGain", 2700, 2340, 2610, 270, "PhoneOutGain", ReportStyle::ValueFramed},
        {K::TextBox, "txtDTMFDetection", 5490, 2340, 1620, 270, "DTMFDetection", ReportStyle::ValueFramed},
        {K::TextBox, "txtDTMFClamping", 7110, 2340, 1800, 270, "DTMFClamping", ReportStyle::ValueFramed},
        {K::TextBox, "txtDTMFHold", 8910, 2340, 1710, 270, "DTMFHold", ReportStyle::ValueFramed},
    });
    AddSection(platform::ReportSectionKind::PageFooter, "PageFooter", 0);
}

void RDQ310Options::DataInitialize() {
    for (const DQ310OptionRow& row : kDQ310Options) AddField(row.Field);
}

void RDQ310Options::FetchData(bool& eof) {
    // Only the first call writes a record; later calls leave eof as the caller passed it.
    if (mRecord == 1) return;
    for (const DQ310OptionRow& row : kDQ310Options) {
        const vb::Variant stored = OlderStoredCell(DataSource, row.Key);
        // Held as a std::string so that the comparisons below compare characters; on the raw
        // pointers they would compare addresses.
        const std::string field = row.Field;
        // On/Off is the fallback, so a new table row holding a number or a named level needs its
        // own branch here. The gains pass through unchanged: a stored 3 is written as 3.
        if (field == "NSType")
            SetField(field, DQ310NoiseType(stored));
        else if (field == "PhoneInGain" || field == "PhoneOutGain")
            SetField(field, stored);
        else
            SetField(field, OnOffText(stored));
    }
    ++mRecord;
    eof = false;
}

} // namespace reports
