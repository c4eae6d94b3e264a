#pragma once
// The toolkit's dialog window, the base of a dialog of ours that is no form: a library's dialog shown over
// a window of its caller. It runs its own modal loop (exec) and ends with done, accept or reject; its
// paint and close handlers take the events of WidgetEvents.h and Painting.h.

#include <QDialog>

namespace platform {

using DialogWindow = QDialog;

} // namespace platform
