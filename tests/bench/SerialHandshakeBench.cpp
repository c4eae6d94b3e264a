// The serial transport's open handshake on the real clock against the simulator program on a pty, port 1
// mapped to it in a temporary configuration folder. Prints the time of each opening next to the sum of the
// waits the handshake itself makes: five pauses of 300 ms, the poll that reads the ping's answer and its 20
// silent polls of 100 ms, and the closing pause of 300 ms.
//
//     build/bin/serial_handshake_bench [rounds]

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/CApplication.h"
#include "app/FDataComm.h"
#include "app/Global.h"
#include "comm/CDataComm.h"
#include "comm/CLocalSession.h"
#include "comm/CRS232Transport.h"
#include "comm/RegisterCommClasses.h"
#include "framework/CDocViewFactory.h"
#include "platform/runtime/ProgramUsage.h"
#include "platform/system/Clock.h"
#include "platform/system/Folders.h"
#include "platform/system/QtClock.h"
#include "platform/system/Settings.h"
#include "tests/support/ProcessRunner.h"

namespace {

// The application document at the root, never created: a control host of its own.
class BenchApplication : public CApplication {
public:
    BenchApplication() { SetControlContainer(std::make_shared<FDataComm>()); }
};

constexpr int kPartWaitsMs = 5 * CRS232Transport::kHandshakePause +
                             (1 + CRS232Transport::kPingSilentPolls) * CRS232Transport::kPollInterval +
                             CRS232Transport::kHandshakePause;

} // namespace

const char* const kBenchUsage =
    "usage: serial_handshake_bench [ROUNDS]\n"
    "Times the serial open handshake against the simulator on the real clock.\n";

int main(int argc, char** argv) {
    if (const auto answered = platform::AnswerUsage("serial_handshake_bench", argc, argv, kBenchUsage)) return *answered;
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    char folder[] = "/tmp/mw-serial-bench-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    setenv("XDG_CONFIG_HOME", folder, 1);
    setenv("XDG_STATE_HOME", folder, 1);
    setenv("XDG_DATA_HOME", folder, 1);
    QApplication qt(argc, argv);
    platform::SetProgramFolder(QCoreApplication::applicationDirPath().toStdString());
    platform::ScopedClockBackend clock(std::make_shared<platform::QtClock>());

    int failures = 0;
    {
        mwtest::BackgroundProcess devsim(mwtest::BinPath("mixweaver-devsim"), {"pty", "--device", "F00"});
        const std::string line = devsim.FirstLine(5000);
        if (line.rfind("pty ", 0) != 0) {
            std::fprintf(stderr, "the simulator did not start: \"%s\"\n", line.c_str());
            return 1;
        }
        platform::SaveSetting("MixWeaver", "Ports", "COM1", line.substr(4));

        auto factory = std::make_shared<CDocViewFactory>();
        factory->AddDocumentTemplate("Application", "BenchApplication");
        factory->RegisterDocumentClass<BenchApplication>("BenchApplication");
        auto application = factory->CreateDocument("Application", "BenchApplication");
        RegisterCommDocumentClasses(*factory);
        factory->AddDocumentTemplate("Data Comm", "CDataComm");
        factory->AddDocumentTemplate("Local Session", "CLocalSession");
        factory->AddDocumentTemplate("RS232", "CRS232Transport");
        auto root = factory->CreateDocument("Data Comm", "CDataComm", application);
        auto local = factory->CreateDocument("Local", "CLocalSession", root);
        auto transport = std::dynamic_pointer_cast<CRS232Transport>(factory->CreateDocument("Comm #1", "CRS232Transport", local));
        transport->SetPort(1);

        double total = 0;
        for (int i = 0; i < rounds; ++i) {
            const auto start = std::chrono::steady_clock::now();
            transport->SetPortOpen(true);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            const bool found = transport->DeviceFound();
            if (!found) ++failures;
            total += ms;
            std::printf("open %d: %7.1f ms, %s\n", i + 1, ms, found ? "device found" : "NO DEVICE FOUND");
            transport->SetPortOpen(false);
        }
        const double mean = total / rounds;
        std::printf("mean %.1f ms; the handshake's own waits %d ms; overhead %.1f ms (%.2f %%)\n", mean, kPartWaitsMs,
                    mean - kPartWaitsMs, (mean - kPartWaitsMs) * 100.0 / kPartWaitsMs);

        factory->Clean();
    }
    std::filesystem::remove_all(folder);
    return failures == 0 ? 0 : 2;
}
