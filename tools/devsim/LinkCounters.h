#pragma once
// What a simulated link has seen: received lines by word and by exact line, so that a test can assert the
// exact number of repeats; bytes in both directions; the time the devices spent handling lines; and a log of
// every line with its clock time.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/system/Clock.h"

namespace devsim {

struct TrafficEntry {
    platform::Milliseconds At;
    bool Received;     // true: from the client; false: sent by the devices
    std::string Line;  // without the line end; a part of a split write is logged as it went out
    // The link's byte counts both ways once the line had gone or come, line ends included: what a line and
    // its neighbours cost on the wire.
    std::uint64_t BytesIn = 0, BytesOut = 0;
};

// A line the seeded garbling spoilt: what was sent and what arrived instead, without line ends.
struct GarbledLine {
    platform::Milliseconds At;
    bool Received;  // true: the client's line, spoilt before a device heard it
    std::string Was;
    std::string Now;
};

class LinkCounters {
public:
    void CountLine(const std::string& word, const std::string& line);
    int Word(const std::string& word) const;
    int Line(const std::string& line) const;
    int LinesReceived() const { return mLinesReceived; }
    const std::map<std::string, int>& ByWord() const { return mByWord; }
    const std::map<std::string, int>& ByLine() const { return mByLine; }

    std::uint64_t BytesReceived = 0;   // from the client, deafness and losses included
    std::uint64_t BytesSent = 0;       // to the client, after muting and losses
    std::uint64_t LinesLost = 0;       // dropped by the seeded loss, both ways
    std::uint64_t LinesGarbled = 0;    // spoilt by the seeded garbling, both ways
    std::uint64_t LinesSent = 0;
    std::uint64_t HandlingNanoseconds = 0;  // processor time of the devices' handling
    // How late the simulator itself was against its own pacing, summed over the lines it sent: the time
    // from the moment a line's last byte was due to the moment it was written. On a real line that is
    // nothing, so it is the simulator's share of a transfer's time beyond the wire's.
    double LateMilliseconds = 0;
    // Lines whose handling failed inside the simulator (its own fault, logged with the reason); they got
    // no answer. Tests expect none.
    std::uint64_t Faults = 0;

    void Log(platform::Milliseconds at, bool received, std::string line);
    const std::vector<TrafficEntry>& Traffic() const { return mTraffic; }
    void LogGarbled(GarbledLine line) { mGarbled.push_back(std::move(line)); }
    const std::vector<GarbledLine>& Garbled() const { return mGarbled; }
    // Stop logging lines (a long dump would otherwise keep every line in memory); counting goes on.
    void SetLogging(bool on) { mLogging = on; }

    void Reset();

private:
    std::map<std::string, int> mByWord;
    std::map<std::string, int> mByLine;
    int mLinesReceived = 0;
    std::vector<TrafficEntry> mTraffic;
    std::vector<GarbledLine> mGarbled;
    bool mLogging = true;
};

} // namespace devsim
