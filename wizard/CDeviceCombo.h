#pragma once
// One row of the wizard's device-combination table, as a class.

#include <cstdint>

class CDeviceCombo {
public:
    std::uint8_t Num5705 = 0;
    std::uint8_t Num5712 = 0;
    std::uint8_t Num5713 = 0;
    std::uint8_t Num5746 = 0;
    std::uint8_t Num5746e = 0;
    std::uint8_t Num5790 = 0;
    std::uint8_t NumMicIns = 0;
    std::uint8_t NumLineIns = 0;
    std::uint8_t NumPhoneIFs = 0;
    std::uint8_t NumHeadsetIFs = 0;
    std::uint8_t NumLineOuts = 0;
    std::uint8_t NumAmpOuts = 0;
    std::uint8_t NumTXOnWXYZ = 0;
    std::uint8_t NumTXOnP = 0;
    std::uint8_t NumMicZones = 0;
    std::uint8_t NumSpeakerZones = 0;
    std::int32_t Price = 0;
    std::uint8_t NumDevices = 0;

    void Copy(const CDeviceCombo& combo) { *this = combo; }
};
