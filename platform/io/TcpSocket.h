#pragma once
// The socket control: a TCP client with a remote host and port, a state number, Connect and Close, the
// received bytes as 8-bit text, and the events DataArrival, ConnectEvent, CloseEvent and Error, all raised
// from the event loop. Received bytes are taken from the connection by the event loop into the control's
// own buffer, where they stay until GetData takes them; they are still there after the peer has closed.

#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/Event.h"
#include "platform/runtime/Variant.h"

namespace platform {

// State numbers.
enum TcpSocketState : int {
    kSocketClosed = 0,
    kSocketOpen = 1,               // not used by a client
    kSocketListening = 2,          // not used by a client
    kSocketConnectionPending = 3,  // not used by a client
    kSocketResolvingHost = 4,
    kSocketHostResolved = 5,       // not reported: the lookup goes straight on to connecting
    kSocketConnecting = 6,
    kSocketConnected = 7,
    kSocketClosing = 8,            // the peer closed; Close makes it Closed
    kSocketError = 9,              // after an Error event; Close makes it Closed
};

// Error numbers, raised by the members or carried by the Error event.
enum TcpSocketError : int {
    kSocketInvalidValue = 380,        // a port outside 0 to 65535
    kSocketBadState = 40006,          // Connect when not closed, SendData when not connected
    kSocketInvalidArgument = 10014,   // Connect without a host or a port
    kSocketAccessDenied = 10013,
    kSocketAddressInUse = 10048,
    kSocketAddressNotAvailable = 10049,
    kSocketNetworkUnreachable = 10051,
    kSocketConnectionAborted = 10053,
    kSocketNoBufferSpace = 10055,
    kSocketTimedOut = 10060,
    kSocketConnectionRefused = 10061,
    kSocketHostNotFound = 11001,
};

class TcpSocket : public vb::CObject {
public:
    TcpSocket();
    ~TcpSocket() override;
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    std::string ClassName() const override { return "TcpSocket"; }

    // The host as given (a name or an address); used by the next Connect.
    const std::string& RemoteHost() const { return mHost; }
    void SetRemoteHost(const std::string& host) { mHost = host; }
    // 0 to 65535; another value raises 380.
    long RemotePort() const { return mPort; }
    void SetRemotePort(long port);

    // How long a connection attempt may take before it fails with kSocketTimedOut, on the platform clock;
    // 0 (the default) leaves it to the system.
    long ConnectTimeout() const { return mConnectTimeoutMs; }
    void SetConnectTimeout(long ms);

    int State() const { return mState; }

    // Starts connecting, to the given host and port when they are not empty or 0. Raises 40006 when the
    // socket is not closed and 10014 without a host or port; everything that goes wrong later (a host that
    // is not found, a refused connection, a time-out) comes as the Error event, and the state becomes 9.
    void Connect(const std::string& host = {}, long port = 0);
    // Closes at once, whatever the state, and discards what was not read; raises no event.
    void Close();

    // Bytes received and not yet taken.
    long BytesReceived() const { return static_cast<long>(mReceived.size()); }
    // Takes every received byte.
    std::string GetData();
    // Sends the bytes as they are. Raises 40006 when not connected.
    void SendData(const std::string& bytes);

    // The number of bytes now waiting (all of them, not only the new ones).
    vb::Event<long> DataArrival;
    // The connection is up (state 7).
    vb::Event<> ConnectEvent;
    // The peer closed the connection (state 8); bytes it sent before are still waiting.
    vb::Event<> CloseEvent;
    // Number and description; the state is 9.
    vb::Event<int, const std::string&> Error;

private:
    class Connection;
    void OnStateChanged();
    void OnReadyRead();
    void OnSocketError();
    void OnPeerClosed();
    void OnTimeout();
    void RaiseError(int number, const std::string& text);
    void Deliver(int state, std::function<void()> raise);
    void Later(int state, std::function<void()> raise);
    std::string Address() const;

    std::unique_ptr<Connection> mConnection;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
    std::string mHost;
    long mPort = 0;
    long mConnectTimeoutMs = 0;
    int mState = kSocketClosed;
    int mAttempt = 0;
    std::string mReceived;
};

} // namespace platform
