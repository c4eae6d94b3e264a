/*
 * Runs a settings download as a conversation: each reply moves a step counter on, may cause the
 * next request and is otherwise counted as received data. Receive filters by address, matches the
 * reply against the one pending request and passes it through Deliver to the step function of the
 * chosen form. The segmented form goes through settings, labels, presets and macros, comparing
 * each segment's count with the lines received and asking again on a shortfall. The standard form
 * takes everything in one run. Both compute their final totals from the step counter, so its
 * arithmetic must stay in line with the replies delivered.
 */
#include "DownloadClient.h"

#include <algorithm>

namespace mwtest {

// The word ends at a digit, comma, sign or star. "PRESETL3,GAINI1" gives PRESETL, 3 and "GAINI1";
// "DUMPN*250" gives DUMPN, 0 and "*250".
void SplitReply(const std::string& text, std::string& word, int& number, std::string& rest) {
    std::size_t pos = !text.empty() && text[0] == ',' ? 1 : 0;
    word.clear();
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    while (pos < text.size() && !isDigit(text[pos]) && std::string(",-+*").find(text[pos]) == std::string::npos)
        word += text[pos++];
    const std::size_t start = pos;
    int n = 0;
    bool minus = false;
    while (pos < text.size()) {
        // If text still follows after six characters of digits and signs, the run is no number:
        // the result is 0 and the whole run stays in the rest.
        if (pos - start > 5) {
            n = 0;
            pos = start;
            break;
        }
        const char c = text[pos];
        if (isDigit(c)) {
            // Digits no longer count once n has reached 3276, so 32759 is the largest result.
            if (n < 3276) n = n * 10 + (c - '0');
        } else if (c == '-') {
            minus = true;
        } else if (c == '+') {
            minus = false;
        } else {
            break;
        }
        ++pos;
    }
    number = minus ? -n : n;
    if (pos < text.size() && text[pos] == ',') ++pos;
    rest = text.substr(pos);
}

DownloadClient::DownloadClient(std::string address, Form form, std::function<void(const std::string&)> transmit)
    : mAddress(std::move(address)), mForm(form), mTransmit(std::move(transmit)) {}

void DownloadClient::Transmit(const std::string& command) {
    // Recorded before the callback runs, so an answer that arrives during the callback already
    // finds its request pending.
    mPending = command;
    ++Requests;
    mTransmit(mAddress + command);
}

void DownloadClient::Send(const std::string& command) {
    if (!mPending.empty()) {
        // A queued repeat of the same request is replaced, as the device layer does without keepQueued.
        std::erase(mQueue, command);
        mQueue.push_back(command);
        return;
    }
    Transmit(command);
}

void DownloadClient::Start() {
    // The empty reply at step 1 is what makes the step function send its first request.
    mStep = 1;
    Deliver("");
}

void DownloadClient::Receive(const std::string& line) {
    if (mDone || line.compare(0, mAddress.size(), mAddress) != 0) return;
    const std::string reply = line.substr(mAddress.size());
    // Only the beginning has to match, since a reply may carry data after the request. If nothing
    // is queued, the acknowledging reply is also delivered, as it may be the one the steps wait
    // for.
    if (!mPending.empty() && reply.compare(0, mPending.size(), mPending) == 0) {
        mPending.clear();
        if (!mQueue.empty()) {
            // The acknowledgement releases the next queued request and goes no further.
            const std::string next = mQueue.front();
            mQueue.pop_front();
            Transmit(next);
            return;
        }
    }
    Deliver(reply);
}

void DownloadClient::Deliver(const std::string& reply) {
    if (mDone) return;
    if (Step(reply))
        ++mStep;
    else
        mDone = true;
}

bool DownloadClient::Step(const std::string& reply) {
    return mForm == Form::Segmented ? SegmentedStep(reply) : StandardStep(reply);
}

bool DownloadClient::SegmentedStep(const std::string& reply) {
    if (mStep == 1 && reply.empty() && Requests == 0) {
        Log.push_back("Starting segmented download for " + mAddress);
        TotalReported = mSettingsReported = mLabelsReported = mPresetLinesReported = mMacroLinesReported = 0;
        mPresetNumber = mMacroNumber = -1;
        mPresetIndex = mMacroIndex = mRetries = 0;
        Send("DUMPN*?");
    }
    std::string word, rest;
    int count = 0;
    SplitReply(reply, word, count, rest);
    // The star marks the total of the whole download; a "DUMPN" without it announces a single
    // segment.
    if (word == "DUMPN" && !rest.empty() && rest[0] == '*') {
        mStep = 2;
        TotalReported = std::atoi(rest.c_str() + 1);
        Send("DUMPS");
        return true;
    }
    if (word == "DUMPN") {
        // The reply does not say which segment it counts: the first count still at zero takes it,
        // settings before labels. A count that finds both filled ends the download.
        if (mSettingsReported == 0) {
            mSettingsReported = count;
            Received = 0;
            return true;
        }
        if (mLabelsReported == 0) {
            mLabelsReported = count;
            Received = 0;
            return true;
        }
        return false;
    }
    if (word == "DUMPS" || word == "DUMPL") {
        EndSegment(word == "DUMPS" ? Kind::Settings : Kind::Labels);
        return true;
    }
    if (word == "PRESETN" || word == "MACRON") {
        (word == "PRESETN" ? mPresetLinesReported : mMacroLinesReported) = count;
        Received = 0;
        return true;
    }
    if (word == "PRESETL" || word == "MACROL") {
        (word == "PRESETL" ? mPresetNumber : mMacroNumber) = count;
        Count();
        return true;
    }
    if (word == "PRESETI") {
        // A "PRESETI" with no lines announced means that there are no more presets, and the macros
        // begin. "MACROI" ends the macros, and the download, in the same way.
        if (mPresetLinesReported != 0)
            EndSegment(Kind::Preset);
        else
            Send("MACROI" + std::to_string(mMacroIndex));
        return true;
    }
    if (word == "MACROI") {
        if (mMacroLinesReported != 0) {
            EndSegment(Kind::Macro);
            return true;
        }
        // Takes off two steps for each preset and macro request, the last empty ones included, and
        // seven fixed ones. At step 100 with mPresetIndex 1 and mMacroIndex 2 this leaves 100 - 4
        // - 6 - 7 = 83.
        Received = mStep - 2 * (mPresetIndex + 1) - 2 * (mMacroIndex + 1) - 7;
        Log.push_back("Total Download Complete - " + std::to_string(TotalReported) + " reported, " +
                      std::to_string(Received) + " recv'd");
        if (Received < TotalReported) Messages.push_back("Not all reported attributes were received");
        return false;
    }
    Count();
    return true;
}

void DownloadClient::EndSegment(Kind kind) {
    static const char* const kNames[] = {"Settings", "Labels", "Preset", "Macro"};
    // A reference, so that the reset before a repeat reaches the member itself.
    int& reported = kind == Kind::Settings ? mSettingsReported
                    : kind == Kind::Labels ? mLabelsReported
                    : kind == Kind::Preset ? mPresetLinesReported
                                           : mMacroLinesReported;
    if (kind == Kind::Settings) --Received;
    Log.push_back(std::string(kNames[static_cast<int>(kind)]) + " Download Complete - " + std::to_string(reported) +
                  " reported, " + std::to_string(Received) + " recv'd");
    if (Received >= reported) {
        Complete(kind);
        return;
    }
    if (++mRetries <= 10) {
        // Goes back to the segment's start. Labels announced at step 20 with 8 lines end at step
        // 29; 29 - 8 - 2 = 19, and Deliver makes it 20 again. Settings take off one more because
        // Received was lowered above.
        mStep = mStep - Received - (kind == Kind::Settings ? 3 : 2);
        // Frees the slot, so that the repeated "DUMPN" is taken as this segment's count again.
        reported = 0;
        switch (kind) {
        case Kind::Settings: Send("DUMPS"); break;
        case Kind::Labels: Send("DUMPL"); break;
        case Kind::Preset: Send("PRESETI" + std::to_string(mPresetIndex)); break;
        case Kind::Macro: Send("MACROI" + std::to_string(mMacroIndex)); break;
        }
        return;
    }
    // After ten repeats the shortfall is only reported, and the download goes on with the next
    // segment.
    Messages.push_back(std::string("Not all reported ") + kNames[static_cast<int>(kind)] + " lines were received");
    Complete(kind);
}

void DownloadClient::Complete(Kind kind) {
    mRetries = 0;
    switch (kind) {
    case Kind::Settings: Send("DUMPL"); break;
    case Kind::Labels: Send("PRESETI" + std::to_string(mPresetIndex)); break;
    case Kind::Preset:
        // Must be zero before the next request, or an answer without lines would not be seen as
        // the end of the presets.
        mPresetLinesReported = 0;
        Send("PRESETI" + std::to_string(++mPresetIndex));
        break;
    case Kind::Macro:
        mMacroLinesReported = 0;
        Send("MACROI" + std::to_string(++mMacroIndex));
        break;
    }
}

bool DownloadClient::StandardStep(const std::string& reply) {
    if (mStep == 1 && reply.empty() && Requests == 0) {
        Log.push_back("Starting standard download for " + mAddress);
        Send("DUMP*");
    }
    std::string word, rest;
    int count = 0;
    SplitReply(reply, word, count, rest);
    if (word == "DUMPN") {
        mStep = 2;
        StandardReported = count;
        return true;
    }
    if (word == "DUMP") {
        // Leaves the number of lines: a closing "DUMP" at step 104 means 100 received.
        mStep -= 4;
        Received = mStep;
        Log.push_back("Download Complete - " + std::to_string(StandardReported) + " reported, " +
                      std::to_string(mStep) + " recv'd");
        if (mStep < StandardReported) Messages.push_back("Not all reported attributes were received");
        return false;
    }
    return true;
}

} // namespace mwtest
