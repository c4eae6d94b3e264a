/*
 * Keeps a grid of lamps in one flat vector, row after row, and paints each from its own state and
 * colour. Access by row and column goes through At, which checks the range and gives the index.
 * Changing the row or column count rebuilds the vector in Reshape, and changes to the grid or its
 * measurements go through FitSize, which resizes the widget while AutoSize is on.
 */
#include "platform/instruments/iLedMatrixX.h"

#include <QPainter>
#include <algorithm>

#include "platform/runtime/VBError.h"
#include "platform/ui/Twips.h"

namespace platform {

iLedMatrixX::iLedMatrixX(QWidget* parent) : Instrument(parent) {
    SetBackGroundColor(vbActiveBorder);
}

int iLedMatrixX::At(int row, int col) const {
    // Both indexes are checked, since a column too far would otherwise land in the next row: with
    // 3 columns, row 0 column 3 would give index 3, which is row 1 column 0.
    if (row < 0 || row >= mRows || col < 0 || col >= mCols)
        throw vb::VBError(vb::errSubscriptOutOfRange, "Subscript out of range", "iLedMatrixX");
    return row * mCols + col;
}

void iLedMatrixX::Reshape(int rows, int cols) {
    rows = std::max(0, rows);
    cols = std::max(0, cols);
    // Added cells start dark in the default colour of this moment; a later change of the default
    // leaves them as they are.
    std::vector<Cell> cells(static_cast<std::size_t>(rows * cols), Cell{false, mDefaultColor});
    // Copied by row and column because the row length may change: going from 2 to 3 columns, cell
    // (1, 0) moves from index 2 to index 3.
    for (int r = 0; r < std::min(rows, mRows); ++r)
        for (int c = 0; c < std::min(cols, mCols); ++c)
            cells[static_cast<std::size_t>(r * cols + c)] = mCells[static_cast<std::size_t>(r * mCols + c)];
    // The members change only after the copy, which still reads the old counts; FitSize then needs
    // the new ones.
    mCells = std::move(cells);
    mRows = rows;
    mCols = cols;
    FitSize();
    Repaint();
}

void iLedMatrixX::SetRowCount(int rows) {
    if (rows != mRows) Reshape(rows, mCols);
}

void iLedMatrixX::SetColCount(int cols) {
    if (cols != mCols) Reshape(mRows, cols);
}

bool iLedMatrixX::IndicatorActive(int row, int col) const { return mCells[At(row, col)].Active; }

void iLedMatrixX::SetIndicatorActive(int row, int col, bool active) {
    Cell& cell = mCells[At(row, col)];
    if (cell.Active == active) return;
    cell.Active = active;
    Repaint();
}

OleColor iLedMatrixX::IndicatorActiveColor(int row, int col) const { return mCells[At(row, col)].Color; }

void iLedMatrixX::SetIndicatorActiveColor(int row, int col, OleColor color) {
    Cell& cell = mCells[At(row, col)];
    if (cell.Color == color) return;
    cell.Color = color;
    Repaint();
}

void iLedMatrixX::SetIndicatorSize(int width, int height) {
    mIndicatorWidth = std::max(1, width);
    mIndicatorHeight = std::max(1, height);
    FitSize();
    Repaint();
}

void iLedMatrixX::SetOuterMargin(int pixels) {
    mOuterMargin = std::max(0, pixels);
    FitSize();
    Repaint();
}

void iLedMatrixX::SetSpacing(int horizontal, int vertical) {
    mSpacingX = std::max(0, horizontal);
    mSpacingY = std::max(0, vertical);
    FitSize();
    Repaint();
}

void iLedMatrixX::SetBevelStyle(Bevel bevel) {
    mBevel = bevel;
    Repaint();
}

void iLedMatrixX::SetAutoSize(bool on) {
    mAutoSize = on;
    FitSize();
}

void iLedMatrixX::FitSize() {
    if (!mAutoSize) return;
    // Gaps lie only between indicators, and max keeps an empty grid from subtracting one. Eight
    // columns at width 7, margin 1 and spacing 1 need 2 + 56 + 7 = 65 pixels.
    const int w = 2 * mOuterMargin + mCols * mIndicatorWidth + std::max(0, mCols - 1) * mSpacingX;
    const int h = 2 * mOuterMargin + mRows * mIndicatorHeight + std::max(0, mRows - 1) * mSpacingY;
    Move(Left(), Top(), PixelsToTwips(w), PixelsToTwips(h));
}

void iLedMatrixX::Paint(QPainter& p) {
    // An empty grid has nothing to draw, and the shares below divide by these counts.
    if (mRows == 0 || mCols == 0) return;
    // Without AutoSize the indicators share out the space the matrix has.
    const double cellW = mAutoSize ? mIndicatorWidth
                                   : (width() - 2.0 * mOuterMargin - (mCols - 1) * mSpacingX) / mCols;
    const double cellH = mAutoSize ? mIndicatorHeight
                                   : (height() - 2.0 * mOuterMargin - (mRows - 1) * mSpacingY) / mRows;
    for (int r = 0; r < mRows; ++r) {
        for (int c = 0; c < mCols; ++c) {
            const Cell& cell = mCells[static_cast<std::size_t>(r * mCols + c)];
            const QRectF cr(mOuterMargin + c * (cellW + mSpacingX), mOuterMargin + r * (cellH + mSpacingY), cellW,
                            cellH);
            const QColor lit = ToQColor(cell.Color);
            PaintLamp(p, cr, lit, DimColor(lit), cell.Active, mBevel);
        }
    }
}

} // namespace platform
