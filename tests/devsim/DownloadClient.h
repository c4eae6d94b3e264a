#pragma once
// A scripted client of the settings download: the steps of the segmented and the standard download with
// their counts, checks, repeat requests and shortfall messages, over a minimal device layer (one pending
// request, a send queue, and the rule that a reply beginning with the pending request acknowledges it).
// Written from the download conversation, not from the program's engine, so that the simulator is checked
// against the protocol rather than against the client code.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace mwtest {

// The device layer's split of a reply into a word, a signed number of at most five digits and the rest.
void SplitReply(const std::string& text, std::string& word, int& number, std::string& rest);

class DownloadClient {
public:
    enum class Form { Segmented, Standard };

    // transmit gets each command line with the address in front and without the line end.
    DownloadClient(std::string address, Form form, std::function<void(const std::string&)> transmit);

    void Start();
    // Every line the device sends, address included.
    void Receive(const std::string& line);
    bool Done() const { return mDone; }

    // What the steps logged and which shortfall messages they showed.
    std::vector<std::string> Log;
    std::vector<std::string> Messages;
    int TotalReported = 0;
    int Received = 0;
    int StandardReported = 0;
    int Requests = 0;  // command lines transmitted

private:
    enum class Kind { Settings, Labels, Preset, Macro };

    void Send(const std::string& command);
    void Transmit(const std::string& command);
    void Deliver(const std::string& reply);
    bool Step(const std::string& reply);
    bool SegmentedStep(const std::string& reply);
    bool StandardStep(const std::string& reply);
    void EndSegment(Kind kind);
    void Complete(Kind kind);
    void Count() { ++Received; }

    std::string mAddress;
    Form mForm;
    std::function<void(const std::string&)> mTransmit;
    std::string mPending;
    std::deque<std::string> mQueue;
    bool mDone = false;

    int mStep = 1;
    int mSettingsReported = 0, mLabelsReported = 0, mPresetLinesReported = 0, mMacroLinesReported = 0;
    int mPresetNumber = -1, mPresetIndex = 0, mMacroNumber = -1, mMacroIndex = 0;
    int mRetries = 0;
};

} // namespace mwtest
