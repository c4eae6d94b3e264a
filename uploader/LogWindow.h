#pragma once
// The window an upload reports to (the library's "Update Firmware" dialog). Without one, as in the console
// uploader, log lines go to standard output instead.

#include <string>

// The notices of an upload, with the numbers the library's callers know them by.
enum UploadNotice : int {
    WM_UPLOAD_DONE = 1025,
    WM_UPLOAD_PROGRESS = 1026,
    LOG_COPYDATA_ID = 1027,
    WM_UPLOAD_FAILED = 1028,
};

class LogWindow {
public:
    virtual ~LogWindow() = default;
    // One log line with its line ends already converted; returns once the window has taken it.
    virtual void SendLogLine(const std::string& text) = 0;
    // Posts WM_UPLOAD_DONE, WM_UPLOAD_PROGRESS (the percentage) or WM_UPLOAD_FAILED (the failure code)
    // and returns at once.
    virtual void PostNotice(int message, int param) = 0;
};
