#pragma once
// The crosspoint grid of the matrix pages: an inner flexible grid that shows a table of GridCell records,
// bound in both directions to a device document's data source. A change made through an accessor goes into
// the record and the display and is then written with SetControlValue under the key built from the cell's
// name ("Matrix" + name + "Mute"); every change of the data source comes back through UpdateFinished, is
// split into its signal codes and lands on the cell of that name.
//
// The host lays the grid out (Rows and Cols, then every cell's type, name and caption, then RepaintGrid) and
// binds DataSource last, which paints every enabled cell from the document. Muted crosspoints are grey (or
// drawn in their own background with HideMutedCrosspoints); gated crosspoints take their row's automixer
// colour; routing that feeds an echo canceller's reference from its own input, or a reference nothing feeds,
// blinks red on the constituent timer.
//
// Every routine that formats cells holds the inner grid's redraw off while it works and puts the inner
// grid's current cell (and selection) back afterwards; the hold nests, so a change paints once.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controls/GridCell.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Variant.h"
#include "platform/system/Timer.h"
#include "platform/ui/UserControl.h"

class CAttribute;
class CDataSource;

namespace platform {
class FlexGrid;
}

class KIRVGrid : public platform::UserControl {
    Q_OBJECT
    Q_PROPERTY(int Rows READ Rows WRITE SetRows)
    Q_PROPERTY(int Cols READ Cols WRITE SetCols)
    Q_PROPERTY(bool ReferenceErrorsEnabled READ ReferenceErrorsEnabled WRITE SetReferenceErrorsEnabled)
    Q_PROPERTY(int Highlight READ Highlight WRITE SetHighlight)
    Q_PROPERTY(int MouseRow READ MouseRow)
    Q_PROPERTY(int MouseCol READ MouseCol)

public:
    static constexpr platform::Milliseconds kBlinkInterval = 500;
    static constexpr platform::OleColor kWhite = platform::RGB(255, 255, 255);
    static constexpr platform::OleColor kBlack = platform::RGB(0, 0, 0);
    static constexpr platform::OleColor kDisabledGrey = platform::RGB(160, 160, 160);
    static constexpr platform::OleColor kHeaderGrey = platform::RGB(224, 224, 224);
    static constexpr platform::OleColor kErrorRed = platform::RGB(255, 0, 0);
    static constexpr platform::OleColor kAutomixer1 = platform::RGB(192, 192, 255);
    static constexpr platform::OleColor kAutomixer2 = platform::RGB(128, 255, 128);
    // The kinds a header click or a range gathers: crosspoints, channels, faders and reference gains.
    static constexpr std::int32_t kGatheredTypes = 3121;

    using Names = std::vector<std::string>;
    using Types = std::vector<std::int32_t>;
    using Enableds = std::vector<bool>;

    explicit KIRVGrid(QWidget* parent = nullptr);
    ~KIRVGrid() override;

    // --- Layout and display ---
    const std::shared_ptr<CDataSource>& DataSource() const { return m_DataSource; }
    // Binds and paints every enabled cell from the data source.
    void SetDataSource(std::shared_ptr<CDataSource> source);
    int Rows() const { return mRows; }
    // Rebuilds the whole cell table (even for the same count); below 1 raises 5, beyond 16 bits 6.
    void SetRows(std::int32_t rows);
    int Cols() const { return mCols; }
    void SetCols(std::int32_t cols);
    int MouseRow() const;
    int MouseCol() const;
    bool ReferenceErrorsEnabled() const;
    void SetReferenceErrorsEnabled(bool enabled);
    int Highlight() const;
    void SetHighlight(std::int32_t mode);
    // The size of the first row (column) that is not hidden; 0 while all are.
    std::int32_t RowHeight() const;
    std::int32_t ColWidth() const;
    // Where a row (column) begins, in twips from the control's top (left) edge, as the grid draws it: what
    // stands beside a row is placed from here.
    double RowTop(std::int32_t index) const;
    double ColLeft(std::int32_t index) const;
    bool RowVisible(std::int32_t index) const;
    void SetRowVisible(std::int32_t index, bool visible);
    bool ColVisible(std::int32_t index) const;
    void SetColVisible(std::int32_t index, bool visible);
    // The current cell of the accessors that take no position; it never moves the inner grid's selection.
    std::int16_t row() const { return mRow; }
    void SetRow(std::int16_t row);
    std::int16_t col() const { return mCol; }
    void SetCol(std::int16_t col);
    bool HideMutedCrosspoints() const { return mHideMutedCrosspoints; }
    void SetHideMutedCrosspoints(bool hide);
    // Equal sizes for every row and column (hidden ones shown again), the static formats and captions, then
    // the control hugs its cells.
    void RepaintGrid();

    // --- Accessors by name, by position and of the current cell ---
    bool CellEnabledByName(const std::string& name) const;
    void SetCellEnabledByName(const std::string& name, bool value);
    bool CellEnabledByMatrix(int row, int col) const;
    void SetCellEnabledByMatrix(int row, int col, bool value);
    bool CellEnabled() const;
    void SetCellEnabled(bool value);
    void SetCellEnabledNoUIUpdate(bool value);

    std::int16_t CellGainByName(const std::string& name) const;
    void SetCellGainByName(const std::string& name, std::int16_t value);
    std::int16_t CellGain() const;
    void SetCellGain(std::int16_t value);
    void SetCellGainNoUIUpdate(std::int16_t value);

    bool CellGate() const;
    void SetCellGate(bool value);
    bool CellGateByMatrix(int row, int col) const;
    void SetCellGateByMatrix(int row, int col, bool value);
    bool IsCellGateableByMatrix(int row, int col) const;

    bool CellMuteByName(const std::string& name) const;
    void SetCellMuteByName(const std::string& name, bool value);
    bool CellMuteByMatrix(int row, int col) const;
    void SetCellMuteByMatrix(int row, int col, bool value);
    void SetCellMuteByMatrixNoUIUpdate(int row, int col, bool value);

    bool CellNOMByName(const std::string& name) const;
    void SetCellNOMByName(const std::string& name, bool value);
    bool CellNOMByMatrix(int row, int col) const;
    void SetCellNOMByMatrix(int row, int col, bool value);

    std::int16_t CellAECReferenceByName(const std::string& name) const;
    void SetCellAECReferenceByName(const std::string& name, std::int16_t value);
    std::int16_t CellAECReferenceByMatrix(int row, int col) const;
    void SetCellAECReferenceByMatrix(int row, int col, std::int16_t value);
    void IncCellAECByName(const std::string& name, int referenceCount);
    void IncCellAECByMatrix(int row, int col, int referenceCount);

    bool CellAECByName(const std::string& name) const;
    void SetCellAECByName(const std::string& name, bool value);
    bool CellAECByMatrix(int row, int col) const;
    void SetCellAECByMatrix(int row, int col, bool value);

    std::int16_t AutomixerByName(const std::string& name) const;
    void SetAutomixerByName(const std::string& name, std::int16_t value);
    std::int16_t AutomixerByMatrix(int row, int col) const;
    void SetAutomixerByMatrix(int row, int col, std::int16_t value);
    std::int16_t AutomixerByRow(int row) const;
    void IncAutomixerByName(const std::string& name, int automixerCount);
    void IncAutomixerByMatrix(int row, int col, int automixerCount);

    std::string CellName() const;
    void SetCellName(const std::string& value);
    std::string CellNameByMatrix(int row, int col) const;
    void SetCellNameByMatrix(int row, int col, const std::string& value);
    std::string CellPrefix() const;
    void SetCellPrefix(const std::string& value);
    std::string CellPrefixByMatrix(int row, int col) const;
    void SetCellPrefixByMatrix(int row, int col, const std::string& value);
    std::string CellCaption() const;
    void SetCellCaption(const std::string& value);
    std::int32_t CellType() const;
    void SetCellType(std::int32_t value);
    std::int32_t CellTypeByMatrix(int row, int col) const;
    void SetCellTypeByMatrix(int row, int col, std::int32_t value);

    // The zone gain page's repaint from the records alone.
    void UpdateZoneGainGridUI();

    // --- Container ---
    void InitProperties() override;
    void ReadProperties(const platform::PropertyBag& bag) override;
    void WriteProperties(platform::PropertyBag& bag) override;
    void SetToolTipText(const std::string& text) override;
    std::string ToolTipText() const override { return mToolTipText; }

    // --- Events ---
    // RowName, ColName, CellName, CellType, CellEnabled (the record's own flag).
    vb::Event<const std::string&, const std::string&, const std::string&, std::int32_t, bool&> CellClick;
    vb::Event<const std::string&, const Names&, const Types&, const Enableds&> ColClick;
    vb::Event<const std::string&, const Names&, const Types&, const Enableds&> RowClick;
    vb::Event<const Names&, const Types&, const Enableds&> MultiCellClick;
    vb::Event<const Names&> RightClick;
    // Button, Shift, X, Y
    vb::Event<int, int, float, float> MouseMove;

    // Constituents, for the hosting page's tests.
    platform::FlexGrid* MSFlexGrid() const { return mGrid; }
    platform::Timer& Timer() { return *mTimer; }
    // A copy of the record at (row, column); raises 9 outside the table.
    GridCell Cell(int row, int col) const;

protected:
    void UserControl_Resize() override;

private:
    // Holds the inner grid's redraw off while alive; the outermost release switches it on again.
    class RedrawHold {
    public:
        explicit RedrawHold(KIRVGrid& grid);
        ~RedrawHold();
        RedrawHold(const RedrawHold&) = delete;
        RedrawHold& operator=(const RedrawHold&) = delete;

    private:
        KIRVGrid& mGrid;
    };
    // Remembers the inner grid's current cell and selection and puts them back when it goes.
    class CurrentCellKeeper {
    public:
        explicit CurrentCellKeeper(KIRVGrid& grid);
        ~CurrentCellKeeper();
        CurrentCellKeeper(const CurrentCellKeeper&) = delete;
        CurrentCellKeeper& operator=(const CurrentCellKeeper&) = delete;

    private:
        KIRVGrid& mGrid;
        int mRow, mCol, mRowSel, mColSel;
    };

    // --- Cell model and binding ---
    void InitCells();
    // Follows the data source's changes from now on; paints nothing.
    void Bind(std::shared_ptr<CDataSource> source);
    GridCell& At(int row, int col);
    const GridCell& At(int row, int col) const;
    // Raises 9 outside the table.
    GridCell& Checked(int row, int col);
    const GridCell& Checked(int row, int col) const;
    // The current cell of the row and col properties; null outside the table.
    GridCell* Current();
    const GridCell* Current() const;
    GridCell* Found(const std::string& name, std::int32_t mask);
    const GridCell* Found(const std::string& name, std::int32_t mask) const;
    bool FindCell(const std::string& name, std::int32_t mask, int& row, int& col) const;
    static void ParseAttributeKey(const std::string& key, std::string& input, std::string& output,
                                  std::string& property);
    void m_DataSource_UpdateFinished(const std::string& key, const vb::Variant& value);
    void UpdateBusAutomixer(const std::string& rest, int row, const vb::Variant& value);
    void WriteThrough(const std::string& key, vb::Variant value);
    vb::Variant ReadValue(const std::string& key) const;

    // --- Display ---
    void MakeCurrent(int row, int col);
    void ApplyMuteStyle(int row, int col, bool muted);
    void SetGainText(GridCell& cell, std::int16_t gain);
    platform::OleColor MutedForeColor(int row, int col);
    void ApplyHideMutedCrosspoints();
    void FitToGrid();
    void SetCount(std::int32_t count, bool rows);
    int FirstShownRow() const;
    int FirstShownCol() const;

    // --- Colouring and reference errors ---
    int AutomixerColumn(int row) const;
    void RepaintGateCell(int row, int col);
    void RepaintGateRow(int row);
    void RepaintAutomixerRow(int row);
    void RepaintAECCell(int row, int col);
    void RepaintBusAutomixerCell(int row, int col);
    void PaintBusAutomixerCell(int row, int col, bool painting);
    void PaintErrorRed(int row, int col);
    void Timer_Timer();

    // --- Painter ---
    void RefreshAllCells();
    void RefreshCell(int row, int col);

    // --- Mouse ---
    void MSFlexGrid_MouseDown(int button, int shift, double x, double y);
    void MSFlexGrid_MouseMove(int button, int shift, double x, double y);
    void MSFlexGrid_MouseUp(int button, int shift, double x, double y);
    void ClickOneCell(int button, int shift, int row, int col);
    void ClickHeader(int button, int row, int col, bool rowHeader);
    void RightClickCrosspoint(int row, int col);
    void ToggleMuteCells(const std::vector<GridCell>& cells);
    void SetBusyPointer(bool busy);

    platform::FlexGrid* mGrid;
    std::unique_ptr<platform::Timer> mTimer;
    std::vector<GridCell> mCells;
    std::int16_t mRows = 2;
    std::int16_t mCols = 2;
    std::int16_t mRow = 1;
    std::int16_t mCol = 1;
    bool mHideMutedCrosspoints = false;
    bool mMouseButtonDown = false;
    bool mSelfResize = false;
    bool mErrorPhase = false;
    int mRedrawHolds = 0;
    int mRememberedPointer = 0;
    std::string mToolTipText;
    std::shared_ptr<CDataSource> m_DataSource;
    vb::Event<const std::string&, const vb::Variant&, const std::shared_ptr<CAttribute>&>::Scoped
        mDataSourceUpdateFinished;
};
