#pragma once
// The client end of a real file descriptor for end-to-end tests on the real clock: a pty slave opened as a
// serial port, or a loopback TCP connection. Reading happens inside the clock's waits, which also pump the
// simulator's side.

#include <string>
#include <vector>

namespace mwtest {

class FdClient {
public:
    // Opens a pty slave raw at the given speed, 8 data bits, no parity, one stop bit.
    static FdClient Serial(const std::string& path, int baud);
    // Connects to 127.0.0.1:port; returns a client whose Fd() is -1 and Error() says why when it cannot.
    // The adapter's Telnet options, which come before anything else, are kept in Bytes but left out of
    // Lines, as the program's transport does; any later byte 255 is data.
    static FdClient Tcp(int port);
    FdClient(FdClient&& other) noexcept;
    ~FdClient();

    int Fd() const { return mFd; }
    int Error() const { return mError; }
    void Write(const std::string& bytes);
    // Reads what is there now; returns the number of bytes (0 at none, -1 when the peer closed).
    int Poll();
    // Waits up to limit ms (real time) until the received bytes hold a line for which done is true.
    bool WaitForLine(const std::string& line, int limitMs);
    // Waits the full time and returns whether anything at all arrived.
    bool AnythingWithin(int limitMs);
    bool Closed() const { return mClosed; }

    std::string Bytes;                // everything received
    std::vector<std::string> Lines;   // complete lines, split at CR and LF, empty ones skipped
    int Reads = 0;                    // reads that returned data

private:
    explicit FdClient(int fd, int error = 0) : mFd(fd), mError(error) {}
    std::string mPartial;
    bool mTelnet = false;
    int mSkip = 0;
    int mFd = -1;
    int mError = 0;
    bool mClosed = false;
};

} // namespace mwtest
