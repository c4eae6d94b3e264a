#pragma once
// Which widget has the keyboard focus, whether a window holds it, and work that waits until it does.

#include <functional>
#include <string>

class QWidget;

namespace platform {

// The widget of this program that has the keyboard focus, or null when none has it.
QWidget* FocusWidget();

// Whether the window is the active one and the window system's focus window too; the two arrive apart.
bool WindowHoldsFocus(const QWidget& window);

// Runs the work once the window holds the focus: at once when it does, else after the window has both the
// activation and the system's focus window and the focus they give has been handed out, for that hand-over
// hides a tool tip shown before it. The window is asked to activate. A wait under the same name on the same
// window is replaced, so that only the work asked for last is done; a window deleted first drops the work.
void RunWhenWindowHoldsFocus(QWidget& window, const std::string& name, std::function<void()> work);

} // namespace platform
