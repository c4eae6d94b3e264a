#pragma once
// The process-wide trace log: one text file that the program's classes append lines to, filtered by a level
// mask. Logging is on while the mask is above 0; a call is written when every bit of its level is set in the
// mask. The file stays open from start-up to shutdown.
//
// Line layout: "|", level right-aligned in 4, " | ", the run time's short date (m/d/yyyy), " | ", h:mm:ss, " |",
// class right-aligned in 20, " |", procedure right-aligned in 40, " | ", message, CR LF. An empty message
// writes an empty line.

#include <cstdint>
#include <string>
#include <string_view>

// Level bits of the callers.
enum LogLevelBits : std::int32_t {
    LogApplication = 1,   // start and end, document files, errors of the global helpers
    LogAutoscan = 2,      // project autoscan and synchronise
    LogDeviceChain = 4,   // queries and preparation of the devices of a chain
    LogTransfer = 8,      // settings download and upload
    LogTransport = 16,    // transport input and output
};

void SetLogLevel(std::int32_t level);
std::int32_t LogLevel();

// Opens the file for appending (created with mode 0600 when missing) while logging is on and no file is open.
// An empty path means DefaultLogFile(). False only when the open failed; then no file is open.
bool OpenLogFile(const std::string& path);
void CloseLogFile();
bool LogFileOpen();
// mw.log in the user's state folder.
std::string DefaultLogFile();

namespace mdebug_detail {
extern std::int32_t gMask;
extern int gFile;
void WriteLine(std::int32_t level, std::string_view className, std::string_view procName, std::string_view message);
} // namespace mdebug_detail

// True when a call at this level would be written; lets a caller skip building an expensive message.
inline bool LogWanted(std::int32_t level) {
    return mdebug_detail::gMask > 0 && mdebug_detail::gFile >= 0 && (level & mdebug_detail::gMask) == level;
}

// A filtered call returns after the integer tests, before any formatting. A failed write is dropped:
// tracing must not turn into errors of the procedures that trace (their error handlers log too).
inline void WriteLog(std::int32_t level, std::string_view className, std::string_view procName,
                     std::string_view message) {
    if (LogWanted(level)) mdebug_detail::WriteLine(level, className, procName, message);
}

// The line an error handler writes: "Error: ", the number, " - ", the description, at level 1.
void LogError(std::string_view className, std::string_view procName, std::int32_t number,
              std::string_view description);
