#pragma once
// Qt's mouse and key events in the numbers the controls' handlers take.

class QMouseEvent;
class QKeyEvent;
#include <Qt>

namespace platform {

// 1 left, 2 right, 4 middle: the button of a press or release, or the buttons held during a move.
int MouseButtonOf(const QMouseEvent* event);
// 1 Shift, 2 Ctrl, 4 Alt.
int ShiftOf(Qt::KeyboardModifiers modifiers);
// The key's virtual key code (38 up, 40 down, 33 page up, 13 enter, ...); 0 for keys the controls ignore.
int KeyCodeOf(const QKeyEvent* event);

} // namespace platform
