/*
 * Work that must wait for focus is held by a watcher that is a child of the window. Activation and
 * focus-window changes both lead to one check, and the first that finds both conditions met posts
 * the work, after which the watcher deletes itself.
 */
#include "platform/ui/Focus.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include "platform/system/QtText.h"
#include "platform/system/QtThreads.h"

namespace platform {

QWidget* FocusWidget() { return QApplication::focusWidget(); }

namespace {

class FocusWatcher : public QObject {
public:
    FocusWatcher(QWidget& window, std::function<void()> work)
        : QObject(&window), mWindow(window), mWork(std::move(work)) {
        window.installEventFilter(this);
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] { Check(); });
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate) Check();
        return false;
    }

private:
    void Check() {
        if (mDone || !WindowHoldsFocus(mWindow)) return;
        // The focusWindowChanged connection lives until the watcher is deleted, so this flag keeps
        // a later change from posting the work twice.
        mDone = true;
        mWindow.removeEventFilter(this);
        // An event filter runs before the window handles its own activation, hence the post.
        PostToThreadOf(*this, [this] {
            mWork();
            deleteLater();
        });
    }

    QWidget& mWindow;
    std::function<void()> mWork;
    bool mDone = false;
};

} // namespace

bool WindowHoldsFocus(const QWidget& window) {
    return window.isActiveWindow() && QGuiApplication::focusWindow() == window.windowHandle();
}

void RunWhenWindowHoldsFocus(QWidget& window, const std::string& name, std::function<void()> work) {
    if (WindowHoldsFocus(window)) {
        work();
        return;
    }
    const QString watcherName = ToQString(name);
    delete window.findChild<QObject*>(watcherName, Qt::FindDirectChildrenOnly);
    auto* watcher = new FocusWatcher(window, std::move(work));
    watcher->setObjectName(watcherName);
    // Requested last, so the watcher is already listening when activation arrives.
    window.activateWindow();
}

} // namespace platform
