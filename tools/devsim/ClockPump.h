#pragma once
// Registers a function as a pump of the clock back end in use, for as long as this object lives: every
// yield and wait then runs it (in-process front ends read their file descriptors this way).

#include <functional>

#include "platform/system/Clock.h"

namespace devsim {

class ClockPump {
public:
    explicit ClockPump(std::function<void()> fn);
    ~ClockPump();
    ClockPump(const ClockPump&) = delete;
    ClockPump& operator=(const ClockPump&) = delete;

private:
    // The back end is kept alive with the pump, so removing it on destruction is always safe.
    std::shared_ptr<platform::ClockBackend> mBackend;
    platform::ClockBackend::PumpId mId;
};

} // namespace devsim
