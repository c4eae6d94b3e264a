// Feeds 50 LED level meters and 20 bar meters new levels 20 times a second for 10 seconds, offscreen, and
// prints the CPU time one round of updates costs, painting included. With --fast the rounds follow one
// another without waiting for the next 50 ms.
//
//   QT_QPA_PLATFORM=offscreen build/bin/meters_bench [--fast]

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "controls/KIRVDoubleVUMeter.h"
#include "controls/KIRVVUMeter.h"
#include "controls/KIRVVUMeter2.h"
#include "platform/runtime/ProgramUsage.h"
#include "platform/system/Clock.h"
#include "platform/system/QtClock.h"

namespace {

constexpr int kLedMeters = 50;
constexpr int kBarMeters = 20;
constexpr int kRate = 20;     // updates a second
constexpr int kSeconds = 10;

double CpuMilliseconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

} // namespace

const char* const kBenchUsage =
    "usage: meters_bench [--fast]\n"
    "Times 70 level meters fed 20 times a second (--fast: without waiting).\n";

int main(int argc, char** argv) {
    if (const auto answered = platform::AnswerUsage("meters_bench", argc, argv, kBenchUsage,
                                                    [](const std::string& argument) { return argument == "--fast"; }))
        return *answered;
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const bool fast = argc > 1 && std::strcmp(argv[1], "--fast") == 0;
    QApplication app(argc, argv);
    platform::SetClockBackend(std::make_shared<platform::QtClock>());

    QWidget page;
    page.resize(1800, 700);
    std::vector<KIRVVUMeter*> leds;
    std::vector<KIRVVUMeter2*> rooms;
    std::vector<KIRVDoubleVUMeter*> agcs;
    for (int i = 0; i < kLedMeters; ++i) {
        auto* m = new KIRVVUMeter(&page);
        m->InitProperties();
        m->SetLEDValues("-20,-12,-7,-3,0,3,9");
        m->SetClipValue(12);
        m->Move((i % 25) * 660, (i / 25) * 1500, m->Width(), m->Height());
        leds.push_back(m);
    }
    for (int i = 0; i < kBarMeters / 2; ++i) {
        auto* room = new KIRVVUMeter2(&page);
        room->InitProperties();
        room->SetMin(-10);
        room->SetMax(15);
        room->SetSegmentSize(4);
        room->Move(i * 1200, 3100, room->Width(), room->Height());
        rooms.push_back(room);
        auto* agc = new KIRVDoubleVUMeter(&page);
        agc->InitProperties();
        agc->SetMax(12);
        agc->Move(i * 1200 + 600, 3100, agc->Width(), agc->Height());
        agcs.push_back(agc);
    }
    page.show();
    QCoreApplication::processEvents();

    std::mt19937 random(17);
    std::normal_distribution<double> level(-8, 9);
    const int rounds = kRate * kSeconds;
    QElapsedTimer wall;
    wall.start();
    const double cpuStart = CpuMilliseconds();
    for (int r = 0; r < rounds; ++r) {
        for (auto* m : leds) m->SetValue(level(random));
        for (auto* m : rooms) m->SetValue(level(random) / 2);
        for (auto* m : agcs) m->SetValue(static_cast<int>(level(random) / 3));
        // Let Qt paint what changed, as the event loop would between two level reports.
        QCoreApplication::processEvents();
        if (!fast) {
            // Idle until the next report is due, as the page would between two level replies.
            const qint64 due = (r + 1) * 1000 / kRate;
            if (wall.elapsed() < due) std::this_thread::sleep_for(std::chrono::milliseconds(due - wall.elapsed()));
        }
    }
    const double cpu = CpuMilliseconds() - cpuStart;
    std::printf("%d rounds of %d LED meters and %d bar meters in %.1f s: %.3f ms CPU per round "
                "(%.1f %% of one core at %d rounds a second)\n",
                rounds, kLedMeters, kBarMeters, wall.elapsed() / 1000.0, cpu / rounds,
                cpu / rounds * kRate / 10.0, kRate);
    return 0;
}
