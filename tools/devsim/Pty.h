#pragma once
// A pseudo-terminal pair for a simulated device: the program opens the slave path as its serial port,
// the simulator serves the master side. The simulator keeps the slave open too, so the master never sees
// a hang-up between the program's opens, and so it can read the line settings the program chose.
//
// The kernel hands a pty's number to the next pair made anywhere on the machine as soon as both sides of
// the old one are closed. A program that still opens /dev/pts/N after its device has gone would then take
// another program's line, and hold it against that program. PortPath() is a name of this pair's own, a link
// that goes before the pair does: opened after the device has gone, it finds no port, as an unplugged
// adapter's name does.

#include <string>
#include <termios.h>

#include "platform/io/SerialDevice.h"

namespace devsim {

class PtyPair {
public:
    PtyPair();  // throws std::runtime_error when no pty can be made
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    int MasterFd() const { return mMaster; }
    // The pty's own name, /dev/pts/N.
    const std::string& SlavePath() const { return mSlavePath; }
    // The name to map a port to; the pty's own name when no link could be made.
    const std::string& PortPath() const { return mPortPath.empty() ? mSlavePath : mPortPath; }

    // The line settings now in force on the slave side (set by whoever opened it last).
    termios SlaveSettings() const;
    // The baud rate in force (9600, 38400, ...), 0 when unknown.
    int SlaveBaudRate() const;
    // True when the line is 8 data bits, no parity, one stop bit.
    bool Slave8N1() const;

    // Non-blocking read of what the program wrote; returns the bytes (possibly none).
    std::string ReadAvailable();
    // Writes all bytes to the program's side.
    void Write(const std::string& bytes);
    // Writes what the pty takes now without waiting; returns the number of bytes written.
    std::size_t WriteSome(const std::string& bytes);

private:
    int mMaster = -1;
    int mSlave = -1;
    std::string mSlavePath;
    std::string mLinkFolder;
    std::string mPortPath;
};

// termios speed constant -> baud rate number (0 when unknown), and back (B0 when unknown).
using platform::BaudFromSpeed;
using platform::SpeedFromBaud;

} // namespace devsim
