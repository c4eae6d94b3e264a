#pragma once
// Mouse buttons and positions as the mouse events of controls report them: the button bits 1 left, 2 right,
// 4 middle (a press or release names one button, a move all the buttons held), the shift bits of the
// keyboard (KeyCodes.h) and the position in twips from the top left of the control's client area.

#include <QPointF>
#include <Qt>

class QMouseEvent;

namespace platform {

enum MouseButtonConstants : int { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };

// The bits of the buttons in `buttons`.
int MouseButtonsOf(Qt::MouseButtons buttons);
// For a press or release: the button that changed; for a move: the buttons held.
int MouseButtonOf(const QMouseEvent& event);
// The event's position in twips.
double MouseXOf(const QMouseEvent& event);
double MouseYOf(const QMouseEvent& event);
// The event's position in twips, to the fraction of a pixel.
QPointF MousePositionOf(const QMouseEvent& event);

} // namespace platform
