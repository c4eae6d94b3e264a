// Reports that the devices send on the clock, and lines sent on order.

#include <gtest/gtest.h>

#include <set>

#include "SimFixture.h"

using namespace devsim;
using mwtest::SimFixture;
using mwtest::Virtual;

namespace {

class ReportTest : public SimFixture {
protected:
    void SetUp() override {
        Device = &Chain.Add(Model::DQ5790, 3);
        Chain.SetReportInterval(200);
    }
    std::vector<std::string> During(platform::Milliseconds ms) {
        Client.TakeLines();
        Virtual().Advance(ms);
        return Client.TakeLines();
    }
    Dq57xxDevice* Device = nullptr;
};

} // namespace

TEST_F(ReportTest, LevelDataCarriesTheSelectedSlotsAtEveryInterval) {
    Ask("F03BLINFO" + std::string(50, '1'));
    Ask("F03BLAUTO1");
    auto lines = During(600);
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& l : lines) {
        EXPECT_EQ(l.substr(0, 9), "F03BLDATA");
        EXPECT_EQ(l.size(), 9u + 50u);
    }

    std::string select(50, '0');
    select[0] = select[49] = '1';
    Device->SetLevel(49, -5);
    Ask("F03BLINFO" + select);
    lines = During(200);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], std::string("F03BLDATA") + char(112) + char(127));

    Ask("F03BLAUTO0");
    EXPECT_TRUE(During(1000).empty());
    // An idle chain leaves nothing on the clock, so a wait without a limit cannot run on for ever.
    EXPECT_EQ(Virtual().ActiveTimerCount(), 0);
}

TEST_F(ReportTest, GatesAndLoadAreReportedOnlyWhenTheyChange) {
    Ask("F03GATEEN1");
    Ask("F03DSPAUTO1");
    EXPECT_TRUE(During(400).empty());
    Device->SetGate("3", true);
    Device->SetDspLoad(42);
    EXPECT_EQ(During(200), (std::vector<std::string>{"F03GATE*00100000", "F03DSPLOAD42"}));
    Device->SetGate("3", true);  // no change
    EXPECT_TRUE(During(400).empty());
    Device->SetCameraGate("1", true);  // camera gates are off
    EXPECT_TRUE(During(200).empty());
    EXPECT_EQ(AskOne("F03GATE3?"), "F03GATE31");
    EXPECT_EQ(AskOne("F03GATE3" "1"), "F03ERROR#002");  // gates are the device's to move
}

TEST_F(ReportTest, LinesOnOrder) {
    Chain.SendUnsolicited(0, "IRREST*");
    Link.SendLine("F03RESETF");
    EXPECT_EQ(During(5), (std::vector<std::string>{"F03IRREST*", "F03RESETF"}));
    Device->SetLogicInputStates("1" + std::string(23, '0'));
    EXPECT_EQ(AskOne("F03LI*?"), "F03LI*1" + std::string(23, '0'));
    EXPECT_EQ(AskOne("F03BLDATA?"), "F03BLDATA");  // nothing selected
}

TEST_F(ReportTest, MovingLevelsChangeEveryPointAndTheGatesInAFixedPatternOfTheSeed) {
    Ask("F03BLINFO" + std::string(50, '1'));
    Ask("F03BLAUTO1");
    Ask("F03GATEEN1");
    // Without the option levels stay where they were set.
    auto still = During(400);
    ASSERT_EQ(still.size(), 2u);
    EXPECT_EQ(still[0], still[1]);

    auto run = [&](unsigned seed) {
        Device->SetMovingLevels(true, seed);
        std::vector<std::string> lines = During(4000);
        Device->SetMovingLevels(false);
        return lines;
    };
    const auto first = run(1);
    std::vector<std::string> levels;
    bool gateReported = false;
    for (const auto& l : first) {
        if (l.rfind("F03BLDATA", 0) == 0) levels.push_back(l);
        if (l.rfind("F03GATE*", 0) == 0) gateReported = true;
    }
    ASSERT_EQ(levels.size(), 20u);
    EXPECT_TRUE(gateReported);
    // Every point takes more than one value over the run, and the line keeps its length.
    for (std::size_t slot = 0; slot < 50; ++slot) {
        std::set<char> seen;
        for (const auto& l : levels) {
            ASSERT_EQ(l.size(), 59u);
            seen.insert(l[9 + slot]);
        }
        EXPECT_GT(seen.size(), 1u) << slot;
    }
    // The echo-canceller states stay in 0 to 3 (the last 8 points of a DQ5790).
    for (const auto& l : levels)
        for (std::size_t slot = 42; slot < 50; ++slot) {
            const int state = static_cast<unsigned char>(l[9 + slot]) - 132;
            EXPECT_GE(state, 0);
            EXPECT_LE(state, 3);
        }
    // The same seed gives the same run; another seed another.
    Ask("F03GATEEN0");
    Ask("F03GATEEN1");
    EXPECT_EQ(run(1), first);
    EXPECT_NE(run(2), first);
}
