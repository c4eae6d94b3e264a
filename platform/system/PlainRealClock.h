#pragma once
// The real clock of programs without an event loop (the console uploader): the steady clock, and timers
// and posted calls that run whenever the program yields, sleeps or waits.

#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/system/Clock.h"
#include "platform/system/TimerSchedule.h"

namespace platform {

// The local wall-clock time from the system.
vb::DateTime LocalWallTime();

class PlainRealClock : public ClockBackend {
public:
    Milliseconds Now() override;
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

    TimerSchedule mTimers;
    std::mutex mPostMutex;
    std::condition_variable mPosted;
    std::deque<std::function<void()>> mQueue;
};

} // namespace platform
