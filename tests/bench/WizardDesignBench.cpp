// Times the wizard model's design operations on the largest design its limits allow, without zones and
// with its sixteen zones: AutoSelectZones, AutoSelectDevices on the generated combination table, and
// AutoMapSignals on the selected devices after RemoveAllMappings. Every run uses a fresh model; only the
// call is timed. Prints the median and slowest run, the results, and the candidates the zone search tried.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "WizardLargestDesign.h"
#include "wizard/CDeviceSpec.h"
#include "wizard/CProjectWizard.h"

namespace {

constexpr int kRuns = 50;
using Clock = std::chrono::steady_clock;

// prepare builds the model up to the call; call runs the timed operation and returns its outcome.
void Time(const char* what, bool zones, const std::function<void(CProjectWizard&)>& prepare,
          const std::function<std::string(CProjectWizard&)>& call) {
    std::vector<double> millis;
    std::string outcome;
    for (int run = 0; run < kRuns; ++run) {
        CProjectWizard w;
        if (!w.ReadDeviceCombos()) {
            std::printf("%s: the combination table beside the program cannot be read\n", what);
            return;
        }
        mwtest::BuildLargestWizardDesign(w, zones);
        prepare(w);
        const auto start = Clock::now();
        outcome = call(w);
        millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(millis.begin(), millis.end());
    std::printf("%s: median %.2f ms, slowest %.2f ms over %d runs; %s\n", what,
                (millis[kRuns / 2 - 1] + millis[kRuns / 2]) / 2, millis.back(), kRuns, outcome.c_str());
}

std::string Select(CProjectWizard& w) {
    CProjectWizard::List<CDeviceSpec> selected;
    std::int16_t mic = 0, line = 0, out = 0, phone = 0;
    std::int32_t code = 0;
    const bool found = w.AutoSelectDevices(selected, mic, line, out, phone, code);
    if (w.MappingType() == 0)
        for (const auto& d : selected.Items()) w.UserDeviceList.Add(d, d->Key());
    return std::string(found ? "True" : "False") + ", ErrorCode " + std::to_string(code) + ", " +
           std::to_string(selected.Count()) + " devices, " + std::to_string(w.LastCandidatesTried) +
           " candidates mapped";
}

void Selected(CProjectWizard& w) {
    Select(w);
    w.RemoveAllMappings();
}

std::string Map(CProjectWizard& w) {
    std::int32_t code = -1;
    const bool mapped = w.AutoMapSignals(code);
    return std::string(mapped ? "True" : "False") + ", ErrorCode " + std::to_string(code);
}

std::string Zones(CProjectWizard& w) {
    std::string message;
    const bool made = w.AutoSelectZones(message);
    return std::string(made ? "True" : "False") + ", " + std::to_string(w.UserZoneList.Count()) + " zones";
}

}  // namespace

int main() {
    const auto nothing = [](CProjectWizard&) {};
    Time("AutoSelectZones", false, nothing, Zones);
    Time("AutoSelectDevices without zones", false, nothing, Select);
    Time("AutoMapSignals without zones", false, Selected, Map);
    Time("AutoSelectDevices with 16 zones", true, nothing, Select);
    Time("AutoMapSignals with 16 zones", true, Selected, Map);
    return 0;
}
