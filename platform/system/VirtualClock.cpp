/*
 * Keeps time as a plain millisecond count that moves only inside FireNextDue and AdvanceTo, so
 * waits and timers finish without real delay. Advance, Sleep and WaitWhile all end up in
 * AdvanceTo, which alternates between draining the posted calls and pumps and firing one due
 * timer. Timers live in a TimerSchedule, and each timer object holds only an id into it. Wall time
 * is derived from the same count plus an origin. The mutex guards just the queue of posted calls.
 */
#include "platform/system/VirtualClock.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace platform {

namespace {

constexpr double kMsPerDay = 86'400'000.0;
// Posted calls that keep posting more without end would hang a test silently; give up loudly instead.
constexpr int kMaxPendingRounds = 100'000;

} // namespace

class VirtualClock::Impl : public TimerImpl {
public:
    // Holds references to the clock and the owner, so the clock must outlive every timer it
    // creates.
    Impl(VirtualClock& clock, Timer& owner) : mClock(clock), mOwner(owner), mId(clock.mTimers.NewId()) {}
    // Takes the id out of the schedule, which was given a reference to the owner when the timer
    // started.
    ~Impl() override { Stop(); }
    void Start(Milliseconds interval) override { mClock.mTimers.Start(mId, mOwner, mClock.mNow, interval); }
    void Stop() override { mClock.mTimers.Stop(mId); }

private:
    VirtualClock& mClock;
    Timer& mOwner;
    TimerSchedule::Id mId;
};

VirtualClock::VirtualClock() {
    // A fixed, ordinary working day, so tests that print dates and times are repeatable.
    SetWallTime(vb::DateTime{2024, 3, 14, 9, 0, 0, 0});
}

VirtualClock::~VirtualClock() = default;

vb::DateTime VirtualClock::WallNow() {
    return vb::FromOADate(static_cast<double>(mWallOriginMs + mNow) / kMsPerDay);
}

void VirtualClock::SetWallTime(const vb::DateTime& at) {
    // Subtracting mNow puts the origin at monotonic 0: set at mNow = 5000, the origin lies 5000 ms
    // before the given time, and WallNow then adds the 5000 back.
    mWallOriginMs = std::llround(vb::ToOADate(at) * kMsPerDay) - mNow;
}

std::unique_ptr<TimerImpl> VirtualClock::CreateTimer(Timer& owner) { return std::make_unique<Impl>(*this, owner); }

void VirtualClock::Post(std::function<void()> fn) {
    std::lock_guard lock(mPostMutex);
    mPosted.push_back(std::move(fn));
}

bool VirtualClock::HasPosted() {
    std::lock_guard lock(mPostMutex);
    return !mPosted.empty();
}

bool VirtualClock::RunPosted() {
    bool ran = false;
    // One at a time, so that a call which throws or yields leaves the rest queued in order.
    for (;;) {
        std::function<void()> fn;
        {
            // The lock ends before fn runs, because fn may call Post, which takes the same
            // non-recursive mutex.
            std::lock_guard lock(mPostMutex);
            if (mPosted.empty()) return ran;
            fn = std::move(mPosted.front());
            mPosted.pop_front();
        }
        ran = true;
        fn();
    }
}

void VirtualClock::RunPending() {
    for (int round = 0;; ++round) {
        if (round == kMaxPendingRounds) throw std::logic_error("posted calls keep posting more without end");
        RunPosted();
        RunPumps();
        // Pumps may have posted calls after RunPosted emptied the queue, hence another round.
        if (!HasPosted()) return;
    }
}

void VirtualClock::DoEvents() { RunPending(); }

bool VirtualClock::FireNextDue(Milliseconds until) {
    auto next = mTimers.Next(until);
    if (!next) return false;
    // A timer already overdue, after a tick that advanced time itself, fires at the present time;
    // the clock never steps back.
    if (next->At > mNow) mNow = next->At;
    mTimers.Fire(next->TimerId, *this);
    return true;
}

void VirtualClock::Advance(Milliseconds ms) {
    if (ms < 0) throw std::invalid_argument("VirtualClock::Advance by " + std::to_string(ms) + " ms");
    AdvanceTo(mNow + ms);
}

void VirtualClock::AdvanceTo(Milliseconds t) {
    if (t < mNow) {
        throw std::invalid_argument("VirtualClock::AdvanceTo " + std::to_string(t) + " ms, now is " +
                                    std::to_string(mNow));
    }
    for (;;) {
        RunPending();
        if (!FireNextDue(t)) break;
    }
    // A nested advance inside a tick may already have gone further.
    if (mNow < t) mNow = t;
    RunPending();
}

bool VirtualClock::WaitWhile(const std::function<bool()>& condition, Milliseconds limit) {
    // -1 can stand for no deadline because mNow starts at 0 and only grows.
    const Milliseconds deadline = limit < 0 ? -1 : mNow + limit;
    for (;;) {
        if (!condition()) return true;
        RunPending();
        if (!condition()) return true;
        const Milliseconds due = mTimers.NextDue();
        Milliseconds target;
        if (deadline < 0) {
            if (due < 0) {
                throw std::logic_error(
                    "WaitWhile without a limit on the virtual clock: no timer is running and nothing is posted, "
                    "so the condition can never change");
            }
            target = due;
        } else {
            // Tested after the condition, so a condition that clears exactly at the deadline still
            // counts as success. From 100 with limit 50 the deadline is 150: a timer due at 120 is
            // the first stop, one due at 170 is not reached, and the wait ends at 150.
            if (mNow >= deadline) return false;
            target = (due >= 0 && due < deadline) ? due : deadline;
        }
        // An overdue timer gives a target in the past, which AdvanceTo would reject by throwing.
        AdvanceTo(target < mNow ? mNow : target);
    }
}

int VirtualClock::ActiveTimerCount() const { return mTimers.Count(); }

Milliseconds VirtualClock::NextDue() const { return mTimers.NextDue(); }

} // namespace platform
