#pragma once
// The toolkit's widget and the events it hands a widget: mouse, keys, focus, close and children coming and
// going. A class of ours that overrides a widget's event handlers, or filters another widget's events, gets
// the widget and event types here (the mouse's buttons and position in our units: MouseButtons.h).

#include <QChildEvent>
#include <QCloseEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace platform {

// The widget that came or went, for an event of a child added or removed that is a widget; null for any
// other event.
QWidget* ChildWidgetOf(QEvent& event);
// Whether the event tells of a child added (true) or removed (false); only for ChildWidgetOf's events.
bool IsChildAdded(const QEvent& event);

// The widget's own handling of the event, past every event filter; true when the widget took it.
bool HandleOwnEvent(QWidget& widget, QEvent& event);
// Delivers the event to the widget at once, through its event filters.
void SendEvent(QWidget& widget, QEvent& event);

} // namespace platform
