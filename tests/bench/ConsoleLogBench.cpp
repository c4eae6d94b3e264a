// A busy serial console: 2,000 received lines a second for 10 seconds, in the window's own 100 ms ticks, into
// an open console whose log pane fills up and is cut at its start. Prints the mean and the slowest tick
// (the goal is at most 10 ms) and the pane's largest size.
//
//   QT_QPA_PLATFORM=offscreen build/bin/console_log_bench

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "BenchMachine.h"
#include "comm/FDataConsole.h"
#include "platform/runtime/ProgramUsage.h"
#include "platform/ui/PaintThreads.h"
#include "platform/system/Timer.h"

const char* const kBenchUsage =
    "usage: console_log_bench\n"
    "Times a serial console taking 2,000 received lines a second for 10 s.\n";

int main(int argc, char** argv) {
    if (const auto answered = platform::AnswerUsage("console_log_bench", argc, argv, kBenchUsage)) return *answered;
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    platform::LimitPaintThreads();
    auto* console = new FDataConsole();
    platform::Load(*console);
    console->Show("");
    QApplication::processEvents();

    constexpr int kTicks = 100;         // 10 s of 100 ms ticks
    constexpr int kLinesPerTick = 200;  // 2,000 lines a second
    const std::string line = "F01LEVELI1 -23 " + std::string(24, 'x');
    double total = 0, slowest = 0;
    std::int32_t largest = 0;
    for (int tick = 0; tick < kTicks; ++tick) {
        for (int i = 0; i < kLinesPerTick; ++i)
            console->Update(nullptr, i % 3 ? "ReceivePkt" : "SendPkt", vb::Variant(line + std::to_string(i)));
        QElapsedTimer timer;
        timer.start();
        console->UpdateTimer().Fire();
        QApplication::processEvents();
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        total += ms;
        slowest = std::max(slowest, ms);
        largest = std::max(largest, console->TermSize());
        if (std::getenv("BENCH_VERBOSE")) std::printf("tick %d: %.2f ms, %d characters\n", tick, ms, static_cast<int>(console->TermSize()));
    }
    std::printf("console_log_bench: %d ticks of %d lines: %.2f ms per tick on average; largest pane %d characters\n",
                kTicks, kLinesPerTick, total / kTicks, static_cast<int>(largest));
    bench::PrintFigure("console_log_bench: slowest tick", slowest, "ms", "at most 10 ms");
    platform::Unload(*console);
    return 0;
}
