/*
 * Turns two readings of line state into event codes by walking a table and emitting the code of
 * each row that differs, so the row order is the report order. Nothing is kept between calls: the
 * caller holds the earlier reading and replaces it.
 */
#include "platform/io/SerialLineEvents.h"

#include <sys/ioctl.h>

#include "platform/io/SerialPortControl.h"

namespace platform {

namespace {

struct CounterRow {
    int LineCounters::*Counter;
    int Code;
};
constexpr CounterRow kCounters[] = {
    {&LineCounters::Break, kCommBreak},         {&LineCounters::Frame, kCommFrameError},
    {&LineCounters::Overrun, kCommOverrun},     {&LineCounters::BufferOverrun, kCommRxOverflow},
    {&LineCounters::Parity, kCommParityError},  {&LineCounters::Cts, kCommCtsChange},
    {&LineCounters::Dsr, kCommDsrChange},       {&LineCounters::Dcd, kCommCdChange},
    {&LineCounters::Ring, kCommRing},
};

struct BitRow {
    int Bit;
    int Code;
};
constexpr BitRow kBits[] = {{TIOCM_CTS, kCommCtsChange}, {TIOCM_DSR, kCommDsrChange}, {TIOCM_CAR, kCommCdChange}};

} // namespace

std::vector<int> LineEvents(const LineCounters& before, const LineCounters& after) {
    std::vector<int> codes;
    for (const auto& row : kCounters)
        if (after.*row.Counter != before.*row.Counter) codes.push_back(row.Code);
    return codes;
}

// XOR leaves the bits that differ, so CTS and DSR flipping together give two codes. Ring counts
// only when it goes on, and comes last.
std::vector<int> ModemLineEvents(int before, int after) {
    std::vector<int> codes;
    for (const auto& row : kBits)
        if ((before ^ after) & row.Bit) codes.push_back(row.Code);
    if ((after & TIOCM_RNG) && !(before & TIOCM_RNG)) codes.push_back(kCommRing);
    return codes;
}

} // namespace platform
