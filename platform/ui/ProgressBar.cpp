#include "platform/ui/ProgressBar.h"

#include <QStyle>
#include <QStyleOptionProgressBar>
#include <algorithm>
#include <cmath>

#include "platform/ui/UiErrors.h"

namespace platform {

namespace {
// The Qt bar counts in whole steps; this many over the range draws any share finely enough.
constexpr int kSteps = 10000;
} // namespace

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent), Control(static_cast<QWidget&>(*this)) {
    setRange(0, kSteps);
    setTextVisible(false);
    ApplyValue();
}

void ProgressBar::SetMin(double min) {
    SetRange(min, mMax);
}

void ProgressBar::SetMax(double max) {
    SetRange(mMin, max);
}

void ProgressBar::SetRange(double min, double max) {
    if (!(min < max)) RaiseUiError(errInvalidPropertyValue, Name());
    mMin = min;
    mMax = max;
    mValue = std::clamp(mValue, mMin, mMax);
    ApplyValue();
}

void ProgressBar::SetValue(double value) {
    if (!(value >= mMin && value <= mMax)) RaiseUiError(errInvalidPropertyValue, Name());
    mValue = value;
    ApplyValue();
}

void ProgressBar::ApplyValue() {
    const int steps = static_cast<int>(std::lround((mValue - mMin) / (mMax - mMin) * kSteps));
    if (steps == value()) return;
    setValue(steps);
    // Qt repaints a bar only once it has moved by a chunk's width, which a smooth bar does not have: it
    // would lag behind its count by several pixels. A move within a pixel draws nothing new, and a transfer
    // that moves the bar a step a line would otherwise repaint it for each line.
    if (DrawsDifferently(steps, mPaintedSteps)) update();
}

bool ProgressBar::DrawsDifferently(int steps, int otherSteps) const {
    if (steps == otherSteps) return false;
    // An empty and a full bar are drawn apart from any share near them.
    if (otherSteps < 0 || steps == 0 || steps == kSteps || otherSteps == 0 || otherSteps == kSteps) return true;
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    const QRect inside = style()->subElementRect(QStyle::SE_ProgressBarContents, &option, this);
    const qint64 length = orientation() == Qt::Horizontal ? inside.width() : inside.height();
    return steps * length / kSteps != otherSteps * length / kSteps;
}

void ProgressBar::paintEvent(QPaintEvent* event) {
    mPaintedSteps = value();
    QProgressBar::paintEvent(event);
}

} // namespace platform
