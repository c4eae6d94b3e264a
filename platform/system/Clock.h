#pragma once
// Time, yielding and waiting. All timing of the program goes through here so that tests can run it on a
// virtual clock (time moves only when advanced) and the program on the real one.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/runtime/DateTime.h"

namespace platform {

using Milliseconds = std::int64_t;

class Timer;

// The part of a timer that a back end drives.
class TimerImpl {
public:
    virtual ~TimerImpl() = default;
    // (Re)starts counting down Interval from now; the back end calls Timer::Fire at each expiry.
    virtual void Start(Milliseconds interval) = 0;
    virtual void Stop() = 0;
};

class ClockBackend {
public:
    virtual ~ClockBackend() = default;

    virtual Milliseconds Now() = 0;        // monotonic, from an arbitrary origin
    // The same clock to a fraction of a millisecond where the back end can tell (the real ones): what paces
    // a simulated line byte by byte. Now() is its whole milliseconds.
    virtual double PreciseNow() { return static_cast<double>(Now()); }
    virtual vb::DateTime WallNow() = 0;    // local wall-clock date and time
    virtual void Sleep(Milliseconds ms) = 0;
    virtual void DoEvents() = 0;           // yield: run what is waiting (events, posted calls, pumps)
    virtual std::unique_ptr<TimerImpl> CreateTimer(Timer& owner) = 0;

    // Runs fn later, from the event loop (never inside the caller).
    virtual void Post(std::function<void()> fn) = 0;

    // Waits while condition() holds, yielding to the event loop. limit < 0 means no limit.
    // Returns true when the condition cleared, false when the limit was reached.
    virtual bool WaitWhile(const std::function<bool()>& condition, Milliseconds limit) = 0;

    // While a hold lasts, posted calls wait, those posted before it began as well; they run in the order they
    // were posted once the last hold ends. For the moments the program lets the window system paint a
    // window without running any work of its own. A back end whose posted calls only run from its own
    // yields and waits needs nothing here.
    virtual void HoldPostedCalls() {}
    virtual void ReleasePostedCalls() {}

    // Pumps are called on every DoEvents (in-process peers, Qt's event processing in tests). A pump is not
    // called again while it is itself running (a pump that yields does not recurse into itself).
    using PumpId = int;
    PumpId AddPump(std::function<void()> pump);
    void RemovePump(PumpId id);

protected:
    void RunPumps();
    bool HasPumps() const { return !mPumps.empty(); }

private:
    struct Pump {
        PumpId Id = 0;
        std::function<void()> Fn;
        bool Running = false;
    };
    std::vector<std::shared_ptr<Pump>> mPumps;
    PumpId mNextPump = 1;
};

// The back end in use. Until one is installed, a real back end without an event loop is used.
ClockBackend& Clock();
// The same, shared: what a timer holds on to so that its back end outlives it.
std::shared_ptr<ClockBackend> CurrentClockBackend();
// Installs a back end and returns the previous one. Timers keep the back end they were made on.
std::shared_ptr<ClockBackend> SetClockBackend(std::shared_ptr<ClockBackend> backend);

// Installs a back end for a scope and puts the previous one back.
class ScopedClockBackend {
public:
    explicit ScopedClockBackend(std::shared_ptr<ClockBackend> backend)
        : mPrevious(SetClockBackend(std::move(backend))) {}
    ~ScopedClockBackend() { SetClockBackend(mPrevious); }
    ScopedClockBackend(const ScopedClockBackend&) = delete;
    ScopedClockBackend& operator=(const ScopedClockBackend&) = delete;

private:
    std::shared_ptr<ClockBackend> mPrevious;
};

// Holds the posted calls of the back end in use for a scope.
class ScopedPostedCallsHold {
public:
    ScopedPostedCallsHold() : mBackend(CurrentClockBackend()) { mBackend->HoldPostedCalls(); }
    ~ScopedPostedCallsHold() { mBackend->ReleasePostedCalls(); }
    ScopedPostedCallsHold(const ScopedPostedCallsHold&) = delete;
    ScopedPostedCallsHold& operator=(const ScopedPostedCallsHold&) = delete;

private:
    std::shared_ptr<ClockBackend> mBackend;
};

// Shorthands for the back end in use.
inline Milliseconds TickCount() { return Clock().Now(); }
inline double PreciseTickCount() { return Clock().PreciseNow(); }
inline vb::DateTime Now() { return Clock().WallNow(); }
inline void Sleep(Milliseconds ms) { Clock().Sleep(ms); }
inline void DoEvents() { Clock().DoEvents(); }
inline void Post(std::function<void()> fn) { Clock().Post(std::move(fn)); }
inline bool WaitWhile(const std::function<bool()>& condition, Milliseconds limit) {
    return Clock().WaitWhile(condition, limit);
}

// The real back ends' clock: the system's monotonic clock, in milliseconds with their fraction.
double SteadyMilliseconds();

// A real back end without an event loop (console programs): timers fire from DoEvents, Sleep and waits.
std::shared_ptr<ClockBackend> CreatePlainRealClock();

} // namespace platform
