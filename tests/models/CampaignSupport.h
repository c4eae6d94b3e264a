#pragma once
// What every seeded campaign shares: the seeds a run takes from the environment (one seed to replay, a
// number of runs from a first seed, or the fixed CI set of a shard), one line per run on standard output that
// scripts/fault-campaign.sh reads, and the invariants a run broke.
//
//   MW_CAMPAIGN_SEED=N          that seed alone (a replay)
//   MW_CAMPAIGN_RUNS=N          N runs from MW_CAMPAIGN_FIRST_SEED (default 1)
//   neither                     the fixed CI set, split into shards so that ctest -j spreads them
//   MW_CAMPAIGN_TRACE=FILE      the program's trace log of the runs into FILE
//
// Lines printed: "CAMPAIGN-START <suite> seed=N" before a run (a run that takes the program down is the last
// one started), then "CAMPAIGN <suite> seed=N <what was drawn> end=MS broke=<invariants or ->".

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "framework/MDebug.h"
#include "platform/system/Clock.h"
#include "platform/system/Prompts.h"
#include "platform/system/VirtualClock.h"

namespace mwtest::campaign {

inline long EnvNumber(const char* name, long otherwise) {
    const char* text = std::getenv(name);
    if (!text || !*text) return otherwise;
    return std::strtol(text, nullptr, 10);
}

// Whether the environment asks for seeds of its own (then the CI shards stand aside).
inline bool SeedsFromEnvironment() { return std::getenv("MW_CAMPAIGN_SEED") || std::getenv("MW_CAMPAIGN_RUNS"); }

// The seeds the environment asks for.
inline std::vector<std::uint32_t> EnvironmentSeeds() {
    std::vector<std::uint32_t> seeds;
    if (const long one = EnvNumber("MW_CAMPAIGN_SEED", -1); one >= 0) {
        seeds.push_back(static_cast<std::uint32_t>(one));
        return seeds;
    }
    const long runs = EnvNumber("MW_CAMPAIGN_RUNS", 0);
    const long first = EnvNumber("MW_CAMPAIGN_FIRST_SEED", 1);
    for (long i = 0; i < runs; ++i) seeds.push_back(static_cast<std::uint32_t>(first + i));
    return seeds;
}

// MW_CAMPAIGN_TRACE=FILE: the program's trace log of the run, every level, for a replay.
inline void TraceIfAsked() {
    if (const char* file = std::getenv("MW_CAMPAIGN_TRACE"); file && *file) {
        SetLogLevel(0xFF);
        OpenLogFile(file);
    }
}

// The seeds 1 to n.
inline std::vector<std::uint32_t> FirstSeeds(int n) {
    std::vector<std::uint32_t> seeds;
    for (int s = 1; s <= n; ++s) seeds.push_back(static_cast<std::uint32_t>(s));
    return seeds;
}

// The CI set's seeds of one shard: the set's seeds dealt out in turn.
inline std::vector<std::uint32_t> ShardSeeds(int shard, int shards, const std::vector<std::uint32_t>& set) {
    std::vector<std::uint32_t> seeds;
    for (std::size_t i = static_cast<std::size_t>(shard); i < set.size(); i += static_cast<std::size_t>(shards))
        seeds.push_back(set[i]);
    return seeds;
}

// Every draw of a run comes from its seed, in the order the run makes them.
class Draws {
public:
    explicit Draws(std::uint32_t seed) : mRng(seed * 2654435761u + 97u) {}
    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(mRng); }
    int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(mRng); }
    bool Chance(double p) { return Uniform(0, 1) < p; }
    // Spread evenly over the orders of magnitude from lo to hi.
    double LogUniform(double lo, double hi) { return lo * std::pow(hi / lo, Uniform(0, 1)); }
    template <typename T, std::size_t N>
    T Pick(const T (&items)[N]) { return items[static_cast<std::size_t>(Between(0, static_cast<int>(N) - 1))]; }
    std::uint32_t Next() { return static_cast<std::uint32_t>(mRng()); }

private:
    std::mt19937 mRng;
};

// The user of a run: each box answered by a draw from the run's seed, after a delay of none or up to 15 s in
// which the program goes on as under a real modal box (timers fire, the simulator answers, other boxes can
// open inside). It counts the boxes about the device that are open at once.
class SlowUser {
public:
    explicit SlowUser(std::uint32_t seed) : mDraws(seed ^ 0x5bd1e995u) {}

    // The answer to a box; aboutDevice says whether the box concerns the run's device.
    int Answer(const std::string& title, const std::string& text, int style, bool aboutDevice) {
        if (aboutDevice && ++mDeviceBoxesOpen > 1 && Stacked.empty())
            Stacked = "\"" + title + "\" opened over another box about the device at " +
                      std::to_string(platform::TickCount()) + " ms";
        int answer = platform::DefaultButtonResult(style);
        if (title == "Communications Problem") {
            const double pick = mDraws.Uniform(0, 1);
            answer = pick < 0.4 ? platform::vbAbort : pick < 0.7 ? platform::vbRetry : platform::vbIgnore;
            if (answer != platform::vbAbort) ++GoneOn;
        } else if (text.find("does not appear to support RTS/CTS") != std::string::npos) {
            answer = mDraws.Chance(0.75) ? platform::vbYes : platform::vbNo;
            if (answer == platform::vbNo) Ended = true;
        } else if (text.find("Download DQ3612 presets?") != std::string::npos) {
            answer = platform::vbYes;  // a No leaves the presets out by the user's own choice
        }
        const platform::Milliseconds delay = mDraws.Chance(0.5) ? 0 : mDraws.Between(0, 15000);
        const platform::Milliseconds opened = platform::TickCount();
        if (delay > 0) static_cast<platform::VirtualClock&>(platform::Clock()).Advance(delay);
        Delays += platform::TickCount() - opened;
        Windows.emplace_back(opened, platform::TickCount());
        if (aboutDevice) --mDeviceBoxesOpen;
        return answer;
    }

    std::string Stacked;               // the first box opened while another about the device was open
    platform::Milliseconds Delays = 0;  // the user's time with the boxes
    int GoneOn = 0;                     // "Communications Problem" answered with Retry or Ignore
    bool Ended = false;                 // the user ended the transfer (No to the speed question, Cancel)
    std::vector<std::pair<platform::Milliseconds, platform::Milliseconds>> Windows;  // when boxes were up

private:
    Draws mDraws;
    int mDeviceBoxesOpen = 0;
};

// The invariants a run broke, each with what showed it.
class Broken {
public:
    void Add(const std::string& invariant, const std::string& why) {
        if (mNames.insert(invariant).second) mWhy << (mWhy.tellp() > 0 ? "; " : "") << invariant << ": " << why;
    }
    bool Any() const { return !mNames.empty(); }
    std::string Names() const {
        std::string out;
        for (const auto& n : mNames) out += (out.empty() ? "" : ",") + n;
        return out.empty() ? "-" : out;
    }
    std::string Why() const { return mWhy.str(); }

private:
    std::set<std::string> mNames;
    std::ostringstream mWhy;
};

// The checks of the running test that have failed so far: a run that adds to them broke a check of the
// program's own (an unexpected prompt, say).
inline int FailedChecks() {
    const auto* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
    int failed = 0;
    for (int i = 0; i < result->total_part_count(); ++i) failed += result->GetTestPartResult(i).failed() ? 1 : 0;
    return failed;
}

// Runs each seed on a fresh fixture: the test's own for the first, made anew (reset) for every further one.
template <typename Reset, typename Run>
void RunEach(const std::vector<std::uint32_t>& seeds, Reset reset, Run run) {
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        if (i > 0) reset();
        run(seeds[i]);
    }
}

inline void PrintStart(const char* suite, std::uint32_t seed) {
    std::printf("CAMPAIGN-START %s seed=%u\n", suite, seed);
    std::fflush(stdout);
}

// Prints the run's line and, when it broke an invariant, fails the test with the command that replays it.
// replayEnvironment goes before the replay's command (another variable the run needs, with its space).
inline void Report(const char* suite, const char* filter, std::uint32_t seed, const std::string& drawn,
                   long long endMs, const Broken& broken, const char* replayEnvironment = "") {
    std::printf("CAMPAIGN %s seed=%u %s end=%lld broke=%s\n", suite, seed, drawn.c_str(), endMs,
                broken.Names().c_str());
    std::fflush(stdout);
    if (broken.Any())
        ADD_FAILURE() << "seed " << seed << " (" << drawn << ") broke " << broken.Why()
                      << "\n  replay: " << replayEnvironment << "MW_CAMPAIGN_SEED=" << seed << " build/bin/models_tests --gtest_filter='"
                      << filter << "'";
}

} // namespace mwtest::campaign
