/*
 * Pins how upload messages, progress and failures are delivered to either of two places: the log
 * object passed in, or standard output when that pointer is null. The log object gets converted
 * line ends, whole percentages and a failure notice, while the console gets its text as formatted.
 * RecordingLog keeps lines and notices apart, so each can be checked alone.
 */
#include <gtest/gtest.h>

#include "RecordingLog.h"
#include "uploader/UploadLog.h"

namespace {

TEST(UploadLogTest, LineFeedsBecomeWhatTheLogBoxShows) {
    // A pair of line feeds becomes CR LF and a lone one becomes CR, paired from the left: three
    // give CR LF CR. A CR already in the text stays.
    const std::pair<const char*, const char*> cases[] = {
        {"Querying devices...\n", "Querying devices...\r"},
        {"1 device detected.\n\n", "1 device detected.\r\n"},
        {"three\n\n\n", "three\r\n\r"},
        {"a\nb\n", "a\rb\r"},
        {"no line end", "no line end"},
        {"version 2.1\r\n\n", "version 2.1\r\r\n"},
    };
    for (auto [in, out] : cases) EXPECT_EQ(ConvertLineEnds(in), out) << in;
}

TEST(UploadLogTest, WindowGetsConvertedLinesAndNoEmptyOnes) {
    mwtest::RecordingLog log;
    LogMessage(&log, "%i devices detected.\n\n", 2);
    LogMessage(&log, "%s", "");
    LogMessage(&log, nullptr);
    auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Text, "2 devices detected.\r\n");
}

TEST(UploadLogTest, LinesAreCutAt255Characters) {
    mwtest::RecordingLog log;
    LogMessage(&log, "%s", std::string(300, 'x').c_str());
    EXPECT_EQ(log.Lines().at(0).Text, std::string(255, 'x'));
}

TEST(UploadLogTest, ConsoleGetsLinesAndProgressAsFormatted) {
    testing::internal::CaptureStdout();
    LogMessage(nullptr, "Programming...\n\n");
    LogMessage(nullptr, "%s", "");
    ReportProgress(nullptr, 40.0);
    ReportProgress(nullptr, 99.96);
    EXPECT_EQ(ReportFailure(nullptr, 3), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Programming...\n\nSending Data:   40.0%\rSending Data:  100.0%\r");
}

TEST(UploadLogTest, WindowGetsTruncatedProgressAndTheFailureCode) {
    mwtest::RecordingLog log;
    ReportProgress(&log, 79.99);
    EXPECT_EQ(ReportFailure(&log, 2), 0);
    auto n = log.Notices();
    ASSERT_EQ(n.size(), 2u);
    EXPECT_EQ(n[0].Message, WM_UPLOAD_PROGRESS);
    // The log object gets 79.99 cut to 79, whereas the console rounds 99.96 to 100.0.
    EXPECT_EQ(n[0].Param, 79);
    EXPECT_EQ(n[1].Message, WM_UPLOAD_FAILED);
    EXPECT_EQ(n[1].Param, 2);
}

} // namespace
