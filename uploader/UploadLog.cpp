#include "uploader/UploadLog.h"

#include <cstdarg>
#include <cstdio>

#include "uploader/LogWindow.h"

namespace {
constexpr int kMaxLine = 255;
}

void LogMessage(LogWindow* window, const char* format, ...) {
    if (!format) return;
    char line[kMaxLine + 1];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (!window) {
        std::fputs(line, stdout);
        std::fflush(stdout);
        return;
    }
    if (line[0] == '\0') return;
    window->SendLogLine(ConvertLineEnds(line));
}

std::string ConvertLineEnds(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    bool afterConverted = false;
    for (char c : text) {
        if (c == '\n' && !afterConverted) {
            out += '\r';
            afterConverted = true;
            continue;
        }
        out += c;
        afterConverted = false;
    }
    return out;
}

void ReportProgress(LogWindow* window, double percent) {
    if (window) {
        window->PostNotice(WM_UPLOAD_PROGRESS, static_cast<int>(percent));
        return;
    }
    std::printf("Sending Data:  %5.1f%%\r", percent);
    std::fflush(stdout);
}

int ReportFailure(LogWindow* window, int code) {
    if (window) window->PostNotice(WM_UPLOAD_FAILED, code);
    return 0;
}
