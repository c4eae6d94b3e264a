#include "framework/WindowHelpers.h"

#include <QWidget>
#include <cmath>

#include "platform/runtime/VBError.h"
#include "platform/ui/Twips.h"

void SetClipChildren(QWidget* window) {
    if (!window) vb::Raise(vb::errObjectRequired, "SetClipChildren");
}

bool ScreenToClientTwips(QWidget* window, std::int32_t& x, std::int32_t& y) {
    if (!window) return false;
    QPoint client = window->mapFromGlobal(QPoint(x, y));
    x = static_cast<std::int32_t>(std::lround(platform::PixelsToTwips(client.x())));
    y = static_cast<std::int32_t>(std::lround(platform::PixelsToTwips(client.y())));
    return true;
}

bool RemoveCloseMenu(QWidget* form) {
    if (!form) vb::Raise(vb::errObjectRequired, "RemoveCloseMenu");
    bool visible = form->isVisible();
    form->setWindowFlag(Qt::CustomizeWindowHint, true);
    form->setWindowFlag(Qt::WindowCloseButtonHint, false);
    // Changing window flags hides a shown window.
    if (visible) form->show();
    return true;
}

std::int32_t SetAlwaysOnTop(QWidget* window, bool on) {
    if (!window) return 0;
    const bool visible = window->isVisible();
    const QRect geometry = window->geometry();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    window->setGeometry(geometry);
    // Changing window flags hides a shown window.
    if (visible) window->show();
    return on ? 1 : 0;
}
