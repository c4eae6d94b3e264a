/*
 * Wraps the platform's window calls and settles a null window first, by raising an error or
 * returning a failure value.
 */
#include "framework/WindowHelpers.h"

#include <cmath>

#include "platform/runtime/VBError.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowFlags.h"

void SetClipChildren(QWidget* window) {
    if (!window) vb::Raise(vb::errObjectRequired, "SetClipChildren");
}

bool ScreenToClientTwips(QWidget* window, std::int32_t& x, std::int32_t& y) {
    if (!window) return false;
    // x and y go in as pixels and come back as twips, so both are read before either is
    // overwritten.
    const QPoint client = platform::ScreenToClient(*window, QPoint(x, y));
    // lround takes halves away from zero: 7.5 becomes 8 and -7.5 becomes -8.
    x = static_cast<std::int32_t>(std::lround(platform::PixelsToTwips(client.x())));
    y = static_cast<std::int32_t>(std::lround(platform::PixelsToTwips(client.y())));
    return true;
}

bool RemoveCloseMenu(QWidget* form) {
    if (!form) vb::Raise(vb::errObjectRequired, "RemoveCloseMenu");
    platform::SetCloseButtonShown(*form, false);
    return true;
}

std::int32_t SetAlwaysOnTop(QWidget* window, bool on) {
    if (!window) return 0;
    platform::SetStaysOnTop(*window, on);
    return on ? 1 : 0;
}
