// The logic pins' reports: a change of the states while the reports are on, and the moving pins.

#include <gtest/gtest.h>

#include "SimFixture.h"

using namespace devsim;
using mwtest::SimFixture;
using mwtest::Virtual;

namespace {

class PinReportTest : public SimFixture {
protected:
    void SetUp() override {
        Device = &Chain.Add(Model::DQ5790, 3);
        Chain.SetReportInterval(200);
    }
    // Lines already received are dropped first, so the result holds only what came while the
    // virtual clock moved by ms. With the interval of 200 set above, 400 ms spans two reports.
    std::vector<std::string> During(platform::Milliseconds ms) {
        Client.TakeLines();
        Virtual().Advance(ms);
        return Client.TakeLines();
    }
    Dq57xxDevice* Device = nullptr;
};

} // namespace

TEST_F(PinReportTest, ChangesAreReportedWhileEnabledOnly) {
    // Changed while reports are off; switching them on below must not bring this change out late.
    Device->SetLogicInputStates(std::string(23, '0') + "1");
    EXPECT_TRUE(During(400).empty()) << "reports off";
    Ask("F03LIEN1");
    Ask("F03LOEN1");
    EXPECT_TRUE(During(400).empty()) << "no change since";
    Device->SetLogicInputStates("1" + std::string(23, '0'));
    // The strings carry one character for each pin: 24 inputs, and 2 + 18 = 20 outputs.
    Device->SetLogicOutputStates("01" + std::string(18, '0'));
    const auto lines = During(200);
    EXPECT_EQ(lines, (std::vector<std::string>{"F03LI*1" + std::string(23, '0'), "F03LO*01" + std::string(18, '0')}));
    EXPECT_TRUE(During(400).empty()) << "once per change";
    Ask("F03LIEN0");
    Ask("F03LOEN0");
    Device->SetLogicInputStates(std::string(24, '1'));
    EXPECT_TRUE(During(400).empty());
}

TEST_F(PinReportTest, MovingPinsChangeOnceASecond) {
    Device->SetMovingPins(true, 1);
    Ask("F03LIEN1");
    std::vector<std::string> inputs;
    for (const auto& line : During(3000))
        if (line.rfind("F03LI*", 0) == 0) inputs.push_back(line);
    // Three seconds should give about three changes; the margin of one allows for where the first
    // falls in the second.
    EXPECT_GE(inputs.size(), 2u);
    EXPECT_LE(inputs.size(), 4u);
    for (std::size_t i = 1; i < inputs.size(); ++i) EXPECT_NE(inputs[i], inputs[i - 1]);
}
