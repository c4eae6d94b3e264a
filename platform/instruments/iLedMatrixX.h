#pragma once
// A grid of small lamps, each lit or dark in its own colour; row 0 is the top row. With AutoSize the matrix
// takes the size its indicators need.

#include <vector>

#include "platform/instruments/Instrument.h"
#include "platform/instruments/InstrumentPaint.h"

namespace platform {

class iLedMatrixX : public Instrument {
    Q_OBJECT
    Q_PROPERTY(int RowCount READ RowCount WRITE SetRowCount)
    Q_PROPERTY(int ColCount READ ColCount WRITE SetColCount)

public:
    explicit iLedMatrixX(QWidget* parent = nullptr);

    int RowCount() const { return mRows; }
    void SetRowCount(int rows);
    int ColCount() const { return mCols; }
    void SetColCount(int cols);

    // Row and column out of range raise 9.
    bool IndicatorActive(int row, int col) const;
    void SetIndicatorActive(int row, int col, bool active);
    OleColor IndicatorActiveColor(int row, int col) const;
    void SetIndicatorActiveColor(int row, int col, OleColor color);

    // Colour a new indicator is lit in.
    OleColor IndicatorActiveColorDefault() const { return mDefaultColor; }
    void SetIndicatorActiveColorDefault(OleColor color) { mDefaultColor = color; }

    // Indicator geometry in pixels.
    void SetIndicatorSize(int width, int height);
    int IndicatorWidth() const { return mIndicatorWidth; }
    int IndicatorHeight() const { return mIndicatorHeight; }
    void SetOuterMargin(int pixels);
    void SetSpacing(int horizontal, int vertical);
    Bevel BevelStyle() const { return mBevel; }
    void SetBevelStyle(Bevel bevel);
    bool AutoSize() const { return mAutoSize; }
    void SetAutoSize(bool on);

protected:
    void Paint(QPainter& p) override;

private:
    struct Cell {
        bool Active = false;
        OleColor Color = 0;
    };
    int At(int row, int col) const;
    void Reshape(int rows, int cols);
    void FitSize();

    int mRows = 0;
    int mCols = 1;
    std::vector<Cell> mCells;
    OleColor mDefaultColor = vbGreen;
    int mIndicatorWidth = 7;
    int mIndicatorHeight = 11;
    int mOuterMargin = 1;
    int mSpacingX = 1;
    int mSpacingY = 1;
    Bevel mBevel = Bevel::Lowered;
    bool mAutoSize = true;
};

} // namespace platform
