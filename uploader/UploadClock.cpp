#include "uploader/UploadClock.h"

platform::Milliseconds StartClock() { return platform::TickCount(); }

platform::Milliseconds ElapsedMs(platform::Milliseconds since) { return platform::TickCount() - since; }

void Delay(platform::Milliseconds ms) {
    if (ms <= 0) return;
    platform::WaitWhile([] { return true; }, ms);
}
