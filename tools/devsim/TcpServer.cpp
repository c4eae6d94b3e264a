#include "TcpServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace devsim {

namespace {

const std::string kTelnetOptions = "\xFF\xFB\x01\xFF\xFB\x03";

} // namespace

TcpServer::TcpServer(SimChain& chain, int port, TcpMode mode) : mLink(chain), mMode(mode) {
    mListen = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (mListen < 0) throw std::runtime_error(std::string("socket: ") + std::strerror(errno));
    int one = 1;
    setsockopt(mListen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(mListen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        const std::string why = std::strerror(errno);
        close(mListen);
        throw std::runtime_error("cannot bind 127.0.0.1:" + std::to_string(port) + ": " + why);
    }
    socklen_t len = sizeof addr;
    getsockname(mListen, reinterpret_cast<sockaddr*>(&addr), &len);
    mPort = ntohs(addr.sin_port);
    // A bound socket that does not listen refuses every connection, and keeps the port from others.
    if (mode != TcpMode::Refuse && listen(mListen, 4) != 0) {
        const std::string why = std::strerror(errno);
        close(mListen);
        throw std::runtime_error("cannot listen: " + why);
    }
    mLink.Received.Connect([this](const std::string& bytes) {
        if (mClient < 0 || mMode == TcpMode::Silent) return;
        mOut += bytes;
        Pump();
    });
    mPump = std::make_unique<ClockPump>([this] { Pump(); });
}

TcpServer::~TcpServer() {
    mPump.reset();
    CloseClient();
    if (mListen >= 0) close(mListen);
}

void TcpServer::CloseClient() {
    if (mClient >= 0) close(mClient);
    mClient = -1;
    mOut.clear();
    mDropAt = -1;
}

void TcpServer::DropConnection() { CloseClient(); }

void TcpServer::DropAfterLines(int lines) { mDropAt = mLink.Counters().LinesReceived() + lines; }

void TcpServer::Accept() {
    if (mMode == TcpMode::Refuse) return;
    const int fd = accept4(mListen, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return;
    // A client that reconnects may have closed its old connection before this pump saw it go.
    if (mClient >= 0) {
        char probe;
        const ssize_t n = recv(mClient, &probe, 1, MSG_PEEK | MSG_DONTWAIT);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) CloseClient();
    }
    if (mClient >= 0) {
        close(fd);  // one client at a time, as the device's command port
        return;
    }
    // A network adapter passes each answer on as it comes; without this, a second small write would wait
    // for the acknowledgement of the first (Nagle), which a client that reads in short slices never sees.
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    mClient = fd;
    ++mConnections;
    if (mMode != TcpMode::Silent) mOut = kTelnetOptions;
    mLink.ExpectTelnetAnswers();
    mLastChatter = platform::TickCount();
}

void TcpServer::Pump() {
    mLink.ServiceDue();
    Accept();
    if (mClient < 0) return;
    char buf[4096];
    for (;;) {
        const ssize_t n = recv(mClient, buf, sizeof buf, MSG_DONTWAIT);
        if (n > 0) {
            if (mMode == TcpMode::Serve) mLink.Write(std::string(buf, static_cast<std::size_t>(n)));
            continue;
        }
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            CloseClient();  // the client went away
            return;
        }
        break;
    }
    if (mMode == TcpMode::Chatter) {
        const platform::Milliseconds now = platform::TickCount();
        while (now - mLastChatter >= mChatterInterval) {
            mLastChatter += mChatterInterval;
            mOut += SimLink::ChatterLine(mChatterCount++, "F00") + "\r";
        }
    }
    while (!mOut.empty()) {
        const ssize_t n = send(mClient, mOut.data(), mOut.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n <= 0) {
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) CloseClient();
            break;
        }
        mOut.erase(0, static_cast<std::size_t>(n));
    }
    if (mClient >= 0 && mDropAt >= 0 && mLink.Counters().LinesReceived() >= mDropAt && mOut.empty()) CloseClient();
}

} // namespace devsim
