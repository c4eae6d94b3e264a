#pragma once
// The mouse pointer, moved by the program, and a control's tooltip shown at a point. Where the platform
// does not let a program move the pointer, the pointer stays and the tooltip still shows at the point.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>
#include <string>

class QWidget;

namespace platform {

// Moves the pointer to the pixel (x, y) of the widget; returns that point in screen coordinates.
QPoint MovePointer(QWidget& widget, int x, int y);
// Shows the text as the tooltip of the widget at a point in screen coordinates (nothing for an empty text).
void ShowToolTipAt(QWidget& widget, const QPoint& screen, const std::string& text);

// Where the pointer is, in screen pixels; tests place it with MovePointer.
QPoint PointerPosition();
// A point in screen pixels as the widget's client pixels.
QPoint ScreenToClient(const QWidget& widget, const QPoint& screen);
// Twips per screen pixel across and down.
QSize ScreenTwipsPerPixel();
// The part of the widget's screen that windows may cover (the whole screen less the panels), in screen
// pixels; a dialog placed by the program is kept inside it.
QRect ScreenAvailableArea(const QWidget* widget = nullptr);
// The window moved the least to lie inside the area; one larger than the area keeps its top left corner
// inside, so that its title and first controls stay in reach.
QRect MovedInside(const QRect& window, const QRect& area);

// Stands in for the screen's available area while it lives, so that placement near the screen's edges can be
// tested on any display.
class ScopedAvailableArea {
public:
    explicit ScopedAvailableArea(const QRect& area);
    ~ScopedAvailableArea();
    ScopedAvailableArea(const ScopedAvailableArea&) = delete;
    ScopedAvailableArea& operator=(const ScopedAvailableArea&) = delete;

private:
    std::optional<QRect> mPrevious;
};

} // namespace platform
