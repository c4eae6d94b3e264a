#pragma once
// The desktop's bell. Tests install a hook that counts the beeps instead of sounding them.

#include <functional>

namespace platform {

void Beep();

// Replaces what Beep does; an empty hook sounds the bell again. Returns the previous hook.
using BeepHook = std::function<void()>;
BeepHook SetBeepHook(BeepHook hook);

class ScopedBeepHook {
public:
    explicit ScopedBeepHook(BeepHook hook) : mPrevious(SetBeepHook(std::move(hook))) {}
    ~ScopedBeepHook() { SetBeepHook(std::move(mPrevious)); }
    ScopedBeepHook(const ScopedBeepHook&) = delete;
    ScopedBeepHook& operator=(const ScopedBeepHook&) = delete;

private:
    BeepHook mPrevious;
};

// Counts the beeps of a scope instead of sounding them, and puts the previous hook back.
class ScopedBeepCounter {
public:
    ScopedBeepCounter() : mHook([this] { ++mCount; }) {}
    int Count() const { return mCount; }

private:
    int mCount = 0;
    ScopedBeepHook mHook;
};

} // namespace platform
