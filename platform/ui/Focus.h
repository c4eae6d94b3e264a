#pragma once
// Which widget has the keyboard focus.

class QWidget;

namespace platform {

// The widget of this program that has the keyboard focus, or null when none has it.
QWidget* FocusWidget();

} // namespace platform
