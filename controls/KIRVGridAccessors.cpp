// The crosspoint grid's accessors: by name (the first cell of a mask), by position (raising 9 outside the
// table) and of the current cell (the row and col properties; nothing happens outside the table). A setter
// that changes a device value updates the record and the display first and writes through last, so the
// data source's echo finds the cell already in its new state; the redraw stays off over both, so that the
// change paints once.

#include "controls/KIRVGrid.h"
#include "framework/CDataSource.h"
#include "platform/runtime/VBError.h"
#include "platform/ui/FlexGrid.h"

namespace {

// All bits are set, so as a lookup mask this rules out no type bit. The enabled accessors use it
// because their flag is not tied to one kind of cell.
constexpr std::int32_t kAnyType = -1;
// The three kinds whose mute reaches the data source. SetCellMuteByMatrix has one key pattern per
// kind, and ToggleMuteCells counts the same three when it picks a direction.
constexpr std::int32_t kMutable = GridCell::Crosspoint | GridCell::InputChannel | GridCell::OutputChannel;

// Keeps numeric values 16 bits wide in the variant; flags are handed to WriteThrough as plain
// bools instead.
vb::Variant Int(std::int16_t value) {
    return vb::Variant(value);
}

// A device with one reference toggles between R1 and the bus reference; with two it cycles R1, R2, bus.
std::int16_t NextReference(std::int16_t current, int referenceCount) {
    // Here 3 stands for the bus reference and 0 starts the cycle without being returned to. With
    // one reference the values run 0, 1, 3, 1; any other count gives 0, 1, 2, 3, 1. A stored 2
    // moves on to 3 even when the count is 1.
    switch (current) {
    case 0:
        return 1;
    case 1:
        return referenceCount == 1 ? 3 : 2;
    case 2:
        return 3;
    case 3:
        return 1;
    // A value outside 0 to 3 goes to the bus reference, from where the next step rejoins the cycle
    // at 1.
    default:
        return 3;
    }
}

// With two automixers the values run 0, 1, 2, 0; with any other count they run 0, 1, 0. A value
// outside the cycle in use comes back unchanged.
std::int16_t NextAutomixer(std::int16_t current, int automixerCount) {
    if (current == 0) return 1;
    if (current == 1) return automixerCount == 2 ? 2 : 0;
    if (current == 2 && automixerCount == 2) return 0;
    return current;
}

} // namespace

// ---- enabled ---------------------------------------------------------------------------------------------

bool KIRVGrid::CellEnabledByName(const std::string& name) const {
    // An unknown name reads as false, the same answer as for a disabled cell.
    const GridCell* cell = Found(name, kAnyType);
    return cell && cell->Enabled;
}

void KIRVGrid::SetCellEnabledByName(const std::string& name, bool value) {
    // The name only locates the record; its own Row and Col then lead to the setter by position,
    // so they must match the record's place in the table.
    if (const GridCell* cell = Found(name, kAnyType)) SetCellEnabledByMatrix(cell->Row, cell->Col, value);
}

bool KIRVGrid::CellEnabledByMatrix(int row, int col) const {
    return Checked(row, col).Enabled;
}

void KIRVGrid::SetCellEnabledByMatrix(int row, int col, bool value) {
    GridCell& cell = Checked(row, col);
    // SetCellBackColor takes no position and acts on the grid's current cell, so the move has to
    // come first. Checked stands before it so that a bad position raises while the grid is still
    // untouched.
    MakeCurrent(row, col);
    cell.BackColor = value ? kWhite : kDisabledGrey;
    mGrid->SetCellBackColor(cell.BackColor);
    cell.Enabled = value;
}

bool KIRVGrid::CellEnabled() const {
    const GridCell* cell = Current();
    return cell && cell->Enabled;
}

void KIRVGrid::SetCellEnabled(bool value) {
    if (Current()) SetCellEnabledByMatrix(mRow, mCol, value);
}

void KIRVGrid::SetCellEnabledNoUIUpdate(bool value) {
    // Colour and flag change together in the record, so a later repaint from the records, such as
    // UpdateZoneGainGridUI, shows the right background.
    if (GridCell* cell = Current()) {
        cell->BackColor = value ? kWhite : kDisabledGrey;
        cell->Enabled = value;
    }
}

// ---- gain ------------------------------------------------------------------------------------------------

std::int16_t KIRVGrid::CellGainByName(const std::string& name) const {
    const GridCell* cell = Found(name, GridCell::Crosspoint);
    // 0 is also a legitimate gain, so a caller cannot tell a missing crosspoint from one set to 0.
    return cell ? cell->Gain : 0;
}

void KIRVGrid::SetCellGainByName(const std::string& name, std::int16_t value) {
    RedrawHold hold(*this);
    if (GridCell* cell = Found(name, GridCell::Crosspoint)) {
        SetGainText(*cell, value);
        WriteThrough("Matrix" + cell->Name + "Gain", Int(value));
    }
}

std::int16_t KIRVGrid::CellGain() const {
    const GridCell* cell = Current();
    return cell ? cell->Gain : 0;
}

// Whatever the cell's type, the key is a crosspoint's; a key the document lacks is ignored by it.
void KIRVGrid::SetCellGain(std::int16_t value) {
    RedrawHold hold(*this);
    if (GridCell* cell = Current()) {
        SetGainText(*cell, value);
        WriteThrough("Matrix" + cell->Name + "Gain", Int(value));
    }
}

void KIRVGrid::SetCellGainNoUIUpdate(std::int16_t value) {
    // Only the display call is left out: the gain is still written to the data source. The enabled
    // and mute variants without a UI update change nothing but the record.
    if (GridCell* cell = Current()) {
        cell->Gain = value;
        WriteThrough("Matrix" + cell->Name + "Gain", Int(value));
    }
}

// ---- gate ------------------------------------------------------------------------------------------------

bool KIRVGrid::CellGate() const {
    const GridCell* cell = Current();
    return cell && cell->Gate;
}

void KIRVGrid::SetCellGate(bool value) {
    // A current cell that is not null lies inside the table, so the setter by position cannot
    // raise 9 from here.
    if (Current()) SetCellGateByMatrix(mRow, mCol, value);
}

bool KIRVGrid::CellGateByMatrix(int row, int col) const {
    return Checked(row, col).Gate;
}

void KIRVGrid::SetCellGateByMatrix(int row, int col, bool value) {
    RedrawHold hold(*this);
    GridCell& cell = Checked(row, col);
    // The repaint receives only the position, so the new flag must be in the record before it
    // runs.
    cell.Gate = value;
    RepaintGateCell(row, col);
    WriteThrough("Matrix" + cell.Name + "Gate", value);
}

bool KIRVGrid::IsCellGateableByMatrix(int row, int col) const {
    // Answers false outside the table or without a data source, where the gate getter and setter
    // by position would raise 9. The test also guards the unchecked At and the pointer used below.
    if (row < 0 || row >= mRows || col < 0 || col >= mCols || !m_DataSource) return false;
    // A cell can be gated exactly when the document has an attribute under its gate key; the
    // cell's type is not asked.
    return m_DataSource->GetAttribute("Matrix" + At(row, col).Name + "Gate") != nullptr;
}

// ---- mute ------------------------------------------------------------------------------------------------

bool KIRVGrid::CellMuteByName(const std::string& name) const {
    const GridCell* cell = Found(name, kMutable);
    return cell && cell->Mute;
}

void KIRVGrid::SetCellMuteByName(const std::string& name, bool value) {
    if (const GridCell* cell = Found(name, kMutable)) SetCellMuteByMatrix(cell->Row, cell->Col, value);
}

bool KIRVGrid::CellMuteByMatrix(int row, int col) const {
    return Checked(row, col).Mute;
}

void KIRVGrid::SetCellMuteByMatrix(int row, int col, bool value) {
    GridCell& cell = Checked(row, col);
    // A reference gain has no mute here: record, display and data source all stay as they are. The
    // position has already been checked, so a bad one still raises.
    if (cell.Type == GridCell::ReferenceGain) return;
    RedrawHold hold(*this);
    {
        // The inner block ends this keeper before the write, so the grid's current cell is back in
        // place when the data source is called. The redraw hold sits outside the block and lasts
        // until after the write.
        CurrentCellKeeper keep(*this);
        ApplyMuteStyle(row, col, value);
        cell.Mute = value;
    }
    // A disabled cell still takes the new state in its record and on the display, but nothing is
    // sent to the data source.
    if (!cell.Enabled) return;
    switch (cell.Type) {
    case GridCell::Crosspoint:
        WriteThrough("Matrix" + cell.Name + "Mute", value);
        break;
    case GridCell::OutputChannel:
        WriteThrough("Output" + cell.Name + "Mute", value);
        break;
    case GridCell::InputChannel:
        // The signal generator is an input channel whose key lacks the "Input" prefix. A cell
        // named "3" would write "Input3Mute", while this one writes "SignalGeneratorMute".
        WriteThrough(cell.Name == "SignalGenerator" ? std::string("SignalGeneratorMute")
                                                    : "Input" + cell.Name + "Mute",
                     value);
        break;
    // Other kinds keep the mute in the record and the display only, as they have no key for it.
    default:
        break;
    }
}

void KIRVGrid::SetCellMuteByMatrixNoUIUpdate(int row, int col, bool value) {
    GridCell& cell = Checked(row, col);
    if (cell.Type == GridCell::ReferenceGain) return;
    // Narrower than the full setter: only an enabled crosspoint takes the value, and neither the
    // display nor the data source hears of it.
    if (cell.Enabled && cell.Type == GridCell::Crosspoint) cell.Mute = value;
}

// ---- NOM -------------------------------------------------------------------------------------------------

bool KIRVGrid::CellNOMByName(const std::string& name) const {
    const GridCell* cell = Found(name, GridCell::OutputNOM);
    return cell && cell->NOM;
}

void KIRVGrid::SetCellNOMByName(const std::string& name, bool value) {
    if (const GridCell* cell = Found(name, GridCell::OutputNOM))
        SetCellNOMByMatrix(cell->Row, cell->Col, value);
}

bool KIRVGrid::CellNOMByMatrix(int row, int col) const {
    return Checked(row, col).NOM;
}

void KIRVGrid::SetCellNOMByMatrix(int row, int col, bool value) {
    RedrawHold hold(*this);
    GridCell& cell = Checked(row, col);
    cell.NOM = value;
    // The text is set by position, so the grid's current cell does not move and needs no keeper.
    mGrid->SetTextMatrix(row, col, value ? "On" : "Off");
    WriteThrough("Output" + cell.Name + "NOMAttenuation", value);
}

// ---- AEC -------------------------------------------------------------------------------------------------

std::int16_t KIRVGrid::CellAECReferenceByName(const std::string& name) const {
    const GridCell* cell = Found(name, GridCell::InputAEC);
    return cell ? cell->AECReference : 0;
}

void KIRVGrid::SetCellAECReferenceByName(const std::string& name, std::int16_t value) {
    if (const GridCell* cell = Found(name, GridCell::InputAEC))
        SetCellAECReferenceByMatrix(cell->Row, cell->Col, value);
}

std::int16_t KIRVGrid::CellAECReferenceByMatrix(int row, int col) const {
    return Checked(row, col).AECReference;
}

void KIRVGrid::SetCellAECReferenceByMatrix(int row, int col, std::int16_t value) {
    RedrawHold hold(*this);
    GridCell& cell = Checked(row, col);
    cell.AECReference = value;
    // SetCellAECByMatrix repaints through the same routine. It is given no value, so the field has
    // to be stored first.
    RepaintAECCell(row, col);
    WriteThrough("Input" + cell.Name + "RefAssign", Int(value));
}

void KIRVGrid::IncCellAECByName(const std::string& name, int referenceCount) {
    if (const GridCell* cell = Found(name, GridCell::InputAEC))
        SetCellAECReferenceByMatrix(cell->Row, cell->Col, NextReference(cell->AECReference, referenceCount));
}

void KIRVGrid::IncCellAECByMatrix(int row, int col, int referenceCount) {
    // The step starts from the record, not from a fresh read of the data source. With two
    // references, a cell at 1 is stored and written as 2.
    SetCellAECReferenceByMatrix(row, col, NextReference(Checked(row, col).AECReference, referenceCount));
}

bool KIRVGrid::CellAECByName(const std::string& name) const {
    const GridCell* cell = Found(name, GridCell::InputAEC);
    return cell && cell->AEC;
}

void KIRVGrid::SetCellAECByName(const std::string& name, bool value) {
    if (const GridCell* cell = Found(name, GridCell::InputAEC))
        SetCellAECByMatrix(cell->Row, cell->Col, value);
}

bool KIRVGrid::CellAECByMatrix(int row, int col) const {
    return Checked(row, col).AEC;
}

void KIRVGrid::SetCellAECByMatrix(int row, int col, bool value) {
    RedrawHold hold(*this);
    GridCell& cell = Checked(row, col);
    cell.AEC = value;
    RepaintAECCell(row, col);
    WriteThrough("Input" + cell.Name + "AEC", value);
}

// ---- automixer -------------------------------------------------------------------------------------------

std::int16_t KIRVGrid::AutomixerByName(const std::string& name) const {
    const GridCell* cell = Found(name, GridCell::AutomixerAssign);
    return cell ? cell->Automixer : 0;
}

void KIRVGrid::SetAutomixerByName(const std::string& name, std::int16_t value) {
    if (const GridCell* cell = Found(name, GridCell::AutomixerAssign))
        SetAutomixerByMatrix(cell->Row, cell->Col, value);
}

std::int16_t KIRVGrid::AutomixerByMatrix(int row, int col) const {
    return Checked(row, col).Automixer;
}

void KIRVGrid::SetAutomixerByMatrix(int row, int col, std::int16_t value) {
    RedrawHold hold(*this);
    GridCell& cell = Checked(row, col);
    cell.Automixer = value;
    // The whole row is repainted, not just this cell, because gated crosspoints take the colour of
    // their row's automixer.
    RepaintAutomixerRow(row);
    WriteThrough("Input" + cell.Name + "AutoMixerAssign", Int(value));
}

// Column 0 holds the row's header, never its automixer.
std::int16_t KIRVGrid::AutomixerByRow(int row) const {
    for (int c = 1; c < mCols; ++c) {
        const GridCell& cell = Checked(row, c);
        // The first assignment cell from the left decides. A row without one gives 0, the same as
        // a row assigned to no automixer.
        if (cell.Type == GridCell::AutomixerAssign) return cell.Automixer;
    }
    return 0;
}

void KIRVGrid::IncAutomixerByName(const std::string& name, int automixerCount) {
    if (const GridCell* cell = Found(name, GridCell::AutomixerAssign))
        SetAutomixerByMatrix(cell->Row, cell->Col, NextAutomixer(cell->Automixer, automixerCount));
}

void KIRVGrid::IncAutomixerByMatrix(int row, int col, int automixerCount) {
    SetAutomixerByMatrix(row, col, NextAutomixer(Checked(row, col).Automixer, automixerCount));
}

// ---- layout ----------------------------------------------------------------------------------------------

std::string KIRVGrid::CellName() const {
    const GridCell* cell = Current();
    return cell ? cell->Name : std::string();
}

void KIRVGrid::SetCellName(const std::string& value) {
    // Only the record changes. Lookups by name and the keys built for writing use the new name
    // from then on.
    if (GridCell* cell = Current()) cell->Name = value;
}

std::string KIRVGrid::CellNameByMatrix(int row, int col) const {
    // The name and prefix accessors by position tolerate a bad position, reading empty or ignoring
    // the write, whereas the type accessors raise 9.
    if (row < 0 || row >= mRows || col < 0 || col >= mCols) return {};
    return At(row, col).Name;
}

void KIRVGrid::SetCellNameByMatrix(int row, int col, const std::string& value) {
    if (row < 0 || row >= mRows || col < 0 || col >= mCols) return;
    At(row, col).Name = value;
}

std::string KIRVGrid::CellPrefix() const {
    const GridCell* cell = Current();
    return cell ? cell->Prefix : std::string();
}

void KIRVGrid::SetCellPrefix(const std::string& value) {
    if (GridCell* cell = Current()) cell->Prefix = value;
}

std::string KIRVGrid::CellPrefixByMatrix(int row, int col) const {
    if (row < 0 || row >= mRows || col < 0 || col >= mCols) return {};
    return At(row, col).Prefix;
}

void KIRVGrid::SetCellPrefixByMatrix(int row, int col, const std::string& value) {
    if (row < 0 || row >= mRows || col < 0 || col >= mCols) return;
    At(row, col).Prefix = value;
}

std::string KIRVGrid::CellCaption() const {
    const GridCell* cell = Current();
    return cell ? cell->Caption : std::string();
}

void KIRVGrid::SetCellCaption(const std::string& value) {
    // Nothing is drawn here; the caption appears when a paint routine next puts it into the grid,
    // as UpdateZoneGainGridUI does for plain cells.
    if (GridCell* cell = Current()) cell->Caption = value;
}

std::int32_t KIRVGrid::CellType() const {
    const GridCell* cell = Current();
    return cell ? cell->Type : 0;
}

void KIRVGrid::SetCellType(std::int32_t value) {
    if (GridCell* cell = Current()) cell->Type = value;
}

std::int32_t KIRVGrid::CellTypeByMatrix(int row, int col) const {
    return Checked(row, col).Type;
}

void KIRVGrid::SetCellTypeByMatrix(int row, int col, std::int32_t value) {
    // The type decides which masks find the cell and which key its mute is written under, so it
    // has to be set before those accessors are used. Nothing is repainted.
    Checked(row, col).Type = value;
}

void KIRVGrid::UpdateZoneGainGridUI() {
    RedrawHold hold(*this);
    // Declared after the hold and so destroyed before it: the current cell is restored while the
    // redraw is still off.
    CurrentCellKeeper keep(*this);
    for (int r = 0; r < mRows; ++r)
        for (int c = 0; c < mCols; ++c) {
            const GridCell& cell = At(r, c);
            // SetText and SetCellBackColor below act on the grid's current cell, so the loop moves
            // it first.
            MakeCurrent(r, c);
            if (cell.Type == GridCell::Plain) mGrid->SetText(cell.Caption);
            ApplyMuteStyle(r, c, cell.Mute);
            if (cell.Type == GridCell::Crosspoint) mGrid->SetText(std::to_string(cell.Gain));
            // Set last, so the cell ends up with the background from its record whatever the mute
            // style did before.
            mGrid->SetCellBackColor(cell.BackColor);
        }
}

// ---- group mute ------------------------------------------------------------------------------------------

// A group with one unmuted crosspoint, input or output is muted entirely, else unmuted entirely.
void KIRVGrid::ToggleMuteCells(const std::vector<GridCell>& cells) {
    SetBusyPointer(true);
    bool mute = false;
    // The entries are copies and may be out of date, so only their type and position are used and
    // the mute is read from the live record. With states muted, muted, unmuted, all three become
    // muted; a second call finds none unmuted and unmutes all three. A group without any of these
    // kinds leaves the direction at unmute.
    for (const GridCell& entry : cells) {
        if ((entry.Type == GridCell::Crosspoint || entry.Type == GridCell::InputChannel ||
             entry.Type == GridCell::OutputChannel) &&
            !Checked(entry.Row, entry.Col).Mute) {
            mute = true;
            break;
        }
    }
    // Entries of other kinds are passed on too; SetCellMuteByMatrix drops reference gains itself.
    for (const GridCell& entry : cells)
        SetCellMuteByMatrix(entry.Row, entry.Col, mute);
    SetBusyPointer(false);
}

void KIRVGrid::SetBusyPointer(bool busy) {
    if (busy) {
        // There is one slot for the remembered pointer, so calls must come in pairs and not nest:
        // a second busy call would remember the hourglass and restore that.
        mRememberedPointer = MousePointer();
        SetMousePointer(platform::vbArrowHourglass);
    } else {
        SetMousePointer(mRememberedPointer);
    }
}
