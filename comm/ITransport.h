#pragma once
// The transport interface and its default behaviour: the receive buffer, the framing of received bytes into
// lines, the device-packet test, the traffic events and the hand-over of packets to the session.
//
// A concrete transport derives from IDocument and ITransport (and IAttributeStore), calls Create with itself
// once its document exists and has its key, sets Name right after, calls Destroy when its document goes, passes
// every received chunk to Receive in arrival order, turns the three events into notifications, and answers
// Online and ShowProperties itself. Its own Send calls ITransport::Send first (so SendPkt is raised) and then
// writes the message and a carriage return. The base never writes to a port.
//
// Framing: received bytes are appended to the buffer, and one line is cut per parse, at CR or LF. NUL bytes
// are dropped, empty lines vanish (so CR LF counts once), and a line that grows past 100 characters without a
// line end goes out as ReceiveError with "(...)" appended. The first line of a chunk is handed over inside
// Receive, every further one on a tick of the 1 ms buffer timer, so a device that streams replies never holds
// the user interface for more than one line. Code down the routing path may yield; while a parse runs, Receive
// only appends and the tick does nothing, so lines are handed over one at a time and in arrival order.
//
// A failure while a line is handed over (a listener or the routing raises) consumes that line, goes to the
// trace log, and framing goes on with the next tick or chunk; nothing else in the buffer is lost.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Event.h"
#include "platform/runtime/Variant.h"

class IDocument;
class ISession;

namespace platform {
class Timer;
}

class ITransport : public virtual vb::CObject {
public:
    static constexpr std::int32_t kInitialCapacity = 32768;
    // A line that grows past this many characters without a line end is cut off.
    static constexpr std::size_t kMaxLineLength = 100;

    ITransport();
    ~ITransport() override;
    ITransport(const ITransport&) = delete;
    ITransport& operator=(const ITransport&) = delete;

    // Appends the bytes to the buffer and parses once, unless a parse is running. Always False.
    virtual bool Receive(const std::vector<std::uint8_t>& bytes);
    bool Receive(std::string_view bytes);
    // Raises SendPkt with the message. The base sends nothing: False.
    virtual bool Send(std::string& message);
    virtual void ShowProperties() {}
    // The session the transport belongs to: its document's parent taken as a session; Nothing without one.
    virtual std::shared_ptr<ISession> Session() const;
    // The routing name; sessions and device chains compare it exactly, case included.
    const std::string& Name() const { return mName; }
    virtual void SetName(const std::string& name) { mName = name; }
    // The base has no port: False.
    virtual bool Online() { return false; }

    // Create, Destroy and Copy are names IDocument has too; a transport changes them by overriding
    // ITransport_<name>.
    // Remembers the owner, hosts the buffer timer "B" + key when the application document exists, and
    // allocates the buffer.
    void Create(IDocument* owner) { ITransport_Create(owner); }
    // Removes the buffer timer and forgets the owner.
    void Destroy() { ITransport_Destroy(); }
    // False without a source; otherwise takes the source's Name.
    bool Copy(const ITransport* source) { return ITransport_Copy(source); }

    IDocument* Owner() const { return mOwner; }
    // The buffer as framing sees it: capacity, waiting bytes, and the start of a line still without its end.
    std::int32_t Capacity() const { return static_cast<std::int32_t>(mBuffer.size()); }
    std::int32_t FillCount() const { return mFill; }
    const std::string& PendingLine() const { return mPendingLine; }
    bool Parsing() const { return mParsing; }

    // Each passes the line; listeners only read it.
    vb::Event<const std::string&> ReceivePkt;    // a received line that is a device packet
    vb::Event<const std::string&> ReceiveError;  // a received line that is none, or an over-long fragment
    vb::Event<const std::string&> SendPkt;       // a line the owner is about to send

protected:
    virtual void ITransport_Create(IDocument* owner);
    virtual void ITransport_Destroy();
    virtual bool ITransport_Copy(const ITransport* source);

    // The TCP/IP transport answers True: its devices' lines may start with the server's option negotiation.
    virtual bool IsTelnetTransport() const { return false; }

private:
    void Append(const std::uint8_t* bytes, std::size_t count);
    void ParseDataBuffer();
    // Cuts the next line, or an over-long fragment, out of the buffer into `line`; None when the buffer ran
    // out before a line end. Either way the bytes it took are consumed.
    enum class Cut { None, Line, Fragment };
    Cut CutLine(std::string& line);
    void HandLineOver(std::string& line);
    bool IsDevicePacket(std::string& line) const;
    void mBufferTimer_Tick();
    void LogParseTime(const char* what) const;

    std::string mName;
    IDocument* mOwner = nullptr;
    std::vector<std::uint8_t> mBuffer;
    std::size_t mHead = 0;  // the waiting bytes are mBuffer[mHead, mHead + mFill)
    std::int32_t mFill = 0;
    std::string mPendingLine;
    bool mParsing = false;
    std::shared_ptr<platform::Timer> mBufferTimer;
    vb::Event<>::Scoped mBufferTimerTick;
    std::string mTimerName;
};
