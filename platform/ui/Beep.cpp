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
        hook();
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
