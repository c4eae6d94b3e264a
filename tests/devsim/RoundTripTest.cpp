// Properties that hold for every model: what a device dumps it also takes back as commands, no line it sends
// can end or break a line early, and no received line, however malformed, goes unanswered or trips the
// simulator.

#include <gtest/gtest.h>

#include "SimFixture.h"
#include "tools/devsim/WordTable.h"

using namespace devsim;

namespace {

// Works on its own copy of the lines. Searching backwards from position 0 is a test for a prefix,
// so a line with either word further on is kept.
std::vector<std::string> WithoutPresetsAndMacros(std::vector<std::string> lines) {
    std::erase_if(lines, [](const std::string& l) { return l.rfind("PRESETL", 0) == 0 || l.rfind("MACROL", 0) == 0; });
    return lines;
}

} // namespace

// A seeded source is dumped line by line into a fresh target of the same model and number, and
// then the two stores are compared. Both dump styles must rebuild the same store.
TEST(RoundTripTest, DumpLinesAreCommandsThatRebuildTheStore) {
    for (const auto& profile : AllProfiles()) {
        for (bool allForms : {false, true}) {
            SCOPED_TRACE(profile.Name + (allForms ? " all-channel forms" : " single forms"));
            Dq57xxDevice source(profile, 2);
            source.Seed(11, 2, 3);
            source.Options().DumpAllForms = allForms;
            Dq57xxDevice target(profile, 2);
            std::vector<std::string> lines = source.SettingsLines();
            const auto labels = source.LabelLines();
            lines.insert(lines.end(), labels.begin(), labels.end());
            for (const auto& line : lines) {
                // The length 3 is needed: without it the string would stop at the zero byte and
                // that byte would go unchecked.
                ASSERT_EQ(line.find_first_of(std::string("\r\n\0", 3)), std::string::npos) << line;
                const Answer a = target.Handle(line);
                // Must stop the test on failure, since the next line reads the first answer.
                ASSERT_EQ(a.Lines.size(), 1u) << line;
                EXPECT_EQ(a.Lines[0].find("ERROR#"), std::string::npos) << line << " -> " << a.Lines[0];
            }
            EXPECT_EQ(WithoutPresetsAndMacros(target.SortedLines()), WithoutPresetsAndMacros(source.SortedLines()));
            // These presets are only checked for characters that would break a line; they are not
            // replayed into the target.
            for (int n = 16; n < 48; ++n)
                for (const auto& line : source.Preset(n))
                    EXPECT_EQ(line.find_first_of(std::string("\r\n\0", 3)), std::string::npos) << line;
        }
    }
}

// Joins each word of the table with each tail. One device takes all the lines for a model, so its
// state carries over from line to line, and words that would alter later answers have to be left
// out.
TEST(RoundTripTest, EveryWordWithOddFieldsGetsAnAnswer) {
    const std::vector<std::string> tails = {"", "?", "*?", "*", "*0", "x", "1", "1?", "1,", "1,?", "1,1,", "1,1,?",
                                            "1,1,1", "*,1,?", "1,*,?", "*,*,?", "99,?", "-", ",?", "0,?", "I1,?",
                                            "WB0,WM1,?", "SG,1,1", "16", "999999", "1,1,1,1,1,1,1,1"};
    for (const auto& profile : AllProfiles()) {
        SCOPED_TRACE(profile.Name);
        Dq57xxDevice device(profile, 1, "1.99.0.21");
        for (const auto& row : WordTable::Instance().Rows()) {
            for (const auto& tail : tails) {
                const std::string line = std::string(row.Word) + tail;
                // The lock words are skipped only where the tail starts with 1, so "NVLOCK?" would
                // still be sent, but ACKMOD, ERROR and BAUD are skipped with every tail.
                if (line == "NVINIT" || line.rfind("NVLOCK1", 0) == 0 || line.rfind("FPLOCK1", 0) == 0 ||
                    line.rfind("ACKMOD", 0) == 0 || line.rfind("ERROR", 0) == 0 || line.rfind("BAUD", 0) == 0)
                    continue;  // these change how the device answers
                Answer a;
                ASSERT_NO_THROW(a = device.Handle(line)) << line;
                // An error line counts as an answer here; only silence fails.
                EXPECT_FALSE(a.Lines.empty()) << line;
                for (const auto& l : a.Lines) EXPECT_EQ(l.find_first_of(std::string("\r\n\0", 3)), std::string::npos) << line;
            }
        }
    }
}
