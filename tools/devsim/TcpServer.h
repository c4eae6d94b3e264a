#pragma once
// A simulated chain behind a network adapter: it listens on a loopback port, sends the Telnet option
// bytes 255 251 1 255 251 3 to every client that connects, and then serves the chain over the connection.
// It can also refuse connections, accept and stay silent, chatter without end, and drop a connection.

#include <cstdint>
#include <memory>
#include <string>

#include "ClockPump.h"
#include "SimLink.h"
#include "platform/system/Clock.h"

namespace devsim {

enum class TcpMode {
    Serve,    // the chain answers
    Refuse,   // the port is taken but not listening: connecting is refused
    Silent,   // connections are accepted; nothing is read or sent
    Chatter,  // after the option bytes, lines that are no answer keep coming
};

class TcpServer {
public:
    // Binds 127.0.0.1 at the port (0: a free one). Throws std::runtime_error when it cannot.
    TcpServer(SimChain& chain, int port = 0, TcpMode mode = TcpMode::Serve);
    ~TcpServer();
    TcpServer(const TcpServer&) = delete;
    TcpServer& operator=(const TcpServer&) = delete;

    int Port() const { return mPort; }
    SimLink& Link() { return mLink; }
    TcpMode Mode() const { return mMode; }
    void SetChatterInterval(platform::Milliseconds ms) { mChatterInterval = ms; }

    bool Connected() const { return mClient >= 0; }
    int Connections() const { return mConnections; }
    // Closes the connection now, or once that many more lines have been received.
    void DropConnection();
    void DropAfterLines(int lines);

    int ListenFd() const { return mListen; }
    int ClientFd() const { return mClient; }
    // Accepts, reads and writes; runs from the clock's pumps and from the program's own loop.
    void Pump();

private:
    void Accept();
    void CloseClient();

    SimLink mLink;
    TcpMode mMode;
    int mListen = -1;
    int mClient = -1;
    int mPort = 0;
    int mConnections = 0;
    int mDropAt = -1;  // the received-line count at which the connection is dropped
    std::string mOut;
    platform::Milliseconds mChatterInterval = 5;
    platform::Milliseconds mLastChatter = 0;
    std::uint64_t mChatterCount = 0;
    std::unique_ptr<ClockPump> mPump;
};

} // namespace devsim
