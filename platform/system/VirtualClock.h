#pragma once
// The test back end: time moves only when a test or a wait advances it; timers fire in due order
// (ties in the order they were started), posted calls and pumps run on DoEvents.
// A tick may itself advance, wait or yield; a timer is not fired again while its own tick runs.
// For the user-interface thread only, except Post, which any thread may call.

#include <deque>
#include <memory>
#include <mutex>

#include "platform/system/Clock.h"
#include "platform/system/TimerSchedule.h"

namespace platform {

class VirtualClock : public ClockBackend, public std::enable_shared_from_this<VirtualClock> {
public:
    VirtualClock();
    ~VirtualClock() override;

    Milliseconds Now() override { return mNow; }
    vb::DateTime WallNow() override;
    void Sleep(Milliseconds ms) override { Advance(ms); }
    void DoEvents() override;
    std::unique_ptr<TimerImpl> CreateTimer(Timer& owner) override;
    void Post(std::function<void()> fn) override;
    // Runs posted calls and pumps, then advances to the next due timer or the limit, until the condition
    // clears. With no limit and nothing that could ever change, throws std::logic_error instead of hanging.
    bool WaitWhile(const std::function<bool()>& condition, Milliseconds limit) override;

    // Moves time forward by ms, firing every timer that falls due on the way, each at its due time.
    // Posted calls and pumps run before each timer fires and once more at the end.
    // Moving backwards throws std::invalid_argument.
    void Advance(Milliseconds ms);
    void AdvanceTo(Milliseconds t);
    // Runs posted calls (and what they post) and the pumps, without moving time.
    void RunPending();

    // The wall clock at monotonic time 0; it moves with the monotonic time.
    void SetWallTime(const vb::DateTime& at);

    // Number of enabled timers, and the time the next one falls due (-1 when none).
    int ActiveTimerCount() const;
    Milliseconds NextDue() const;

private:
    class Impl;
    friend class Impl;
    bool FireNextDue(Milliseconds until);
    bool RunPosted();
    bool HasPosted();

    Milliseconds mNow = 0;
    std::int64_t mWallOriginMs = 0;  // wall clock at monotonic 0, in milliseconds of automation-date time
    TimerSchedule mTimers;
    std::mutex mPostMutex;
    std::deque<std::function<void()>> mPosted;
};

} // namespace platform
