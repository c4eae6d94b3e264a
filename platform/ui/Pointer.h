#pragma once
// The mouse pointer, moved by the program, and a control's tooltip shown at a point. Where the platform
// does not let a program move the pointer, the pointer stays and the tooltip still shows at the point.

#include <QPoint>
#include <string>

class QWidget;

namespace platform {

// Moves the pointer to the pixel (x, y) of the widget; returns that point in screen coordinates.
QPoint MovePointer(QWidget& widget, int x, int y);
// Shows the text as the tooltip of the widget at a point in screen coordinates (nothing for an empty text).
void ShowToolTipAt(QWidget& widget, const QPoint& screen, const std::string& text);

} // namespace platform
