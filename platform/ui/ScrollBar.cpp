/*
 * Raises Change and Scroll from Qt's slider signals, so that a drag gives Scroll for its moves and
 * at most one Change, at release.
 */
#include "platform/ui/ScrollBar.h"

#include <QApplication>
#include <QWheelEvent>

#include "platform/ui/UiErrors.h"

namespace platform {

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent), Control(static_cast<QWidget&>(*this)) {
    setRange(0, 32767);
    setPageStep(1);
    connect(this, &QAbstractSlider::valueChanged, this, [this] {
        if (!isSliderDown()) Change.Raise();
    });
    connect(this, &QAbstractSlider::sliderPressed, this, [this] { mValueAtPress = value(); });
    connect(this, &QAbstractSlider::sliderMoved, this, [this] { Scroll.Raise(); });
    connect(this, &QAbstractSlider::sliderReleased, this, [this] {
        // A thumb dragged from 10 to 50 and back to 10 before release raises no Change.
        if (value() != mValueAtPress) Change.Raise();
    });
}

void ScrollBar::ScrollWithWheelOver(QWidget& area) { area.installEventFilter(this); }

bool ScrollBar::eventFilter(QObject* watched, QEvent* event) {
    // The wheel over a child of the area comes here as the child passes it on to its parents.
    if (event->type() == QEvent::Wheel && isVisible() && isEnabled()) {
        // The bar handles the turn itself; returning true then keeps the watched widget from
        // handling it too.
        QApplication::sendEvent(this, event);
        return true;
    }
    return QScrollBar::eventFilter(watched, event);
}

void ScrollBar::SetValue(int value) {
    // Checked here because setValue would silently clamp the number to the range.
    if (value < minimum() || value > maximum()) RaiseUiError(errInvalidPropertyValue, Name());
    setValue(value);
}

} // namespace platform
