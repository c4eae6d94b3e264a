#include "uploader/DeviceKindTable.h"

namespace {

constexpr std::array<DeviceKind, kDeviceKindCount> kInitialTable = {{
    {'0', "DQ0", 28672, 28672, 1},
    {'A', "DQ310", 28672, 28672, 1},
    {'C', "DQ3612", 28672, 28672, 1},
    {'M', "BN5790", 81920, 16384, 5},
    {'F', "DQ5790", 81920, 16384, 5},
    {'B', "DQ5746", 163840, 16384, 10},
    {'H', "DQ5746KT", 163840, 16384, 10},
    {'Q', "DQ5712", 163840, 16384, 10},
    {'R', "DQ5744", 163840, 16384, 10},
    {'S', "DQ5713", 163840, 16384, 10},
    {'T', "DQ5705", 163840, 16384, 10},
    {'P', "DQ5705RM", 163840, 16384, 10},
    {'L', "Halvin Bootloader", 16384, 16384, 1},
    {'I', "Halvin Flash Image", 524288, 16384, 32},
}};

std::array<DeviceKind, kDeviceKindCount> gTable = kInitialTable;

} // namespace

std::array<DeviceKind, kDeviceKindCount>& DeviceKindTable() { return gTable; }

void ResetDeviceKindTable() { gTable = kInitialTable; }

int FindDeviceKind(char code) {
    for (int i = 0; i < kDeviceKindCount; ++i)
        if (gTable[i].Code == code) return i;
    return NoDeviceKind;
}
