#include "platform/io/TcpSocket.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <cstdio>
#include <exception>
#include <functional>

#include "platform/system/EventGuard.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Clock.h"
#include "platform/system/Timer.h"

namespace platform {

namespace {

struct ErrorRow {
    QAbstractSocket::SocketError Qt;
    int Number;
    const char* Text;  // nullptr: the system's own text says more
};
constexpr ErrorRow kErrors[] = {
    {QAbstractSocket::ConnectionRefusedError, kSocketConnectionRefused, "The connection was refused"},
    {QAbstractSocket::HostNotFoundError, kSocketHostNotFound, "The host was not found"},
    {QAbstractSocket::SocketAccessError, kSocketAccessDenied, "Permission denied"},
    {QAbstractSocket::SocketResourceError, kSocketNoBufferSpace, "No buffer space is available"},
    {QAbstractSocket::SocketTimeoutError, kSocketTimedOut, "The connection timed out"},
    {QAbstractSocket::NetworkError, kSocketNetworkUnreachable, nullptr},
    {QAbstractSocket::AddressInUseError, kSocketAddressInUse, "The address is already in use"},
    {QAbstractSocket::SocketAddressNotAvailableError, kSocketAddressNotAvailable, "The address is not available"},
};

} // namespace

class TcpSocket::Connection {
public:
    Connection() : Socket(new QTcpSocket) {}
    ~Connection() {
        // The socket may be the one whose signal is running right now: Qt deletes it once that is over.
        Socket->disconnect();
        Socket->abort();
        Socket->deleteLater();
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    QTcpSocket* Socket;
    Timer Deadline{"TcpSocket connect time-out"};
    bool InCall = false;  // inside Connect or SendData: events wait for the event loop
};

TcpSocket::TcpSocket() = default;

TcpSocket::~TcpSocket() {
    *mAlive = false;
    mConnection.reset();
}

std::string TcpSocket::Address() const { return mHost + ":" + std::to_string(mPort); }

void TcpSocket::SetRemotePort(long port) {
    if (port < 0 || port > 65535)
        throw vb::VBError(kSocketInvalidValue, "Invalid port " + std::to_string(port) + ".", "TcpSocket");
    mPort = port;
}

void TcpSocket::SetConnectTimeout(long ms) {
    if (ms < 0) throw vb::VBError(kSocketInvalidValue, "Invalid time-out " + std::to_string(ms) + ".", "TcpSocket");
    mConnectTimeoutMs = ms;
}

void TcpSocket::Connect(const std::string& host, long port) {
    if (mState != kSocketClosed)
        throw vb::VBError(kSocketBadState, "The socket must be closed before it connects (state " +
                                               std::to_string(mState) + ").", "TcpSocket");
    if (!host.empty()) mHost = host;
    if (port != 0) SetRemotePort(port);
    if (mHost.empty() || mPort == 0)
        throw vb::VBError(kSocketInvalidArgument, "A host and a port are needed to connect (" + Address() + ").",
                          "TcpSocket");
    mReceived.clear();
    ++mAttempt;
    mConnection = std::make_unique<Connection>();
    Connection& c = *mConnection;
    QTcpSocket* s = c.Socket;
    QObject::connect(s, &QAbstractSocket::stateChanged, [this] { RunGuarded("the socket control's state change", [&] { OnStateChanged(); }); });
    QObject::connect(s, &QIODevice::readyRead, [this] { RunGuarded("the socket control's data arrival", [&] { OnReadyRead(); }); });
    QObject::connect(s, &QAbstractSocket::errorOccurred, [this] { RunGuarded("the socket control's error", [&] { OnSocketError(); }); });
    QObject::connect(s, &QAbstractSocket::disconnected, [this] { RunGuarded("the socket control's close", [&] { OnPeerClosed(); }); });
    if (mConnectTimeoutMs > 0) {
        c.Deadline.Tick.Connect([this] { OnTimeout(); });
        c.Deadline.SetInterval(mConnectTimeoutMs);
        c.Deadline.SetEnabled(true);
    }
    mState = QHostAddress(QString::fromLatin1(mHost.c_str())).isNull() ? kSocketResolvingHost : kSocketConnecting;
    c.InCall = true;
    s->connectToHost(QString::fromLatin1(mHost.c_str()), static_cast<quint16>(mPort));
    if (mConnection) mConnection->InCall = false;
}

void TcpSocket::Close() {
    mConnection.reset();
    mReceived.clear();
    mState = kSocketClosed;
}

void TcpSocket::OnStateChanged() {
    if (!mConnection || mState == kSocketError || mState == kSocketClosing) return;
    switch (mConnection->Socket->state()) {
    case QAbstractSocket::HostLookupState: mState = kSocketResolvingHost; break;
    case QAbstractSocket::ConnectingState: mState = kSocketConnecting; break;
    case QAbstractSocket::ConnectedState:
        if (mState == kSocketConnected) break;
        mState = kSocketConnected;
        mConnection->Deadline.SetEnabled(false);
        // Every command line goes out as it is written: a short write right behind another (a re-sent
        // command after its empty line) would otherwise wait for the peer's acknowledgement of the first.
        mConnection->Socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        Deliver(kSocketConnected, [this] { ConnectEvent.Raise(); });
        break;
    default: break;  // the end of a connection comes as an error or as the peer's close
    }
}

void TcpSocket::OnReadyRead() {
    auto alive = mAlive;
    while (mConnection && mConnection->Socket->bytesAvailable() > 0) {
        const QByteArray chunk = mConnection->Socket->readAll();
        mReceived.append(chunk.constData(), static_cast<std::size_t>(chunk.size()));
        DataArrival.Raise(static_cast<long>(mReceived.size()));
        if (!*alive) return;
    }
}

void TcpSocket::OnPeerClosed() {
    if (!mConnection || mState != kSocketConnected) return;
    auto alive = mAlive;
    OnReadyRead();
    if (!*alive || !mConnection || mState != kSocketConnected) return;
    mState = kSocketClosing;
    Deliver(kSocketClosing, [this] { CloseEvent.Raise(); });
}

void TcpSocket::OnSocketError() {
    if (!mConnection) return;
    const auto error = mConnection->Socket->error();
    if (error == QAbstractSocket::RemoteHostClosedError) {
        OnPeerClosed();
        return;
    }
    if (mState == kSocketError || mState == kSocketClosing) return;
    int number = kSocketConnectionAborted;
    std::string text;
    for (const auto& row : kErrors) {
        if (row.Qt != error) continue;
        number = row.Number;
        if (row.Text) text = row.Text;
    }
    if (text.empty()) text = mConnection->Socket->errorString().toStdString();
    RaiseError(number, text + " (" + Address() + ").");
}

void TcpSocket::OnTimeout() {
    if (!mConnection) return;
    mConnection->Deadline.SetEnabled(false);
    if (mState != kSocketResolvingHost && mState != kSocketConnecting) return;
    RaiseError(kSocketTimedOut, "The connection timed out (" + Address() + ").");
}

void TcpSocket::RaiseError(int number, const std::string& text) {
    // The attempt is over: the socket goes, and a later Connect starts afresh once Close has been called.
    const bool deferred = mConnection && mConnection->InCall;
    mConnection.reset();
    mState = kSocketError;
    if (deferred) {
        Later(kSocketError, [this, number, text] { Error.Raise(number, text); });
    } else {
        Error.Raise(number, text);
    }
}

void TcpSocket::Deliver(int state, std::function<void()> raise) {
    if (mConnection && mConnection->InCall) {
        Later(state, std::move(raise));
    } else {
        raise();
    }
}

void TcpSocket::Later(int state, std::function<void()> raise) {
    // Qt may finish (or fail) a connection to a local address inside connectToHost; the event still comes
    // from the event loop, and only while the attempt it belongs to is in that state.
    auto alive = mAlive;
    const int attempt = mAttempt;
    Post([this, alive, attempt, state, raise = std::move(raise)] {
        if (*alive && mAttempt == attempt && mState == state) raise();
    });
}

std::string TcpSocket::GetData() {
    std::string bytes;
    bytes.swap(mReceived);
    return bytes;
}

void TcpSocket::SendData(const std::string& bytes) {
    if (mState != kSocketConnected || !mConnection)
        throw vb::VBError(kSocketBadState, "The socket is not connected (state " + std::to_string(mState) + ").",
                          "TcpSocket");
    QTcpSocket* s = mConnection->Socket;
    mConnection->InCall = true;
    const qint64 written = s->write(bytes.data(), static_cast<qint64>(bytes.size()));
    // Hand the bytes to the system now rather than at the next turn of the event loop, so that a caller
    // that blocks for the answer has sent the question.
    if (written == static_cast<qint64>(bytes.size())) s->flush();
    if (mConnection) mConnection->InCall = false;
    if (written != static_cast<qint64>(bytes.size()))
        throw vb::VBError(kSocketConnectionAborted, "The bytes could not be sent (" + Address() + ").", "TcpSocket");
}

} // namespace platform
