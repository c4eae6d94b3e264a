#pragma once
// The order in which the wizard sorts names: runs of digits compare as numbers ("Mic 2" before "Mic 10"),
// every other character one by one without regard to case. Callers test only the sign of the result.

#include <string>

namespace LogicalStringCompare {

// -1 when first sorts before second, 1 when after, 0 when equal in this order. Never fails: a digit run of
// any length compares by its value, so a serial number inside a name still sorts where it belongs.
int LogicalCompare(const std::string& first, const std::string& second);

}  // namespace LogicalStringCompare

using LogicalStringCompare::LogicalCompare;
