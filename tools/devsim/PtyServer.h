#pragma once
// A simulated chain on a pseudo-terminal: the program opens the slave path as its serial port. The chain
// hears only while the port's speed and framing (8 data bits, no parity, one stop bit) equal those of its
// own port; at any other speed the bytes are lost, as on a real line. Optionally a modem sits in front.

#include <cstdint>
#include <memory>
#include <string>

#include "ClockPump.h"
#include "ModemFilter.h"
#include "Pty.h"
#include "SimLink.h"

namespace devsim {

class PtyServer {
public:
    explicit PtyServer(SimChain& chain);
    ~PtyServer();

    // The name a program maps its port to (see PtyPair::PortPath).
    const std::string& Path() const { return mPty.PortPath(); }
    PtyPair& Pty() { return mPty; }
    SimLink& Link() { return mLink; }
    int Fd() const { return mPty.MasterFd(); }

    // Puts a modem in front of the chain (nullptr: a direct cable).
    void SetModem(ModemFilter* modem);
    // True while the port is at the chain's speed and framing.
    bool Hears() const;
    // Bytes that arrived while the port was at another speed or framing.
    std::uint64_t UnheardBytes() const { return mUnheard; }

    // Moves bytes both ways; runs from the clock's pumps, and from the program's own loop.
    void Pump();

private:
    PtyPair mPty;
    SimLink mLink;
    ModemFilter* mModem = nullptr;
    std::string mOut;
    struct Delayed {
        platform::Milliseconds Due;
        std::string Bytes;
    };
    std::vector<Delayed> mModemReplies;  // in due order
    std::uint64_t mUnheard = 0;
    std::unique_ptr<ClockPump> mPump;
};

} // namespace devsim
