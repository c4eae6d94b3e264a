/*
 * Registers the function with the current clock back end and later removes it from that same one.
 */
#include "ClockPump.h"

namespace devsim {

ClockPump::ClockPump(std::function<void()> fn)
    : mBackend(platform::CurrentClockBackend()), mId(mBackend->AddPump(std::move(fn))) {}

ClockPump::~ClockPump() { mBackend->RemovePump(mId); }

} // namespace devsim
