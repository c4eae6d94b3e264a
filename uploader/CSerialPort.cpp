#include "uploader/CSerialPort.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "platform/io/SerialPortPath.h"
#include "uploader/UploadClock.h"

namespace {

constexpr int kCableTestTimeoutMs = 5000;

bool LineOk(platform::LineResult r) { return r != platform::LineResult::Failed; }

} // namespace

CSerialPort::CSerialPort(int port) : mPort(port >= kMinPort && port <= kMaxPort ? port : kMinPort) {}

CSerialPort::~CSerialPort() { Close(); }

bool CSerialPort::SetPort(int number) {
    if (number < kMinPort || number > kMaxPort || mOpen) return false;
    mPort = number;
    return true;
}

std::string CSerialPort::DeviceName() const { return platform::SerialPortPath(mPort); }

bool CSerialPort::Open(int baud, bool ctsFlow, int writeTimeoutMs) {
    if (mOpen) return false;
    const std::string name = DeviceName();
    if (!mDevice.Open(name)) {
        std::printf("Error opening %s.\n", name.c_str());
        return false;
    }
    auto fail = [&](const char* format) {
        std::printf(format, name.c_str());
        mDevice.Close();
        return false;
    };
    termios current{};
    if (!mDevice.GetSettings(current)) return fail("Error getting %s parameters.\n");
    // A pty has no modem lines; that is no reason to refuse it.
    if (!mDevice.Configure(baud, ctsFlow) || !LineOk(mDevice.SetDtr(true)) || !LineOk(mDevice.SetRts(true)))
        return fail("Error setting %s parameters.\n");
    if (!mDevice.Flush()) return fail("Error purging %s buffers\n");
    mWriteTimeoutMs = writeTimeoutMs > 0 ? writeTimeoutMs : 0;
    mPending.clear();
    mPendingPos = 0;
    mOpen = true;
    return true;
}

bool CSerialPort::Close() {
    if (!mOpen) return true;
    mOpen = false;
    mPending.clear();
    mPendingPos = 0;
    if (!mDevice.Close()) {
        std::printf("Error closing COM port.\n");
        return false;
    }
    return true;
}

bool CSerialPort::ReportNotOpen(bool forWrite) const {
    std::printf(forWrite ? "Error:  Unable to send data to com port because port\n"
                         : "Error:  Unable to get data from com port because port\n");
    std::printf("        is not open.\n");
    return false;
}

bool CSerialPort::Write(const void* bytes, int count) {
    if (!mOpen) return ReportNotOpen(true);
    int written = 0;
    if (mDevice.Write(bytes, count, mWriteTimeoutMs, &written)) return true;
    if (errno != ETIMEDOUT) std::printf("Error writing data to COM port.\n");
    std::printf("Attempted to send %i bytes.\n", count);
    std::printf("Actually sent %i bytes.\n", written);
    return false;
}

bool CSerialPort::WriteString(const std::string& text) { return Write(text.data(), static_cast<int>(text.size())); }

bool CSerialPort::WriteWord(std::uint32_t value) {
    const unsigned char bytes[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                                    static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    return Write(bytes, 4);
}

bool CSerialPort::HavePending() {
    if (mPendingPos < mPending.size()) return true;
    mPending.clear();
    mPendingPos = 0;
    char chunk[512];
    int n = mDevice.ReadSome(chunk, sizeof chunk);
    if (n > 0) mPending.assign(chunk, static_cast<std::size_t>(n));
    return n > 0;
}

bool CSerialPort::TakeByte(char& c) {
    if (!HavePending()) return false;
    c = mPending[mPendingPos++];
    return true;
}

int CSerialPort::Read(void* buffer, int count, int timeoutMs) {
    if (!mOpen) {
        ReportNotOpen(false);
        return 0;
    }
    auto* out = static_cast<char*>(buffer);
    int got = 0;
    const auto start = StartClock();
    auto stillWaiting = [&] {
        char c;
        while (got < count && TakeByte(c)) out[got++] = c;
        return got < count;
    };
    if (stillWaiting()) platform::WaitWhile(stillWaiting, std::max<platform::Milliseconds>(0, timeoutMs - ElapsedMs(start)));
    return got;
}

bool CSerialPort::ReadLine(std::string& line, int maxCount, int timeoutMs) {
    line.clear();
    if (!mOpen) return ReportNotOpen(false);
    const auto start = StartClock();
    bool complete = false;
    auto stillWaiting = [&] {
        char c;
        while (!complete && static_cast<int>(line.size()) < maxCount && TakeByte(c)) {
            line += c;
            complete = c == '\r';
        }
        return !complete && static_cast<int>(line.size()) < maxCount;
    };
    if (stillWaiting()) platform::WaitWhile(stillWaiting, std::max<platform::Milliseconds>(0, timeoutMs - ElapsedMs(start)));
    return complete;
}

bool CSerialPort::TestRtsCts() {
    if (!mOpen) return false;
    const std::string com = ComName();
    termios kept{};
    if (!mDevice.GetSettings(kept)) {
        std::printf("Error getting %s parameters.\n", com.c_str());
        return false;
    }
    const int keptTimeout = mWriteTimeoutMs;
    auto restore = [&](bool timeouts) {
        mDevice.SetSettings(kept);
        if (timeouts) mWriteTimeoutMs = keptTimeout;
        return false;
    };
    termios test = kept;
    test.c_cflag |= CRTSCTS;
    test.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    if (!mDevice.SetSettings(test) || !LineOk(mDevice.SetDtr(true)) || !LineOk(mDevice.SetRts(true))) {
        std::printf("Error setting %s parameters.\n", com.c_str());
        return restore(false);
    }
    mWriteTimeoutMs = kCableTestTimeoutMs;
    if (!mDevice.Flush()) {
        std::printf("Error purging %s buffers\n", com.c_str());
        return restore(true);
    }
    // With CTS flow on the carriage returns leave only while the device holds CTS: a cable without the
    // line makes the write time out.
    int written = 0;
    if (!mDevice.Write("\r\r\r", 3, mWriteTimeoutMs, &written)) {
        std::printf("Error sending bytes to %s\n", com.c_str());
        mDevice.Flush();
        return restore(true);
    }
    if (!mDevice.SetSettings(kept)) {
        std::printf("Error restoring %s parameters.\n", com.c_str());
        return restore(true);
    }
    mWriteTimeoutMs = keptTimeout;
    if (!mDevice.Flush()) {
        std::printf("Error purging %s buffers\n", com.c_str());
        return false;
    }
    mPending.clear();
    mPendingPos = 0;
    return true;
}
