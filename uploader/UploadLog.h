#pragma once
// How every part of the uploader reports: log lines, progress and failures.

#include <string>

class LogWindow;

// Formats one log line (cut at 255 characters). Without a window it is printed as it stands; with one,
// an empty line is dropped and the rest goes to the window with its line ends converted.
void LogMessage(LogWindow* window, const char* format, ...) __attribute__((format(printf, 2, 3)));
// "\n" becomes "\r"; a line feed right after one so converted stays, so "\n\n" becomes "\r\n". The log box
// then shows a line that ended with one line feed as one line, and one that ended with two with an empty
// line after it.
std::string ConvertLineEnds(const std::string& text);
// With a window posts the percentage (truncated); without one rewrites the console's progress line.
void ReportProgress(LogWindow* window, double percent);
// With a window posts WM_UPLOAD_FAILED with code. Returns 0, the result of a failed upload.
int ReportFailure(LogWindow* window, int code);
