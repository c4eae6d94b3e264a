#pragma once
// A simulated chain behind an in-process link on the test's virtual clock, and a client that writes lines and
// collects the lines that come back.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/system/Clock.h"
#include "platform/system/VirtualClock.h"
#include "tools/devsim/SimChain.h"
#include "tools/devsim/SimLink.h"

namespace mwtest {

inline platform::VirtualClock& Virtual() { return static_cast<platform::VirtualClock&>(platform::Clock()); }

// Splits what a link delivers into lines at CR, as a client's transport does.
class LineCollector {
public:
    void Take(const std::string& bytes) {
        ++Writes;
        for (char c : bytes) {
            if (c == '\r') {
                Lines.push_back(mPartial);
                mPartial.clear();
            } else {
                mPartial += c;
            }
        }
    }
    std::vector<std::string> TakeLines() {
        std::vector<std::string> out;
        out.swap(Lines);
        return out;
    }
    const std::string& Partial() const { return mPartial; }

    std::vector<std::string> Lines;
    int Writes = 0;

private:
    std::string mPartial;
};

class SimFixture : public ::testing::Test {
protected:
    SimFixture() : Link(Chain) {
        Link.Received.Connect([this](const std::string& bytes) { Client.Take(bytes); });
    }
    void TearDown() override { EXPECT_EQ(Link.Counters().Faults, 0u); }

    // Sends one line and lets the virtual clock run long enough for the answer.
    std::vector<std::string> Ask(const std::string& line, platform::Milliseconds wait = 5) {
        Client.TakeLines();
        Link.Write(line + "\r");
        Virtual().Advance(wait);
        return Client.TakeLines();
    }
    std::string AskOne(const std::string& line) {
        auto lines = Ask(line);
        return lines.size() == 1 ? lines.front() : "<" + std::to_string(lines.size()) + " lines>";
    }

    devsim::SimChain Chain;
    devsim::SimLink Link;
    LineCollector Client;
};

} // namespace mwtest
