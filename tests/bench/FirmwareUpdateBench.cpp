// A Standard firmware update on the real clock: the serial transport's UpdateMicrocode with the real upload
// library against the simulator program's boot-loader mode on a pty (port 1 mapped to it in a temporary
// configuration folder), a firmware of 163,840 words. The update-type dialog is answered by a modal hook and
// the library's dialog closed with its OK as soon as it offers it. Prints the whole time, the time inside
// DQProgram, the driver's own fixed waits (two open handshakes and its 300 ms pauses) and the rest.
//
//     build/bin/firmware_update_bench [rounds]

#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/CApplication.h"
#include "app/FDataComm.h"
#include "app/Global.h"
#include "comm/CDataComm.h"
#include "comm/CLocalSession.h"
#include "comm/CRS232Transport.h"
#include "comm/FUpdateMicrocodeStatus.h"
#include "comm/FUpdateSelect.h"
#include "comm/RegisterCommClasses.h"
#include "comm/UploaderLibrary.h"
#include "framework/CDocViewFactory.h"
#include "platform/runtime/ProgramUsage.h"
#include "platform/system/Clock.h"
#include "platform/system/Folders.h"
#include "platform/system/QtClock.h"
#include "platform/system/Settings.h"
#include "platform/ui/CommandButton.h"
#include "support/device/TestDevice.h"
#include "tests/support/ProcessRunner.h"
#include "tools/devsim/bootloader/FirmwareFile.h"

namespace {

// An application document that brings its own control container, so the communication documents
// created under it find one without the program's normal startup.
class BenchApplication : public CApplication {
public:
    BenchApplication() { SetControlContainer(std::make_shared<FDataComm>()); }
};

using Clock = std::chrono::steady_clock;
// Milliseconds with their fraction, since the printed times have one decimal.
double Since(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

constexpr int kWords = 163840;
// Six handshake pauses in all, five before the polling and one after it, plus one poll interval
// more than the silent polls. It is built from the transport's own constants, so it follows when
// those change.
constexpr int kHandshakeWaitsMs = 5 * CRS232Transport::kHandshakePause +
                                  (1 + CRS232Transport::kPingSilentPolls) * CRS232Transport::kPollInterval +
                                  CRS232Transport::kHandshakePause;
// Two openings of the port (after the cable test, after the upload) and three pauses of 300 ms.
constexpr int kDriverWaitsMs = 2 * kHandshakeWaitsMs + 3 * 300;

} // namespace

const char* const kBenchUsage =
    "usage: firmware_update_bench [ROUNDS]\n"
    "Times a Standard firmware update against the simulator on the real clock.\n";

int main(int argc, char** argv) {
    if (const auto answered = platform::AnswerUsage("firmware_update_bench", argc, argv, kBenchUsage)) return *answered;
    // Text that is not a number reads as 0 and, like a negative count, is raised to 1, so at least
    // one update runs.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    // Has to be set before the QApplication is made, which picks its platform then; offscreen lets
    // the dialogs run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A writable array, because mkdtemp replaces the X characters in place; afterwards it holds
    // the real folder name.
    char folder[] = "/tmp/mw-firmware-bench-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    // These point the settings at the temporary folder before anything reads or saves one, so the
    // port mapping below does not touch the user's configuration. The simulator process started
    // later inherits them.
    setenv("XDG_CONFIG_HOME", folder, 1);
    setenv("XDG_STATE_HOME", folder, 1);
    setenv("XDG_DATA_HOME", folder, 1);
    QApplication qt(argc, argv);
    // Needs the QApplication above, which is what knows the program's folder.
    platform::SetProgramFolder(QCoreApplication::applicationDirPath().toStdString());
    platform::ScopedClockBackend clock(std::make_shared<platform::QtClock>());

    const std::filesystem::path file = std::filesystem::path(folder) / "dq5790.dqb";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the update opens it.
    std::ofstream(file, std::ios::binary) << devsim::FirmwareFileBytes('F', kWords, "DQ5790 firmware 2.5.0.0");

    int failures = 0;
    {
        // Lives in this inner block so that it is destroyed before the temporary folder is
        // removed. The address is the one the device document gets below, and the version after
        // the update is the one written into the firmware file.
        mwtest::BackgroundProcess devsim(mwtest::BinPath("mixweaver-devsim"),
                                         {"--bootloader", "--pty", "--address", "F03", "--version", "1.99.0.20",
                                          "--after-version", "2.5.0.0", "--dq57xx", "--program-ms", "200",
                                          "--reboot-ms", "500"});
        // The first line the simulator prints is the path of its pty; the port cannot be mapped
        // before it is known.
        const std::string path = devsim.FirstLine(5000);
        // Accepts only text that begins with "/dev/"; an empty line fails the test too.
        if (path.rfind("/dev/", 0) != 0) {
            std::fprintf(stderr, "the simulator did not start: \"%s\"\n", path.c_str());
            return 1;
        }
        // Maps COM1 to the pty, which is the port that SetPort(1) selects. It has to be saved
        // before the transport opens the port.
        platform::SaveSetting("MixWeaver", "Ports", "COM1", path);

        // Templates and classes are registered before the documents that need them are created,
        // since CreateDocument finds them by name.
        auto factory = std::make_shared<CDocViewFactory>();
        factory->AddDocumentTemplate("Application", "BenchApplication");
        factory->RegisterDocumentClass<BenchApplication>("BenchApplication");
        auto application = factory->CreateDocument("Application", "BenchApplication");
        RegisterCommDocumentClasses(*factory);
        factory->AddDocumentTemplate("Data Comm", "CDataComm");
        factory->AddDocumentTemplate("Local Session", "CLocalSession");
        factory->AddDocumentTemplate("RS232", "CRS232Transport");
        factory->AddViewTemplate("FUpdateMicrocodeStatus", "UpdateMicrocodeStatus", "CRS232Transport", false);
        factory->RegisterViewClass<FUpdateMicrocodeStatus>("FUpdateMicrocodeStatus");
        factory->AddDocumentTemplate("DQ5790", "CDQ5790");
        factory->RegisterDocumentClass("CDQ5790", [] {
            return std::make_shared<mwtest::TestLineDevice>(mwtest::TestDevice::DefaultSettings(), "CDQ5790");
        });
        // The documents form a tree: application, data comm, local session, transport. Each is
        // passed as the parent of the next, so the order of creation is fixed. The device hangs
        // directly under the application.
        auto root = factory->CreateDocument("Data Comm", "CDataComm", application);
        auto local = factory->CreateDocument("Local", "CLocalSession", root);
        auto transport = std::dynamic_pointer_cast<CRS232Transport>(factory->CreateDocument("Comm #1", "CRS232Transport", local));
        transport->SetPort(1);
        transport->SetSettings("9600,N,8,1");
        transport->SetHandshaking(0);
        auto device = std::dynamic_pointer_cast<mwtest::TestLineDevice>(factory->CreateDocument("DQ5790", "CDQ5790", application));
        device->SetAddress("F03");

        // The real library's functions, timed.
        const UploaderFunctions real = UploaderLibrary();
        // Both functions must be there before the library is wrapped; otherwise the bench ends
        // here instead of timing an update that cannot run.
        if (!real.Program || !real.TestRTSSupport) {
            std::fprintf(stderr, "the upload library did not load\n");
            return 1;
        }
        double programMs = 0;
        // A copy of the real table in which only Program is replaced, so the library's other
        // functions run untimed and unchanged.
        UploaderFunctions timed = real;
        // Passes all arguments and the result through unchanged and only notes the time, so the
        // transport sees the real library's behaviour. It writes to programMs, which the loop
        // below reads after each update.
        timed.Program = [&](const char* f, int p, int c, int t, int cts, int a, QWidget* w) {
            const auto start = Clock::now();
            const int result = real.Program(f, p, c, t, cts, a, w);
            programMs = Since(start);
            return result;
        };
        transport->SetUploader(timed);
        // UpdateMicrocode does not return while its dialogs are open, so they are answered from
        // inside. This hook raises the click of the update button on the selection dialog and
        // leaves other forms alone.
        platform::ScopedModalHook hook([](platform::Form& form) {
            if (auto* dialog = dynamic_cast<FUpdateSelect*>(&form)) dialog->cmdUpdate->Click.Raise();
        });
        // Fires from the event loop that the library's modal dialog runs, the only place where
        // this thread can act during an update.
        QTimer closer;
        // A short interval, because the wait from the moment OK is offered to the next tick is
        // part of the measured time.
        closer.setInterval(2);
        QObject::connect(&closer, &QTimer::timeout, [] {
            // Null when no modal widget is open or when it is not a QDialog; the tick then does
            // nothing and the next one looks again.
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || dialog->windowTitle() != "Update Firmware") return;
            // OK ends the dialog before an upload has begun too: only once the upload has written its log.
            auto* ok = dialog->findChild<QPushButton*>("OK");
            auto* log = dialog->findChild<QPlainTextEdit*>();
            if (ok && ok->isVisible() && ok->isEnabled() && log && !log->toPlainText().isEmpty()) ok->click();
        });
        closer.start();

        for (int i = 0; i < rounds; ++i) {
            // The port is opened and the device found before the clock starts, so this opening is
            // not among the two that the fixed waits count.
            transport->SetPortOpen(true);
            if (!transport->DeviceFound()) {
                std::fprintf(stderr, "no device answered on the pty\n");
                return 1;
            }
            const auto start = Clock::now();
            const bool ok = transport->UpdateMicrocode(file.string(), device, nullptr, false, false);
            const double total = Since(start);
            if (!ok) ++failures;
            // The rest is what remains of the whole after the library's time and the computed
            // waits. The waits are a calculated figure and not a measured one, so the rest also
            // takes up any overrun of the pauses.
            std::printf("update %d: %s; whole %.1f ms, DQProgram %.1f ms, fixed waits %d ms, rest %.1f ms\n", i + 1,
                        ok ? "True" : "FALSE", total, programMs, kDriverWaitsMs, total - programMs - kDriverWaitsMs);
        }
        // The documents go while the simulator is still running, since it ends only with the
        // block.
        factory->Clean();
    }
    std::filesystem::remove_all(folder);
    // Status 2 means that an update failed; 1 is returned above when the setup did not get that
    // far.
    return failures == 0 ? 0 : 2;
}
