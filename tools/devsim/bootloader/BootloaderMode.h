#pragma once
// The simulator program's mode for a device that takes firmware uploads.

#include <string>
#include <vector>

namespace devsim {

// --pty (serve a pty and print its path) [--address F00] [--version V] [--baud N] [--fault NAME[:BLOCK]]
// [--program-ms N] [--reboot-ms N] [--after-address A] [--after-version V] [--other ADDR]...
// [--memory WORDS] [--firmware-words N] [--block-words N] [--image-out FILE] [--commands-out FILE]
// [--dq57xx [--profile]]. Runs until SIGINT or SIGTERM.
int RunBootloaderMode(const std::vector<std::string>& args);

} // namespace devsim
