#pragma once
// Files a user might hand the program, made from good ones: bytes flipped, slices cut out, repeated or moved,
// numbers and markup characters put in, the file cut short, one line repeated into a large file. Every other
// file keeps its characters and its lines whole (numbers changed, whole lines repeated, dropped or moved), so
// that it mostly gets past the parser to the reader's own checks. Each file is made from a seed and its
// number, so a failing one is made again by its number alone.
//
// RunFileFuzz hands every file to a reader and guards against a reader that hangs or whose work grows faster
// than its input: it counts the heap allocations the reader makes on each file (their number and their
// bytes, which unlike processor time do not change with how busy the machine is) against a bound linear in
// the file's size, far above what a sound reader needs, and a watchdog ends the test with the file's number
// when one file holds the reader for minutes.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/system/Files.h"
#include "support/HeapMeter.h"

namespace mwtest {

// A sound reader makes at most about two allocations and a few hundred bytes of them per byte of its file,
// above what its document tree costs however small the file is (a project file of a few lines makes devices of
// thousands of attributes: 250,000 allocations, 35 MB). The bound is ten times that; a reader that copies the
// rest of a 2 MB file for each of its lines, or goes over it again for each, is far beyond it.
inline constexpr std::uint64_t kFuzzAllocationsPerByte = 20;
inline constexpr std::uint64_t kFuzzAllocationsBase = 2500000;
inline constexpr std::uint64_t kFuzzHeapBytesPerByte = 3000;
inline constexpr std::uint64_t kFuzzHeapBytesBase = 400ull * 1024 * 1024;

// Checks what a reader took of the heap for an input of the size against the bound above.
inline void ExpectLinearHeapUse(const HeapUse& used, std::size_t size, const std::string& what) {
    EXPECT_LE(used.Allocations, kFuzzAllocationsPerByte * size + kFuzzAllocationsBase)
        << what << " (" << size << " bytes): allocations";
    EXPECT_LE(used.Bytes, kFuzzHeapBytesPerByte * size + kFuzzHeapBytesBase) << what << " (" << size
                                                                             << " bytes): bytes allocated";
}

// Beyond this wall time on one file the reader is taken to hang.
inline constexpr int kFuzzHangSeconds = 120;
// The largest file a repetition makes: far below every reader's own limit, far above any real file.
inline constexpr std::size_t kFuzzLargestFile = 2u * 1024u * 1024u;

struct FuzzFile {
    std::string Bytes;
    std::string How;  // the mutations that made it, for the failure message
};

class FileMutator {
public:
    // tokens: texts of the format worth putting in (its markup, its keywords); every format gets the
    // generic ones as well.
    FileMutator(std::uint32_t seed, std::vector<std::string> tokens) : mSeedBase(seed), mTokens(std::move(tokens)) {
        for (const char* t : {"\"", ",", "\r\n", "\n", "\r", "$", "<", ">", "&",
                              "'", "-", "*", "?", "\xff", "\x80", " ", "\t", "-1", "0", "-32769", "32768",
                              "65536", "2147483648", "99999999999999999999", "1e308", "NaN", "&#0;", "&#x1;",
                              "]]>", "<!--", "<![CDATA[", "<!DOCTYPE a [<!ENTITY e \"eeeeeeee\">]>", "&e;",
                              "<?xml version=\"1.0\" encoding=\"x\"?>", "\xef\xbb\xbf"})
            mTokens.emplace_back(t);
        mTokens.emplace_back(1, '\0');
    }

    // Number n of the files made from the given good ones.
    FuzzFile Make(const std::vector<std::string>& good, int n) {
        mRandom.seed(mSeedBase + static_cast<std::uint32_t>(n) * 7919u);
        FuzzFile file{good[Below(good.size())], "file " + std::to_string(n) + ":"};
        const int steps = 1 + static_cast<int>(Below(4));
        const bool wholeLines = n % 2 == 1;
        if (wholeLines) file.How += " whole lines:";
        for (int i = 0; i < steps; ++i) {
            if (wholeLines)
                MutateLines(file);
            else
                Mutate(file, good);
        }
        return file;
    }

    std::vector<FuzzFile> MakeMany(const std::vector<std::string>& good, int count) {
        std::vector<FuzzFile> files;
        files.reserve(static_cast<std::size_t>(count));
        for (int n = 0; n < count; ++n) files.push_back(Make(good, n));
        return files;
    }

private:
    std::size_t Below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(mRandom() % n); }
    std::size_t Position(const std::string& s) { return Below(s.size() + 1); }
    // A slice of at most limit bytes: its start and length.
    std::pair<std::size_t, std::size_t> Slice(const std::string& s, std::size_t limit) {
        const std::size_t at = Position(s);
        return {at, std::min(s.size() - at, 1 + Below(limit))};
    }

    // The line around a position: its start and its end past the line break.
    std::pair<std::size_t, std::size_t> LineAt(const std::string& s, std::size_t at) {
        const std::size_t start = at == 0 ? std::string::npos : s.rfind('\n', at - 1);
        const std::size_t from = start == std::string::npos ? 0 : start + 1;
        const std::size_t end = s.find('\n', from);
        return {from, end == std::string::npos ? s.size() : end + 1};
    }

    void ChangeNumber(FuzzFile& file) {
        std::string& s = file.Bytes;
        std::size_t at = s.find_first_of("0123456789", Position(s));
        if (at == std::string::npos) at = s.find_first_of("0123456789");
        if (at == std::string::npos) return;
        std::size_t end = s.find_first_not_of("0123456789", at);
        if (end == std::string::npos) end = s.size();
        static const char* const numbers[] = {"-1", "0", "65535", "-32768", "32768", "2147483647",
                                              "4294967296", "999999999999999999999", "1.5", "-", "", "x"};
        s.replace(at, end - at, numbers[Below(std::size(numbers))]);
        file.How += " number at " + std::to_string(at);
    }

    // One line repeated into a large file: readers that slow down with their input show here.
    void RepeatLine(FuzzFile& file) {
        std::string& s = file.Bytes;
        auto [from, end] = LineAt(s, Position(s));
        const std::string line = s.substr(from, end - from);
        if (line.empty()) return;
        const std::size_t room = kFuzzLargestFile > s.size() ? kFuzzLargestFile - s.size() : 0;
        const std::size_t times = std::min<std::size_t>(room / line.size(), 500 + Below(20000));
        std::string many;
        many.reserve(times * line.size());
        for (std::size_t i = 0; i < times; ++i) many += line;
        s.insert(end, many);
        file.How += " line at " + std::to_string(from) + " x" + std::to_string(times);
    }

    void MutateLines(FuzzFile& file) {
        std::string& s = file.Bytes;
        switch (Below(5)) {
        case 0:
        case 1:
            ChangeNumber(file);
            break;
        case 2:
            RepeatLine(file);
            break;
        case 3: {  // a line dropped
            auto [from, end] = LineAt(s, Position(s));
            s.erase(from, end - from);
            file.How += " drop line at " + std::to_string(from);
            break;
        }
        default: {  // a line copied before another
            auto [from, end] = LineAt(s, Position(s));
            const std::string line = s.substr(from, end - from);
            const std::size_t to = LineAt(s, Position(s)).first;
            s.insert(to, line);
            file.How += " copy line " + std::to_string(from) + "->" + std::to_string(to);
            break;
        }
        }
    }

    void Mutate(FuzzFile& file, const std::vector<std::string>& good) {
        std::string& s = file.Bytes;
        switch (Below(10)) {
        case 0: {  // a byte changed
            if (s.empty()) break;
            const std::size_t at = Below(s.size());
            s[at] = static_cast<char>(mRandom() & 0xff);
            file.How += " byte " + std::to_string(at);
            break;
        }
        case 1:
        case 2: {  // a token put in
            const std::string& token = mTokens[Below(mTokens.size())];
            const std::size_t at = Position(s);
            s.insert(at, token);
            file.How += " token at " + std::to_string(at);
            break;
        }
        case 3: {  // a slice cut out
            auto [at, n] = Slice(s, 200);
            s.erase(at, n);
            file.How += " cut " + std::to_string(at) + "+" + std::to_string(n);
            break;
        }
        case 4: {  // a slice repeated a few times
            auto [at, n] = Slice(s, 400);
            const std::string piece = s.substr(at, n);
            const std::size_t times = 1 + Below(8);
            for (std::size_t i = 0; i < times && s.size() + piece.size() <= kFuzzLargestFile; ++i)
                s.insert(at, piece);
            file.How += " repeat " + std::to_string(at) + "+" + std::to_string(n);
            break;
        }
        case 5: {  // the file cut short
            const std::size_t at = Position(s);
            s.resize(at);
            file.How += " truncate " + std::to_string(at);
            break;
        }
        case 6: {  // a slice of another good file put in
            const std::string& other = good[Below(good.size())];
            auto [from, n] = Slice(other, 600);
            const std::size_t at = Position(s);
            s.insert(at, other.substr(from, n));
            file.How += " splice at " + std::to_string(at);
            break;
        }
        case 7:
            ChangeNumber(file);
            break;
        case 8:
            RepeatLine(file);
            break;
        default: {  // two slices swapped
            auto [a, n] = Slice(s, 300);
            const std::string first = s.substr(a, n);
            s.erase(a, n);
            const std::size_t b = Position(s);
            s.insert(b, first);
            file.How += " move " + std::to_string(a) + "->" + std::to_string(b);
            break;
        }
        }
    }

    std::uint32_t mSeedBase;
    std::mt19937 mRandom;
    std::vector<std::string> mTokens;
};

// Ends the process with a message when one file holds the reader for kFuzzHangSeconds: a reader that never
// returns would otherwise only meet the test's own time-out, without the file's number.
class FuzzHangWatch {
public:
    FuzzHangWatch()
        : mThread([this] {
              std::unique_lock lock(mMutex);
              while (!mStop) {
                  if (mArmed) {
                      const auto armed = mGeneration;
                      if (!mWake.wait_for(lock, std::chrono::seconds(kFuzzHangSeconds),
                                          [&] { return mStop || mGeneration != armed || !mArmed; })) {
                          std::fprintf(stderr, "The reader hangs on %s\n", mWhat.c_str());
                          std::fflush(stderr);
                          std::_Exit(3);
                      }
                  } else {
                      mWake.wait(lock, [&] { return mStop || mArmed; });
                  }
              }
          }) {}
    ~FuzzHangWatch() {
        {
            std::lock_guard lock(mMutex);
            mStop = true;
        }
        mWake.notify_all();
        mThread.join();
    }
    void Arm(const std::string& what) {
        {
            std::lock_guard lock(mMutex);
            mWhat = what;
            mArmed = true;
            ++mGeneration;
        }
        mWake.notify_all();
    }
    void Disarm() {
        {
            std::lock_guard lock(mMutex);
            mArmed = false;
        }
        mWake.notify_all();
    }

private:
    std::mutex mMutex;
    std::condition_variable mWake;
    bool mStop = false;
    bool mArmed = false;
    std::uint64_t mGeneration = 0;
    std::string mWhat;
    std::thread mThread;
};

// Writes every file to path in turn and hands it to read, which reads it as the program does and checks what
// it must of the outcome. Each file's reading must stay within the heap bound above.
inline void RunFileFuzz(const std::vector<FuzzFile>& files, const std::filesystem::path& path,
                        const std::function<void(const FuzzFile&)>& read) {
    FuzzHangWatch watch;
    std::uint64_t heaviest = 0;
    std::string heaviestHow;
    for (const auto& file : files) {
        ASSERT_TRUE(platform::AtomicWriteFile(path, file.Bytes)) << path;
        watch.Arm(file.How);
        HeapUse used;
        {
            HeapMeter meter;
            read(file);
            used = meter.Used();
        }
        watch.Disarm();
        ExpectLinearHeapUse(used, file.Bytes.size(), file.How);
        if (used.Allocations > heaviest) {
            heaviest = used.Allocations;
            heaviestHow = file.How;
        }
        if (::testing::Test::HasFatalFailure()) return;
    }
    ::testing::Test::RecordProperty("heaviest_file", heaviestHow + ": " + std::to_string(heaviest) + " allocations");
}

} // namespace mwtest
