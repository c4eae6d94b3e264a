#pragma once
// A pointer to a window or other object that turns null when the object is destroyed, for whoever holds one
// that may go away first (a dialog closed by its user, a control its form deleted). It reads and tests like
// a plain pointer.

#include <QPointer>

namespace platform {

template <class T>
using Guarded = QPointer<T>;

} // namespace platform
