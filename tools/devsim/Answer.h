#pragma once
// What a simulated device sends back for one received line.

#include <string>
#include <vector>

namespace devsim {

struct Answer {
    std::vector<std::string> Lines;  // each without the address and the line end
    // A dump or a segment: a request that arrives before every line has gone out drops the rest.
    bool Abandonable = false;
    // The device's speed or flow control changed: the line follows once these lines have gone out.
    bool SwitchLine = false;
};

} // namespace devsim
