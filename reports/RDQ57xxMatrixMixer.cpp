/*
 * Builds a mixer matrix as a table whose columns depend on the device, with one detail row per
 * input, bus return or signal generator. The constructor places the fixed cells, and
 * DataInitialize reads the signal lists, reshapes the header for models without microphones and
 * creates the cells of each column. FetchData then fills the header once and one row per call,
 * reading the stored values by keys built from signal titles. Those titles also form the control
 * and field names, so the code that creates a cell and the code that fills it must build the same
 * name. The detail cells are reused from row to row, which is why each row sets its colours again.
 */
#include "reports/RDQ57xxMatrixMixer.h"

#include "devicefamily/IDQ57xx.h"
#include "platform/runtime/VBError.h"
#include "reports/ReportDocuments.h"
#include "reports/ReportLayout.h"
#include "reports/ReportValueText.h"

namespace reports {

using K = platform::ReportControlKind;

namespace {

// The lists the table walks, by kind mask.
constexpr std::int32_t kMatrixOutputs = 0x202;
constexpr std::int32_t kMatrixColumns = 0x200;
constexpr std::int32_t kMatrixRows = 0x100;
constexpr std::int32_t kMatrixInputs = 0x1;
constexpr std::int32_t kMatrixBusReturns = 0x900;
constexpr std::int32_t kMatrixSignalGenerator = 0x80;
constexpr std::int32_t kMatrixMicrophones = 0x21;
constexpr std::int32_t kMatrixReferences = 0x40;
// Not used to fetch a list; FillInputRow tests single signals against it.
constexpr std::int32_t kMatrixTelephone = 0x20000;

// Both the width of a column cell and the step to the next, so neighbours touch: column 3 starts
// 840 to the right of column 1.
constexpr int kMatrixColumnWidth = 420;

enum class MatrixBand { Header, Detail };

struct MatrixFixedCell {
    MatrixBand Band;
    K Kind;
    const char* Name;
    int Left, Top, Width, Height;
    const char* Text;  // a label's caption, a text box's field
    const char* Font;
    double Size;
    bool Bold;
    std::uint32_t Back;
    bool Opaque;
    int LineTop, LineLeft, LineRight, LineBottom;
};

// The cells every model's table has; the columns' cells are made per model. Every fixed cell is centred in
// both directions, so the few that print a text sit like the column cells beside them.
const MatrixFixedCell kMatrixFixedCells[] = {
    {MatrixBand::Header, K::Label, "lblCorner", 540, 90, 360, 270, "", "Arial", 8.5, true, kReportWhite, true, kNoLine,
     kNoLine, kNoLine, kNoLine},
    {MatrixBand::Header, K::Label, "TopLeftBlank", 900, 90, 360, 270, "", "Arial", 8.5, true, kReportWhite, true,
     kNoLine, kNoLine, kThickLine, kThickLine},
    {MatrixBand::Header, K::Label, "HeaderIn", 1260, 90, 360, 270, "IN", "Arial", 7, true, kReportCaptionGrey, true,
     kThickLine, kNoLine, kThickLine, kThickLine},
    {MatrixBand::Header, K::Label, "HeaderFader", 1620, 90, 360, 270, " FDR", "Arial", 7, true, kReportCaptionGrey,
     true, kThickLine, kNoLine, kThickLine, kThickLine},
    {MatrixBand::Header, K::Label, "MixerLabel", 9270, 90, 450, 270, "Mixer", "Arial", 7, true, kReportCaptionGrey,
     true, kThickLine, kThinLine, kThickLine, kThickLine},
    {MatrixBand::Header, K::Label, "AECLabel", 9720, 90, 450, 270, "AEC", "Arial", 7, true, kReportCaptionGrey, true,
     kThickLine, kNoLine, kThickLine, kThickLine},
    {MatrixBand::Header, K::Label, "OUTLabel", 900, 360, 360, 270, "OUT", "Arial", 7, true, kReportCaptionGrey, true,
     kNoLine, kThickLine, kThickLine, kThickLine},
    {MatrixBand::Header, K::Label, "HeaderOut", 1260, 360, 360, 270, "", "Arial", 8.5, true, kReportCaptionGrey, true,
     kNoLine, kNoLine, kThinLine, kThinLine},
    {MatrixBand::Header, K::Label, "HeaderOut2", 1620, 360, 360, 270, "", "Arial", 8.5, true, kReportCaptionGrey, true,
     kNoLine, kNoLine, kThinLine, kThinLine},
    {MatrixBand::Header, K::Label, "MixerOut", 9270, 360, 450, 270, "", "Arial", 7, true, kReportDarkGrey, true,
     kThinLine, kNoLine, kThinLine, kThinLine},
    {MatrixBand::Header, K::Label, "AECOut", 9720, 360, 450, 270, "", "Arial", 7, true, kReportDarkGrey, true,
     kThinLine, kNoLine, kThinLine, kThinLine},
    {MatrixBand::Header, K::Label, "lblLabelsBlank", 90, 630, 810, 270, "", "Arial", 8, false, kReportWhite, false,
     kNoLine, kNoLine, kNoLine, kThickLine},
    {MatrixBand::Header, K::Label, "NOMLabel", 900, 630, 360, 270, "NOM", "Arial", 7, true, kReportCaptionGrey, true,
     kNoLine, kThickLine, kThickLine, kThickLine},
    {MatrixBand::Header, K::Label, "HeaderNOM", 1260, 630, 360, 270, "", "Arial", 8.5, true, kReportCaptionGrey, true,
     kNoLine, kNoLine, kThinLine, kThinLine},
    {MatrixBand::Header, K::Label, "HeaderNOM2", 1620, 630, 360, 270, "", "Arial", 8.5, true, kReportCaptionGrey, true,
     kNoLine, kNoLine, kThinLine, kThinLine},
    {MatrixBand::Header, K::Label, "MixerNOM", 9270, 630, 450, 270, "", "Arial", 7, true, kReportDarkGrey, true,
     kThinLine, kNoLine, kThinLine, kThinLine},
    {MatrixBand::Header, K::Label, "AECNOM", 9720, 630, 450, 270, "", "Arial", 7, true, kReportDarkGrey, true,
     kThinLine, kNoLine, kThinLine, kThinLine},
    {MatrixBand::Detail, K::TextBox, "CellInputLabel", 90, 0, 810, 360, "InputLabel", "Arial Narrow", 7, false,
     kReportCaptionGrey, true, kNoLine, kThickLine, kThickLine, kThickLine},
    {MatrixBand::Detail, K::TextBox, "CellInHeader", 900, 0, 360, 360, "InHeader", "Arial Narrow", 8.5, false,
     kReportCaptionGrey, true, kNoLine, kThickLine, kThickLine, kThickLine},
    {MatrixBand::Detail, K::TextBox, "CellIN", 1260, 0, 360, 360, "GainIn", "Arial", 8, false, kReportWhite, true,
     kNoLine, kNoLine, kThinLine, kThinLine},
    {MatrixBand::Detail, K::TextBox, "CellFader", 1620, 0, 360, 360, "FaderIn", "Arial", 8, false, kReportWhite, true,
     kNoLine, kNoLine, kThinLine, kThinLine},
    {MatrixBand::Detail, K::TextBox, "CellMixer", 9270, 0, 450, 360, "Mixer", "Arial", 8, false, kReportWhite, true,
     kNoLine, kNoLine, kThinLine, kThinLine},
    {MatrixBand::Detail, K::TextBox, "CellAEC", 9720, 0, 450, 360, "AEC", "Arial", 8, false, kReportWhite, true,
     kNoLine, kNoLine, kThinLine, kThinLine},
};

// FillInputRow and FillCrosspoint compare with the texts "1" and "2" to choose the grey shading,
// so a change of wording here has to be made there too.
const std::vector<ReportEnumEntry> kMatrixAutomixerTexts = {{0, "-"}, {1, "1"}, {2, "2"}};
const std::vector<ReportEnumEntry> kMatrixReferenceTexts = {{1, "R1"}, {2, "R2"}, {3, "Bus"}};

int MatrixRightEdge(const platform::ReportControl& c) { return c.Left + c.Width; }

// A made cell: 420 wide, multi-line, vertically centred; its left is set last, by its caller.
platform::ReportControl& AddMatrixColumnCell(platform::ReportSection& band, const char* className,
                                             const std::string& name, int top, int height) {
    platform::ReportControl& c = band.Add(className, name);
    c.Top = top;
    c.Width = kMatrixColumnWidth;
    c.Height = height;
    c.MultiLine = true;
    c.VerticalAlignment = 1;
    c.Angle = 0;
    c.CanGrow = true;
    c.CanShrink = false;
    return c;
}

// "-", "1" or "2" for the automixer an input is on; an empty value is none ("-"), a value outside the list
// prints nothing rather than the previous row's text.
std::string MatrixAutomixerText(const vb::Variant& stored) {
    // An empty string is turned into an empty Variant so that both forms of "nothing stored" end
    // up on the "-" entry.
    const bool empty = stored.IsEmpty() || (stored.IsString() && vb::CStr(stored).empty());
    return EnumText(empty ? vb::Variant() : stored, kMatrixAutomixerTexts);
}

std::string MatrixReferenceDigit(const std::string& title) {
    // Only the last character is kept, so "R2" gives "2" and a reference number has to be a single
    // digit. The empty case is handled apart because size() - 1 would wrap round and substr would
    // throw.
    return title.empty() ? title : title.substr(title.size() - 1);
}

} // namespace

RDQ57xxMatrixMixer::RDQ57xxMatrixMixer() {
    AddSection(platform::ReportSectionKind::PageHeader, "PageHeader", 0);
    auto& header = AddSection(platform::ReportSectionKind::GroupHeader, "GroupHeader1", 915);
    auto& detail = AddSection(platform::ReportSectionKind::Detail, "Detail", 375);
    AddSection(platform::ReportSectionKind::GroupFooter, "GroupFooter1", 540);
    AddSection(platform::ReportSectionKind::PageFooter, "PageFooter", 360);
    // Header and detail cells share one table; Band picks the section, and the lefts given for the
    // mixer and AEC cells are provisional, as PlaceAutomixerColumns moves them.
    for (const MatrixFixedCell& f : kMatrixFixedCells) {
        auto& c = (f.Band == MatrixBand::Header ? header : detail).Add(f.Kind, f.Name);
        c.Left = f.Left, c.Top = f.Top, c.Width = f.Width, c.Height = f.Height;
        // A label prints its text as it stands, while a text box takes it as the name of the field
        // to print.
        if (f.Kind == K::Label) c.Caption = f.Text;
        else c.DataField = f.Text;
        c.Font.Name = f.Font, c.Font.Size = f.Size, c.Font.Bold = f.Bold;
        c.BackColor = f.Back;
        c.BackStyle = f.Opaque ? 1 : 0;
        c.Alignment = 2;
        c.VerticalAlignment = 1;
        SetReportBorders(c, f.LineTop, f.LineLeft, f.LineRight, f.LineBottom);
    }
}

vb::Variant RDQ57xxMatrixMixer::Stored(const std::string& key) const { return ReportValue(DataSource, key); }

void RDQ57xxMatrixMixer::DataInitialize() {
    // The lists in the order the table is built from them.
    auto list = [this](std::int32_t mask) {
        // Without a device the lists are empty collections rather than null, so the loops over
        // them simply do nothing.
        return Device ? Device->Signals(mask) : std::make_shared<CSignals::SignalCollection>();
    };
    mOutputs = list(kMatrixOutputs);
    mColumns = list(kMatrixColumns);
    mRows = list(kMatrixRows);
    mInputs = list(kMatrixInputs);
    mBusReturns = list(kMatrixBusReturns);
    mSignalGenerator = list(kMatrixSignalGenerator);
    mMicrophones = list(kMatrixMicrophones);
    mReferences = list(kMatrixReferences);

    // These two fields exist only on models with microphones, so code that sets them has to make
    // the same check or know that its input is a microphone.
    if (HasMicrophones()) {
        AddField("Mixer");
        AddField("AEC");
    }
    for (const char* f : {"InHeader", "InputLabel", "GainIn", "FaderIn"}) AddField(f);

    platform::ReportSection& header = Section("GroupHeader1");
    platform::ReportSection& detail = Section("Detail");
    if (!HasMicrophones()) {
        // No automixer or reference columns and no NOM row: the title and gain rows move down by one, so the
        // gain row stays right above the table and the header's top row stays empty.
        for (const char* name : {"MixerLabel", "AECLabel", "MixerOut", "AECOut", "MixerNOM", "AECNOM"})
            header.Remove(name);
        // Each cell takes the top of the row below before that row is itself moved or removed, so
        // the order counts. HeaderIn goes from 90 to 360, then HeaderOut from 360 to 630, and only
        // then is HeaderNOM dropped.
        header.Find("HeaderIn")->Top = header.Find("HeaderOut")->Top;
        header.Find("HeaderFader")->Top = header.Find("HeaderOut2")->Top;
        header.Find("HeaderOut")->Top = header.Find("HeaderNOM")->Top;
        header.Find("HeaderOut2")->Top = header.Find("HeaderNOM2")->Top;
        header.Remove("HeaderNOM");
        header.Remove("HeaderNOM2");
        // The left-hand titles follow in the same way: the blank corner drops to 360 before
        // OUTLabel leaves that top for 630.
        header.Find("TopLeftBlank")->Top = header.Find("OUTLabel")->Top;
        header.Find("OUTLabel")->Top = header.Find("NOMLabel")->Top;
        header.Remove("NOMLabel");
        detail.Remove("CellMixer");
        detail.Remove("CellAEC");
    }

    const std::int16_t columns = static_cast<std::int16_t>(ColumnCount());
    // Signal collections are counted from 1. This loop has to follow the header changes above,
    // because the new cells copy their tops from the fixed ones.
    for (std::int16_t i = 1; i <= columns; ++i) {
        const CSignal& column = *mColumns->Item(i);
        const std::string& out = column.Title();
        // The title goes into field and control names, so two columns must not have the same one.
        AddField("Gain" + out);
        AddField("OutLabel" + out);
        AddColumnHeaderLabel(i, out);
        // An output column gets a gain cell and a NOM cell, a reference column a gain cell over a
        // grey NOM cell, and other columns are grey in both rows. The NOM row is touched only with
        // microphones, since its fixed cells are gone otherwise.
        if (column.IsType(CSignal::kOutput)) {
            AddHeaderGainCell(i, out);
            if (HasMicrophones()) AddNOMCell(i, out);
        } else if (column.IsType(CSignal::kReference)) {
            AddHeaderGainCell(i, out);
            if (HasMicrophones()) AddGrayedHeaderCell(i, "HeaderNOM2");
        } else {
            AddGrayedHeaderCell(i, "HeaderOut2");
            if (HasMicrophones()) AddGrayedHeaderCell(i, "HeaderNOM2");
        }
        AddCrosspointCell(i, out);
        AddColumnNameCell(i, out);
    }
    // Passes the position just after the last column, where the automixer column belongs.
    if (HasMicrophones()) PlaceAutomixerColumns(static_cast<std::int16_t>(columns + 1));
    // The header's gain and NOM cells are bound to these names, and FillHeaderValues sets them.
    for (int i = 1; i <= mOutputs->Count(); ++i) {
        const std::string& out = mOutputs->Item(i)->Title();
        AddField("OutGain" + out);
        if (HasMicrophones()) AddField("NOMEnable" + out);
    }
    for (int i = 1; i <= mReferences->Count(); ++i)
        AddField("RefOutGain" + MatrixReferenceDigit(mReferences->Item(i)->Title()));
}

void RDQ57xxMatrixMixer::AddColumnHeaderLabel(std::int16_t i, const std::string& title) {
    platform::ReportSection& header = Section("GroupHeader1");
    const platform::ReportControl& in = *header.Find("HeaderIn");
    // The first column starts at 1620 + 360 + 15 = 1995 and the third at 1995 + 2 * 420 = 2835.
    const int left = MatrixRightEdge(*header.Find("HeaderFader")) + 15 + kMatrixColumnWidth * (i - 1);
    // The top follows HeaderIn, so the titles come down with it on models without microphones.
    auto& c = AddMatrixColumnCell(header, "DDActiveReports.Label", "HeaderLabel" + std::to_string(i), in.Top, 270);
    c.Caption = title;
    c.Font.Name = "Arial", c.Font.Size = 8, c.Font.Bold = true;
    c.Alignment = 2;
    c.BackColor = kReportCaptionGrey, c.BackStyle = 1;
    SetReportBorders(c, kThickLine, kThickLine, kThickLine, kThickLine);
    c.Left = left;
}

void RDQ57xxMatrixMixer::AddHeaderGainCell(std::int16_t i, const std::string& title) {
    platform::ReportSection& header = Section("GroupHeader1");
    const bool reference = mColumns->Item(i)->IsType(CSignal::kReference);
    // Measured from HeaderOut2 without the extra 15 of the column titles, so column 1 starts at
    // 1980.
    const int left = MatrixRightEdge(*header.Find("HeaderOut2")) + kMatrixColumnWidth * (i - 1);
    // FillHeaderValues looks up "CellOut" plus title for each entry of mOutputs and uses the
    // result unchecked, so each of those outputs must also be a column that gets this cell.
    auto& c =
        AddMatrixColumnCell(header, "DDActiveReports.Field", "CellOut" + title, header.Find("HeaderOut")->Top, 270);
    // Reference gains are keyed by digit and output gains by title: a reference column "R1" prints
    // RefOutGain1, an output column "A" prints OutGainA.
    c.DataField = reference ? "RefOutGain" + MatrixReferenceDigit(title) : "OutGain" + title;
    c.Font.Name = "Arial", c.Font.Size = 8, c.Font.Bold = reference;
    c.Alignment = 1;
    c.ForeColor = kReportBlack, c.BackStyle = 0;
    SetReportBorders(c, kNoLine, kNoLine, kThinLine, kThinLine);
    c.Left = left;
}

void RDQ57xxMatrixMixer::AddNOMCell(std::int16_t i, const std::string& title) {
    platform::ReportSection& header = Section("GroupHeader1");
    const int left = MatrixRightEdge(*header.Find("HeaderNOM2")) + kMatrixColumnWidth * (i - 1);
    auto& c =
        AddMatrixColumnCell(header, "DDActiveReports.Field", "NOMEnable" + title, header.Find("HeaderNOM")->Top, 270);
    // The control and its field have the same name, but the field is declared separately in
    // DataInitialize.
    c.DataField = "NOMEnable" + title;
    c.Font.Name = "Arial", c.Font.Size = 8, c.Font.Bold = false;
    c.Alignment = 2;
    c.ForeColor = kReportBlack, c.BackStyle = 0;
    SetReportBorders(c, kNoLine, kNoLine, kThinLine, kThinLine);
    c.Left = left;
}

// rowCell names the fixed cell at the right end of the row to be greyed. That cell must still be
// in the header, so HeaderNOM2 may be passed only with microphones.
void RDQ57xxMatrixMixer::AddGrayedHeaderCell(std::int16_t i, const std::string& rowCell) {
    platform::ReportSection& header = Section("GroupHeader1");
    const platform::ReportControl& row = *header.Find(rowCell);
    const int left = MatrixRightEdge(row) + 15 + kMatrixColumnWidth * (i - 1);
    auto& c =
        AddMatrixColumnCell(header, "DDActiveReports.Label", "Grayed" + rowCell + std::to_string(i), row.Top + 15, 270);
    // The name uses the row and the column number, so the two grey cells of one column stay apart:
    // GrayedHeaderOut23 and GrayedHeaderNOM23 for column 3.
    c.BackColor = kReportDarkGrey, c.BackStyle = 1;
    SetReportBorders(c, kThinLine, kThinLine, kThinLine, kThinLine);
    c.Left = left;
}

void RDQ57xxMatrixMixer::AddCrosspointCell(std::int16_t i, const std::string& title) {
    platform::ReportSection& detail = Section("Detail");
    const platform::ReportControl& in = *detail.Find("CellIN");
    const int left = MatrixRightEdge(*detail.Find("CellFader")) + 15 + kMatrixColumnWidth * (i - 1);
    // FillCrosspoint and BlankCell find the cell by this name. The fixed CellIN, CellFader,
    // CellMixer and CellAEC share the prefix, so a column title must not equal one of those
    // endings.
    auto& c = AddMatrixColumnCell(detail, "DDActiveReports.Field", "Cell" + title, in.Top, 360);
    c.DataField = "Gain" + title;
    c.Font.Name = "Arial", c.Font.Size = 8, c.Font.Bold = false;
    c.Alignment = 1;
    c.ForeColor = kReportBlack, c.BackColor = kReportWhite, c.BackStyle = 1;
    SetReportBorders(c, kThinLine, kThinLine, kThinLine, kThinLine);
    c.Left = left;
}

void RDQ57xxMatrixMixer::AddColumnNameCell(std::int16_t i, const std::string& title) {
    platform::ReportSection& footer = Section("GroupFooter1");
    // Taken from the detail's fader cell with the same offset as the crosspoints, so the name
    // stands directly under its column.
    const int left = MatrixRightEdge(*Section("Detail").Find("CellFader")) + 15 + kMatrixColumnWidth * (i - 1);
    auto& c = AddMatrixColumnCell(footer, "DDActiveReports.Field", "OutLabel" + title, 0, 540);
    c.DataField = "OutLabel" + title;
    c.Font.Name = "Arial Narrow", c.Font.Size = 7, c.Font.Bold = false;
    c.Alignment = 0;
    // Overrides the vertical centring set by AddMatrixColumnCell.
    c.VerticalAlignment = 0;
    c.ForeColor = kReportBlack, c.BackColor = kReportCaptionGrey, c.BackStyle = 1;
    SetReportBorders(c, kThickLine, kThickLine, kThickLine, kThickLine);
    c.Left = left;
}

void RDQ57xxMatrixMixer::PlaceAutomixerColumns(std::int16_t n) {
    platform::ReportSection& header = Section("GroupHeader1");
    platform::ReportSection& detail = Section("Detail");
    const platform::ReportControl& in = *header.Find("HeaderIn");
    // The automixer cells are 450 wide, so the reference column overlaps them by 30.
    const int x = in.Left + in.Width + header.Find("HeaderFader")->Width + kMatrixColumnWidth * (n - 1);
    for (const char* name : {"MixerLabel", "MixerOut", "MixerNOM"}) header.Find(name)->Left = x;
    detail.Find("CellMixer")->Left = x;
    for (const char* name : {"AECLabel", "AECOut", "AECNOM"}) header.Find(name)->Left = x + kMatrixColumnWidth;
    detail.Find("CellAEC")->Left = x + kMatrixColumnWidth;
}

void RDQ57xxMatrixMixer::FetchData(bool& eof) {
    // Header values do not change from row to row, so they are filled before the first one.
    if (mRow == 0) FillHeaderValues();
    if (!mRows || mRow >= mRows->Count()) return;
    ++mRow;
    // Rows run through the inputs, then the bus returns, and whatever is left is the signal
    // generator. With 8 inputs and 4 returns, row 12 is the fourth return and row 13 the
    // generator. mRows decides only how many rows there are, so its count has to agree with the
    // other lists.
    const int inputs = mInputs->Count();
    const int busReturns = mBusReturns->Count();
    if (mRow <= inputs) FillInputRow(*mInputs->Item(mRow));
    else if (mRow <= inputs + busReturns) FillBusReturnRow(*mBusReturns->Item(mRow - inputs));
    else FillSignalGeneratorRow();
    eof = false;
}

void RDQ57xxMatrixMixer::FillHeaderValues() {
    platform::ReportSection& header = Section("GroupHeader1");
    for (int i = 1; i <= mOutputs->Count(); ++i) {
        const std::string& out = mOutputs->Item(i)->Title();
        SetField("OutGain" + out, AsStoredValue(Stored("Output" + out + "Gain")));
        // A muted output keeps its gain text; the mute is shown by the look of the cell.
        ApplyMuteLook(*header.Find("CellOut" + out), StoredFlag(Stored("Output" + out + "Mute")));
        if (HasMicrophones()) SetField("NOMEnable" + out, OnOffText(Stored("Output" + out + "NOMAttenuation")));
    }
    for (int i = 1; i <= mColumns->Count(); ++i) {
        const CSignal& column = *mColumns->Item(i);
        const std::string& out = column.Title();
        // Reference labels are stored by digit and the rest by title, so a column "R1" reads
        // Reference1Label and a column "A" reads OutputALabel.
        const std::string key = column.IsType(CSignal::kReference)
                                    ? "Reference" + MatrixReferenceDigit(out) + "Label"
                                    : "Output" + out + "Label";
        SetField("OutLabel" + out, AsStoredValue(Stored(key)));
    }
    for (int i = 1; i <= mReferences->Count(); ++i) {
        // The same digit is used for the field declared in DataInitialize and for the stored gain.
        const std::string r = MatrixReferenceDigit(mReferences->Item(i)->Title());
        SetField("RefOutGain" + r, AsStoredValue(Stored("Reference" + r + "Gain")));
    }
}

void RDQ57xxMatrixMixer::FillInputRow(const CSignal& input) {
    const std::string& in = input.Title();
    platform::ReportSection& detail = Section("Detail");
    SetField("InHeader", in);
    SetField("InputLabel", AsStoredValue(Stored("Input" + in + "Label")));
    SetField("GainIn", AsStoredValue(Stored("Input" + in + "Gain")));
    SetField("FaderIn", AsStoredValue(Stored("Input" + in + "Fader")));
    platform::ReportControl& gain = *detail.Find("CellIN");
    ApplyMuteLook(gain, StoredFlag(Stored("Input" + in + "Mute")));
    // Resets the shared cell, which another kind of row may have left dark grey.
    gain.BackColor = kReportWhite;
    platform::ReportControl& fader = *detail.Find("CellFader");
    // The fader has no mute of its own here, so the normal look is set explicitly.
    ApplyMuteLook(fader, false);
    fader.BackColor = kReportWhite;

    // The microphone branch below uses CellMixer and CellAEC unchecked, so an input of this type
    // may occur only on a model where HasMicrophones() is true.
    const bool microphone = input.IsType(CSignal::kNumbered);
    if (microphone) {
        const std::string mixer = MatrixAutomixerText(Stored("Input" + in + "AutoMixerAssign"));
        SetField("Mixer", mixer);
        detail.Find("CellMixer")->BackColor = mixer == "1" || mixer == "2" ? kReportGrey : kReportWhite;
        SetField("AEC", EnumText(Stored("Input" + in + "RefAssign"), kMatrixReferenceTexts));
        platform::ReportControl& aec = *detail.Find("CellAEC");
        // The reference is still printed when echo cancelling is off, but with the look of a muted
        // cell, hence the negated flag.
        ApplyMuteLook(aec, !StoredFlag(Stored("Input" + in + "AEC")));
        aec.BackColor = kReportWhite;
    } else if (HasMicrophones()) {
        // An input that is no microphone has neither assignment, so both cells are emptied and
        // darkened instead of keeping the last microphone's values.
        BlankAutomixerCells();
    }
    for (int j = 1; j <= ColumnCount(); ++j) {
        const CSignal& column = *mColumns->Item(j);
        // Filled before the telephone check, because the blanking there has to replace the gain
        // and colour written here.
        FillCrosspoint(in, column.Title(), microphone);
        // The telephone line does not feed itself.
        if (column.IsType(kMatrixTelephone) && input.IsType(kMatrixTelephone))
            BlankCell(static_cast<std::int16_t>(j + 1), false);
    }
}

void RDQ57xxMatrixMixer::FillBusReturnRow(const CSignal& busReturn) {
    const std::string& b = busReturn.Title();
    // The return's own submix: the first column after the outputs titled with the return's bus letter.
    int own = 0;
    // The search starts behind the outputs, which relies on their coming first in mColumns, so an
    // output with the same letter is not taken. With 8 outputs it starts at column 9. If nothing
    // matches, own stays 0, which is no column, and the whole row is filled.
    for (int j = mOutputs->Count() + 1; j <= ColumnCount() && own == 0 && !b.empty(); ++j)
        if (mColumns->Item(j)->Title() == b.substr(0, 1)) own = j;
    if (HasMicrophones()) BlankAutomixerCells();
    SetField("InHeader", b);
    SetField("InputLabel", AsStoredValue(Stored("SubMix" + b + "Label")));
    // A bus return has no input gain or fader of its own, so both cells turn dark grey.
    BlankCell(0, false);
    BlankCell(1, false);
    for (int j = 1; j <= ColumnCount(); ++j) {
        if (j == own) {
            // Positions 0 and 1 are the gain and fader cells, so column j is position j + 1.
            BlankCell(static_cast<std::int16_t>(j + 1), false);
        } else {
            // Clears the cell first; FillCrosspoint then writes the gain, mute look and colour
            // over it.
            BlankCell(static_cast<std::int16_t>(j + 1), true);
            FillCrosspoint(b, mColumns->Item(j)->Title(), false);
        }
    }
}

void RDQ57xxMatrixMixer::FillSignalGeneratorRow() {
    // Turns the gain cell white again after a bus return row. It has to come before GainIn is set,
    // since blanking also empties the field.
    BlankCell(0, true);
    BlankCell(1, false);
    // "SG" is also the row's part of the crosspoint keys, so column "A" reads MatrixSGAGain and
    // MatrixSGAMute.
    SetField("InHeader", "SG");
    SetField("InputLabel", AsStoredValue(Stored("SignalGeneratorLabel")));
    SetField("GainIn", AsStoredValue(Stored("SignalGeneratorGain")));
    ApplyMuteLook(*Section("Detail").Find("CellIN"), StoredFlag(Stored("SignalGeneratorMute")));
    // Blank already after the bus returns; said again so the row stands on its own.
    if (HasMicrophones()) BlankAutomixerCells();
    for (int j = 1; j <= ColumnCount(); ++j) {
        BlankCell(static_cast<std::int16_t>(j + 1), true);
        // No gating is looked up, as the generator is not assigned to an automixer.
        FillCrosspoint("SG", mColumns->Item(j)->Title(), false);
    }
}

void RDQ57xxMatrixMixer::BlankAutomixerCells() {
    // The two cells come right after the columns: with 12 columns the mixer is position 14 and the
    // AEC position 15. Callers check HasMicrophones() or the cells would be missing and BlankCell
    // would throw.
    BlankCell(static_cast<std::int16_t>(ColumnCount() + 2), false);
    BlankCell(static_cast<std::int16_t>(ColumnCount() + 3), false);
}

void RDQ57xxMatrixMixer::FillCrosspoint(const std::string& in, const std::string& out, bool gate) {
    // Input "1" and output "A" give the stem Matrix1A, to which Gain, Mute and Gate are added.
    const std::string key = "Matrix" + in + out;
    SetField("Gain" + out, AsStoredValue(Stored(key + "Gain")));
    platform::ReportControl& cell = *Section("Detail").Find("Cell" + out);
    ApplyMuteLook(cell, StoredFlag(Stored(key + "Mute")));
    // Grey where the automixer gates the crosspoint: its gate flag set and the microphone on automixer 1 or 2.
    bool gated = false;
    // Rows other than microphones pass false for gate and never read the flag. For a microphone
    // the flag alone is not enough: on automixer "-" the cell stays white.
    if (gate && StoredFlag(Stored(key + "Gate"))) {
        const std::string assigned = MatrixAutomixerText(Stored("Input" + in + "AutoMixerAssign"));
        gated = assigned == "1" || assigned == "2";
    }
    // White is written as well as grey, which also clears a dark grey left by BlankCell in an
    // earlier row.
    cell.BackColor = gated ? kReportGrey : kReportWhite;
}

// Positions count across the row from 0: gain, fader, the columns, mixer, AEC. With 12 columns, 2
// to 13 are columns 1 to 12. White marks a cell that is empty for now or about to be filled, dark
// grey one that does not apply.
void RDQ57xxMatrixMixer::BlankCell(std::int16_t position, bool white) {
    const int columns = ColumnCount();
    platform::ReportSection& detail = Section("Detail");
    platform::ReportControl* cell = nullptr;
    std::string field;
    if (position == 0) {
        cell = detail.Find("CellIN"), field = "GainIn";
    } else if (position == 1) {
        cell = detail.Find("CellFader"), field = "FaderIn";
    } else if (position >= 2 && position <= columns + 1) {
        const std::string& out = mColumns->Item(position - 1)->Title();
        cell = detail.Find("Cell" + out), field = "Gain" + out;
    } else if (position == columns + 2) {
        cell = detail.Find("CellMixer"), field = "Mixer";
    } else if (position == columns + 3) {
        cell = detail.Find("CellAEC"), field = "AEC";
    }
    // Reached for a position outside the row and for a cell that is not in the section, such as
    // the automixer cells of a model without microphones.
    if (!cell) throw vb::VBError(5, "Invalid procedure call or argument");
    // Emptied explicitly, so the value of the row before is not printed again.
    SetField(field, std::string());
    cell->BackColor = white ? kReportWhite : kReportDarkGrey;
}

} // namespace reports
