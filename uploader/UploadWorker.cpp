#include "uploader/UploadWorker.h"

#include <system_error>

#include "uploader/LogWindow.h"
#include "uploader/UploadEngine.h"

namespace {
constexpr int kThreadFailure = 1;
}

bool StartUploadThread(std::thread& worker, const UploadArguments& args, LogWindow* log) {
    try {
        worker = std::thread([args, log] {
            UploadFirmware(args.File, args.Port, args.ConnectBaud, args.TransferBaud, args.CtsFlow, args.Flags, log);
        });
        return true;
    } catch (const std::system_error&) {
        if (log)
            log->PostNotice(WM_UPLOAD_FAILED, kThreadFailure);
        else
            std::printf("Thread error: could not initialize thread\n");
        return false;
    }
}
