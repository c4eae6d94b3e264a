#pragma once
// The addressing rule of one device type of the six-model line: which expansion buses its devices transmit
// on, and so among which devices of a chain its two-digit identifiers must be unique.

#include <array>
#include <string>

class CDeviceRule {
public:
    std::string TypeLetter;  // the model's address letter
    bool UsesPBus = false;
    bool UsesWXYZBuses = false;
};

// The buses each model of the line transmits on, in the order DeviceTypeLetters adds them. A model sends on a
// bus only when it has the side that feeds it: the DQ5790 and DQ5712 have no telephone side for the P bus, the
// DQ5705 no microphone side for the W, X, Y and Z buses. The chain's allocator and the wizard's checks must
// read the same table, or a chain would be given identifiers the wizard then refuses.
struct DeviceBusRule {
    char Letter;
    bool TransmitsOnPBus;
    bool TransmitsOnWXYZBuses;
};
inline constexpr std::array<DeviceBusRule, 6> kDeviceBusRules = {{
    {'B', true, true},   // DQ5746
    {'F', false, true},  // DQ5790
    {'T', true, false},  // DQ5705
    {'Q', false, true},  // DQ5712
    {'S', true, true},   // DQ5713
    {'H', true, true},   // DQ5746e
}};
