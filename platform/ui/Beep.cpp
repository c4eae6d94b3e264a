#include "platform/ui/Beep.h"

#include <QApplication>

namespace platform {

namespace {

BeepHook& BeepHookSlot() {
    static BeepHook hook;
    return hook;
}

} // namespace

void Beep() {
    if (const BeepHook& hook = BeepHookSlot()) {
        // A copy: the hook may install another.
        BeepHook run = hook;
        run();
        return;
    }
    QApplication::beep();
}

BeepHook SetBeepHook(BeepHook hook) {
    BeepHook previous = std::move(BeepHookSlot());
    BeepHookSlot() = std::move(hook);
    return previous;
}

} // namespace platform
