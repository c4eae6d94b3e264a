/*
 * Turns Qt's mouse buttons into a bit mask.
 */
#include "platform/instruments/InstrumentEvents.h"

#include <QMouseEvent>

namespace platform {

namespace {

int ButtonMask(Qt::MouseButtons buttons) {
    int mask = 0;
    if (buttons & Qt::LeftButton) mask |= 1;
    if (buttons & Qt::RightButton) mask |= 2;
    if (buttons & Qt::MiddleButton) mask |= 4;
    return mask;
}

} // namespace

int MouseButtonOf(const QMouseEvent* event) {
    // A move has no button of its own, so the held ones are combined: left and right give 3.
    if (event->type() == QEvent::MouseMove) return ButtonMask(event->buttons());
    return ButtonMask(event->button());
}

} // namespace platform
