#pragma once
// Which OnComm codes a change of the port's line state stands for, in the order they are reported:
// receive errors first, then the modem lines.

#include <vector>

#include "platform/io/SerialDevice.h"

namespace platform {

// From two readings of the driver's counters: one code per kind that moved, however often it moved.
std::vector<int> LineEvents(const LineCounters& before, const LineCounters& after);
// From two readings of the TIOCM_* bits, for drivers that keep no counters: a change of CTS, DSR or CD,
// and the ring line going on.
std::vector<int> ModemLineEvents(int before, int after);

} // namespace platform
