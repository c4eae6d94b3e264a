#pragma once
// One serial port of the uploader, by port number: opened exclusively at a rate with 8N1 and optional CTS
// output flow; reads take what has arrived and measure their own time-outs; writes may have a time-out.
// Every failure prints its message on standard output and returns false or a short count.

#include <cstdint>
#include <string>

#include "platform/io/SerialDevice.h"

class CSerialPort {
public:
    static constexpr int kMinPort = 1;
    static constexpr int kMaxPort = 256;

    explicit CSerialPort(int port = 1);
    ~CSerialPort();
    CSerialPort(const CSerialPort&) = delete;
    CSerialPort& operator=(const CSerialPort&) = delete;

    // Refused (false) for a number outside 1 to 256 or while the port is open.
    bool SetPort(int number);
    int Port() const { return mPort; }
    bool IsOpen() const { return mOpen; }
    // The device the port number maps to.
    std::string DeviceName() const;

    // writeTimeoutMs 0 means writes wait as long as they need.
    bool Open(int baud, bool ctsFlow, int writeTimeoutMs);
    bool Close();

    bool Write(const void* bytes, int count);
    bool WriteString(const std::string& text);
    // A 32-bit value, least significant byte first.
    bool WriteWord(std::uint32_t value);

    // Takes bytes as they come until count have arrived or timeoutMs passed since the call began.
    int Read(void* buffer, int count, int timeoutMs);
    // Collects bytes into line until a carriage return (kept in line) within timeoutMs of the call's start.
    // False on a time-out, or at once when maxCount bytes came without a carriage return.
    bool ReadLine(std::string& line, int maxCount, int timeoutMs);

    // True when the cable carries RTS/CTS flow control: three carriage returns must leave within 5 s with
    // CTS output flow on. The port's settings and time-outs are as before afterwards.
    bool TestRtsCts();

private:
    // Moves what has arrived into the pending bytes; true when at least one byte is pending.
    bool HavePending();
    bool TakeByte(char& c);
    bool ReportNotOpen(bool forWrite) const;
    std::string ComName() const { return "COM" + std::to_string(mPort); }

    platform::SerialDevice mDevice;
    int mPort = 1;
    bool mOpen = false;
    int mWriteTimeoutMs = 0;
    // Bytes that arrived and were not yet taken. They stay "in the port" until a read takes them, so a line
    // read never swallows the start of the next line.
    std::string mPending;
    std::size_t mPendingPos = 0;
};
