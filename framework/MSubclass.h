#pragma once
// Window subclassing: any object (an ISubclass) receives chosen messages of any widget before or after the
// widget's own handling. A widget is subclassed once, by one event filter, however many messages and handlers
// are attached; the handlers of one message are called in the order they attached. All bookkeeping lives in the
// widget's dynamic properties (n is the widget's number in decimal, m the message number, i from 1):
//   "n"        the widget is subclassed (the event filter that replaced its own handling)
//   "Cn"       the number of message-and-handler pairs attached to the widget
//   "n#mC"     the number of handlers of message m
//   "n#m#i"    the i-th handler of message m (not owned)
//
// Messages: WindowMessageEvent carries any message number (SendWindowMessage sends one; numbers from WM_USER
// up are the program's own). Of the system's messages, WM_PARENTNOTIFY is raised when a child widget joins the
// widget (wParam WM_CREATE) or is moved to another parent (WM_DESTROY), lParam the child; a child that is
// deleted is no widget any more by the time its parent hears of it, and is not reported. The widget's
// "previous window procedure" is its own event().
//
// Errors of AttachMessage carry the object-error base (0x80040000 OR the code) and the source
// "<program>.WindowProc". A window of another process does not exist here.

#include <cstdint>

#include "framework/ISubclass.h"

class QWidget;

constexpr std::int32_t WM_CREATE = 1;
constexpr std::int32_t WM_DESTROY = 2;
constexpr std::int32_t WM_PARENTNOTIFY = 528;
constexpr std::int32_t WM_USER = 1024;

constexpr std::int32_t vbObjectError = static_cast<std::int32_t>(0x80040000u);
enum SubclassError : std::int32_t {
    errCantSubclass = 13081,        // "Can't subclass window"
    errAlreadyHandled = 13082,      // "Message already handled by another class"
    errInvalidWindow = 13083,       // "Invalid window"
    errExternalWindow = 13084,      // "Can't modify external window"
};

// Attaching the same handler to the same message twice raises 13082; a null window 13083; a widget that
// cannot be filtered from here (another thread's) 13081. A failed attach changes nothing.
void AttachMessage(ISubclass* handler, QWidget* hwnd, std::int32_t msg);
// Never fails; a pair that is not attached changes nothing.
void DetachMessage(ISubclass* handler, QWidget* hwnd, std::int32_t msg);
// The message of the dispatch in progress (the last one once it is over).
std::int32_t CurrentMessage();
// The window's own handling of a message, for a handler that consumes it and still passes it on; 0 outside a
// dispatch.
std::int32_t CallOldWindowProc(QWidget* hwnd, std::int32_t iMsg, std::intptr_t wParam, std::intptr_t lParam);
// The dispatch of one message through a subclassed widget's handlers.
std::int32_t SubclassWindowProc(QWidget* hwnd, std::int32_t iMsg, std::intptr_t wParam, std::intptr_t lParam);
// Delivers a message to a widget as the system would, through its handlers when it is subclassed; returns the
// result. 0 for a null widget.
std::int32_t SendWindowMessage(QWidget* hwnd, std::int32_t msg, std::intptr_t wParam, std::intptr_t lParam);
// Queues a message for a widget and returns at once: the event loop (the clock's posted calls) delivers it
// later as SendWindowMessage does, through its handlers when it is subclassed. A widget that is gone by then
// receives nothing. False for a null widget.
bool PostWindowMessage(QWidget* hwnd, std::int32_t msg, std::intptr_t wParam, std::intptr_t lParam);
