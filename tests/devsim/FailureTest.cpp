// Failures ordered per word, line or every line; the link's own faults; pacing.

#include <gtest/gtest.h>

#include "SimFixture.h"

using namespace devsim;
using mwtest::SimFixture;
using mwtest::Virtual;

namespace {

class FailureTest : public SimFixture {
protected:
    void SetUp() override {
        Chain.SetReportInterval(0);
        Device = &Chain.Add(Model::DQ5790, 3);
    }
    Dq57xxDevice* Device = nullptr;
};

} // namespace

TEST_F(FailureTest, OneRowPerMode) {
    struct Row {
        const char* Name;
        FailureRule Rule;
        const char* Send;
        std::vector<std::string> Expect;
    };
    auto with = [](FailureRule r, char byte, std::string text) {
        r.Byte = byte;
        r.Text = std::move(text);
        return r;
    };
    const std::string list12 = std::string(12, char(132));
    const Row rows[] = {
        {"no answer", FailurePlan::ForLine("F03GAINI3?", Failure::NoAnswer), "F03GAINI3?", {}},
        {"error", FailurePlan::ForWord("GAINI", Failure::Error, 60), "F03GAINI3-5", {"F03ERROR#060"}},
        {"changed byte", with(FailurePlan::ForWord("GAINI", Failure::ChangeByte, 5), 'X', ""), "F03GAINI3?", {"F03GXINI30"}},
        {"cut", FailurePlan::ForWord("GAINI", Failure::CutAfter, 6), "F03GAINI3?", {"F03GAI"}},
        {"short list", FailurePlan::ForWord("GAINI", Failure::ShortList, 2), "F03GAINI*?", {"F03GAINI*" + list12.substr(2)}},
        {"wrong address", with(FailurePlan::ForEveryLine(Failure::WrongAddress), ' ', "F07"), "F03GAINI3?", {"F07GAINI30"}},
        {"twice", FailurePlan::ForWord("GAINI", Failure::Twice), "F03GAINI3?", {"F03GAINI30", "F03GAINI30"}},
        {"unsolicited first", with(FailurePlan::ForWord("GAINI", Failure::UnsolicitedBefore), ' ', "F03IRREST*"), "F03GAINI3?",
         {"F03IRREST*", "F03GAINI30"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.Name);
        Link.Failures().Clear();
        Link.Failures().Add(r.Rule);
        EXPECT_EQ(Ask(r.Send), r.Expect);
    }
    // The refused set changed nothing; the line that got no answer was still counted.
    EXPECT_EQ(Device->Get("GAINI3"), "0");
    EXPECT_EQ(Link.Counters().Line("F03GAINI3?"), 6);
    EXPECT_EQ(Link.Counters().Word("GAINI"), 8);
}

TEST_F(FailureTest, LateAndSplitAnswersOnTheClock) {
    Link.Failures().Add(FailurePlan::ForWord("GAINI", Failure::Late, 300));
    EXPECT_TRUE(Ask("F03GAINI3?", 299).empty());
    Virtual().Advance(1);
    EXPECT_EQ(Client.TakeLines(), std::vector<std::string>{"F03GAINI30"});

    Link.Failures().Clear();
    FailureRule split = FailurePlan::ForWord("PING", Failure::Split, 4);
    split.Gap = 50;
    Link.Failures().Add(split);
    Client.Writes = 0;
    EXPECT_TRUE(Ask("F03PING", 49).empty());
    EXPECT_EQ(Client.Partial(), "F03P");
    Virtual().Advance(1);
    EXPECT_EQ(Client.TakeLines(), std::vector<std::string>{"F03PONG"});
    EXPECT_EQ(Client.Writes, 2);
}

TEST_F(FailureTest, OccurrencesCountRepeats) {
    // Answers only from the third try on.
    Link.Failures().Add(FailurePlan::ForLine("F03SWVER?", Failure::NoAnswer) | First(2));
    Link.Failures().Add(FailurePlan::ForWord("PING", Failure::NoAnswer) | EveryKth(2));
    Link.Failures().Add(FailurePlan::ForWord("FLOW", Failure::Error, 2) | From(2));
    std::vector<size_t> swver, ping, flow;
    for (int i = 0; i < 4; ++i) {
        swver.push_back(Ask("F03SWVER?").size());
        ping.push_back(Ask("F03PING").size());
        flow.push_back(Ask("F03FLOW?") == std::vector<std::string>{"F03FLOW0"});
    }
    EXPECT_EQ(swver, (std::vector<size_t>{0, 0, 1, 1}));
    EXPECT_EQ(ping, (std::vector<size_t>{1, 0, 1, 0}));
    EXPECT_EQ(flow, (std::vector<size_t>{1, 0, 0, 0}));
    EXPECT_EQ(Link.Counters().Line("F03SWVER?"), 4);
}

TEST_F(FailureTest, DeafMuteAndStall) {
    Link.SetDeaf(true);
    EXPECT_TRUE(Ask("F03GAINI3-7").empty());
    EXPECT_EQ(Device->Get("GAINI3"), "0");
    EXPECT_EQ(Link.Counters().LinesReceived(), 0);
    EXPECT_EQ(Link.Counters().BytesReceived, 12u);
    Link.SetDeaf(false);
    Link.SetMute(true);
    EXPECT_TRUE(Ask("F03GAINI3-7").empty());
    EXPECT_EQ(Device->Get("GAINI3"), "-7");
    Link.SetMute(false);

    Link.Stall(1000);
    Link.Write("F03GAINI3-8\r");
    Link.Write("F03GAINI3?\r");
    Virtual().Advance(999);
    EXPECT_TRUE(Client.TakeLines().empty());
    EXPECT_EQ(Device->Get("GAINI3"), "-7");
    Virtual().Advance(1);
    EXPECT_EQ(Client.TakeLines(), (std::vector<std::string>{"F03GAINI3-8", "F03GAINI3-8"}));
}

TEST_F(FailureTest, SeededLossIsReproducible) {
    auto run = [&](std::uint32_t seed) {
        SimChain chain;
        chain.SetReportInterval(0);
        chain.Add(Model::DQ5790, 3);
        SimLink link(chain);
        std::vector<std::string> got;
        mwtest::LineCollector c;
        link.Received.Connect([&](const std::string& b) { c.Take(b); });
        link.SetLoss(0.3, 0.3, seed);
        for (int i = 0; i < 40; ++i) link.Write("F03GAINI" + std::to_string(1 + i % 8) + "?\r");
        Virtual().Advance(10);
        return std::make_pair(c.TakeLines(), link.Counters().LinesLost);
    };
    const auto a = run(7), b = run(7), c = run(8);
    EXPECT_EQ(a, b);
    EXPECT_NE(a.first, c.first);
    EXPECT_GT(a.second, 0u);
    EXPECT_LT(a.first.size(), 40u);
}

TEST_F(FailureTest, PacingCostsWireTimeAndFollowsTheNewSpeed) {
    Link.SetPacing(true);
    // "F03GAINI3?" and CR in, "F03GAINI30" and CR out: 22 bytes of 10 bit times at 9,600 baud.
    EXPECT_TRUE(Ask("F03GAINI3?", 22).empty());
    Virtual().Advance(1);
    EXPECT_EQ(Client.TakeLines(), std::vector<std::string>{"F03GAINI30"});

    // The answer to "BAUD" still goes at the old speed; what follows goes at the new one.
    EXPECT_EQ(Ask("F03BAUD38400", 40), std::vector<std::string>{"F03BAUD38400"});
    EXPECT_EQ(Link.LineBaud(), 38400);
    EXPECT_EQ(Ask("F03GAINI3?", 6), std::vector<std::string>{"F03GAINI30"});
    EXPECT_EQ(Link.Counters().Traffic().back().Line, "F03GAINI30");
}

// Garbling spoils lines at the seed's rate: flipped bytes stay printable and keep the line's length, a cut
// line is a beginning of the line, every line keeps its end, and the same seed spoils the same lines. On
// the input a garbled request reaches the device spoilt (or, with its address spoilt, no device at all).
TEST_F(FailureTest, SeededGarblingFlipsOrCutsLinesAndIsReproducible) {
    auto run = [&](std::uint32_t seed, bool input) {
        SimChain chain;
        chain.SetReportInterval(0);
        chain.Add(Model::DQ5790, 3);
        SimLink link(chain);
        mwtest::LineCollector c;
        link.Received.Connect([&](const std::string& b) { c.Take(b); });
        link.SetGarble(input ? 0.3 : 0, input ? 0 : 0.3, seed);
        for (int i = 0; i < 60; ++i) link.Write("F03GAINI" + std::to_string(1 + i % 8) + "?\r");
        Virtual().Advance(10);
        EXPECT_TRUE(c.Partial().empty()) << "every line keeps its line end";
        return std::make_pair(c.TakeLines(), link.Counters().LinesGarbled);
    };
    const auto a = run(5, false), b = run(5, false), other = run(6, false);
    EXPECT_EQ(a, b);
    EXPECT_NE(a.first, other.first);
    ASSERT_EQ(a.first.size(), 60u) << "garbling loses no line";
    EXPECT_GT(a.second, 5u);
    EXPECT_LT(a.second, 35u);
    int flipped = 0, cut = 0;
    for (int i = 0; i < 60; ++i) {
        const std::string clean = "F03GAINI" + std::to_string(1 + i % 8) + "0";
        const std::string& got = a.first[static_cast<std::size_t>(i)];
        if (got == clean) continue;
        for (char ch : got) EXPECT_TRUE(ch >= 0x21 && ch <= 0x7E) << got;
        if (got.size() == clean.size()) ++flipped;
        else if (got.size() < clean.size() && clean.rfind(got, 0) == 0) ++cut;
        else ADD_FAILURE() << "neither flipped nor cut: " << got;
    }
    EXPECT_EQ(static_cast<std::uint64_t>(flipped + cut), a.second);
    EXPECT_GT(flipped, 0);
    EXPECT_GT(cut, 0);
    // On the input the requests are spoilt before the device hears them: it answers fewer or other lines.
    const auto in = run(5, true);
    EXPECT_GT(in.second, 5u);
    EXPECT_NE(in.first, a.first);
}

// A link told to drop after n lines hears the n-th and nothing after, answers nothing more and says so
// once; chatter sends the devices' versions in turn, unasked.
TEST_F(FailureTest, DropAfterLinesKillsTheLinkAndChatterAnswersNothing) {
    int dropped = 0;
    Link.Dropped.Connect([&] { ++dropped; });
    Link.DropAfterLines(3);
    EXPECT_EQ(Ask("F03GAINI1?"), std::vector<std::string>{"F03GAINI10"});
    EXPECT_EQ(Ask("F03GAINI2?"), std::vector<std::string>{"F03GAINI20"});
    EXPECT_TRUE(Ask("F03GAINI3-5").empty());
    EXPECT_TRUE(Ask("F03GAINI4?").empty());
    EXPECT_EQ(dropped, 1);
    EXPECT_EQ(Device->Get("GAINI3"), "0") << "the line that found the link dead reached no device";

    SimChain chain;
    chain.SetReportInterval(0);
    chain.Add(Model::DQ5790, 0, "2.4.0.1");
    chain.Add(Model::DQ5705, 1, "2.5.0.0");
    SimLink link(chain);
    mwtest::LineCollector c;
    link.Received.Connect([&](const std::string& b) { c.Take(b); });
    link.SetChatter(100);
    Virtual().Advance(450);
    const auto lines = c.TakeLines();
    EXPECT_EQ(lines, (std::vector<std::string>{"F00SWVER2.4.0.1", "T01SWVER2.5.0.0", "F00SWVER2.4.0.1",
                                                "T01SWVER2.5.0.0"}));
    link.SetChatter(0);
    Virtual().Advance(500);
    EXPECT_TRUE(c.TakeLines().empty());

    // Level and gate reports as the devices hold them: what a client takes in keeps its view true.
    const std::string level = "F00" + chain.Device(0).LevelLine();
    link.SetChatter(100, SimLink::ChatterKind::Levels);
    Virtual().Advance(250);
    EXPECT_EQ(c.TakeLines(), (std::vector<std::string>{level, "T01" + chain.Device(1).LevelLine()}));
    link.SetChatter(0);
    Virtual().Advance(300);
    c.TakeLines();
    const auto asked = [&](const std::string& question) {
        std::vector<std::string> out;
        for (const auto& reply : chain.Handle(question))
            for (const auto& line : reply.Response.Lines) out.push_back(line);
        return out;
    };
    const auto gates = asked("F00GATE*?");
    ASSERT_EQ(gates.size(), 1u);
    EXPECT_EQ(gates.front().rfind("F00GATE*", 0), 0u);
    link.SetChatter(100, SimLink::ChatterKind::Gates);
    Virtual().Advance(150);
    EXPECT_EQ(c.TakeLines(), gates);
    link.SetChatter(0);
}
