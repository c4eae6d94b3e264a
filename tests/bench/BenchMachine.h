#pragma once

// What every benchmark prints beside its figures: how busy the machine was while it ran, since a figure taken
// on a shared machine means little without it, and the process's peak memory.

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace bench {

// The one-minute load average and the number of processors, as "load 3.12 on 15 cores".
inline std::string MachineLoad() {
    double one = -1;
    if (std::FILE* file = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(file, "%lf", &one) != 1) one = -1;
        std::fclose(file);
    }
    char text[64];
    std::snprintf(text, sizeof text, "load %.2f on %ld cores", one, sysconf(_SC_NPROCESSORS_ONLN));
    return text;
}

// The largest resident size the process reached so far, in MB.
inline double PeakResidentMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// One figure against its goal, with the load, on one line: "name: 12.3 ms (goal at most 100 ms; load ...)".
inline void PrintFigure(const char* name, double value, const char* unit, const char* goal) {
    std::printf("%s: %.3f %s (goal %s; %s)\n", name, value, unit, goal, MachineLoad().c_str());
}

} // namespace bench
