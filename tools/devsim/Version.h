#pragma once
// Firmware versions as the device reports them ("2.4.0.1"): compared part by part as numbers, a missing
// part counting as 0, so "2.4" equals "2.4.0.0".

#include <string>

namespace devsim {

bool VersionAtLeast(const std::string& version, const std::string& threshold);

// The thresholds at which the firmware gained what the simulator models.
inline constexpr const char* kFirmwarePBus = "1.99.0.21";       // "P" sub-mix rows, fast upload streams
inline constexpr const char* kFirmwareExtendedBaud = "2.0.0.0";  // rates above 9,600
inline constexpr const char* kFirmwareSegmented = "2.4.0";       // segmented download requests

} // namespace devsim
