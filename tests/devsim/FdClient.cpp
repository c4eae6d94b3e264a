/*
 * Wraps one non-blocking descriptor, a serial pty or a loopback TCP socket, and sorts what arrives
 * into raw bytes and complete lines. Both factories leave a usable descriptor non-blocking, and
 * Poll relies on that: it reads until nothing is left and would otherwise hang in read. Write and
 * the timed waits hand control to the platform while they wait, so the simulator's side can run in
 * between. Parsing state lives in members, so a line may arrive over many polls.
 */
#include "FdClient.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include "platform/system/Clock.h"
#include "tools/devsim/Pty.h"

namespace mwtest {

FdClient FdClient::Serial(const std::string& path, int baud) {
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot open " + path);
    termios t{};
    tcgetattr(fd, &t);
    // Raw mode stops echo and CR/LF translation, either of which would alter the exact lines under
    // test. It sets 8 bits without parity but leaves stop bits and flow control alone.
    cfmakeraw(&t);
    cfsetispeed(&t, devsim::SpeedFromBaud(baud));
    cfsetospeed(&t, devsim::SpeedFromBaud(baud));
    t.c_cflag &= ~(CSTOPB | CRTSCTS);  // the pty keeps what its last user set
    t.c_cflag |= CLOCAL | CREAD;
    tcsetattr(fd, TCSANOW, &t);
    return FdClient(fd);
}

FdClient FdClient::Tcp(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The listening side accepts from its pump, but the kernel completes a loopback connect on its own.
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        // Saved before close, which may overwrite errno.
        const int error = errno;
        close(fd);
        return FdClient(-1, error);
    }
    // Set only after connecting; a non-blocking connect could return EINPROGRESS and look like a
    // failure.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    FdClient client(fd);
    client.mTelnet = true;
    return client;
}

FdClient::FdClient(FdClient&& other) noexcept
    : Bytes(std::move(other.Bytes)), Lines(std::move(other.Lines)), Reads(other.Reads),
      mPartial(std::move(other.mPartial)), mTelnet(other.mTelnet), mSkip(other.mSkip), mFd(other.mFd), mError(other.mError), mClosed(other.mClosed) {
    // Ownership moves with the number; otherwise the destructor of the moved-from client would
    // close the descriptor in use here.
    other.mFd = -1;
}

FdClient::~FdClient() {
    if (mFd >= 0) close(mFd);
}

void FdClient::Write(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A write may take only part of the data, so done marks where the next one resumes.
        const ssize_t n = write(mFd, bytes.data() + done, bytes.size() - done);
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (n < 0 && errno != EAGAIN && errno != EINTR)
            throw std::runtime_error("write failed");
        else
            platform::DoEvents();  // let the simulator take what it was sent
    }
}

int FdClient::Poll() {
    // A closed peer keeps giving -1 on later calls, while a client that never connected gives 0.
    if (mFd < 0 || mClosed) return mClosed ? -1 : 0;
    char buf[4096];
    int total = 0;
    for (;;) {
        const ssize_t n = read(mFd, buf, sizeof buf);
        if (n > 0) {
            ++Reads;
            total += static_cast<int>(n);
            Bytes.append(buf, static_cast<std::size_t>(n));
            for (ssize_t i = 0; i < n; ++i) {
                const char c = buf[i];
                // An option is three bytes: 255 sets mSkip to 2 and the next two are dropped, even
                // if they come in a later read.
                if (mSkip > 0) {
                    --mSkip;
                    continue;
                }
                if (mTelnet && static_cast<unsigned char>(c) == 255) {
                    mSkip = 2;
                    continue;
                }
                mTelnet = false;  // the greeting is over: a 255 from now on is data (a coded 123)
                // CR LF ends one line, not two: CR stores the text, then LF finds mPartial empty.
                if (c == '\r' || c == '\n') {
                    if (!mPartial.empty()) Lines.push_back(mPartial);
                    mPartial.clear();
                } else {
                    mPartial += c;
                }
            }
            continue;
        }
        // Bytes read before the close are reported first; the next call returns -1. Text without a
        // line end stays in mPartial.
        if (n == 0) {
            mClosed = true;
            return total > 0 ? total : -1;
        }
        return total;
    }
}

bool FdClient::WaitForLine(const std::string& line, int limitMs) {
    // The condition says when to go on waiting. Lines is searched from its start, so a line
    // received before the call also counts.
    return platform::WaitWhile(
        [&] {
            Poll();
            return std::find(Lines.begin(), Lines.end(), line) == Lines.end();
        },
        limitMs);
}

bool FdClient::AnythingWithin(int limitMs) {
    // The condition stays true, so only the limit ends the wait. Bytes is not cleared first, so
    // earlier data counts too.
    platform::WaitWhile(
        [&] {
            Poll();
            return true;
        },
        limitMs);
    return !Bytes.empty();
}

} // namespace mwtest
