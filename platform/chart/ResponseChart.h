#pragma once
// The response chart: one curve (series 1 of chart group 1) of numbered points, 1 to the point count, each
// with an X and a Y value, over a logarithmic frequency axis "X" and a linear axis "Y", each with a title and
// fixed bounds. While the chart is batched it keeps what it shows and repaints once when the batch ends, so
// a curve of 256 points costs one repaint, not 256. It draws into any painter, so a report prints the same
// picture the page shows.

#include <QWidget>
#include <string>
#include <vector>

#include "platform/ui/Control.h"

class QChart;
class QChartView;
class QLineSeries;
class QLogValueAxis;
class QValueAxis;
class QPainter;

namespace platform {

class ResponseChart : public QWidget, public Control {
    Q_OBJECT
    MW_CONTROL_PROPERTIES
    Q_PROPERTY(bool IsBatched READ IsBatched WRITE SetIsBatched)

public:
    explicit ResponseChart(QWidget* parent = nullptr);
    ~ResponseChart() override;

    // The points of series 1 of chart group 1; other series are ignored. Point numbers run from 1; a
    // number outside 1 .. the count is ignored (and reads 0).
    int NumPoints(int series = 1) const;
    void SetNumPoints(int series, int count);
    double X(int series, int point) const;
    double Y(int series, int point) const;
    void SetX(int series, int point, double value);
    void SetY(int series, int point, double value);

    bool IsBatched() const { return mBatched; }
    void SetIsBatched(bool batched);

    // The axes by name, "X" or "Y"; another name is ignored.
    std::string AxisTitle(const std::string& axis) const;
    void SetAxisTitle(const std::string& axis, const std::string& title);
    double AxisMin(const std::string& axis) const;
    double AxisMax(const std::string& axis) const;
    void SetAxisMin(const std::string& axis, double value);
    void SetAxisMax(const std::string& axis, double value);
    std::string HeaderText() const { return mHeader; }
    void SetHeaderText(const std::string& text);

    // Draws the chart as it stands into the rectangle (pixels of the painter).
    void Draw(QPainter& painter, const QRectF& target);

    // For tests: how often the chart took new values onto the screen.
    int RepaintCount() const { return mRepaints; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // Hands the points and axes to the chart, unless a batch holds them back.
    void Changed();
    void Show();

    bool mBatched = false;
    bool mPending = false;
    int mRepaints = 0;
    std::string mHeader;
    std::string mTitleX = "Hz", mTitleY = "dB";
    double mMinX = 20, mMaxX = 20000, mMinY = -20, mMaxY = 20;
    std::vector<double> mX, mY;
    QChart* mChart;
    QChartView* mView;
    QLineSeries* mSeries;
    QLogValueAxis* mAxisX;
    QValueAxis* mAxisY;
};

} // namespace platform
