/*
 * Sorts out child events and passes events to a widget, either directly or through Qt's delivery.
 */
#include "platform/ui/WidgetEvents.h"

#include <QCoreApplication>
#include <QWidget>

namespace platform {

QWidget* ChildWidgetOf(QEvent& event) {
    if (event.type() != QEvent::ChildAdded && event.type() != QEvent::ChildRemoved) return nullptr;
    QObject* child = static_cast<QChildEvent&>(event).child();
    if (!child || !child->isWidgetType()) return nullptr;
    return static_cast<QWidget*>(child);
}

bool IsChildAdded(const QEvent& event) { return event.type() == QEvent::ChildAdded; }

// QWidget::event is protected but QObject::event is public; the call is virtual, so the widget's
// own override still runs.
bool HandleOwnEvent(QWidget& widget, QEvent& event) { return static_cast<QObject&>(widget).event(&event); }

void SendEvent(QWidget& widget, QEvent& event) { QCoreApplication::sendEvent(&widget, &event); }

} // namespace platform
