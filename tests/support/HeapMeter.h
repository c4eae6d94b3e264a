#pragma once
// What a piece of code asks of the heap: how many allocations the calling thread makes, and how many bytes,
// while a meter runs. A reader's work grows with its allocations, and unlike processor time their count does
// not change with how busy the machine is, so a bound on it holds on any machine.
//
// Every allocation counts: operator new, and malloc and its siblings as the C libraries call them (the XML
// parser, the toolkit). Only the thread that started the meter is counted; one meter runs at a time.

#include <cstdint>

namespace mwtest {

struct HeapUse {
    std::uint64_t Allocations = 0;
    std::uint64_t Bytes = 0;
};

class HeapMeter {
public:
    HeapMeter();
    ~HeapMeter();
    HeapMeter(const HeapMeter&) = delete;
    HeapMeter& operator=(const HeapMeter&) = delete;

    // What the thread has allocated since the meter started.
    HeapUse Used() const;
};

} // namespace mwtest
