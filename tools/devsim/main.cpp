// mixweaver-devsim: serves simulated devices for manual and end-to-end tests.
// Each kind of device adds its mode to the table below.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/devsim/bootloader/BootloaderMode.h"

namespace devsim {
struct Mode {
    const char* Name;
    const char* Help;
    int (*Run)(const std::vector<std::string>& args);
};
} // namespace devsim

namespace {

const devsim::Mode kModes[] = {
    {"--bootloader", "a device taking firmware uploads: --pty prints the pty it serves", devsim::RunBootloaderMode},
    {nullptr, nullptr, nullptr},
};

int Usage() {
    std::fprintf(stderr, "usage: mixweaver-devsim <mode> [options]\n");
    for (const auto& m : kModes)
        if (m.Name) std::fprintf(stderr, "  %-14s %s\n", m.Name, m.Help);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    std::vector<std::string> args(argv + 2, argv + argc);
    for (const auto& m : kModes)
        if (m.Name && std::strcmp(m.Name, argv[1]) == 0) return m.Run(args);
    return Usage();
}
