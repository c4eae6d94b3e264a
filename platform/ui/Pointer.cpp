/*
 * Works with the pointer, tooltips and the screen area open to windows, converting between widget
 * and screen pixels. ScreenAvailableArea prefers the area set by a ScopedAvailableArea, then the
 * widget's screen, then the primary one, and gives a null rectangle if none is found.
 */
#include "platform/ui/Pointer.h"

#include <QCursor>
#include <QToolTip>
#include <QWidget>
#include <algorithm>

#include "platform/system/QtText.h"
#include "platform/ui/Screens.h"
#include "platform/ui/Twips.h"

namespace platform {

namespace {
std::optional<QRect>& AvailableAreaOverride() {
    static std::optional<QRect> area;
    return area;
}
} // namespace

QPoint MovePointer(QWidget& widget, int x, int y) {
    const QPoint screen = widget.mapToGlobal(QPoint(x, y));
    QCursor::setPos(screen);
    return screen;
}

void ShowToolTipAt(QWidget& widget, const QPoint& screen, const std::string& text) {
    if (text.empty()) return;
    QToolTip::showText(screen, ToQString(text), &widget);
}

QPoint PointerPosition() { return QCursor::pos(); }

QPoint ScreenToClient(const QWidget& widget, const QPoint& screen) { return widget.mapFromGlobal(screen); }

QSize ScreenTwipsPerPixel() { return QSize(kTwipsPerPixel, kTwipsPerPixel); }

QRect ScreenAvailableArea(const QWidget* widget) {
    if (AvailableAreaOverride()) return *AvailableAreaOverride();
    std::optional<ScreenArea> screen = widget ? ScreenAreaOf(*widget) : std::nullopt;
    if (!screen) screen = PrimaryScreenArea();
    return screen ? screen->Available : QRect();
}

QRect MovedInside(const QRect& window, const QRect& area) {
    if (!area.isValid()) return window;
    QRect moved = window;
    // QRect::right() is left + width - 1, hence the + 1. In an area from 0 to 999, a window 300
    // wide at 800 moves to 700; one 1200 wide would get -200, which the outer max lifts to 0.
    moved.moveLeft(std::max(area.left(), std::min(window.left(), area.right() + 1 - window.width())));
    moved.moveTop(std::max(area.top(), std::min(window.top(), area.bottom() + 1 - window.height())));
    return moved;
}

ScopedAvailableArea::ScopedAvailableArea(const QRect& area) : mPrevious(AvailableAreaOverride()) {
    AvailableAreaOverride() = area;
}

// Nested scopes must end in reverse order, each restoring what it found.
ScopedAvailableArea::~ScopedAvailableArea() { AvailableAreaOverride() = mPrevious; }

} // namespace platform
