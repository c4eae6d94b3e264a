#pragma once
// The transport of one TCP/IP connection to a device's command port, a child of the session "Local". It is a
// document, an attribute store and a transport in one: the socket control "C" + key on the control host, the
// opening with a time-out and the detection of the attached device that follows it, the receive path from the
// socket into the framing of the transport base, the sending of command lines and the terminal log.
//
// Names: the instance name is "TCP/IP:" + host + ":" + port and follows every change of either; the routing
// name is "TCP/IP&" + key, set once at creation. A transport made with an instance name without ":" takes the
// application's "TCPIPHost" and "TCPIPPort".
//
// The connection is closed after creation. It opens through PortOpen := True (from the attribute "Online", a
// device chain's "Online", scanning, or CheckForDevice on a closed transport); the socket has "TCPIPTimeout"
// seconds, polled ten times a second with the events handled in between. Every opening and closing ends with
// "Online" sent, "PortOpen" given to the views and the attribute "Online" set to the state reached, also when
// the socket failed on the way (the reason goes to the trace log). A connection that breaks or that the peer
// closes closes the transport the same way. Nothing here shows a message: the chain above reports to the user.
//
// While the transport pauses inside its own waits (opening, detection) arriving bytes stay in the socket: the
// detection reads the replies itself, past the framing, the notifications and the log.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "comm/CTerminalLog.h"
#include "comm/ISerialLink.h"
#include "comm/ITcpIpTransport.h"
#include "comm/ITransport.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "platform/runtime/Event.h"

namespace platform {
class TcpSocket;
}

class CTelnetTransport : public IDocument, public IAttributeStore, public ITransport, public ITcpIpTransport, public IScannedTransport {
public:
    static constexpr const char* kRoutingPrefix = "TCP/IP&";
    static constexpr const char* kInstancePrefix = "TCP/IP";
    // The detection gives up after this long, whatever the peer keeps sending.
    static constexpr std::int64_t kDetectionLimitMs = 10000;
    // The ping goes this many times in all while nothing answers it; a round lasts at most this long.
    static constexpr int kPingRounds = 3;
    static constexpr std::int64_t kPingRoundLimitMs = 3000;
    static constexpr int kDelayMs = 100;

    CTelnetTransport();
    ~CTelnetTransport() override;

    std::string ClassName() const override { return "CTelnetTransport"; }

    // The socket control; nullptr when it could not be made (or without an application document).
    const std::shared_ptr<platform::TcpSocket>& Control() const { return mControl; }
    // The socket's remote port; -1 without a socket.
    long port() const;
    std::int32_t Port() const override { return static_cast<std::int32_t>(port()); }
    // Closes an open connection first and does not reopen it; the same port again changes nothing.
    void SetPort(std::int32_t port) override;
    // The socket's remote host; "" without a socket.
    std::string Host() const override;
    // As SetPort; hosts compare exactly, case included.
    void SetHost(const std::string& host) override;

    std::string RichText() const { return mLog.RichText(); }
    std::int32_t TermSize() const { return mLog.TermSize(); }
    const CTerminalLog& TerminalLog() const { return mLog; }

    // True exactly when the socket is connected.
    bool PortOpen() const override;
    void SetPortOpen(bool open) override;
    bool DeviceFound() override;
    // Why the last connect or disconnect failed (the socket's text, or the time-out that ran out), logged and
    // kept for whoever asked; read once, then empty.
    std::string TakeLastError();

    // Writes the text and a carriage return to the open connection, past the framing and the log.
    void SendString(const std::string& text);
    // Finds the device behind the connection, opening it first when it is closed.
    void CheckForDevice() override;
    // Connects again without detection and without notifications; whether the connection is up.
    bool Reset() override;
    vb::Variant ClearBuffer();

    // --- ITransport ---
    bool Send(std::string& message) override;
    void ShowProperties() override;
    bool Online() override { return PortOpen(); }

    // --- IDocument ---
    void Create(const std::string& instanceName, const std::shared_ptr<CDocTemplate>& docTemplate,
                const DocumentRef& parent, const std::shared_ptr<CDocViewFactory>& factory,
                const DocumentRef& implementer = {}, const std::string& key = {}) override;
    void Destroy() override;
    void Notify(const DocumentRef& sender, const std::string& name, const vb::Variant& value) override;
    void ResetCompare() override;
    bool Copy(const DocumentRef& source, std::int32_t flags) override;

protected:
    void IAttributeStore_Create(IDocument* owner) override;
    void CreateAttributes() override;
    // The document's Create and Destroy drive the base.
    void ITransport_Create(IDocument*) override {}
    void ITransport_Destroy() override {}
    bool IsTelnetTransport() const override { return true; }

private:
    DocumentRef Self();
    // Connects to Host and port and polls until connected, "TCPIPTimeout" runs out, or the attempt failed.
    void ConnectAndWait();
    // "Online" to the tree, "PortOpen" to the views, the attribute "Online": the state reached.
    void AnnounceState();
    void Delay();
    // The same pause, ended early once waiting() no longer holds.
    void Delay(const std::function<bool()>& waiting);
    // All bytes waiting in the socket; "" without one.
    std::string ReadWaiting();
    void ConnectionLost(const std::string& reason);
    void ApplyInstanceName();

    void mControl_DataArrival();
    void mControl_Error(int number, const std::string& description);
    void mControl_Close();
    void mIAttributeStore_DataChanged(const std::string& name, const vb::Variant& value);
    void Announce(const std::string& name, const std::string& line);

    std::shared_ptr<platform::TcpSocket> mControl;
    std::string mControlName;
    std::string mLastError;
    CTerminalLog mLog;
    bool mDelay = false;
    // Inside an opening or a reconnection: the wait itself sees the socket's failure and ends.
    bool mConnecting = false;
    vb::Event<long>::Scoped mDataArrival;
    vb::Event<int, const std::string&>::Scoped mError;
    vb::Event<>::Scoped mClose;
    vb::Event<const std::string&>::Scoped mReceivePkt, mReceiveError, mSendPkt;
    vb::Event<const std::string&, const vb::Variant&, const std::shared_ptr<CAttribute>&>::Scoped mStoreChanged;
};
