// The older models' transfer of all settings, from and to the simulator on a pty at 9,600 baud with pacing
// on, so that every byte costs what it costs on a cable: the DQ3612 with its four presets (the device holds
// its profile: live settings and four presets, all distinct), or the DQ310. Prints, for the download and for
// the upload of what it read, the real time beside the wire time of the bytes that crossed the line both ways
// (10 bit times each) and their ratio, and splits the upload's time beyond the wire by whose it is; a round
// passes when the device's settings (and presets) end as they began.
//
//     build/bin/older_pty_transfer_bench [DQ3612|DQ310] [rounds]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FdClient.h"
#include "PtyTransferLoop.h"
#include "models/CDQ310.h"
#include "models/CDQ3612.h"
#include "models/RegisterModelClasses.h"
#include "platform/runtime/ProgramUsage.h"
#include "platform/system/Clock.h"
#include "platform/system/Prompts.h"
#include "support/dq57xx/DQ57xxFixture.h"
#include "tools/devsim/PtyServer.h"
#include "tools/devsim/older/Dq310Device.h"
#include "tools/devsim/older/Dq3612Device.h"

namespace {

constexpr int kBaud = 9600;
constexpr platform::Milliseconds kLimit = 300'000;

struct Pass {
    bool Passed = false;
    double Seconds = 0;
    double WireSeconds = 0;
    bench::Turnaround Turnaround;
    double SimulatorLate = 0;
};

// The device's settings (and a DQ3612's presets) as lines, for the check that a transfer left them as they
// were.
std::vector<std::string> DeviceState(const devsim::OlderDevice& device) {
    std::vector<std::string> out = device.SettingLines();
    if (const auto* mixer = dynamic_cast<const devsim::Dq3612Device*>(&device))
        for (int p = 0; p < devsim::Dq3612Device::kPresets; ++p)
            for (const auto& [key, value] : mixer->Preset(p)) out.push_back(std::to_string(p) + ":" + key + "=" + value);
    return out;
}

template <class Doc>
Pass Timed(Doc& doc, const char* sequence, mwtest::FdClient& port, devsim::PtyServer& server,
           const devsim::OlderDevice& device, bench::TransferPrompter& prompter, std::size_t& seen,
           bench::Turnaround& turnaround) {
    const auto& c = server.Link().Counters();
    const std::uint64_t bytesBefore = c.BytesSent + c.BytesReceived;
    const double lateBefore = c.LateMilliseconds;
    const int boxesBefore = prompter.Boxes;
    const auto before = DeviceState(device);
    turnaround.Samples.clear();
    const auto start = std::chrono::steady_clock::now();
    doc.StartCommandSequence(sequence);
    const bool ended = bench::RunPtySequence(doc, port, server, seen, turnaround, kLimit);
    Pass p;
    p.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    p.WireSeconds = static_cast<double>(c.BytesSent + c.BytesReceived - bytesBefore) * 10.0 / kBaud;
    p.Passed = ended && prompter.Boxes == boxesBefore && DeviceState(device) == before && c.Faults == 0;
    p.Turnaround = turnaround;
    p.SimulatorLate = c.LateMilliseconds - lateBefore;
    return p;
}

// One model: its document class and template, its simulated device at its address number.
template <class Doc>
std::pair<Pass, Pass> Run(bench::TransferPrompter& prompter, const std::string& model, std::unique_ptr<devsim::OlderDevice> made,
                          const std::string& address) {
    devsim::SimChain sim;
    sim.SetReportInterval(0);
    auto& device = sim.AddDevice(std::move(made));
    devsim::PtyServer server(sim);
    server.Link().SetPacing(true);
    server.Link().Counters().SetLogging(false);
    mwtest::FdClient port = mwtest::FdClient::Serial(server.Path(), kBaud);

    const std::string className = "C" + model;
    mwtest::DQ57xxChain line;
    line.factory->AddDocumentTemplate(model, className);
    RegisterModelDocumentClasses(*line.factory);
    line.chain->Add("Online", vb::Variant(true), 0, "");
    auto doc = std::dynamic_pointer_cast<Doc>(
        line.factory->CreateDocument(model + " " + address, className, line.chain));
    doc->SetAddress(address);
    doc->IAttributeStore::SetControlValue("ForceOnline", vb::Variant(true));
    doc->SetOnline(true);
    bench::Turnaround turnaround;
    line.chain->onSend = [&](const mwtest::TestChain::Line& l) {
        turnaround.Written();
        port.Write(l.Wire() + "\r");
    };

    std::size_t seen = 0;
    const Pass download = Timed(*doc, "DownloadAttributes", port, server, device, prompter, seen, turnaround);
    const Pass upload = Timed(*doc, "UploadAttributes", port, server, device, prompter, seen, turnaround);
    line.chain->onSend = nullptr;
    return {download, upload};
}

std::pair<Pass, Pass> RunModel(bench::TransferPrompter& prompter, const std::string& model) {
    if (model == "DQ310") return Run<CDQ310>(prompter, model, std::make_unique<devsim::Dq310Device>(8), "A08");
    auto mixer = std::make_unique<devsim::Dq3612Device>(9);
    mixer->LoadProfile();
    return Run<CDQ3612>(prompter, model, std::move(mixer), "C09");
}

} // namespace

const char* const kBenchUsage =
    "usage: older_pty_transfer_bench [DQ3612|DQ310] [ROUNDS]\n"
    "Times the older models' transfers from and to the simulator on a pty at 9,600 baud.\n";

int main(int argc, char** argv) {
    if (const auto answered = platform::AnswerUsage("older_pty_transfer_bench", argc, argv, kBenchUsage)) return *answered;
    const auto arguments = bench::ReadTransferArguments(argc, argv, {"DQ3612", "DQ310"}, 1, "older_pty_transfer_bench");
    if (!arguments) return 2;
    const std::string& model = arguments->Model;
    const int rounds = arguments->Rounds;
    platform::ScopedClockBackend clock(platform::CreatePlainRealClock());
    devsim::UsePreciseSleeps();
    auto prompter = std::make_shared<bench::TransferPrompter>("Download DQ3612 presets?");
    platform::SetPrompter(prompter);
    int failed = 0;
    double uploadSeconds = 0, uploadWire = 0;
    const char* downloadName = model == "DQ3612" ? "download with presets" : "download";
    for (int i = 0; i < rounds; ++i) {
        const auto [download, upload] = RunModel(*prompter, model);
        failed += download.Passed && upload.Passed ? 0 : 1;
        for (const auto& [name, p] : {std::pair{downloadName, download}, std::pair{"upload", upload}})
            std::printf("%s round %d %s: %s; wire time %.2f s, real time %.2f s, ratio %.3f\n", model.c_str(), i + 1,
                        name, p.Passed ? "complete" : "FAILED", p.WireSeconds, p.Seconds, p.Seconds / p.WireSeconds);
        bench::PrintUploadSplit(upload.Seconds, upload.WireSeconds, upload.Turnaround, upload.SimulatorLate);
        uploadSeconds += upload.Seconds;
        uploadWire += upload.WireSeconds;
    }
    bench::PrintUploadRatio(model, uploadSeconds, uploadWire);
    platform::SetPrompter(nullptr);
    return failed == 0 ? 0 : 1;
}
