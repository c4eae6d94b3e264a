#pragma once
// A grid of text cells. The first FixedRows rows and FixedCols columns are headings: they stay in place while
// the rest scrolls, and the user cannot make them current, though code can (and can write them through Text).
// Rows and columns are counted from 0; sizes and positions are twips.
//
// The current cell (Row, Col) is one corner of the selection, RowSel and ColSel the other; setting Row or Col
// collapses the selection onto the new current cell. Whenever the current cell moves to another cell, by
// mouse, keys or code, the grid raises LeaveCell while the old cell is still current, then RowColChange and
// EnterCell with the new one.
//
// Merging: when MergeCells is not flexMergeNever, a column with MergeCol set draws neighbouring cells of
// equal text one above the other as one cell, and a row with MergeRow set does so side by side; headings
// never merge with the cells below or beside them. The restricting settings merge a cell only where the cells
// before it (to the left for columns, above for rows) are merged over the same span, so a column shows a
// group only inside the group of the column to its left.
//
// CellLeft, CellTop, CellWidth and CellHeight give the current cell's place measured from the grid's own
// top-left corner (its border included), so that a control placed at the grid's Left + CellLeft and
// Top + CellTop lies exactly over the cell. Reading them first scrolls the cell into view.
//
// With Redraw off the grid neither repaints nor rearranges its scroll bars; it catches up once when Redraw
// is switched on again. Fill a long grid with Redraw off: each change otherwise rearranges at once.
//
// MouseDown, MouseUp and MouseMove give the button (1 left, 2 right, 4 middle), the shift state and the
// pointer position in twips from the grid's top-left corner. A left press on a cell that is no heading makes
// it current before MouseDown is raised; Click follows MouseUp.

#include <QAbstractScrollArea>
#include <cstdint>
#include <functional>

class QMouseEvent;
class QPainter;
#include <string>
#include <vector>

#include "platform/ui/Colors.h"
#include "platform/ui/Control.h"
#include "platform/ui/DrawnText.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/MouseButtons.h"

namespace platform {

enum MergeCellsSettings : int {
    flexMergeNever = 0,
    flexMergeFree = 1,
    flexMergeRestrictRows = 2,
    flexMergeRestrictColumns = 3,
    flexMergeRestrictAll = 4,
};

enum AlignmentSettings : int {
    flexAlignLeftTop = 0,
    flexAlignLeftCenter = 1,
    flexAlignLeftBottom = 2,
    flexAlignCenterTop = 3,
    flexAlignCenterCenter = 4,
    flexAlignCenterBottom = 5,
    flexAlignRightTop = 6,
    flexAlignRightCenter = 7,
    flexAlignRightBottom = 8,
    flexAlignGeneral = 9, // texts left, numbers right, both vertically centred
};

enum HighLightSettings : int { flexHighlightNever = 0, flexHighlightAlways = 1, flexHighlightWithFocus = 2 };

enum BorderStyleSettings : int { flexBorderNone = 0, flexBorderSingle = 1 };

enum ScrollBarsSettings : int {
    flexScrollBarNone = 0,
    flexScrollBarHorizontal = 1,
    flexScrollBarVertical = 2,
    flexScrollBarBoth = 3,
};

class FlexGrid : public QAbstractScrollArea, public Control, public DrawsTexts {
    Q_OBJECT
    MW_CONTROL_PROPERTIES
    Q_PROPERTY(int Rows READ Rows WRITE SetRows)
    Q_PROPERTY(int Cols READ Cols WRITE SetCols)
    Q_PROPERTY(int FixedRows READ FixedRows WRITE SetFixedRows)
    Q_PROPERTY(int FixedCols READ FixedCols WRITE SetFixedCols)
    Q_PROPERTY(int Row READ Row WRITE SetRow)
    Q_PROPERTY(int Col READ Col WRITE SetCol)
    Q_PROPERTY(int RowSel READ RowSel WRITE SetRowSel)
    Q_PROPERTY(int ColSel READ ColSel WRITE SetColSel)
    Q_PROPERTY(std::string Text READ Text WRITE SetText)
    Q_PROPERTY(int TopRow READ TopRow WRITE SetTopRow)
    Q_PROPERTY(int LeftCol READ LeftCol WRITE SetLeftCol)
    Q_PROPERTY(int MergeCells READ MergeCells WRITE SetMergeCells)
    Q_PROPERTY(bool Redraw READ Redraw WRITE SetRedraw)
    Q_PROPERTY(int HighLight READ HighLight WRITE SetHighLight)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    Q_PROPERTY(double RowHeightMin READ RowHeightMin WRITE SetRowHeightMin)
    Q_PROPERTY(int ScrollBars READ ScrollBars WRITE SetScrollBars)
    Q_PROPERTY(std::string FontName READ FontName WRITE SetFontName)
    Q_PROPERTY(double FontSize READ FontSize WRITE SetFontSize)
    Q_PROPERTY(std::string ToolTipText READ ToolTipText WRITE SetToolTipText)
    Q_PROPERTY(uint CellBackColor READ CellBackColor WRITE SetCellBackColor)
    Q_PROPERTY(uint CellForeColor READ CellForeColor WRITE SetCellForeColor)
    Q_PROPERTY(int CellAlignment READ CellAlignment WRITE SetCellAlignment)
    Q_PROPERTY(bool CellFontBold READ CellFontBold WRITE SetCellFontBold)
    Q_PROPERTY(bool CellFontUnderline READ CellFontUnderline WRITE SetCellFontUnderline)
    Q_PROPERTY(int MouseRow READ MouseRow)
    Q_PROPERTY(int MouseCol READ MouseCol)

public:
    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    // Counts of 0 and up (negative raises 380); fewer rows or columns than fixed ones lower the fixed count.
    // Shrinking drops the cells beyond; the current cell and selection move inside, quietly.
    int Rows() const { return static_cast<int>(mRows.size()); }
    void SetRows(int rows);
    int Cols() const { return static_cast<int>(mCols.size()); }
    void SetCols(int cols);
    // At most Rows (Cols), else 380. A current cell that becomes a heading moves to the first cell below
    // (beside) the headings, without events.
    int FixedRows() const { return mFixedRows; }
    void SetFixedRows(int rows);
    int FixedCols() const { return mFixedCols; }
    void SetFixedCols(int cols);

    // 0 to Rows - 1 (Cols - 1), else 380.
    int Row() const { return mRow; }
    void SetRow(int row);
    int Col() const { return mCol; }
    void SetCol(int col);
    int RowSel() const { return mRowSel; }
    void SetRowSel(int row);
    int ColSel() const { return mColSel; }
    void SetColSel(int col);

    // A row or column outside the grid raises 381.
    std::string TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const std::string& text);
    // The current cell's text; "" while the grid has no cells.
    std::string Text() const;
    void SetText(const std::string& text);

    // Adds a row whose cells take the tab-separated texts from column 0 on (texts beyond the last column
    // are dropped), before row `index`, or at the end when index is -1; an index beyond Rows raises 5.
    void AddItem(const std::string& item, int index = -1);
    // An index outside the rows raises 5, as does removing a fixed row.
    void RemoveItem(int index);
    // Empties every cell's text and drops its formats; rows, columns, sizes and row data stay.
    void Clear();
    // A number the program keeps with a row; it travels with the row when rows are added or removed.
    std::int32_t RowData(int row) const;
    void SetRowData(int row, std::int32_t data);

    // Twips; 0 hides the column (row), -1 gives it back the default size. Other negative values raise 380.
    double ColWidth(int col) const;
    void SetColWidth(int col, double twips);
    double RowHeight(int row) const;
    void SetRowHeight(int row, double twips);
    // The least height of every row that is not hidden, in twips (0: none); negative raises 380.
    double RowHeightMin() const { return mRowHeightMin; }
    void SetRowHeightMin(double twips);
    // Where a column (row) begins, in twips from the grid's top-left corner, as it is scrolled now.
    double ColPos(int col) const;
    double RowPos(int row) const;
    int ColAlignment(int col) const;
    void SetColAlignment(int col, int alignment);

    int MergeCells() const { return mMergeCells; }
    void SetMergeCells(int setting);
    bool MergeCol(int col) const;
    void SetMergeCol(int col, bool merge);
    bool MergeRow(int row) const;
    void SetMergeRow(int row, bool merge);
    struct CellRange {
        int Row1, Col1, Row2, Col2;
        bool operator==(const CellRange&) const = default;
    };
    // The cells drawn together with the cell as one (the cell alone when it is merged with none).
    CellRange MergedRange(int row, int col) const;

    bool Redraw() const { return mRedraw; }
    void SetRedraw(bool on);
    // How often the grid has asked to be repainted since it was made: changes made with Redraw off count
    // once, when it is switched on again. For measuring bulk updates.
    long RepaintRequests() const { return mRepaintRequests; }

    // The texts of the cells wholly on screen, in the grid's own pixels, as the paint draws them.
    std::vector<DrawnText> DrawnTexts() const override;
    bool IsFixedCell(int row, int col) const;
    // A cell's rectangle in the grid's own pixels as it is scrolled now (its border included), without
    // scrolling it into view; the size of all rows and columns together.
    QRect CellPixels(int row, int col) const;
    QSize ContentPixels() const;
    // The width, in twips, that columns may share and still fit the view: the grid's width less its frame
    // and, when asked, less the vertical scroll bar. A grid whose columns are sized for a header grid above
    // it, which cannot scroll, must leave the bar its room, or the rows scroll sideways under the header.
    double ColumnRoom(bool besideScrollBar) const;
    // Whether the rows reach below the view, so that the vertical scroll bar shows.
    bool RowsPastView() const;

    // The first row (column) shown below (right of) the fixed ones; code may set any scrollable row, which
    // is then taken back as far as needed to keep the view filled. Scroll follows every change.
    int TopRow() const { return mTopRow; }
    void SetTopRow(int row);
    int LeftCol() const { return mLeftCol; }
    void SetLeftCol(int col);

    double CellLeft();
    double CellTop();
    double CellWidth();
    double CellHeight();

    // The current cell's format. Colours read back as painted when the cell has none of its own.
    OleColor CellBackColor() const;
    void SetCellBackColor(OleColor color);
    OleColor CellForeColor() const;
    void SetCellForeColor(OleColor color);
    int CellAlignment() const;
    void SetCellAlignment(int alignment);
    bool CellFontBold() const;
    void SetCellFontBold(bool bold);
    bool CellFontUnderline() const;
    void SetCellFontUnderline(bool underline);

    int HighLight() const { return mHighLight; }
    void SetHighLight(int setting);
    bool WordWrap() const { return mWordWrap; }
    void SetWordWrap(bool on);
    // A text too large for its cell is drawn smaller, in a narrower face and on more lines, broken between
    // words (or where a small letter meets a capital), down to 7 pixels; one that does not fit even so is cut
    // short, and the cell's tool tip gives it whole. Off by default, as the grid of the original platform.
    bool FitsTextToCells() const { return mFitText; }
    void SetFitsTextToCells(bool on);
    int ScrollBars() const { return mScrollBars; }
    void SetScrollBars(int setting);
    // A plain one-pixel border round the grid (the default), or none.
    int BorderStyle() const { return mBorderStyle; }
    void SetBorderStyle(int setting);
    std::string FontName() const;
    void SetFontName(const std::string& name);
    // Points.
    double FontSize() const;
    void SetFontSize(double points);

    // The cell under the pointer at its last move or press; -1 where the pointer was over no cell.
    int MouseRow() const { return mMouseRow; }
    int MouseCol() const { return mMouseCol; }

    vb::Event<> Click;
    vb::Event<> DblClick;
    vb::Event<> EnterCell;
    vb::Event<> LeaveCell;
    vb::Event<> RowColChange;
    vb::Event<> SelChange;
    vb::Event<> Scroll;
    vb::Event<> GotFocus;
    vb::Event<> LostFocus;
    // button, shift, x, y
    vb::Event<int, int, double, double> MouseDown;
    vb::Event<int, int, double, double> MouseUp;
    vb::Event<int, int, double, double> MouseMove;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    struct Cell {
        std::string Text;
        bool HasBackColor = false;
        bool HasForeColor = false;
        bool Bold = false;
        bool Underline = false;
        int Alignment = -1; // -1: the column's
        OleColor BackColor = 0;
        OleColor ForeColor = 0;
    };
    struct GridRow {
        std::vector<Cell> Cells;
        double Height = -1; // -1: the default height
        bool Merge = false;
        std::int32_t Data = 0;
    };
    struct GridColumn {
        double Width = -1; // -1: the default width
        int Alignment = flexAlignGeneral;
        bool Merge = false;
    };

    void CheckRow(int row, int error) const;
    void CheckCol(int col, int error) const;
    const Cell& CellAt(int row, int col) const;
    Cell& CellAt(int row, int col);
    Cell* Current();
    const Cell* Current() const;

    // Moves the current cell, with the events when it is another cell.
    void MoveTo(int row, int col);
    void SetSelection(int rowSel, int colSel);
    void Changed(bool layout);
    void UpdateScrollBars();
    void ScrollTo(int topRow, int leftCol);
    void EnsureVisible(int row, int col);
    void ComputeMerges() const;
    // Every area on screen (a cell, or a merged range from its first cell shown) with its range, the range
    // shown, its pixels in the viewport and the clip that keeps scrolled cells off the headings.
    void ForEachShownArea(
        const std::function<void(const CellRange&, const CellRange&, const QRect&, const QRect&)>& visit) const;
    void PaintArea(QPainter& painter, const CellRange& range, const CellRange& shown,
                   const QRect& area) const;
    QFont CellFont(const Cell& cell) const;
    int CellTextFlags(int row, int col) const;
    static QRect CellTextArea(const QRect& area);
    // What a cell's area shows: its text, face and flags as drawn, and whether the text is whole.
    struct FittedText {
        QString Text;
        QFont Font;
        int Flags;
        bool Whole;
    };
    FittedText CellText(int row, int col, const QRect& textArea) const;

    int RowPixels(int row) const;
    int ColPixels(int col) const;
    int DefaultRowPixels() const;
    int FixedHeight() const;
    int FixedWidth() const;
    // Positions in the viewport's pixels, for any row or column, scrolled off or not.
    int RowY(int row) const;
    int ColX(int col) const;
    int MaxTopRow() const;
    int MaxLeftCol() const;
    int RowAt(int y) const;
    int ColAt(int x) const;
    int NextVisibleRow(int from, int step) const;
    int NextVisibleCol(int from, int step) const;
    int VisibleRowsBelow(int top) const;
    QSize ViewSize() const;
    QPoint ViewportOrigin() const;
    void TrackMouse(const QPoint& viewportPoint);
    void RaiseMouse(const vb::Event<int, int, double, double>& event, int button, const QMouseEvent& e);
    int AlignmentOf(int row, int col) const;
    bool IsSelected(int row, int col) const;
    bool ShowsSelection() const;

    std::vector<GridRow> mRows;
    std::vector<GridColumn> mCols;
    int mFixedRows = 1;
    int mFixedCols = 1;
    int mRow = 1;
    int mCol = 1;
    int mRowSel = 1;
    int mColSel = 1;
    int mTopRow = 1;
    int mLeftCol = 1;
    double mRowHeightMin = 0;
    int mMergeCells = flexMergeNever;
    int mHighLight = flexHighlightAlways;
    int mBorderStyle = flexBorderSingle;
    int mScrollBars = flexScrollBarBoth;
    bool mWordWrap = false;
    bool mFitText = false;
    bool mRedraw = true;
    bool mSyncingBars = false;
    bool mDragging = false;
    bool mBarsAgain = false;
    bool mAfterDoubleClick = false;
    int mMouseRow = -1;
    int mMouseCol = -1;
    long mRepaintRequests = 0;
    mutable int mDefaultRowPixels = 0; // 0: not measured for the present font
    mutable bool mMergesDirty = true;
    mutable std::vector<CellRange> mMerges; // per cell, row by row
};

} // namespace platform
