#pragma once
// The thread an upload of the library runs on.

#include <cstdio>
#include <thread>

class LogWindow;

struct UploadArguments {
    std::FILE* File = nullptr;
    int Port = 1;
    int ConnectBaud = 9600;
    int TransferBaud = 115200;
    bool CtsFlow = false;
    int Flags = 0;
};

// Starts UploadFirmware on worker. When no thread can be started, a log window gets WM_UPLOAD_FAILED with
// code 1; without one a line is printed. False in that case.
bool StartUploadThread(std::thread& worker, const UploadArguments& args, LogWindow* log);
