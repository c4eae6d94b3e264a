#pragma once
// One line of the object watcher: a class name and how many objects of that class are alive.

#include <cstdint>
#include <string>

struct CObjectWatchItem {
    std::string ClassName;
    // 32-bit, so that a class with more than 32,767 live objects still shows its true number.
    std::int32_t Count = 0;
};
