#pragma once
// Work that must not run inside the handler that asks for it, such as a redraw that several changes of one
// event share: it runs from the event loop once the current event is done.

#include <functional>

class QObject;

namespace platform {

// Runs the work from the event loop, after what is being handled now; dropped when the owner is deleted first.
void RunLater(QObject& owner, std::function<void()> work);

} // namespace platform
