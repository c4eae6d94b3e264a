#pragma once
// The screens a window shows on, in screen pixels, as they are (the area a placed dialog is kept inside,
// which tests can stand in for, is Pointer.h's ScreenAvailableArea).

#include <QRect>
#include <optional>

class QWidget;

namespace platform {

struct ScreenArea {
    QRect Whole;
    QRect Available; // less the panels: the part windows may cover
};

// The primary screen; nothing when there is none (no display at all).
std::optional<ScreenArea> PrimaryScreenArea();
// The screen the widget shows on; nothing when it is on none yet.
std::optional<ScreenArea> ScreenAreaOf(const QWidget& widget);

} // namespace platform
