#pragma once
// A calendar date and time of day, and its automation-date form (days since 1899-12-30 as a double)
// that a Date variant carries.

#include <cstdint>

namespace vb {

struct DateTime {
    int Year = 1899;
    int Month = 12;
    int Day = 30;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int Millisecond = 0;

    bool operator==(const DateTime&) const = default;
};

double ToOADate(const DateTime& dt);
DateTime FromOADate(double oaDate);

} // namespace vb
