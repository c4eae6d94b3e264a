// Times the signal mappers on the largest design the wizard's limits allow (eight DQ5790 and eight DQ5705,
// every channel in use): the standard mapper, and the zone mapper with sixteen zones in routing style 0 and,
// with one amplifier pair stereo, in style 1. Every run maps a fresh design; only Map is timed. Prints the
// median and the slowest run and each run's result and ErrorCode.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "LargestDesign.h"
#include "platform/runtime/ProgramUsage.h"
#include "wizard/CStdSignalMapper.h"
#include "wizard/CZoneSignalMapper.h"

namespace {

constexpr int kRuns = 50;

using Clock = std::chrono::steady_clock;

void Time(const char* what, bool zones, bool stereoAmp) {
    std::vector<double> millis;
    std::string outcomes;
    for (int run = 0; run < kRuns; ++run) {
        mwtest::MappingDesign design;
        mwtest::BuildLargestDesign(design, zones, stereoAmp);
        std::unique_ptr<ISignalMapper> mapper;
        if (zones)
            mapper = std::make_unique<CZoneSignalMapper>();
        else
            mapper = std::make_unique<CStdSignalMapper>();
        std::int32_t error = -1;
        std::int32_t style = 0;
        const auto start = Clock::now();
        const bool mapped = mapper->Map(design.Inputs, design.Outputs, design.Devices, design.Zones, error, style);
        millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        outcomes += std::string(run % 25 == 0 ? "\n    " : " ") + (mapped ? "True" : "False") + "/" +
                    std::to_string(error);
    }
    std::vector<double> sorted = millis;
    std::sort(sorted.begin(), sorted.end());
    const double median = (sorted[kRuns / 2 - 1] + sorted[kRuns / 2]) / 2;
    std::printf("%s: median %.2f ms, slowest %.2f ms over %d runs; result/ErrorCode per run:%s\n", what, median,
                sorted.back(), kRuns, outcomes.c_str());
}

}  // namespace

const char* const kBenchUsage =
    "usage: wizard_mapping_bench\n"
    "Times the wizard's signal mappers on its largest design.\n";

int main(int argc, char** argv) {
    if (const auto answered = platform::AnswerUsage("wizard_mapping_bench", argc, argv, kBenchUsage)) return *answered;
    Time("standard mapper", false, false);
    Time("zone mapper, routing style 0", true, false);
    Time("zone mapper, routing style 1", true, true);
    return 0;
}
