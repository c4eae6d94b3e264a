/*
 * Prints the gains of five buses as a table, one row per bus return with eight slot columns and
 * one group per bus. The constructor binds cells to fields by name, DataInitialize declares those
 * fields, and ReportStart notes once which kinds of input the device has. FetchData then fills one
 * row per call, with mBus and mReturn as its cursor, and colours the gain cells of that row. When
 * the cursor runs past the last bus, it returns without clearing eof, which ends the table.
 */
#include "reports/RDQ57xxDQBus.h"

#include <string>

#include "devicefamily/IDQ57xx.h"
#include "platform/runtime/Strings.h"
#include "reports/ReportDocuments.h"
#include "reports/ReportLayout.h"
#include "reports/ReportValueText.h"

namespace reports {

using K = platform::ReportControlKind;

namespace {

constexpr std::int32_t kBusMicrophoneInputs = 0x21;
constexpr std::int32_t kBusTelephoneInput = 0x20001;
// Eight columns of 900 starting at 90 end at 90 + 8 * 900 = 7290, where the return's own column
// begins; changing either number means moving that column too.
constexpr int kBusSlots = 8;
constexpr int kBusSlotWidth = 900;

platform::ReportControl& AddBusCell(platform::ReportSection& band, K kind, const std::string& name, int left, int top,
                                    int width, int height, const std::string& field, std::uint32_t back, bool opaque,
                                    int alignment) {
    auto& c = band.Add(kind, name);
    c.Left = left, c.Top = top, c.Width = width, c.Height = height;
    c.DataField = field;
    c.Font.Name = "Arial", c.Font.Size = 8, c.Font.Bold = false;
    c.BackColor = back, c.BackStyle = opaque ? 1 : 0;
    c.Alignment = alignment;
    c.VerticalAlignment = 1;
    return c;
}

// Bus 1 gives 86 + 1 = 87, the letter W, and bus 4 gives 90, the letter Z. A bus above 4 would
// leave the alphabet, so FetchData stops before asking for one.
std::string DQBusLetter(int bus) { return bus == 0 ? "P" : std::string(1, static_cast<char>(86 + bus)); }

} // namespace

RDQ57xxDQBus::RDQ57xxDQBus() {
    AddSection(platform::ReportSectionKind::PageHeader, "PageHeader", 0);
    auto& header = AddSection(platform::ReportSectionKind::GroupHeader, "GroupHeader1", 915);
    header.GroupField = "GroupID";
    auto& detail = AddSection(platform::ReportSectionKind::Detail, "Detail", 285);
    AddSection(platform::ReportSectionKind::GroupFooter, "GroupFooter1", 180);
    AddSection(platform::ReportSectionKind::PageFooter, "PageFooter", 360);
    // Every cell centred but the return's name, so a gain never runs into the return beside it.
    for (int k = 0; k < kBusSlots; ++k) {
        const std::string n = std::to_string(k);
        const int left = 90 + kBusSlotWidth * k;
        // Column 0 has no neighbour at its left and so draws that edge itself. The later columns
        // take a thinner left line in the name row and none below it, where the previous cell's
        // line already separates them.
        const int outerLeft = k == 0 ? kThickLine : kThinLine;
        const int innerLeft = k == 0 ? kThinLine : kNoLine;
        auto& name = AddBusCell(header, K::TextBox, "B" + n + "LabelCell", left, 90, kBusSlotWidth, 540,
                                "B" + n + "Label", kReportCaptionGrey, true, 2);
        SetReportBorders(name, kThickLine, outerLeft, kThickLine, kThickLine);
        auto& slot = AddBusCell(header, K::TextBox, "B" + n + "SlotCell", left, 630, kBusSlotWidth, 270, "B" + n,
                                kReportCaptionGrey, true, 2);
        SetReportBorders(slot, kNoLine, innerLeft, kThinLine, kThinLine);
        auto& gain = AddBusCell(detail, K::TextBox, "B" + n + "Cell", left, 0, kBusSlotWidth, 270, "B" + n + "Gain",
                                kReportWhite, true, 2);
        SetReportBorders(gain, kNoLine, innerLeft, kThinLine, kThinLine);
        if (k == 5) gain.Font.Size = 8.5;
    }
    // Two transparent cells without a field close the header above the return's name and label
    // columns, so that their lower line runs on from the slot cells.
    SetReportBorders(AddBusCell(header, K::TextBox, "ReturnBlank", 7290, 630, 900, 270, "", kReportWhite, false, 0),
                     kNoLine, kNoLine, kNoLine, kThinLine);
    SetReportBorders(AddBusCell(header, K::Label, "SubMixLabelBlank", 8190, 630, 2430, 270, "", kReportWhite, false, 0),
                     kNoLine, kNoLine, kNoLine, kThinLine);
    SetReportBorders(AddBusCell(detail, K::TextBox, "MCell", 7290, 0, 900, 270, "M", kReportCaptionGrey, true, 2),
                     kNoLine, kNoLine, kThinLine, kThinLine);
    SetReportBorders(AddBusCell(detail, K::TextBox, "SubMixLabelCell", 8190, 0, 2430, 270, "SubMixLabel",
                                kReportCaptionGrey, true, 0),
                     kNoLine, kNoLine, kThinLine, kThinLine);
}

void RDQ57xxDQBus::ReportStart() {
    // Without a device both flags are false, and FetchData then treats no slot as the device's
    // own.
    mHasMicrophoneInputs = Device && Device->Signals(kBusMicrophoneInputs)->Count() > 0;
    mHasTelephoneInput = Device && Device->Signals(kBusTelephoneInput)->Count() > 0;
}

void RDQ57xxDQBus::DataInitialize() {
    // These names have to match the DataField texts of the constructor and the SetField calls of
    // FetchData.
    for (int k = 0; k < kBusSlots; ++k) AddField("B" + std::to_string(k) + "Label");
    AddField("SubMixLabel");
    for (int k = 0; k < kBusSlots; ++k) AddField("B" + std::to_string(k) + "Gain");
    AddField("GroupID");
    AddField("M");
    for (int k = 0; k < kBusSlots; ++k) AddField("B" + std::to_string(k));
}

int RDQ57xxDQBus::OwnIdentifier() const {
    const std::string address = ReportText(DataSource, "Address");
    if (address.size() < 2) return -1;
    // A text can be numeric and still not fit: "F40000" passes IsNumeric, but 40000 is beyond
    // CInt's 16-bit range, so the error is caught and gives -1, which equals no slot number.
    const vb::Variant digits(address.substr(1));
    try {
        return vb::IsNumeric(digits) ? vb::CInt(digits) : -1;
    } catch (const vb::VBError&) {
        return -1;
    }
}

void RDQ57xxDQBus::FetchData(bool& eof) {
    if (mBus >= 5) return;
    const std::string bus = DQBusLetter(mBus);
    const std::string ret = bus + "M" + std::to_string(mReturn);
    const int own = OwnIdentifier();
    SetField("GroupID", static_cast<std::int32_t>(mBus));
    SetField("M", ret);
    SetField("SubMixLabel", AsStoredValue(ReportValue(DataSource, "SubMix" + ret + "Label")));
    // The device sends its own slot of P from its telephone input and of W to Z from its microphones.
    const bool sendsOwnSlot = bus == "P" ? mHasTelephoneInput : mHasMicrophoneInputs;
    platform::ReportSection& detail = Section("Detail");
    for (int k = 0; k < kBusSlots; ++k) {
        const std::string n = std::to_string(k);
        const std::string slot = bus + "B" + n;
        SetField("B" + n, slot);
        SetField("B" + n + "Label", AsStoredValue(ReportValue(DataSource, "DQBus" + slot + "Label")));
        // Find's result is used unchecked, so the cell name must stay the one the constructor
        // gives it.
        platform::ReportControl& cell = *detail.Find("B" + n + "Cell");
        if (k == own && sendsOwnSlot) {
            cell.BackColor = kReportSilver;
            SetField("B" + n + "Gain", std::string());
            continue;
        }
        // The cell object is shared by all rows, so the silver of an own slot must be taken back.
        // A device with a telephone input but no microphones has it silver on P and white again
        // from W on.
        cell.BackColor = kReportWhite;
        // For bus W, slot 3 and return 2 the key is "MatrixWB3WM2", to which "Gain" or "Mute" is
        // added.
        const std::string key = "Matrix" + slot + ret;
        SetField("B" + n + "Gain", AsStoredValue(ReportValue(DataSource, key + "Gain")));
        ApplyMuteLook(cell, StoredFlag(ReportValue(DataSource, key + "Mute")));
    }
    // P ends after return 1 and the other buses after return 2, so the rows run PM0, PM1, WM0 and
    // so on to ZM2, after which mBus is 5.
    if ((mBus == 0 && mReturn == 1) || (mBus > 0 && mReturn == 2)) {
        mReturn = 0;
        ++mBus;
    } else {
        ++mReturn;
    }
    eof = false;
}

} // namespace reports
