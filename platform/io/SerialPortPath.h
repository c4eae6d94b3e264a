#pragma once
// The device path of serial port number n ("COM<n>"): the setting [Ports] COM<n> of the application
// "MixWeaver" when present, else /dev/ttyS<n-1>. Every program of the project maps port numbers here,
// so users and tests point a number at a USB adapter or a pty in one place.

#include <string>

namespace platform {

std::string SerialPortPath(int n);

} // namespace platform
