#pragma once
// Qt's mouse events in the numbers the controls' handlers take (keys: platform/ui/KeyCodes.h).

class QMouseEvent;

namespace platform {

// 1 left, 2 right, 4 middle: the button of a press or release, or the buttons held during a move.
int MouseButtonOf(const QMouseEvent* event);

} // namespace platform
