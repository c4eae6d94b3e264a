#include "platform/system/QtClock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <exception>
#include <thread>

#include <sys/timerfd.h>
#include <unistd.h>

#include "platform/system/EventGuard.h"
#include "platform/system/PlainRealClock.h"
#include "platform/system/Timer.h"

namespace platform {

namespace {

// Qt rounds every timer's wait up to a whole millisecond and counts the next one from when the previous
// tick's handling ended, so a 1 ms timer ticked every 1.1 to 1.3 ms: a transport taking a line a tick read
// a device's dump a fifth slower than its pace. Short intervals therefore run on a kernel timer that keeps
// its own grid, on whole milliseconds of the monotonic clock so that every such timer wakes the loop at
// the same moment; longer ones, where a millisecond does not count, stay Qt's.
constexpr Milliseconds kKernelTimerBelowMs = 20;

class QtTimerImpl : public TimerImpl {
public:
    QtTimerImpl(Timer& owner, const QtClock& clock) : mOwner(owner), mClock(clock), mTimer(new QTimer) {
        mTimer->setTimerType(Qt::PreciseTimer);
        QObject::connect(mTimer, &QTimer::timeout, [this, alive = mAlive] { Tick(alive); });
    }
    ~QtTimerImpl() override {
        *mAlive = false;
        mTimer->stop();
        // A timer destroyed from its own tick is still inside the timer's signal: let Qt delete it later.
        if (mInTick) {
            mTimer->disconnect();
            mTimer->deleteLater();
            if (mNotifier) {
                mNotifier->setEnabled(false);
                mNotifier->disconnect();
                mNotifier->deleteLater();
            }
        } else {
            delete mTimer;
            delete mNotifier;
        }
        if (mKernelTimer >= 0) close(mKernelTimer);
    }
    void Start(Milliseconds interval) override {
        if (interval < kKernelTimerBelowMs && StartKernelTimer(interval)) {
            mTimer->stop();
            return;
        }
        StopKernelTimer();
        mTimer->start(std::chrono::milliseconds(interval));
    }
    void Stop() override {
        mTimer->stop();
        StopKernelTimer();
    }

private:
    void Tick(const std::shared_ptr<bool>& alive) {
        mInTick = true;
        RunGuarded("timer", mOwner.Name(), [&] { mOwner.Fire(); });
        if (*alive) mInTick = false;
    }

    bool StartKernelTimer(Milliseconds interval) {
        if (mKernelTimer < 0) {
            mKernelTimer = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
            if (mKernelTimer < 0) return false;
            mNotifier = new QSocketNotifier(mKernelTimer, QSocketNotifier::Read);
            QObject::connect(mNotifier, &QSocketNotifier::activated, [this, alive = mAlive] {
                // Qt keeps its timers out of the moments the posted calls are held (a window's exposure), but
                // not a descriptor's notifier: the expiry waits for the hold's end.
                if (mClock.PostedCallsHeld()) return;
                // Expiries missed while a tick ran, or while the loop was busy, are dropped: one tick for all.
                std::uint64_t expiries = 0;
                if (read(mKernelTimer, &expiries, sizeof expiries) != sizeof expiries || mInTick) return;
                Tick(alive);
            });
        }
        // The first expiry is a whole interval away at least, on the next whole millisecond after that.
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const std::int64_t nowNs = std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
        const std::int64_t firstNs = (nowNs + interval * 1'000'000 + 999'999) / 1'000'000 * 1'000'000;
        itimerspec spec{};
        spec.it_value = {static_cast<time_t>(firstNs / 1'000'000'000), static_cast<long>(firstNs % 1'000'000'000)};
        spec.it_interval = {static_cast<time_t>(interval / 1000), static_cast<long>(interval % 1000 * 1'000'000)};
        if (timerfd_settime(mKernelTimer, TFD_TIMER_ABSTIME, &spec, nullptr) != 0) return false;
        mNotifier->setEnabled(true);
        return true;
    }

    void StopKernelTimer() {
        if (mKernelTimer < 0) return;
        const itimerspec off{};
        timerfd_settime(mKernelTimer, 0, &off, nullptr);
        // An expiry that came before the stop is not handed on.
        std::uint64_t expiries = 0;
        (void)!read(mKernelTimer, &expiries, sizeof expiries);
        mNotifier->setEnabled(false);
    }

    Timer& mOwner;
    const QtClock& mClock;
    QTimer* mTimer;
    int mKernelTimer = -1;
    QSocketNotifier* mNotifier = nullptr;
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

std::unique_ptr<TimerImpl> QtClock::CreateTimer(Timer& owner) { return std::make_unique<QtTimerImpl>(owner, *this); }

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
