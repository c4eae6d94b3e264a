#include "platform/ui/Pointer.h"

#include <QCursor>
#include <QToolTip>
#include <QWidget>

#include "platform/system/QtText.h"

namespace platform {

QPoint MovePointer(QWidget& widget, int x, int y) {
    const QPoint screen = widget.mapToGlobal(QPoint(x, y));
    QCursor::setPos(screen);
    return screen;
}

void ShowToolTipAt(QWidget& widget, const QPoint& screen, const std::string& text) {
    if (text.empty()) return;
    QToolTip::showText(screen, ToQString(text), &widget);
}

} // namespace platform
