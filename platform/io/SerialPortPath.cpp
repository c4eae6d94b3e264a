/*
 * Resolves a port number to a device path; an empty setting counts as absent.
 */
#include "platform/io/SerialPortPath.h"

#include "platform/system/Settings.h"

namespace platform {

std::string SerialPortPath(int n) {
    std::string mapped = GetSetting("MixWeaver", "Ports", "COM" + std::to_string(n));
    if (!mapped.empty()) return mapped;
    // Linux counts ttyS devices from 0, so n = 1 gives /dev/ttyS0.
    return "/dev/ttyS" + std::to_string(n - 1);
}

} // namespace platform
