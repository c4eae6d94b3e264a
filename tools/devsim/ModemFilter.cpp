/*
 * Sorts the computer's bytes one at a time into modem commands or data for the devices, depending
 * on the mode at that moment. Partial lines and held pluses live in members, so a command or an
 * escape may be split over several calls of Take. Answers go out through Reply, which must be set
 * for them to be heard.
 */
#include "ModemFilter.h"

#include <algorithm>
#include <cctype>

namespace devsim {

namespace {
constexpr const char* kConnectCodes[] = {"1", "9", "10", "11", "12", "13", "14", "15", "16", "17",
                                         "18", "19", "20", "21", "22", "23", "132"};
}

bool ModemFilter::ConnectResult() const {
    if (DialResult.rfind("CONNECT", 0) == 0) return true;
    // Numeric codes must match in full, whereas the word form matches by its start: "12" and
    // "CONNECT 9600" connect, "6" and "BUSY" do not.
    return std::find(std::begin(kConnectCodes), std::end(kConnectCodes), DialResult) != std::end(kConnectCodes);
}

void ModemFilter::Answer(const std::string& text) {
    if (Answers && Reply && !text.empty()) Reply(text + "\r\n");
}

std::string ModemFilter::Take(const std::string& bytes) {
    mHeard += bytes;
    std::string through;
    for (char c : bytes) {
        if (DataMode()) {
            // The escape is three pluses in a row; pluses that turn out to be data go on after all.
            if (c == '+') {
                // Held back until the next byte decides: in "a+b" the plus waits and goes on
                // together with the b. A plus at the end of a call waits for the next call.
                mPluses += c;
                if (mPluses == "+++") {
                    mPluses.clear();
                    // Only the data mode ends; mConnected stays true, so "ATO" can resume the
                    // call.
                    mData = false;
                    mCommands.push_back("+++");
                    Answer("OK");
                }
                continue;
            }
            through += mPluses;
            mPluses.clear();
            through += c;
            continue;
        }
        // Commands end at CR, so CR LF counts as one line end.
        if (c == '\n') continue;
        if (c != '\r') {
            mLine += c;
            // "+++" arrives without a line end; the next line follows it after a pause.
            if (mLine == "+++") {
                mCommands.push_back("+++");
                mLine.clear();
                Answer("OK");
            }
            continue;
        }
        std::string line;
        line.swap(mLine);
        if (!line.empty()) Command(line);
    }
    return through;
}

void ModemFilter::Command(const std::string& line) {
    mCommands.push_back(line);
    std::string upper = line;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    if (upper.rfind("AT", 0) != 0) {
        Answer("ERROR");
        return;
    }
    if (upper.rfind("ATH", 0) == 0) {
        mConnected = mData = false;
        Answer("OK");
    } else if (upper == "ATO") {
        if (mConnected) {
            mData = true;
            Answer(DialResult);
        } else {
            Answer("NO CARRIER");
        }
    } else if (upper.rfind("ATD", 0) == 0) {
        // Prefixes are matched on the upper-case copy, but the number is cut from the original
        // line: "atdt555" gives "555", and so does "ATD555".
        mDialled.push_back(line.substr(upper.rfind("ATDT", 0) == 0 ? 4 : 3));
        // Tested before DialResult, which plays no part in a silent connect.
        if (SilentConnect) {
            mConnected = mData = true;
            return;
        }
        if (DialResult.empty()) return;
        if (ConnectResult()) mConnected = mData = true;
        Answer(DialResult);
    } else {
        Answer("OK");  // "AT" and the initialisation line
    }
}

} // namespace devsim
