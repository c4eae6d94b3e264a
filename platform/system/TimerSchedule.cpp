/*
 * Keeps a due time for each started timer, picks the next one to fire and moves its due time on by
 * whole intervals. A driver asks Next for a due timer and passes its id to Fire, which marks it
 * running so that Next skips it during its own tick.
 */
#include "platform/system/TimerSchedule.h"

#include <limits>

#include "platform/system/Timer.h"

namespace platform {

void TimerSchedule::Start(Id id, Timer& owner, Milliseconds now, Milliseconds interval) {
    if (interval <= 0) {
        Stop(id);
        return;
    }
    // Starting again replaces the entry and gives it a new order number, which puts it behind
    // other timers due at the same time.
    mEntries[id] = Entry{&owner, now + interval, interval, ++mLastOrder};
}

void TimerSchedule::Stop(Id id) { mEntries.erase(id); }

std::optional<TimerSchedule::Due> TimerSchedule::Next(Milliseconds until) const {
    const Entry* best = nullptr;
    Id bestId = 0;
    for (const auto& [id, e] : mEntries) {
        if (e.DueAt > until || mRunning.count(id)) continue;
        if (!best || e.DueAt < best->DueAt || (e.DueAt == best->DueAt && e.Order < best->Order)) {
            best = &e;
            bestId = id;
        }
    }
    if (!best) return std::nullopt;
    return Due{bestId, best->DueAt};
}

Milliseconds TimerSchedule::NextDue() const {
    auto next = Next(std::numeric_limits<Milliseconds>::max());
    return next ? next->At : -1;
}

void TimerSchedule::Fire(Id id, ClockBackend& clock) {
    auto it = mEntries.find(id);
    if (it == mEntries.end()) return;
    Entry& e = it->second;
    Timer& owner = *e.Owner;
    e.DueAt += e.Interval;
    mRunning.insert(id);

    // The tick may stop, restart or destroy this very timer, and may move time on; only the id is safe
    // to use afterwards.
    struct Finish {
        TimerSchedule& Schedule;
        Id TimerId;
        ClockBackend& Clock;
        ~Finish() {
            Schedule.mRunning.erase(TimerId);
            auto found = Schedule.mEntries.find(TimerId);
            if (found == Schedule.mEntries.end()) return;
            Entry& entry = found->second;
            const Milliseconds now = Clock.Now();
            // With interval 100, due at 200 and a tick that ends at 350, this adds (150 / 100 + 1)
            // * 100 = 200, giving 400. Start refuses intervals of 0 or less, so the divisor is
            // positive.
            if (entry.DueAt <= now) entry.DueAt += ((now - entry.DueAt) / entry.Interval + 1) * entry.Interval;
        }
    } finish{*this, id, clock};
    owner.Fire();
}

} // namespace platform
