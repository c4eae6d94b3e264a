// The rate and flow control of the device on a serial transport: finding them, asking the cable, changing
// them together with the device.

#include "comm/CRS232Transport.h"
#include "framework/MDebug.h"
#include "platform/io/SerialDevice.h"
#include "platform/io/SerialPortControl.h"
#include "platform/io/SerialPortPath.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VBError.h"

namespace {

constexpr const char* kCandidateRates[] = {"9600", "19200", "38400"};

// The settings text with another rate in front; parity, data bits and stop bits stay.
std::string WithRate(const std::string& settings, const std::string& rate) {
    std::vector<std::string> fields = vb::Split(settings, ",");
    if (fields.empty()) return rate;
    fields[0] = rate;
    return vb::Join(fields, ",");
}

// An answer whose characters four to seven are the word, as "F00PONG" or "F00FLOW1".
bool Answers(const std::string& reply, const char* word) {
    return reply.size() >= 7 && reply.compare(3, 4, word) == 0;
}

} // namespace

std::string CRS232Transport::AutoDetectBaudRate() {
    if (!Control()) return {};
    const std::string keptSettings = Settings();
    const std::int16_t keptHandshaking = Handshaking();
    SetHandshaking(0);
    std::string found, address;
    for (const char* rate : kCandidateRates) {
        SetSettings(WithRate(keptSettings, rate));
        SetPortOpen(true);
        // The open handshake asked at this rate too, up to three times: on a line that loses an answer,
        // either shows the rate, and a rate whose handshake had no answer at all is not asked a fourth time.
        std::string reply;
        if (PortOpen() && DeviceFound()) {
            reply = SendStringAndGetResponse("***PING", kPingSilentPolls, 0);
            if (!Answers(reply, "PONG")) reply = vb::CStr(GetValue("AttachedDevice"));
        }
        if (Answers(reply, "PONG")) {
            address = reply.substr(0, 3);
            found = rate;
            break;
        }
        SetPortOpen(false);
    }
    if (!found.empty()) {
        const std::string reply = Ask(address + "FLOW?", "FLOW", kPingSilentPolls);
        if (Answers(reply, "FLOW")) SetHandshaking(reply.size() >= 8 && reply[7] == '1' ? 2 : 0);
    }
    SetPortOpen(false);
    if (found.empty()) {
        SetSettings(keptSettings);
        SetHandshaking(keptHandshaking);
    }
    return found;
}

bool CRS232Transport::SupportsRTSFlowControl(const std::string& baud) {
    std::int32_t rate = 0;
    try {
        rate = vb::CLng(vb::Variant(baud));
    } catch (const vb::VBError& e) {
        LogError(kClass, "SupportsRTSFlowControl", e.Number, e.Description);
        return false;
    }
    // A line without modem lines (a pty) has no CTS to test: whatever got through there proves nothing.
    // A port that does not open here is left to the library, which then answers False itself.
    {
        platform::SerialDevice probe;
        if (probe.Open(platform::SerialPortPath(port()))) {
            int bits = 0;
            const bool noModemLines = probe.GetModemLines(bits) == platform::LineResult::NotSupported;
            probe.Close();
            if (noModemLines) return false;
        }
    }
    const auto test = Uploader().TestRTSSupport;
    if (!test) return false;
    return test(port(), rate, nullptr) != 0;
}

bool CRS232Transport::SetBaudRateAndHandshaking(const std::string& address, const std::string& baud,
                                                const std::string& flow) {
    constexpr const char* proc = "SetBaudRateAndHandshaking";
    if (!Control()) return false;
    const std::string keptSettings = Settings();
    const std::int16_t keptHandshaking = Handshaking();
    SendStringAndGetResponse(address + "FLOW" + flow, 15, 30);
    SendStringAndGetResponse(address + "BAUD" + baud, 15, 30);
    if (PortOpen()) CloseDirectly();
    if (flow == "1")
        SetHandshaking(2);
    else if (flow == "0")
        SetHandshaking(0);
    SetSettings(WithRate(keptSettings, baud));
    OpenDirectly();
    // One lost or spoilt ping must not send the port back, nor fail the transfer, while the device already
    // talks at the new rate: it goes again while its answer does not come. Whatever came shows the rate, even
    // when it is not the answer.
    std::string reply;
    bool heard = false;
    for (int round = 0; round < kAskRounds && !Answers(reply, "PONG") && PortOpen(); ++round) {
        reply = SendStringAndGetResponse(address + "PING", kPingSilentPolls, 0);
        heard = heard || reply.size() >= 7;
    }
    bool result = false;
    if (!heard) {
        // The device may be at the new rate by now; the port goes back to where the device was before.
        CloseDirectly();
        SetHandshaking(keptHandshaking);
        SetSettings(keptSettings);
        OpenDirectly();
        LogError(kClass, proc, 0,
                 address + " did not answer at " + baud + "; the port went back to " + Settings() +
                     ", handshaking " + std::to_string(Handshaking()) + ".");
    } else {
        result = Answers(reply, "PONG");
    }
    UpdateAllViews(Implementer(), "Settings", Settings());
    UpdateAllViews(Implementer(), "Handshaking", Handshaking());
    return result;
}
