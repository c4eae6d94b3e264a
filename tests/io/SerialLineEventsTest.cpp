/*
 * Checks how changes on a serial line turn into event codes, without opening a port. LineEvents
 * gets two sets of counters and ModemLineEvents two sets of modem bits, each as a state before and
 * a state after. The tests compare the codes that come out and also their order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/ioctl.h>

#include "platform/io/SerialLineEvents.h"
#include "platform/io/SerialPortControl.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using namespace platform;

TEST(SerialLineEvents, EachCounterThatMovedGivesItsCodeOnceErrorsBeforeLines) {
    struct Case {
        const char* Name;
        int LineCounters::*Counter;
        int Code;
    };
    const Case cases[] = {
        {"break", &LineCounters::Break, kCommBreak},
        {"framing", &LineCounters::Frame, kCommFrameError},
        {"overrun", &LineCounters::Overrun, kCommOverrun},
        {"driver buffer", &LineCounters::BufferOverrun, kCommRxOverflow},
        {"parity", &LineCounters::Parity, kCommParityError},
        {"cts", &LineCounters::Cts, kCommCtsChange},
        {"dsr", &LineCounters::Dsr, kCommDsrChange},
        {"cd", &LineCounters::Dcd, kCommCdChange},
        {"ring", &LineCounters::Ring, kCommRing},
    };
    // Starting at 3 and not at 0 shows that the difference counts, not the value itself.
    const LineCounters before{3, 3, 3, 3, 3, 3, 3, 3, 3};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        LineCounters after = before;
        // Five steps at once still give a single code.
        after.*c.Counter += 5;
        EXPECT_THAT(LineEvents(before, after), ElementsAre(c.Code));
    }
    EXPECT_THAT(LineEvents(before, before), ElementsAre());
    LineCounters all = before;
    // The counters are raised in the reverse of the expected order, so the order of the codes must
    // come from LineEvents itself.
    all.Cts++, all.Parity++, all.Break++;
    EXPECT_THAT(LineEvents(before, all), ElementsAre(kCommBreak, kCommParityError, kCommCtsChange));
}

TEST(SerialLineEvents, ModemBitsGiveChangesOfCtsDsrCdAndTheRingGoingOn) {
    struct Case {
        int Before, After;
        std::vector<int> Codes;
    };
    // CTS, DSR and CD report a change in both directions. Ring reports only its start: 0 to
    // TIOCM_RNG gives a code, the way back gives none.
    const Case cases[] = {
        {0, TIOCM_CTS, {kCommCtsChange}},
        {TIOCM_CTS, 0, {kCommCtsChange}},
        {TIOCM_DSR, 0, {kCommDsrChange}},
        {0, TIOCM_CAR | TIOCM_DSR, {kCommDsrChange, kCommCdChange}},
        {0, TIOCM_RNG, {kCommRing}},
        {TIOCM_RNG, 0, {}},
        {TIOCM_RTS | TIOCM_DTR, 0, {}},  // our own output lines are no event
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Before << " -> " << c.After);
        EXPECT_THAT(ModemLineEvents(c.Before, c.After), ElementsAreArray(c.Codes));
    }
}

} // namespace
