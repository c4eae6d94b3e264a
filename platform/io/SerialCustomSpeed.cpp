#include "platform/io/SerialCustomSpeed.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace platform {

bool SetCustomSpeed(int fd, int baud) {
    termios2 t{};
    if (ioctl(fd, TCGETS2, &t) != 0) return false;
    t.c_cflag &= ~static_cast<tcflag_t>(CBAUD | (CBAUD << IBSHIFT));
    t.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
    t.c_ispeed = static_cast<speed_t>(baud);
    t.c_ospeed = static_cast<speed_t>(baud);
    if (ioctl(fd, TCSETS2, &t) != 0) return false;
    termios2 now{};
    // A UART comes as close as its divisor allows; a rate off by more than a few percent is no rate at all.
    if (ioctl(fd, TCGETS2, &now) != 0) return false;
    const long got = static_cast<long>(now.c_ospeed);
    return got > 0 && (got - baud) * 100 / baud <= 3 && (baud - got) * 100 / baud <= 3;
}

int LineSpeed(int fd) {
    termios2 t{};
    if (ioctl(fd, TCGETS2, &t) != 0) return 0;
    return static_cast<int>(t.c_ospeed);
}

} // namespace platform
