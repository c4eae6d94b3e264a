#pragma once
// The due times of the timers of one clock back end, shared by the back ends that drive timers themselves.
//
// A timer fires at Start + n * Interval. A timer is never fired again while its own tick is still running
// (a tick that waits or shows a modal box does not recurse into itself); the expiries it misses that way
// are dropped, and it goes on at the first point of its schedule after the tick returned. Timers due at
// the same time fire in the order in which they were started (enabled, restarted or given an interval),
// however often each has fired since.

#include <cstdint>
#include <map>
#include <optional>
#include <set>

#include "platform/system/Clock.h"

namespace platform {

class TimerSchedule {
public:
    using Id = std::uint64_t;
    struct Due {
        Id TimerId;
        Milliseconds At;
    };

    Id NewId() { return ++mLastId; }
    void Start(Id id, Timer& owner, Milliseconds now, Milliseconds interval);
    void Stop(Id id);

    int Count() const { return static_cast<int>(mEntries.size()); }
    // The earliest timer due at or before until whose tick is not running.
    std::optional<Due> Next(Milliseconds until) const;
    // The time the next timer falls due, -1 when none will.
    Milliseconds NextDue() const;
    // Fires the timer (it must be scheduled); clock supplies the time after its tick for the next due time.
    void Fire(Id id, ClockBackend& clock);

private:
    struct Entry {
        Timer* Owner = nullptr;
        Milliseconds DueAt = 0;
        Milliseconds Interval = 0;
        std::uint64_t Order = 0;
    };

    std::map<Id, Entry> mEntries;
    std::set<Id> mRunning;
    Id mLastId = 0;
    std::uint64_t mLastOrder = 0;
};

} // namespace platform
