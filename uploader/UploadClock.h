#pragma once
// The uploader's millisecond clock and delay, on the platform clock so tests run the long protocol waits
// on the virtual one. A delay waits without spinning and lets in-process peers run meanwhile.

#include "platform/system/Clock.h"

platform::Milliseconds StartClock();
platform::Milliseconds ElapsedMs(platform::Milliseconds since);
void Delay(platform::Milliseconds ms);
