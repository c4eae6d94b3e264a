/*
 * Keeps the curve's points, titles and bounds in its own fields and copies them into the Qt chart
 * objects on demand. Setters that accept a value store it and end in Changed, which calls Show at
 * once or, during a batch, leaves mPending set for SetIsBatched to act on. Show is the one place
 * where stored values reach the series and the axes, so getters can be ahead of the picture while
 * a batch runs. Draw renders the same view the page uses, at whatever state Show last gave it.
 */
#include "platform/chart/ResponseChart.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPainter>
#include <QResizeEvent>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "platform/system/QtText.h"
#include "platform/ui/FitFont.h"

namespace platform {

// The view is a child of this widget and takes over the chart, which in turn owns the series and
// axes added to it.
ResponseChart::ResponseChart(QWidget* parent)
    : QWidget(parent), Control(static_cast<QWidget&>(*this)), mChart(new QChart()), mView(nullptr),
      mSeries(new QLineSeries()), mAxisX(new QLogValueAxis()), mAxisY(new QValueAxis()) {
    mChart->legend()->hide();
    // A chart beside a band's knobs is small: every pixel goes to the plot and its labels, but for half a
    // label's height above, where the top value's label stands.
    mChart->setMargins(QMargins(0, 6, 0, 0));
    mChart->layout()->setContentsMargins(0, 0, 0, 0);
    mChart->setBackgroundRoundness(0);
    mChart->addSeries(mSeries);
    mAxisX->setBase(10);
    mAxisX->setLabelFormat("%.0f");
    // Eight minor ticks split a decade at its whole multiples: between 100 and 1000 they stand at
    // 200, 300 and so on to 900.
    mAxisX->setMinorTickCount(8);
    // Five ticks over the default -20 to 20 give labels at -20, -10, 0, 10 and 20.
    mAxisY->setTickCount(5);
    mAxisY->setLabelFormat("%g");
    for (QAbstractAxis* axis : std::initializer_list<QAbstractAxis*>{mAxisX, mAxisY}) {
        // The smallest type, which the small charts still have room for.
        QFont f = axis->labelsFont();
        SetReadablePixelSize(f, kSmallestTypePixels);
        axis->setLabelsFont(f);
        axis->setTitleFont(f);
        // A small chart would rather crowd its few labels than show them as dots.
        axis->setTruncateLabels(false);
    }
    mChart->addAxis(mAxisX, Qt::AlignBottom);
    mChart->addAxis(mAxisY, Qt::AlignLeft);
    // A series can only be attached to axes of the chart it belongs to, so addSeries and both
    // addAxis calls must come first.
    mSeries->attachAxis(mAxisX);
    mSeries->attachAxis(mAxisY);
    QPen pen(QColor(0, 0, 192));
    pen.setWidthF(1.5);
    mSeries->setPen(pen);
    mView = new QChartView(mChart, this);
    mView->setRenderHint(QPainter::Antialiasing);
    mView->setFrameShape(QFrame::NoFrame);
    mView->setGeometry(rect());
    // Puts the default titles and bounds on the axes; the counter is then reset so that this first
    // pass does not count as a repaint.
    Show();
    mRepaints = 0;
}

ResponseChart::~ResponseChart() = default;

int ResponseChart::NumPoints(int series) const {
    return series == 1 ? static_cast<int>(mX.size()) : 0;
}

void ResponseChart::SetNumPoints(int series, int count) {
    if (series != 1) return;
    count = std::max(0, count);
    // Both vectors get the same length, which Show relies on when it indexes mY by the size of mX.
    // Added points start at X 0 and stay off the curve until SetX gives them a positive value.
    mX.resize(static_cast<std::size_t>(count), 0.0);
    mY.resize(static_cast<std::size_t>(count), 0.0);
    Changed();
}

double ResponseChart::X(int series, int point) const {
    if (series != 1 || point < 1 || point > NumPoints()) return 0;
    return mX[static_cast<std::size_t>(point - 1)];
}

double ResponseChart::Y(int series, int point) const {
    if (series != 1 || point < 1 || point > NumPoints()) return 0;
    return mY[static_cast<std::size_t>(point - 1)];
}

// Outside a batch each accepted call redraws the chart, so filling 256 points with SetX and SetY
// costs 512 passes through Show.
void ResponseChart::SetX(int series, int point, double value) {
    if (series != 1 || point < 1 || point > NumPoints()) return;
    mX[static_cast<std::size_t>(point - 1)] = value;
    Changed();
}

void ResponseChart::SetY(int series, int point, double value) {
    if (series != 1 || point < 1 || point > NumPoints()) return;
    mY[static_cast<std::size_t>(point - 1)] = value;
    Changed();
}

// The flag does not nest: one false ends the batch however often true was set. A batch in which
// nothing changed ends without a repaint.
void ResponseChart::SetIsBatched(bool batched) {
    if (batched == mBatched) return;
    mBatched = batched;
    if (!mBatched && mPending) Show();
}

std::string ResponseChart::AxisTitle(const std::string& axis) const {
    if (axis == "X") return mTitleX;
    if (axis == "Y") return mTitleY;
    return {};
}

void ResponseChart::SetAxisTitle(const std::string& axis, const std::string& title) {
    if (axis == "X")
        mTitleX = title;
    else if (axis == "Y")
        mTitleY = title;
    else
        return;
    Changed();
}

double ResponseChart::AxisMin(const std::string& axis) const {
    return axis == "X" ? mMinX : axis == "Y" ? mMinY : 0;
}
double ResponseChart::AxisMax(const std::string& axis) const {
    return axis == "X" ? mMaxX : axis == "Y" ? mMaxY : 0;
}

void ResponseChart::SetAxisMin(const std::string& axis, double value) {
    if (axis == "X")
        mMinX = value;
    else if (axis == "Y")
        mMinY = value;
    else
        return;
    Changed();
}

void ResponseChart::SetAxisMax(const std::string& axis, double value) {
    if (axis == "X")
        mMaxX = value;
    else if (axis == "Y")
        mMaxY = value;
    else
        return;
    Changed();
}

void ResponseChart::SetHeaderText(const std::string& text) {
    mHeader = text;
    Changed();
}

void ResponseChart::Changed() {
    mPending = true;
    if (!mBatched) Show();
}

void ResponseChart::Show() {
    mPending = false;
    ++mRepaints;
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(mX.size()));
    // The frequency axis is logarithmic: a point at or below 0 Hz has no place on it.
    for (std::size_t i = 0; i < mX.size(); ++i)
        if (mX[i] > 0 && std::isfinite(mY[i])) points.append(QPointF(mX[i], mY[i]));
    mSeries->replace(points);
    // Titles and ranges that stay as they were cost the chart no new layout.
    const QString titleX = ToQString(mTitleX), titleY = ToQString(mTitleY), header = ToQString(mHeader);
    if (mAxisX->titleText() != titleX) mAxisX->setTitleText(titleX);
    if (mAxisY->titleText() != titleY) mAxisY->setTitleText(titleY);
    // A logarithmic axis needs a lower bound above 0. An empty or reversed range is skipped, and
    // the axis stays as it was.
    if (mMinX > 0 && mMaxX > mMinX && (mAxisX->min() != mMinX || mAxisX->max() != mMaxX))
        mAxisX->setRange(mMinX, mMaxX);
    if (mMaxY > mMinY && (mAxisY->min() != mMinY || mAxisY->max() != mMaxY)) mAxisY->setRange(mMinY, mMaxY);
    if (mChart->title() != header) mChart->setTitle(header);
    mView->update();
}

// During a batch this draws the state before the batch, the same as on the page. The aspect ratio
// is not kept: a 400 by 200 view drawn into 800 by 800 is stretched twofold across and fourfold
// down.
void ResponseChart::Draw(QPainter& painter, const QRectF& target) {
    if (mPending && !mBatched) Show();
    // The scene as the view shows it, scaled into the target.
    mView->render(&painter, target, QRect(), Qt::IgnoreAspectRatio);
}

void ResponseChart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // No layout manages the view, so it has to be fitted to the widget by hand.
    mView->setGeometry(rect());
    WidgetGeometryChanged();
}

void ResponseChart::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    WidgetGeometryChanged();
}

} // namespace platform
