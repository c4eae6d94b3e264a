// Times the receive path of a transport: 1,000,000 bytes of 40-character packet lines, fed in 64-byte chunks,
// framed, tested as packets and routed through a session and the communications root to the application,
// one line per parse, with the buffer timer draining one line per tick on the virtual clock.
//
// Two runs: "paced" lets one tick pass after every chunk (a port that delivers as the lines are taken);
// "burst" feeds every chunk first and then lets the ticks drain the buffer.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <QApplication>

#include "app/CApplication.h"
#include "app/FDataComm.h"
#include "app/Global.h"
#include "comm/CDataComm.h"
#include "comm/CLocalSession.h"
#include "comm/ITransport.h"
#include "framework/CDocViewFactory.h"
#include "framework/IDocument.h"
#include "platform/runtime/ProgramUsage.h"
#include "platform/system/VirtualClock.h"

namespace {

constexpr std::size_t kTotalBytes = 1000000;
constexpr std::size_t kChunk = 64;

using WallClock = std::chrono::steady_clock;

// The application document at the root, never created: a control host of its own, and a Receive that counts.
class CountingApplication : public CApplication {
public:
    CountingApplication() { SetControlContainer(std::make_shared<FDataComm>()); }
    bool Receive(const std::string&, const std::string&, const std::string&, const std::string& message) override {
        ++lines;
        bytes += message.size() + 3;
        return true;
    }
    long long lines = 0;
    long long bytes = 0;
};

class BenchTransport : public IDocument, public ITransport {
public:
    std::string ClassName() const override { return "BenchTransport"; }
    void Create(const std::string& name, const std::shared_ptr<CDocTemplate>& docTemplate, const DocumentRef& parent,
                const std::shared_ptr<CDocViewFactory>& factory, const DocumentRef&, const std::string& key) override {
        IDocument::Create(name, docTemplate, parent, factory, {}, key);
        ITransport::Create(this);
        SetName(name);
    }
    void Destroy() override {
        ITransport::Destroy();
        IDocument::Destroy();
    }
};

// "F01" and 37 more characters: 40 characters and a carriage return per line, each line a little different.
std::string Stream() {
    std::string stream;
    stream.reserve(kTotalBytes + 64);
    for (int n = 0; stream.size() < kTotalBytes; ++n) {
        std::string line = "F01LEVEL" + std::to_string(n);
        line.resize(40, '.');
        stream += line + '\r';
    }
    stream.resize(kTotalBytes);
    return stream;
}

void Run(const char* name, bool paced, const std::string& stream) {
    auto clock = std::make_shared<platform::VirtualClock>();
    platform::ScopedClockBackend scoped(clock);
    auto factory = std::make_shared<CDocViewFactory>();
    factory->AddDocumentTemplate("Application", "CountingApplication");
    factory->RegisterDocumentClass<CountingApplication>("CountingApplication");
    auto application =
        std::dynamic_pointer_cast<CountingApplication>(factory->CreateDocument("Application", "CountingApplication"));
    factory->AddDocumentTemplate("Data Comm", "CDataComm");
    factory->RegisterDocumentClass<CDataComm>("CDataComm");
    factory->AddDocumentTemplate("Local", "CLocalSession");
    factory->RegisterDocumentClass<CLocalSession>("CLocalSession");
    factory->AddDocumentTemplate("Transport", "BenchTransport");
    factory->RegisterDocumentClass<BenchTransport>("BenchTransport");
    auto root = factory->CreateDocument("Data Comm", "CDataComm", application);
    auto session = factory->CreateDocument("Local", "CLocalSession", root);
    auto transport = std::dynamic_pointer_cast<BenchTransport>(factory->CreateDocument("Comm #1", "BenchTransport", session));

    const auto start = WallClock::now();
    for (std::size_t at = 0; at < stream.size(); at += kChunk) {
        transport->Receive(std::string_view(stream).substr(at, kChunk));
        if (paced) clock->Advance(1);
    }
    while (transport->FillCount() > 0) clock->Advance(1);
    const double seconds = std::chrono::duration<double>(WallClock::now() - start).count();

    std::printf("%-6s %lld lines, %zu bytes in %.3f s: %.1f MB/s, %.0f lines/s; %lld virtual ms, buffer %d bytes\n",
                name, application->lines, stream.size(), seconds, static_cast<double>(stream.size()) / seconds / 1e6,
                static_cast<double>(application->lines) / seconds, static_cast<long long>(clock->Now()),
                transport->Capacity());
    factory->Clean();
}

} // namespace

const char* const kBenchUsage =
    "usage: transport_framing_bench\n"
    "Times the receive path of a transport.\n";

int main(int argc, char** argv) {
    if (const auto answered = platform::AnswerUsage("transport_framing_bench", argc, argv, kBenchUsage)) return *answered;
    // The application document reads and writes its settings: in a folder of the run's own.
    char folder[] = "/tmp/mw-framing-bench-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME"}) setenv(variable, folder, 1);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    const std::string stream = Stream();
    Run("paced", true, stream);
    Run("burst", false, stream);
    std::filesystem::remove_all(folder);
    return 0;
}
