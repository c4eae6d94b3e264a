// mixweaver-devsim: serves simulated devices for manual and end-to-end tests.
// Each kind of device adds its mode to the table below.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/devsim/DevsimModes.h"
#include "tools/devsim/bootloader/BootloaderMode.h"

namespace devsim {
// One row of the mode table. Run gets the arguments that follow the mode word, and main returns
// its result as the exit status.
struct Mode {
    const char* Name;
    const char* Help;
    int (*Run)(const std::vector<std::string>& args);
};
} // namespace devsim

namespace {

// Both loops over this table also reach the row without a name, so they test Name before they
// print or compare it.
const devsim::Mode kModes[] = {
    {"pty", "simulated DQ57xx devices on a pty (prints its path)", devsim::RunPtyMode},
    {"tcp", "simulated DQ57xx devices on a loopback TCP port (prints the port)", devsim::RunTcpMode},
    {"--bootloader", "a device taking firmware uploads: --pty prints the pty it serves", devsim::RunBootloaderMode},
    {nullptr, nullptr, nullptr},
};

void PrintUsage(std::FILE* to) {
    std::fprintf(to, "usage: mixweaver-devsim MODE [options]\n");
    for (const auto& m : kModes)
        if (m.Name) std::fprintf(to, "  %-14s %s\n", m.Name, m.Help);
    std::fprintf(to, "mixweaver-devsim MODE --help lists the options of that mode.\n");
}

} // namespace

// A missing or unknown mode prints the usage on stderr and returns 2; help that was asked for goes
// to stdout with 0.
int main(int argc, char** argv) {
    if (argc < 2) {
        PrintUsage(stderr);
        return 2;
    }
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        PrintUsage(stdout);
        return 0;
    }
    // argc is at least 2 here, so with nothing after the mode word the range is empty and so is
    // args.
    std::vector<std::string> args(argv + 2, argv + argc);
    for (const auto& m : kModes)
        if (m.Name && std::strcmp(m.Name, argv[1]) == 0) return m.Run(args);
    std::fprintf(stderr, "mixweaver-devsim: unknown mode %s\n", argv[1]);
    PrintUsage(stderr);
    return 2;
}
