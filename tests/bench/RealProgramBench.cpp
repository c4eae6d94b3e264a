// The transfers a user runs, timed on the program a user starts: the built `mixweaver` (a screenshot run,
// offscreen, with a fresh home) against the simulator program `mixweaver-devsim` on a paced pty. The program
// autoscans (which downloads), then goes online again with "Send Settings to Device" and with "Compare
// Settings to Device". The simulator logs every line with its time and the bytes so far (--traffic); from
// that log each transfer's body (the longest stretch of the phase in which no line waited longer than its
// own wire time and a little more: the settings themselves, without the preparing and restoring of the
// ports around them) gives the real time and the wire time. A bare client then replays the program's own
// request lines of each phase on the same simulator, each after the answer bytes the program had received
// for the one before, with no pause of its own: the time a program that only waits for the line would take.
//
//   real_program_bench [--rounds N] [CASE...]
//
// Cases: DQ5790@38400, DQ5790@9600, DQ3612@9600 (with its presets), DQ310@9600 (the default: all four), and over loopback TCP,
// unpaced, tcp-DQ5790 and tcp-16 (sixteen DQ5790 on one connection). Every figure line ends with the load
// average. Goals (a pty at a load below the core count): every transfer at most 1.03 x the wire (a DQ5790's
// download 1.02) and at most 1.01 x the bare client; over TCP a DQ5790's download at most 4 s and sixteen
// devices' at most 64 s.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/ProgramUsage.h"

namespace fs = std::filesystem;

namespace {

double NowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

std::string Load() {
    std::ifstream in("/proc/loadavg");
    double one = 0;
    in >> one;
    char text[32];
    std::snprintf(text, sizeof text, "load %.1f", one);
    return text;
}

fs::path BinFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

struct Child {
    pid_t Pid = -1;
    int Out = -1;  // its standard output
};

Child Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, const fs::path& errFile) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) throw std::runtime_error("pipe");
    Child c;
    c.Pid = fork();
    if (c.Pid == 0) {
        dup2(pipeFds[1], 1);
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (err >= 0) dup2(err, 2);
        close(pipeFds[0]);
        for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    c.Out = pipeFds[0];
    return c;
}

// One line of the child's output; false at its end or after limitMs.
bool ReadLine(int fd, std::string& line, double limitMs) {
    line.clear();
    const double end = NowMs() + limitMs;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        const int left = static_cast<int>(std::max(0.0, end - NowMs()));
        if (poll(&p, 1, left) <= 0) return false;
        char c;
        if (read(fd, &c, 1) != 1) return false;
        if (c == '\n') return true;
        line += c;
    }
}

struct Entry {
    double At;
    bool Received;  // from the client
    unsigned long long In, Out;
    std::string Line;
};

std::vector<Entry> ReadTraffic(const fs::path& file, std::size_t from) {
    std::vector<Entry> all;
    std::ifstream in(file);
    std::string text;
    while (std::getline(in, text)) {
        std::istringstream s(text);
        Entry e;
        char dir = 0;
        s >> e.At >> dir >> e.In >> e.Out;
        if (!s) continue;
        e.Received = dir == 'R';
        std::getline(s, e.Line);
        if (!e.Line.empty() && e.Line[0] == ' ') e.Line.erase(0, 1);
        all.push_back(std::move(e));
    }
    if (from > all.size()) from = all.size();
    return {all.begin() + static_cast<long>(from), all.end()};
}

// Asks the simulator to write out its log and waits until the file has taken it.
void FlushTraffic(pid_t sim, const fs::path& file) {
    kill(sim, SIGUSR1);
    std::uintmax_t last = static_cast<std::uintmax_t>(-1);
    for (int stable = 0; stable < 3;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const std::uintmax_t size = fs::exists(file) ? fs::file_size(file) : 0;
        stable = size == last ? stable + 1 : 0;
        last = size;
    }
}

struct Case {
    std::string Name;
    std::vector<std::string> Devices;
    int Baud;           // of the transfers
    bool Tcp;
    std::vector<std::string> Transfers;  // after the autoscan's download
    std::vector<std::string> Yes;        // the questions answered Yes (the rest No)
};

const std::vector<Case>& Cases() {
    static const std::vector<std::string> kAfter = {"Send Settings to Device", "Compare Settings to Device"};
    static const std::vector<Case> cases = [] {
        std::vector<Case> c = {
            {"DQ5790@38400", {"F03"}, 38400, false, kAfter, {}},
            {"DQ5790@9600", {"F03"}, 9600, false, kAfter, {}},
            {"DQ3612@9600", {"C09"}, 9600, false, kAfter, {"DQ3612 presets"}},
            {"DQ310@9600", {"A08"}, 9600, false, kAfter, {}},
            {"tcp-DQ5790", {"F03"}, 0, true, {}, {}},
        };
        Case sixteen{"tcp-16", {}, 0, true, {}, {}};
        for (int i = 0; i < 16; ++i) sixteen.Devices.push_back("F" + std::string(i < 10 ? "0" : "") + std::to_string(i));
        c.push_back(sixteen);
        return c;
    }();
    return cases;
}

// A phase of the program's run: the log entries between two of its markers.
struct Phase {
    std::string Name;
    double From, To;
};

// The body of a phase: indices into its entries, the first and the last of the longest stretch in which
// every line came within its own wire time and kSlackMs of the line before it.
struct Body {
    std::size_t First = 0, Last = 0;
};

double WireMs(unsigned long long bytes, int baud) { return baud > 0 ? bytes * 10000.0 / baud : 0; }

unsigned long long BytesOf(const std::vector<Entry>& e, std::size_t i) {
    if (i == 0) return 0;
    return (e[i].In - e[i - 1].In) + (e[i].Out - e[i - 1].Out);
}

Body FindBody(const std::vector<Entry>& e, int baud) {
    constexpr double kSlackMs = 50;
    Body best, run;
    double bestMs = -1;
    for (std::size_t i = 1; i <= e.size(); ++i) {
        const bool joined = i < e.size() && e[i].At - e[i - 1].At <= WireMs(BytesOf(e, i), baud) + kSlackMs;
        if (joined) continue;
        run.Last = i - 1;
        const double ms = e[run.Last].At - e[run.First].At;
        if (ms > bestMs) {
            bestMs = ms;
            best = run;
        }
        run.First = i;
    }
    // The body starts with a request and ends with the device's last answer.
    while (best.First < best.Last && !e[best.First].Received) ++best.First;
    return best;
}

// Over an unpaced TCP connection the devices' answers leave at once and the program takes them in a line a
// buffer-timer tick, so the log shows when it asked, not when it had read: the body runs from the first
// dump request to the last request before the broadcasts that restore the chain, whose own answers are a
// handful of lines.
Body FindTcpBody(const std::vector<Entry>& e) {
    Body b;
    std::size_t i = 0;
    while (i < e.size() && !(e[i].Received && e[i].Line.find("DUMP") != std::string::npos)) ++i;
    b.First = b.Last = i < e.size() ? i : 0;
    for (; i < e.size(); ++i) {
        if (!e[i].Received) continue;
        if (e[i].Line.rfind("***", 0) == 0) break;
        b.Last = i;
    }
    return b;
}

struct Timing {
    double RealMs = 0, WireMs = 0;
    std::size_t Requests = 0;
};

Timing Time(const std::vector<Entry>& e, const Body& b, int baud) {
    Timing t;
    if (e.empty() || b.Last <= b.First) return t;
    const Entry& first = e[b.First];
    const unsigned long long before = b.First > 0 ? e[b.First - 1].In + e[b.First - 1].Out : first.In + first.Out - first.Line.size() - 1;
    const unsigned long long bytes = e[b.Last].In + e[b.Last].Out - before;
    t.WireMs = WireMs(bytes, baud);
    // From the moment the first request began on the line.
    t.RealMs = e[b.Last].At - (first.At - WireMs(first.Line.size() + 1, baud));
    for (std::size_t i = b.First; i <= b.Last; ++i) t.Requests += e[i].Received;
    return t;
}

// The bare client: the phase's requests in order, each written once the answer bytes that the program had
// received for the one before have come.
void Replay(const std::string& port, const std::vector<Entry>& phase, int baud) {
    const int fd = open(port.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) throw std::runtime_error("cannot open " + port);
    // The simulator hears only what comes at the speed it is at: the port starts at 9,600, as the program's
    // does, and follows the speed commands once they are answered.
    auto setSpeed = [fd](int rate) {
        static const std::map<int, speed_t> speeds = {{9600, B9600}, {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200}};
        termios t{};
        tcgetattr(fd, &t);
        cfmakeraw(&t);
        t.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS);
        if (speeds.count(rate)) cfsetspeed(&t, speeds.at(rate));
        tcsetattr(fd, TCSANOW, &t);
    };
    setSpeed(9600);
    std::vector<std::size_t> requests;
    for (std::size_t i = 0; i < phase.size(); ++i)
        if (phase[i].Received) requests.push_back(i);
    char buffer[4096];
    for (std::size_t k = 0; k < requests.size(); ++k) {
        const Entry& r = phase[requests[k]];
        const std::size_t next = k + 1 < requests.size() ? requests[k + 1] : phase.size();
        const unsigned long long answer = phase[next - 1].Out - r.Out;
        const std::string line = r.Line + "\r";
        if (write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) break;
        unsigned long long got = 0;
        const double limit = NowMs() + 2000 + 2 * WireMs(answer + line.size(), baud ? baud : 1000000);
        while (got < answer && NowMs() < limit) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(std::max(1.0, limit - NowMs()))) <= 0) continue;
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n > 0) got += static_cast<unsigned long long>(n);
        }
        const std::size_t baudAt = r.Line.find("BAUD");
        if (baudAt != std::string::npos && baudAt + 4 < r.Line.size() && std::isdigit(static_cast<unsigned char>(r.Line[baudAt + 4])))
            setSpeed(std::atoi(r.Line.c_str() + baudAt + 4));
    }
    close(fd);
}

// The body of the bare client's replay: from the same request as the program's body to the last answer before
// the request that follows the program's body.
std::size_t NthRequest(const std::vector<Entry>& e, std::size_t n) {
    for (std::size_t i = 0; i < e.size(); ++i)
        if (e[i].Received && n-- == 0) return i;
    return e.size();
}

std::size_t RequestsBefore(const std::vector<Entry>& e, std::size_t end) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < end && i < e.size(); ++i) n += e[i].Received;
    return n;
}

Body SameRequests(const std::vector<Entry>& program, const Body& body, const std::vector<Entry>& bare) {
    Body b;
    if (bare.empty()) return b;
    b.First = std::min(NthRequest(bare, RequestsBefore(program, body.First)), bare.size() - 1);
    const std::size_t after = NthRequest(bare, RequestsBefore(program, body.Last + 1));
    b.Last = after == 0 ? 0 : std::min(after, bare.size()) - 1;
    return b;
}

std::vector<Entry> Slice(const std::vector<Entry>& all, double from, double to) {
    std::vector<Entry> out;
    for (const Entry& e : all)
        if (e.At >= from && e.At < to) out.push_back(e);
    return out;
}

std::string Figure(double value, const char* format = "%.3f") {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

int RunCase(const Case& c, int round) {
    const fs::path bin = BinFolder();
    const fs::path work = fs::temp_directory_path() / ("real-program-bench-" + std::to_string(getpid()) + "-" + c.Name + "-" + std::to_string(round));
    fs::remove_all(work);
    for (const char* d : {"home", "config/MixWeaver", "data", "state", "documents", "runtime"}) fs::create_directories(work / d);
    fs::permissions(work / "runtime", fs::perms::owner_all);
    const fs::path traffic = work / "traffic.txt";
    const fs::path link = work / "port";

    std::vector<std::string> simArgs = {(bin / "mixweaver-devsim").string(), c.Tcp ? "tcp" : "pty", "--profile", "--traffic", traffic.string()};
    for (const std::string& d : c.Devices) {
        simArgs.push_back("--device");
        simArgs.push_back(d);
    }
    if (!c.Tcp) {
        simArgs.insert(simArgs.end(), {"--pace", "--link", link.string()});
    }
    Child sim = Spawn(simArgs, {}, work / "devsim.err");
    std::string first;
    if (!ReadLine(sim.Out, first, 10000)) throw std::runtime_error("the simulator did not start");
    const std::string port = first.substr(first.find(' ') + 1);

    {
        std::ofstream ini(work / "config/MixWeaver/MixWeaver.ini");
        ini << "[Ports]\n";
        for (int n = 1; n <= 16; ++n) ini << "COM" << n << "=" << (n == 1 && !c.Tcp ? link : work / "no-such-port").string() << "\n";
        // A pty has no flow-control lines: the transfers run at the case's speed without flow control, as
        // the user sets it in the preferences (the autoscan would otherwise ask to fall back to 9,600).
        if (!c.Tcp) ini << "\n[Application]\nMaxSynchSpeed=" << c.Baud << "\nSynchFlowControl=0\n";
    }
    const std::vector<std::string> env = {
        "HOME=" + (work / "home").string(), "XDG_CONFIG_HOME=" + (work / "config").string(),
        "XDG_DATA_HOME=" + (work / "data").string(), "XDG_STATE_HOME=" + (work / "state").string(),
        "XDG_DOCUMENTS_DIR=" + (work / "documents").string(), "XDG_RUNTIME_DIR=" + (work / "runtime").string(),
        "QT_QPA_PLATFORM=offscreen"};
    std::vector<std::string> args = {(bin / "mixweaver").string(), "--screenshot", (work / "screenshot.png").string()};
    if (c.Tcp) {
        args.insert(args.end(), {"-IP", "127.0.0.1:" + port});
    } else {
        args.insert(args.end(), {"--choose", "Autoscan for Devices"});
    }
    for (const std::string& t : c.Transfers) args.insert(args.end(), {"--online", t});
    for (const std::string& y : c.Yes) args.insert(args.end(), {"--yes", y});

    std::vector<Phase> phases = {{c.Tcp ? "download (-IP)" : "download (autoscan)", NowMs(), 0}};
    Child program = Spawn(args, env, work / "mixweaver.err");
    std::ofstream out(work / "mixweaver.out");
    for (std::string line; ReadLine(program.Out, line, 3'600'000);) {
        out << line << "\n";
        if (line.rfind("online: ", 0) != 0) continue;
        const double now = NowMs();
        if (line == "online: done") {
            phases.back().To = now;
        } else {
            if (phases.back().To == 0) phases.back().To = now;
            phases.push_back({line.substr(8) == "Send Settings to Device" ? "upload" : "compare", now, 0});
        }
    }
    int status = 0;
    waitpid(program.Pid, &status, 0);
    if (phases.back().To == 0) phases.back().To = NowMs();
    FlushTraffic(sim.Pid, traffic);
    const std::vector<Entry> programTraffic = ReadTraffic(traffic, 0);

    std::cout << c.Name << " round " << round << " (" << Load() << "; the program's output in " << work.string() << ")\n";
    for (Phase& p : phases) {
        const std::vector<Entry> e = Slice(programTraffic, p.From, p.To);
        const Body body = c.Tcp ? FindTcpBody(e) : FindBody(e, c.Baud);
        const Timing real = Time(e, body, c.Baud);
        std::string line = "  " + p.Name + ": " + std::to_string(real.Requests) + " requests, program " +
                           Figure(real.RealMs / 1000, "%.2f") + " s";
        if (c.Baud > 0) {
            // The same requests from the bare client, on the same simulator.
            const double start = NowMs();
            Replay(link.string(), e, c.Baud);
            const double end = NowMs();
            FlushTraffic(sim.Pid, traffic);
            const std::vector<Entry> bare = Slice(ReadTraffic(traffic, 0), start, end + 1);
            const Body bareBody = SameRequests(e, body, bare);
            const Timing b = Time(bare, bareBody, c.Baud);
            line += ", wire " + Figure(real.WireMs / 1000, "%.2f") + " s, program / wire " + Figure(real.RealMs / real.WireMs) +
                    ", bare client " + Figure(b.RealMs / 1000, "%.2f") + " s (/ wire " + Figure(b.RealMs / b.WireMs) +
                    "), program / bare " + Figure(real.RealMs / b.RealMs);
            const double goal = p.Name.rfind("download", 0) == 0 && c.Devices[0][0] == 'F' ? 1.02 : 1.03;
            line += std::string(real.RealMs / real.WireMs <= goal && real.RealMs / b.RealMs <= 1.01 ? "  ok" : "  MISSED") +
                    " (goal " + Figure(goal, "%.2f") + ", 1.01)";
        } else {
            const double goal = c.Devices.size() * 4000.0;
            line += std::string(real.RealMs <= goal ? "  ok" : "  MISSED") + " (goal " + Figure(goal / 1000, "%.0f") + " s)";
        }
        std::cout << line << ", " << Load() << std::endl;
    }
    kill(sim.Pid, SIGTERM);
    waitpid(sim.Pid, nullptr, 0);
    close(sim.Out);
    close(program.Out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

const char* const kBenchUsage =
    "usage: real_program_bench [--rounds N] [CASE ...]\n"
    "Times the built mixweaver against the paced simulator program, beside a bare client replaying the same\n"
    "requests on the same simulator. Cases: DQ5790@38400 DQ5790@9600 DQ3612@9600 DQ310@9600 (the default),\n"
    "tcp-DQ5790, tcp-16.\n";

bool IsBenchOption(const std::string& argument) { return argument == "--rounds"; }

} // namespace

int main(int argc, char** argv) {
    if (const auto answered = platform::AnswerUsage("real_program_bench", argc, argv, kBenchUsage, IsBenchOption))
        return *answered;
    int rounds = 1;
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--rounds" && i + 1 < argc) rounds = std::atoi(argv[++i]);
        else names.push_back(a);
    }
    if (names.empty()) names = {"DQ5790@38400", "DQ5790@9600", "DQ3612@9600", "DQ310@9600"};
    int failed = 0;
    for (int round = 1; round <= rounds; ++round) {
        for (const std::string& name : names) {
            auto it = std::find_if(Cases().begin(), Cases().end(), [&](const Case& c) { return c.Name == name; });
            if (it == Cases().end()) {
                std::cerr << "real_program_bench: no case " << name << "\n";
                return 2;
            }
            try {
                if (RunCase(*it, round) != 0) ++failed;
            } catch (const std::exception& e) {
                std::cerr << "real_program_bench: " << name << ": " << e.what() << "\n";
                ++failed;
            }
        }
    }
    return failed ? 1 : 0;
}
