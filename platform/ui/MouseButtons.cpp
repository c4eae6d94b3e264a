#include "platform/ui/MouseButtons.h"

#include <QMouseEvent>

#include "platform/ui/Twips.h"

namespace platform {

int MouseButtonsOf(Qt::MouseButtons buttons) {
    int bits = 0;
    if (buttons & Qt::LeftButton) bits |= vbLeftButton;
    if (buttons & Qt::RightButton) bits |= vbRightButton;
    if (buttons & Qt::MiddleButton) bits |= vbMiddleButton;
    return bits;
}

int MouseButtonOf(const QMouseEvent& event) {
    if (event.type() == QEvent::MouseMove) return MouseButtonsOf(event.buttons());
    return MouseButtonsOf(event.button());
}

double MouseXOf(const QMouseEvent& event) {
    return PixelsToTwips(event.position().toPoint().x());
}

double MouseYOf(const QMouseEvent& event) {
    return PixelsToTwips(event.position().toPoint().y());
}

QPointF MousePositionOf(const QMouseEvent& event) { return event.position() * kTwipsPerPixel; }

} // namespace platform
