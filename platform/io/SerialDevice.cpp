/*
 * Owns the descriptor of one serial line, from Open, which claims the line for this object alone,
 * to Close, which gives it back. A negative mFd means closed, and the operations then report
 * failure or zero. Configure sets raw mode and the framing and should come between opening and the
 * first transfer. The descriptor never blocks: ReadSome and WriteSome return at once with what was
 * possible, while Write and WaitUntilSent build their waiting from short WaitWhile slices and look
 * at the driver's output queue to learn what has really gone out.
 */
#include "platform/io/SerialDevice.h"

#include <linux/serial.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/io/SerialCustomSpeed.h"

namespace platform {

namespace {

struct SpeedRow {
    speed_t Speed;
    int Baud;
};
// A speed_t constant is a code that need not equal the rate it stands for, so both directions are
// looked up here. A rate missing from the table counts as custom.
constexpr SpeedRow kSpeeds[] = {
    {B50, 50},         {B75, 75},         {B110, 110},       {B134, 134},       {B150, 150},
    {B200, 200},       {B300, 300},       {B600, 600},       {B1200, 1200},     {B1800, 1800},
    {B2400, 2400},     {B4800, 4800},     {B9600, 9600},     {B19200, 19200},   {B38400, 38400},
    {B57600, 57600},   {B115200, 115200}, {B230400, 230400}, {B460800, 460800}, {B921600, 921600},
};

// Output stuck behind a lowered CTS must not hold close() for the driver's closing wait (many seconds).
constexpr Milliseconds kCloseDrainMs = 1000;

// These are the answers of a driver that does not know a request, as with a pseudo terminal that
// has no modem lines. They are told apart from a line that failed.
bool Unsupported(int err) { return err == ENOTTY || err == EINVAL || err == ENOSYS; }

} // namespace

speed_t SpeedFromBaud(int baud) {
    for (const auto& row : kSpeeds)
        if (row.Baud == baud) return row.Speed;
    // B0 serves as "not in the table". Set as an output speed it would mean hanging up, so callers
    // must test for it before using the result.
    return B0;
}

int BaudFromSpeed(speed_t speed) {
    for (const auto& row : kSpeeds)
        if (row.Speed == speed) return row.Baud;
    return 0;
}

// Can take as long as the closing wait when output is still queued.
SerialDevice::~SerialDevice() { Close(); }

bool SerialDevice::Open(const std::string& path, std::string* error) {
    // Reads errno for both the stored code and the text, so each failing path must have the right
    // value in errno when it calls this.
    auto fail = [&](const char* what) {
        mOpenError = errno;
        if (error) *error = std::string(what) + ": " + std::strerror(errno);
        return false;
    };
    if (mFd >= 0) {
        errno = EBUSY;
        return fail("already open");
    }
    // O_NOCTTY keeps the line from becoming the process's controlling terminal, O_NONBLOCK keeps
    // open from waiting for a carrier and later calls from blocking, and O_CLOEXEC keeps started
    // programs from inheriting the line.
    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail("cannot open");
    if (!isatty(fd)) {
        ::close(fd);
        // Set after close, which may change errno itself.
        errno = ENOTTY;
        return fail("not a terminal");
    }
    // TIOCEXCL keeps out other opens, but not root's; the lock keeps out every open that asks for it.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int saved = errno;
        ::close(fd);
        // A lock held elsewhere is reported as EBUSY, the same code as for a line that is already
        // open here.
        errno = saved == EWOULDBLOCK ? EBUSY : saved;
        return fail("in use");
    }
    if (ioctl(fd, TIOCEXCL) != 0) {
        int saved = errno;
        flock(fd, LOCK_UN);
        ::close(fd);
        errno = saved;
        return fail("cannot take the line exclusively");
    }
    // The members change only once every step has succeeded; a failed Open leaves the object
    // closed.
    mFd = fd;
    mPath = path;
    return true;
}

bool SerialDevice::Close() {
    if (mFd < 0) return true;
    // Output still queued after the limit is thrown away, otherwise the kernel's own wait in
    // close() would follow.
    if (!WaitUntilSent(kCloseDrainMs)) tcflush(mFd, TCOFLUSH);
    // The exclusive flag belongs to the line, not to this descriptor: while anyone else keeps the line open
    // (a simulator holding a pty, say) it would stay set and refuse our own next open.
    ioctl(mFd, TIOCNXCL);
    flock(mFd, LOCK_UN);
    // The object counts as closed before close() runs, so even when that fails the number, which
    // the system may hand out again, is not closed twice.
    int fd = mFd;
    mFd = -1;
    mPath.clear();
    return ::close(fd) == 0;
}

// The short form: eight data bits, no parity, one stop bit, and only rates from the table.
bool SerialDevice::Configure(int baud, bool ctsFlow) {
    if (mFd < 0) return false;
    speed_t speed = SpeedFromBaud(baud);
    if (speed == B0) return false;
    termios t{};
    if (tcgetattr(mFd, &t) != 0) return false;
    cfmakeraw(&t);
    // cfmakeraw leaves IXOFF and IXANY alone, so software flow control is cleared explicitly.
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
    // CLOCAL ignores the carrier line, so a device that does not raise it can still be used; CREAD
    // turns the receiver on.
    t.c_cflag |= CS8 | CREAD | CLOCAL;
    if (ctsFlow) t.c_cflag |= CRTSCTS;
    // With both at 0 a read returns at once with whatever has arrived, and 0 bytes then means
    // "nothing yet", not the end of the line.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    if (cfsetispeed(&t, speed) != 0 || cfsetospeed(&t, speed) != 0) return false;
    if (tcsetattr(mFd, TCSANOW, &t) != 0) return false;
    // tcsetattr succeeds when any one change took; check that the rate and the format did.
    termios now{};
    if (tcgetattr(mFd, &now) != 0) return false;
    return cfgetospeed(&now) == speed && (now.c_cflag & CSIZE) == CS8 && !(now.c_cflag & PARENB);
}

// Bad values, an unknown parity letter included, are turned down before tcsetattr, so they leave
// the line as it was.
bool SerialDevice::Configure(const LineFormat& format) {
    if (mFd < 0 || format.Baud <= 0) return false;
    static constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
    if (format.DataBits < 5 || format.DataBits > 8) return false;
    termios t{};
    if (tcgetattr(mFd, &t) != 0) return false;
    cfmakeraw(&t);
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK | IGNPAR | PARMRK | ISTRIP);
    if (format.XonXoff) t.c_iflag |= IXON | IXOFF;
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    // The table starts at five bits: 8 data bits take index 3, CS8.
    t.c_cflag |= kSizes[format.DataBits - 5] | CREAD | CLOCAL;
    switch (format.Parity) {
    case 'N': break;
    case 'E': t.c_cflag |= PARENB; break;
    case 'O': t.c_cflag |= PARENB | PARODD; break;
    // CMSPAR makes the parity bit constant: 1 together with PARODD (mark), 0 without it (space).
    case 'M': t.c_cflag |= PARENB | PARODD | CMSPAR; break;
    case 'S': t.c_cflag |= PARENB | CMSPAR; break;
    default: return false;
    }
    // A byte that arrives with a parity or framing error is read as NUL, and the driver counts it.
    if (format.Parity != 'N') t.c_iflag |= INPCK;
    // Any value other than 2 gives one stop bit.
    if (format.StopBits == 2) t.c_cflag |= CSTOPB;
    if (format.RtsCtsFlow) t.c_cflag |= CRTSCTS;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    const speed_t speed = SpeedFromBaud(format.Baud);
    const speed_t set = speed == B0 ? B38400 : speed;  // a custom rate goes on top of any valid one
    if (cfsetispeed(&t, set) != 0 || cfsetospeed(&t, set) != 0) return false;
    if (tcsetattr(mFd, TCSANOW, &t) != 0) return false;
    // For 14400, which the table lacks, the line is first set up at 38400 with the full framing;
    // this call then replaces only the rate and checks it by reading it back.
    if (speed == B0) return SetCustomSpeed(mFd, format.Baud);
    termios now{};
    return tcgetattr(mFd, &now) == 0 && cfgetospeed(&now) == speed;
}

bool SerialDevice::GetSettings(termios& settings) const { return mFd >= 0 && tcgetattr(mFd, &settings) == 0; }

bool SerialDevice::SetSettings(const termios& settings) {
    return mFd >= 0 && tcsetattr(mFd, TCSANOW, &settings) == 0;
}

// Gives 0 for a closed line and also for a custom rate, which has no row in the table.
int SerialDevice::BaudRate() const {
    termios t{};
    if (!GetSettings(t)) return 0;
    return BaudFromSpeed(cfgetospeed(&t));
}

bool SerialDevice::Flush() { return mFd >= 0 && tcflush(mFd, TCIOFLUSH) == 0; }

bool SerialDevice::FlushInput() { return mFd >= 0 && tcflush(mFd, TCIFLUSH) == 0; }

bool SerialDevice::FlushOutput() { return mFd >= 0 && tcflush(mFd, TCOFLUSH) == 0; }

int SerialDevice::InputPending() const {
    int pending = 0;
    if (mFd < 0 || ioctl(mFd, FIONREAD, &pending) != 0) return 0;
    return std::max(pending, 0);
}

// May take fewer bytes than offered, so the caller goes on from the returned count. 0 means that
// the driver has no room now, -1 that the line is closed or failed.
int SerialDevice::WriteSome(const void* data, int count) {
    if (mFd < 0 || count < 0) return -1;
    for (;;) {
        ssize_t n = ::write(mFd, data, static_cast<std::size_t>(count));
        if (n >= 0) return static_cast<int>(n);
        // A signal arrived before any byte was moved; the call is simply repeated.
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
        return -1;
    }
}

int SerialDevice::ReadSome(void* buffer, int max) {
    if (mFd < 0 || max <= 0) return mFd < 0 ? -1 : 0;
    for (;;) {
        ssize_t n = ::read(mFd, buffer, static_cast<std::size_t>(max));
        if (n >= 0) return static_cast<int>(n);
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
        return -1;
    }
}

bool SerialDevice::Writable() const {
    pollfd p{mFd, POLLOUT, 0};
    // The timeout of 0 makes this a look, not a wait. poll skips a negative descriptor, so a
    // closed line is not writable.
    return poll(&p, 1, 0) == 1 && (p.revents & POLLOUT);
}

// Bytes accepted by write but still in the driver's queue. A closed line or a driver that cannot
// tell also gives 0, and WaitUntilSent then takes the queue as empty.
int SerialDevice::OutputPending() const {
    int pending = 0;
    if (mFd < 0 || ioctl(mFd, TIOCOUTQ, &pending) != 0) return 0;
    return std::max(pending, 0);
}

bool SerialDevice::WaitUntilSent(Milliseconds limitMs) {
    if (mFd < 0) return false;
    // No event tells that the driver's queue ran empty, so the wait looks at it in short slices.
    constexpr Milliseconds kDrainLookMs = 2;
    const Milliseconds start = TickCount();
    for (;;) {
        if (OutputPending() == 0) return true;
        // A negative limit waits without end, as the remainder never shrinks. A limit of 0 allows
        // one look: true if the queue is empty already, false otherwise.
        const Milliseconds left = limitMs < 0 ? kDrainLookMs : limitMs - (TickCount() - start);
        if (left <= 0) return false;
        WaitWhile([this] { return OutputPending() > 0; }, std::min(left, kDrainLookMs));
    }
}

// A positive timeout covers the whole call, both handing over the bytes and sending them. With 0
// or less there is no limit, and the call returns once the kernel has taken everything, sent or
// not.
bool SerialDevice::Write(const void* data, int count, Milliseconds timeoutMs, int* written) {
    if (written) *written = 0;
    if (mFd < 0 || count < 0) return false;
    const auto* bytes = static_cast<const unsigned char*>(data);
    const Milliseconds start = TickCount();
    auto remaining = [&]() -> Milliseconds {
        // -1 stands for "no limit" and 0 for "time is up"; the max keeps an overrun from looking
        // like -1.
        return timeoutMs > 0 ? std::max<Milliseconds>(0, timeoutMs - (TickCount() - start)) : -1;
    };
    int done = 0;
    bool failed = false;
    while (done < count) {
        ssize_t n = ::write(mFd, bytes + done, static_cast<std::size_t>(count - done));
        if (n > 0) {
            done += static_cast<int>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            failed = true;
            break;
        }
        // The kernel buffer is full: wait for room, in short slices so a wait without limit stays a wait.
        Milliseconds left = remaining();
        // Leaves done below count, which is reported as a timeout further down.
        if (left == 0) break;
        WaitWhile([this] { return !Writable(); }, left < 0 ? 10 : std::min<Milliseconds>(left, 10));
    }
    if (failed || done < count) {
        // errno is kept aside, because the ioctl in OutputPending may overwrite it.
        int saved = failed ? errno : ETIMEDOUT;
        // Only bytes that left the queue count as written: 300 handed over with 120 pending gives
        // 180. The queue may also hold output of earlier calls, so 50 handed over with 80 pending
        // gives 0, not -30.
        if (written) *written = std::max(0, done - OutputPending());
        errno = saved;
        return false;
    }
    if (timeoutMs > 0) {
        Milliseconds left = remaining();
        // The time left may be 0 here; the write still succeeds if the queue is already empty.
        if (!WaitUntilSent(left)) {
            if (written) *written = std::max(0, count - OutputPending());
            errno = ETIMEDOUT;
            return false;
        }
    }
    if (written) *written = count;
    return true;
}

LineResult SerialDevice::ModemBits(int bits, bool on) {
    if (mFd < 0) return LineResult::Failed;
    // These requests set or clear just the given bits, so switching RTS leaves DTR as it is, and
    // the other way round.
    if (ioctl(mFd, on ? TIOCMBIS : TIOCMBIC, &bits) == 0) return LineResult::Ok;
    return Unsupported(errno) ? LineResult::NotSupported : LineResult::Failed;
}

LineResult SerialDevice::SetRts(bool on) { return ModemBits(TIOCM_RTS, on); }

LineResult SerialDevice::SetDtr(bool on) { return ModemBits(TIOCM_DTR, on); }

LineResult SerialDevice::GetCts(bool& on) const {
    // Cleared first, so that on reads as off whenever the result is not Ok.
    on = false;
    if (mFd < 0) return LineResult::Failed;
    int bits = 0;
    if (ioctl(mFd, TIOCMGET, &bits) != 0) return Unsupported(errno) ? LineResult::NotSupported : LineResult::Failed;
    on = (bits & TIOCM_CTS) != 0;
    return LineResult::Ok;
}

LineResult SerialDevice::GetModemLines(int& bits) const {
    bits = 0;
    if (mFd < 0) return LineResult::Failed;
    if (ioctl(mFd, TIOCMGET, &bits) == 0) return LineResult::Ok;
    return Unsupported(errno) ? LineResult::NotSupported : LineResult::Failed;
}

LineResult SerialDevice::GetLineCounters(LineCounters& counters) const {
    counters = {};
    if (mFd < 0) return LineResult::Failed;
    serial_icounter_struct c{};
    if (ioctl(mFd, TIOCGICOUNT, &c) != 0) return Unsupported(errno) ? LineResult::NotSupported : LineResult::Failed;
    // Filled by position: the values must stay in the order of the members of LineCounters.
    counters = {c.cts, c.dsr, c.rng, c.dcd, c.frame, c.overrun, c.parity, c.brk, c.buf_overrun};
    return LineResult::Ok;
}

} // namespace platform
