#pragma once
// The desktop's bell. Tests count the beeps through a hook instead of hearing them.

#include <functional>

namespace platform {

void Beep();

// Installs what Beep does instead of ringing the bell; an empty hook rings it again. Returns the previous one.
using BeepHook = std::function<void()>;
BeepHook SetBeepHook(BeepHook hook);

// Counts the beeps of a scope instead of ringing them, and puts the previous hook back.
class ScopedBeepCounter {
public:
    ScopedBeepCounter();
    ~ScopedBeepCounter();
    ScopedBeepCounter(const ScopedBeepCounter&) = delete;
    ScopedBeepCounter& operator=(const ScopedBeepCounter&) = delete;
    int Count() const { return mCount; }

private:
    int mCount = 0;
    BeepHook mPrevious;
};

} // namespace platform
