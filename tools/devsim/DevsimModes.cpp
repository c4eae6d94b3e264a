/*
 * Runs simulated devices as a process behind a pseudo-terminal or a loopback TCP port. Both modes
 * read the command line into one Options value, build a chain of devices from it, put a server on
 * the chain and set up the server's link. They then print where to connect and stay in Serve until
 * a signal asks them to stop. The signal handlers only set flags, which the loop in Serve acts on.
 * An exception from parsing or set-up ends in Fail, which prints the usage and gives exit code 2.
 */
#include "DevsimModes.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <unistd.h>

#include "PacedWait.h"
#include "PtyServer.h"
#include "SettingsProfile.h"
#include "TcpServer.h"
#include "Codec.h"
#include "older/Dq310Device.h"
#include "older/Dq3612Device.h"
#include "platform/system/Clock.h"

namespace devsim {

namespace {

// Set by the handler and read by the loop in Serve. It is never cleared, so a stop request that
// arrives early still counts.
std::atomic<bool> gStop{false};

void OnSignal(int) { gStop = true; }

// The handler only leaves a request. Opening and writing a file is not allowed inside a signal
// handler, so the loop in Serve does that work.
std::atomic<bool> gWriteTraffic{false};
void OnWriteTraffic(int) { gWriteTraffic = true; }

// Both modes print this after their own usage text, so an option added to ParseCommon belongs here
// and not in the usage of one mode.
const char* const kCommonHelp =
    "  --device F03[@2.4.0.1]  a device by address, with its firmware (repeatable; default F00); the letter\n"
    "                          is the model: F DQ5790, H DQ5746e, B DQ5746, S DQ5713, Q DQ5712, T DQ5705,\n"
    "                          A DQ310 (A00 to A31), C DQ3612 (C00 to C15)\n"
    "  --baud N                the speed of the first device's serial port (default 9600)\n"
    "  --seed N [--presets N] [--macros N]  fill the stores with varied values\n"
    "  --profile               every device holds its model's fixed profile: no setting a client transfers\n"
    "                          at its default, labels, a user preset, macros and logic (a DQ3612: four\n"
    "                          distinct presets)\n"
    "  --all-forms             dumps use the all-channel forms and matrix columns\n"
    "  --miscount WHAT         settings|labels|presets|macros|standard announce one line too many\n"
    "  --plain-errors          \"ERROR#4\" instead of \"ERROR#004\"\n"
    "  --echo-unknown          repeat lines of unknown words instead of error 2\n"
    "  --report-interval MS    the level report clock (default 100)\n"
    "  --moving-levels         levels, gains, echo-canceller states and gates move at every report tick\n"
    "  --moving-pins           the logic input and output pins change once a second\n"
    "  --pace                  every byte costs 10 bit times at the line's speed\n"
    "  --loss RATE --loss-seed N  lose lines both ways at that rate\n"
    "  --garble RATE [--garble-seed N] [--garble-input]  garble the devices' lines at that rate (0 to 1):\n"
    "                          one to three bytes flipped to other characters, or the line cut short;\n"
    "                          with --garble-input the computer's lines too, before a device hears them\n"
    "  --chatter-every MS      the chain answers and also sends a line that answers nothing every MS\n"
    "  --chatter-kind KIND     what that line is: version (the default), levels or gates, as the device\n"
    "                          holds them\n"
    "  --verbose               print the traffic on standard error\n"
    "  --traffic PATH          append every line both ways to PATH at SIGUSR1 and at the end, one a line:\n"
    "                          clock ms, R (from the client) or S (sent), the bytes in and out so far, the line\n";

// Collects the options of both modes. The defaults describe a plain, undisturbed device, and the
// later steps act only on what differs from them.
struct Options {
    std::vector<std::string> Devices;
    // Zero leaves the first device's speed as it is.
    int Baud = 0;
    bool Seeded = false;
    unsigned Seed = 0;
    int Presets = 0, Macros = 0;
    bool Profile = false;
    bool AllForms = false;
    unsigned Miscount = 0;
    bool PlainErrors = false;
    bool EchoUnknown = false;
    int ReportInterval = 100;
    bool MovingLevels = false;
    bool MovingPins = false;
    bool Pace = false;
    double Loss = 0;
    unsigned LossSeed = 1;
    double Garble = 0;
    unsigned GarbleSeed = 1;
    bool GarbleInput = false;
    int ChatterEvery = 0;
    SimLink::ChatterKind ChatterKind = SimLink::ChatterKind::Version;
    // Negative means never. Zero is a real count, so the modes test for zero or more.
    int DropAfter = -1;
    bool Verbose = false;
    std::string Traffic;
    // pty
    std::string Link;
    bool Modem = false;
    std::string DialResult = "CONNECT 9600";
    int ModemDelay = 0;
    // tcp
    int Port = 0;
    TcpMode Mode = TcpMode::Serve;
    bool Split = false;
};

// Handles the option at position i if both modes share it, and returns false otherwise so that the
// mode can try its own. When an option takes a value, i is left on that value and the caller's
// loop steps past it: for "--seed 7" i goes from 0 to 1. Bad numbers raise exceptions that end in
// Fail.
bool ParseCommon(const std::vector<std::string>& a, std::size_t& i, Options& o) {
    auto next = [&]() -> const std::string& {
        // The message is built before i moves, so it still names the option and not its value.
        if (i + 1 >= a.size()) throw std::invalid_argument(a[i] + " needs a value");
        return a[++i];
    };
    // A reference to the option itself. It goes on naming the option after next() has moved i, as
    // the list does not change during parsing.
    const std::string& s = a[i];
    if (s == "--device") o.Devices.push_back(next());
    else if (s == "--baud") o.Baud = std::stoi(next());
    else if (s == "--seed") { o.Seeded = true; o.Seed = static_cast<unsigned>(std::stoul(next())); }
    else if (s == "--presets") o.Presets = std::stoi(next());
    else if (s == "--macros") o.Macros = std::stoi(next());
    else if (s == "--profile") o.Profile = true;
    else if (s == "--all-forms") o.AllForms = true;
    else if (s == "--miscount") {
        const std::string& w = next();
        // The bits add up, so the option can be given once for each segment. An unknown word
        // throws from inside the expression, before Miscount is changed.
        o.Miscount |= w == "settings" ? segment::Settings : w == "labels" ? segment::Labels
                    : w == "presets" ? segment::Presets : w == "macros" ? segment::Macros
                    : w == "standard" ? segment::Standard : throw std::invalid_argument("unknown segment " + w);
    }
    else if (s == "--plain-errors") o.PlainErrors = true;
    else if (s == "--echo-unknown") o.EchoUnknown = true;
    else if (s == "--report-interval") o.ReportInterval = std::stoi(next());
    else if (s == "--moving-levels") o.MovingLevels = true;
    else if (s == "--moving-pins") o.MovingPins = true;
    else if (s == "--pace") o.Pace = true;
    else if (s == "--loss") o.Loss = std::stod(next());
    else if (s == "--loss-seed") o.LossSeed = static_cast<unsigned>(std::stoul(next()));
    else if (s == "--garble") o.Garble = std::stod(next());
    else if (s == "--garble-seed") o.GarbleSeed = static_cast<unsigned>(std::stoul(next()));
    else if (s == "--garble-input") o.GarbleInput = true;
    else if (s == "--chatter-every") o.ChatterEvery = std::stoi(next());
    else if (s == "--chatter-kind") {
        const std::string kind = next();
        if (kind == "levels") o.ChatterKind = SimLink::ChatterKind::Levels;
        else if (kind == "gates") o.ChatterKind = SimLink::ChatterKind::Gates;
        else if (kind == "version") o.ChatterKind = SimLink::ChatterKind::Version;
        else throw std::invalid_argument("--chatter-kind takes version, levels or gates");
    }
    else if (s == "--verbose") o.Verbose = true;
    else if (s == "--traffic") o.Traffic = next();
    else return false;
    return true;
}

// A DQ310 (A00 to A31) or a DQ3612 (C00 to C15); they keep 9,600 and have no reports.
void AddOlderDevice(SimChain& chain, const Options& o, const std::string& address, const std::string& firmware) {
    // Everything after the letter has to be a digit. The check comes before std::stoi, which would
    // also accept a sign or a leading blank, as in "A-1".
    const std::string digits = address.substr(1);
    if (!AllDigits(digits)) throw std::invalid_argument("no device has the address " + address);
    const int number = std::stoi(digits);
    const std::string version = firmware.empty() ? "1.02" : firmware;
    // The two models have different classes, so each branch leaves its device here as the common
    // base and the shared switches are set once at the end.
    OlderDevice* device = nullptr;
    if (address[0] == 'A') {
        if (number > 31) throw std::invalid_argument("a DQ310 has the addresses A00 to A31");
        auto& d = chain.AddDevice(std::make_unique<Dq310Device>(number, version));
        // The profile takes precedence over a seed. With it each device passes its own number, so
        // two of them in a chain get different arguments, while --seed passes the same number to
        // each.
        if (o.Profile || o.Seeded) d.MoveOffDefaults(o.Profile ? number : static_cast<int>(o.Seed));
        device = &d;
    } else {
        if (number > 15) throw std::invalid_argument("a DQ3612 has the addresses C00 to C15");
        auto& d = chain.AddDevice(std::make_unique<Dq3612Device>(number, version));
        // As with the other older model, the profile wins when both options are given.
        if (o.Profile) d.LoadProfile();
        else if (o.Seeded) d.Seed(static_cast<int>(o.Seed));
        device = &d;
    }
    device->Options().ErrorThreeDigits = !o.PlainErrors;
    device->Options().EchoUnknownWords = o.EchoUnknown;
}

// Adds the devices in the order of the command line, which matters in three ways: the seeds follow
// the position in the chain, --baud concerns the first device, and the bus reference check sees
// only the devices added so far.
void BuildChain(SimChain& chain, const Options& o) {
    const auto devices = o.Devices.empty() ? std::vector<std::string>{"F00"} : o.Devices;
    for (const auto& given : devices) {
        const std::string address = given.substr(0, given.find('@'));
        const std::string firmware = given.find('@') == std::string::npos ? "" : given.substr(given.find('@') + 1);
        // The length is tested first because the letter is read next. The older models have their
        // own classes and options, so they leave the loop here.
        if (address.size() == 3 && (address[0] == 'A' || address[0] == 'C')) {
            AddOlderDevice(chain, o, address, firmware);
            continue;
        }
        // An address of the wrong length and an unknown letter both end as a null profile and
        // share one error.
        const ModelProfile* profile = address.size() == 3 ? ProfileForLetter(address[0]) : nullptr;
        if (!profile) throw std::invalid_argument("no model has the address " + address);
        Dq57xxDevice& d = chain.Add(profile->Id, std::stoi(address.substr(1)), firmware);
        d.Options().DumpAllForms = o.AllForms;
        d.Options().Miscount = o.Miscount;
        d.Options().ErrorThreeDigits = !o.PlainErrors;
        d.Options().EchoUnknownWords = o.EchoUnknown;
        // The chain grows with each device, so the seed rises along it and the devices do not all
        // get the same values.
        if (o.Seeded) d.Seed(o.Seed + static_cast<unsigned>(chain.Size()), o.Presets, o.Macros);
        // Comes after the seeding, so the profile has the last word on a setting that both write.
        // The flag depends on the devices already in the chain.
        if (o.Profile) LoadSettingsProfile(d, !chain.OtherHoldsBusRef(d));
        if (o.MovingLevels) d.SetMovingLevels(true, static_cast<unsigned>(chain.Size()));
        if (o.MovingPins) d.SetMovingPins(true, static_cast<unsigned>(chain.Size()));
    }
    // Done after all devices are built, so this speed replaces one that seeding or the profile may
    // have set. The chain has at least one device by now, because an empty device list became F00.
    if (o.Baud) {
        // The cast gives null for an older model, which has no speed to set, and the option is
        // then refused instead of ignored.
        auto* first = dynamic_cast<Dq57xxDevice*>(&chain.Any(0));
        if (!first) throw std::invalid_argument("--baud needs a DQ57xx device first: the older models keep 9600");
        first->Set("BAUD", std::to_string(o.Baud));
    }
    chain.SetReportInterval(o.ReportInterval);
}

void SetUpLink(SimLink& link, const Options& o) {
    link.SetPacing(o.Pace);
    // One rate serves both directions, and the seed makes a run repeatable.
    if (o.Loss > 0) link.SetLoss(o.Loss, o.Loss, o.LossSeed);
    // The first rate is for the computer's lines and stays 0 unless --garble-input is given; the
    // second is for the devices' lines.
    if (o.Garble > 0) link.SetGarble(o.GarbleInput ? o.Garble : 0, o.Garble, o.GarbleSeed);
    if (o.ChatterEvery > 0) link.SetChatter(o.ChatterEvery, o.ChatterKind);
    // Lines are logged only when there is a file to write them to, so a long run without --traffic
    // does not pile them up.
    link.Counters().SetLogging(!o.Traffic.empty());
    if (o.Verbose) {
        link.Received.Connect([](const std::string& bytes) {
            std::fprintf(stderr, "<< %s\n", bytes.c_str());
        });
    }
}

// The lines logged since the last call, appended to the traffic file (for a bench that reads a run's lines
// while the simulator goes on serving).
void WriteTraffic(SimLink& link, const Options& o, std::size_t& written) {
    // The counter written belongs to the caller and is the index of the first line not yet in the
    // file. If 40 lines were written at one signal, the next call starts at entry 40, so nothing
    // is repeated.
    if (o.Traffic.empty()) return;
    const auto& traffic = link.Counters().Traffic();
    // Opened for appending, since one run may write several times. If the file cannot be opened,
    // the counter stays where it is and the same lines are tried again at the next call.
    std::FILE* f = std::fopen(o.Traffic.c_str(), "a");
    if (!f) return;
    for (; written < traffic.size(); ++written) {
        const TrafficEntry& e = traffic[written];
        std::fprintf(f, "%lld %c %llu %llu %s\n", static_cast<long long>(e.At), e.Received ? 'R' : 'S',
                     static_cast<unsigned long long>(e.BytesIn), static_cast<unsigned long long>(e.BytesOut),
                     e.Line.c_str());
    }
    std::fclose(f);
}

// Runs until a signal: waits for the descriptors or the link's next paced byte, then lets the clock run
// timers, posted calls and pumps (which send what is due).
void Serve(const std::function<std::vector<int>()>& fds, SimLink& link, const Options& o) {
    // The handlers are installed before the loop starts, so from here on a signal ends the run in
    // an orderly way: the loop finishes its turn, the traffic is written and the mode can clean
    // up.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGUSR1, OnWriteTraffic);
    // Without this, writing to a client that has just closed its connection would end the whole
    // process. Ignored, the write fails with an error instead.
    std::signal(SIGPIPE, SIG_IGN);
    UsePreciseSleeps();
    constexpr double kLongestWait = 2;  // ms: the simulator's own timers are far coarser
    std::size_t written = 0;
    while (!gStop) {
        // The descriptors are asked for on every turn because a TCP client can come and go. The
        // wait is bounded, so timers and the signal flags get their turn even when no byte
        // arrives.
        WaitForDescriptorsOrDue(fds(), link, kLongestWait);
        platform::DoEvents();
        // Reads and clears the request in one step before writing. A signal that arrives during
        // the write sets the flag again and is served on the next turn.
        if (gWriteTraffic.exchange(false)) WriteTraffic(link, o, written);
    }
    // Writes the lines logged since the last request, or all of them if there was none.
    WriteTraffic(link, o, written);
}

// Looks through all arguments before any is parsed, so a request for help is answered even next to
// an option that would be refused.
bool WantsHelp(const std::vector<std::string>& args, const char* usage) {
    for (const auto& a : args)
        if (a == "--help" || a == "-h") {
            std::printf("%s%s", usage, kCommonHelp);
            return true;
        }
    return false;
}

int Fail(const std::exception& e, const char* usage) {
    // Goes to standard error, so a program that reads the connection line from standard output
    // does not get the usage text instead.
    std::fprintf(stderr, "mixweaver-devsim: %s\n%s%s", e.what(), usage, kCommonHelp);
    return 2;
}

} // namespace

int RunPtyMode(const std::vector<std::string>& args) {
    static const char* usage =
        "usage: mixweaver-devsim pty [options]\n"
        "  --link PATH             also reach the pty through a symlink at PATH (a mapped port)\n"
        "  --modem                 put a modem in front of the chain\n"
        "  --dial-result TEXT      the modem's answer to a dial (default \"CONNECT 9600\"; \"\" for none)\n"
        "  --modem-delay MS        the modem answers that much later\n"
        "  --drop-after N          after N received lines the line goes dead both ways (a pulled cable)\n";
    if (WantsHelp(args, usage)) return 0;
    Options o;
    try {
        for (std::size_t i = 0; i < args.size(); ++i) {
            // The shared options are tried first and the ones of this mode after them. An option
            // of this mode that stands last without its value fails its size test and is reported
            // as unknown.
            if (ParseCommon(args, i, o)) continue;
            if (args[i] == "--link" && i + 1 < args.size()) o.Link = args[++i];
            else if (args[i] == "--modem") o.Modem = true;
            else if (args[i] == "--dial-result" && i + 1 < args.size()) o.DialResult = args[++i];
            else if (args[i] == "--modem-delay" && i + 1 < args.size()) o.ModemDelay = std::stoi(args[++i]);
            else if (args[i] == "--drop-after" && i + 1 < args.size()) o.DropAfter = std::stoi(args[++i]);
            else throw std::invalid_argument("unknown option " + args[i]);
        }
        // Declared before the server, which works on it, so the chain is destroyed after the
        // server.
        SimChain chain;
        BuildChain(chain, o);
        PtyServer server(chain);
        SetUpLink(server.Link(), o);
        if (o.DropAfter >= 0) server.Link().DropAfterLines(o.DropAfter);
        ModemFilter modem;
        modem.DialResult = o.DialResult;
        modem.AnswerDelay = o.ModemDelay;
        if (o.Modem) server.SetModem(&modem);
        if (!o.Link.empty()) {
            // A link left by an earlier run would make symlink fail, so it is removed first. The
            // result is not checked because the path usually does not exist; the call after it
            // reports a real problem.
            unlink(o.Link.c_str());
            if (symlink(server.Path().c_str(), o.Link.c_str()) != 0) throw std::runtime_error("cannot link " + o.Link);
        }
        std::printf("pty %s\n", server.Pty().SlavePath().c_str());
        // Standard output is buffered when it goes to a pipe, and Serve does not return until the
        // end. Without the flush, a program that waits for this line would not see it.
        std::fflush(stdout);
        Serve([&] { return std::vector<int>{server.Fd()}; }, server.Link(), o);
        // Reached when a signal has ended Serve, so the link does not outlive the pseudo-terminal
        // it points to.
        if (!o.Link.empty()) unlink(o.Link.c_str());
        return 0;
    } catch (const std::exception& e) {
        return Fail(e, usage);
    }
}

int RunTcpMode(const std::vector<std::string>& args) {
    static const char* usage =
        "usage: mixweaver-devsim tcp [options]\n"
        "  --port N                the loopback port (default: a free one, printed)\n"
        "  --refuse | --silent | --chatter  refuse connections, accept and say nothing, or chatter\n"
        "  --split                 every answer goes out in two writes\n"
        "  --drop-after N          drop each connection after N received lines\n";
    if (WantsHelp(args, usage)) return 0;
    Options o;
    try {
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (ParseCommon(args, i, o)) continue;
            if (args[i] == "--port" && i + 1 < args.size()) o.Port = std::stoi(args[++i]);
            else if (args[i] == "--refuse") o.Mode = TcpMode::Refuse;
            else if (args[i] == "--silent") o.Mode = TcpMode::Silent;
            else if (args[i] == "--chatter") o.Mode = TcpMode::Chatter;
            else if (args[i] == "--split") o.Split = true;
            else if (args[i] == "--drop-after" && i + 1 < args.size()) o.DropAfter = std::stoi(args[++i]);
            else throw std::invalid_argument("unknown option " + args[i]);
        }
        SimChain chain;
        BuildChain(chain, o);
        // Port 0, the default, asks for a free one, so the number to print has to come from the
        // server and not from the options.
        TcpServer server(chain, o.Port, o.Mode);
        SetUpLink(server.Link(), o);
        // The split is an ordinary failure rule that applies to every line. It is added before
        // Serve starts, so the first answer is covered too.
        if (o.Split) {
            FailureRule split = FailurePlan::ForEveryLine(Failure::Split);
            split.Gap = 50;
            server.Link().Failures().Add(split);
        }
        std::printf("port %d\n", server.Port());
        std::fflush(stdout);
        // Remembers the state of the previous turn, so that a new connection can be told from one
        // that goes on.
        bool wasConnected = false;
        Serve([&] {
            // Serve calls this function on each turn, which makes it the place to notice a new
            // client. The count is armed once, when the connection first shows, and again for the
            // next client after a turn without one. Arming it on every turn would keep starting
            // the count afresh.
            if (o.DropAfter >= 0 && server.Connected() && !wasConnected) server.DropAfterLines(o.DropAfter);
            wasConnected = server.Connected();
            return std::vector<int>{server.ListenFd(), server.ClientFd()};
        }, server.Link(), o);
        return 0;
    } catch (const std::exception& e) {
        return Fail(e, usage);
    }
}

} // namespace devsim
