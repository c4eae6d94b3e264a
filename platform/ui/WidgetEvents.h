#pragma once
// The events the toolkit hands a widget: mouse, keys, focus, close and children coming and going. A class
// of ours that overrides a widget's event handlers, or filters another widget's events, gets the event
// types here; the helpers below answer what the system's code asks of them, in its own units.

#include <QChildEvent>
#include <QCloseEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointF>

class QWidget;

namespace platform {

// Where the mouse event happened, in twips of the widget it went to.
QPointF TwipsPosition(const QMouseEvent& event);
// Whether the event is about the left button (a press or release of that button).
bool IsLeftButton(const QMouseEvent& event);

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
