#pragma once
// The wire between a client and a simulated chain. The client writes bytes; the devices' answers come back
// as writes raised from the clock (a posted call or a timer), never inside the client's own call, so client
// code sees them only when it yields or waits. In tests this is the in-process link on the virtual clock;
// the pty and TCP front ends put it on a real file descriptor.
//
// On the way it applies what a test orders: failures per word or line, a deaf or mute link, lines lost or
// garbled at a seeded rate, stalls, a link that goes dead after a number of lines, unasked lines at an
// interval (chatter), and pacing at the line's speed (10 bit times per byte, both ways).

#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <string>

#include "FailurePlan.h"
#include "LinkCounters.h"
#include "SimChain.h"
#include "platform/runtime/Event.h"
#include "platform/system/Timer.h"

namespace devsim {

class SimLink {
public:
    explicit SimLink(SimChain& chain);
    ~SimLink();
    SimLink(const SimLink&) = delete;
    SimLink& operator=(const SimLink&) = delete;

    SimChain& Chain() { return mChain; }
    FailurePlan& Failures() { return mFailures; }
    LinkCounters& Counters() { return mCounters; }

    // Bytes from the client. Lines end with CR; LF and NUL are ignored.
    void Write(const std::string& bytes);
    // Each write of the devices, as it reaches the client.
    vb::Event<const std::string&> Received;

    // Sends a line (address included) as if a device had sent it unasked; it queues behind earlier output.
    void SendLine(const std::string& line);

    void SetDeaf(bool on) { mDeaf = on; }  // every byte from the client is dropped
    void SetMute(bool on) { mMute = on; }  // every byte to the client is dropped
    // Lines lost at these rates (0 to 1) in each direction, drawn from the seed: the same seed loses the
    // same lines.
    void SetLoss(double received, double sent, std::uint32_t seed);
    // Lines garbled at these rates (0 to 1), drawn from the seed: a garbled line has one to three of its
    // bytes flipped to other printable characters, or is cut short (its line end stays). `sent` acts on the
    // devices' lines, `received` on the client's before a device hears them.
    void SetGarble(double received, double sent, std::uint32_t seed);
    // Once this many more lines have been received the link goes dead (deaf and mute), as a cable pulled
    // out or a connection dropped; Dropped is raised once, from the clock. Negative: never.
    void DropAfterLines(int lines);
    vb::Event<> Dropped;
    bool DroppedAlready() const { return mDropped; }
    // A dropped link serves again (a new connection after a dropped one).
    void Revive();
    // What a chattering device sends: its firmware version, its level report or its gate report, each as
    // it holds it, so that a client's view of the device stays true whatever of it the client takes in. A
    // device that has no levels or gates (an older model) sends its version instead.
    enum class ChatterKind { Version, Levels, Gates };
    // Every ms (0: never) one device of the chain, in turn, sends a line nobody asked for (of the kind).
    void SetChatter(platform::Milliseconds ms, ChatterKind kind = ChatterKind::Version);
    // The n-th of the lines that a busy chain without a client of its own sends (no "PONG" among them).
    static std::string ChatterLine(std::uint64_t n, const std::string& address);

    // Nothing is handled or sent for ms; what arrived meanwhile is handled afterwards, in order.
    void Stall(platform::Milliseconds ms);
    // Every byte costs 10 bit times at the line's speed, in both directions.
    void SetPacing(bool on) { mPacing = on; }
    bool Pacing() const { return mPacing; }
    // A network adapter greets a new connection with its Telnet options, and a terminal program answers
    // them first thing: Telnet option sequences (255 and the two bytes after it) are skipped until the
    // first byte of anything else. After that every byte is data, 255 too (a coded value of 123): the
    // client's commands carry any code from 0 to 255.
    void ExpectTelnetAnswers() {
        mTelnet = true;
        mTelnetSkip = 0;
    }

    // The speed the line is at: the first device's, once the answer that changed it has gone out.
    int LineBaud() const;
    // Nothing waits to be handled or sent.
    bool Idle() const;
    // The time at which the next queued byte goes out or is handled, -1 when none: as whole milliseconds
    // (rounded up) and to the fraction (the real clocks' precision), to wait on.
    platform::Milliseconds NextDue() const;
    double NextDueTime() const;
    // Handles and sends what is due by now. A front end on a real descriptor calls it when it wakes at
    // NextDueTime, so that a paced byte leaves on time rather than at the next whole millisecond's timer.
    void ServiceDue();

private:
    struct Pending {
        std::string Bytes;
        std::size_t Device;
        bool Abandonable;
        bool SwitchLine;
        double ReadyAt;  // ms; the answer may not start before this
        double Due = 0;  // ms; when its last byte has gone out
    };

    void Schedule();
    void Service();
    void TakeInput(double now);
    void TakeByte(unsigned char c, double at);
    void HandleLine(const std::string& line, double at);
    void Enqueue(std::string bytes, std::size_t device, bool abandonable, bool switchLine, double readyAt);
    void Repace();
    void Deliver(double now);
    double ByteTime() const;
    bool Lose(double rate);
    bool Garble(double rate, std::string& line, bool received);
    void Drop();
    static double Now();

    SimChain& mChain;
    FailurePlan mFailures;
    LinkCounters mCounters;
    platform::Timer mWake;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
    bool mPosted = false;
    bool mServing = false;

    struct Incoming {
        std::string Bytes;
        double FirstDue;
        double Step;
        std::size_t Done = 0;
    };
    std::deque<Incoming> mIn;
    double mInFree = 0;
    std::string mPartial;
    int mTelnetSkip = 0;

    std::deque<Pending> mOut;
    double mOutFree = 0;
    int mPendingSwitches = 0;
    int mLineBaud;

    bool mDeaf = false;
    bool mMute = false;
    bool mPacing = false;
    bool mTelnet = false;
    double mLossIn = 0, mLossOut = 0;
    std::mt19937 mLossRng;
    double mStallUntil = 0;
    double mGarbleIn = 0, mGarbleOut = 0;
    std::mt19937 mGarbleRng;
    int mDropAt = -1;
    bool mDropped = false;
    platform::Timer mChatter;
    ChatterKind mChatterKind = ChatterKind::Version;
    std::uint64_t mChatterCount = 0;
    std::vector<std::string> ChatterLines(std::size_t device);
};

} // namespace devsim
