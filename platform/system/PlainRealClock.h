#pragma once
// The real clock of programs without an event loop (the console uploader): the steady clock, and timers
// and posted calls that run whenever the program yields, sleeps or waits. They run only in the thread
// that made the clock; in any other thread (an upload worker) Sleep only sleeps and waits only look at
// their condition.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/system/Clock.h"
#include "platform/system/TimerSchedule.h"

namespace platform {

// The local wall-clock time from the system.
vb::DateTime LocalWallTime();

class PlainRealClock : public ClockBackend {
public:
    PlainRealClock() : mOwner(std::this_thread::get_id()) {}
    Milliseconds Now() override;
    double PreciseNow() override { return SteadyMilliseconds(); }
    vb::DateTime WallNow() override { return LocalWallTime(); }
    void Sleep(Milliseconds ms) override;
    void DoEvents() override;
    std::unique_ptr<TimerImpl> CreateTimer(Timer& owner) override;
    // May be called from any thread.
    void Post(std::function<void()> fn) override;
    bool WaitWhile(const std::function<bool()>& condition, Milliseconds limit) override;

private:
    class Impl;
    void FireDueTimers();
    void RunPosted();
    // Blocks until until (monotonic) at the latest, or until something is posted.
    void Block(Milliseconds until);

    bool OnOwnerThread() const { return std::this_thread::get_id() == mOwner; }

    std::thread::id mOwner;
    TimerSchedule mTimers;
    std::mutex mPostMutex;
    std::condition_variable mPosted;
    std::deque<std::function<void()>> mQueue;
};

} // namespace platform
