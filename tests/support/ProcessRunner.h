#pragma once
// Runs outside programs for the tests: the console uploader, the simulator program, stty.

#include <string>
#include <sys/types.h>
#include <vector>

namespace mwtest {

// How long a test waits for an outside program: a safety limit only. A one-shot tool or the start of the
// simulator takes well under a second, but a loaded two-core machine running the sanitizer build may hold a
// process back for tens of seconds, and a limit that such a machine can reach fails a sound test.
inline constexpr int kProcessLimitMs = 180000;

struct ProcessResult {
    int ExitStatus = -1;  // -1 when it did not end in time (it is killed then)
    std::string Output;   // standard output and standard error
};

// Runs program with args, waits at most limitMs of real time. stdinFd, when >= 0, becomes its standard input.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args, int limitMs,
                         int stdinFd = -1);

// A program left running in the background, stopped (SIGTERM, then SIGKILL) when this goes.
class BackgroundProcess {
public:
    BackgroundProcess(const std::string& program, const std::vector<std::string>& args);
    ~BackgroundProcess();
    BackgroundProcess(const BackgroundProcess&) = delete;
    BackgroundProcess& operator=(const BackgroundProcess&) = delete;

    // The first line it printed on standard output, waiting at most limitMs; empty when none came.
    std::string FirstLine(int limitMs);

private:
    pid_t mPid = -1;
    int mOut = -1;
};

// The build's bin folder, where the programs and the library lie.
std::string BinPath(const std::string& name);

} // namespace mwtest
