#pragma once
// The real back end of the windowed program: Qt's timers and event loop. Make it after the application
// object and install it with SetClockBackend; timers and posted calls run in the thread that made it.
// In another thread (the upload worker) DoEvents does nothing and waits only look at their condition.

#include <memory>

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
    // Blocks without handling events, as a blocking wait of the original does.
    void Sleep(Milliseconds ms) override;
    void DoEvents() override;
    std::unique_ptr<TimerImpl> CreateTimer(Timer& owner) override;
    // May be called from any thread.
    void Post(std::function<void()> fn) override;
    bool WaitWhile(const std::function<bool()>& condition, Milliseconds limit) override;

private:
    bool OnOwnerThread() const;

    std::unique_ptr<QObject> mContext;  // the receiver of posted calls, in the clock's thread
};

} // namespace platform
