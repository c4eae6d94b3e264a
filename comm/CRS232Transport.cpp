#include "comm/CRS232Transport.h"

#include "comm/DeviceModels.h"

#include <algorithm>
#include <cctype>

#include "comm/DeviceApplication.h"
#include "comm/ISession.h"
#include "comm/MaskPasswords.h"
#include "framework/CDataSource.h"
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
#include "platform/io/SerialPortControl.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Clock.h"

namespace {

constexpr int kReceiveBufferSize = 4096;
const char* const kNoneDetected = "<none detected>";
const char* const kUnknownType = "<unknown>";

// The device identifier after the address letter. What is no number of 0 to 99 gives -1, the "no device"
// that the rest of the program expects, rather than a half-read value.
std::int16_t DeviceId(const std::string& answer) {
    if (answer.size() < 3) return -1;
    const char a = answer[1], b = answer[2];
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (digit(a) && digit(b)) return static_cast<std::int16_t>((a - '0') * 10 + (b - '0'));
    if (digit(a) && b == ' ') return static_cast<std::int16_t>(a - '0');
    if (a == ' ' && digit(b)) return static_cast<std::int16_t>(b - '0');
    return -1;
}

const char* CommEventText(int code, bool& isError) {
    isError = false;
    switch (code) {
    case 3: return "Change in CTS Detected";
    case 4: return "Change in DSR Detected";
    case 5: return "Change in CD Detected";
    case 6: return "The Phone is Ringing";
    case 7: return "End of File Detected";
    default: break;
    }
    isError = true;
    switch (code) {
    case 1001: return "Break Received";
    case 1002: return "CTS Timeout";
    case 1003: return "DSR Timeout";
    case 1004: return "Framing Error";
    case 1006: return "Overrun Error";
    case 1007: return "Carrier Detect Timeout";
    case 1008: return "Receive Buffer Overflow";
    case 1009: return "Parity Error";
    case 1010: return "Transmit Buffer Full";
    case 1011: return "Error retrieving DCB";
    default: return "Unknown error or event";
    }
}

std::string TimeStamp() {
    const vb::DateTime now = platform::Now();
    return std::to_string(now.Minute) + ":" + std::to_string(now.Second) + ":" + std::to_string(now.Millisecond);
}

void Trace(const char* proc, const std::string& message) {
    if (LogWanted(LogTransport)) WriteLog(LogTransport, kClass, proc, MaskPasswords(message));
}

// The word a line that answers the question starts with: the question's own (FLOW for FLOW?, BAUD for
// BAUD38400), PONG for PING. Empty for a question without a word, whose every line counts as its answer.
std::string AnswerWord(const std::string& question) {
    std::size_t end = 3;
    while (end < question.size() && std::isalpha(static_cast<unsigned char>(question[end]))) ++end;
    if (end <= 3) return {};
    const std::string word = vb::UCase(question.substr(3, end - 3));
    return word == "PING" ? "PONG" : word;
}

bool AddressChar(char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == ' ' || c == '*'; }

// Whether the line begins with a device's address: a letter, then two digits (or the blanks and stars of a
// broadcast).
bool NamesDevice(const std::string& line) {
    return line.size() >= 3 && std::isalpha(static_cast<unsigned char>(line[0])) && AddressChar(line[1]) &&
           AddressChar(line[2]);
}

// Whether a whole line is a device's answer to the question, as far as it can be told: from the device asked
// (any device for a broadcast or an identifier 00) and with the answer's word, or an ERROR of that device,
// which is an older model's answer to a question it does not know. A line that names no device (spoilt,
// noise) may be a spoilt answer and counts as one.
bool AnswersQuestion(const std::string& line, const std::string& question, const std::string& word) {
    if (word.empty() || question.size() < 3 || line.size() < 4 || !NamesDevice(line)) return true;
    const bool anyone = question.compare(0, 3, "***") == 0 || question.compare(1, 2, "00") == 0;
    if (!anyone && !vb::EqualsText(line.substr(0, 3), question.substr(0, 3))) return false;
    const std::string got = vb::UCase(line.substr(3));
    return got.rfind(word, 0) == 0 || (!anyone && got.rfind("ERROR", 0) == 0);
}

// The reply from its first whole line that answers the question with its word on (an addressed question:
// or with that device's ERROR), the lines nobody asked for before it left out; "" when no line does. A line
// whose address is spoilt may end an exchange, but it is no answer: it names no device to take, and the
// question goes again.
std::string AnsweringPart(const std::string& reply, const std::string& question, const std::string& word) {
    for (std::size_t at = 0; at < reply.size();) {
        const std::size_t end = std::min(reply.find_first_of("\r\n", at), reply.size());
        const std::string line = reply.substr(at, end - at);
        if (!word.empty() && line.size() >= 3 + word.size() && NamesDevice(line) && AnswersQuestion(line, question, word))
            return reply.substr(at);
        at = end + 1;
    }
    return {};
}

} // namespace

CRS232Transport::CRS232Transport() { ObjectWatchInit(kClass); }

// A transport that was never destroyed still lets its port go.
CRS232Transport::~CRS232Transport() {
    if (mControl) {
        try {
            mControl->SetPortOpen(false);
        } catch (const std::exception&) {
        }
    }
    ObjectWatchTerm(kClass);
}

void CRS232Transport::CreateAttributes() {
    Add("Online", false, 0, "");
    Add("DeviceFound", false, 0, "");
    Add("AttachedDevice", std::string(kNoneDetected), 0, "");
    Add("AttachedDeviceID", std::int16_t(-1), 0, "");
    Add("AttachedDeviceType", std::string(kUnknownType), 0, "");
}

void CRS232Transport::Create(const std::string& instanceName, const std::shared_ptr<CDocTemplate>& docTemplate,
                             const DocumentRef& parent, const std::shared_ptr<CDocViewFactory>& factory,
                             const DocumentRef& implementer, const std::string& key) {
    if (mCreated) return;
    IDocument::Create(instanceName, docTemplate, parent, factory, implementer, key);
    mCreated = true;
    IAttributeStore::Create(this);
    CreateAttributes();
    ResetAttributes();
    mDataChanged = decltype(mDataChanged)(
        DataChanged, [this](const std::string& name, const vb::Variant& value, const AttributeRef&) {
            mIAttributeStore_DataChanged(name, value);
        });

    ITransport::Create(this);
    SetName(instanceName);
    mReceivePkt = vb::Event<const std::string&>::Scoped(ReceivePkt, [this](const std::string& l) { Announce("ReceivePkt", l); });
    mReceiveError = vb::Event<const std::string&>::Scoped(ReceiveError, [this](const std::string& l) { Announce("ReceiveError", l); });
    mSendPkt = vb::Event<const std::string&>::Scoped(SendPkt, [this](const std::string& l) { Announce("SendPkt", l); });

    if (IControlHost* host = deviceapp::ControlContainer()) {
        try {
            mControlName = "C" + Key();
            mControl = host->AddControl<platform::SerialPortControl>(kSerialPortControlClass, mControlName);
        } catch (const vb::VBError& e) {
            LogError(kClass, "IDocument_Create", e.Number, e.Description);
            mControl.reset();
        }
        if (mControl) {
            ConfigureNewControl();
            SetControlValue("Online", mControl->PortOpen());
        }
        mLog.Create(Key());
    }
}

void CRS232Transport::ConfigureNewControl() {
    mOnComm = vb::Event<>::Scoped(mControl->OnComm, [this] { mControl_OnComm(); });
    try {
        mControl->SetInBufferSize(kReceiveBufferSize);
        mControl->SetRThreshold(1);
        mControl->SetSThreshold(1);
        mControl->SetDTREnable(true);
    } catch (const vb::VBError& e) {
        LogError(kClass, "IDocument_Create", e.Number, e.Description);
    }
    // The session sets the real port and its settings right afterwards; these are the first port's.
    try {
        const std::string handshaking = PortSetting("Handshaking");
        if (!handshaking.empty()) mControl->SetHandshaking(vb::CInt(vb::Variant(handshaking)));
        const std::string settings = PortSetting("Settings");
        if (!settings.empty()) mControl->SetSettings(settings);
    } catch (const std::exception& e) {
        LogError(kClass, "IDocument_Create", 0, e.what());
    }
}

void CRS232Transport::Destroy() {
    if (!mCreated) return;
    if (mControl && mControl->PortOpen()) CloseDirectly();
    mOnComm.Reset();
    mControl.reset();
    if (IControlHost* host = deviceapp::ControlContainer()) {
        if (!mControlName.empty() && host->Contains(mControlName)) {
            try {
                host->RemoveControl(mControlName);
            } catch (const std::exception&) {
            }
        }
    }
    mControlName.clear();
    mLog.Destroy();
    mReceivePkt.Reset();
    mReceiveError.Reset();
    mSendPkt.Reset();
    ITransport::Destroy();
    mDataChanged.Reset();
    IAttributeStore::Destroy();
    mCreated = false;
    IDocument::Destroy();
}

void CRS232Transport::ResetCompare() {
    IAttributeStore::ResetCompare();
    IDocument::ResetCompare();
}

bool CRS232Transport::Copy(const DocumentRef& source, std::int32_t flags) {
    const bool copied = IDocument::Copy(source, flags);
    if (!copied) return copied;
    ITransport::Copy(dynamic_cast<const ITransport*>(source.get()));
    if (auto serial = std::dynamic_pointer_cast<CRS232Transport>(source)) {
        SetPortOpen(false);
        SetPort(serial->port());
        SetSettings(serial->Settings());
    }
    return copied;
}

void CRS232Transport::ShowProperties() {
    auto factory = DocViewFactory();
    auto docTemplate = Template();
    if (!factory || !docTemplate) return;
    auto view = docTemplate->DefaultView();
    if (!view) return;
    factory->ShowView(view->ClassName(), Key());
}

void CRS232Transport::Announce(const std::string& name, const std::string& line) {
    SendNotify(Implementer(), name, EscapeString(line));
}

void CRS232Transport::Notify(const DocumentRef& sender, const std::string& name, const vb::Variant& value) {
    if (name == "Online") {
        auto chain = std::dynamic_pointer_cast<IFrameworkDeviceChain>(sender);
        auto session = Session();
        if (chain && session && chain->Session() == session->Name() && chain->Transport() == Name())
            SetControlValue("Online", vb::CBool(value));
        return;
    }
    mLog.Queue(name, value);
}

vb::Variant CRS232Transport::ClearBuffer() { return mLog.ClearBuffer(Implementer()); }

// --- Attributes ---

void CRS232Transport::mIAttributeStore_DataChanged(const std::string& name, const vb::Variant& value) {
    if (vb::StrComp(name, "Online", vb::vbTextCompare) == 0) {
        if (!mRecordingOnline) SetPortOpen(vb::CBool(value));
        if (!PortOpen()) {
            ResetValue("AttachedDevice");
            ResetValue("DeviceFound");
        }
    } else if (vb::StrComp(name, "AttachedDevice", vb::vbTextCompare) == 0) {
        const std::string answer = value.IsEmpty() ? std::string() : vb::CStr(value);
        const char* type = answer.empty() ? nullptr : AttachedDeviceType(answer[0]);
        if (type) {
            SetControlValue("AttachedDeviceType", std::string(type));
            SetControlValue("AttachedDeviceID", DeviceId(answer));
        } else {
            ResetValue("AttachedDeviceType");
            ResetValue("AttachedDeviceID");
        }
    }
}

bool CRS232Transport::DeviceFound() {
    const vb::Variant found = GetValue("DeviceFound");
    return !found.IsEmpty() && vb::CBool(found);
}

std::string CRS232Transport::PortSetting(const std::string& suffix) const {
    auto app = GetApplication();
    if (!app || !mControl) return {};
    const vb::Variant value = app->GetValue("Comm" + std::to_string(mControl->CommPort()) + suffix);
    if (value.IsEmpty()) return {};
    try {
        return vb::CStr(value);
    } catch (const vb::VBError&) {
        return {};
    }
}

namespace {

// Records a value the port now has as the application's setting of that port, when the application has one.
void RecordPortSetting(int port, const std::string& suffix, const vb::Variant& value) {
    auto app = GetApplication();
    if (!app || !app->Store()) return;
    const std::string name = "Comm" + std::to_string(port) + suffix;
    if (!app->Store()->GetAttribute(name)) return;
    app->SetDeviceValue(name, value);
}

} // namespace

// --- Port properties ---

std::string CRS232Transport::TakeLastError() {
    std::string taken;
    taken.swap(mLastError);
    return taken;
}

template <typename Change>
bool CRS232Transport::Keep(const char* property, Change change) {
    try {
        change();
        return true;
    } catch (const vb::VBError& e) {
        LogError(kClass, property, e.Number, e.Description);
        mLastError = e.Description;
        return false;
    }
}

std::string CRS232Transport::Settings() const { return mControl ? mControl->Settings() : std::string(); }

void CRS232Transport::SetSettings(const std::string& settings) {
    if (!mControl || vb::UCase(settings) == vb::UCase(mControl->Settings())) return;
    if (!Keep("Settings", [&] { mControl->SetSettings(settings); })) return;
    RecordPortSetting(mControl->CommPort(), "Settings", mControl->Settings());
    UpdateAllViews(Implementer(), "Settings", mControl->Settings());
}

std::int16_t CRS232Transport::port() const { return mControl ? static_cast<std::int16_t>(mControl->CommPort()) : -1; }

void CRS232Transport::SetPort(std::int16_t number) {
    if (!mControl || number == mControl->CommPort()) return;
    if (mControl->PortOpen()) CloseDirectly();
    if (!Keep("port", [&] { mControl->SetCommPort(number); })) return;
    UpdateAllViews(Implementer(), "Port", number);
}

std::int16_t CRS232Transport::Handshaking() const {
    return mControl ? static_cast<std::int16_t>(mControl->Handshaking()) : -1;
}

void CRS232Transport::SetHandshaking(std::int16_t code) {
    if (!mControl || code == mControl->Handshaking()) return;
    if (!Keep("Handshaking", [&] { mControl->SetHandshaking(code); })) return;
    RecordPortSetting(mControl->CommPort(), "Handshaking", std::int32_t(code));
    UpdateAllViews(Implementer(), "Handshaking", code);
}

bool CRS232Transport::PortOpen() const { return mControl && mControl->PortOpen(); }

void CRS232Transport::SetPortOpen(bool open) {
    if (!mControl) return;
    auto keepAlive = weak_from_this().lock();
    if (IsModemPort()) {
        ModemPortOpen(open);
        return;
    }
    if (open == mControl->PortOpen()) {
        if (open) RecordOnline(true);
        return;
    }
    if (!ChangePort(open)) return;
    PortOpenEnd();
}

bool CRS232Transport::ChangePort(bool open) {
    try {
        mControl->SetPortOpen(open);
        return true;
    } catch (const vb::VBError& e) {
        LogError(kClass, "PortOpen", e.Number, e.Description);
        mLastError = e.Description;
    }
    if (!mControl->PortOpen()) ReportClosed();
    return false;
}

// The port is what it is already: a modem port would otherwise be sent back to data mode a second time.
void CRS232Transport::RecordOnline(bool online) {
    const bool outer = mRecordingOnline;
    mRecordingOnline = true;
    try {
        SetControlValue("Online", online);
    } catch (...) {
        mRecordingOnline = outer;
        throw;
    }
    mRecordingOnline = outer;
}

void CRS232Transport::ReportPortClosed() {
    if (mControl && !mControl->PortOpen()) ReportClosed();
}

void CRS232Transport::ReportClosed() {
    RecordOnline(false);
    SendNotify(Implementer(), "Online", false);
}

void CRS232Transport::PortOpenEnd() {
    if (PortOpen()) CheckForDevice();
    const bool open = PortOpen();
    SendNotify(Implementer(), "Online", open);
    UpdateAllViews(Implementer(), "PortOpen", open);
}

void CRS232Transport::CloseDirectly() {
    if (!mControl) return;
    try {
        mControl->SetPortOpen(false);
    } catch (const vb::VBError& e) {
        LogError(kClass, "PortOpen", e.Number, e.Description);
        mLastError = e.Description;
    }
}

bool CRS232Transport::OpenDirectly() {
    if (!mControl) return false;
    if (mControl->PortOpen()) return true;
    try {
        mControl->SetPortOpen(true);
        return true;
    } catch (const vb::VBError& e) {
        LogError(kClass, "PortOpen", e.Number, e.Description);
        mLastError = e.Description;
        return false;
    }
}

// --- Receiving ---

void CRS232Transport::mControl_OnComm() {
    constexpr const char* proc = "mControl_OnComm()";
    if (!mControl) return;
    auto keepAlive = weak_from_this().lock();
    try {
        const int code = mControl->CommEvent();
        if (code == platform::kCommReceive) {
            if (!Delaying()) HandOverReceived();
        } else if (code != platform::kCommSend) {
            bool isError = false;
            const std::string text = CommEventText(code, isError);
            (isError ? CommError : CommEvent).Raise(static_cast<std::int16_t>(code), text);
            if (code == platform::kCommLineLost) LineLost();
        }
    } catch (const vb::VBError& e) {
        LogError(kClass, proc, e.Number, e.Description);
    } catch (const std::exception& e) {
        LogError(kClass, proc, 0, e.what());
    }
}

// The device or its adapter went away: a port left open would take every line and deliver none, and the
// chain would wait for answers without end. It closes and says so, as a closed connection does.
void CRS232Transport::LineLost() {
    WriteLog(LogTransport, kClass, "mControl_OnComm()", "The line of " + Name() + " was lost; the port closes.");
    CloseDirectly();
    ReportPortClosed();
}

void CRS232Transport::HandOverReceived() {
    constexpr const char* proc = "mControl_OnComm()";
    const std::string bytes = mControl->Input();
    if (bytes.empty()) return;
    Trace(proc, "Before: " + TimeStamp());
    Receive(bytes);
    Trace(proc, "After: " + TimeStamp());
}

// Bytes held back by a wait stay in the port for the next receive event. A port whose buffer filled up
// meanwhile raises none, though, until it is read: its bytes are handed over from the event loop once the
// outermost wait has ended, or nothing would ever be read from it again.
void CRS232Transport::ReleaseHold() noexcept {
    if (--mHolds > 0 || !mControl) return;
    try {
        if (!mControl->PortOpen() || mControl->InBufferCount() < mControl->InBufferSize()) return;
        std::weak_ptr<vb::CObject> weak = weak_from_this();
        platform::Post([this, weak] {
            auto self = weak.lock();
            if (!self || Delaying() || !mControl || !mControl->PortOpen()) return;
            try {
                HandOverReceived();
            } catch (const std::exception& e) {
                LogError(kClass, "mControl_OnComm()", 0, e.what());
            }
        });
    } catch (const std::exception&) {
    }
}

// --- Sending and waiting ---

bool CRS232Transport::Send(std::string& message) {
    if (!PortOpen()) return false;
    ITransport::Send(message);
    SendString(message);
    return true;
}

void CRS232Transport::SendString(const std::string& text) { WriteRaw(text + "\r"); }

void CRS232Transport::WriteRaw(const std::string& bytes) {
    if (!PortOpen()) return;
    try {
        mControl->SetOutput(bytes);
    } catch (const vb::VBError& e) {
        LogError(kClass, "SendString", e.Number, e.Description);
    }
}

std::string CRS232Transport::ReadPort() {
    if (!PortOpen()) return {};
    try {
        return mControl->Input();
    } catch (const vb::VBError& e) {
        LogError(kClass, "Input", e.Number, e.Description);
        return {};
    }
}

void CRS232Transport::DiscardInput() {
    if (!PortOpen()) return;
    try {
        mControl->SetInBufferCount(0);
    } catch (const vb::VBError& e) {
        LogError(kClass, "InBufferCount", e.Number, e.Description);
    }
}

void CRS232Transport::Block(std::int32_t ms) {
    RS232Hold hold(*this);
    platform::Sleep(ms);
}

// Short waits block and then let the events run once; longer ones wait on the monotonic clock with the event
// loop running between short sleeps. Either way the receive events stay held until the outermost wait ends.
void CRS232Transport::Delay(std::int32_t ms) {
    auto keepAlive = weak_from_this().lock();
    RS232Hold hold(*this);
    if (ms < 1000) {
        if (ms > 0) platform::Sleep(ms);
        platform::DoEvents();
        return;
    }
    const platform::Milliseconds end = platform::TickCount() + ms;
    platform::WaitWhile([end] { return platform::TickCount() < end; }, ms);
}

std::string CRS232Transport::SendStringAndGetResponse(const std::string& text, std::int16_t timeout,
                                                      std::int16_t waitTime) {
    constexpr const char* proc = "SendStringAndGetResponse";
    Trace(proc, "str = " + text + ", timeout = " + std::to_string(timeout) + ", waitTime = " + std::to_string(waitTime));
    if (!PortOpen()) return {};
    auto keepAlive = weak_from_this().lock();
    RS232Hold hold(*this);
    DiscardInput();
    SendString("\r\r\r");
    SendString(text);
    if (waitTime > 0) Block(std::int32_t(waitTime) * 100);
    // Every byte from the request on belongs to the reply, however the line cut it into reads. A poll that
    // brings only whole lines nobody asked for (another device's, or the device's levels, gates or version
    // sent on its own) counts as silent: under such traffic the line never falls silent, and the exchange
    // waits for the lines it asked for instead.
    const std::string word = AnswerWord(text);
    std::string reply;
    std::size_t sorted = 0;
    int silent = 0;
    for (int polls = 0; silent < timeout; ++polls) {
        if (polls >= timeout + kReplyPollLimit) {
            Trace(proc, "The line never fell silent; the reply ends after " + std::to_string(polls) + " polls.");
            break;
        }
        Block(kPollInterval);
        std::string bytes = ReadPort();
        if (bytes.empty()) {
            ++silent;
            Trace(proc, "Cycle count = " + std::to_string(silent) + ".  Received no data.");
            continue;
        }
        if (reply.empty()) {
            const auto start = bytes.find_first_not_of("\r\n");
            bytes.erase(0, start == std::string::npos ? bytes.size() : start);
        }
        reply += bytes;
        bool asked = false;
        for (std::size_t end; (end = reply.find_first_of("\r\n", sorted)) != std::string::npos; sorted = end + 1) {
            const std::string line = reply.substr(sorted, end - sorted);
            if (!line.empty() && AnswersQuestion(line, text, word)) asked = true;
        }
        if (sorted < reply.size()) asked = true;  // a line still on its way may be the answer
        if (asked) {
            silent = 0;
        } else {
            ++silent;
            Trace(proc, "Cycle count = " + std::to_string(silent) + ".  Received only lines nobody asked for.");
        }
        if (!reply.empty()) Trace(proc, "retval = " + reply + "\r\n");
    }
    return reply;
}

std::string CRS232Transport::Ask(const std::string& question, const std::string& word, std::int16_t timeout) {
    std::string reply;
    for (int round = 1; round <= kAskRounds; ++round) {
        if (round > 1) {
            if (!PortOpen()) break;
            Trace("Ask", "No answer to " + question + "; asked again (" + std::to_string(round) + " of " +
                             std::to_string(kAskRounds) + ")");
        }
        reply = SendStringAndGetResponse(question, timeout, 0);
        std::string answer = AnsweringPart(reply, question, word);
        if (!answer.empty()) return answer;
    }
    return reply;
}

void CRS232Transport::CheckForDevice() {
    auto keepAlive = weak_from_this().lock();
    SetControlValue("DeviceFound", false);
    if (!PortOpen()) {
        SetPortOpen(true);
        if (!PortOpen()) return;
    }
    SendString("\r\r\r");
    Block(kHandshakePause);
    for (const char* line : {"***BLAUTO0", "***BLBW50", "***ACKMOD1", "***ERROR1"}) {
        SendString(line);
        Block(kHandshakePause);
    }
    const std::string reply = Ask("***PING", "PONG", kPingSilentPolls);
    if (reply.size() >= 7 && reply.compare(3, 4, "PONG") == 0) {
        if (!DeviceFound()) SetControlValue("AttachedDevice", reply);
        SetControlValue("DeviceFound", true);
    }
    Block(kHandshakePause);
    DiscardInput();
}

void CRS232Transport::AutoscanStatus(const std::string& text) {
    SendNotify(Implementer(), "AutoscanStatus", text);
}
