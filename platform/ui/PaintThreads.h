#pragma once

namespace platform {

// Keeps the toolkit's painting from waking a thread per processor for every large fill. The raster painter
// splits each fill of more than about a hundred lines into pieces for the shared thread pool and waits for
// all of them; with one thread per processor on a busy machine, waking them cost more than the fills (a page
// of some thousand controls painted a third slower than with two threads). Call once, after the
// application object exists and before the first window shows.
void LimitPaintThreads();

} // namespace platform
