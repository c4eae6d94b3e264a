#include "platform/system/Timer.h"

namespace platform {

Timer::Timer(std::string name)
    : mName(std::move(name)), mBackend(CurrentClockBackend()), mImpl(mBackend->CreateTimer(*this)) {}

Timer::~Timer() {
    // The implementation unschedules itself while the back end it belongs to is still alive.
    mImpl.reset();
}

void Timer::SetInterval(Milliseconds interval) {
    mInterval = interval < 0 ? 0 : interval;
    Apply();
}

void Timer::SetEnabled(bool enabled) {
    if (enabled == mEnabled) return;
    mEnabled = enabled;
    Apply();
}

void Timer::Restart() {
    SetEnabled(false);
    SetEnabled(true);
}

void Timer::Fire() {
    // An expiry already queued by the back end when the timer was switched off is dropped.
    if (!mEnabled || mInterval <= 0) return;
    Tick.Raise();
}

void Timer::Apply() {
    if (mEnabled && mInterval > 0) {
        mImpl->Start(mInterval);
    } else {
        mImpl->Stop();
    }
}

} // namespace platform
