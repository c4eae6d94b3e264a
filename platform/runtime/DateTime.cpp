#include "platform/runtime/DateTime.h"

#include <algorithm>
#include <cmath>

namespace vb {

namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;
constexpr double kMinOADate = -657435.0;  // 0100-01-01
constexpr double kMaxOADate = 2958466.0;  // 10000-01-01

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Days since 1970-01-01 of a proleptic Gregorian date; months outside 1..12 roll into the neighbouring years.
std::int64_t DaysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
    y += FloorDiv(m - 1, 12);
    m = m - 1 - FloorDiv(m - 1, 12) * 12 + 1;
    y -= m <= 2;
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(yoe + era * 400 + (m <= 2));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

const std::int64_t kEpochDays = DaysFromCivil(1899, 12, 30);

} // namespace

// An automation date before the epoch keeps its time of day as a positive fraction: -1.25 is
// 1899-12-29 06:00, not 1899-12-28 18:00. Both directions follow that rule.
double ToOADate(const DateTime& dt) {
    const std::int64_t days = DaysFromCivil(dt.Year, dt.Month, dt.Day) - kEpochDays;
    const std::int64_t totalMs = days * kMsPerDay + static_cast<std::int64_t>(dt.Hour) * 3'600'000 +
                                 static_cast<std::int64_t>(dt.Minute) * 60'000 +
                                 static_cast<std::int64_t>(dt.Second) * 1000 + dt.Millisecond;
    const std::int64_t wholeDays = FloorDiv(totalMs, kMsPerDay);
    const double fraction = static_cast<double>(totalMs - wholeDays * kMsPerDay) / kMsPerDay;
    return wholeDays >= 0 ? static_cast<double>(wholeDays) + fraction : static_cast<double>(wholeDays) - fraction;
}

DateTime FromOADate(double oaDate) {
    // Outside the years 100..9999 the original refuses dates; here they clamp so no arithmetic overflows.
    if (!std::isfinite(oaDate)) return DateTime{};
    oaDate = std::clamp(oaDate, kMinOADate, kMaxOADate);
    std::int64_t ms = static_cast<std::int64_t>(std::llround(oaDate * kMsPerDay));
    if (ms < 0) ms -= (ms % kMsPerDay) * 2;  // back from "negative day, positive time" to a plain offset
    const std::int64_t days = FloorDiv(ms, kMsPerDay);
    std::int64_t rest = ms - days * kMsPerDay;
    DateTime dt;
    CivilFromDays(days + kEpochDays, dt.Year, dt.Month, dt.Day);
    dt.Hour = static_cast<int>(rest / 3'600'000);
    rest %= 3'600'000;
    dt.Minute = static_cast<int>(rest / 60'000);
    rest %= 60'000;
    dt.Second = static_cast<int>(rest / 1000);
    dt.Millisecond = static_cast<int>(rest % 1000);
    return dt;
}

} // namespace vb
