#pragma once
// What the transfer benchmarks over a pty share: the loop that runs a document's command sequence against
// the in-process simulator, and the split of an upload's time beyond the wire by whose time it is.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "BenchMachine.h"
#include "FdClient.h"
#include "platform/system/Clock.h"
#include "platform/system/Prompts.h"
#include "tools/devsim/PacedWait.h"
#include "tools/devsim/PtyServer.h"

namespace bench {

// The program's turnaround: the moment a pass of the loop read completed lines, and the first write that
// their handling caused (the next command, when a line acknowledged the last one).
struct Turnaround {
    double LastRead = -1;
    std::vector<double> Samples;  // ms
    void Read() { LastRead = platform::PreciseTickCount(); }
    void Written() {
        if (LastRead < 0) return;
        Samples.push_back(platform::PreciseTickCount() - LastRead);
        LastRead = -1;
    }
    double Sum() const {
        double sum = 0;
        for (double t : Samples) sum += t;
        return sum;
    }
};

inline double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}

// Runs the sequence to its end, feeding the document every line the port receives, cut as the session cuts
// (three characters of address, then the reply). Between passes it waits on both ends of the pty, and never
// past the moment the simulator's next paced byte is due: a command written right after an echo reaches the
// simulator at once, and an echo leaves when its last byte's time has come. False at the limit.
template <class Doc>
bool RunPtySequence(Doc& doc, mwtest::FdClient& port, devsim::PtyServer& server, std::size_t& seen,
                    Turnaround& turnaround, platform::Milliseconds limit) {
    const platform::Milliseconds start = platform::TickCount();
    for (;;) {
        platform::DoEvents();
        port.Poll();
        if (seen < port.Lines.size()) turnaround.Read();
        for (; seen < port.Lines.size(); ++seen) {
            const std::string& l = port.Lines[seen];
            if (l.size() > 3) doc.Receive(l.substr(0, 3), l.substr(3), "");
        }
        turnaround.LastRead = -1;
        if (!doc.CommandSequenceRunning()) return true;
        if (platform::TickCount() - start >= limit) return false;
        // The program's own timers are far coarser than the 2 ms cap.
        devsim::WaitForDescriptorsOrDue({port.Fd(), server.Fd()}, server.Link(), 2);
    }
}

// Prints an upload's time beyond the wire split three ways: the program's turnaround per acknowledged
// command, how late the simulator sent against its own pacing, and the rest, the pty's passing of the bytes
// between its two ends.
inline void PrintUploadSplit(double seconds, double wireSeconds, const Turnaround& turnaround,
                             double simulatorLateMs) {
    const double beyond = (seconds - wireSeconds) * 1000;
    const double sum = turnaround.Sum();
    std::printf("         upload beyond the wire %.0f ms: the program's turnaround over %zu acknowledged commands "
                "median %.3f ms, 99th percentile %.3f ms, sum %.0f ms (%.2f %% of the wire; goal at most 1 %%); "
                "the simulator late by %.0f ms in all; the rest, %.0f ms, is the pty's own passing of the bytes "
                "between its ends\n",
                beyond, turnaround.Samples.size(), Percentile(turnaround.Samples, 0.5),
                Percentile(turnaround.Samples, 0.99), sum, sum / (wireSeconds * 10), simulatorLateMs,
                beyond - sum - simulatorLateMs);
}

// A box during a transfer is a failure of the run: it is printed, counted and answered with its default. A
// box asking `yesTo` (when given) is part of the run and answered Yes.
class TransferPrompter : public platform::Prompter {
public:
    explicit TransferPrompter(std::string yesTo = {}) : mYesTo(std::move(yesTo)) {}
    int MsgBox(const std::string& prompt, int style, const std::string& title) override {
        if (!mYesTo.empty() && prompt == mYesTo) return platform::vbYes;
        std::fprintf(stderr, "box \"%s\": %s\n", title.c_str(), prompt.c_str());
        ++Boxes;
        switch (style & platform::kMsgBoxButtonsMask) {
        case platform::vbAbortRetryIgnore: return platform::vbAbort;
        case platform::vbYesNo:
        case platform::vbYesNoCancel: return platform::vbNo;
        case platform::vbRetryCancel:
        case platform::vbOKCancel: return platform::vbCancel;
        default: return platform::vbOK;
        }
    }
    bool InputBox(const std::string&, const std::string&, const std::string&, std::string& text) override {
        text.clear();
        return false;
    }
    bool ShowOpen(platform::FileDialog&) override { return false; }
    bool ShowSave(platform::FileDialog&) override { return false; }
    int Boxes = 0;

private:
    std::string mYesTo;
};

// The model and the number of rounds from the command line, "[MODEL] [rounds]": the model first when given
// (one of `models`, the first the default), a number alone the rounds. Nothing, after the usage is printed,
// when the rounds are no positive number.
struct TransferArguments {
    std::string Model;
    int Rounds = 1;
};

inline std::optional<TransferArguments> ReadTransferArguments(int argc, char** argv,
                                                              const std::vector<std::string>& models,
                                                              int defaultRounds, const char* program) {
    TransferArguments arguments{models.front(), defaultRounds};
    int next = 1;
    if (argc > next && std::find(models.begin(), models.end(), argv[next]) != models.end()) arguments.Model = argv[next++];
    if (argc > next) {
        arguments.Rounds = std::atoi(argv[next]);
        if (arguments.Rounds <= 0) {
            std::string choices;
            for (const std::string& model : models) choices += (choices.empty() ? "" : "|") + model;
            std::fprintf(stderr, "usage: %s [%s] [rounds]\n", program, choices.c_str());
            return std::nullopt;
        }
    }
    return arguments;
}

inline void PrintUploadRatio(const std::string& model, double seconds, double wireSeconds) {
    PrintFigure((model + " upload, real time over wire time").c_str(), seconds / wireSeconds, "x",
                "at most 1.03 at a load below the core count, 1.05 at any load");
}

} // namespace bench
