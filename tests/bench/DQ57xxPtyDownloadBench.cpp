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

#include "FdClient.h"
#include "PtyTransferLoop.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "models/CDQ5713.h"
#include "models/CDQ5790.h"
#include "models/RegisterModelClasses.h"
#include "platform/runtime/ProgramUsage.h"
#include "platform/system/Clock.h"
#include "platform/system/Prompts.h"
#include "support/dq57xx/DQ57xxFixture.h"
#include "tools/devsim/PtyServer.h"
#include "tools/devsim/SettingsProfile.h"

namespace {

constexpr int kBaud = 38400;
constexpr platform::Milliseconds kLimit = 120'000;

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
    bench::Turnaround UploadTurnaround;
    double UploadSimulatorLate = 0;         // ms, summed
};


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

// One model of the bench: its class and the simulator's model, at identifier 3.
template <class Doc>
Round Run(bench::TransferPrompter& prompter, devsim::Model model) {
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
    bench::Turnaround turnaround;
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
    const bool ended = bench::RunPtySequence(*doc, port, server, seen, turnaround, kLimit);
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
    const bool uploaded = bench::RunPtySequence(*doc, port, server, seen, turnaround, kLimit);
    r.UploadSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - uploadStart).count();
    r.UploadWireSeconds = static_cast<double>(c.BytesSent + c.BytesReceived - bytesBefore) * 10.0 / kBaud;
    r.UploadTurnaround = turnaround;
    r.UploadSimulatorLate = c.LateMilliseconds - lateBefore;
    const std::vector<std::string> after = device.SortedLines();
    for (std::size_t i = 0; i < std::max(before.size(), after.size()); ++i)
        if (i >= before.size() || i >= after.size() || before[i] != after[i]) ++r.UploadChanged;
    r.UploadPassed = uploaded && prompter.Boxes == boxesBefore && r.UploadChanged == 0 && c.Faults == 0;
    line.chain->onSend = nullptr;
    return r;
}

} // namespace

const char* const kBenchUsage =
    "usage: dq57xx_pty_download_bench [DQ5790|DQ5713] [ROUNDS]\n"
    "Times a download from the simulator on a pty at 38,400 baud against its wire time.\n";

int main(int argc, char** argv) {
    if (const auto answered = platform::AnswerUsage("dq57xx_pty_download_bench", argc, argv, kBenchUsage)) return *answered;
    const auto arguments = bench::ReadTransferArguments(argc, argv, {"DQ5790", "DQ5713"}, 3, "dq57xx_pty_download_bench");
    if (!arguments) return 2;
    const std::string& model = arguments->Model;
    const int rounds = arguments->Rounds;
    platform::ScopedClockBackend clock(platform::CreatePlainRealClock());
    devsim::UsePreciseSleeps();
    auto prompter = std::make_shared<bench::TransferPrompter>();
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
        bench::PrintUploadSplit(r.UploadSeconds, r.UploadWireSeconds, r.UploadTurnaround, r.UploadSimulatorLate);
    }
    std::printf("mean: wire time %.2f s, real time %.2f s, ratio %.3f\n", wire / rounds, seconds / rounds, seconds / wire);
    std::printf("mean upload: wire time %.2f s, real time %.2f s\n", uploadWire / rounds, uploadSeconds / rounds);
    bench::PrintUploadRatio(model, uploadSeconds, uploadWire);
    platform::SetPrompter(nullptr);
    return failed == 0 ? 0 : 1;
}
