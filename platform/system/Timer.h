#pragma once
// A repeating timer with the timer control's members: Interval in milliseconds, Enabled, and the Tick event.
// An Interval of 0 never fires. Setting Interval (while enabled) or enabling restarts the count-down;
// enabling a timer that is already enabled changes nothing (Restart starts it anew).

#include <memory>
#include <string>

#include "platform/runtime/Event.h"
#include "platform/system/Clock.h"

namespace platform {

class Timer {
public:
    explicit Timer(std::string name = {});
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    const std::string& Name() const { return mName; }

    Milliseconds Interval() const { return mInterval; }
    void SetInterval(Milliseconds interval);

    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);

    // Disables and enables again: the count-down starts anew.
    void Restart();

    vb::Event<> Tick;

    // Called by the back end at each expiry.
    void Fire();

private:
    void Apply();

    std::string mName;
    Milliseconds mInterval = 0;
    bool mEnabled = false;
    std::shared_ptr<ClockBackend> mBackend;  // the back end the timer was made on stays alive with it
    std::unique_ptr<TimerImpl> mImpl;
};

} // namespace platform
