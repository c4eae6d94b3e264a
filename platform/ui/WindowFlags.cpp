#include "platform/ui/WindowFlags.h"

#include <QWidget>

namespace platform {

void SetCloseButtonShown(QWidget& window, bool shown) {
    const bool visible = window.isVisible();
    window.setWindowFlag(Qt::CustomizeWindowHint, true);
    window.setWindowFlag(Qt::WindowCloseButtonHint, shown);
    // Changing window flags hides a shown window.
    if (visible) window.show();
}

void SetStaysOnTop(QWidget& window, bool on) {
    const bool visible = window.isVisible();
    const QRect geometry = window.geometry();
    window.setWindowFlag(Qt::WindowStaysOnTopHint, on);
    window.setGeometry(geometry);
    // Changing window flags hides a shown window.
    if (visible) window.show();
}

} // namespace platform
