/*
 * Appends trace lines to one log file through a plain file descriptor. Two process-wide values
 * steer it: gMask, the levels wanted, and gFile, the open descriptor. The level has to be above 0
 * before OpenLogFile, which otherwise opens nothing and still returns true. LogWanted then lets a
 * call through to WriteLine, which builds the line and hands it to WriteAll.
 */
#include "framework/MDebug.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/runtime/Strings.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Text1252.h"
#include "platform/runtime/Variant.h"
#include "platform/system/Clock.h"
#include "platform/system/Files.h"
#include "platform/system/Folders.h"

namespace mdebug_detail {
std::int32_t gMask = 0;
// -1 stands for no open file.
int gFile = -1;
} // namespace mdebug_detail

using mdebug_detail::gFile;
using mdebug_detail::gMask;

namespace {

void PadLeft(std::string& out, std::string_view text, std::size_t width) {
    // Text longer than the width is written whole and shifts the rest of the line; "1" in width 4
    // gets three spaces.
    if (text.size() < width) out.append(width - text.size(), ' ');
    out += text;
}

std::string TwoDigits(int n) {
    std::string s = std::to_string(n);
    return s.size() < 2 ? "0" + s : s;
}

void WriteAll(const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        // One call may take only part of the text, so the loop goes on from there; an interrupted
        // call is repeated, and any other failure drops the rest.
        ssize_t n = ::write(gFile, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

} // namespace

void SetLogLevel(std::int32_t level) { gMask = level; }
std::int32_t LogLevel() { return gMask; }
bool LogFileOpen() { return gFile >= 0; }

std::string DefaultLogFile() { return vb::FromPath(platform::StateFolder() / "mw.log"); }

bool OpenLogFile(const std::string& path) {
    // With a file already open the path is ignored and that file stays in use.
    if (gMask < 1 || gFile >= 0) return true;
    std::string file = path.empty() ? DefaultLogFile() : path;
    auto folder = vb::ToPath(file).parent_path();
    if (!folder.empty()) platform::CreateFolder(folder);
    int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    gFile = fd;
    return true;
}

void CloseLogFile() {
    if (gMask > 0 && gFile >= 0) {
        ::close(gFile);
        gFile = -1;
    }
}

void mdebug_detail::WriteLine(std::int32_t level, std::string_view className, std::string_view procName,
                              std::string_view message) {
    if (message.empty()) {
        WriteAll("\r\n");
        return;
    }
    vb::DateTime now = platform::Now();
    std::string line;
    line.reserve(100 + message.size());
    line += '|';
    PadLeft(line, std::to_string(level), 4);
    line += " | ";
    // The short date of the run time, as every date the program writes.
    line += vb::Format(now, "Short Date");
    line += " | ";
    // The hour is not padded: five past nine reads 9:05:00.
    line += std::to_string(now.Hour) + ':' + TwoDigits(now.Minute) + ':' + TwoDigits(now.Second);
    line += " |";
    PadLeft(line, className, 20);
    line += " |";
    PadLeft(line, procName, 40);
    line += " | ";
    line += message;
    line += "\r\n";
    WriteAll(line);
}

void LogError(std::string_view className, std::string_view procName, std::int32_t number,
              std::string_view description) {
    // An error needs bit 1 in the mask: with mask 6, 1 & 6 gives 0 and nothing is written.
    if (!LogWanted(LogApplication)) return;
    std::string message = "Error: " + vb::NumberText(number) + " - ";
    message += description;
    mdebug_detail::WriteLine(LogApplication, className, procName, message);
}
