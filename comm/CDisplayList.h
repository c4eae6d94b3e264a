#pragma once
// One line waiting for a transport's terminal log: the text as it will be written (ending with CR LF) and its
// colour (red in the low byte, blue in the third).

#include <cstdint>
#include <string>

class CDisplayList {
public:
    std::string ItemData;
    std::uint32_t Color = 0;
};
