// Opening and closing a serial port that leads to a dial-up modem: wake it, hang up, check it answers,
// initialise it and dial; back to data mode when the port is already open; escape and hang up on closing.

#include <string>
#include <vector>

#include "comm/CRS232Transport.h"
#include "platform/runtime/Variant.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Prompts.h"

namespace {

constexpr const char* kTitle = "MixWeaver";
constexpr int kModemPoll = 200;
constexpr int kQuietPollsBeforeGivingUp = 5;
// A read with data restarts the quiet count, so a line that never falls silent (a device reporting levels
// on a port marked as a modem port) would keep the check and the dial polling for ever. Both therefore end
// after twice their quiet count of polls in all: room for one answer just before the count runs out and a
// full quiet count after it, and no more.
constexpr int kModemPollsPerQuietPoll = 2;
constexpr const char* kConnectCodes[] = {"1",  "9",  "10", "11", "12", "13", "14", "15", "16",
                                         "17", "18", "19", "20", "21", "22", "23", "132"};

// Cuts modem answers into lines at CR and LF; empty lines are skipped, a partial line waits for the next read.
class ModemLines {
public:
    std::vector<std::string> Take(const std::string& bytes) {
        std::vector<std::string> lines;
        for (char c : bytes) {
            if (c == '\r' || c == '\n') {
                if (!mPartial.empty()) lines.push_back(std::move(mPartial));
                mPartial.clear();
            } else {
                mPartial += c;
            }
        }
        return lines;
    }

private:
    std::string mPartial;
};

bool IsOk(const std::string& line) { return line.substr(0, 7) == "OK" || line == "0"; }

enum class DialAnswer { Other, Connected, NoDialtone };

DialAnswer JudgeDialAnswer(const std::string& line) {
    if (line.substr(0, 7) == "CONNECT") return DialAnswer::Connected;
    for (const char* code : kConnectCodes)
        if (line == code) return DialAnswer::Connected;
    if (line == "6") return DialAnswer::NoDialtone;
    return DialAnswer::Other;
}

} // namespace

bool CRS232Transport::IsModemPort() const {
    const std::string modem = PortSetting("Modem");
    if (modem.empty()) return false;
    try {
        return vb::CBool(vb::Variant(modem));
    } catch (const vb::VBError&) {
        return false;
    }
}

void CRS232Transport::ModemPortOpen(bool open) {
    const bool isOpen = PortOpen();
    if (open == isOpen) {
        if (open) ModemBackToData();
        return;
    }
    if (open)
        ModemOpen();
    else
        ModemClose();
}

void CRS232Transport::ModemBackToData() {
    AutoscanStatus("Exit command mode...");
    SendString("\rATO\r");
    Delay(1000);
    ReadPort();
    AutoscanStatus("Clear buffers...");
    SendString("\r\r");
    Block(kModemPoll);
    RecordOnline(true);
}

void CRS232Transport::ModemHangUp(std::int32_t pause, bool leadingReturn) {
    AutoscanStatus("Getting modem's attention...");
    WriteRaw("+++");
    Delay(pause);
    AutoscanStatus("Hangup modem...");
    SendString(leadingReturn ? "\rATH\r" : "ATH\r");
    Delay(pause);
}

void CRS232Transport::ModemClose() {
    ModemHangUp(1000, true);
    if (!ChangePort(false)) return;
    PortOpenEnd();
}

void CRS232Transport::ModemOpen() {
    if (!ChangePort(true)) return;
    const std::string number = PortSetting("Number");
    if (number.empty()) return;

    ModemHangUp(2000, false);
    AutoscanStatus("Verify modem....");
    SendString("AT\r");
    {
        ModemLines lines;
        bool verified = false;
        for (int quiet = 0, polls = 0; quiet < kQuietPollsBeforeGivingUp && !verified &&
                                       polls < kQuietPollsBeforeGivingUp * kModemPollsPerQuietPoll;
             ++polls) {
            Block(kModemPoll);
            const std::string bytes = ReadPort();
            if (bytes.empty()) {
                ++quiet;
                continue;
            }
            quiet = 0;
            for (const auto& line : lines.Take(bytes))
                if (IsOk(line)) verified = true;
        }
        if (!verified) {
            // Nothing answers the modem's commands: an open port with nobody behind it would only run every
            // later command into the time-out question. It closes, and the user hears why.
            Block(kModemPoll);
            DiscardInput();
            platform::MsgBox("No Response From Modem", platform::vbCritical | platform::vbOKOnly, kTitle);
            CloseDirectly();
            ReportClosed();
            return;
        }
    }
    Block(kModemPoll);
    DiscardInput();

    AutoscanStatus("Initializing modem...");
    SendString(PortSetting("Init"));
    Delay(1000);
    AutoscanStatus("Dial number...");
    SendString("ATDT" + number + "\r");

    ModemLines lines;
    DialAnswer outcome = DialAnswer::Other;
    for (std::int64_t quiet = 0, polls = 0; outcome == DialAnswer::Other; ++polls) {
        std::int32_t limit = 0;
        try {
            limit = vb::CLng(vb::Variant(PortSetting("Timeout")));
        } catch (const vb::VBError&) {
        }
        if (quiet >= limit || polls >= std::int64_t(limit) * kModemPollsPerQuietPoll) break;
        Delay(1000);
        if (!PortOpen()) return;  // closed meanwhile by whatever ran during the wait
        const std::string bytes = ReadPort();
        if (bytes.empty()) {
            ++quiet;
            continue;
        }
        quiet = 0;
        for (const auto& line : lines.Take(bytes)) {
            outcome = JudgeDialAnswer(line);
            if (outcome != DialAnswer::Other) break;
        }
    }

    if (outcome == DialAnswer::Connected) {
        Block(kModemPoll);
        DiscardInput();
        if (PortOpen()) {
            AutoscanStatus("Clear buffers...");
            SendString("\r\r");
            Block(kModemPoll);
            ReadPort();
        }
        PortOpenEnd();
        return;
    }
    if (outcome == DialAnswer::NoDialtone) {
        Block(kModemPoll);
        DiscardInput();
        platform::MsgBox("No Dialtone", platform::vbCritical | platform::vbOKOnly, kTitle);
    } else {
        platform::MsgBox("Connection Timeout", platform::vbCritical | platform::vbOKOnly, kTitle);
        ModemHangUp(2000, false);
    }
    CloseDirectly();
    ReportClosed();
}
