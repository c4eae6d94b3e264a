/*
 * Prints the automixer settings as one record: a row per automixer, then the parameters they
 * share. Two cell tables drive the layout, the field declarations and the filling, so a cell is
 * described in one place. The constructor lays out both rows, and DataInitialize then counts the
 * microphone inputs and hides the second row where it does not apply. FetchData uses the count
 * found there, so it must run after DataInitialize.
 */
#include "reports/RDQ57xxAutomixerGlobal.h"

#include <string>

#include "devicefamily/IDQ57xx.h"
#include "reports/ReportDocuments.h"
#include "reports/ReportLayout.h"
#include "reports/ReportListLayout.h"
#include "reports/ReportValueText.h"

namespace reports {

namespace {

// Signal kind mask whose count decides whether a second automixer is printed.
constexpr std::int32_t kAutomixerMicInputs = 0x21;

// How a stored setting becomes the text of its cell; FillAutomixer has one case for each value.
enum class AutomixerText { AsStored, OnOff, LastMicMode, Negated };

// One cell of an automixer's row: its field is the name followed by the automixer's number (the two
// reference fields put the number in the middle), its key "AutoMixer", the number and the setting.
struct AutomixerCell {
    const char* Caption;
    const char* FieldBefore;
    const char* FieldAfter;
    const char* Setting;
    AutomixerText Text;
    int Left, Width;
};

// The columns join without gaps: 1440 + 810 = 2250, the Left of the next cell, and so on up to
// 8820 + 720 = 9540. A changed width shifts the Left of every cell after it.
const AutomixerCell kAutomixerCells[] = {
    {"Max NOM", "MaxNOM", "", "NOM", AutomixerText::AsStored, 1440, 810},
    {"Last Mic Mode", "LastMicMode", "", "LastMicMode", AutomixerText::LastMicMode, 2250, 1080},
    {"Chairman", "ChairmanEnable", "", "Chairman", AutomixerText::OnOff, 3330, 720},
    {"Chairman Input", "ChairmanInput", "", "ChairmanMic", AutomixerText::AsStored, 4050, 1080},
    {"Attenuation", "Attenuation", "", "OffAtten", AutomixerText::Negated, 5130, 900},
    {"Bus Mixer ID", "BusMixerID", "", "Bus", AutomixerText::AsStored, 6030, 990},
    {"Global NOM", "GlobalNOM", "", "BusNOM", AutomixerText::AsStored, 7020, 900},
    {"Ref. Enable", "AutoMixer", "ReferenceEnable", "ReferenceEnable", AutomixerText::OnOff, 7920, 900},
    {"Ref. Bias", "AutoMixer", "ReferenceBias", "ReferenceBias", AutomixerText::AsStored, 8820, 720},
};

// A parameter common to both automixers, so its key and field carry no automixer number.
struct SharedCell {
    const char* Caption;
    const char* Field;
    const char* Key;
    int Left, Width;
};

const SharedCell kSharedCells[] = {
    {"Hold Time", "HoldTime", "AutoMixerHold", 90, 810},
    {"Decay", "Decay", "AutoMixerDecay", 900, 540},
    {"Camera Thresh", "CameraThresh", "AutoMixerCameraGateThreshold", 1440, 1170},
};

// For n = 1 this gives MaxNOM1 and AutoMixer1ReferenceBias. Layout, declaration and filling all
// build the name here, which keeps them in step.
std::string AutomixerField(const AutomixerCell& cell, int n) {
    return cell.FieldBefore + std::to_string(n) + cell.FieldAfter;
}

constexpr int kAutomixerRowHeight = 270;

} // namespace

RDQ57xxAutomixerGlobal::RDQ57xxAutomixerGlobal() {
    using K = platform::ReportControlKind;
    auto& header = AddSection(platform::ReportSectionKind::GroupHeader, "GroupHeader1", 390);
    auto& detail = AddSection(platform::ReportSectionKind::Detail, "Detail", 2040);
    const ReportStyle caption = ReportStyle::SmallCaptionFramed;
    const ReportStyle value = ReportStyle::SmallValueFramed;
    AddLayoutRow(header, {K::Label, "lblAutomixerSettings", 90, 90, 1350, 270, "Automixer Settings", caption});
    // The joined names are temporaries whose c_str pointers are valid only until the end of the
    // statement.
    for (const AutomixerCell& c : kAutomixerCells)
        AddLayoutRow(header, {K::Label, (std::string("lbl") + c.Setting).c_str(), c.Left, 90, c.Width, 270, c.Caption,
                              caption});
    // Both rows are laid out because the device is not yet known during construction.
    for (int n = 1; n <= 2; ++n) {
        const int top = (n - 1) * kAutomixerRowHeight;
        const std::string number = std::to_string(n);
        AddLayoutRow(detail, {K::Label, ("lblAutomixer" + number).c_str(), 90, top, 1350, kAutomixerRowHeight,
                              ("Automixer " + number).c_str(), caption});
        for (const AutomixerCell& c : kAutomixerCells) {
            const std::string field = AutomixerField(c, n);
            AddLayoutRow(detail, {K::TextBox, ("txt" + field).c_str(), c.Left, top, c.Width, kAutomixerRowHeight,
                                  field.c_str(), value});
        }
    }
    // The shared parameters start at a fixed 810, below the two rows, which end at 2 x 270 = 540.
    AddLayoutRow(detail, {K::Label, "lblGlobalParameters", 90, 810, 2520, 270, "Global Parameters", caption});
    for (const SharedCell& c : kSharedCells) {
        AddLayoutRow(detail, {K::Label, (std::string("lbl") + c.Field).c_str(), c.Left, 1080, c.Width, 270,
                              c.Caption, caption});
        AddLayoutRow(detail, {K::TextBox, (std::string("txt") + c.Field).c_str(), c.Left, 1350, c.Width, 540,
                              c.Field, value});
    }
}

void RDQ57xxAutomixerGlobal::DataInitialize() {
    // Without a device the count is 0, which leads to a single automixer row.
    const int mics = Device ? Device->Signals(kAutomixerMicInputs)->Count() : 0;
    // Counts of 0 and 1 give one automixer; 2 or more give two, never more.
    mAutomixers = mics >= 2 ? 2 : 1;
    for (int n = 1; n <= mAutomixers; ++n)
        for (const AutomixerCell& c : kAutomixerCells) AddField(AutomixerField(c, n));
    // The second row's fields were not added above, so its label and boxes are hidden rather than
    // left without data.
    if (mAutomixers < 2) {
        platform::ReportSection& detail = Section("Detail");
        detail.Find("lblAutomixer2")->Visible = false;
        for (const AutomixerCell& c : kAutomixerCells) detail.Find("txt" + AutomixerField(c, 2))->Visible = false;
    }
    for (const SharedCell& c : kSharedCells) AddField(c.Field);
}

// Reads the settings of automixer n and writes its row. The key is built from the number and the
// setting, so with n = 2 the cell MaxNOM2 is read from AutoMixer2NOM. Call it only for numbers up
// to mAutomixers, whose fields exist.
void RDQ57xxAutomixerGlobal::FillAutomixer(int n) {
    const std::string key = "AutoMixer" + std::to_string(n);
    for (const AutomixerCell& c : kAutomixerCells) {
        const vb::Variant stored = ReportValue(DataSource, key + c.Setting);
        vb::Variant text;
        switch (c.Text) {
        case AutomixerText::AsStored: text = AsStoredValue(stored); break;
        case AutomixerText::OnOff: text = OnOffText(stored); break;
        case AutomixerText::LastMicMode: {
            // A mode outside the three writes the empty text.
            const std::string mode = EnumText(stored, {{0, "Off"}, {1, "Default to "}, {2, "Last Open"}});
            // "Default to " ends in a space because the microphone number follows: mode 1 with
            // number 3 prints "Default to 3". The text is also compared here, so it must be
            // changed in both places.
            text = mode == "Default to " ? mode + ReportText(DataSource, key + "LastMicNumber") : mode;
            break;
        }
        case AutomixerText::Negated: {
            const std::optional<double> atten = StoredNumber(stored);
            // A stored 12 prints as -12. Subtracting from 0 keeps a stored 0 as plain 0, where a
            // unary minus would give negative zero. A cell that yields no number prints empty.
            text = atten ? vb::Variant(0 - *atten) : vb::Variant(std::string());
            break;
        }
        }
        SetField(AutomixerField(c, n), text);
    }
}

void RDQ57xxAutomixerGlobal::FetchData(bool& eof) {
    // All automixers belong to one record, so a second call writes nothing and leaves eof alone.
    if (mRecord >= 1) return;
    for (int n = 1; n <= mAutomixers; ++n) FillAutomixer(n);
    for (const SharedCell& c : kSharedCells) SetField(c.Field, AsStoredValue(ReportValue(DataSource, c.Key)));
    ++mRecord;
    eof = false;
}

} // namespace reports
