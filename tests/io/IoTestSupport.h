#pragma once
// What the serial-port and socket control tests share: the real Qt clock for tests that wait on real
// lines and connections, and a wait for a condition that such a line or connection brings about.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/system/Clock.h"
#include "platform/system/QtClock.h"

namespace mwtest {

// Waits, handling events, until done() holds or limitMs of the installed clock have gone by. Every wait here
// ends on its event, which a pty or loopback connection brings at once; the default limit is only how long a
// test waits on a loaded machine before it fails (a name that does not resolve may take the resolver's own
// seconds).
inline bool WaitUntil(const std::function<bool()>& done, platform::Milliseconds limitMs = 60000) {
    return platform::WaitWhile([&] { return !done(); }, limitMs);
}

// All 256 byte values, in order.
inline std::string AllBytes() {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
    return bytes;
}

// For tests whose peer is a real pty or socket: the bytes take real time to arrive, so they run on the
// real clock. Time-outs are not tested here.
class RealClockTest : public ::testing::Test {
protected:
    platform::ScopedClockBackend mRealClock{std::make_shared<platform::QtClock>()};
};

} // namespace mwtest
