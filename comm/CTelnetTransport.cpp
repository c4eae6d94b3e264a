/*
 * Carries a device chain's text traffic over one TCP socket, which it adds to the application's
 * control container. Opening connects, polls for the outcome, then pings for a device and records
 * the answer in the attribute store, from whose changes the device's type and ID are derived. The
 * waits pump events, so handlers run inside them: mDelay keeps the arrival handler off the bytes
 * that detection wants to read, and mConnecting leaves a failed attempt to the loop that waits for
 * it. Outside the waits, arriving bytes go to ITransport::Receive.
 */
#include "comm/CTelnetTransport.h"

#include "comm/DeviceModels.h"
#include "framework/LenientValues.h"

#include <algorithm>
#include <array>
#include <utility>

#include "comm/DeviceApplication.h"
#include "comm/ISession.h"
#include "comm/MaskPasswords.h"
#include "framework/CDocTemplate.h"
#include "framework/CDocViewFactory.h"
#include "framework/CViewTemplate.h"
#include "framework/ErrorBox.h"
#include "framework/IApplication.h"
#include "framework/IControlHost.h"
#include "framework/IFrameworkDeviceChain.h"
#include "framework/MDebug.h"
#include "framework/ObjectWatch.h"
#include "framework/RecordValues.h"
#include "platform/io/TcpSocket.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Clock.h"

namespace {

constexpr const char* kClass = "CTelnetTransport";
constexpr const char* kNoDevice = "<none detected>";
constexpr const char* kUnknownType = "<unknown>";
constexpr std::int16_t kNoDeviceID = -1;
// A ping's round ends after this many reads in a row that found nothing.
constexpr int kQuietReads = 10;
// No reply line is longer; a longer run without a line end cannot be a reply.
constexpr std::size_t kMaxReplyLine = 100;

// A number from a setting or a name; `fallback` for anything that does not read as one.
long Number(const vb::Variant& value, long fallback) {
    try {
        if (!vb::IsNumeric(value)) return fallback;
        // A numeric value can still be too large for a Long; CLng then throws, and the caller gets
        // the fallback as for plain text.
        return vb::CLng(value);
    } catch (const vb::VBError&) {
        return fallback;
    }
}

// A CR LF or CR NUL pair ends a line twice. The second end finds nothing collected, and
// CheckForDevice passes over such empty lines.
bool IsLineEnd(char c) { return c == '\0' || c == '\n' || c == '\r'; }

// A detection reply line: the address and "PONG". The adapter's option bytes are not part of the line.
bool IsPong(std::string line) {
    if (line.compare(0, kTelnetPrefix.size(), kTelnetPrefix) == 0) line.erase(0, kTelnetPrefix.size());
    // The comparison runs to the end of the line: "F00PONG" matches, "F00PONG1" does not. The
    // length is tested first because compare throws when its start lies beyond the end of the
    // string.
    return line.size() >= 3 && line.compare(3, std::string::npos, "PONG") == 0;
}

// What the error handlers of this class write, under the procedure that failed.
void LogFailure(const char* procedure, const std::exception& e) {
    if (auto vbError = dynamic_cast<const vb::VBError*>(&e))
        LogError(kClass, procedure, vbError->Number, vbError->Description);
    else
        LogError(kClass, procedure, 0, e.what());
}

// Runs one step of a longer sequence and logs a standard exception instead of passing it on, so
// that the steps after it still run. A later step therefore cannot assume that an earlier one
// succeeded.
template <typename Fn>
void Step(const char* procedure, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        LogFailure(procedure, e);
    }
}

} // namespace

CTelnetTransport::CTelnetTransport() { ObjectWatchInit(kClass); }

CTelnetTransport::~CTelnetTransport() {
    // Released without Destroy: the connection still goes, quietly.
    if (mControl) mControl->Close();
    ObjectWatchTerm(kClass);
}

// Needs a living shared owner, so it cannot be used in the constructor or the destructor.
DocumentRef CTelnetTransport::Self() { return std::dynamic_pointer_cast<IDocument>(shared_from_this()); }

// ---------------------------------------------------------------------------------------------------------
// Creation and destruction

void CTelnetTransport::Create(const std::string& instanceName, const std::shared_ptr<CDocTemplate>& docTemplate,
                              const DocumentRef& parent, const std::shared_ptr<CDocViewFactory>& factory,
                              const DocumentRef&, const std::string& key) {
    IDocument::Create(instanceName, docTemplate, parent, factory, {}, key);
    // The attributes come before the socket part, because ApplyInstanceName below goes through
    // setters that read and write TCPIPHost and TCPIPPort.
    Step("Create", [this] { IAttributeStore::Create(this); });
    Step("Create", [this] {
        ITransport::ITransport_Create(this);
        // Notify compares this name with the transport a chain names, and so decides whether that
        // chain's "Online" concerns this object.
        ITransport::SetName(kRoutingPrefix + Key());
        mReceivePkt = vb::Event<const std::string&>::Scoped(
            ReceivePkt, [this](const std::string& line) { Announce("ReceivePkt", line); });
        mReceiveError = vb::Event<const std::string&>::Scoped(
            ReceiveError, [this](const std::string& line) { Announce("ReceiveError", line); });
        mSendPkt = vb::Event<const std::string&>::Scoped(
            SendPkt, [this](const std::string& line) { Announce("SendPkt", line); });
    });
    // Without a container there is no socket. The document still exists, but port() gives -1,
    // Host() is empty, PortOpen() is false and the setters return at once.
    if (IControlHost* host = deviceapp::ControlContainer()) {
        Step("Create", [&] {
            mControlName = "C" + Key();
            mControl = host->AddControl<platform::TcpSocket>(kSocketControlClass, mControlName);
        });
        if (mControl) {
            mDataArrival = vb::Event<long>::Scoped(mControl->DataArrival, [this](long) { mControl_DataArrival(); });
            mError = vb::Event<int, const std::string&>::Scoped(
                mControl->Error, [this](int number, const std::string& text) { mControl_Error(number, text); });
            mClose = vb::Event<>::Scoped(mControl->CloseEvent, [this] { mControl_Close(); });
            // Has to wait until mControl is set, since SetHost and SetPort do nothing without it.
            ApplyInstanceName();
        }
        Step("Create", [this] { mLog.Create(Key()); });
    }
}

// Host first, then port, each through its setter, so that the names and the attributes all follow.
void CTelnetTransport::ApplyInstanceName() {
    const std::string name = InstanceName();
    std::string host;
    long remotePort = 0;
    const auto first = name.find(':');
    if (first == std::string::npos) {
        auto app = GetApplication();
        if (!app) return;
        host = vb::CStr(app->GetValue("TCPIPHost"));
        remotePort = Number(app->GetValue("TCPIPPort"), 0);
    } else {
        // "T:mixer:10001:x" has colons at 1, 7 and 13: the host is the 5 characters from 2,
        // "mixer", and the port the 5 from 8, "10001". With no third colon the length comes out
        // huge and substr cuts it to the rest of the name. "T:mixer" gives port 0, and a name
        // without a colon takes both values from the application.
        const auto second = name.find(':', first + 1);
        host = name.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
        remotePort = second == std::string::npos ? 0 : Number(name.substr(second + 1, name.find(':', second + 1) - second - 1), 0);
    }
    Step("Create", [&] { SetHost(host); });
    Step("Create", [&] { SetPort(remotePort); });
}

void CTelnetTransport::Destroy() {
    // The socket's events are disconnected first, so that closing it below cannot run
    // ConnectionLost and send announcements from a document that is being taken down.
    mDataArrival.Reset();
    mError.Reset();
    mClose.Reset();
    if (mControl) {
        mControl->Close();
        IControlHost* host = deviceapp::ControlContainer();
        Step("Destroy", [&] {
            if (host && host->Contains(mControlName)) host->RemoveControl(mControlName);
        });
        // From here the other methods see a null mControl. A ConnectAndWait still on the stack
        // holds its own reference and ends when it finds that mControl has changed.
        mControl.reset();
    }
    Step("Destroy", [this] { mLog.Destroy(); });
    mReceivePkt.Reset();
    mReceiveError.Reset();
    mSendPkt.Reset();
    ITransport::ITransport_Destroy();
    // The store's change handler goes before the store itself, so nothing done while the store is
    // destroyed can open or close the port.
    mStoreChanged.Reset();
    IAttributeStore::Destroy();
    IDocument::Destroy();
}

void CTelnetTransport::IAttributeStore_Create(IDocument* owner) {
    IAttributeStore::IAttributeStore_Create(owner);
    if (!CheckObject(Store())) return;
    CreateAttributes();
    ResetAttributes();
    // Connected only after the defaults are in place. Otherwise setting "Online" to its default
    // could already reach SetPortOpen during creation.
    mStoreChanged = vb::Event<const std::string&, const vb::Variant&, const std::shared_ptr<CAttribute>&>::Scoped(
        DataChanged, [this](const std::string& name, const vb::Variant& value, const std::shared_ptr<CAttribute>&) {
            mIAttributeStore_DataChanged(name, value);
        });
}

void CTelnetTransport::CreateAttributes() {
    if (!Store()) return;
    Add("Online", false, 0, "");
    Add("DeviceFound", false, 0, "");
    Add("AttachedDevice", std::string(kNoDevice), 0, "");
    Add("AttachedDeviceID", vb::Integer(kNoDeviceID), 0, "");
    Add("AttachedDeviceType", std::string(kUnknownType), 0, "");
    Add("TCPIPHost", std::string("127.0.0.1"), 0, "");
    // The port is text here, and SetPort writes it back as text; the application's value of the
    // same name gets a Long.
    Add("TCPIPPort", std::string("10001"), 0, "");
}

// ---------------------------------------------------------------------------------------------------------
// Host and port

long CTelnetTransport::port() const { return mControl ? mControl->RemotePort() : -1; }

std::string CTelnetTransport::Host() const { return mControl ? mControl->RemoteHost() : std::string(); }

void CTelnetTransport::SetPort(std::int32_t newPort) {
    // An unchanged port leaves an open connection alone. A changed one closes it, and nothing here
    // opens it again: that is left to the caller.
    if (!mControl || newPort == mControl->RemotePort()) return;
    Step("port", [this] {
        if (PortOpen()) SetPortOpen(false);
    });
    // A port the socket refuses leaves everything as it was.
    try {
        mControl->SetRemotePort(newPort);
    } catch (const std::exception& e) {
        LogFailure("port", e);
        return;
    }
    const long remotePort = mControl->RemotePort();
    Step("port", [&] {
        // The host part is taken from the attribute, which is why ApplyInstanceName sets the host
        // first. Going from host a, port 10001 to host b, port 10002, SetHost builds a name ending
        // in ":b:10001" and this line then one ending in ":b:10002".
        SetInstanceName(std::string(kInstancePrefix) + ":" + vb::CStr(GetValue("TCPIPHost")) + ":" +
                        std::to_string(newPort));
    });
    Step("port", [&] { SetDeviceValue("TCPIPPort", std::to_string(remotePort)); });
    Step("port", [&] {
        if (auto app = GetApplication()) app->SetDeviceValue("TCPIPPort", vb::Long(static_cast<std::int32_t>(remotePort)));
    });
    Step("port", [&] { UpdateAllViews(Self(), "Port", vb::Long(static_cast<std::int32_t>(remotePort))); });
}

void CTelnetTransport::SetHost(const std::string& host) {
    if (!mControl || host == mControl->RemoteHost()) return;
    Step("Host", [this] {
        if (PortOpen()) SetPortOpen(false);
    });
    // No Step around this call: an exception from the socket goes to the caller, before any
    // attribute or name has changed.
    mControl->SetRemoteHost(host);
    const std::string remoteHost = mControl->RemoteHost();
    Step("Host", [&] { SetDeviceValue("TCPIPHost", remoteHost); });
    Step("Host", [&] {
        SetInstanceName(std::string(kInstancePrefix) + ":" + host + ":" + vb::CStr(GetValue("TCPIPPort")));
    });
    Step("Host", [&] {
        if (auto app = GetApplication()) app->SetDeviceValue("TCPIPHost", remoteHost);
    });
    Step("Host", [&] { UpdateAllViews(Self(), "Host", remoteHost); });
}

// ---------------------------------------------------------------------------------------------------------
// Opening and closing

bool CTelnetTransport::PortOpen() const { return mControl && mControl->State() == platform::kSocketConnected; }

bool CTelnetTransport::DeviceFound() { return AsBool(GetValue("DeviceFound")); }

void CTelnetTransport::SetPortOpen(bool open) {
    // The comparison also ends a recursion: AnnounceState writes "Online", and the change handler
    // for that attribute calls back here with the state already reached.
    if (!mControl || PortOpen() == open) return;
    auto keepAlive = shared_from_this();  // a handler run by the waits may destroy the document
    mLastError.clear();
    try {
        if (open) {
            ConnectAndWait();
            // An error event during the attempt has already put its own text into mLastError. The
            // time-out text is only for an attempt that ended without one.
            if (!PortOpen() && mLastError.empty()) {
                auto app = GetApplication();
                const long timeout = app ? Number(app->GetValue("TCPIPTimeout"), 0) : 0;
                mLastError = "No connection to " + Host() + ":" + std::to_string(port()) + " within " +
                             std::to_string(timeout) + " seconds.";
            }
        } else {
            mControl->Close();
        }
        // SetPortOpen and CheckForDevice call each other, but not endlessly: this line needs an
        // open port, while CheckForDevice calls back only when the port is closed.
        if (PortOpen()) CheckForDevice();
    } catch (const std::exception& e) {
        // The state reached is told all the same, so that nobody goes on believing the connection is up.
        LogFailure("PortOpen", e);
        const auto* vbError = dynamic_cast<const vb::VBError*>(&e);
        mLastError = vbError ? vbError->Description : e.what();
    }
    AnnounceState();
}

void CTelnetTransport::AnnounceState() {
    if (!mControl) return;
    const bool open = PortOpen();
    Step("PortOpen", [&] { SendNotify(Self(), "Online", open); });
    Step("PortOpen", [&] { UpdateAllViews(Self(), "PortOpen", open); });
    // Asks for the state again instead of using the value above, because a receiver of the two
    // announcements may have opened or closed the port meanwhile. The attribute is to end up with
    // the current state.
    Step("PortOpen", [&] { SetControlValue("Online", PortOpen()); });
}

// The socket reports a failure of the attempt (a host that is not found, a refused connection) as its error
// state, from which it never connects: the wait ends there instead of running out the time-out.
void CTelnetTransport::ConnectAndWait() {
    // Puts back the earlier value rather than false, so that an attempt started by an event
    // handler inside another one does not clear the flag for the outer attempt. The destructor
    // does this on exceptions too.
    struct Connecting {
        bool& Flag;
        bool Was;
        explicit Connecting(bool& flag) : Flag(flag), Was(flag) { Flag = true; }
        ~Connecting() { Flag = Was; }
    } connecting(mConnecting);
    // The local reference keeps the socket alive if a handler run by the waits destroys the
    // document and resets mControl. The comparison at the end of the loop notices that and stops.
    auto socket = mControl;
    socket->Close();
    socket->Connect(socket->RemoteHost(), socket->RemotePort());
    for (long polls = 0;; ++polls) {
        bool done = false;
        if (socket->State() == platform::kSocketConnected) {
            done = true;
        } else {
            auto app = GetApplication();
            const long timeout = app ? Number(app->GetValue("TCPIPTimeout"), 0) : 0;
            // Ten polls are counted per second of time-out: a TCPIPTimeout of 5 gives up at poll
            // 50. With 0, or a value that does not read as a number, the first look that finds no
            // connection ends the attempt. The setting is read again at each poll, so a change
            // takes effect during the wait.
            if (polls >= 10 * timeout || socket->State() == platform::kSocketError) {
                socket->Close();
                done = true;
            }
        }
        if (done) {
            // mConnecting is still set during this last pause, so an error event delivered in it
            // is kept as the attempt's message and not announced as a lost connection.
            Delay();
            break;
        }
        // The pause between two looks at the socket ends as soon as the attempt has connected or failed.
        Delay([&] { return socket->State() != platform::kSocketConnected && socket->State() != platform::kSocketError; });
        if (mControl != socket) break;
    }
}

std::string CTelnetTransport::TakeLastError() {
    // The text is handed out once; a second call without a new failure returns an empty string.
    std::string taken;
    taken.swap(mLastError);
    return taken;
}

bool CTelnetTransport::Reset() {
    if (!mControl) return false;
    auto keepAlive = shared_from_this();
    // Connects again to the same host and port, but neither looks for a device nor announces the
    // state. The outcome is told by the return value alone, and exceptions go to the caller.
    ConnectAndWait();
    return PortOpen();
}

void CTelnetTransport::Delay() {
    // Waits can nest, because DoEvents may run a handler that waits itself. Restoring the earlier
    // value keeps the outer wait's flag set until that wait ends, also when a handler throws.
    const bool was = mDelay;
    mDelay = true;
    platform::Sleep(kDelayMs);
    try {
        platform::DoEvents();
    } catch (...) {
        mDelay = was;
        throw;
    }
    mDelay = was;
}

void CTelnetTransport::Delay(const std::function<bool()>& waiting) {
    const bool was = mDelay;
    mDelay = true;
    try {
        platform::WaitWhile(waiting, kDelayMs);
    } catch (...) {
        mDelay = was;
        throw;
    }
    mDelay = was;
}

// ---------------------------------------------------------------------------------------------------------
// Receiving and sending

std::string CTelnetTransport::ReadWaiting() { return mControl ? mControl->GetData() : std::string(); }

void CTelnetTransport::mControl_DataArrival() {
    // During a wait the bytes stay in the socket for ReadWaiting. Taken here, they would go to
    // Receive, and CheckForDevice would miss the answer it is waiting for.
    if (mDelay || !mControl) return;
    const std::string bytes = mControl->GetData();
    if (!bytes.empty()) ITransport::Receive(bytes);
}

void CTelnetTransport::mControl_Error(int number, const std::string& description) {
    if (mConnecting) mLastError = description;
    ConnectionLost("Error: " + std::to_string(number) + " - " + description);
}

void CTelnetTransport::mControl_Close() { ConnectionLost("The peer closed the connection."); }

// A broken or closed connection closes the transport with its announcements. During an opening the wait
// itself sees the failure and announces the outcome.
void CTelnetTransport::ConnectionLost(const std::string& reason) {
    WriteLog(LogTransport, kClass, "mControl_Error", reason);
    if (mConnecting || !mControl) return;
    // A receiver of the announcements may drop the last reference to this document; it has to live
    // until AnnounceState returns.
    auto keepAlive = shared_from_this();
    mControl->Close();
    AnnounceState();
}

bool CTelnetTransport::Send(std::string& message) {
    if (!PortOpen()) return false;
    // The base gets the message by reference and goes first, so the text it leaves there is what
    // is sent and what the caller sees afterwards. True means that the port was open on entry, not
    // that the message arrived.
    ITransport::Send(message);
    SendString(message);
    return true;
}

void CTelnetTransport::SendString(const std::string& text) {
    if (!PortOpen()) return;
    if (LogWanted(LogTransport)) WriteLog(LogTransport, kClass, "SendString", "SendString(" + MaskPasswords(text) + ")");
    // The closing return is added here, so callers pass a command without it. Only the log line is
    // masked; the socket gets the text as it is.
    mControl->SendData(text + "\r");
}

void CTelnetTransport::Announce(const std::string& name, const std::string& line) {
    SendNotify(Self(), name, EscapeString(line));
}

// ---------------------------------------------------------------------------------------------------------
// Device detection

void CTelnetTransport::CheckForDevice() {
    auto keepAlive = shared_from_this();
    // Cleared before anything is sent: the loop below runs only while this is false, and a value
    // left from an earlier detection would end it at once.
    SetControlValue("DeviceFound", false);
    if (!PortOpen()) {
        // Opening runs the detection itself.
        SetPortOpen(true);
        return;
    }
    const platform::Milliseconds started = platform::TickCount();
    // With the return that SendString adds, four go out; they end any unfinished line at the other
    // side before the first command.
    SendString("\r\r\r");
    Delay();
    for (const char* setup : {"***BLAUTO0", "***ACKMOD1", "***ERROR1"}) {
        SendString(setup);
        Delay();
        // The answers to the setup commands are read and dropped, to keep them out of the text
        // searched for the ping's reply.
        ReadWaiting();
    }
    // A line that loses the ping or its answer would otherwise leave a device there unfound: the ping goes
    // again when its round ends without an answer, kPingRounds times in all.
    int pings = 0;
    platform::Milliseconds pinged = 0;
    const auto ping = [&] {
        SendString("***PING");
        ++pings;
        // Taken before the pause, so that the pause counts towards the round's time limit.
        pinged = platform::TickCount();
        Delay();
    };
    ping();

    // Replies may come in pieces: the text of successive reads is kept, and a line is taken once its end
    // has come, or when the reads end with it still open.
    std::string pending;
    bool skipping = false;  // inside a run too long to be a reply, until its line end
    auto take = [this](const std::string& line) {
        if (!IsPong(line)) return;
        // The device is stored before the flag, so whoever reacts to "DeviceFound" already finds
        // it. The first answer is kept.
        if (!DeviceFound()) SetControlValue("AttachedDevice", line);
        SetControlValue("DeviceFound", true);
    };
    int quietReads = 0;
    // The time limit counts from before the setup commands and covers all rounds together. The
    // port is tested too, since a connection lost during a pause is closed by ConnectionLost in
    // the middle of this loop.
    while (!DeviceFound() && platform::TickCount() - started < kDetectionLimitMs && PortOpen()) {
        // A round ends quiet, or busy with lines that are no answer (a device reporting its levels).
        const bool quiet = quietReads >= kQuietReads;
        if (quiet || platform::TickCount() - pinged >= kPingRoundLimitMs) {
            // A quiet line has ended whatever was still open.
            if (quiet && !skipping && !pending.empty()) take(pending);
            // Only a quiet round drops the open piece. In a busy one the rest of that line may
            // come with the next read.
            if (quiet) pending.clear();
            // The ping before the loop counts as well: if kPingRounds were 3, two more would be
            // sent here and the end of the third round would leave the loop.
            if (DeviceFound() || pings >= kPingRounds) break;
            if (LogWanted(LogTransport))
                WriteLog(LogTransport, kClass, "CheckForDevice",
                         "No answer to ***PING; asked again (" + std::to_string(pings + 1) + " of " +
                             std::to_string(kPingRounds) + ")");
            ping();
            quietReads = 0;
        }
        Delay();
        const std::string text = ReadWaiting();
        if (text.empty()) {
            ++quietReads;
            continue;
        }
        quietReads = 0;
        if (LogWanted(LogTransport))
            WriteLog(LogTransport, kClass, "CheckForDevice", "Received(" + MaskPasswords(EscapeString(text)) + ")");
        // Reads "F00PO" and "NG\r" give one line: the first leaves "F00PO" in pending, the second
        // completes it, and the return hands "F00PONG" to take. Whatever follows the answer in the
        // same read is dropped.
        for (char c : text) {
            if (DeviceFound()) break;
            if (IsLineEnd(c)) {
                if (!skipping && !pending.empty()) take(pending);
                pending.clear();
                skipping = false;
            } else if (!skipping) {
                pending += c;
                // The 101st character without a line end starts the skipping. Without it, the tail
                // of a long run could be mistaken for a line of its own.
                if (pending.size() > kMaxReplyLine) {
                    pending.clear();
                    skipping = true;
                }
            }
        }
    }
    if (!DeviceFound() && !skipping && !pending.empty()) take(pending);
    platform::Sleep(300);
}

void CTelnetTransport::mIAttributeStore_DataChanged(const std::string& name, const vb::Variant& value) {
    if (name == "Online") {
        // "Online" is both an order and a report: a value set from outside opens or closes the
        // port, while the one written by AnnounceState matches the state and changes nothing.
        Step("mIAttributeStore_DataChanged", [&] { SetPortOpen(AsBool(value)); });
        // Tests the socket and not the value, so an attempt to open that failed also clears the
        // device of the last connection.
        if (!PortOpen()) {
            Step("mIAttributeStore_DataChanged", [this] { ResetValue("AttachedDevice"); });
            Step("mIAttributeStore_DataChanged", [this] { ResetValue("DeviceFound"); });
        }
    } else if (name == "AttachedDevice") {
        const std::string device = value.IsString() ? value.GetString() : std::string();
        const char letter = device.empty() ? '\0' : device[0];
        if (const char* type = AttachedDeviceType(letter)) {
            SetControlValue("AttachedDeviceType", std::string(type));
            // For "F03PONG" the letter F selects the type and the two characters after it, "03",
            // give ID 3. Characters that do not read as a number give -1.
            const long id = Number(device.substr(1, 2), kNoDeviceID);
            SetControlValue("AttachedDeviceID", vb::Integer(id >= -32768 && id <= 32767 ? static_cast<int>(id) : kNoDeviceID));
        } else {
            ResetValue("AttachedDeviceType");
            ResetValue("AttachedDeviceID");
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// The rest of the interfaces

// Traffic goes into the log only when it is this transport's own.
void CTelnetTransport::Notify(const DocumentRef& sender, const std::string& name, const vb::Variant& value) {
    if (name == "ReceivePkt" || name == "SendPkt" || name == "ReceiveError") {
        if (sender.get() == static_cast<IDocument*>(this)) mLog.Queue(name, value);
        return;
    }
    if (name != "Online") return;
    auto chain = std::dynamic_pointer_cast<IFrameworkDeviceChain>(sender);
    if (!chain) return;
    auto session = ITransport::Session();
    // Session and transport must both match; otherwise a chain that uses another connection would
    // open or close this one.
    if (!session || chain->Session() != session->Name() || chain->Transport() != ITransport::Name()) return;
    Step("Notify", [&] { SetPortOpen(AsBool(value)); });
}

void CTelnetTransport::ShowProperties() {
    auto factory = DocViewFactory();
    auto docTemplate = Template();
    if (!factory || !docTemplate) return;
    auto view = docTemplate->DefaultView();
    if (!view) return;
    factory->ShowView(view->ClassName(), Key(), "");
}

void CTelnetTransport::ResetCompare() {
    IAttributeStore::ResetCompare();
    IDocument::ResetCompare();
}

bool CTelnetTransport::Copy(const DocumentRef& source, std::int32_t flags) {
    const bool copied = IDocument::Copy(source, flags);
    if (copied) {
        ITransport::ITransport_Copy(dynamic_cast<const ITransport*>(source.get()));
        // Taking over another Telnet transport ends this one's connection; a source of a different
        // class leaves it open.
        if (std::dynamic_pointer_cast<CTelnetTransport>(source)) SetPortOpen(false);
    }
    return copied;
}

vb::Variant CTelnetTransport::ClearBuffer() { return mLog.ClearBuffer(Self()); }
