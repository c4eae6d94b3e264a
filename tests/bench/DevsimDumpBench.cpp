// A full segmented download of a seeded DQ5790 (4 user presets, 10 macros) over a pty at 38,400 baud,
// once without and once with pacing. Prints the lines and bytes, their wire time at 38,400 baud, the real
// time, and the simulator's processor time per line it sent.

#include <chrono>
#include <cstdio>
#include <sys/resource.h>

#include "DownloadClient.h"
#include "FdClient.h"
#include "platform/runtime/ProgramUsage.h"
#include "platform/system/Clock.h"
#include "tools/devsim/PtyServer.h"

namespace {

// User plus system time of the whole process, all threads together. Simulator and client share
// this process, so a difference of two readings covers both.
double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Builds its own chain, server and client, so nothing carries over from the run without pacing to
// the one with it. Returns 0 for a passed run and 1 for a failed one, which main adds up.
int Run(bool pacing) {
    devsim::SimChain chain;
    chain.SetReportInterval(0);
    devsim::Dq57xxDevice& device = chain.Add(devsim::Model::DQ5790, 3);
    device.Set("BAUD", "38400");
    // The same seed in both runs gives both the same device contents, so their times can be
    // compared.
    device.Seed(2024, 4, 10);
    devsim::PtyServer server(chain);
    server.Link().SetPacing(pacing);
    server.Link().Counters().SetLogging(false);
    mwtest::FdClient port = mwtest::FdClient::Serial(server.Path(), 38400);
    // The client only forms requests and takes lines; this callback adds the carriage return and
    // writes to the port, which therefore has to be declared first.
    mwtest::DownloadClient client("F03", mwtest::DownloadClient::Form::Segmented,
                                  [&](const std::string& line) { port.Write(line + "\r"); });

    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ProcessCpuSeconds();
    // Index of the next line the client has not had. The port's list is never cleared here, so
    // this index keeps a line from being handed over twice.
    std::size_t seen = 0;
    client.Start();
    // Waits as long as the predicate returns true, for at most 600,000 ms; a download that does
    // not finish leaves done false and fails the run.
    const bool done = platform::WaitWhile(
        [&] {
            // Polling comes first, so lines that have just arrived are handed on in the same pass,
            // before Done is asked.
            port.Poll();
            for (; seen < port.Lines.size(); ++seen) client.Receive(port.Lines[seen]);
            return !client.Done();
        },
        600'000);
    const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpu = ProcessCpuSeconds() - cpuStart;

    const auto& c = server.Link().Counters();
    const double bytes = static_cast<double>(c.BytesSent + c.BytesReceived);
    // Ten bit times per byte (start, eight data, stop), both directions added as if they never
    // overlapped: 38,400 bytes make 10 s.
    const double wire = bytes * 10.0 / 38400.0;
    std::printf("pacing %-3s  %s  lines sent %llu, received %d, requests %d\n", pacing ? "on" : "off",
                done && client.Messages.empty() ? "checks passed" : "CHECKS FAILED",
                static_cast<unsigned long long>(c.LinesSent), c.LinesReceived(), client.Requests);
    std::printf("            bytes %llu out, %llu in; wire time at 38400 baud %.2f s; real time %.2f s\n",
                static_cast<unsigned long long>(c.BytesSent), static_cast<unsigned long long>(c.BytesReceived), wire, real);
    // The first two figures come from the simulator's own handling counter, in nanoseconds, hence
    // the division by 1,000; the last is process time in seconds, hence the factor 1e6.
    std::printf("            simulator processor time: %.1f us per line sent, %.0f us per request handled;"
                " whole process (client included) %.1f us per line sent\n",
                static_cast<double>(c.HandlingNanoseconds) / 1000.0 / static_cast<double>(c.LinesSent),
                static_cast<double>(c.HandlingNanoseconds) / 1000.0 / c.LinesReceived(),
                cpu * 1e6 / static_cast<double>(c.LinesSent));
    return done && client.Messages.empty() ? 0 : 1;
}

} // namespace

const char* const kBenchUsage =
    "usage: devsim_dump_bench\n"
    "Times a full download from the simulator on a pty, without and with pacing.\n";

int main(int argc, char** argv) {
    if (const auto answered = platform::AnswerUsage("devsim_dump_bench", argc, argv, kBenchUsage)) return *answered;
    int failed = 0;
    // Without pacing first, then with it. The exit status is the number of failed runs, 0 to 2.
    for (bool pacing : {false, true}) failed += Run(pacing);
    return failed;
}
