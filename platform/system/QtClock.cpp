#include "platform/system/QtClock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <thread>

#include "platform/system/EventGuard.h"
#include "platform/system/PlainRealClock.h"
#include "platform/system/Timer.h"

namespace platform {

namespace {

class QtTimerImpl : public TimerImpl {
public:
    explicit QtTimerImpl(Timer& owner) : mTimer(new QTimer) {
        mTimer->setTimerType(Qt::PreciseTimer);
        QObject::connect(mTimer, &QTimer::timeout, [this, &owner, alive = mAlive] {
            mInTick = true;
            RunGuarded("timer", owner.Name(), [&] { owner.Fire(); });
            if (*alive) mInTick = false;
        });
    }
    ~QtTimerImpl() override {
        *mAlive = false;
        mTimer->stop();
        // A timer destroyed from its own tick is still inside the timer's signal: let Qt delete it later.
        if (mInTick) {
            mTimer->disconnect();
            mTimer->deleteLater();
        } else {
            delete mTimer;
        }
    }
    void Start(Milliseconds interval) override { mTimer->start(std::chrono::milliseconds(interval)); }
    void Stop() override { mTimer->stop(); }

private:
    QTimer* mTimer;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
    bool mInTick = false;
};

} // namespace

QtClock::QtClock() : mContext(std::make_unique<QObject>()) {}

QtClock::~QtClock() = default;

Milliseconds QtClock::Now() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

vb::DateTime QtClock::WallNow() { return LocalWallTime(); }

void PaintPendingWindows() {
    auto* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) return;
    // A widget's repaint request is a posted event of its own kind: only those are sent.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

void QtClock::Sleep(Milliseconds ms) {
    if (OnOwnerThread()) PaintPendingWindows();
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool QtClock::OnOwnerThread() const { return QThread::currentThread() == mContext->thread(); }

void QtClock::DoEvents() {
    if (!OnOwnerThread()) return;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    RunPumps();
}

std::unique_ptr<TimerImpl> QtClock::CreateTimer(Timer& owner) { return std::make_unique<QtTimerImpl>(owner); }

void QtClock::Post(std::function<void()> fn) {
    {
        std::lock_guard lock(mPostedMutex);
        mPosted.push_back(std::move(fn));
    }
    WakeForPostedCall();
}

void QtClock::WakeForPostedCall() {
    QMetaObject::invokeMethod(mContext.get(), [this] { RunNextPostedCall(); }, Qt::QueuedConnection);
}

void QtClock::RunNextPostedCall() {
    if (mHolds > 0) {
        ++mWakesHeld;
        return;
    }
    std::function<void()> fn;
    {
        std::lock_guard lock(mPostedMutex);
        if (mPosted.empty()) return;
        fn = std::move(mPosted.front());
        mPosted.pop_front();
    }
    RunGuarded("posted call", {}, fn);
}

void QtClock::HoldPostedCalls() { ++mHolds; }

void QtClock::ReleasePostedCalls() {
    if (mHolds == 0 || --mHolds > 0) return;
    // The calls held keep their places at the front of the queue; each gets its wake-up back.
    for (; mWakesHeld > 0; --mWakesHeld) WakeForPostedCall();
}

bool QtClock::WaitWhile(const std::function<bool()>& condition, Milliseconds limit) {
    const Milliseconds start = Now();
    auto left = [&]() -> Milliseconds { return limit < 0 ? -1 : std::max<Milliseconds>(0, limit - (Now() - start)); };
    if (!OnOwnerThread()) {
        // No event loop of ours runs here (the upload worker): only the condition can be looked at.
        for (;;) {
            if (!condition()) return true;
            const Milliseconds rest = left();
            if (rest == 0) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(rest < 0 ? kPollMs : std::min(rest, kPollMs)));
        }
    }
    // The thread sleeps in the event loop until something happens: a byte on a port or a socket (their
    // notifiers), a timer, a posted call, a window event, or the end of the limit. Pumps send no event, so
    // while one is installed the wait looks again after a short pause; and a condition that some code
    // changes without any event still ends the wait within kLookAgainMs.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    for (;;) {
        if (!condition()) return true;
        DoEvents();
        if (!condition()) return true;
        const Milliseconds rest = left();
        if (rest == 0) return false;
        Milliseconds pause = HasPumps() ? kPollMs : kLookAgainMs;
        if (rest > 0 && rest < pause) pause = rest;
        wake.start(std::chrono::milliseconds(pause));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        wake.stop();
    }
}

} // namespace platform
