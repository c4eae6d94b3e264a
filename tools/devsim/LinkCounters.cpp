/*
 * Tallies received lines under two keys at once and keeps a growing traffic log beside the public
 * totals, which the link's owner updates directly.
 */
#include "LinkCounters.h"

namespace devsim {

void LinkCounters::CountLine(const std::string& word, const std::string& line) {
    ++mByWord[word];
    ++mByLine[line];
    ++mLinesReceived;
}

int LinkCounters::Word(const std::string& word) const {
    auto it = mByWord.find(word);
    return it == mByWord.end() ? 0 : it->second;
}

int LinkCounters::Line(const std::string& line) const {
    auto it = mByLine.find(line);
    return it == mByLine.end() ? 0 : it->second;
}

void LinkCounters::Log(platform::Milliseconds at, bool received, std::string line) {
    // The entry copies the byte totals as they stand, so they must already include this line when
    // it is logged.
    if (mLogging) mTraffic.push_back({at, received, std::move(line), BytesReceived, BytesSent});
}

// mLogging keeps its setting: logging that was switched off stays off after a reset.
void LinkCounters::Reset() {
    mByWord.clear();
    mByLine.clear();
    mLinesReceived = 0;
    mTraffic.clear();
    mGarbled.clear();
    BytesReceived = BytesSent = LinesLost = LinesGarbled = LinesSent = HandlingNanoseconds = Faults = 0;
    LateMilliseconds = 0;
}

} // namespace devsim
