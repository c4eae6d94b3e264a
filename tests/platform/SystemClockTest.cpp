// The virtual clock and timers: due order, re-entrant ticks, waits; and the plain real clock.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/system/Clock.h"
#include "platform/system/Timer.h"
#include "platform/system/VirtualClock.h"

namespace {

using platform::Milliseconds;
using platform::Timer;

// The cast is not checked at run time, so call this only while the current back end is a
// VirtualClock. The expected times in the tests also need that clock to begin at 0.
platform::VirtualClock& Virtual() { return static_cast<platform::VirtualClock&>(platform::Clock()); }

// Records every tick as (timer name, time of the tick).
struct TickLog {
    std::vector<std::pair<std::string, Milliseconds>> Ticks;
    // The handler keeps the address of this log and of the timer, so neither may move or go away
    // while the timer can still tick.
    void Watch(Timer& t) {
        t.Tick.Connect([this, &t] { Ticks.emplace_back(t.Name(), platform::TickCount()); });
    }
    std::vector<Milliseconds> TimesOf(const std::string& name) const {
        std::vector<Milliseconds> times;
        for (const auto& [n, at] : Ticks) {
            if (n == name) times.push_back(at);
        }
        return times;
    }
};

// The countdown runs from the clock's time at this call. Among timers due at the same moment, the
// order of these calls decides which fires first.
void Start(Timer& t, Milliseconds interval) {
    t.SetInterval(interval);
    t.SetEnabled(true);
}

TEST(SystemVirtualClock, TimersFireInDueOrderEachAtItsTime) {
    Timer slow("slow"), fast("fast"), mid("mid");
    TickLog log;
    for (Timer* t : {&slow, &fast, &mid}) log.Watch(*t);
    Start(slow, 10'000);
    Start(fast, 100);
    Start(mid, 250);

    Virtual().Advance(10'000);

    // An assertion that ends the test, because the indexing below needs at least three entries.
    ASSERT_GE(log.Ticks.size(), 3u);
    EXPECT_EQ(log.Ticks[0], std::make_pair(std::string("fast"), Milliseconds{100}));
    EXPECT_EQ(log.Ticks[1], std::make_pair(std::string("fast"), Milliseconds{200}));
    EXPECT_EQ(log.Ticks[2], std::make_pair(std::string("mid"), Milliseconds{250}));
    // 10,000 / 100 gives 100 ticks and 10,000 / 250 gives 40, counting the one that falls exactly
    // on the end time.
    EXPECT_EQ(log.TimesOf("fast").size(), 100u);
    EXPECT_EQ(log.TimesOf("mid").size(), 40u);
    EXPECT_EQ(log.TimesOf("slow"), std::vector<Milliseconds>{10'000});
    for (std::size_t i = 1; i < log.Ticks.size(); ++i) EXPECT_LE(log.Ticks[i - 1].second, log.Ticks[i].second);
    // At 10,000 all three are due: they fire in the order they were started, however often each fired.
    const std::vector<std::string> last = {log.Ticks[log.Ticks.size() - 3].first,
                                           log.Ticks[log.Ticks.size() - 2].first, log.Ticks.back().first};
    EXPECT_EQ(last, (std::vector<std::string>{"slow", "fast", "mid"}));
    EXPECT_EQ(platform::TickCount(), 10'000);
}

TEST(SystemVirtualClock, TimerStoppedOrDestroyedByAnotherTickDoesNotFire) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "disabled");
        Timer first("first");
        auto second = std::make_unique<Timer>("second");
        TickLog log;
        log.Watch(first);
        log.Watch(*second);
        // Both timers are due at 100 and the first was started earlier, so this handler runs
        // before the second timer gets its turn. It runs on all ten ticks; after the first one,
        // reset has nothing left to destroy.
        first.Tick.Connect([&] {
            if (destroy) {
                second.reset();
            } else if (second) {
                second->SetEnabled(false);
            }
        });
        Start(first, 100);
        Start(*second, 100);  // due with the first, started after it

        Virtual().Advance(1000);

        EXPECT_TRUE(log.TimesOf("second").empty());
        EXPECT_EQ(log.TimesOf("first").size(), 10u);
    }
}

TEST(SystemVirtualClock, TimerMembersRestartAndStopTheCountDown) {
    Timer t("t");
    TickLog log;
    log.Watch(t);

    t.SetInterval(100);
    Virtual().Advance(500);
    EXPECT_TRUE(log.Ticks.empty()) << "not enabled";

    t.SetEnabled(true);  // counts from 500
    Virtual().Advance(60);
    t.SetEnabled(true);  // already enabled: no restart
    Virtual().Advance(40);
    // A restart by the second SetEnabled at 560 would have moved this tick to 660.
    EXPECT_EQ(log.TimesOf("t"), std::vector<Milliseconds>{600});

    Virtual().Advance(50);
    t.SetInterval(100);  // any assignment restarts, from 650
    // Stops at 749, one millisecond before the restarted countdown ends at 750.
    Virtual().Advance(99);
    EXPECT_EQ(log.TimesOf("t").size(), 1u);
    Virtual().Advance(1);
    EXPECT_EQ(log.TimesOf("t").back(), 750);

    Virtual().Advance(30);
    t.Restart();  // from 780
    Virtual().Advance(100);
    // Without Restart the next tick would have come at 850, which is 750 plus the interval.
    EXPECT_EQ(log.TimesOf("t").back(), 880);

    t.SetInterval(0);
    EXPECT_EQ(Virtual().ActiveTimerCount(), 0);
    Virtual().Advance(1000);
    EXPECT_EQ(log.TimesOf("t").size(), 3u);
    EXPECT_TRUE(t.Enabled()) << "an interval of 0 silences the timer without disabling it";
}

TEST(SystemVirtualClock, TickThatAdvancesIsNotReenteredAndKeepsItsSchedule) {
    Timer outer("outer"), inner("inner");
    TickLog log;
    log.Watch(outer);
    log.Watch(inner);
    int depth = 0, maxDepth = 0;
    bool first = true;
    // The nested Advance runs while this handler is still active. The depth counters show whether
    // the clock calls the handler again inside itself.
    outer.Tick.Connect([&] {
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        if (first) {
            first = false;
            Virtual().Advance(350);  // 100 -> 450: the outer timer's 200, 300 and 400 are dropped
        }
        --depth;
    });
    Start(outer, 100);
    Start(inner, 50);

    // The target is an absolute time, so the 350 already used by the nested Advance are not added
    // on top.
    Virtual().AdvanceTo(600);

    EXPECT_EQ(maxDepth, 1);
    // After the nested Advance ends at 450, the timer goes on with its old schedule at 500. It
    // neither catches up on the dropped ticks nor restarts from 450, which would give 550.
    EXPECT_EQ(log.TimesOf("outer"), (std::vector<Milliseconds>{100, 500, 600}));
    std::vector<Milliseconds> innerTimes;
    for (Milliseconds t = 50; t <= 600; t += 50) innerTimes.push_back(t);
    // The inner timer fires during the nested Advance as well, with none of its ticks lost or
    // repeated.
    EXPECT_EQ(log.TimesOf("inner"), innerTimes);
    EXPECT_EQ(platform::TickCount(), 600);
}

TEST(SystemVirtualClock, PostedCallsRunLaterAndBeforeTheNextTimer) {
    Timer t("t");
    std::vector<std::string> order;
    t.Tick.Connect([&] {
        order.push_back("tick@" + std::to_string(platform::TickCount()));
        platform::Post([&] { order.push_back("posted by tick@" + std::to_string(platform::TickCount())); });
    });
    Start(t, 100);
    platform::Post([&] {
        order.push_back("posted@" + std::to_string(platform::TickCount()));
        // A call posted by a posted call still runs at time 0, before the clock moves on to the
        // first tick.
        platform::Post([&] { order.push_back("posted by posted"); });
    });
    EXPECT_TRUE(order.empty()) << "never inside the caller";

    Virtual().Advance(200);

    EXPECT_EQ(order, (std::vector<std::string>{"posted@0", "posted by posted", "tick@100", "posted by tick@100",
                                               "tick@200", "posted by tick@200"}));
}

TEST(SystemVirtualClock, PumpsRunOnYieldWithoutRecursingIntoThemselves) {
    auto& clock = Virtual();
    int calls = 0, depth = 0, maxDepth = 0;
    // Declared before AddPump so that the lambda can capture it by reference; a copy taken then
    // would still be 0 when the pump removes itself.
    platform::ClockBackend::PumpId id = 0;
    id = clock.AddPump([&] {
        ++calls;
        maxDepth = std::max(maxDepth, ++depth);
        // The pump that is running must be left out of this nested yield, or it would call itself
        // without end.
        platform::DoEvents();  // a peer that yields while it works
        if (calls == 3) clock.RemovePump(id);
        --depth;
    });
    for (int i = 0; i < 5; ++i) platform::DoEvents();
    // The third call removes the pump while it is running, so the last two of the five yields no
    // longer reach it.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(maxDepth, 1);
}

TEST(SystemVirtualClock, WaitWhileEndsWhenATickClearsTheCondition) {
    Timer t("t");
    bool busy = true;
    int ticks = 0;
    t.Tick.Connect([&] {
        if (++ticks == 3) busy = false;
    });
    Start(t, 1000);

    // The wait moves virtual time from tick to tick. The third tick, at 3000, clears the
    // condition, so the result is true and the rest of the limit is not used.
    EXPECT_TRUE(platform::WaitWhile([&] { return busy; }, 10'000));
    EXPECT_EQ(platform::TickCount(), 3000);
}

TEST(SystemVirtualClock, WaitWhileReachesItsLimitWhenNothingClearsTheCondition) {
    Timer t("t");
    int ticks = 0;
    t.Tick.Connect([&] { ++ticks; });
    Start(t, 300);
    Virtual().Advance(50);

    EXPECT_FALSE(platform::WaitWhile([] { return true; }, 1000));
    // The limit counts from the start of the wait: 50 + 1000.
    EXPECT_EQ(platform::TickCount(), 1050);
    EXPECT_EQ(ticks, 3);  // 300, 600 and 900 on the way

    // With a limit of 0 the wait fails at once and the time does not move.
    EXPECT_FALSE(platform::WaitWhile([] { return true; }, 0));
    EXPECT_EQ(platform::TickCount(), 1050);
}

TEST(SystemVirtualClock, WaitWhileWithoutLimitOnlyWhenSomethingCanEndIt) {
    bool busy = true;
    platform::Post([&] { busy = false; });
    // A limit of -1 means no limit.
    EXPECT_TRUE(platform::WaitWhile([&] { return busy; }, -1));
    EXPECT_EQ(platform::TickCount(), 0) << "a posted call needs no time";

    // With no timer and no posted call left, nothing could ever change the condition, so the wait
    // throws instead of hanging.
    EXPECT_THROW(platform::WaitWhile([] { return true; }, -1), std::logic_error);

    // The only timer is the one whose tick waits: it cannot fire again inside itself.
    Timer t("t");
    bool threw = false;
    t.Tick.Connect([&] {
        // The timer is already enabled, so this does not give the wait a tick that could end it.
        t.SetEnabled(true);
        try {
            platform::WaitWhile([] { return true; }, -1);
        } catch (const std::logic_error&) {
            threw = true;
        }
    });
    Start(t, 10);
    Virtual().Advance(10);
    EXPECT_TRUE(threw);
}

TEST(SystemVirtualClock, MovesOnlyForwardAndCarriesTheWallClock) {
    auto& clock = Virtual();
    clock.SetWallTime(vb::DateTime{2023, 12, 31, 23, 59, 59, 500});
    clock.Advance(750);
    // 59.500 seconds plus 750 ms is 60.250, which carries through every field into the new year.
    EXPECT_EQ(platform::Now(), (vb::DateTime{2024, 1, 1, 0, 0, 0, 250}));
    // Sleep does not block here; it moves the virtual time from 750 to 1750, which makes
    // AdvanceTo(10) below a step back.
    platform::Sleep(1000);
    EXPECT_EQ(platform::TickCount(), 1750);
    EXPECT_THROW(clock.Advance(-1), std::invalid_argument);
    EXPECT_THROW(clock.AdvanceTo(10), std::invalid_argument);
}

TEST(SystemClockBackend, TimerKeepsTheBackEndItWasMadeOn) {
    auto first = std::make_shared<platform::VirtualClock>();
    // Watches the clock's lifetime without extending it.
    std::weak_ptr<platform::VirtualClock> watch = first;
    platform::ScopedClockBackend scope(first);
    auto t = std::make_unique<Timer>("t");
    int ticks = 0;
    t->Tick.Connect([&] { ++ticks; });
    Start(*t, 10);

    platform::SetClockBackend(std::make_shared<platform::VirtualClock>());
    auto* made = first.get();
    // Drops this test's own reference after the current back end has been replaced, so that the
    // timer is what keeps the first clock alive.
    first.reset();
    // Must end the test on failure, because the raw pointer used next would then point to a
    // destroyed clock.
    ASSERT_FALSE(watch.expired());
    made->Advance(30);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(platform::TickCount(), 0) << "the new back end did not move";

    // Destroying the timer releases the last reference, and the clock goes with it.
    t.reset();
    EXPECT_TRUE(watch.expired());
}

// The plain real clock of the console programs: a few short real waits, no time-outs.
TEST(SystemPlainRealClock, TimersAndPostedCallsRunWhileWaitingOrSleeping) {
    platform::ScopedClockBackend scope(platform::CreatePlainRealClock());
    Timer t("t");
    int ticks = 0;
    t.Tick.Connect([&] { ++ticks; });
    Start(t, 5);

    const Milliseconds start = platform::TickCount();
    EXPECT_TRUE(platform::WaitWhile([&] { return ticks < 2; }, 5000));
    // Two ticks 5 ms apart cannot both arrive in less than 10 ms. Only a lower bound is checked,
    // since a busy machine may take longer.
    EXPECT_GE(platform::TickCount() - start, 10);

    // The timer falls due before the sleep begins, as when a loaded machine holds this thread back: the
    // sleep still runs it. Overdue expiries fold into one, so one tick is all it owes.
    const int before = ticks;
    std::this_thread::sleep_for(std::chrono::milliseconds(6));
    platform::Sleep(30);
    EXPECT_GE(ticks - before, 1);

    std::atomic<bool> done = false;
    std::thread worker([&] { platform::Post([&] { done = true; }); });
    // The limit only bounds a failing run; normally the wait ends as soon as the call posted by
    // the worker has run.
    EXPECT_TRUE(platform::WaitWhile([&] { return !done; }, 5000));
    // A thread object that is destroyed before being joined ends the whole program.
    worker.join();
}

TEST(SystemPlainRealClock, AnotherThreadThatSleepsOrWaitsRunsNoTimers) {
    platform::ScopedClockBackend scope(platform::CreatePlainRealClock());
    Timer t("t");
    // No lock guards this vector. It relies on the rule under test, that ticks run on this thread
    // only, and it is read after the worker has been joined.
    std::vector<std::thread::id> tickThreads;
    t.Tick.Connect([&] { tickThreads.push_back(std::this_thread::get_id()); });
    Start(t, 1);

    std::thread worker([] {
        platform::Sleep(10);
        // The condition never clears, so this wait ends at its 10 ms limit.
        platform::WaitWhile([] { return true; }, 10);
        platform::DoEvents();
    });
    // By the time the worker is done, the 1 ms timer is long overdue, yet nothing may have fired
    // because this thread has not yielded yet.
    worker.join();
    EXPECT_TRUE(tickThreads.empty());

    platform::DoEvents();
    ASSERT_EQ(tickThreads.size(), 1u) << "the overdue timer fires once, not once per missed interval";
    EXPECT_EQ(tickThreads[0], std::this_thread::get_id());
}

} // namespace
