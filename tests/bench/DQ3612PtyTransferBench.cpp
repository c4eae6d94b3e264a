// The DQ3612's transfer of all settings with its four presets, from and to the simulator on a pty at 9,600
// baud with pacing on, so that every byte costs what it costs on a cable. The device holds its profile (live
// settings and four presets, all distinct). Prints, for the download with presets and for the upload of what
// it read, the real time beside the wire time of the bytes that crossed the line both ways (10 bit times
// each) and their ratio; a round passes when the device's live settings and presets end as they began.
//
//     build/bin/dq3612_pty_transfer_bench [rounds]

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FdClient.h"
#include "models/CDQ3612.h"
#include "models/RegisterModelClasses.h"
#include "platform/system/Clock.h"
#include "platform/system/Prompts.h"
#include "support/dq57xx/DQ57xxFixture.h"
#include "tools/devsim/PtyServer.h"
#include "tools/devsim/older/Dq3612Device.h"

namespace {

constexpr int kBaud = 9600;
constexpr platform::Milliseconds kLimit = 300'000;

// "Download DQ3612 presets?" is answered Yes; any other box is a failure of the run.
class PresetsPrompter : public platform::Prompter {
public:
    int MsgBox(const std::string& prompt, int style, const std::string& title) override {
        if (prompt == "Download DQ3612 presets?") return platform::vbYes;
        std::fprintf(stderr, "box \"%s\": %s\n", title.c_str(), prompt.c_str());
        ++Boxes;
        return (style & platform::kMsgBoxButtonsMask) == platform::vbAbortRetryIgnore ? platform::vbAbort : platform::vbOK;
    }
    bool InputBox(const std::string&, const std::string&, const std::string&, std::string& text) override {
        text.clear();
        return false;
    }
    bool ShowOpen(platform::FileDialog&) override { return false; }
    bool ShowSave(platform::FileDialog&) override { return false; }
    int Boxes = 0;
};

struct Pass {
    bool Passed = false;
    double Seconds = 0;
    double WireSeconds = 0;
};

// The device's live settings and presets as lines, for the check that a transfer left them as they were.
std::vector<std::string> DeviceState(const devsim::Dq3612Device& device) {
    std::vector<std::string> out = device.SettingLines();
    for (int p = 0; p < devsim::Dq3612Device::kPresets; ++p)
        for (const auto& [key, value] : device.Preset(p)) out.push_back(std::to_string(p) + ":" + key + "=" + value);
    return out;
}

// Runs the sequence to its end, feeding the document every line the port receives; waits in poll() on both
// ends of the pty, never past the moment the simulator's next paced byte is due.
bool RunSequence(CDQ3612& doc, mwtest::FdClient& port, devsim::PtyServer& server, std::size_t& seen) {
    const platform::Milliseconds start = platform::TickCount();
    for (;;) {
        platform::DoEvents();
        port.Poll();
        for (; seen < port.Lines.size(); ++seen) {
            const std::string& l = port.Lines[seen];
            if (l.size() > 3) doc.Receive(l.substr(0, 3), l.substr(3), "");
        }
        if (!doc.CommandSequenceRunning()) return true;
        const platform::Milliseconds now = platform::TickCount();
        if (now - start >= kLimit) return false;
        const platform::Milliseconds due = server.Link().NextDue();
        const int timeout = due < 0 ? 2 : static_cast<int>(std::clamp<platform::Milliseconds>(due - now, 0, 2));
        pollfd ends[2] = {{port.Fd(), POLLIN, 0}, {server.Fd(), POLLIN, 0}};
        ::poll(ends, 2, timeout);
    }
}

Pass Timed(CDQ3612& doc, const char* sequence, mwtest::FdClient& port, devsim::PtyServer& server,
           devsim::Dq3612Device& device, PresetsPrompter& prompter, std::size_t& seen) {
    const auto& c = server.Link().Counters();
    const std::uint64_t bytesBefore = c.BytesSent + c.BytesReceived;
    const int boxesBefore = prompter.Boxes;
    const auto before = DeviceState(device);
    const auto start = std::chrono::steady_clock::now();
    doc.StartCommandSequence(sequence);
    const bool ended = RunSequence(doc, port, server, seen);
    Pass p;
    p.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    p.WireSeconds = static_cast<double>(c.BytesSent + c.BytesReceived - bytesBefore) * 10.0 / kBaud;
    p.Passed = ended && prompter.Boxes == boxesBefore && DeviceState(device) == before && c.Faults == 0;
    return p;
}

std::pair<Pass, Pass> Run(PresetsPrompter& prompter) {
    devsim::SimChain sim;
    sim.SetReportInterval(0);
    auto& device = sim.AddDevice(std::make_unique<devsim::Dq3612Device>(9));
    device.LoadProfile();
    devsim::PtyServer server(sim);
    server.Link().SetPacing(true);
    server.Link().Counters().SetLogging(false);
    mwtest::FdClient port = mwtest::FdClient::Serial(server.Path(), kBaud);

    mwtest::DQ57xxChain line;
    line.factory->AddDocumentTemplate("DQ3612", "CDQ3612");
    RegisterModelDocumentClasses(*line.factory);
    line.chain->Add("Online", vb::Variant(true), 0, "");
    auto doc = std::dynamic_pointer_cast<CDQ3612>(line.factory->CreateDocument("DQ3612 C09", "CDQ3612", line.chain));
    doc->SetAddress("C09");
    doc->IAttributeStore::SetControlValue("ForceOnline", vb::Variant(true));
    doc->SetOnline(true);
    line.chain->onSend = [&](const mwtest::TestChain::Line& l) { port.Write(l.Wire() + "\r"); };

    std::size_t seen = 0;
    const Pass download = Timed(*doc, "DownloadAttributes", port, server, device, prompter, seen);
    const Pass upload = Timed(*doc, "UploadAttributes", port, server, device, prompter, seen);
    line.chain->onSend = nullptr;
    return {download, upload};
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    platform::ScopedClockBackend clock(platform::CreatePlainRealClock());
    auto prompter = std::make_shared<PresetsPrompter>();
    platform::SetPrompter(prompter);
    int failed = 0;
    for (int i = 0; i < rounds; ++i) {
        const auto [download, upload] = Run(*prompter);
        failed += download.Passed && upload.Passed ? 0 : 1;
        for (const auto& [name, p] : {std::pair{"download with presets", download}, std::pair{"upload", upload}})
            std::printf("round %d %s: %s; wire time %.2f s, real time %.2f s, ratio %.3f\n", i + 1, name,
                        p.Passed ? "complete" : "FAILED", p.WireSeconds, p.Seconds, p.Seconds / p.WireSeconds);
    }
    platform::SetPrompter(nullptr);
    return failed == 0 ? 0 : 1;
}
