#include "platform/ui/ProgressBar.h"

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
    // would lag behind its count by several pixels.
    update();
}

} // namespace platform
