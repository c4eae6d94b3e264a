// The crosspoint grid's mouse handling. A left press is the inner grid's own (click selects, drag selects a
// range); a right or middle press first makes the cell under the pointer current, so that the click acts on
// that cell. The release decides: one cell acts by its type, a header gathers its row or column, a range
// gathers its enabled crosspoints. Events are raised synchronously; a host's handler runs to its end first.

#include "controls/KIRVGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MouseButtons.h"

namespace {

constexpr int kCtrl = 2;

bool Gathered(std::int32_t type) {
    return type == GridCell::Crosspoint || type == GridCell::InputChannel ||
           type == GridCell::OutputChannel || type == GridCell::InputFader || type == GridCell::ReferenceGain;
}

struct Gathering {
    std::vector<GridCell> Cells;
    KIRVGrid::Names Names;
    KIRVGrid::Types Types;
    KIRVGrid::Enableds Enableds;

    void Add(const GridCell& cell) {
        Cells.push_back(cell);
        Names.push_back(cell.Name);
        Types.push_back(cell.Type);
        Enableds.push_back(cell.Enabled);
    }
};

} // namespace

void KIRVGrid::MSFlexGrid_MouseDown(int button, int, double, double) {
    // The middle button acts on the cell under the pointer too: its click toggles a NOM cell or reports an
    // automixer cell, which must be the one clicked and not wherever the current cell was left.
    if (button != platform::vbRightButton && button != platform::vbMiddleButton) return;
    if (mGrid->MouseRow() < 0 || mGrid->MouseCol() < 0) return;
    mGrid->SetCol(mGrid->MouseCol());
    mGrid->SetRow(mGrid->MouseRow());
}

void KIRVGrid::MSFlexGrid_MouseMove(int button, int shift, double x, double y) {
    mMouseButtonDown = button != 0;
    mGrid->SetToolTipText(mToolTipText);
    MouseMove.Raise(button, shift, static_cast<float>(x), static_cast<float>(y));
}

void KIRVGrid::MSFlexGrid_MouseUp(int button, int shift, double, double) {
    mMouseButtonDown = false;
    const int r = mGrid->Row();
    const int c = mGrid->Col();
    const int rs = mGrid->RowSel();
    const int cs = mGrid->ColSel();
    if (r >= mRows || c >= mCols || rs >= mRows || cs >= mCols) return;
    if (r == rs && c == cs) {
        ClickOneCell(button, shift, r, c);
        return;
    }
    Gathering range;
    const int cStep = cs < c ? -1 : 1;
    const int rStep = rs < r ? -1 : 1;
    for (int col = c;; col += cStep) {
        for (int row = r;; row += rStep) {
            const GridCell& cell = At(row, col);
            if (cell.Enabled && Gathered(cell.Type)) range.Add(cell);
            if (row == rs) break;
        }
        if (col == cs) break;
    }
    if (range.Cells.empty()) return;
    if (button == platform::vbLeftButton) {
        MultiCellClick.Raise(range.Names, range.Types, range.Enableds);
    } else if (button == platform::vbRightButton) {
        ToggleMuteCells(range.Cells);
        RightClick.Raise(range.Names);
    }
}

void KIRVGrid::ClickHeader(int button, int row, int col, bool rowHeader) {
    Gathering cells;
    if (rowHeader) {
        for (int c = 0; c < mCols; ++c)
            if (Gathered(At(row, c).Type)) cells.Add(At(row, c));
    } else {
        for (int r = 0; r < mRows; ++r)
            if (Gathered(At(r, col).Type)) cells.Add(At(r, col));
    }
    if (cells.Cells.empty()) return;
    const std::string header = At(row, col).Name;
    if (button == platform::vbLeftButton) {
        (rowHeader ? RowClick : ColClick).Raise(header, cells.Names, cells.Types, cells.Enableds);
    } else if (button == platform::vbRightButton) {
        ToggleMuteCells(cells.Cells);
        RightClick.Raise(cells.Names);
    }
}

void KIRVGrid::ClickOneCell(int button, int shift, int row, int col) {
    GridCell& cell = At(row, col);
    if (cell.Type == GridCell::RowHeader || cell.Type == GridCell::ColumnHeader) {
        ClickHeader(button, row, col, cell.Type == GridCell::RowHeader);
        return;
    }
    if (!cell.Enabled) return;
    // The last header of the row (column) names it; none gives an empty name.
    std::string rowName, colName;
    for (int c = 0; c < mCols; ++c)
        if (At(row, c).Type == GridCell::RowHeader) rowName = At(row, c).Name;
    for (int r = 0; r < mRows; ++r)
        if (At(r, col).Type == GridCell::ColumnHeader) colName = At(r, col).Name;
    auto click = [&] { CellClick.Raise(rowName, colName, cell.Name, cell.Type, cell.Enabled); };
    const bool left = button == platform::vbLeftButton;
    const bool right = button == platform::vbRightButton;
    switch (cell.Type) {
    case GridCell::Crosspoint:
        if (left && shift == kCtrl) {
            SetCellGateByMatrix(row, col, !CellGateByMatrix(row, col));
        } else if (left) {
            click();
        } else if (right) {
            RightClickCrosspoint(row, col);
            RightClick.Raise(Names{cell.Name});
        }
        break;
    case GridCell::AutomixerAssign:
        if (left || right || button == platform::vbMiddleButton) click();
        break;
    case GridCell::OutputNOM:
        if (left || right || button == platform::vbMiddleButton)
            SetCellNOMByMatrix(row, col, !CellNOMByMatrix(row, col));
        break;
    case GridCell::InputChannel:
    case GridCell::OutputChannel:
    case GridCell::ReferenceGain:
        if (left)
            click();
        else if (right)
            SetCellMuteByMatrix(row, col, !CellMuteByMatrix(row, col));
        break;
    case GridCell::InputAEC:
        if (left)
            click();
        else if (right)
            SetCellAECByMatrix(row, col, !CellAECByMatrix(row, col));
        break;
    case GridCell::BusAutomixerInput:
    case GridCell::InputFader:
        if (left) click();
        break;
    default:
        break;
    }
}

// On an automixer row a gateable crosspoint steps muted -> gated -> open -> muted. The writes are ordered so
// that the signal never passes ungated on its way: the gate goes on before the mute goes off, and the mute on
// before the gate goes off.
void KIRVGrid::RightClickCrosspoint(int row, int col) {
    const GridCell& cell = At(row, col);
    if (AutomixerByRow(row) == 0 || !IsCellGateableByMatrix(row, col)) {
        SetCellMuteByMatrix(row, col, !CellMuteByMatrix(row, col));
        return;
    }
    if (cell.Mute && !cell.Gate) {
        SetCellGateByMatrix(row, col, true);
        SetCellMuteByMatrix(row, col, false);
    } else if (cell.Gate && !cell.Mute) {
        SetCellGateByMatrix(row, col, false);
    } else {
        SetCellMuteByMatrix(row, col, true);
        SetCellGateByMatrix(row, col, false);
    }
}
