#include "comm/ITransport.h"

#include "comm/DeviceModels.h"

#include <cstring>
#include <limits>

#include "comm/DeviceApplication.h"
#include "comm/ISession.h"
#include "comm/MaskPasswords.h"
#include "framework/IControlHost.h"
#include "framework/IDocument.h"
#include "framework/MDebug.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Clock.h"
#include "platform/system/Timer.h"

namespace {

constexpr const char* kClass = "ITransport";
constexpr std::uint8_t kCR = 13;
constexpr std::uint8_t kLF = 10;
constexpr std::uint8_t kNUL = 0;

bool IsNumberCompanion(char c) { return c == ' ' || c == '+' || c == '-' || c == '.'; }

// The device identifier after the address letter: two decimal digits, or one digit with a blank, a sign or a
// decimal point on either side, which the devices' own lenient number test let through as well. A line cut
// short by the Telnet prefix may leave the digit alone.
bool IsDeviceIdentifier(std::string_view id) {
    if (id.size() == 1) return vb::IsAsciiDigit(id[0]);
    if (id.size() != 2) return false;
    if (vb::IsAsciiDigit(id[0]) && vb::IsAsciiDigit(id[1])) return true;
    return (vb::IsAsciiDigit(id[0]) && IsNumberCompanion(id[1])) || (IsNumberCompanion(id[0]) && vb::IsAsciiDigit(id[1]));
}

} // namespace

ITransport::ITransport() = default;

ITransport::~ITransport() = default;

void ITransport::ITransport_Create(IDocument* owner) {
    mOwner = owner;
    IControlHost* host = owner ? deviceapp::ControlContainer() : nullptr;
    // Without its timer the transport still frames, one line per chunk: that is no reason to fail its document.
    if (host) {
        try {
            mTimerName = "B" + owner->Key();
            mBufferTimer = host->AddTimer(mTimerName);
            mBufferTimerTick = vb::Event<>::Scoped(mBufferTimer->Tick, [this] { mBufferTimer_Tick(); });
            mBufferTimer->SetInterval(1);
            mBufferTimer->SetEnabled(true);
        } catch (const vb::VBError& e) {
            LogError(kClass, "Create", e.Number, e.Description);
            mBufferTimer.reset();
        }
    }
    mBuffer.assign(kInitialCapacity, 0);
    mHead = 0;
    mFill = 0;
    mPendingLine.clear();
}

// The timer is removed under the name it was hosted with: the owner's key may have been renewed since.
void ITransport::ITransport_Destroy() {
    mBufferTimerTick.Reset();
    if (mBufferTimer) {
        IControlHost* host = deviceapp::ControlContainer();
        if (host && host->Contains(mTimerName)) host->RemoveControl(mTimerName);
        mBufferTimer.reset();
    }
    mOwner = nullptr;
}

bool ITransport::ITransport_Copy(const ITransport* source) {
    if (!source) return false;
    SetName(source->Name());
    return true;
}

std::shared_ptr<ISession> ITransport::Session() const {
    if (!mOwner) return nullptr;
    return std::dynamic_pointer_cast<ISession>(mOwner->Parent());
}

bool ITransport::Send(std::string& message) {
    SendPkt.Raise(message);
    return false;
}

bool ITransport::Receive(const std::vector<std::uint8_t>& bytes) {
    Append(bytes.data(), bytes.size());
    if (!mParsing && mFill > 0) ParseDataBuffer();
    return false;
}

bool ITransport::Receive(std::string_view bytes) {
    return Receive(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

void ITransport::Append(const std::uint8_t* bytes, std::size_t count) {
    if (count == 0) return;
    if (mBuffer.empty()) mBuffer.assign(kInitialCapacity, 0);
    // The waiting bytes move to the front only when the end is reached, not after every line.
    if (mHead + mFill + count > mBuffer.size() && mHead > 0) {
        std::memmove(mBuffer.data(), mBuffer.data() + mHead, static_cast<std::size_t>(mFill));
        mHead = 0;
    }
    while (static_cast<std::size_t>(mFill) + count > mBuffer.size()) {
        if (mBuffer.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() / 2))
            vb::Raise(vb::errOutOfMemory, "ITransport.Receive");
        mBuffer.resize(mBuffer.size() * 2);
        if (LogWanted(LogTransport))
            WriteLog(LogTransport, kClass, "Receive",
                     "*** Buffer realloc'd to " + std::to_string(mBuffer.size()) + " bytes");
    }
    std::memcpy(mBuffer.data() + mHead + mFill, bytes, count);
    mFill += static_cast<std::int32_t>(count);
}

void ITransport::mBufferTimer_Tick() {
    if (!mParsing && mFill > 0) ParseDataBuffer();
}

ITransport::Cut ITransport::CutLine(std::string& line) {
    const std::uint8_t* waiting = mBuffer.data() + mHead;
    std::int32_t taken = mFill;
    Cut cut = Cut::None;
    for (std::int32_t i = 0; i < mFill; ++i) {
        const std::uint8_t byte = waiting[i];
        if (byte == kCR || byte == kLF) {
            if (mPendingLine.empty()) continue;
            taken = i + 1;
            cut = Cut::Line;
            break;
        }
        if (byte == kNUL) continue;
        mPendingLine += static_cast<char>(byte);
        if (mPendingLine.size() > kMaxLineLength) {
            mPendingLine += "(...)";
            taken = i + 1;
            cut = Cut::Fragment;
            break;
        }
    }
    mHead += static_cast<std::size_t>(taken);
    mFill -= taken;
    if (mFill == 0) mHead = 0;
    if (cut != Cut::None) {
        line.swap(mPendingLine);
        mPendingLine.clear();
    }
    return cut;
}

// The line and its bytes are consumed before anyone sees it, so bytes that arrive while it is handed over
// (the routing may yield) wait behind it, and a listener that fails cannot have it handed over twice.
void ITransport::ParseDataBuffer() {
    auto keepAlive = weak_from_this().lock();  // a listener may destroy the transport's document
    mParsing = true;
    LogParseTime("Begin ParseDataBuffer: ");
    try {
        std::string line;
        switch (CutLine(line)) {
        case Cut::Line:
            HandLineOver(line);
            break;
        case Cut::Fragment:
            ReceiveError.Raise(line);
            break;
        case Cut::None:
            break;
        }
    } catch (const vb::VBError& e) {
        mParsing = false;
        LogError(kClass, "ParseDataBuffer", e.Number, e.Description);
        return;
    } catch (const std::exception& e) {
        mParsing = false;
        LogError(kClass, "ParseDataBuffer", 0, e.what());
        return;
    }
    LogParseTime("End ParseDataBuffer: ");
    mParsing = false;
}

void ITransport::HandLineOver(std::string& line) {
    if (!IsDevicePacket(line)) {
        ReceiveError.Raise(line);
        return;
    }
    ReceivePkt.Raise(line);
    if (LogWanted(LogTransport))
        WriteLog(LogTransport, kClass, "ParseDataBuffer", "ReceivePkt(" + MaskPasswords(line) + ")");
    if (auto session = Session()) session->Receive(mName, line);
}

// The length is measured before the Telnet prefix goes, so the prefix with a letter and a digit behind it
// passes as a two-character packet, which the session then drops.
bool ITransport::IsDevicePacket(std::string& line) const {
    if (line.size() < 4) return false;
    if (IsTelnetTransport() && line.compare(0, kTelnetPrefix.size(), kTelnetPrefix) == 0)
        line.erase(0, kTelnetPrefix.size());
    if (line.empty() || !AttachedDeviceType(line[0])) return false;
    return IsDeviceIdentifier(std::string_view(line).substr(1, 2));
}

void ITransport::LogParseTime(const char* what) const {
    if (!LogWanted(LogTransport)) return;
    const vb::DateTime now = platform::Now();
    WriteLog(LogTransport, kClass, "ParseDataBuffer",
             what + std::to_string(now.Minute) + ":" + std::to_string(now.Second) + ":" +
                 std::to_string(now.Millisecond));
    WriteLog(LogTransport, kClass, "ParseDataBuffer", "Data buffer size = " + std::to_string(mFill));
}
