// The crosspoint grid: creation, the cell table, the data binding, layout and the container's properties.
// Accessors, colouring and the painter, and the mouse handling live in the other KIRVGrid*.cpp files.

#include "controls/KIRVGrid.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "controls/ControlSupport.h"
#include "framework/CDataSource.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VBError.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/PropertyBag.h"

namespace {

// ReadProperties and WriteProperties share these defaults, so a property missing from the bag
// reads back as the value the writer took for default. The last two also set the state the
// constructor starts with.
constexpr std::int32_t kDefaultCount = 1;
constexpr bool kDefaultReferenceErrors = true;
constexpr std::int32_t kDefaultHighlight = platform::flexHighlightWithFocus;

constexpr std::string_view kBusLetters = "PWXYZ";
// The complete mix codes. The list is not every letter combined with every number: "PM2", for
// instance, is no entry, so a code has to be compared as a whole.
constexpr const char* kBusMixes[] = {"PM0", "PM1", "WM0", "WM1", "WM2", "XM0", "XM1",
                                     "XM2", "YM0", "YM1", "YM2", "ZM0", "ZM1", "ZM2"};

bool IsBusLetter(const std::string& c) {
    return c.size() == 1 && kBusLetters.find(c[0]) != std::string_view::npos;
}

bool IsBusMix(const std::string& code) {
    return std::find(std::begin(kBusMixes), std::end(kBusMixes), code) != std::end(kBusMixes);
}

// The one-digit device, input or automixer number of a "Device" key; -1 when it is no digit.
int DigitOf(const std::string& code) {
    // "7" gives 7; an empty string and "12" both give -1, so callers need a single test for a bad
    // number.
    return code.size() == 1 && code[0] >= '0' && code[0] <= '9' ? code[0] - '0' : -1;
}

} // namespace

// ---- redraw hold and current cell ------------------------------------------------------------------------

KIRVGrid::RedrawHold::RedrawHold(KIRVGrid& grid) : mGrid(grid) {
    // Holds can nest, for example when a method that holds the redraw calls another that does the
    // same. Only the outermost one switches drawing off, and only its end switches it on again.
    if (mGrid.mRedrawHolds++ == 0) mGrid.mGrid->SetRedraw(false);
}

KIRVGrid::RedrawHold::~RedrawHold() {
    if (--mGrid.mRedrawHolds == 0) mGrid.mGrid->SetRedraw(true);
}

KIRVGrid::CurrentCellKeeper::CurrentCellKeeper(KIRVGrid& grid)
    : mGrid(grid), mRow(grid.mGrid->Row()), mCol(grid.mGrid->Col()), mRowSel(grid.mGrid->RowSel()),
      mColSel(grid.mGrid->ColSel()) {}

// The user's selection survives the formatting done meanwhile.
KIRVGrid::CurrentCellKeeper::~CurrentCellKeeper() {
    platform::FlexGrid& g = *mGrid.mGrid;
    // If the grid has shrunk meanwhile and the remembered selection no longer fits, the current
    // cell stays where the formatting left it.
    if (mRow >= g.Rows() || mCol >= g.Cols() || mRowSel >= g.Rows() || mColSel >= g.Cols()) return;
    // Row and Col come before RowSel and ColSel, because a FlexGrid collapses the selection to the
    // current cell when Row or Col is set. In the other order a selected block would be lost.
    g.SetRow(mRow);
    g.SetCol(mCol);
    g.SetRowSel(mRowSel);
    g.SetColSel(mColSel);
}

// ---- creation --------------------------------------------------------------------------------------------

KIRVGrid::KIRVGrid(QWidget* parent)
    : platform::UserControl(parent), mGrid(new platform::FlexGrid(this)),
      mTimer(std::make_unique<platform::Timer>("Timer")) {
    mGrid->SetName("MSFlexGrid");
    // Every cell, headers included, is a plain cell the user can select; the control hugs its cells, so the
    // inner grid needs neither a border nor scroll bars.
    mGrid->SetBorderStyle(platform::flexBorderNone);
    mGrid->SetFixedRows(0);
    mGrid->SetFixedCols(0);
    mGrid->SetScrollBars(platform::flexScrollBarNone);
    mGrid->SetHighLight(kDefaultHighlight);
    mGrid->SetRows(mRows);
    mGrid->SetCols(mCols);
    mGrid->SetWordWrap(true);
    // Its cells are a few characters wide; a name longer than a cell shows whole in a smaller face.
    mGrid->SetFitsTextToCells(true);
    InitCells();
    AdoptConstituent(*mGrid);

    mGrid->MouseDown.Connect([this](int b, int s, double x, double y) { MSFlexGrid_MouseDown(b, s, x, y); });
    mGrid->MouseMove.Connect([this](int b, int s, double x, double y) { MSFlexGrid_MouseMove(b, s, x, y); });
    mGrid->MouseUp.Connect([this](int b, int s, double x, double y) { MSFlexGrid_MouseUp(b, s, x, y); });
    // A button released after the focus has gone may not arrive as MouseUp, so the pressed state
    // ends here as well.
    mGrid->LostFocus.Connect([this] { mMouseButtonDown = false; });

    mTimer->SetInterval(kBlinkInterval);
    mTimer->Tick.Connect([this] { Timer_Timer(); });
    // The timer's enabled state is the ReferenceErrorsEnabled property itself; no separate flag
    // exists that could drift from it.
    mTimer->SetEnabled(kDefaultReferenceErrors);

    Move(0, 0, 2400, 1200);
}

KIRVGrid::~KIRVGrid() = default;

void KIRVGrid::InitProperties() {
    mRows = 2;
    mCols = 2;
    InitCells();
}

void KIRVGrid::ReadProperties(const platform::PropertyBag& bag) {
    // The sizes come first because SetCount rebuilds the cell table and drops what the cells held.
    SetCols(vb::CLng(bag.ReadProperty("Cols", vb::Long(kDefaultCount))));
    SetRows(vb::CLng(bag.ReadProperty("Rows", vb::Long(kDefaultCount))));
    // Bound without painting: the host binds again once it has laid the cells out.
    Bind(bag.ReadProperty("DataSource").As<CDataSource>());
    SetReferenceErrorsEnabled(vb::CBool(bag.ReadProperty("ReferenceErrorsEnabled", kDefaultReferenceErrors)));
    SetHighlight(vb::CLng(bag.ReadProperty("HighLight", vb::Long(kDefaultHighlight))));
}

void KIRVGrid::WriteProperties(platform::PropertyBag& bag) {
    bag.WriteProperty("Cols", vb::Long(mCols), vb::Long(kDefaultCount));
    bag.WriteProperty("Rows", vb::Long(mRows), vb::Long(kDefaultCount));
    // With no source bound the entry is taken out of the bag, so one stored earlier does not come
    // back at the next load.
    if (m_DataSource)
        bag.WriteProperty("DataSource", vb::Variant(m_DataSource));
    else
        bag.Remove("DataSource");
    bag.WriteProperty("ReferenceErrorsEnabled", mTimer->Enabled(), kDefaultReferenceErrors);
    bag.WriteProperty("HighLight", vb::Long(mGrid->HighLight()), vb::Long(kDefaultHighlight));
}

// ---- cell table ------------------------------------------------------------------------------------------

void KIRVGrid::InitCells() {
    // Resets all cells to their initial state, so captions, types and gains are gone afterwards.
    // mRows and mCols must already hold the new size.
    mCells.assign(static_cast<std::size_t>(mRows) * static_cast<std::size_t>(mCols), GridCell{});
    for (int r = 0; r < mRows; ++r)
        for (int c = 0; c < mCols; ++c) {
            GridCell& cell = At(r, c);
            // A cell knows its own position, which lets SetGainText address the inner grid from
            // the cell alone.
            cell.Row = static_cast<std::int16_t>(r);
            cell.Col = static_cast<std::int16_t>(c);
        }
}

// Cells are stored row by row: with 4 columns, row 2 and column 1 give index 2 * 4 + 1 = 9.
// Nothing is checked here, so the caller must have the indexes in range; Checked is the variant
// for indexes from outside.
GridCell& KIRVGrid::At(int row, int col) {
    return mCells[static_cast<std::size_t>(row) * static_cast<std::size_t>(mCols) +
                  static_cast<std::size_t>(col)];
}

const GridCell& KIRVGrid::At(int row, int col) const {
    return mCells[static_cast<std::size_t>(row) * static_cast<std::size_t>(mCols) +
                  static_cast<std::size_t>(col)];
}

GridCell& KIRVGrid::Checked(int row, int col) {
    // The range test exists once, in the const overload. Casting const away is legal because this
    // overload runs only on a grid that is not const.
    return const_cast<GridCell&>(std::as_const(*this).Checked(row, col));
}

const GridCell& KIRVGrid::Checked(int row, int col) const {
    if (row < 0 || row >= mRows || col < 0 || col >= mCols) vb::Raise(vb::errSubscriptOutOfRange, "KIRVGrid");
    return At(row, col);
}

// The caller gets a copy, so changing it has no effect on the grid.
GridCell KIRVGrid::Cell(int row, int col) const {
    return Checked(row, col);
}

const GridCell* KIRVGrid::Current() const {
    // mRow and mCol are whatever SetRow and SetCol were given, without a check, so the range is
    // tested here and a position outside the table gives null. They are separate from the inner
    // grid's current cell, which MakeCurrent moves while formatting.
    if (mRow < 0 || mRow >= mRows || mCol < 0 || mCol >= mCols) return nullptr;
    return &At(mRow, mCol);
}

GridCell* KIRVGrid::Current() {
    return const_cast<GridCell*>(std::as_const(*this).Current());
}

bool KIRVGrid::FindCell(const std::string& name, std::int32_t mask, int& row, int& col) const {
    for (int r = 0; r < mRows; ++r)
        for (int c = 0; c < mCols; ++c) {
            const GridCell& cell = At(r, c);
            // The mask is needed because a name alone does not identify a cell: an output's
            // channel cell and its NOM cell are both looked up by the same output code. The search
            // runs row by row and the first match wins; on a miss row and col keep their values.
            if ((mask & cell.Type) > 0 && cell.Name == name) {
                row = r;
                col = c;
                return true;
            }
        }
    return false;
}

const GridCell* KIRVGrid::Found(const std::string& name, std::int32_t mask) const {
    int r = 0, c = 0;
    return FindCell(name, mask, r, c) ? &At(r, c) : nullptr;
}

GridCell* KIRVGrid::Found(const std::string& name, std::int32_t mask) {
    return const_cast<GridCell*>(std::as_const(*this).Found(name, mask));
}

// ---- binding ---------------------------------------------------------------------------------------------

void KIRVGrid::Bind(std::shared_ptr<CDataSource> source) {
    // The old subscription is dropped before the pointer to its source is replaced, which may
    // release that source. With a null source the subscription simply stays empty.
    mDataSourceUpdateFinished = {};
    m_DataSource = std::move(source);
    if (m_DataSource)
        mDataSourceUpdateFinished = {
            m_DataSource->UpdateFinished,
            [this](const std::string& key, const vb::Variant& value, const std::shared_ptr<CAttribute>&) {
                // Key and value are enough to find and update a cell, so the attribute is not
                // passed on.
                m_DataSource_UpdateFinished(key, value);
            }};
}

// Unbinding leaves the cells as they are: there is nothing to paint them from, and the host that unbinds is
// usually closing.
void KIRVGrid::SetDataSource(std::shared_ptr<CDataSource> source) {
    Bind(std::move(source));
    if (m_DataSource) RefreshAllCells();
    PropertyChanged("DataSource");
}

// The data source ignores keys it does not hold; nothing is bound means nothing is written.
void KIRVGrid::WriteThrough(const std::string& key, vb::Variant value) {
    if (m_DataSource) m_DataSource->SetControlValue(key, std::move(value));
}

vb::Variant KIRVGrid::ReadValue(const std::string& key) const {
    // With no source bound the result is an empty Variant, not an error.
    return m_DataSource ? m_DataSource->GetValue(key) : vb::Variant();
}

// Splits an attribute key into its signal codes and property; parts the key does not give keep the caller's.
void KIRVGrid::ParseAttributeKey(const std::string& key, std::string& input, std::string& output,
                                 std::string& property) {
    if (vb::StartsWith(key, "Matrix")) {
        // vb::Mid counts from 1, so the first character after the six of "Matrix" is number 7.
        // "Matrix1AGain" splits into input "1", output "A" and property "Gain"; "MatrixPM0R1Gate"
        // into "PM0", "R1" and "Gate". p is where the output code starts and q where the property
        // starts.
        const std::string c = vb::Mid(key, 7, 1);
        int p = 8;
        if (c == "S") {
            input = vb::Mid(key, 7, 2);
            p = 9;
        } else if (IsBusLetter(c)) {
            // On the input side a bus letter alone decides that the code is three characters long;
            // on the output side the whole code has to be in the mix table.
            input = vb::Mid(key, 7, 3);
            p = 10;
        } else {
            input = c;
        }
        const std::string d = vb::Mid(key, p, 1);
        int q = p + 1;
        if (d == "R") {
            output = vb::Mid(key, p, 2);
            // An output may be a plain letter that is also a bus letter. In "Matrix1WGain" the
            // three characters are "WGa", which is no mix, so the output is "W" and the property
            // "Gain". Testing the letter alone would swallow the start of the property.
            q = p + 2;
        } else if (IsBusLetter(d) && IsBusMix(vb::Mid(key, p, 3))) {
            output = vb::Mid(key, p, 3);
            q = p + 3;
        } else {
            output = d;
        }
        property = vb::Mid(key, q);
    } else if (vb::StartsWith(key, "Output")) {
        // Outside the matrix a code is one character long. "Output" and "Reference" keys fill
        // output, "Input", "AutoMixer" and "Device" keys fill input.
        output = vb::Mid(key, 7, 1);
        property = vb::Mid(key, 8);
    } else if (vb::StartsWith(key, "Reference")) {
        output = vb::Mid(key, 10, 1);
        property = vb::Mid(key, 11);
    } else if (vb::StartsWith(key, "Input")) {
        input = vb::Mid(key, 6, 1);
        property = vb::Mid(key, 7);
    } else if (vb::StartsWith(key, "AutoMixer")) {
        input = vb::Mid(key, 10, 1);
        property = vb::Mid(key, 11);
    } else if (vb::StartsWith(key, "Device")) {
        // The property of a device key can be a key in itself: "Device2Input3Label" gives input
        // "2" and property "Input3Label", which UpdateBusAutomixer parses a second time.
        input = vb::Mid(key, 7, 1);
        property = vb::Mid(key, 8);
    }
}

// Runs inside the data source's SetValue, also for changes this grid wrote itself. A value that does not
// convert is the document's problem, not the writer's: it leaves the cell as it was and goes no further up.
void KIRVGrid::m_DataSource_UpdateFinished(const std::string& key, const vb::Variant& value) {
    // The hold stands outside the try block, so drawing resumes on the early returns and after a
    // caught error too.
    RedrawHold hold(*this);
    try {
        std::string input, output, property;
        int r = 0, c = 0;
        auto setGain = [&](std::int32_t mask, const std::string& name) {
            if (!FindCell(name, mask, r, c)) return;
            GridCell& cell = At(r, c);
            // The conversion runs before SetGainText is entered, so a value that is no 16-bit
            // number changes neither the stored gain nor the text.
            SetGainText(cell, vb::CInt(value));
        };
        auto setMute = [&](std::int32_t mask, const std::string& name) {
            if (!FindCell(name, mask, r, c)) return;
            // Converted first and stored second, so a failing conversion leaves both the cell and
            // its look alone.
            const bool muted = vb::CBool(value);
            At(r, c).Mute = muted;
            ApplyMuteStyle(r, c, muted);
        };

        if (vb::StartsWith(key, "Matrix")) {
            ParseAttributeKey(key, input, output, property);
            // Crosspoint cells are named by input code followed by output code, such as "1A".
            const std::string name = input + output;
            if (property == "Gain") {
                setGain(GridCell::Crosspoint, name);
            } else if (property == "Gate") {
                if (FindCell(name, GridCell::Crosspoint, r, c)) {
                    At(r, c).Gate = vb::CBool(value);
                    RepaintGateCell(r, c);
                }
            } else if (property == "Mute") {
                setMute(GridCell::Crosspoint, name);
            }
        } else if (vb::StartsWith(key, "Output")) {
            ParseAttributeKey(key, input, output, property);
            if (property == "Gain") {
                setGain(GridCell::OutputChannel, output);
            } else if (property == "Mute") {
                setMute(GridCell::OutputChannel, output);
            } else if (property == "NOMAttenuation") {
                if (FindCell(output, GridCell::OutputNOM, r, c)) {
                    const bool on = vb::CBool(value);
                    At(r, c).NOM = on;
                    // SetText writes to the inner grid's current cell, so the cell has to be made
                    // current first.
                    MakeCurrent(r, c);
                    mGrid->SetText(on ? "On" : "Off");
                }
            }
        } else if (vb::StartsWith(key, "Reference")) {
            ParseAttributeKey(key, input, output, property);
            // These cells carry an "R" before the number: "Reference1Gain" looks for the cell
            // "R1".
            if (property == "Gain") setGain(GridCell::ReferenceGain, "R" + output);
        } else if (vb::StartsWith(key, "Input")) {
            ParseAttributeKey(key, input, output, property);
            if (property == "AutoMixerAssign") {
                if (FindCell(input, GridCell::AutomixerAssign, r, c)) {
                    // The number goes into the first matching cell only, while both repaints take
                    // the whole row.
                    At(r, c).Automixer = vb::CInt(value);
                    RepaintAutomixerRow(r);
                    RepaintGateRow(r);
                }
            } else if (property == "AEC") {
                if (FindCell(input, GridCell::InputAEC, r, c)) {
                    // One cell stands for both the AEC switch and its reference, so either
                    // property ends in the same repaint.
                    At(r, c).AEC = vb::CBool(value);
                    RepaintAECCell(r, c);
                }
            } else if (property == "RefAssign") {
                if (FindCell(input, GridCell::InputAEC, r, c)) {
                    At(r, c).AECReference = vb::CInt(value);
                    RepaintAECCell(r, c);
                }
            } else if (property == "Gain") {
                setGain(GridCell::InputChannel, input);
            } else if (property == "Mute") {
                setMute(GridCell::InputChannel, input);
            } else if (property == "Fader") {
                setGain(GridCell::InputFader, input);
            }
        } else if (vb::StartsWith(key, "SignalGenerator")) {
            // "SignalGenerator" has 15 characters and no number after it, so the property starts
            // at 16 and the cell is found by that word itself.
            property = vb::Mid(key, 16);
            if (property == "Gain")
                setGain(GridCell::InputChannel, "SignalGenerator");
            else if (property == "Mute")
                setMute(GridCell::InputChannel, "SignalGenerator");
        } else if (vb::StartsWith(key, "Device")) {
            ParseAttributeKey(key, input, output, property);
            const int device = DigitOf(input);
            // The device number is used directly as the row. It has to be tested here because
            // UpdateBusAutomixer reaches the cells through At, which checks nothing.
            if (device < 0 || device >= mRows) return;
            UpdateBusAutomixer(property, device, value);
        }
    } catch (const vb::VBError&) {
    }
}

// "Device" + d + rest: the bus automixer grid, row d. After every change the cell looks and reacts as one
// freshly painted from the document (its enabled state follows whether its automixer is on a bus).
void KIRVGrid::UpdateBusAutomixer(const std::string& rest, int row, const vb::Variant& value) {
    std::string digit, unused, property;
    if (vb::StartsWith(rest, "Input")) {
        ParseAttributeKey(rest, digit, unused, property);
        // Inputs count from 1 and columns from 0, so "Input3Label" belongs to column 2. Input 0
        // gives -1 and a code that is no digit gives -2; the next test turns both away.
        const int col = DigitOf(digit) - 1;
        if (col < 0 || col >= mCols) return;
        GridCell& cell = At(row, col);
        if (property == "AutoMixerGateLevel") {
            cell.GateLevel = vb::CBool(value);
        } else if (property == "AutoMixerAssign") {
            cell.Automixer = vb::CInt(value);
            // A number below 1 means that the input has no automixer, so the bus is cleared along
            // with it.
            if (cell.Automixer < 1) {
                cell.OnBus = false;
                cell.AutomixerBus = 0;
            } else {
                cell.OnBus = true;
                // The change brings only the automixer number, so its bus is looked up in the
                // document: row 2 with automixer 3 reads "Device2AutoMixer3Bus".
                cell.AutomixerBus = vb::CInt(ReadValue("Device" + std::to_string(row) + "AutoMixer" +
                                                       std::to_string(cell.Automixer) + "Bus"));
            }
        } else if (property == "Label") {
            cell.Caption = vb::CStr(value);
        } else {
            // A property the cell does not show needs no repaint.
            return;
        }
        RepaintBusAutomixerCell(row, col);
    } else if (vb::StartsWith(rest, "AutoMixer")) {
        ParseAttributeKey(rest, digit, unused, property);
        if (property != "Bus" || DigitOf(digit) < 0) return;
        const auto automixer = static_cast<std::int16_t>(DigitOf(digit));
        const std::int16_t bus = vb::CInt(value);
        // Several inputs may share one automixer, so the loop goes on after a match. It covers at
        // most the first eight columns, fewer when the grid is narrower.
        for (int c = 0; c <= 7 && c < mCols; ++c) {
            GridCell& cell = At(row, c);
            if (cell.Automixer != automixer) continue;
            cell.AutomixerBus = bus;
            // A bus number below 1 takes the cell off the bus: if automixer 2 goes to bus 0, the
            // cells assigned to automixer 2 get OnBus false.
            cell.OnBus = bus >= 1;
            RepaintBusAutomixerCell(row, c);
        }
    }
}

// ---- size and layout -------------------------------------------------------------------------------------

void KIRVGrid::SetRows(std::int32_t rows) {
    SetCount(rows, true);
}

void KIRVGrid::SetCols(std::int32_t cols) {
    SetCount(cols, false);
}

void KIRVGrid::SetCount(std::int32_t count, bool rows) {
    // Both tests come before any change, so a refused count leaves the grid as it was. 40000
    // raises the overflow error and 0 the invalid call error; what passes fits the 16-bit members
    // and is at least 1, which RepaintGrid needs for its divisions.
    if (count > INT16_MAX || count < INT16_MIN) vb::Raise(vb::errOverflow, "KIRVGrid");
    if (count < 1) vb::Raise(vb::errInvalidCall, "KIRVGrid");
    if (rows) {
        mRows = static_cast<std::int16_t>(count);
        mGrid->SetRows(count);
    } else {
        mCols = static_cast<std::int16_t>(count);
        mGrid->SetCols(count);
    }
    // The table must have its new shape before anything is painted, because RepaintGrid visits the
    // cells by the new counts. Cell contents are lost even when the count is the same as before,
    // so the size has to be set before the cells are filled.
    InitCells();
    UserControl_Resize();
    RepaintGrid();
    PropertyChanged(rows ? "Rows" : "Cols");
}

void KIRVGrid::UserControl_Resize() {
    // Without this test the Move in FitToGrid would lead back here, and from here through
    // RepaintGrid to FitToGrid again.
    if (mSelfResize) return;
    mGrid->Move(0, 0, Width(), Height());
    RepaintGrid();
}

void KIRVGrid::RepaintGrid() {
    RedrawHold hold(*this);
    const int rows = mGrid->Rows();
    const int cols = mGrid->Cols();
    // The space is divided evenly and rounded to whole units. A width of 2400 over 7 columns gives
    // 343, and seven of those need 2401, so FitToGrid adjusts the control to the sum at the end.
    const double width = controls::RoundHalfEven(mGrid->Width() / cols);
    const double height = controls::RoundHalfEven(mGrid->Height() / rows);
    for (int c = 0; c < cols; ++c)
        mGrid->SetColWidth(c, width);
    for (int r = 0; r < rows; ++r) {
        mGrid->SetRowHeight(r, height);
        for (int c = 0; c < cols; ++c) {
            MakeCurrent(r, c);
            // The first pass gives all cells the same plain look, which clears leftovers from an
            // earlier type or state. The second pass then sets only what differs from it.
            mGrid->SetCellBackColor(kWhite);
            mGrid->SetCellFontBold(false);
            mGrid->SetCellAlignment(platform::flexAlignCenterCenter);
            mGrid->SetCellForeColor(kBlack);
        }
    }
    for (int r = 0; r < mRows; ++r)
        for (int c = 0; c < mCols; ++c) {
            GridCell& cell = At(r, c);
            MakeCurrent(r, c);
            switch (cell.Type) {
            case GridCell::RowHeader:
            case GridCell::ColumnHeader:
                cell.BackColor = kHeaderGrey;
                mGrid->SetCellBackColor(cell.BackColor);
                // A header's text is written even when its caption is empty, so an old text
                // disappears.
                mGrid->SetText(cell.Caption);
                break;
            case GridCell::BusAutomixerInput:
                cell.BackColor = kWhite;
                mGrid->SetCellBackColor(cell.BackColor);
                mGrid->SetCellFontBold(false);
                break;
            case GridCell::Crosspoint:
            case GridCell::AutomixerAssign:
            case GridCell::OutputNOM:
                mGrid->SetCellFontBold(true);
                break;
            default:
                break;
            }
            // For other cells an empty caption means that the text belongs to something else, such
            // as a gain, and must stay.
            if (!cell.Caption.empty()) mGrid->SetText(cell.Caption);
            // Tested last, so that the grey of a disabled cell wins over the background its type
            // has just set.
            if (!cell.Enabled) {
                cell.BackColor = kDisabledGrey;
                mGrid->SetCellBackColor(cell.BackColor);
            }
        }
    FitToGrid();
}

// The control hugs its visible cells; its own change of size must not lay the grid out again.
void KIRVGrid::FitToGrid() {
    // Hidden rows and columns have size 0, so the plain sums cover just the visible ones.
    double width = 0, height = 0;
    for (int c = 0; c < mGrid->Cols(); ++c)
        width += mGrid->ColWidth(c);
    for (int r = 0; r < mGrid->Rows(); ++r)
        height += mGrid->RowHeight(r);
    // The inner grid is sized here directly, because the Move of the control below makes
    // UserControl_Resize return at once.
    mGrid->Move(0, 0, width, height);
    mSelfResize = true;
    Move(Left(), Top(), width, height);
    mSelfResize = false;
}

// A height of 0 is what marks a row as hidden. RepaintGrid and SetRowVisible give the shown rows
// one common height, so the first of them can speak for the rest; -1 means that all rows are
// hidden.
int KIRVGrid::FirstShownRow() const {
    for (int r = 0; r < mGrid->Rows(); ++r)
        if (mGrid->RowHeight(r) != 0) return r;
    return -1;
}

int KIRVGrid::FirstShownCol() const {
    for (int c = 0; c < mGrid->Cols(); ++c)
        if (mGrid->ColWidth(c) != 0) return c;
    return -1;
}

std::int32_t KIRVGrid::RowHeight() const {
    const int r = FirstShownRow();
    // With all rows hidden the answer is 0 and not an error; a fraction of the height is cut off.
    return r < 0 ? 0 : static_cast<std::int32_t>(mGrid->RowHeight(r));
}

std::int32_t KIRVGrid::ColWidth() const {
    const int c = FirstShownCol();
    return c < 0 ? 0 : static_cast<std::int32_t>(mGrid->ColWidth(c));
}

// Hidden rows add nothing: with rows of 300 and row 1 hidden, RowTop(3) is 300 + 0 + 300 = 600. An
// index past the end gives the full height, a negative one 0.
double KIRVGrid::RowTop(std::int32_t index) const {
    double top = 0;
    for (int r = 0; r < index && r < mGrid->Rows(); ++r) top += mGrid->RowHeight(r);
    return top;
}

double KIRVGrid::ColLeft(std::int32_t index) const {
    double left = 0;
    for (int c = 0; c < index && c < mGrid->Cols(); ++c) left += mGrid->ColWidth(c);
    return left;
}

bool KIRVGrid::RowVisible(std::int32_t index) const {
    return mGrid->RowHeight(index) != 0;
}

bool KIRVGrid::ColVisible(std::int32_t index) const {
    return mGrid->ColWidth(index) != 0;
}

// Showing a row while every row is hidden has no size to copy: the inner grid's error for the row past the
// last reaches the caller.
void KIRVGrid::SetRowVisible(std::int32_t index, bool visible) {
    if (index > mRows) return;
    if (!visible) {
        // Only the height goes; the cell keeps its place and data in the table, so changes from
        // the data source still reach it while it is hidden.
        mGrid->SetRowHeight(index, 0);
    } else {
        const int shown = FirstShownRow();
        // Hiding overwrote the row's own height, so the height is copied from the first row that
        // is shown.
        mGrid->SetRowHeight(index, mGrid->RowHeight(shown < 0 ? mGrid->Rows() : shown));
    }
    FitToGrid();
}

void KIRVGrid::SetColVisible(std::int32_t index, bool visible) {
    if (index > mCols) return;
    if (!visible) {
        mGrid->SetColWidth(index, 0);
    } else {
        const int shown = FirstShownCol();
        // Works as for rows: when all columns are hidden, the width is asked for the column past
        // the last, and the inner grid's error ends the call before FitToGrid.
        mGrid->SetColWidth(index, mGrid->ColWidth(shown < 0 ? mGrid->Cols() : shown));
    }
    FitToGrid();
}

// ---- properties ------------------------------------------------------------------------------------------

int KIRVGrid::MouseRow() const {
    return mGrid->MouseRow();
}

int KIRVGrid::MouseCol() const {
    return mGrid->MouseCol();
}

bool KIRVGrid::ReferenceErrorsEnabled() const {
    return mTimer->Enabled();
}

void KIRVGrid::SetReferenceErrorsEnabled(bool enabled) {
    mTimer->SetEnabled(enabled);
    PropertyChanged("ReferenceErrorsEnabled");
}

int KIRVGrid::Highlight() const {
    return mGrid->HighLight();
}

void KIRVGrid::SetHighlight(std::int32_t mode) {
    mGrid->SetHighLight(mode);
    PropertyChanged("HighLight");
}

void KIRVGrid::SetRow(std::int16_t row) {
    // Sets the position that Current reports on. The inner grid's current cell and the user's
    // selection do not move.
    mRow = row;
    PropertyChanged("Row");
}

void KIRVGrid::SetCol(std::int16_t col) {
    mCol = col;
    PropertyChanged("Col");
}

void KIRVGrid::SetToolTipText(const std::string& text) {
    mToolTipText = text;
}

void KIRVGrid::SetHideMutedCrosspoints(bool hide) {
    // An unchanged setting returns early and saves a pass over the whole grid.
    if (hide == mHideMutedCrosspoints) return;
    mHideMutedCrosspoints = hide;
    ApplyHideMutedCrosspoints();
}

// ---- display helpers -------------------------------------------------------------------------------------

void KIRVGrid::MakeCurrent(int row, int col) {
    // The inner grid's SetCell methods and SetText act on its current cell, so this comes before
    // them. It also collapses the user's selection; a caller that must preserve it puts a
    // CurrentCellKeeper around the work.
    mGrid->SetRow(row);
    mGrid->SetCol(col);
}

void KIRVGrid::ApplyMuteStyle(int row, int col, bool muted) {
    MakeCurrent(row, col);
    if (muted) {
        mGrid->SetCellForeColor(MutedForeColor(row, col));
        mGrid->SetCellFontBold(false);
    } else {
        mGrid->SetCellForeColor(kBlack);
        mGrid->SetCellFontBold(true);
    }
}

void KIRVGrid::SetGainText(GridCell& cell, std::int16_t gain) {
    cell.Gain = gain;
    // Addresses the cell by row and column, so the current cell and the selection stay put.
    mGrid->SetTextMatrix(cell.Row, cell.Col, std::to_string(gain));
}

platform::OleColor KIRVGrid::MutedForeColor(int row, int col) {
    // Besides returning the colour, this leaves the cell current, and CellBackColor below depends
    // on that.
    MakeCurrent(row, col);
    if (!mHideMutedCrosspoints) return kDisabledGrey;
    if (At(row, col).Type == GridCell::InputAEC) return kWhite;
    // Text is hidden by painting it in the colour of its background. That background must
    // therefore be set before this is asked; if it changes later, the text colour has to be set
    // again or the text shows through.
    return mGrid->CellBackColor();
}

void KIRVGrid::ApplyHideMutedCrosspoints() {
    RedrawHold hold(*this);
    // Declared after the hold and so destroyed before it: the selection is back in place when
    // drawing resumes, and the cells visited in between are not seen as current.
    CurrentCellKeeper keep(*this);
    for (int r = 0; r < mRows; ++r)
        for (int c = 0; c < mCols; ++c) {
            const GridCell& cell = At(r, c);
            // Disabled cells keep the text colour they have, whether muted or not.
            if (!cell.Enabled) continue;
            // An AEC cell counts as muted when its AEC is off, even if its Mute flag is not set.
            // Cells that are neither are left alone, since this setting does not affect them.
            if (!cell.Mute && !(cell.Type == GridCell::InputAEC && !cell.AEC)) continue;
            const platform::OleColor fore = MutedForeColor(r, c);
            // The colour goes to the right cell because MutedForeColor has just made it current.
            // When hiding is switched off, the same call returns the disabled grey and the text
            // becomes visible again.
            mGrid->SetCellForeColor(fore);
        }
}
