#pragma once
// The threads of the event loop: whether code runs on the application's thread or on an object's, and
// calls handed to an object's thread (queued, waited for, or after a delay). A call handed to an object is
// dropped when the object goes first.

#include <functional>

class QObject;

namespace platform {

// True on the thread of the application object; false on any other, and when there is no application.
bool OnUiThread();
// True on the thread the object lives in.
bool OnThreadOf(const QObject& object);

// Runs the call on the object's thread when its event loop comes round to it.
void PostToThreadOf(QObject& object, std::function<void()> call);
// Runs the call on the object's thread and waits until it has run; not from that thread itself.
void CallOnThreadOfAndWait(QObject& object, std::function<void()> call);
// Runs the call on the object's thread once the delay in real milliseconds has passed.
void CallAfter(QObject& object, int milliseconds, std::function<void()> call);

} // namespace platform
