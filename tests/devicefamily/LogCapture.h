#pragma once
// The trace log at the given levels (the settings transfer's by default) into a file of its own while the
// object lives; Text() reads what was written so far.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "framework/MDebug.h"

namespace mwtest {

class LogCapture {
public:
    explicit LogCapture(std::int32_t levels = LogTransfer)
        : mFile(std::filesystem::temp_directory_path() /
                ("mw-dq-transfer-" + std::to_string(::getpid()) + "-" + std::to_string(++Serial()) + ".log")) {
        std::filesystem::remove(mFile);
        SetLogLevel(levels);
        OpenLogFile(mFile.string());
    }
    ~LogCapture() {
        CloseLogFile();
        SetLogLevel(0);
        std::filesystem::remove(mFile);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::string Text() const {
        std::ifstream in(mFile, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

private:
    static int& Serial() {
        static int serial = 0;
        return serial;
    }
    std::filesystem::path mFile;
};

} // namespace mwtest
