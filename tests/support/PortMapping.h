#pragma once
// Serial port numbers mapped to device paths through the program's own setting, as a user maps them.

#include <string>

#include "platform/system/Settings.h"
#include "support/TempFolders.h"

namespace mwtest {

inline void MapComPort(int n, const std::string& path) {
    platform::SaveSetting("MixWeaver", "Ports", "COM" + std::to_string(n), path);
}

// Every port number 1 to 16 to a path where no device is, so that nothing on this machine answers unless the
// test maps a port itself.
inline void MapComPortsNowhere() {
    for (int n = 1; n <= 16; ++n) MapComPort(n, (Folders().Root() / ("no-port-" + std::to_string(n))).string());
}

} // namespace mwtest
