/*
 * Keeps the program's current clock backend and runs the pump callbacks registered with a backend.
 * The plain real clock is created when a backend is first asked for and none is set;
 * SetClockBackend swaps in another and returns the previous one. The mutex covers the choice of
 * backend, not its list of pumps.
 */
#include "platform/system/Clock.h"

#include <algorithm>
#include <chrono>
#include <mutex>

#include "platform/system/PlainRealClock.h"

namespace platform {

double SteadyMilliseconds() {
    using namespace std::chrono;
    // Counts from an arbitrary start, so only differences between two readings mean something.
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

ClockBackend::PumpId ClockBackend::AddPump(std::function<void()> pump) {
    auto p = std::make_shared<Pump>();
    p->Id = mNextPump++;
    p->Fn = std::move(pump);
    mPumps.push_back(std::move(p));
    return mPumps.back()->Id;
}

void ClockBackend::RemovePump(PumpId id) {
    std::erase_if(mPumps, [id](const std::shared_ptr<Pump>& p) { return p->Id == id; });
}

void ClockBackend::RunPumps() {
    // A pump may add or remove pumps, itself included, and may yield again.
    auto pumps = mPumps;
    for (auto& p : pumps) {
        // A pump that yields comes back here while still running; skipping it prevents endless
        // recursion.
        if (p->Running) continue;
        // The copied list may still hold a pump that an earlier one has just removed. Pumps added
        // meanwhile are not in the copy and wait for the next run.
        bool present = std::any_of(mPumps.begin(), mPumps.end(), [&](const auto& q) { return q == p; });
        if (!present) continue;
        p->Running = true;
        // The destructor clears the flag even when the pump throws; otherwise the pump would be
        // skipped from then on.
        struct Reset {
            Pump& P;
            ~Reset() { P.Running = false; }
        } reset{*p};
        p->Fn();
    }
}

namespace {

std::mutex gBackendMutex;
std::shared_ptr<ClockBackend> gBackend;

} // namespace

std::shared_ptr<ClockBackend> CurrentClockBackend() {
    std::lock_guard lock(gBackendMutex);
    if (!gBackend) gBackend = CreatePlainRealClock();
    return gBackend;
}

// The reference does not keep the backend alive; it is valid while the backend stays set or
// someone else holds it.
ClockBackend& Clock() { return *CurrentClockBackend(); }

std::shared_ptr<ClockBackend> SetClockBackend(std::shared_ptr<ClockBackend> backend) {
    std::lock_guard lock(gBackendMutex);
    auto previous = std::move(gBackend);
    // Passing null makes the next request create a new plain real clock.
    gBackend = std::move(backend);
    return previous;
}

std::shared_ptr<ClockBackend> CreatePlainRealClock() { return std::make_shared<PlainRealClock>(); }

} // namespace platform
