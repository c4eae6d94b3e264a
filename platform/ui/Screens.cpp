/*
 * Both lookups pass their screen to AreaOf, which turns Qt's null screen pointer into an empty
 * optional, so callers test the result and never handle a pointer.
 */
#include "platform/ui/Screens.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace platform {

namespace {

std::optional<ScreenArea> AreaOf(const QScreen* screen) {
    if (!screen) return std::nullopt;
    return ScreenArea{screen->geometry(), screen->availableGeometry()};
}

} // namespace

std::optional<ScreenArea> PrimaryScreenArea() { return AreaOf(QGuiApplication::primaryScreen()); }

std::optional<ScreenArea> ScreenAreaOf(const QWidget& widget) { return AreaOf(widget.screen()); }

} // namespace platform
