/*
 * Starts outside programs with both output streams joined in one pipe, and reads that pipe in
 * short polls against a steady-clock deadline. Spawn forks and hands back the pid and the pipe's
 * read end. RunProcess drains that end and reaps the child before it returns, while
 * BackgroundProcess holds both until its destructor stops the child.
 */
#include "tests/support/ProcessRunner.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/system/Folders.h"

namespace mwtest {

namespace {

using Steady = std::chrono::steady_clock;

pid_t Spawn(const std::string& program, const std::vector<std::string>& args, int stdinFd, int& out) {
    // Everything the child needs is made before the fork: it may only exec afterwards.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int pipeFds[2];
    // Close-on-exec drops both pipe ends in the started program; the copies dup2 makes on 1 and 2
    // do not carry the flag and stay open.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        if (stdinFd >= 0) {
            dup2(stdinFd, 0);
        } else {
            int null = open("/dev/null", O_RDONLY);
            dup2(null, 0);
        }
        dup2(pipeFds[1], 1);
        dup2(pipeFds[1], 2);
        execvp(program.c_str(), argv.data());
        // Reached only when exec fails. _exit skips the exit handlers and stream buffers copied
        // from the parent.
        _exit(127);
    }
    // While the parent held a write end, read would never report the end of the output.
    close(pipeFds[1]);
    out = pipeFds[0];
    return pid;
}

// Reads what is there within waitMs; false at the end of the output.
bool ReadSome(int fd, std::string& into, int waitMs) {
    pollfd p{fd, POLLIN, 0};
    // A timeout also returns true, so callers must check their own deadline.
    if (poll(&p, 1, waitMs) <= 0) return true;
    char buf[4096];
    ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return false;
    into.append(buf, static_cast<std::size_t>(n));
    return true;
}

// Clamped at 0 because poll takes a negative timeout as no limit.
int Remaining(Steady::time_point end) {
    return static_cast<int>(std::max<long long>(
        0, std::chrono::duration_cast<std::chrono::milliseconds>(end - Steady::now()).count()));
}

} // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args, int limitMs, int stdinFd) {
    ProcessResult result;
    int out = -1;
    pid_t pid = Spawn(program, args, stdinFd, out);
    if (pid < 0) return result;
    const auto end = Steady::now() + std::chrono::milliseconds(limitMs);
    bool open = true;
    while (open && Remaining(end) > 0) open = ReadSome(out, result.Output, std::min(Remaining(end), 100));
    close(out);
    int status = 0;
    // The deadline came before the end of the output: ExitStatus keeps its -1, and Output holds
    // what was read so far.
    if (open) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return result;
    }
    waitpid(pid, &status, 0);
    result.ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

BackgroundProcess::BackgroundProcess(const std::string& program, const std::vector<std::string>& args) {
    mPid = Spawn(program, args, -1, mOut);
}

BackgroundProcess::~BackgroundProcess() {
    if (mPid > 0) {
        kill(mPid, SIGTERM);
        int status = 0;
        // At most 50 waits of 20 ms, about one second. Once this loop has reaped the child, the
        // next waitpid returns -1, not 0, and SIGKILL is skipped.
        for (int i = 0; i < 50 && waitpid(mPid, &status, WNOHANG) == 0; ++i) usleep(20000);
        if (waitpid(mPid, &status, WNOHANG) == 0) {
            kill(mPid, SIGKILL);
            waitpid(mPid, &status, 0);
        }
    }
    if (mOut >= 0) close(mOut);
}

std::string BackgroundProcess::FirstLine(int limitMs) {
    std::string text;
    const auto end = Steady::now() + std::chrono::milliseconds(limitMs);
    while (text.find('\n') == std::string::npos && Remaining(end) > 0)
        if (!ReadSome(mOut, text, std::min(Remaining(end), 100))) break;
    // A line cut off before its newline counts as none.
    const auto nl = text.find('\n');
    return nl == std::string::npos ? std::string() : text.substr(0, nl);
}

std::string BinPath(const std::string& name) { return (platform::ProgramFolder() / name).string(); }

} // namespace mwtest
