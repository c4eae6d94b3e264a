/*
 * Prints the telephone settings as a single record, driven from one table, kTelephoneCells. The
 * constructor turns each row into a caption with a text box under it, DataInitialize adds a field
 * per row, and FetchData reads the row's key from DataSource and picks the text form by the row's
 * kind. The three steps share the row's Field name, so a setting is added or moved by editing the
 * table alone.
 */
#include "reports/RDQ57xxTelephone.h"

#include <string>

#include "framework/Global.h"
#include "reports/ReportDocuments.h"
#include "reports/ReportLayout.h"
#include "reports/ReportValueText.h"

namespace reports {

namespace {

// How a stored value becomes text. A new member needs its own case in FetchData, whose switch has
// no default and would leave the field unset.
enum class TelephoneText { OnOff, Suppression, Country, AsStored };

// Field names the report field and, with a prefix, both controls, while Key is the name in the
// data source. The two can differ: "LECEnable" is read from "LineEchoCancel".
struct TelephoneCell {
    const char* Caption;
    const char* Field;
    const char* Key;
    TelephoneText Text;
    int Left, Width, CaptionTop;
};

// Field order is the order the fields are added and filled; the value sits under its caption.
const TelephoneCell kTelephoneCells[] = {
    {"Auto Answer", "AutoAnswer", "AutoAnswer", TelephoneText::OnOff, 90, 1080, 360},
    {"Auto Hangup (CP)", "AutoHangupCP", "AutoHangupCP", TelephoneText::OnOff, 1170, 1620, 360},
    {"Auto Hangup (LD)", "AutoHangupLD", "AutoHangupLD", TelephoneText::OnOff, 2790, 1530, 360},
    {"Enable", "LECEnable", "LineEchoCancel", TelephoneText::OnOff, 4320, 720, 360},
    {"Suppress.", "LECSuppression", "LineEchoCancelMode", TelephoneText::Suppression, 5040, 990, 360},
    {"Entry/Exit Tones", "EntryExitTones", "EntryTones", TelephoneText::OnOff, 6030, 1440, 360},
    {"Ring Tones", "RingTones", "RingTones", TelephoneText::OnOff, 7470, 1170, 360},
    {"Country /Region", "Country", "Country", TelephoneText::Country, 8640, 1890, 360},
    {"From", "UserToneGainFrom", "UserToneGainFrom", TelephoneText::AsStored, 90, 810, 1350},
    {"To", "UserToneGainTo", "UserToneGainTo", TelephoneText::AsStored, 900, 900, 1350},
    {"DTMF Gain", "DTMFGain", "DTMFGain", TelephoneText::AsStored, 1800, 1080, 1350},
    {"Dial Tone Gain", "DialToneGain", "DialToneGain", TelephoneText::AsStored, 2880, 1260, 1350},
};

// The numbering starts at 1, so a stored 0 matches no entry.
const std::vector<ReportEnumEntry> kSuppressionTexts = {{1, "None"}, {2, "Normal"}, {3, "Heavy"}, {4, "Yikes!"}};

// The country's name; an empty cell for a code that is no 16-bit number, so one odd value prints nothing
// rather than ending the report.
std::string TelephoneCountryText(const vb::Variant& stored) {
    // An unset value or empty string counts as code 0. The test comes first because CInt raises on
    // an empty string, which would give an empty cell instead.
    if (stored.IsEmpty() || (stored.IsString() && vb::CStr(stored).empty())) return CountryName(0);
    try {
        return CountryName(vb::CInt(stored));
    } catch (const vb::VBError&) {
        return {};
    }
}

} // namespace

RDQ57xxTelephone::RDQ57xxTelephone() {
    auto& detail = AddSection(platform::ReportSectionKind::Detail, "Detail", 1995);
    using K = platform::ReportControlKind;
    // The group captions end where the cells they head begin: "LEC" runs from 4350 to 6030 over
    // "Enable" and "Suppress.", and 90 + 270 meets the caption row at 360.
    AddLayoutRows(detail, {
        {K::Label, "lblLEC", 4350, 90, 1680, 270, "LEC", ReportStyle::CaptionFramed},
        {K::Label, "lblUserToneGain", 90, 1080, 1710, 270, "User Tone Gain", ReportStyle::CaptionFramed},
    });
    for (const TelephoneCell& c : kTelephoneCells) {
        AddLayoutRow(detail, {K::Label, (std::string("lbl") + c.Field).c_str(), c.Left, c.CaptionTop, c.Width, 270,
                              c.Caption, ReportStyle::CaptionFramed});
        // A caption at 1350 puts its value at 1620, which ends at 1890, inside the section's
        // height of 1995.
        auto& value = AddLayoutRow(detail, {K::TextBox, (std::string("txt") + c.Field).c_str(), c.Left,
                                            c.CaptionTop + 270, c.Width, 270, c.Field, ReportStyle::Value});
        // Grid lines, on a transparent cell.
        value.BorderLeft = value.BorderTop = value.BorderRight = value.BorderBottom = platform::kReportBorderThin;
    }
}

void RDQ57xxTelephone::DataInitialize() {
    for (const TelephoneCell& c : kTelephoneCells) AddField(c.Field);
}

void RDQ57xxTelephone::FetchData(bool& eof) {
    // eof is cleared only once a record is filled, so the caller has to pass it in as true. A
    // second call leaves it alone, and the data ends.
    if (mRecord >= 1) return;
    for (const TelephoneCell& c : kTelephoneCells) {
        const vb::Variant stored = ReportValue(DataSource, c.Key);
        switch (c.Text) {
        case TelephoneText::OnOff: SetField(c.Field, OnOffText(stored)); break;
        // A mode outside the list writes the empty text, not the text of an earlier record.
        case TelephoneText::Suppression: SetField(c.Field, EnumText(stored, kSuppressionTexts)); break;
        case TelephoneText::Country: SetField(c.Field, TelephoneCountryText(stored)); break;
        case TelephoneText::AsStored: SetField(c.Field, AsStoredValue(stored)); break;
        }
    }
    ++mRecord;
    eof = false;
}

} // namespace reports
