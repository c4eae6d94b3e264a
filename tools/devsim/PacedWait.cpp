#include "PacedWait.h"

#include <poll.h>
#include <sys/prctl.h>

#include <algorithm>
#include <ctime>

#include "SimLink.h"
#include "platform/system/Clock.h"

namespace devsim {

namespace {

// How long before a due moment the sleep ends; the rest is spun. Waking from a sleep takes tens of
// microseconds on an idle machine and more on a busy one.
constexpr double kSpinMs = 0.15;

bool Readable(std::vector<pollfd>& ends, double waitMs) {
    const timespec timeout{0, static_cast<long>(std::max(0.0, waitMs) * 1e6)};
    return ::ppoll(ends.data(), ends.size(), &timeout, nullptr) > 0;
}

} // namespace

void UsePreciseSleeps() { prctl(PR_SET_TIMERSLACK, 1000UL); }

void WaitForDescriptorsOrDue(const std::vector<int>& fds, const SimLink& link, double longestMs) {
    std::vector<pollfd> ends;
    for (int fd : fds)
        if (fd >= 0) ends.push_back({fd, POLLIN, 0});
    const double due = link.NextDueTime();
    if (due < 0) {
        Readable(ends, longestMs);
        return;
    }
    const double wait = std::min(due - platform::PreciseTickCount(), longestMs);
    if (wait > kSpinMs && Readable(ends, wait - kSpinMs)) return;
    if (due - platform::PreciseTickCount() > longestMs) return;
    while (platform::PreciseTickCount() < due)
        if (Readable(ends, 0)) return;
}

} // namespace devsim
