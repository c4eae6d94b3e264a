#pragma once
// A log window that keeps what an upload reported, with the clock time of each line.

#include <mutex>
#include <string>
#include <vector>

#include "platform/system/Clock.h"
#include "uploader/LogWindow.h"
#include "uploader/UploadLog.h"

namespace mwtest {

class RecordingLog : public LogWindow {
public:
    struct Line {
        platform::Milliseconds At;
        std::string Text;
    };
    struct Notice {
        int Message;
        int Param;
    };

    void SendLogLine(const std::string& text) override {
        std::lock_guard lock(mMutex);
        mLines.push_back({platform::TickCount(), text});
    }
    void PostNotice(int message, int param) override {
        std::lock_guard lock(mMutex);
        mNotices.push_back({message, param});
    }

    void Clear() {
        std::lock_guard lock(mMutex);
        mLines.clear();
        mNotices.clear();
    }
    std::vector<Line> Lines() const {
        std::lock_guard lock(mMutex);
        return mLines;
    }
    std::vector<Notice> Notices() const {
        std::lock_guard lock(mMutex);
        return mNotices;
    }
    // Everything logged, as the window received it.
    std::string Text() const {
        std::string all;
        for (const auto& l : Lines()) all += l.Text;
        return all;
    }
    // Whether the line, written as the engine formats it ("...\n"), was logged.
    bool Has(const std::string& line) const { return Text().find(ConvertLineEnds(line)) != std::string::npos; }
    // Time of the first line containing the text (converted), -1 when none.
    platform::Milliseconds TimeOf(const std::string& line) const {
        const std::string want = ConvertLineEnds(line);
        for (const auto& l : Lines())
            if (l.Text.find(want) != std::string::npos) return l.At;
        return -1;
    }
    std::vector<int> NoticeParams(int message) const {
        std::vector<int> out;
        for (const auto& n : Notices())
            if (n.Message == message) out.push_back(n.Param);
        return out;
    }

private:
    mutable std::mutex mMutex;
    std::vector<Line> mLines;
    std::vector<Notice> mNotices;
};

} // namespace mwtest
