#pragma once
// The wait of a front end on real descriptors: until one of them is readable, or until the link's next paced
// byte is due, whichever comes first. A paced byte must leave on time to a small fraction of its own time on
// the line (a byte at 38,400 baud lasts 0.26 ms), which a sleep alone does not give on a busy machine: the
// wait sleeps until shortly before the moment and spins the rest.

#include <vector>

namespace devsim {

class SimLink;

// Asks the kernel not to round this process's short sleeps up (its timer slack is 50 us by default); a
// front end calls it once before it serves.
void UsePreciseSleeps();

// longestMs bounds the wait when nothing is due, so that the caller's timers still run on time.
void WaitForDescriptorsOrDue(const std::vector<int>& fds, const SimLink& link, double longestMs);

} // namespace devsim
