#pragma once
// Which device identifiers are still free on the two parts of the expansion bus, and how many devices
// transmit on each, for a list of addresses (type letter and identifier, "F05"). The chain's allocator and
// the project wizard hand out identifiers from the same answer, so a design the wizard accepts is one the
// chain accepts. Letters without a bus rule (the older models) are left out.

#include <string>
#include <vector>

struct DeviceBusIdUse {
    std::vector<std::string> FreeP;     // "00" to "07" not taken on the P bus, ascending
    std::vector<std::string> FreeWXYZ;  // the same for the W, X, Y and Z buses
    int CountP = 0;                     // devices transmitting on the P bus, whatever their identifier
    int CountWXYZ = 0;
};

DeviceBusIdUse DeviceBusIdUseOf(const std::vector<std::string>& addresses);

// The bus rule of a type letter; false for a letter without one.
bool DeviceBusRuleOf(char letter, bool& transmitsOnP, bool& transmitsOnWXYZ);
