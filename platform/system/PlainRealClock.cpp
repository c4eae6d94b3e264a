#include "platform/system/PlainRealClock.h"

#include <chrono>
#include <ctime>

namespace platform {

vb::DateTime LocalWallTime() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm tm{};
    localtime_r(&ts.tv_sec, &tm);
    vb::DateTime dt;
    dt.Year = tm.tm_year + 1900;
    dt.Month = tm.tm_mon + 1;
    dt.Day = tm.tm_mday;
    dt.Hour = tm.tm_hour;
    dt.Minute = tm.tm_min;
    dt.Second = tm.tm_sec > 59 ? 59 : tm.tm_sec;  // a leap second reads as the second before it
    dt.Millisecond = static_cast<int>(ts.tv_nsec / 1'000'000);
    return dt;
}

class PlainRealClock::Impl : public TimerImpl {
public:
    Impl(PlainRealClock& clock, Timer& owner) : mClock(clock), mOwner(owner), mId(clock.mTimers.NewId()) {}
    ~Impl() override { Stop(); }
    void Start(Milliseconds interval) override { mClock.mTimers.Start(mId, mOwner, mClock.Now(), interval); }
    void Stop() override { mClock.mTimers.Stop(mId); }

private:
    PlainRealClock& mClock;
    Timer& mOwner;
    TimerSchedule::Id mId;
};

Milliseconds PlainRealClock::Now() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::unique_ptr<TimerImpl> PlainRealClock::CreateTimer(Timer& owner) { return std::make_unique<Impl>(*this, owner); }

void PlainRealClock::Post(std::function<void()> fn) {
    {
        std::lock_guard lock(mPostMutex);
        mQueue.push_back(std::move(fn));
    }
    mPosted.notify_all();
}

void PlainRealClock::RunPosted() {
    // Only what was posted before this pass: a call that posts itself again runs at the next yield.
    std::size_t count;
    {
        std::lock_guard lock(mPostMutex);
        count = mQueue.size();
    }
    for (; count > 0; --count) {
        std::function<void()> fn;
        {
            std::lock_guard lock(mPostMutex);
            if (mQueue.empty()) return;
            fn = std::move(mQueue.front());
            mQueue.pop_front();
        }
        fn();
    }
}

void PlainRealClock::FireDueTimers() {
    // Only what is due at the start of the pass: a fired timer's next expiry lies after that time, so a tick
    // slower than its interval cannot hold the caller here.
    const Milliseconds now = Now();
    while (auto next = mTimers.Next(now)) mTimers.Fire(next->TimerId, *this);
}

void PlainRealClock::DoEvents() {
    if (!OnOwnerThread()) return;
    RunPosted();
    FireDueTimers();
    RunPumps();
}

void PlainRealClock::Block(Milliseconds until) {
    std::unique_lock lock(mPostMutex);
    const Milliseconds wait = until - Now();
    if (wait <= 0 || !mQueue.empty()) return;
    mPosted.wait_for(lock, std::chrono::milliseconds(wait), [&] { return !mQueue.empty(); });
}

void PlainRealClock::Sleep(Milliseconds ms) {
    // Nothing else would run this program's timers, so they keep running while it sleeps.
    const Milliseconds end = Now() + (ms > 0 ? ms : 0);
    if (!OnOwnerThread()) {
        if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return;
    }
    for (;;) {
        DoEvents();
        const Milliseconds now = Now();
        if (now >= end) return;
        Milliseconds until = end;
        const Milliseconds due = mTimers.NextDue();
        if (due >= 0 && due < until) until = due;
        Block(until);
    }
}

bool PlainRealClock::WaitWhile(const std::function<bool()>& condition, Milliseconds limit) {
    // The condition may be changed by another thread without any notice, so the wait looks again at short
    // intervals rather than only when a timer or a posted call wakes it.
    constexpr Milliseconds kPoll = 2;
    const Milliseconds start = Now();
    for (;;) {
        if (!condition()) return true;
        DoEvents();
        if (!condition()) return true;
        const Milliseconds now = Now();
        if (limit >= 0 && now - start >= limit) return false;
        Milliseconds until = now + kPoll;
        if (limit >= 0 && start + limit < until) until = start + limit;
        if (!OnOwnerThread()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(until - now));
            continue;
        }
        const Milliseconds due = mTimers.NextDue();
        if (due >= 0 && due < until) until = due;
        Block(until);
    }
}

} // namespace platform
