// The library's exports. Only these four leave libdqprog.so; everything else stays inside it.

#include <atomic>
#include <cstdio>

#include "platform/system/QtThreads.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/Reflection.h"
#include "uploader/DQProg.h"
#include "uploader/FUpdateFirmware.h"
#include "uploader/FirmwareFile.h"
#include "uploader/LogWindow.h"
#include "uploader/UploadEngine.h"

#define DQPROG_EXPORT __attribute__((visibility("default")))

namespace {

constexpr int kDefaultPort = 1;
constexpr int kDefaultConnectBaud = 9600;
constexpr int kDefaultTransferBaud = 115200;

// Log lines of the calls that run on the caller's thread, handed to the caller's window at once.
class CallerLogWindow : public LogWindow {
public:
    explicit CallerLogWindow(QWidget* window) : mWindow(window) {}
    void SendLogLine(const std::string& text) override {
        if (mWindow) platform::CallWithBytes(*mWindow, "UploadLogLine", text);
    }
    void PostNotice(int, int) override {}

private:
    platform::Guarded<QWidget> mWindow;
};

std::atomic<bool> gUploadRunning{false};

} // namespace

extern "C" DQPROG_EXPORT int DQProgram(const char* filePath, int port, int connectBaud, int transferBaud, int ctsFlow,
                                       int autoStart, QWidget* ownerWindow) {
    // The dialog needs the application's thread, and the upload state allows one upload per process.
    if (!platform::OnUiThread()) return DQ_RESULT_ERROR;
    if (gUploadRunning.exchange(true)) return DQ_RESULT_ERROR;
    FUpdateFirmware::Arguments args;
    args.FilePath = filePath ? filePath : "";
    args.Port = port != 0 ? port : kDefaultPort;
    args.ConnectBaud = connectBaud != 0 ? connectBaud : kDefaultConnectBaud;
    args.TransferBaud = transferBaud != 0 ? transferBaud : kDefaultTransferBaud;
    args.CtsFlow = ctsFlow != 0;
    args.AutoStart = autoStart != 0;
    int result;
    {
        FUpdateFirmware dialog(args, ownerWindow);
        const int ended = dialog.exec();
        result = ended == 0 ? 0 : dialog.Result();
    }
    gUploadRunning = false;
    return result;
}

extern "C" DQPROG_EXPORT int DQDetectBaudrate(int port, QWidget* logWindow) {
    CallerLogWindow log(logWindow);
    return DetectBaudRate(port, logWindow ? &log : nullptr);
}

extern "C" DQPROG_EXPORT int DQTestRTSSupport(int port, int baud, QWidget* logWindow) {
    CallerLogWindow log(logWindow);
    return TestRtsSupport(port, baud, logWindow ? &log : nullptr);
}

extern "C" DQPROG_EXPORT int DQReadDQBDescription(const char* filePath, char* buffer) {
    if (!filePath || !buffer) return 0;
    std::FILE* file = std::fopen(filePath, "rb");
    if (!file) return 0;
    int kind = 0;
    const int accepted = CheckDqbTrailer(file, kind, buffer, 0, nullptr);
    std::fclose(file);
    return accepted;
}
