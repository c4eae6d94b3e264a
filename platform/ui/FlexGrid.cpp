/*
 * Keeps a grid of text cells under fixed heading rows and columns, paints it, scrolls it by whole
 * rows and columns, and moves a current cell and a selection by code, keyboard and mouse. Setters
 * that alter the picture typically end in Changed, which updates the scroll bars when counts or
 * sizes moved and asks for a repaint unless redrawing is off. Merged ranges are worked out lazily:
 * a change that can affect them marks them stale, and ComputeMerges must run before they are read.
 * Event handlers may destroy the grid, which is why several methods hold a guarded pointer to it.
 */
#include "platform/ui/FlexGrid.h"

#include <QFontInfo>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <algorithm>

#include "platform/runtime/Strings.h"
#include "platform/runtime/Variant.h"
#include "platform/system/QtText.h"
#include "platform/ui/FitFont.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"
#include "platform/ui/UiErrors.h"

namespace platform {

namespace {

constexpr double kDefaultColWidthTwips = 960;
constexpr int kTextPaddingPixels = 2;
constexpr OleColor kGridColor = 0xC0C0C0;
constexpr OleColor kGridColorFixed = 0x808080;

int ButtonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return vbLeftButton;
    case Qt::RightButton:
        return vbRightButton;
    case Qt::MiddleButton:
        return vbMiddleButton;
    default:
        return 0;
    }
}

int ButtonsOf(Qt::MouseButtons buttons) {
    int result = 0;
    if (buttons & Qt::LeftButton) result |= vbLeftButton;
    if (buttons & Qt::RightButton) result |= vbRightButton;
    if (buttons & Qt::MiddleButton) result |= vbMiddleButton;
    return result;
}

// Codes 0 to 8 pack three horizontal places of three vertical ones: 7 gives 7 / 3 = 2, right, and
// 7 % 3 = 1, vertically centred. The general alignment has no entry in the tables and must be
// replaced first, by right for a number and by left for other or empty text.
Qt::Alignment QtAlignment(int alignment, const std::string& text) {
    if (alignment == flexAlignGeneral)
        alignment =
            vb::IsNumeric(vb::Variant(text)) && !text.empty() ? flexAlignRightCenter : flexAlignLeftCenter;
    static constexpr Qt::Alignment kHorizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static constexpr Qt::Alignment kVertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return kHorizontal[alignment / 3] | kVertical[alignment % 3];
}

// The first (last) of the rows or columns from..to that is on screen.
int FirstShown(const std::vector<int>& offsets, int from, int to) {
    for (int k = from; k <= to; ++k)
        if (offsets[static_cast<std::size_t>(k)] >= 0) return k;
    return to;
}

int LastShown(const std::vector<int>& offsets, int from, int to) {
    for (int k = to; k >= from; --k)
        if (offsets[static_cast<std::size_t>(k)] >= 0) return k;
    return from;
}

// Settings run from 0 to `highest`, both allowed. Callers go on to use the value, so they count on
// RaiseUiError not returning.
void CheckSetting(int value, int highest, const std::string& source) {
    if (value < 0 || value > highest) RaiseUiError(errInvalidPropertyValue, source);
}

// The grid draws its rows and columns in whole pixels; it keeps and gives back the size it draws, so that
// whoever adds up its rows or columns in twips finds the pixels it shows.
double WholePixels(double twips) { return twips > 0 ? PixelsToTwips(TwipsToPixels(twips)) : twips; }

} // namespace

FlexGrid::FlexGrid(QWidget* parent) : QAbstractScrollArea(parent), Control(static_cast<QWidget&>(*this)) {
    // A plain one-pixel border, so that the cells' offsets do not depend on the style.
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends moves only while a button is held, and MouseMove would stay
    // silent as the pointer passes over the cells.
    viewport()->setMouseTracking(true);
    mRows.resize(2);
    for (auto& row : mRows)
        row.Cells.resize(2);
    mCols.resize(2);
    // A bar counts from the first row below the headings: value 3 with one heading row puts row 4
    // on top. The flag keeps values the grid sets itself from coming back as a scroll.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (!mSyncingBars) ScrollTo(mFixedRows + value, mLeftCol);
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (!mSyncingBars) ScrollTo(mTopRow, mFixedCols + value);
    });
}

FlexGrid::~FlexGrid() = default;

// ---- cells
// -------------------------------------------------------------------------------------------------

void FlexGrid::CheckRow(int row, int error) const {
    if (row < 0 || row >= Rows()) RaiseUiError(error, Name());
}

void FlexGrid::CheckCol(int col, int error) const {
    if (col < 0 || col >= Cols()) RaiseUiError(error, Name());
}

const FlexGrid::Cell& FlexGrid::CellAt(int row, int col) const {
    return mRows[static_cast<std::size_t>(row)].Cells[static_cast<std::size_t>(col)];
}

FlexGrid::Cell& FlexGrid::CellAt(int row, int col) {
    return mRows[static_cast<std::size_t>(row)].Cells[static_cast<std::size_t>(col)];
}

// There may be no current cell: SetRows(0) leaves the row number at 0 while the grid has no rows,
// so callers must allow for null.
const FlexGrid::Cell* FlexGrid::Current() const {
    if (mRow < 0 || mRow >= Rows() || mCol < 0 || mCol >= Cols()) return nullptr;
    return &CellAt(mRow, mCol);
}

FlexGrid::Cell* FlexGrid::Current() {
    return const_cast<Cell*>(std::as_const(*this).Current());
}

void FlexGrid::SetRows(int rows) {
    if (rows < 0) RaiseUiError(errInvalidPropertyValue, Name());
    // Rows that remain keep their cells, and each row must hold one cell for every column. The
    // heading count is cut before the top row is limited, because the top row must not lie above
    // it. Going from 10 rows to 4 brings a current row 7 back to 3 without raising RowColChange.
    mRows.resize(static_cast<std::size_t>(rows));
    for (auto& row : mRows)
        row.Cells.resize(mCols.size());
    mFixedRows = std::min(mFixedRows, rows);
    const int last = std::max(0, rows - 1);
    mRow = std::min(mRow, last);
    mRowSel = std::min(mRowSel, last);
    mTopRow = std::max(mFixedRows, std::min(mTopRow, last));
    mMergesDirty = true;
    Changed(true);
}

void FlexGrid::SetCols(int cols) {
    if (cols < 0) RaiseUiError(errInvalidPropertyValue, Name());
    mCols.resize(static_cast<std::size_t>(cols));
    for (auto& row : mRows)
        row.Cells.resize(mCols.size());
    mFixedCols = std::min(mFixedCols, cols);
    const int last = std::max(0, cols - 1);
    mCol = std::min(mCol, last);
    mColSel = std::min(mColSel, last);
    mLeftCol = std::max(mFixedCols, std::min(mLeftCol, last));
    mMergesDirty = true;
    Changed(true);
}

// A current cell that the new headings cover moves, quietly, to the first row (column) below them.
void FlexGrid::SetFixedRows(int rows) {
    CheckSetting(rows, Rows(), Name());
    mFixedRows = rows;
    // When the headings take up all rows there is none below them, and the current cell stays
    // where it is.
    if (mRow < rows && rows < Rows()) mRow = mRowSel = rows;
    mTopRow = std::max(mTopRow, rows);
    mMergesDirty = true;
    Changed(true);
}

void FlexGrid::SetFixedCols(int cols) {
    CheckSetting(cols, Cols(), Name());
    mFixedCols = cols;
    if (mCol < cols && cols < Cols()) mCol = mColSel = cols;
    mLeftCol = std::max(mLeftCol, cols);
    mMergesDirty = true;
    Changed(true);
}

std::string FlexGrid::TextMatrix(int row, int col) const {
    CheckRow(row, errInvalidPropertyArrayIndex);
    CheckCol(col, errInvalidPropertyArrayIndex);
    return CellAt(row, col).Text;
}

void FlexGrid::SetTextMatrix(int row, int col, const std::string& text) {
    CheckRow(row, errInvalidPropertyArrayIndex);
    CheckCol(col, errInvalidPropertyArrayIndex);
    // Equal neighbouring texts decide the merges, so a new text makes them stale; it changes no
    // size, so the bars are left alone.
    CellAt(row, col).Text = text;
    mMergesDirty = true;
    Changed(false);
}

std::string FlexGrid::Text() const {
    const Cell* cell = Current();
    return cell ? cell->Text : std::string();
}

void FlexGrid::SetText(const std::string& text) {
    SetTextMatrix(mRow, mCol, text);
}

void FlexGrid::AddItem(const std::string& item, int index) {
    // An index of -1 appends, and so does one equal to the row count; the others insert before
    // that row.
    if (index < -1 || index > Rows()) RaiseUiError(vb::errInvalidCall, Name());
    GridRow row;
    row.Cells.resize(mCols.size());
    const std::vector<std::string> texts = vb::Split(item, "\t");
    // Tabs separate the cells: with three columns, two texts fill the first two and leave the
    // third empty, and a fourth text would be dropped.
    for (std::size_t c = 0; c < texts.size() && c < row.Cells.size(); ++c)
        row.Cells[c].Text = texts[c];
    const auto at = index < 0 ? mRows.end() : mRows.begin() + index;
    mRows.insert(at, std::move(row));
    mMergesDirty = true;
    Changed(true);
}

void FlexGrid::RemoveItem(int index) {
    // Headings cannot be removed. The current row keeps its number, so removing row 3 while it is
    // current makes the row that followed it current, or the new last row if there was none.
    if (index < mFixedRows || index >= Rows()) RaiseUiError(vb::errInvalidCall, Name());
    mRows.erase(mRows.begin() + index);
    const int last = std::max(0, Rows() - 1);
    mRow = std::min(mRow, last);
    mRowSel = std::min(mRowSel, last);
    mTopRow = std::max(mFixedRows, std::min(mTopRow, last));
    mMergesDirty = true;
    Changed(true);
}

void FlexGrid::Clear() {
    // Takes away texts and cell formats but leaves the rows, the columns, their sizes, the row
    // data and the merge flags.
    for (auto& row : mRows)
        std::fill(row.Cells.begin(), row.Cells.end(), Cell{});
    mMergesDirty = true;
    Changed(false);
}

std::int32_t FlexGrid::RowData(int row) const {
    CheckRow(row, errInvalidPropertyArrayIndex);
    return mRows[static_cast<std::size_t>(row)].Data;
}

// The number belongs to the row record and travels with it when rows are inserted or removed.
void FlexGrid::SetRowData(int row, std::int32_t data) {
    CheckRow(row, errInvalidPropertyArrayIndex);
    mRows[static_cast<std::size_t>(row)].Data = data;
}

// ---- current cell and selection --------------------------------------------------------------------------

void FlexGrid::SetRow(int row) {
    CheckRow(row, errInvalidPropertyValue);
    MoveTo(row, mCol);
}

void FlexGrid::SetCol(int col) {
    CheckCol(col, errInvalidPropertyValue);
    MoveTo(mRow, col);
}

void FlexGrid::SetRowSel(int row) {
    CheckRow(row, errInvalidPropertyValue);
    SetSelection(row, mColSel);
}

void FlexGrid::SetColSel(int col) {
    CheckCol(col, errInvalidPropertyValue);
    SetSelection(mRowSel, col);
}

void FlexGrid::MoveTo(int row, int col) {
    // Going to the cell that is already current raises no move events; it only shrinks the
    // selection back to that cell.
    if (row == mRow && col == mCol) {
        SetSelection(row, col);
        return;
    }
    // LeaveCell is raised while the old cell is still current, the other events once the new one
    // is. A handler may delete the grid, hence the tests before members are touched again.
    QPointer<FlexGrid> alive(this);
    LeaveCell.Raise();
    if (!alive) return;
    // Taken before the corners are overwritten. With the current cell at 2,1 and the selection
    // reaching 4,1, moving to 4,1 leaves the far corner where it was, and SelChange is not raised.
    const bool selectionMoves = mRowSel != row || mColSel != col;
    mRow = row;
    mCol = col;
    mRowSel = row;
    mColSel = col;
    Changed(false);
    RowColChange.Raise();
    if (!alive) return;
    EnterCell.Raise();
    if (alive && selectionMoves) SelChange.Raise();
}

// The current cell is the fixed corner of the selection; only the opposite corner moves here. An
// unchanged corner raises nothing, so dragging within one cell is quiet.
void FlexGrid::SetSelection(int rowSel, int colSel) {
    if (rowSel == mRowSel && colSel == mColSel) return;
    mRowSel = rowSel;
    mColSel = colSel;
    Changed(false);
    SelChange.Raise();
}

bool FlexGrid::IsSelected(int row, int col) const {
    // Headings and the current cell never count as selected. The corners may lie either way round:
    // from 5,2 to 3,4 covers rows 3 to 5 and columns 2 to 4.
    if (row < mFixedRows || col < mFixedCols || (row == mRow && col == mCol)) return false;
    return row >= std::min(mRow, mRowSel) && row <= std::max(mRow, mRowSel) &&
           col >= std::min(mCol, mColSel) && col <= std::max(mCol, mColSel);
}

bool FlexGrid::ShowsSelection() const {
    return mHighLight == flexHighlightAlways || (mHighLight == flexHighlightWithFocus && hasFocus());
}

// ---- sizes and positions ---------------------------------------------------------------------------------

double FlexGrid::ColWidth(int col) const {
    CheckCol(col, errInvalidPropertyArrayIndex);
    const double w = mCols[static_cast<std::size_t>(col)].Width;
    return w < 0 ? kDefaultColWidthTwips : w;
}

void FlexGrid::SetColWidth(int col, double twips) {
    CheckCol(col, errInvalidPropertyArrayIndex);
    // A width of -1 puts the default back and passes through WholePixels unchanged; 0 hides the
    // column.
    if (twips < 0 && twips != -1) RaiseUiError(errInvalidPropertyValue, Name());
    mCols[static_cast<std::size_t>(col)].Width = WholePixels(twips);
    Changed(true);
}

double FlexGrid::RowHeight(int row) const {
    CheckRow(row, errInvalidPropertyArrayIndex);
    const double h = mRows[static_cast<std::size_t>(row)].Height;
    // Height 0 hides a row even when a minimum is set. Otherwise the larger of the two wins: 240
    // twips with a minimum of 300 give 300, and the 240 stays stored for when the minimum is
    // lowered.
    if (h == 0) return 0;
    return std::max(h < 0 ? PixelsToTwips(DefaultRowPixels()) : h, WholePixels(mRowHeightMin));
}

void FlexGrid::SetRowHeightMin(double twips) {
    if (twips < 0) RaiseUiError(errInvalidPropertyValue, Name());
    mRowHeightMin = twips;
    Changed(true);
}

void FlexGrid::SetRowHeight(int row, double twips) {
    CheckRow(row, errInvalidPropertyArrayIndex);
    if (twips < 0 && twips != -1) RaiseUiError(errInvalidPropertyValue, Name());
    mRows[static_cast<std::size_t>(row)].Height = WholePixels(twips);
    Changed(true);
}

int FlexGrid::DefaultRowPixels() const {
    // Measured once and kept, 0 meaning not yet measured; a font change resets it. A font 16
    // pixels high gives rows of 19.
    if (mDefaultRowPixels == 0) mDefaultRowPixels = fontMetrics().height() + 3;
    return mDefaultRowPixels;
}

int FlexGrid::RowPixels(int row) const {
    const double h = mRows[static_cast<std::size_t>(row)].Height;
    if (h == 0) return 0;
    return std::max(h < 0 ? DefaultRowPixels() : TwipsToPixels(h), TwipsToPixels(mRowHeightMin));
}

int FlexGrid::ColPixels(int col) const {
    const double w = mCols[static_cast<std::size_t>(col)].Width;
    return TwipsToPixels(w < 0 ? kDefaultColWidthTwips : w);
}

int FlexGrid::FixedHeight() const {
    int h = 0;
    for (int r = 0; r < mFixedRows; ++r)
        h += RowPixels(r);
    return h;
}

int FlexGrid::FixedWidth() const {
    int w = 0;
    for (int c = 0; c < mFixedCols; ++c)
        w += ColPixels(c);
    return w;
}

// Headings stand at fixed offsets from the top, other rows relative to the top row. With one
// heading, rows of 20 pixels and row 5 on top, row 7 lies at 20 + 40 = 60 and row 3 at 20 - 40 =
// -20, so at most one of the last two loops runs.
int FlexGrid::RowY(int row) const {
    if (row < mFixedRows) {
        int y = 0;
        for (int r = 0; r < row; ++r)
            y += RowPixels(r);
        return y;
    }
    int y = FixedHeight();
    for (int r = mTopRow; r < row; ++r)
        y += RowPixels(r);
    for (int r = row; r < mTopRow; ++r)
        y -= RowPixels(r);
    return y;
}

int FlexGrid::ColX(int col) const {
    if (col < mFixedCols) {
        int x = 0;
        for (int c = 0; c < col; ++c)
            x += ColPixels(c);
        return x;
    }
    int x = FixedWidth();
    for (int c = mLeftCol; c < col; ++c)
        x += ColPixels(c);
    for (int c = col; c < mLeftCol; ++c)
        x -= ColPixels(c);
    return x;
}

// The viewport keeps its last size while the grid is hidden; the grid's own size is current even then.
QSize FlexGrid::ViewSize() const {
    return isVisible() ? viewport()->size() : contentsRect().size();
}

QPoint FlexGrid::ViewportOrigin() const {
    // Cell offsets count from the viewport, but positions given to callers count from the grid's
    // own corner; the border lies between the two.
    return contentsRect().topLeft();
}

double FlexGrid::ColPos(int col) const {
    CheckCol(col, errInvalidPropertyArrayIndex);
    return PixelsToTwips(ViewportOrigin().x() + ColX(col));
}

double FlexGrid::RowPos(int row) const {
    CheckRow(row, errInvalidPropertyArrayIndex);
    return PixelsToTwips(ViewportOrigin().y() + RowY(row));
}

// Unlike ColPos and RowPos, the four methods that measure the current cell first scroll it into
// view, which can raise Scroll. Without a current cell they give 0.
double FlexGrid::CellLeft() {
    if (!Current()) return 0;
    EnsureVisible(mRow, mCol);
    return PixelsToTwips(ViewportOrigin().x() + ColX(mCol));
}

double FlexGrid::CellTop() {
    if (!Current()) return 0;
    EnsureVisible(mRow, mCol);
    return PixelsToTwips(ViewportOrigin().y() + RowY(mRow));
}

double FlexGrid::CellWidth() {
    if (!Current()) return 0;
    EnsureVisible(mRow, mCol);
    return PixelsToTwips(ColPixels(mCol));
}

double FlexGrid::CellHeight() {
    if (!Current()) return 0;
    EnsureVisible(mRow, mCol);
    return PixelsToTwips(RowPixels(mRow));
}

int FlexGrid::ColAlignment(int col) const {
    CheckCol(col, errInvalidPropertyArrayIndex);
    return mCols[static_cast<std::size_t>(col)].Alignment;
}

void FlexGrid::SetColAlignment(int col, int alignment) {
    CheckCol(col, errInvalidPropertyArrayIndex);
    CheckSetting(alignment, flexAlignGeneral, Name());
    mCols[static_cast<std::size_t>(col)].Alignment = alignment;
    Changed(false);
}

// ---- scrolling -------------------------------------------------------------------------------------------

int FlexGrid::MaxTopRow() const {
    // Counts rows back from the last while they fit whole. With 100 pixels free, one heading and
    // ten rows of 30, rows 9, 8 and 7 take 90 and row 6 would bring it to 120, so the answer is 7.
    // It is never less than the heading count, which the clamps that use it rely on.
    const int avail = ViewSize().height() - FixedHeight();
    int top = Rows();
    int used = 0;
    while (top > mFixedRows) {
        const int h = RowPixels(top - 1);
        if (used + h > avail) break;
        used += h;
        --top;
    }
    // When not even the last row fits, it may still be scrolled to the top.
    if (top == Rows()) return std::max(mFixedRows, Rows() - 1);
    return std::max(mFixedRows, top);
}

int FlexGrid::MaxLeftCol() const {
    const int avail = ViewSize().width() - FixedWidth();
    int left = Cols();
    int used = 0;
    while (left > mFixedCols) {
        const int w = ColPixels(left - 1);
        if (used + w > avail) break;
        used += w;
        --left;
    }
    if (left == Cols()) return std::max(mFixedCols, Cols() - 1);
    return std::max(mFixedCols, left);
}

int FlexGrid::VisibleRowsBelow(int top) const {
    const int avail = ViewSize().height() - FixedHeight();
    int count = 0;
    for (int r = top, used = 0; r < Rows(); ++r) {
        used += RowPixels(r);
        if (used > avail) break;
        ++count;
    }
    // At least one, so that paging still moves when a single row is taller than the room.
    return std::max(1, count);
}

void FlexGrid::SetTopRow(int row) {
    CheckRow(row, errInvalidPropertyValue);
    ScrollTo(row, mLeftCol);
}

void FlexGrid::SetLeftCol(int col) {
    CheckCol(col, errInvalidPropertyValue);
    ScrollTo(mTopRow, col);
}

void FlexGrid::ScrollTo(int topRow, int leftCol) {
    topRow = std::clamp(topRow, mFixedRows, MaxTopRow());
    leftCol = std::clamp(leftCol, mFixedCols, MaxLeftCol());
    if (topRow == mTopRow && leftCol == mLeftCol) return;
    mTopRow = topRow;
    mLeftCol = leftCol;
    // With redrawing off only the position is kept, and SetRedraw brings the bars in line later.
    // Scroll is raised either way.
    if (mRedraw) {
        // The flag stops setValue from calling back into this method; its earlier value is put
        // back, not simply cleared, in case the bars are already being updated.
        const bool syncing = mSyncingBars;
        mSyncingBars = true;
        verticalScrollBar()->setValue(mTopRow - mFixedRows);
        horizontalScrollBar()->setValue(mLeftCol - mFixedCols);
        mSyncingBars = syncing;
        viewport()->update();
    }
    Scroll.Raise();
}

// Scrolls no further than needed, and leaves a direction alone when the cell is a heading in it.
void FlexGrid::EnsureVisible(int row, int col) {
    int top = mTopRow;
    if (row >= mFixedRows) {
        if (row < top) {
            top = row;
        } else {
            // Rows leave at the top until the wanted one fits: with row 3 on top, rows of 20 and
            // 100 pixels free, rows 3 to 8 need 120, so row 4 becomes the top. Stopping at the
            // wanted row itself keeps one that is taller than the room at the top edge.
            const int avail = ViewSize().height() - FixedHeight();
            int bottom = 0;
            for (int r = top; r <= row; ++r)
                bottom += RowPixels(r);
            while (bottom > avail && top < row)
                bottom -= RowPixels(top++);
        }
    }
    int left = mLeftCol;
    if (col >= mFixedCols) {
        if (col < left) {
            left = col;
        } else {
            const int avail = ViewSize().width() - FixedWidth();
            int right = 0;
            for (int c = left; c <= col; ++c)
                right += ColPixels(c);
            while (right > avail && left < col)
                right -= ColPixels(left++);
        }
    }
    ScrollTo(top, left);
}

// Setting a bar's range can show or hide a bar, which resizes the viewport and comes back here: the pass
// then runs again with the new size instead of recursing.
void FlexGrid::UpdateScrollBars() {
    if (!mRedraw) return;
    if (mSyncingBars) {
        mBarsAgain = true;
        return;
    }
    mSyncingBars = true;
    // Kept so that Scroll is raised at most once, after the bars have settled, however many passes
    // that took.
    const int oldTop = mTopRow;
    const int oldLeft = mLeftCol;
    do {
        mBarsAgain = false;
        const int maxTop = MaxTopRow();
        const int maxLeft = MaxLeftCol();
        // Fewer rows or a larger view can leave the top row past its limit, so it is clamped
        // before the bar gets its value. When everything fits the range is 0 to 0, and a bar shown
        // as needed disappears.
        mTopRow = std::clamp(mTopRow, mFixedRows, maxTop);
        mLeftCol = std::clamp(mLeftCol, mFixedCols, maxLeft);
        QScrollBar* v = verticalScrollBar();
        v->setRange(0, maxTop - mFixedRows);
        v->setPageStep(VisibleRowsBelow(mTopRow));
        v->setValue(mTopRow - mFixedRows);
        QScrollBar* h = horizontalScrollBar();
        h->setRange(0, maxLeft - mFixedCols);
        h->setPageStep(1);
        h->setValue(mLeftCol - mFixedCols);
    } while (mBarsAgain);
    mSyncingBars = false;
    if (mTopRow != oldTop || mLeftCol != oldLeft) Scroll.Raise();
}

void FlexGrid::Changed(bool layout) {
    // With redrawing off nothing is remembered here; SetRedraw makes up for it with a full pass.
    // `layout` is true when counts or sizes changed and the bars may have to follow.
    if (!mRedraw) return;
    if (layout) UpdateScrollBars();
    ++mRepaintRequests;
    viewport()->update();
}

void FlexGrid::SetRedraw(bool on) {
    if (on == mRedraw) return;
    mRedraw = on;
    if (!on) return;
    UpdateScrollBars();
    ++mRepaintRequests;
    viewport()->update();
}

void FlexGrid::SetBorderStyle(int setting) {
    CheckSetting(setting, flexBorderSingle, Name());
    mBorderStyle = setting;
    setFrameStyle(setting == flexBorderNone ? QFrame::NoFrame : QFrame::Box | QFrame::Plain);
}

void FlexGrid::SetScrollBars(int setting) {
    CheckSetting(setting, flexScrollBarBoth, Name());
    mScrollBars = setting;
    // The setting is read as bits, one for each bar. A bar kept off does not stop scrolling by
    // keys or through the top row and left column setters.
    setHorizontalScrollBarPolicy(setting & flexScrollBarHorizontal ? Qt::ScrollBarAsNeeded
                                                                   : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(setting & flexScrollBarVertical ? Qt::ScrollBarAsNeeded
                                                               : Qt::ScrollBarAlwaysOff);
    Changed(true);
}

// ---- merging ---------------------------------------------------------------------------------------------

void FlexGrid::SetMergeCells(int setting) {
    CheckSetting(setting, flexMergeRestrictAll, Name());
    mMergeCells = setting;
    mMergesDirty = true;
    Changed(false);
}

bool FlexGrid::MergeCol(int col) const {
    CheckCol(col, errInvalidPropertyArrayIndex);
    return mCols[static_cast<std::size_t>(col)].Merge;
}

void FlexGrid::SetMergeCol(int col, bool merge) {
    CheckCol(col, errInvalidPropertyArrayIndex);
    mCols[static_cast<std::size_t>(col)].Merge = merge;
    mMergesDirty = true;
    Changed(false);
}

bool FlexGrid::MergeRow(int row) const {
    CheckRow(row, errInvalidPropertyArrayIndex);
    return mRows[static_cast<std::size_t>(row)].Merge;
}

void FlexGrid::SetMergeRow(int row, bool merge) {
    CheckRow(row, errInvalidPropertyArrayIndex);
    mRows[static_cast<std::size_t>(row)].Merge = merge;
    mMergesDirty = true;
    Changed(false);
}

FlexGrid::CellRange FlexGrid::MergedRange(int row, int col) const {
    CheckRow(row, errInvalidPropertyArrayIndex);
    CheckCol(col, errInvalidPropertyArrayIndex);
    // The ranges are held row by row: in a grid of five columns, row 2, column 3 is entry 2 * 5 +
    // 3 = 13.
    ComputeMerges();
    return mMerges[static_cast<std::size_t>(row) * mCols.size() + static_cast<std::size_t>(col)];
}

// Runs are found in two passes per column (or row): their starts from the top, then their ends from the
// bottom, so a long run costs no more than its length.
void FlexGrid::ComputeMerges() const {
    if (!mMergesDirty) return;
    mMergesDirty = false;
    const int rows = Rows();
    const int cols = Cols();
    mMerges.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
    auto at = [&](int r, int c) -> CellRange& {
        return mMerges[static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) +
                       static_cast<std::size_t>(c)];
    };
    // Each cell starts as a range of its own, which is also the final answer when merging is off.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            at(r, c) = {r, c, r, c};
    if (mMergeCells == flexMergeNever) return;
    const bool restrictCols = mMergeCells == flexMergeRestrictColumns || mMergeCells == flexMergeRestrictAll;
    const bool restrictRows = mMergeCells == flexMergeRestrictRows || mMergeCells == flexMergeRestrictAll;

    // Columns go first and so win over rows: cells merged downwards are left out of the row pass,
    // and a range spans several rows or several columns but never both.
    for (int c = 0; c < cols; ++c) {
        if (!mCols[static_cast<std::size_t>(c)].Merge) continue;
        for (int r = 1; r < rows; ++r) {
            // A run stops at the border between headings and ordinary cells even if the texts
            // match.
            if (r == mFixedRows || CellAt(r, c).Text != CellAt(r - 1, c).Text) continue;
            // Restricted merging joins this row to the one above only if the column to the left
            // joins them too. If that column runs over rows 1-2 and 3-4 and this one has the same
            // text in all four, it also yields 1-2 and 3-4. A left column that does not merge
            // blocks it altogether.
            if (restrictCols && c > 0 && at(r, c - 1).Row1 > r - 1) continue;
            // Takes over the start already settled above: equal texts in rows 2 to 4 give rows 3
            // and 4 the start 2.
            at(r, c).Row1 = at(r - 1, c).Row1;
        }
        // Going up, a row with the same start as the one below takes over its end, so the end 4 of
        // row 4 reaches rows 3 and 2.
        for (int r = rows - 2; r >= 0; --r)
            if (at(r + 1, c).Row1 == at(r, c).Row1) at(r, c).Row2 = at(r + 1, c).Row2;
    }
    for (int r = 0; r < rows; ++r) {
        if (!mRows[static_cast<std::size_t>(r)].Merge) continue;
        for (int c = 1; c < cols; ++c) {
            if (c == mFixedCols || CellAt(r, c).Text != CellAt(r, c - 1).Text) continue;
            const CellRange& self = at(r, c);
            const CellRange& before = at(r, c - 1);
            if (self.Row1 != self.Row2 || before.Row1 != before.Row2) continue; // already merged downwards
            // Here the row above must join the same two columns, as the left column must join the
            // rows in the first pass.
            if (restrictRows && r > 0 && at(r - 1, c).Col1 > c - 1) continue;
            at(r, c).Col1 = before.Col1;
        }
        for (int c = cols - 2; c >= 0; --c)
            if (at(r, c + 1).Col1 == at(r, c).Col1 && at(r, c).Row1 == at(r, c).Row2)
                at(r, c).Col2 = at(r, c + 1).Col2;
    }
}

// ---- formats ---------------------------------------------------------------------------------------------

OleColor FlexGrid::CellBackColor() const {
    const Cell* cell = Current();
    // The flag, not the colour's value, tells whether the cell has a colour of its own; without
    // one, headings and ordinary cells have different defaults.
    if (cell && cell->HasBackColor) return cell->BackColor;
    return mRow < mFixedRows || mCol < mFixedCols ? vbButtonFace : vbWindowBackground;
}

void FlexGrid::SetCellBackColor(OleColor color) {
    // Formats apply to the current cell alone, not to the selection. With no current cell a setter
    // raises an error where its getter gives a default.
    Cell* cell = Current();
    if (!cell) RaiseUiError(errInvalidPropertyValue, Name());
    cell->BackColor = color;
    cell->HasBackColor = true;
    Changed(false);
}

OleColor FlexGrid::CellForeColor() const {
    const Cell* cell = Current();
    if (cell && cell->HasForeColor) return cell->ForeColor;
    return mRow < mFixedRows || mCol < mFixedCols ? vbButtonText : vbWindowText;
}

void FlexGrid::SetCellForeColor(OleColor color) {
    Cell* cell = Current();
    if (!cell) RaiseUiError(errInvalidPropertyValue, Name());
    cell->ForeColor = color;
    cell->HasForeColor = true;
    Changed(false);
}

int FlexGrid::AlignmentOf(int row, int col) const {
    // A negative value means that the cell follows its column. The setter refuses negative values,
    // so it cannot hand a cell back to its column.
    const int own = CellAt(row, col).Alignment;
    return own >= 0 ? own : mCols[static_cast<std::size_t>(col)].Alignment;
}

int FlexGrid::CellAlignment() const {
    return Current() ? AlignmentOf(mRow, mCol) : flexAlignGeneral;
}

void FlexGrid::SetCellAlignment(int alignment) {
    CheckSetting(alignment, flexAlignGeneral, Name());
    Cell* cell = Current();
    if (!cell) RaiseUiError(errInvalidPropertyValue, Name());
    cell->Alignment = alignment;
    Changed(false);
}

bool FlexGrid::CellFontBold() const {
    const Cell* cell = Current();
    return cell && cell->Bold;
}

void FlexGrid::SetCellFontBold(bool bold) {
    Cell* cell = Current();
    if (!cell) RaiseUiError(errInvalidPropertyValue, Name());
    cell->Bold = bold;
    Changed(false);
}

bool FlexGrid::CellFontUnderline() const {
    const Cell* cell = Current();
    return cell && cell->Underline;
}

void FlexGrid::SetCellFontUnderline(bool underline) {
    Cell* cell = Current();
    if (!cell) RaiseUiError(errInvalidPropertyValue, Name());
    cell->Underline = underline;
    Changed(false);
}

void FlexGrid::SetHighLight(int setting) {
    CheckSetting(setting, flexHighlightWithFocus, Name());
    mHighLight = setting;
    Changed(false);
}

void FlexGrid::SetWordWrap(bool on) {
    mWordWrap = on;
    Changed(false);
}

void FlexGrid::SetFitsTextToCells(bool on) {
    mFitText = on;
    Changed(false);
}

std::string FlexGrid::FontName() const {
    return FromQString(font().family());
}

void FlexGrid::SetFontName(const std::string& name) {
    QFont f = font();
    f.setFamily(ToQString(name));
    // A changed font reaches changeEvent, which lays the grid out again.
    setFont(f);
}

double FlexGrid::FontSize() const {
    return font().pointSizeF();
}

void FlexGrid::SetFontSize(double points) {
    if (points <= 0) RaiseUiError(errInvalidPropertyValue, Name());
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
}

void FlexGrid::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // Must come before Changed, which works out the bars' ranges from the default row height.
        mDefaultRowPixels = 0;
        Changed(true);
    }
}

// ---- painting --------------------------------------------------------------------------------------------

void FlexGrid::paintEvent(QPaintEvent*) {
    ComputeMerges();
    QPainter painter(viewport());
    const QRect view = viewport()->rect();
    painter.fillRect(view, ToQColor(vbApplicationWorkspace));
    ForEachShownArea([&](const CellRange& range, const CellRange& shown, const QRect& area, const QRect& clip) {
        painter.save();
        painter.setClipRect(clip);
        PaintArea(painter, range, shown, area);
        painter.restore();
    });
}

// Finds what is on screen for both the painting and DrawnTexts. The visitor gets the whole merged
// range, the part of it on screen, that part's pixels in the viewport and the rectangle it may
// paint in.
void FlexGrid::ForEachShownArea(
    const std::function<void(const CellRange&, const CellRange&, const QRect&, const QRect&)>& visit) const {
    ComputeMerges();
    const QRect view = viewport()->rect();
    // The rows and columns on screen, with their pixel offsets; -1 for the others.
    std::vector<int> rowY(mRows.size(), -1);
    std::vector<int> colX(mCols.size(), -1);
    std::vector<int> shownRows;
    std::vector<int> shownCols;
    for (int r = 0, y = 0; r < Rows() && y < view.height(); ++r) {
        // After the headings the walk jumps to the top row: with one heading and row 5 on top it
        // visits 0, 5, 6 and so on until the view is full.
        if (r == mFixedRows) r = std::max(r, mTopRow);
        if (r >= Rows()) break;
        rowY[static_cast<std::size_t>(r)] = y;
        shownRows.push_back(r);
        y += RowPixels(r);
    }
    for (int c = 0, x = 0; c < Cols() && x < view.width(); ++c) {
        if (c == mFixedCols) c = std::max(c, mLeftCol);
        if (c >= Cols()) break;
        colX[static_cast<std::size_t>(c)] = x;
        shownCols.push_back(c);
        x += ColPixels(c);
    }
    const int fixedH = FixedHeight();
    const int fixedW = FixedWidth();
    for (int r : shownRows) {
        for (int c : shownCols) {
            const CellRange& range =
                mMerges[static_cast<std::size_t>(r) * mCols.size() + static_cast<std::size_t>(c)];
            // A merged area is drawn from its first cell on screen; its other cells are then skipped.
            if (FirstShown(rowY, range.Row1, range.Row2) != r ||
                FirstShown(colX, range.Col1, range.Col2) != c)
                continue;
            const CellRange shown{r, c, LastShown(rowY, range.Row1, range.Row2),
                                  LastShown(colX, range.Col1, range.Col2)};
            // A QRect built from two points includes both, hence the - 1: a column at 20 that is
            // 64 wide ends at 83.
            const QRect area(QPoint(colX[static_cast<std::size_t>(c)], rowY[static_cast<std::size_t>(r)]),
                             QPoint(colX[static_cast<std::size_t>(shown.Col2)] + ColPixels(shown.Col2) - 1,
                                    rowY[static_cast<std::size_t>(shown.Row2)] + RowPixels(shown.Row2) - 1));
            // Hidden rows and columns were given offsets like the others and come out here with no
            // extent.
            if (area.width() <= 0 || area.height() <= 0) continue;
            // Scrolled cells never paint over the headings.
            visit(range, shown, area,
                  QRect(QPoint(c < mFixedCols ? 0 : fixedW, r < mFixedRows ? 0 : fixedH), view.bottomRight()));
        }
    }
}

QFont FlexGrid::CellFont(const Cell& cell) const {
    QFont f = font();
    // Replaces the weight and underline of the grid's font both ways, so a cell that is not bold
    // is drawn in normal weight even in a bold grid.
    f.setBold(cell.Bold);
    f.setUnderline(cell.Underline);
    return f;
}

int FlexGrid::CellTextFlags(int row, int col) const {
    return static_cast<int>(QtAlignment(AlignmentOf(row, col), CellAt(row, col).Text)) |
           (mWordWrap ? Qt::TextWordWrap : Qt::TextSingleLine);
}

QRect FlexGrid::CellTextArea(const QRect& area) {
    // The extra pixel on the right and the one at the bottom belong to the grid lines PaintArea
    // draws. An area of 64 by 20 leaves 59 by 19 for the text.
    return area.adjusted(kTextPaddingPixels, 0, -kTextPaddingPixels - 1, -1);
}

FlexGrid::FittedText FlexGrid::CellText(int row, int col, const QRect& textArea) const {
    const Cell& cell = CellAt(row, col);
    // Starts from the text as the cell's own format draws it; with fitting off this is the answer,
    // and nothing is measured.
    FittedText drawn{ToQString(cell.Text), CellFont(cell), CellTextFlags(row, col), true};
    if (!mFitText || drawn.Text.isEmpty()) return drawn;
    const auto fits = [&](const QFont& font, const QString& text, int flags) {
        const QRect needed = QFontMetrics(font).boundingRect(QRect(QPoint(0, 0), textArea.size()), flags, text);
        return needed.width() <= textArea.width() && needed.height() <= textArea.height();
    };
    // Measured without wrapping, so a text passes here only if it fits in the design face without
    // being broken.
    if (fits(drawn.Font, drawn.Text, drawn.Flags & ~Qt::TextWordWrap)) return drawn;
    // Line breaks where the text may break: between words, then also between a small letter and a capital.
    QString byWords = drawn.Text.simplified();
    byWords.replace(' ', '\n');
    QString byParts;
    // A break falls between a small letter and the capital after it: "unit PriceList" becomes
    // unit, Price and List, while a run of capitals stays together.
    for (int i = 0; i < byWords.size(); ++i) {
        if (i > 0 && byWords[i].isUpper() && byWords[i - 1].isLower()) byParts += '\n';
        byParts += byWords[i];
    }
    // Only the alignment is kept, since the single-line flag would make Qt treat the line breaks
    // as spaces.
    const int alignment = drawn.Flags & (Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask);
    const int lines = alignment;  // the line breaks as given
    // Declared outside the loops because the last face tried, at the smallest size, is used again
    // when nothing fits.
    QFont font = drawn.Font;
    for (double pixels : ReadableSizesFrom(TypePixels(drawn.Font))) {
        // Both faces get their turn at one size before the next smaller one, so the text shrinks
        // only when neither has room.
        for (const char* face : {"", "Arial Narrow"}) {
            font = drawn.Font;
            if (*face) font.setFamily(face);
            SetReadablePixelSize(font, pixels);
            // Lines filled with whole words first (Qt would break a word wider than the line anywhere, so
            // every word must fit); then one part a line.
            const QFontMetrics metrics(font);
            const QStringList words = byWords.split('\n');
            const bool wordsFit = std::all_of(words.begin(), words.end(), [&](const QString& word) {
                return metrics.horizontalAdvance(word) <= textArea.width();
            });
            if (wordsFit && fits(font, drawn.Text, alignment | Qt::TextWordWrap))
                return {drawn.Text, font, alignment | Qt::TextWordWrap, true};
            // Here the breaks are fixed, so the height can be added up: three parts with a line
            // spacing of 15 and a font height of 14 need 2 * 15 + 14 = 44 pixels.
            const QStringList parts = byParts.split('\n');
            int widest = 0;
            for (const QString& part : parts) widest = std::max(widest, metrics.horizontalAdvance(part));
            const int tall = (static_cast<int>(parts.size()) - 1) * metrics.lineSpacing() + metrics.height();
            if (widest <= textArea.width() && tall <= textArea.height()) return {byParts, font, lines, true};
        }
    }
    // Still too large: each line cut short in the smallest narrow face; the tool tip gives the text whole.
    const WrappedText wrapped =
        WrapBetweenWords(font, drawn.Text, textArea.width(), LinesInHeight(font, textArea.height()));
    return {wrapped.Lines.join('\n'), font, lines, false};
}

bool FlexGrid::viewportEvent(QEvent* event) {
    // A tool tip set on the grid itself takes precedence. The fit is worked out again for the cell
    // under the pointer because painting keeps no record of it.
    if (event->type() == QEvent::ToolTip && mFitText && toolTip().isEmpty()) {
        const QPoint at = static_cast<QHelpEvent*>(event)->pos();
        const int row = RowAt(at.y()), col = ColAt(at.x());
        if (row >= 0 && col >= 0) {
            const QRect area(QPoint(ColX(col), RowY(row)), QSize(ColPixels(col), RowPixels(row)));
            if (!CellText(row, col, CellTextArea(area)).Whole) {
                QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), ToQString(CellAt(row, col).Text),
                                   viewport(), area);
                return true;
            }
        }
    }
    return QAbstractScrollArea::viewportEvent(event);
}

std::vector<DrawnText> FlexGrid::DrawnTexts() const {
    std::vector<DrawnText> texts;
    // Areas are found in viewport coordinates but reported in the grid's own.
    const QPoint offset = viewport()->geometry().topLeft();
    ForEachShownArea([&](const CellRange& range, const CellRange&, const QRect& area, const QRect& clip) {
        const Cell& cell = CellAt(range.Row1, range.Col1);
        // A cell scrolled partly out of view is not cut: the scroll bars bring it whole.
        if (cell.Text.empty() || !clip.contains(area)) return;
        const QRect textArea = CellTextArea(area);
        const FittedText drawn = CellText(range.Row1, range.Col1, textArea);
        // A text cut short is drawn with its ellipsis; its tool tip gives it whole.
        texts.push_back({"cell " + std::to_string(range.Row1) + "," + std::to_string(range.Col1), drawn.Text,
                         textArea.translated(offset), drawn.Font, drawn.Flags, 0,
                         drawn.Whole ? QString() : ToQString(cell.Text)});
    });
    return texts;
}

bool FlexGrid::IsFixedCell(int row, int col) const { return row < mFixedRows || col < mFixedCols; }

QRect FlexGrid::CellPixels(int row, int col) const {
    CheckRow(row, errInvalidPropertyArrayIndex);
    CheckCol(col, errInvalidPropertyArrayIndex);
    return QRect(ViewportOrigin() + QPoint(ColX(col), RowY(row)), QSize(ColPixels(col), RowPixels(row)));
}

QSize FlexGrid::ContentPixels() const {
    int w = 0, h = 0;
    for (int c = 0; c < Cols(); ++c)
        w += ColPixels(c);
    for (int r = 0; r < Rows(); ++r)
        h += RowPixels(r);
    return {w, h};
}

double FlexGrid::ColumnRoom(bool besideScrollBar) const {
    // What remains inside the border, less a vertical bar if one stands beside the columns: 3000
    // twips with a border of 1 pixel and a bar of 17 leave 3000 - 19 * 15 = 2715.
    const int bar = besideScrollBar ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) : 0;
    return std::max(0.0, Width() - PixelsToTwips(2 * frameWidth() + bar));
}

bool FlexGrid::RowsPastView() const { return ContentPixels().height() > TwipsToPixels(Height()) - 2 * frameWidth(); }

// The area takes the text and format of the merged range's first cell.
void FlexGrid::PaintArea(QPainter& painter, const CellRange& range, const CellRange& shown,
                         const QRect& area) const {
    const Cell& cell = CellAt(range.Row1, range.Col1);
    // A merged range does not cross the heading border, so its first shown cell decides for all of
    // it.
    const bool fixed = shown.Row1 < mFixedRows || shown.Col1 < mFixedCols;
    QColor back = ToQColor(cell.HasBackColor ? cell.BackColor : fixed ? vbButtonFace : vbWindowBackground);
    QColor fore = ToQColor(cell.HasForeColor ? cell.ForeColor : fixed ? vbButtonText : vbWindowText);
    if (ShowsSelection() && IsSelected(shown.Row1, shown.Col1)) {
        back = ToQColor(vbHighlight);
        fore = ToQColor(vbHighlightText);
    }
    painter.fillRect(area, back);
    painter.setPen(ToQColor(fixed ? kGridColorFixed : kGridColor));
    // Each area draws only its right and bottom edges, on its own last pixels, so neighbours share
    // a line instead of doubling it.
    painter.drawLine(area.topRight(), area.bottomRight());
    painter.drawLine(area.bottomLeft(), area.bottomRight());

    // The text is laid out in the part on screen, so that of a long merged range stays in view
    // while scrolling, and its fitted size may change with that part.
    const FittedText drawn = CellText(range.Row1, range.Col1, CellTextArea(area));
    painter.setFont(drawn.Font);
    painter.setPen(fore);
    painter.drawText(CellTextArea(area), drawn.Flags, drawn.Text);

    const bool holdsCurrent =
        shown.Row1 <= mRow && mRow <= shown.Row2 && shown.Col1 <= mCol && mCol <= shown.Col2;
    if (holdsCurrent && hasFocus() && !fixed) {
        painter.setPen(QPen(fore, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // With a one-pixel pen drawRect reaches one pixel past the rectangle: in an area 64 wide
        // the frame stands in columns 1 and 62, just inside the grid line in 63.
        painter.drawRect(area.adjusted(1, 1, -2, -2));
    }
}

void FlexGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    WidgetGeometryChanged();
    // The limits of the top row and left column depend on the view's size. This is also the way
    // back into UpdateScrollBars when a bar appears or goes.
    UpdateScrollBars();
}

void FlexGrid::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // The highlight may depend on the focus and the dotted frame does, so a focus change repaints
    // the cells.
    viewport()->update();
    if (event->reason() != Qt::PopupFocusReason) GotFocus.Raise();
}

// A popup menu takes the keyboard only while it is open; the grid has not lost its focus to it.
void FlexGrid::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
    if (event->reason() != Qt::PopupFocusReason) LostFocus.Raise();
}

// ---- keyboard --------------------------------------------------------------------------------------------

int FlexGrid::NextVisibleRow(int from, int step) const {
    // Hidden rows and headings are passed over, and with nothing further on the result is the
    // starting row. Starting one step outside, from -1 going down the grid or from Rows() going
    // up, finds the first or last row that can be current.
    for (int k = from + step; k >= 0 && k < Rows(); k += step)
        if (k >= mFixedRows && RowPixels(k) > 0) return k;
    return from;
}

int FlexGrid::NextVisibleCol(int from, int step) const {
    for (int k = from + step; k >= 0 && k < Cols(); k += step)
        if (k >= mFixedCols && ColPixels(k) > 0) return k;
    return from;
}

void FlexGrid::keyPressEvent(QKeyEvent* event) {
    // With headings only there is no cell to move to, and the key is left to the parent widget.
    if (Rows() <= mFixedRows || Cols() <= mFixedCols) {
        event->ignore();
        return;
    }
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // Shift moves the selection's far corner and leaves the current cell, so repeated keys must go
    // on from that corner.
    int row = extend ? mRowSel : mRow;
    int col = extend ? mColSel : mCol;
    // Goes one visible row at a time, so a page passes over hidden rows and stops at the last row
    // that can be reached.
    auto repeat = [](int from, int times, auto next) {
        for (int i = 0; i < times; ++i)
            from = next(from);
        return from;
    };
    switch (KeyCodeOf(*event)) {
    case vbKeyUp:
        row = NextVisibleRow(row, -1);
        break;
    case vbKeyDown:
        row = NextVisibleRow(row, 1);
        break;
    case vbKeyLeft:
        col = NextVisibleCol(col, -1);
        break;
    case vbKeyRight:
        col = NextVisibleCol(col, 1);
        break;
    case vbKeyHome:
        col = NextVisibleCol(-1, 1);
        if (ctrl) row = NextVisibleRow(-1, 1);
        break;
    case vbKeyEnd:
        col = NextVisibleCol(Cols(), -1);
        if (ctrl) row = NextVisibleRow(Rows(), -1);
        break;
    case vbKeyPageUp:
        row = repeat(row, VisibleRowsBelow(mTopRow), [this](int r) { return NextVisibleRow(r, -1); });
        break;
    case vbKeyPageDown:
        row = repeat(row, VisibleRowsBelow(mTopRow), [this](int r) { return NextVisibleRow(r, 1); });
        break;
    default:
        event->ignore();
        return;
    }
    QPointer<FlexGrid> alive(this);
    if (extend)
        SetSelection(row, col);
    else
        MoveTo(row, col);
    if (alive) EnsureVisible(row, col);
}

// ---- mouse -----------------------------------------------------------------------------------------------

int FlexGrid::RowAt(int y) const {
    // Walks the rows as the painting does, jumping from the headings to the top row: with one
    // heading of 20 pixels and row 5 on top, a y of 25 finds row 5. Past the last row the answer
    // is -1, and a hidden row is never found because it adds no height.
    if (y < 0) return -1;
    int top = 0;
    for (int r = 0; r < Rows(); ++r) {
        if (r == mFixedRows) r = std::max(r, mTopRow);
        if (r >= Rows()) break;
        top += RowPixels(r);
        if (y < top) return r;
    }
    return -1;
}

int FlexGrid::ColAt(int x) const {
    if (x < 0) return -1;
    int left = 0;
    for (int c = 0; c < Cols(); ++c) {
        if (c == mFixedCols) c = std::max(c, mLeftCol);
        if (c >= Cols()) break;
        left += ColPixels(c);
        if (x < left) return c;
    }
    return -1;
}

void FlexGrid::TrackMouse(const QPoint& viewportPoint) {
    mMouseRow = RowAt(viewportPoint.y());
    mMouseCol = ColAt(viewportPoint.x());
    if (mMouseRow < 0 || mMouseCol < 0) mMouseRow = mMouseCol = -1;
}

void FlexGrid::RaiseMouse(const vb::Event<int, int, double, double>& event, int button,
                          const QMouseEvent& e) {
    // A scroll area's mouse events come in viewport coordinates, while handlers get twips from the
    // grid's own corner: with a border of 1 pixel, a point at 10 is reported as 11 * 15 = 165.
    const QPoint at = e.position().toPoint() + ViewportOrigin();
    event.Raise(button, ShiftStateOf(e.modifiers()), PixelsToTwips(at.x()), PixelsToTwips(at.y()));
}

void FlexGrid::mousePressEvent(QMouseEvent* event) {
    TrackMouse(event->position().toPoint());
    QPointer<FlexGrid> alive(this);
    // Outside the cells both numbers are -1, which fails this test even in a grid without
    // headings.
    const bool onCell = mMouseRow >= mFixedRows && mMouseCol >= mFixedCols;
    // The current cell moves before MouseDown is raised, so that event's handler already finds the
    // pressed cell current.
    if (event->button() == Qt::LeftButton && onCell) {
        if (event->modifiers() & Qt::ShiftModifier)
            SetSelection(mMouseRow, mMouseCol);
        else
            MoveTo(mMouseRow, mMouseCol);
        if (!alive) return;
        mDragging = true;
    }
    RaiseMouse(MouseDown, ButtonOf(event->button()), *event);
}

void FlexGrid::mouseMoveEvent(QMouseEvent* event) {
    TrackMouse(event->position().toPoint());
    // Over a heading or past the last cell, a drag leaves the selection as it was.
    if (mDragging && (event->buttons() & Qt::LeftButton) && mMouseRow >= mFixedRows &&
        mMouseCol >= mFixedCols)
        SetSelection(mMouseRow, mMouseCol);
    RaiseMouse(MouseMove, ButtonsOf(event->buttons()), *event);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* event) {
    TrackMouse(event->position().toPoint());
    mDragging = false;
    QPointer<FlexGrid> alive(this);
    RaiseMouse(MouseUp, ButtonOf(event->button()), *event);
    const bool secondRelease = mAfterDoubleClick;
    mAfterDoubleClick = false;
    // Click follows MouseUp, for the left button only, and is raised over headings and empty space
    // as well.
    if (alive && event->button() == Qt::LeftButton && !secondRelease) Click.Raise();
}

// A double click arrives as a press, a release, a second press and a second release; the second press
// raises DblClick in place of MouseDown, and its release no Click.
void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    TrackMouse(event->position().toPoint());
    if (event->button() != Qt::LeftButton) {
        mousePressEvent(event);
        return;
    }
    // Set before the event, so that the second release is recognised even if it arrives while the
    // handler is still running.
    mAfterDoubleClick = true;
    DblClick.Raise();
}

} // namespace platform
