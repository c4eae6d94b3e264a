#pragma once
// A serial line on POSIX termios: exclusive open, raw 8N1 at a chosen rate, optional CTS output flow,
// non-blocking reads, writes with an optional time-out, flushes and the modem lines.
//
// Waits (a full kernel buffer, output still leaving) go through the platform clock, so in-process peers
// keep running while a caller waits and tests run such waits on the virtual clock.

#include <string>
#include <termios.h>

#include "platform/system/Clock.h"

namespace platform {

// The result of a modem-line call. A pty, for one, has no modem lines at all.
enum class LineResult { Ok, NotSupported, Failed };

// A line format beyond raw 8N1. Parity is one of N E O M S; StopBits 1 or 2 (a UART frames "1.5" as 2 on
// frames of more than five bits). A rate the system has no constant for is set as a custom rate.
struct LineFormat {
    int Baud = 9600;
    int DataBits = 8;
    char Parity = 'N';
    int StopBits = 1;
    bool RtsCtsFlow = false;
    bool XonXoff = false;
};

// The driver's running counts of line changes and receive errors; only real UARTs keep them.
struct LineCounters {
    int Cts = 0, Dsr = 0, Ring = 0, Dcd = 0;
    int Frame = 0, Overrun = 0, Parity = 0, Break = 0, BufferOverrun = 0;
};

class SerialDevice {
public:
    SerialDevice() = default;
    ~SerialDevice();
    SerialDevice(const SerialDevice&) = delete;
    SerialDevice& operator=(const SerialDevice&) = delete;

    // Opens the device for reading and writing, not shared: a second open of the same device, by this
    // process or another, fails until this one is closed. The line settings are left as they were.
    bool Open(const std::string& path, std::string* error = nullptr);
    // The errno of the last failed Open (EBUSY for a line in use, ENOTTY for something that is no terminal).
    int OpenError() const { return mOpenError; }
    // False only when closing fails; a closed device gives true.
    bool Close();
    bool IsOpen() const { return mFd >= 0; }
    const std::string& Path() const { return mPath; }
    int Descriptor() const { return mFd; }

    // Raw 8 data bits, no parity, one stop bit at baud; output flow by CTS when ctsFlow (termios has one
    // switch for both directions, so RTS then follows the input buffer); no XON/XOFF; modem status lines
    // ignored for the open. False when the rate is not one the system offers or the settings are refused.
    bool Configure(int baud, bool ctsFlow);
    // The given format, raw otherwise. Only the rate is checked afterwards: a driver may adjust framing it
    // cannot do (a pty always frames eight bits without parity), and the line then runs as the driver says.
    bool Configure(const LineFormat& format);
    // The settings in force, to put back later.
    bool GetSettings(termios& settings) const;
    bool SetSettings(const termios& settings);
    // The rate in force, 0 when unknown.
    int BaudRate() const;

    // Discards pending input and output in both directions.
    bool Flush();
    bool FlushInput();
    bool FlushOutput();
    // Bytes the driver holds for reading, 0 when it does not tell.
    int InputPending() const;

    // Reads what has arrived, at most max bytes, without waiting. 0 when nothing, -1 on an error.
    int ReadSome(void* buffer, int max);

    // Writes count bytes. Waits while the kernel buffer is full; with timeoutMs > 0 also waits for the bytes
    // to leave the line, and gives up when the whole call takes longer. written receives the bytes that left
    // (or were handed over, without a time-out). False on an error or a time-out (errno ETIMEDOUT).
    bool Write(const void* data, int count, Milliseconds timeoutMs, int* written = nullptr);
    // Writes what the driver takes now, without waiting: the number of bytes taken (0 when it is full),
    // -1 on an error.
    int WriteSome(const void* data, int count);
    // Waits up to limitMs for the output to leave the line; true when it did.
    bool WaitUntilSent(Milliseconds limitMs);
    // Bytes written but not yet sent, 0 when the driver does not tell.
    int OutputPending() const;

    LineResult SetRts(bool on);
    LineResult SetDtr(bool on);
    LineResult GetCts(bool& on) const;
    // The TIOCM_* bits of all modem lines.
    LineResult GetModemLines(int& bits) const;
    LineResult GetLineCounters(LineCounters& counters) const;

private:
    LineResult ModemBits(int bits, bool on);
    bool Writable() const;

    int mFd = -1;
    int mOpenError = 0;
    std::string mPath;
};

// termios speed constant for a baud rate (B0 when the system has none), and back (0 when unknown).
speed_t SpeedFromBaud(int baud);
int BaudFromSpeed(speed_t speed);

} // namespace platform
