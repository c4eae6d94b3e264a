// The download of all settings of a model document from the simulator on a pty at 38,400 baud with pacing on,
// so that every byte costs what it costs on a cable: a DQ5790 (3,674 attributes, the model's settings table)
// or a DQ5713 (2,122).
// The device holds its fixed profile; the download is the segmented one. Prints the real time beside the wire
// time of the bytes that crossed the line both ways (10 bit times each at 38,400 baud) and their ratio, per
// round and as the mean; then the same for the upload of the downloaded settings back to the device, which
// must leave every setting of the device as it was. The upload's time beyond the wire is split by whose it
// is: the program's own turnaround per acknowledged command (from the read that completes an acknowledgement
// to the write of the next command: median, 99th percentile and sum) and the simulator's (how late it sent
// its lines against its own pacing).
//
//     build/bin/dq57xx_pty_download_bench [DQ5790|DQ5713] [rounds]


#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <algorithm>
#include <memory>
#include <string>

#include "BenchMachine.h"
#include "FdClient.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "models/CDQ5713.h"
#include "models/CDQ5790.h"
#include "models/RegisterModelClasses.h"
#include "platform/system/Clock.h"
#include "platform/system/Prompts.h"
#include "support/dq57xx/DQ57xxFixture.h"
#include "tools/devsim/PacedWait.h"
#include "tools/devsim/PtyServer.h"
#include "tools/devsim/SettingsProfile.h"

namespace {

constexpr int kBaud = 38400;
constexpr platform::Milliseconds kLimit = 120'000;

// A box during the download is a failure of the run: it is printed and answered with its default.
class ConsolePrompter : public platform::Prompter {
public:
    int MsgBox(const std::string& prompt, int style, const std::string& title) override {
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
};

struct Round {
    bool Passed = false;
    double Seconds = 0;
    double WireSeconds = 0;
    std::uint64_t BytesOut = 0, BytesIn = 0, LinesOut = 0;
    int Attributes = 0, Reported = 0, Received = 0;
    int Differences = 0;
    // The upload of the same settings back to the device, right after.
    bool UploadPassed = false;
    double UploadSeconds = 0;
    double UploadWireSeconds = 0;
    int UploadChanged = 0;  // settings of the device that the upload changed: none, it sends back what it read
    std::vector<double> UploadTurnarounds;  // ms, one per acknowledged command that the next one followed
    double UploadSimulatorLate = 0;         // ms, summed
};

// The program's turnaround: the moment a pass of the loop read a completed line, and each write that the
// handling of that line caused.
struct Turnaround {
    double LastRead = -1;
    std::vector<double> Samples;
    void Read() { LastRead = platform::PreciseTickCount(); }
    void Written() {
        if (LastRead < 0) return;
        Samples.push_back(platform::PreciseTickCount() - LastRead);
        LastRead = -1;
    }
};

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}

// The attributes whose value is not the device's: a second document reads the device's own segment lines,
// and the presets and macros are set from the device's store directly.
template <class Doc>
int Differences(mwtest::DQ57xxChain&, Doc& doc, devsim::Dq57xxDevice& device) {
    // Outside the chain, so the bus labels it copies stay its own.
    auto reference = std::make_shared<Doc>();
    reference->Create("Reference", doc.Template(), nullptr, doc.DocViewFactory());
    reference->SetAddress(doc.Address());
    std::string text = "SWVER" + device.Firmware() + "\r";
    for (const auto& l : device.SettingsLines()) text += l + "\r";
    for (const auto& l : device.LabelLines()) text += l + "\r";
    reference->RestoreSettingsFromString(text);
    for (int n = 16; n <= 47; ++n) {
        std::string contents;
        for (const auto& l : device.Preset(n)) contents += l + "\r";
        reference->SetDeviceValue("Preset" + std::to_string(n) + "Contents", vb::Variant(contents));
    }
    for (int n = 0; n <= 255; ++n) {
        std::string contents;
        for (const auto& l : device.Macro(n)) contents += (contents.empty() ? "" : "\r") + l;
        reference->SetDeviceValue("Macro" + std::to_string(n) + "Contents", vb::Variant(contents));
    }
    int differences = 0;
    for (const auto& attribute : doc.Store()->Attributes()) {
        const std::string& name = attribute->Name();
        if (name == "Address" || name == "Online" || name == "Offline" || name == "Synchronize" ||
            name == "SynchronizeDirection" || name == "ForceOnline" ||
            // Who holds the bus reference is the chain's to say, and the reference document has none.
            name == "DQBusRefDevice" || name == "DQBusRefEnable")
            continue;
        const vb::Variant expected = reference->GetValue(name);
        if (DataSourceValuesEqual(attribute->Value(), expected)) continue;
        if (++differences <= 5)
            std::fprintf(stderr, "%s: %s against the device's %s\n", name.c_str(), vb::CStr(attribute->Value()).c_str(),
                         vb::CStr(expected).c_str());
    }
    reference->Destroy();
    return differences;
}

// Runs the sequence to its end, feeding the document every line the port receives. Between passes it waits
// in ppoll() on both ends of the pty, and never past the moment the simulator's next paced byte is due, to
// the fraction of a millisecond: a command written right after an echo reaches the simulator at once, and
// an echo leaves when its last byte's time has come, not at the next whole millisecond.
template <class Doc>
bool RunSequence(Doc& doc, mwtest::FdClient& port, devsim::PtyServer& server, std::size_t& seen,
                 Turnaround& turnaround) {
    const platform::Milliseconds start = platform::TickCount();
    for (;;) {
        platform::DoEvents();
        port.Poll();
        // Cut as the session cuts: three characters of address, then the reply.
        if (seen < port.Lines.size()) turnaround.Read();
        for (; seen < port.Lines.size(); ++seen) {
            const std::string& l = port.Lines[seen];
            if (l.size() > 3) doc.Receive(l.substr(0, 3), l.substr(3), "");
        }
        turnaround.LastRead = -1;
        if (!doc.CommandSequenceRunning()) return true;
        if (platform::TickCount() - start >= kLimit) return false;
        // The program's own timers are far coarser than the 2 ms cap.
        devsim::WaitForDescriptorsOrDue({port.Fd(), server.Fd()}, server.Link(), 2);
    }
}

// One model of the bench: its class and the simulator's model, at identifier 3.
template <class Doc>
Round Run(ConsolePrompter& prompter, devsim::Model model) {
    using Traits = typename Doc::ModelTraits;
    const std::string className(Traits::ClassName);
    const std::string address = std::string(1, Traits::AddressLetter) + "03";
    devsim::SimChain sim;
    sim.SetReportInterval(0);
    devsim::Dq57xxDevice& device = sim.Add(model, 3);
    devsim::LoadSettingsProfile(device, true);
    device.Set("BAUD", std::to_string(kBaud));
    devsim::PtyServer server(sim);
    server.Link().SetPacing(true);
    server.Link().Counters().SetLogging(false);
    mwtest::FdClient port = mwtest::FdClient::Serial(server.Path(), kBaud);

    mwtest::DQ57xxChain line;
    line.factory->AddDocumentTemplate(std::string(Traits::ModelName), className);
    RegisterModelDocumentClasses(*line.factory);
    // The model goes online only with its chain.
    line.chain->Add("Online", vb::Variant(true), 0, "");
    auto doc = std::dynamic_pointer_cast<Doc>(line.factory->CreateDocument(className + " " + address, className, line.chain));
    doc->SetAddress(address);
    doc->IAttributeStore::SetControlValue("ForceOnline", vb::Variant(true));
    doc->SetOnline(true);
    doc->SetSupportsSegmentedDownload(true);
    Turnaround turnaround;
    line.chain->onSend = [&](const mwtest::TestChain::Line& l) {
        turnaround.Written();
        port.Write(l.Wire() + "\r");
    };

    Round r;
    r.Attributes = static_cast<int>(doc->Store()->Attributes().size());
    const int boxesBefore = prompter.Boxes;
    std::size_t seen = 0;
    const auto start = std::chrono::steady_clock::now();
    doc->StartCommandSequence("DownloadAttributes");
    const bool ended = RunSequence(*doc, port, server, seen, turnaround);
    r.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    const auto& c = server.Link().Counters();
    r.BytesOut = c.BytesSent;
    r.BytesIn = c.BytesReceived;
    r.LinesOut = c.LinesSent;
    r.WireSeconds = static_cast<double>(c.BytesSent + c.BytesReceived) * 10.0 / kBaud;
    r.Reported = doc->Transfer().TotalReported;
    r.Received = doc->Transfer().Received;
    r.Differences = Differences(line, *doc, device);
    r.Passed = ended && prompter.Boxes == boxesBefore && r.Reported > 0 && r.Received == r.Reported &&
               r.Differences == 0 && c.Faults == 0;

    const std::vector<std::string> before = device.SortedLines();
    const std::uint64_t bytesBefore = c.BytesSent + c.BytesReceived;
    const double lateBefore = c.LateMilliseconds;
    turnaround.Samples.clear();
    const auto uploadStart = std::chrono::steady_clock::now();
    doc->StartCommandSequence("UploadAttributes");
    const bool uploaded = RunSequence(*doc, port, server, seen, turnaround);
    r.UploadSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - uploadStart).count();
    r.UploadWireSeconds = static_cast<double>(c.BytesSent + c.BytesReceived - bytesBefore) * 10.0 / kBaud;
    r.UploadTurnarounds = turnaround.Samples;
    r.UploadSimulatorLate = c.LateMilliseconds - lateBefore;
    const std::vector<std::string> after = device.SortedLines();
    for (std::size_t i = 0; i < std::max(before.size(), after.size()); ++i)
        if (i >= before.size() || i >= after.size() || before[i] != after[i]) ++r.UploadChanged;
    r.UploadPassed = uploaded && prompter.Boxes == boxesBefore && r.UploadChanged == 0 && c.Faults == 0;
    line.chain->onSend = nullptr;
    return r;
}

} // namespace

int main(int argc, char** argv) {
    // The model first, when given; a number alone is the rounds, as before.
    int next = 1;
    std::string model = "DQ5790";
    if (argc > next && (std::string(argv[next]) == "DQ5790" || std::string(argv[next]) == "DQ5713")) model = argv[next++];
    if (argc > next && std::atoi(argv[next]) <= 0) {
        std::fprintf(stderr, "usage: dq57xx_pty_download_bench [DQ5790|DQ5713] [rounds]\n");
        return 2;
    }
    const int rounds = argc > next ? std::max(1, std::atoi(argv[next])) : 3;
    platform::ScopedClockBackend clock(platform::CreatePlainRealClock());
    devsim::UsePreciseSleeps();
    auto prompter = std::make_shared<ConsolePrompter>();
    platform::SetPrompter(prompter);

    int failed = 0;
    double seconds = 0, wire = 0, uploadSeconds = 0, uploadWire = 0;
    for (int i = 0; i < rounds; ++i) {
        const Round r = model == "DQ5713" ? Run<CDQ5713>(*prompter, devsim::Model::DQ5713)
                                          : Run<CDQ5790>(*prompter, devsim::Model::DQ5790);
        failed += r.Passed && r.UploadPassed ? 0 : 1;
        seconds += r.Seconds;
        wire += r.WireSeconds;
        uploadSeconds += r.UploadSeconds;
        uploadWire += r.UploadWireSeconds;
        std::printf("%s round %d: %s; %d attributes, %d lines reported, %d received, %d values differ\n", model.c_str(), i + 1,
                    r.Passed ? "download complete" : "DOWNLOAD FAILED", r.Attributes, r.Reported, r.Received, r.Differences);
        std::printf("         bytes %llu from the device, %llu to it; wire time %.2f s, real time %.2f s, ratio %.3f\n",
                    static_cast<unsigned long long>(r.BytesOut), static_cast<unsigned long long>(r.BytesIn),
                    r.WireSeconds, r.Seconds, r.Seconds / r.WireSeconds);
        std::printf("         upload: %s, %d device lines changed; wire time %.2f s, real time %.2f s, ratio %.3f\n",
                    r.UploadPassed ? "complete" : "UPLOAD FAILED", r.UploadChanged, r.UploadWireSeconds,
                    r.UploadSeconds, r.UploadSeconds / r.UploadWireSeconds);
        double turnaroundSum = 0;
        for (double t : r.UploadTurnarounds) turnaroundSum += t;
        std::printf("         upload beyond the wire %.0f ms: the program's turnaround over %zu acknowledged "
                    "commands median %.3f ms, 99th percentile %.3f ms, sum %.0f ms (%.2f %% of the wire; goal at "
                    "most 1 %%); the simulator late by %.0f ms in all; the rest, %.0f ms, is the pty's own passing of "
                    "the bytes between its ends\n",
                    (r.UploadSeconds - r.UploadWireSeconds) * 1000, r.UploadTurnarounds.size(),
                    Percentile(r.UploadTurnarounds, 0.5), Percentile(r.UploadTurnarounds, 0.99), turnaroundSum,
                    turnaroundSum / (r.UploadWireSeconds * 10), r.UploadSimulatorLate,
                    (r.UploadSeconds - r.UploadWireSeconds) * 1000 - turnaroundSum - r.UploadSimulatorLate);
    }
    std::printf("mean: wire time %.2f s, real time %.2f s, ratio %.3f\n", wire / rounds, seconds / rounds, seconds / wire);
    std::printf("mean upload: wire time %.2f s, real time %.2f s\n", uploadWire / rounds, uploadSeconds / rounds);
    bench::PrintFigure((model + " upload, real time over wire time").c_str(), uploadSeconds / uploadWire, "x",
                       "at most 1.03 at a load below the core count, 1.05 at any load");
    platform::SetPrompter(nullptr);
    return failed == 0 ? 0 : 1;
}
