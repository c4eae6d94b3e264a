#pragma once
// The real back end of the windowed program: Qt's timers and event loop. Make it after the application
// object and install it with SetClockBackend; timers and posted calls run in the thread that made it.
// In another thread (the upload worker) DoEvents does nothing and waits only look at their condition.

#include <deque>
#include <memory>
#include <mutex>

#include "platform/system/Clock.h"

class QObject;

namespace platform {

class QtClock : public ClockBackend {
public:
    QtClock();
    ~QtClock() override;

    Milliseconds Now() override;
    double PreciseNow() override { return SteadyMilliseconds(); }
    vb::DateTime WallNow() override;
    // Blocks without handling events, as a blocking wait of the original does; what the windows have to
    // repaint is painted first, so that they stay current while the thread is blocked.
    void Sleep(Milliseconds ms) override;
    void DoEvents() override;
    std::unique_ptr<TimerImpl> CreateTimer(Timer& owner) override;
    // May be called from any thread.
    void Post(std::function<void()> fn) override;
    // On the clock's thread the wait sleeps until an event, a timer or its limit, costing nothing meanwhile.
    bool WaitWhile(const std::function<bool()>& condition, Milliseconds limit) override;
    // The longest a wait on the clock's thread sleeps before it looks at its condition again, for conditions
    // that change with no event; and the pause between looks of a wait in another thread, or while pumps
    // (which send no event) are installed.
    static constexpr Milliseconds kLookAgainMs = 20;
    static constexpr Milliseconds kPollMs = 2;
    // On the clock's thread.
    void HoldPostedCalls() override;
    void ReleasePostedCalls() override;
    // While held, the clock's own timers wait too.
    bool PostedCallsHeld() const { return mHolds > 0; }

private:
    bool OnOwnerThread() const;
    void WakeForPostedCall();
    void RunNextPostedCall();

    std::unique_ptr<QObject> mContext;  // the receiver of posted calls, in the clock's thread
    // Posted calls wait here in order; each wake-up from the event loop runs the first one.
    std::mutex mPostedMutex;
    std::deque<std::function<void()>> mPosted;
    int mHolds = 0;
    int mWakesHeld = 0;
};

// Paints at once what the windows of this thread have pending, handling no other event. Nothing in another
// thread than the application's.
void PaintPendingWindows();

} // namespace platform
