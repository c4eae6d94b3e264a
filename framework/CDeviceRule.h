#pragma once
// The addressing rule of one device type of the six-model line: which expansion buses its devices transmit
// on, and so among which devices of a chain its two-digit identifiers must be unique.

#include <string>

class CDeviceRule {
public:
    std::string TypeLetter;  // the model's address letter
    bool UsesPBus = false;
    bool UsesWXYZBuses = false;
};
