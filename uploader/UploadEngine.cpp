#include "uploader/UploadEngine.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "uploader/CSerialPort.h"
#include "uploader/DeviceKindTable.h"
#include "uploader/FirmwareFile.h"
#include "uploader/LogWindow.h"
#include "uploader/UploadClock.h"
#include "uploader/UploadFlags.h"
#include "uploader/UploadLog.h"

namespace {

constexpr int kLineTimeoutMs = 500;
constexpr int kMaxReplyLength = 64;
constexpr int kBlockReplyTimeoutMs = 7000;
constexpr int kAfterRateMs = 100;
constexpr int kAfterReopenMs = 1000;
constexpr int kAfterCountMs = 100;
constexpr int kAfterProgrammedMs = 5000;
constexpr int kRebootMs = 15000;
// A write that stands still this long (a device that holds CTS off, a line that takes nothing more) ends the
// upload: a working device never pauses the line for more than a few seconds, and without a limit the
// update, whose Cancel is off while it sends, could be ended only with the program.
constexpr int kWriteLimitMs = 30000;
// The reads that take what the devices still send end once 500 ms pass without a byte; on a line that never
// falls silent (a device that keeps reporting) they end after this long in all.
constexpr int kDrainLimitMs = 5000;
constexpr std::uint32_t kLargeMemoryWords = 128000;
constexpr std::uint32_t kProgressEvery = 100;

struct LocationRow {
    const char* Word;
    const char* Announcement;
};
constexpr LocationRow kLocations[] = {
    {"DNLDB", "Programming bootloader...\n\n"},
    {"DNLDT", "Programming test firmware...\n\n"},
    {"DNLD", "Programming...\n\n"},
    {"DNLDI", "Programming flash image...\n\n"},
};

const char* KindName(int kind) { return DeviceKindTable()[kind].Name; }

void SetDq5790Layout(std::uint32_t blocks) {
    DeviceKind& row = DeviceKindTable()[KindDQ5790];
    row.BlockWords = 16384;
    row.BlockCount = blocks;
    row.MemoryWords = row.BlockWords * blocks;
}

// The characters at 1-based positions from..from+len-1 equal text.
bool HoldsAt(const std::string& line, std::size_t from, const char* text) {
    const std::size_t len = std::strlen(text);
    return line.size() >= from - 1 + len && line.compare(from - 1, len, text) == 0;
}

void LogBadRate(LogWindow* log, const char* which) {
    LogMessage(log, "Error:  %s baud rate must be one of the following values:\n", which);
    LogMessage(log, "        9600, 19200, 38400, 115200\n");
}

// The time a loop of reads may go on for, from its making.
class DrainWindow {
public:
    bool Open() const { return ElapsedMs(mStart) < kDrainLimitMs; }

private:
    platform::Milliseconds mStart = StartClock();
};

// Three carriage returns, then whatever the devices still send until 500 ms pass without a byte.
bool WakeAndDrain(CSerialPort& port) {
    if (!port.WriteString("\r\r\r")) return false;
    char c;
    for (const DrainWindow window; window.Open() && port.Read(&c, 1, kLineTimeoutMs) == 1;) {
    }
    return true;
}

std::uint32_t WordFromBytes(const unsigned char* b) {
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

// The state of one upload. Every step returns false after writing its failure lines; Run reports the
// failure once, after the port is closed, so the caller never sees the port still held.
class Upload {
public:
    Upload(std::FILE* file, int port, int connectBaud, int transferBaud, bool ctsFlow, int flags, LogWindow* log)
        : mFile(file), mPortNumber(port), mConnectBaud(connectBaud), mTransferBaud(transferBaud), mCts(ctsFlow),
          mFlags(flags), mLog(log) {}

    int Run() {
        const bool ok = Steps();
        mPort.Close();
        // The caller must know that the flash holds the new firmware, whatever failed after it.
        if (!ok) return ReportFailure(mLog, mProgrammed ? FailureUnconfirmed : mFailure);
        if (mLog) mLog->PostNotice(WM_UPLOAD_DONE, 0);
        return 1;
    }

private:
    bool Fail(const char* line, int code = FailureGeneral) {
        if (line) LogMessage(mLog, "%s", line);
        mFailure = code;
        return false;
    }
    bool SendFailed() { return Fail("Error:  Unable to send data to COM port.\n"); }

    bool Steps() {
        const ProgramLocation asked = LocationFromFlags(mFlags);
        if (!IsUploadBaudRate(mConnectBaud)) {
            LogBadRate(mLog, "Connect");
            return Fail(nullptr);
        }
        if (!IsUploadBaudRate(mTransferBaud)) {
            LogBadRate(mLog, "Transfer");
            return Fail(nullptr);
        }
        mPort.SetPort(mPortNumber);
        if (!mPort.Open(mConnectBaud, mCts, kWriteLimitMs)) {
            LogMessage(mLog, "Error:  Unable to open COM%i.\n", mPortNumber);
            return Fail(nullptr);
        }
        return FindDevice() && CheckFile(asked) && SendImage() && Reconnect();
    }

    bool FindDevice() {
        LogMessage(mLog, "Querying devices...\n");
        if (!WakeAndDrain(mPort) || !mPort.WriteString("***SWVER?\r")) return SendFailed();
        std::string line;
        int devices = 0;
        for (const DrainWindow window; window.Open() && mPort.ReadLine(line, kMaxReplyLength, kLineTimeoutMs);) {
            if (!HoldsAt(line, 4, "SWVER")) return Fail("Error:  Unexpected response to software version query.\n");
            if (devices == 0) {
                mDeviceKind = FindDeviceKind(line[0]);
                if (mDeviceKind == NoDeviceKind)
                    return Fail("Error:  The device found is not a recognized DQ device.\n");
                mAddress = line.substr(0, 3);
                mVersion = line.substr(8);
            }
            ++devices;
        }
        if (devices == 0) {
            LogMessage(mLog, "Error:  No DQ devices were detected.  Check the cables and\n");
            return Fail("        make sure the correct COM port is specified.\n");
        }
        LogMessage(mLog, devices == 1 ? "%i device detected.\n\n" : "%i devices detected.\n\n", devices);

        if (mDeviceKind == KindDQ5790) {
            mMemoryAnswer = QueryMemorySize(mPort, mLog);
            // Guessing the memory of a device that did not say would let a too-large image through.
            if (mMemoryAnswer == 2) return Fail("Error:  Could not read the memory size of the DQ device.\n");
            SetDq5790Layout(mMemoryAnswer == 0 ? 5 : 10);
        } else if (mDeviceKind == KindBootloader) {
            SetDq5790Layout(10);
        }

        LogMessage(mLog, "DQ Device Found\n");
        LogMessage(mLog, "   Device Type:       %s\n", KindName(mDeviceKind));
        LogMessage(mLog, "   Device ID:         %c%c\n", mAddress[1], mAddress[2]);
        if (mDeviceKind == KindDQ5790)
            LogMessage(mLog, "   Hardware Revision:  %s\n", mMemoryAnswer == 0 ? "Rev D" : "Rev F or later");
        LogMessage(mLog, "   Software Version:  %s\n\n", mVersion.c_str());
        return true;
    }

    bool CheckFile(ProgramLocation asked) {
        LogMessage(mLog, "Analyzing file...\n");
        if (!AnalyzeFirmwareFile(mFile, mImage, mFlags, mLog)) return Fail(nullptr);
        mTarget = ResolveTarget(mDeviceKind, mImage.Kind, asked, mFlags);
        if (!mTarget.Message.empty()) {
            LogMessage(mLog, "%s", mTarget.Message.c_str());
            if (!(mFlags & Override)) return Fail(nullptr);
            LogMessage(mLog, "Ignoring file incompatibility.\n");
        }
        LogMessage(mLog, "File Type:  %s\n", KindName(mImage.Kind));
        LogMessage(mLog, "File Description:  %s\n\n", mImage.Description.c_str());
        return true;
    }

    bool SendImage() {
        const std::string command = mAddress + DownloadWord(mTarget.Location) + "\r";
        LogMessage(mLog, "%s", kLocations[mTarget.Location].Announcement);
        LogMessage(mLog, "Sending Data...\n\n");
        if (!mPort.WriteString(command)) return SendFailed();
        std::string reply;
        if (!mPort.ReadLine(reply, kMaxReplyLength, kLineTimeoutMs))
            return Fail("Error:  Did not get acknowledgement for download command.\n");
        if (reply != command) return Fail("Error:  Unexpected response to download command.\n");

        if (!mPort.WriteWord(static_cast<std::uint32_t>(mTransferBaud)))
            return Fail("Error:  Failed attempt to send baud rate.\n");
        Delay(kAfterRateMs);
        mPort.Close();
        if (!mPort.Open(mTransferBaud, mCts, kWriteLimitMs)) {
            LogMessage(mLog, "Error:  Unable to open COM%i at %i bps.\n", mPortNumber, mTransferBaud);
            return Fail(nullptr);
        }
        Delay(kAfterReopenMs);
        if (!mPort.WriteWord(mImage.WordCount)) return Fail("Error:  Failed attempt to send file size.\n");
        Delay(kAfterCountMs);

        if (!SendBlocks()) return false;

        if (!mLog) std::printf("Sending Data:  100.0%%\n\n");
        LogMessage(mLog, "Waiting for flash to be programmed...\n\n");
        unsigned char answer[4] = {};
        const int got = mPort.Read(answer, 4, kBlockReplyTimeoutMs);
        if (got < 4) {
            LogMessage(mLog, "Error:  No response from DQ device.\n");
            return Fail("        The programming may have failed.\n");
        }
        if (WordFromBytes(answer) != kProgrammed) {
            LogMessage(mLog, "Error:  Unrecognized response from DQ device.\n");
            return Fail("        The programming may have failed.\n\n");
        }
        LogMessage(mLog, "DQ device programmed successfully!\n\n");
        mProgrammed = true;
        return true;
    }

    bool SendBlocks() {
        // The image was counted in the file kind's blocks and goes out in the device kind's; the two agree
        // for every pair accepted without Override.
        const std::uint32_t blockWords = DeviceKindTable()[mDeviceKind].BlockWords;
        const std::uint32_t blocks = std::min<std::uint32_t>(mImage.BlockCount, kMaxBlocks);
        std::uint32_t sent = 0;
        for (std::uint32_t k = 0; k < blocks && sent < mImage.WordCount; ++k) {
            if (k > 0 && !AwaitGoAhead()) return false;
            if (!mPort.WriteWord(mImage.Sums[k])) return Fail("Error:  Failed attempt to send checksum.\n");
            for (std::uint32_t inBlock = 0; inBlock < blockWords && sent < mImage.WordCount; ++inBlock) {
                unsigned char b[4];
                if (std::fread(b, 1, 4, mFile) != 4) {
                    LogMessage(mLog, "Error:  Premature end of data file.\n");
                    return Fail("        The programming has failed.\n");
                }
                if (++sent % kProgressEvery == 0) ReportProgress(mLog, sent * 100.0 / mImage.WordCount);
                if (!mPort.Write(b, 4)) return Fail("Error:  Failed attempt to send data.\n");
            }
        }
        return true;
    }

    bool AwaitGoAhead() {
        unsigned char b[4] = {};
        const int got = mPort.Read(b, 4, kBlockReplyTimeoutMs);
        if (got == 4 && WordFromBytes(b) == kGoAhead) return true;
        const bool silent = got < 4;
        LogMessage(mLog, silent ? "Error:  No response from DQ device.\n" : "Error:  Unrecognized response from DQ device.\n");
        LogMessage(mLog, "        The programming may have failed.\n");
        LogMessage(mLog, "%i bytes received.\n", got);
        LogMessage(mLog, "word = 0x%08x, should be = 0x4d4f5245\n", WordFromBytes(b));
        return Fail(nullptr, silent ? FailureNoGoAhead : FailureBadGoAhead);
    }

    bool Reconnect() {
        Delay(kAfterProgrammedMs);
        mPort.Close();
        mAddress[0] = DeviceKindTable()[mTarget.Kind].Code;
        if (!mPort.Open(mConnectBaud, mCts, kWriteLimitMs)) {
            LogMessage(mLog, "Error:  Unable to reopen COM%i at %i bps.\n", mPortNumber, mConnectBaud);
            return Fail(nullptr);
        }
        if (RebootsAfterUpload(mTarget.Kind)) {
            LogMessage(mLog, "Waiting for device to reboot...\n\n");
            Delay(kRebootMs);
        }
        LogMessage(mLog, "Checking new software version...\n\n");
        const std::string query = mAddress + "SWVER?\r";
        if (!WakeAndDrain(mPort) || !mPort.WriteString(query)) return SendFailed();
        std::string line;
        for (const DrainWindow window; window.Open() && mPort.ReadLine(line, kMaxReplyLength, kLineTimeoutMs);) {
            if (line.compare(0, 8, query, 0, 8) == 0) {
                LogMessage(mLog, "New Software Version:  %s\n\n", line.substr(8).c_str());
                return true;
            }
        }
        // A device programmed from its boot loader may come up with nothing that answers yet.
        if (mDeviceKind == KindBootloader) {
            LogMessage(mLog, "Success.\n\n");
            return true;
        }
        return Fail("Error:  Did not get expected response from DQ device.\n");
    }

    std::FILE* mFile;
    int mPortNumber;
    int mConnectBaud;
    int mTransferBaud;
    bool mCts;
    int mFlags;
    LogWindow* mLog;

    CSerialPort mPort;
    int mFailure = FailureGeneral;
    bool mProgrammed = false;
    std::string mAddress;
    int mDeviceKind = NoDeviceKind;
    std::string mVersion;
    int mMemoryAnswer = 2;
    FirmwareImage mImage;
    UploadTarget mTarget;
};

} // namespace

bool IsUploadBaudRate(int baud) { return baud == 9600 || baud == 19200 || baud == 38400 || baud == 115200; }

ProgramLocation LocationFromFlags(int flags) {
    if (flags & TestFirmware) return LocationTestFirmware;
    if (flags & Bootloader) return LocationBootloader;
    if (flags & FlashImage) return LocationFlashImage;
    return LocationFirmware;
}

const char* DownloadWord(ProgramLocation location) { return kLocations[location].Word; }

UploadTarget ResolveTarget(int h, int o, ProgramLocation t, int flags) {
    UploadTarget r;
    char text[160];
    if (o == h) {
        r.Location = (h == KindBootloader && !(flags & Override)) ? LocationBootloader : t;
        r.Kind = h;
    } else if (o == KindBootloader && IsBootloaderCapable(h)) {
        r.Location = LocationBootloader;
        r.Kind = h;
    } else if (h == KindBootloader && IsBootloaderCapable(o)) {
        r.Location = t;
        r.Kind = o;
        if (t == LocationBootloader) {
            std::snprintf(text, sizeof text, "This file is for %s and can't be programmed into the bootloader.\n", KindName(o));
            r.Message = text;
        }
    } else if (o == KindFlashImage && RebootsAfterUpload(h)) {
        r.Location = LocationFlashImage;
        r.Kind = h;
    } else {
        r.Location = t;
        r.Kind = o;
        std::snprintf(text, sizeof text, "File for %s is incompatible with device:  %s\n", KindName(o), KindName(h));
        r.Message = text;
    }
    return r;
}

int UploadFirmware(std::FILE* file, int port, int connectBaud, int transferBaud, bool ctsFlow, int flags,
                   LogWindow* log) {
    return Upload(file, port, connectBaud, transferBaud, ctsFlow, flags, log).Run();
}

int QueryMemorySize(CSerialPort& port, LogWindow* log) {
    if (!port.WriteString("***MEMM?\r")) {
        LogMessage(log, "Error:  Unable to send data to COM port.\n");
        return 2;
    }
    std::string line;
    if (!port.ReadLine(line, kMaxReplyLength, kLineTimeoutMs)) return 2;
    int answer = 0;
    if (HoldsAt(line, 4, "MEMM")) {
        const std::size_t first = line.find(',', 3);
        const std::size_t second = first == std::string::npos ? first : line.find(',', first + 1);
        if (second != std::string::npos) {
            const unsigned long words = std::strtoul(line.c_str() + second + 1, nullptr, 10);
            answer = words >= kLargeMemoryWords ? 1 : 0;
        }
    }
    std::string more;
    for (const DrainWindow window; window.Open() && port.ReadLine(more, kMaxReplyLength, kLineTimeoutMs);) {
    }
    return answer;
}

int DetectBaudRate(int portNumber, LogWindow* log) {
    for (int baud : {9600, 19200, 38400}) {
        CSerialPort port(portNumber);
        port.SetPort(portNumber);
        if (!port.Open(baud, false, 5000)) {
            LogMessage(log, "Error:  Unable to open COM%i.\n", portNumber);
            return 0;
        }
        if (!WakeAndDrain(port) || !port.WriteString("***PING\r")) {
            LogMessage(log, "Error:  Unable to send data to COM port.\n");
            return 0;
        }
        int found = 0;
        std::string line;
        for (const DrainWindow window; window.Open() && port.ReadLine(line, kMaxReplyLength, kLineTimeoutMs);)
            if (HoldsAt(line, 4, "PONG")) found = baud;
        port.Close();
        if (found) return found;
    }
    LogMessage(log, "Error:  Could not determine device baud rate.  Check the cables and\n");
    LogMessage(log, "        make sure the correct COM port is specified.\n");
    return 0;
}

int TestRtsSupport(int portNumber, int baud, LogWindow* log) {
    CSerialPort port(portNumber);
    port.SetPort(portNumber);
    if (!port.Open(baud, false, 0)) {
        LogMessage(log, "Error:  Unable to open COM%i.\n", portNumber);
        return 0;
    }
    const bool passed = port.TestRtsCts();
    port.Close();
    return passed ? 1 : 0;
}
