/*
 * Tells which thread code runs on and hands calls to an object's thread through Qt's event queue
 * or a timer.
 */
#include "platform/system/QtThreads.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <QTimer>

namespace platform {

bool OnUiThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

bool OnThreadOf(const QObject& object) { return QThread::currentThread() == object.thread(); }

void PostToThreadOf(QObject& object, std::function<void()> call) {
    // Queued even when the caller is already on that thread, so the call starts only after control
    // is back in the event loop.
    QMetaObject::invokeMethod(&object, std::move(call), Qt::QueuedConnection);
}

void CallOnThreadOfAndWait(QObject& object, std::function<void()> call) {
    QMetaObject::invokeMethod(&object, std::move(call), Qt::BlockingQueuedConnection);
}

void CallAfter(QObject& object, int milliseconds, std::function<void()> call) {
    QTimer::singleShot(milliseconds, &object, std::move(call));
}

} // namespace platform
