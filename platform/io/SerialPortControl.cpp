/*
 * Runs a serial port from the event loop: one notifier moves arriving bytes into mReceived,
 * another sends what waits in mToSend, and a timer compares line readings. Property values are
 * kept in the control and put on the line by ApplyLine, at opening and on later changes. A null
 * mLine means closed, while mLost marks an open port whose device failed. Events found inside a
 * member call are posted rather than raised there. A handler may close the port or destroy the
 * control, so code that runs on after an event first checks mAlive and mLine.
 */
#include "platform/io/SerialPortControl.h"

#include <QSocketNotifier>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <poll.h>
#include <string_view>
#include <sys/ioctl.h>
#include <vector>

#include "platform/system/EventGuard.h"
#include "platform/io/SerialDevice.h"
#include "platform/io/SerialLineEvents.h"
#include "platform/io/SerialPortPath.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Clock.h"
#include "platform/system/Timer.h"

namespace platform {

namespace {

constexpr int kMaxPort = 256;
// Line changes are read from the driver's counters; polling them is cheap and only ports with modem
// lines do it.
constexpr Milliseconds kLineWatchMs = 50;

// StopBits stays text so that "1.5" can be read back as it was written, although the line format
// only knows 1 or 2.
struct ParsedSettings {
    int Baud = 0;
    char Parity = 'N';
    int DataBits = 8;
    std::string StopBits;
};

// Strips blanks only, not tabs. An all-blank field must return early, because substr would throw
// on a start of npos.
std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Checks every field before anything is returned, so the caller never sees half a result. " 9600,
// e,7,1.5" gives 9600, 'E', 7 and "1.5"; a trailing comma as in "9600,n,8,1," makes a fifth, empty
// field and is rejected.
std::optional<ParsedSettings> ParseSettings(const std::string& text) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const auto comma = text.find(',', start);
        fields.push_back(Trimmed(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (fields.size() != 4) return std::nullopt;
    ParsedSettings p;
    const std::string& rate = fields[0];
    // At most seven digits, so 9999999 is the largest value std::stoi can meet and it cannot
    // overflow. Signs are refused along with other non-digits.
    if (rate.empty() || rate.size() > 7 || rate.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    p.Baud = std::stoi(rate);
    if (p.Baud <= 0) return std::nullopt;
    if (fields[1].size() != 1) return std::nullopt;
    // The cast matters: toupper is undefined for a negative char, which a byte above 127 can be.
    p.Parity = static_cast<char>(std::toupper(static_cast<unsigned char>(fields[1][0])));
    if (std::string_view("EONMS").find(p.Parity) == std::string_view::npos) return std::nullopt;
    if (fields[2].size() != 1 || fields[2][0] < '5' || fields[2][0] > '8') return std::nullopt;
    p.DataBits = fields[2][0] - '0';
    if (fields[3] != "1" && fields[3] != "1.5" && fields[3] != "2") return std::nullopt;
    p.StopBits = fields[3];
    return p;
}

void Retire(QSocketNotifier* notifier) {
    // The notifier may be the one whose signal is running right now: Qt deletes it once that is over.
    notifier->setEnabled(false);
    // Deletion is deferred, so the notifier can outlive the Line that owned it. Without its
    // connections it can no longer call into the control.
    notifier->disconnect();
    notifier->deleteLater();
}

struct NotifierRetirer {
    void operator()(QSocketNotifier* n) const { Retire(n); }
};
using NotifierPtr = std::unique_ptr<QSocketNotifier, NotifierRetirer>;

} // namespace

// What exists only while the port is open. Members are destroyed in reverse order, so the timer
// and both notifiers are stopped before Device goes; keep Device first.
class SerialPortControl::Line {
public:
    SerialDevice Device;
    NotifierPtr Readable;
    NotifierPtr Writable;
    std::unique_ptr<Timer> Watch;
    bool HasCounters = false;
    bool HasModemLines = false;
    // The reading that the next OnLineTick compares with. ModemBits plays the same part on ports
    // without counters.
    LineCounters Counters;
    int ModemBits = 0;
};

SerialPortControl::SerialPortControl() = default;

// Posted calls and event code further up the stack hold their own reference to this flag. They
// find it false and leave the destroyed object alone.
SerialPortControl::~SerialPortControl() {
    *mAlive = false;
    mLine.reset();
}

void SerialPortControl::Fail(int number, const std::string& text) const {
    throw vb::VBError(number, text, "SerialPortControl");
}

std::string SerialPortControl::PortName() const { return "Port " + std::to_string(mPort) + " (" + DevicePath() + ")"; }

std::string SerialPortControl::DevicePath() const { return mLine ? mLine->Device.Path() : SerialPortPath(mPort); }

void SerialPortControl::SetCommPort(int port) {
    if (port < 1 || port > kMaxPort)
        Fail(kSerialNoSuchPort, "Invalid port number " + std::to_string(port) + ".");
    // Comes before the open check, so setting the current number again is accepted on an open
    // port.
    if (port == mPort) return;
    if (mLine) Fail(kSerialOpenRefused, "The port number cannot change while " + PortName() + " is open.");
    mPort = port;
}

std::string SerialPortControl::Settings() const {
    const char parity = static_cast<char>(std::tolower(static_cast<unsigned char>(mParity)));
    return std::to_string(mBaud) + "," + parity + "," + std::to_string(mDataBits) + "," + mStopBits;
}

// ApplyLine reads the members, so the new values are stored first and rolled back if the line
// refuses them.
void SerialPortControl::SetSettings(const std::string& text) {
    const auto parsed = ParseSettings(text);
    if (!parsed) Fail(kSerialInvalidValue, "Invalid port settings \"" + text + "\".");
    const ParsedSettings old{mBaud, mParity, mDataBits, mStopBits};
    mBaud = parsed->Baud;
    mParity = parsed->Parity;
    mDataBits = parsed->DataBits;
    mStopBits = parsed->StopBits;
    if (!mLine) return;
    try {
        ApplyLine();
    } catch (const vb::VBError&) {
        mBaud = old.Baud;
        mParity = old.Parity;
        mDataBits = old.DataBits;
        mStopBits = old.StopBits;
        // The driver may have taken part of the refused format, so the old one is applied again. A
        // second failure is swallowed, and the throw below passes on the first error.
        try {
            ApplyLine();
        } catch (const vb::VBError&) {
        }
        throw;
    }
}

void SerialPortControl::SetHandshaking(int handshaking) {
    if (handshaking < 0 || handshaking > 3)
        Fail(kSerialInvalidValue, "Invalid handshaking " + std::to_string(handshaking) + ".");
    const int old = mHandshaking;
    mHandshaking = handshaking;
    if (!mLine) return;
    try {
        ApplyLine();
    } catch (const vb::VBError&) {
        mHandshaking = old;
        try {
            ApplyLine();
        } catch (const vb::VBError&) {
        }
        throw;
    }
}

// Puts the stored format, flow control and lines on the device, and raises if the format is
// refused. "1.5" and "2" both become two stop bits; handshaking 3 turns on both kinds of flow
// control.
void SerialPortControl::ApplyLine() {
    LineFormat format;
    format.Baud = mBaud;
    format.DataBits = mDataBits;
    format.Parity = mParity;
    format.StopBits = mStopBits == "1" ? 1 : 2;
    format.RtsCtsFlow = mHandshaking >= 2;
    format.XonXoff = mHandshaking == 1 || mHandshaking == 3;
    // Configure can also fail without a system error. Clearing errno first keeps a stale reason
    // out of the message.
    errno = 0;
    if (!mLine->Device.Configure(format)) {
        const std::string why = errno != 0 ? std::string(": ") + std::strerror(errno) : std::string();
        Fail(kSerialSettingsRefused, PortName() + " refused the settings " + Settings() + " with handshaking " +
                                         std::to_string(mHandshaking) + why + ".");
    }
    // The result is ignored on purpose here: a port without modem lines is still usable.
    mLine->Device.SetDtr(mDtr);
    // Under RTS/CTS flow the driver drives RTS itself.
    if (mHandshaking < 2) mLine->Device.SetRts(mRts);
}

// The value is stored even when the port is closed or lost; ApplyLine uses it at the next opening.
void SerialPortControl::SetDTREnable(bool on) {
    mDtr = on;
    if (mLine && !mLost) mLine->Device.SetDtr(on);
}

void SerialPortControl::SetRTSEnable(bool on) {
    mRts = on;
    if (mLine && !mLost && mHandshaking < 2) mLine->Device.SetRts(on);
}

// Stays true after the line is lost, until the port is closed.
bool SerialPortControl::PortOpen() const { return mLine != nullptr; }

// Opening works on a local Line and hands it to mLine only once the device is open, so a failed
// open leaves the control's state as it was. Closing hands over queued output first, then drops
// the line and both buffers.
void SerialPortControl::SetPortOpen(bool open) {
    if (!open) {
        if (!mLine) return;
        FlushOutput();
        mLine.reset();
        mReceived.clear();
        mToSend.clear();
        mLost = false;
        return;
    }
    if (mLine) Fail(kSerialAlreadyOpen, PortName() + " is already open.");
    auto line = std::make_unique<Line>();
    const std::string path = SerialPortPath(mPort);
    if (!line->Device.Open(path)) {
        const std::string name = PortName();
        // Fail does not return, so no case falls into the next one.
        switch (line->Device.OpenError()) {
        case ENOENT:
        case ENODEV:
        case ENXIO:
        case ENOTDIR: Fail(kSerialNoSuchPort, name + " does not exist.");
        case ENOTTY: Fail(kSerialNoSuchPort, name + " is not a serial port.");
        case EBUSY: Fail(kSerialInUse, name + " is in use.");
        case EACCES:
        case EPERM: Fail(kSerialNoPermission, "No permission to open " + name + ".");
        default: Fail(kSerialCannotOpen, "Cannot open " + name + ": " + std::strerror(line->Device.OpenError()) + ".");
        }
    }
    mLine = std::move(line);
    mReceived.clear();
    mToSend.clear();
    mLost = false;
    // An empty buffer owes no kCommReceive; Drain clears this flag when bytes come in.
    mReceiveReported = true;
    mOverflowReported = false;
    mTxFullReported = false;
    mSendPending = false;
    try {
        ApplyLine();
    } catch (const vb::VBError&) {
        mLine.reset();
        throw;
    }
    // What reached the driver before this opening belongs to nobody.
    mLine->Device.FlushInput();

    Line& l = *mLine;
    // These first readings are the baseline, so changes from before the opening are not reported.
    // They also decide whether a watch timer is needed at all.
    l.HasCounters = l.Device.GetLineCounters(l.Counters) == LineResult::Ok;
    l.HasModemLines = l.Device.GetModemLines(l.ModemBits) == LineResult::Ok;
    const int fd = l.Device.Descriptor();
    l.Readable.reset(new QSocketNotifier(fd, QSocketNotifier::Read));
    QObject::connect(l.Readable.get(), &QSocketNotifier::activated, [this] { RunGuarded("the serial-port control's receive", [&] { OnReadable(); }); });
    l.Writable.reset(new QSocketNotifier(fd, QSocketNotifier::Write));
    // A line with room to send is nearly always writable, so this notifier would fire without
    // pause. It is on only while bytes or a kCommSend are outstanding.
    l.Writable->setEnabled(false);
    QObject::connect(l.Writable.get(), &QSocketNotifier::activated, [this] { RunGuarded("the serial-port control's send", [&] { OnWritable(); }); });
    if (l.HasCounters || l.HasModemLines) {
        l.Watch = std::make_unique<Timer>("SerialPortControl line watch");
        l.Watch->Tick.Connect([this] { RunGuarded("the serial-port control's line watch", [&] { OnLineTick(); }); });
        l.Watch->SetInterval(kLineWatchMs);
        l.Watch->SetEnabled(true);
    }
}

void SerialPortControl::FlushOutput() {
    // One last hand-over of what still waits in the control; the device layer then gives the driver a
    // moment to send it.
    if (!mLine || mLost || mToSend.empty()) return;
    mLine->Device.WriteSome(mToSend.data(), static_cast<int>(mToSend.size()));
    mToSend.clear();
}

void SerialPortControl::SetInBufferSize(int size) {
    if (size <= 0) Fail(kSerialInvalidValue, "Invalid receive buffer size " + std::to_string(size) + ".");
    mInBufferSize = size;
    // Reception may have been stopped by a full buffer. With 1024 bytes held, a new size of 2048
    // makes room and starts it again, while 512 does not.
    if (mLine && static_cast<int>(mReceived.size()) < size) WatchReceive(true);
}

void SerialPortControl::SetOutBufferSize(int size) {
    if (size <= 0) Fail(kSerialInvalidValue, "Invalid send buffer size " + std::to_string(size) + ".");
    mOutBufferSize = size;
}

void SerialPortControl::SetRThreshold(int bytes) {
    if (bytes < 0) Fail(kSerialInvalidValue, "Invalid receive threshold " + std::to_string(bytes) + ".");
    mRThreshold = bytes;
}

// Only zero or non-zero matters to the sending code: the event waits for an empty queue whatever
// the number.
void SerialPortControl::SetSThreshold(int bytes) {
    if (bytes < 0) Fail(kSerialInvalidValue, "Invalid send threshold " + std::to_string(bytes) + ".");
    mSThreshold = bytes;
}

// A lost line stays unwatched whatever the caller asks for, so Input and the buffer setters need
// no check of their own.
void SerialPortControl::WatchReceive(bool on) {
    if (mLine && mLine->Readable) mLine->Readable->setEnabled(on && !mLost);
}

// Reads until the driver is empty or the buffer is full. With 1000 bytes held and a size of 1024,
// the next read asks for 24 at most. If the size was lowered below what is held, the loop does not
// run and nothing is cut off.
bool SerialPortControl::Drain() {
    if (!mLine || mLost) return false;
    char buffer[4096];
    while (static_cast<int>(mReceived.size()) < mInBufferSize) {
        const int room = std::min<int>(sizeof buffer, mInBufferSize - static_cast<int>(mReceived.size()));
        const int n = mLine->Device.ReadSome(buffer, room);
        if (n < 0) {
            LineLost();
            return false;
        }
        if (n == 0) break;
        mReceived.append(buffer, static_cast<std::size_t>(n));
        mReceiveReported = false;
    }
    if (static_cast<int>(mReceived.size()) >= mInBufferSize && mLine->Device.InputPending() > 0) {
        // Full: the rest waits in the driver (which holds the sender off under flow control) until the
        // buffer is read; a notifier left on would fire without end meanwhile.
        WatchReceive(false);
        // One report per filling: the flag is cleared when the buffer is emptied through Input or
        // InBufferCount. It is posted because Drain also runs inside those calls.
        if (!mOverflowReported) {
            mOverflowReported = true;
            auto alive = mAlive;
            Post([this, alive] {
                if (*alive) Raise(kCommRxOverflow);
            });
        }
    }
    return true;
}

// Needs an open line. mLine is kept, so bytes already received can still be read. The notifiers
// must go off, since a hung-up descriptor stays ready and would fire endlessly.
void SerialPortControl::LineLost() {
    if (mLost) return;
    mLost = true;
    WatchReceive(false);
    if (mLine->Writable) mLine->Writable->setEnabled(false);
    if (mLine->Watch) mLine->Watch->SetEnabled(false);
    auto alive = mAlive;
    Post([this, alive] {
        if (*alive && mLine) Raise(kCommLineLost);
    });
}

// mRaising counts nested events, because a handler that yields can let another one in. After the
// handler returns, the members may be touched only if mAlive still holds.
void SerialPortControl::Raise(int code) {
    auto alive = mAlive;
    mCommEvent = code;
    ++mRaising;
    OnComm.Raise();
    if (!*alive) return;
    --mRaising;
    // A handler that yielded may have let bytes in; they are reported now that it has returned.
    if (code != kCommReceive) ReportReceived();
}

// Raises kCommReceive at most once per arrival of new bytes, and not while another handler runs.
// With a threshold of 5, 3 bytes raise nothing and 4 more raise one event at 7; if the handler
// leaves them, the next byte raises another at 8. The loop picks up bytes that came in during the
// handler.
void SerialPortControl::ReportReceived() {
    auto alive = mAlive;
    while (mLine && mRaising == 0 && !mReceiveReported && mRThreshold > 0 &&
           static_cast<int>(mReceived.size()) >= mRThreshold) {
        mReceiveReported = true;
        Raise(kCommReceive);
        if (!*alive) return;
    }
}

void SerialPortControl::OnReadable() {
    if (!mLine || mLost) return;
    const std::size_t before = mReceived.size();
    if (!Drain()) return;
    if (mReceived.size() == before && mLine->Device.InputPending() == 0) {
        // Readable with nothing to read: a line that hung up reads as an endless end of file.
        pollfd p{mLine->Device.Descriptor(), POLLIN, 0};
        if (poll(&p, 1, 0) == 1 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) {
            LineLost();
            return;
        }
    }
    auto alive = mAlive;
    // Receive errors come with the bytes they spoilt, and are reported before them.
    if (mLine->HasCounters) OnLineTick();
    if (*alive) ReportReceived();
}

void SerialPortControl::OnWritable() {
    if (!mLine || mLost) return;
    // Sends as much of the queue as the driver takes and leaves the rest for the next signal. Once
    // the queue is back within mOutBufferSize, kCommTxFull may be reported again.
    if (!mToSend.empty()) {
        const int n = mLine->Device.WriteSome(mToSend.data(), static_cast<int>(mToSend.size()));
        if (n < 0) {
            LineLost();
            return;
        }
        mToSend.erase(0, static_cast<std::size_t>(n));
        if (static_cast<int>(mToSend.size()) <= mOutBufferSize) mTxFullReported = false;
    }
    if (!mToSend.empty()) return;
    // The notifier and the owed event are both cleared before the handler runs, because a
    // SetOutput inside it sets them anew. Clearing them afterwards would stall those bytes.
    mLine->Writable->setEnabled(false);
    if (mSendPending && mSThreshold > 0) {
        mSendPending = false;
        Raise(kCommSend);
    }
}

void SerialPortControl::OnLineTick() {
    if (!mLine || mLost) return;
    Line& l = *mLine;
    std::vector<int> codes;
    if (l.HasCounters) {
        LineCounters now;
        if (l.Device.GetLineCounters(now) != LineResult::Ok) return;
        codes = LineEvents(l.Counters, now);
        // Stored before any event is raised, so a tick that runs while a handler yields does not
        // report the same changes again.
        l.Counters = now;
    } else if (l.HasModemLines) {
        int bits = 0;
        if (l.Device.GetModemLines(bits) != LineResult::Ok) return;
        codes = ModemLineEvents(l.ModemBits, bits);
        l.ModemBits = bits;
    }
    auto alive = mAlive;
    for (int code : codes) {
        Raise(code);
        // Closing the port in a handler destroys the Line that l refers to, so past this point
        // only the local codes are used.
        if (!*alive || !mLine) return;
    }
}

// Several calls may each post a check; the first one that reports sets mReceiveReported, and the
// rest then do nothing. On a lost line this still counts the bytes already received.
int SerialPortControl::InBufferCount() {
    if (!mLine) return 0;
    if (Drain() && !mReceiveReported) {
        // Bytes taken in here still owe their event, as if the event loop had seen them arrive.
        auto alive = mAlive;
        Post([this, alive] {
            if (*alive) ReportReceived();
        });
    }
    return static_cast<int>(mReceived.size());
}

void SerialPortControl::SetInBufferCount(int count) {
    if (count != 0) Fail(kSerialInvalidValue, "InBufferCount can only be set to 0.");
    if (!mLine) return;
    mReceived.clear();
    if (!mLost) mLine->Device.FlushInput();
    // The discarded bytes owe no event, and the emptied buffer can take bytes again.
    mReceiveReported = true;
    mOverflowReported = false;
    WatchReceive(true);
}

int SerialPortControl::OutBufferCount() const {
    if (!mLine) return 0;
    return static_cast<int>(mToSend.size()) + (mLost ? 0 : mLine->Device.OutputPending());
}

void SerialPortControl::SetOutBufferCount(int count) {
    if (count != 0) Fail(kSerialInvalidValue, "OutBufferCount can only be set to 0.");
    if (!mLine) return;
    mToSend.clear();
    mTxFullReported = false;
    if (!mLost) mLine->Device.FlushOutput();
}

std::string SerialPortControl::Input() {
    if (!mLine) Fail(kSerialNotOpen, PortName() + " is not open.");
    // The result is not needed: if the line fails here, the bytes received before are still
    // returned. With 1500 bytes waiting and a size of 1024, this call returns 1024 and the other
    // 476 come with a later read.
    Drain();
    std::string bytes;
    bytes.swap(mReceived);
    mReceiveReported = true;
    mOverflowReported = false;
    WatchReceive(true);
    return bytes;
}

// Offers the bytes to the driver at once and queues the remainder. If the driver takes 300 of
// 1000, then 700 wait, which is above the default 512 and posts one kCommTxFull; the bytes stay
// queued all the same.
void SerialPortControl::SetOutput(const std::string& bytes) {
    if (!mLine) Fail(kSerialNotOpen, PortName() + " is not open.");
    if (mLost) Fail(kSerialWriteFailed, PortName() + " failed or went away.");
    std::size_t taken = 0;
    // Only an empty queue allows a direct write; otherwise new bytes would overtake those still
    // waiting.
    if (mToSend.empty() && !bytes.empty()) {
        const int n = mLine->Device.WriteSome(bytes.data(), static_cast<int>(bytes.size()));
        if (n < 0) Fail(kSerialWriteFailed, PortName() + " refused the bytes: " + std::strerror(errno) + ".");
        taken = static_cast<std::size_t>(n);
    }
    mToSend.append(bytes, taken);
    if (mSThreshold > 0) mSendPending = true;
    // Switched on even when everything was taken, so that the owed kCommSend comes from the event
    // loop and not from inside this call.
    if (!mToSend.empty() || mSendPending) mLine->Writable->setEnabled(true);
    if (static_cast<int>(mToSend.size()) > mOutBufferSize && !mTxFullReported) {
        mTxFullReported = true;
        auto alive = mAlive;
        Post([this, alive] {
            if (*alive && mLine) Raise(kCommTxFull);
        });
    }
}

// Asks the driver each time, since the stored ModemBits are not kept up to date on ports that have
// counters.
bool SerialPortControl::CTSHolding() const {
    int bits = 0;
    return mLine && !mLost && mLine->Device.GetModemLines(bits) == LineResult::Ok && (bits & TIOCM_CTS);
}

bool SerialPortControl::DSRHolding() const {
    int bits = 0;
    return mLine && !mLost && mLine->Device.GetModemLines(bits) == LineResult::Ok && (bits & TIOCM_DSR);
}

bool SerialPortControl::CDHolding() const {
    int bits = 0;
    return mLine && !mLost && mLine->Device.GetModemLines(bits) == LineResult::Ok && (bits & TIOCM_CAR);
}

bool SerialPortControl::HasModemLines() const { return mLine && mLine->HasModemLines; }

} // namespace platform
