/*
 * Posts work to the owner's thread.
 */
#include "platform/ui/RunLater.h"

#include <QMetaObject>
#include <QObject>

namespace platform {

void RunLater(QObject& owner, std::function<void()> work) {
    // Without the queued type, a same-thread call would run at once.
    QMetaObject::invokeMethod(&owner, std::move(work), Qt::QueuedConnection);
}

} // namespace platform
