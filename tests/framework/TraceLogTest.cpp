// The trace log: masks, the line layout byte for byte, and the file's life cycle.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "tests/support/TempFolders.h"
#include "support/FileText.h"
#include "framework/MDebug.h"
#include "platform/runtime/Paths.h"
#include "platform/system/Clock.h"
#include "platform/system/Folders.h"
#include "platform/system/VirtualClock.h"

namespace mwtest {
namespace {

class TraceLog : public ::testing::Test {
protected:
    void SetUp() override {
        // A pinned wall time makes whole lines comparable. Month, day and hour have a single digit
        // to show that they are written without leading zeros.
        static_cast<platform::VirtualClock&>(platform::Clock()).SetWallTime({2024, 3, 7, 9, 5, 3, 0});
        file = Folders().Root() / "trace.log";
    }
    // The log file and the level outlast a single test, so the file is closed and the level ends
    // at 0. Otherwise the next test would start with this one's open file.
    void TearDown() override {
        SetLogLevel(1);
        CloseLogFile();
        SetLogLevel(0);
    }
    // The mask comes first, because opening with logging off creates no file. The ASSERT leaves
    // only this helper when it fails; the calling test goes on.
    void Open(std::int32_t mask) {
        SetLogLevel(mask);
        ASSERT_TRUE(OpenLogFile(vb::FromPath(file)));
    }
    std::filesystem::path file;
};

// Level 4, "CDeviceChain" and "QueryBaudSetting()" with a pinned date, as the callers write them.
const char* const kDeviceChainLine =
    "|   4 | 3/7/2024 | 9:05:03 |        CDeviceChain |                      QueryBaudSetting() | Starting\r\n";

// A line is written when mask & level equals level. Against mask 3, level 5 keeps only bit 1 and
// is dropped, and level 4 keeps nothing. Level 0 asks for no bits and so passes.
TEST_F(TraceLog, LinesAtAMaskThatHasAllTheirBitsAreWrittenOthersNot) {
    Open(3);
    WriteLog(1, "Global", "Main()", "***** Application starting... *****");
    WriteLog(2, "CProject", "Autoscan()", "Starting autoscan...");
    WriteLog(3, "CProject", "Autoscan()", "both bits");
    WriteLog(4, "CDeviceChain", "QueryBaudSetting()", "Starting");
    WriteLog(5, "CDeviceChain", "QueryBaudSetting()", "one bit missing");
    WriteLog(0, "Global", "Main()", "level 0");
    EXPECT_EQ(mwtest::ReadWholeFile(file),
              "|   1 | 3/7/2024 | 9:05:03 |              Global |                                  Main() | "
              "***** Application starting... *****\r\n"
              "|   2 | 3/7/2024 | 9:05:03 |            CProject |                              Autoscan() | "
              "Starting autoscan...\r\n"
              "|   3 | 3/7/2024 | 9:05:03 |            CProject |                              Autoscan() | both bits\r\n"
              "|   0 | 3/7/2024 | 9:05:03 |              Global |                                  Main() | level 0\r\n");
}

// The columns are right-aligned: 4 characters for the level, 20 for the class and 40 for the
// method. Date and time are not padded.
TEST_F(TraceLog, TheLayoutMatchesTheCallersColumns) {
    Open(4);
    WriteLog(4, "CDeviceChain", "QueryBaudSetting()", "Starting");
    // Advance takes milliseconds. 14 hours 54 minutes after 9:05:03 is 23:59:03 on the same day,
    // so only the time differs between the lines.
    static_cast<platform::VirtualClock&>(platform::Clock()).Advance((14 * 3600 + 54 * 60) * 1000);
    WriteLog(4, "CDeviceChain", "QueryBaudSetting()", "Starting");
    std::string afternoon = kDeviceChainLine;
    // Seven characters are replaced by eight, so the rest of the line shifts by one: the later
    // hour has two digits.
    afternoon.replace(afternoon.find("9:05:03"), 7, "23:59:03");
    EXPECT_EQ(mwtest::ReadWholeFile(file), std::string(kDeviceChainLine) + afternoon);
}

// The widths are minimums. A longer class name is not cut but pushes the following columns to the
// right, and a line break inside a message is written unchanged, without a new prefix.
TEST_F(TraceLog, WideLevelsNamesAndMultiLineMessagesStandAsTheyAre) {
    Open(16 | 8);
    WriteLog(16, "ITransport", "Receive()", "line one\r\nline two");
    WriteLog(8, "AClassNameLongerThanTwentyChars", "P()", "m");
    EXPECT_EQ(mwtest::ReadWholeFile(file),
              "|  16 | 3/7/2024 | 9:05:03 |          ITransport |                               Receive() | "
              "line one\r\nline two\r\n"
              "|   8 | 3/7/2024 | 9:05:03 |AClassNameLongerThanTwentyChars |                                     P() | m\r\n");
}

// An empty message drops the whole prefix and leaves just the line end. The last five characters
// are the asterisk of the line before, its line end and the empty line.
TEST_F(TraceLog, AnEmptyMessageWritesAnEmptyLine) {
    Open(1);
    WriteLog(1, "CApplication", "Destroy()", "***** Application terminating *****");
    WriteLog(1, "CApplication", "Destroy()", "");
    std::string text = mwtest::ReadWholeFile(file);
    EXPECT_EQ(text.substr(text.size() - 5), "*\r\n\r\n");
}

// The error text is built as "Error: ", the number, a dash and the description, and then goes
// through the normal layout.
TEST_F(TraceLog, ErrorLinesCarryNumberAndDescriptionAtLevelOne) {
    Open(1);
    LogError("Global", "GetFolderName()", 53, "File not found");
    EXPECT_EQ(mwtest::ReadWholeFile(file), "|   1 | 3/7/2024 | 9:05:03 |              Global |                         GetFolderName() | "
                             "Error: 53 - File not found\r\n");
}

// Both 0 and -1 mean off, although -1 has all bits set and would pass any level by the mask test
// alone. Opening still returns true: having nothing to do is no failure.
TEST_F(TraceLog, WithLoggingOffNothingIsOpenedOrWritten) {
    for (std::int32_t mask : {0, -1}) {
        SetLogLevel(mask);
        EXPECT_TRUE(OpenLogFile(vb::FromPath(file)));
        WriteLog(0, "Global", "Main()", "x");
        EXPECT_FALSE(LogFileOpen());
        EXPECT_FALSE(std::filesystem::exists(file));
    }
}

TEST_F(TraceLog, AnExistingLogIsAppendedToAndASecondOpenChangesNothing) {
    {
        // The block closes the stream, so the old text is on disk before the log opens the same
        // file.
        std::ofstream old(file, std::ios::binary);
        old << "earlier run\r\n";
    }
    Open(1);
    auto other = Folders().Root() / "other.log";
    // While a log is open a further open reports success but keeps the first file, and the other
    // path is never created.
    EXPECT_TRUE(OpenLogFile(vb::FromPath(other)));
    WriteLog(1, "Global", "Main()", "");
    EXPECT_EQ(mwtest::ReadWholeFile(file), "earlier run\r\n\r\n");
    EXPECT_FALSE(std::filesystem::exists(other));
}

TEST_F(TraceLog, AFileThatCannotBeOpenedLeavesLoggingWithoutFile) {
    SetLogLevel(1);
    {
        // A plain file where the path needs a folder makes opening fail whatever the user's rights
        // are.
        std::ofstream blocker(Folders().Root() / "not-a-folder");
    }
    EXPECT_FALSE(OpenLogFile(vb::FromPath(Folders().Root() / "not-a-folder" / "mw.log")));
    EXPECT_FALSE(LogFileOpen());
    // Writing without an open file must be harmless, since callers do not check whether the log
    // could be opened.
    WriteLog(1, "Global", "Main()", "dropped");
}

// The level is still 1 after closing, so it is the missing file that stops the late line. The file
// holds only the line end of the first, empty message.
TEST_F(TraceLog, AfterCloseNothingIsWritten) {
    Open(1);
    WriteLog(1, "Global", "Main()", "");
    CloseLogFile();
    WriteLog(1, "Global", "Main()", "late");
    EXPECT_EQ(mwtest::ReadWholeFile(file), "\r\n");
}

TEST_F(TraceLog, TheDefaultFileLiesInTheStateFolderAndOnlyItsOwnerMayReadIt) {
    SetLogLevel(1);
    // An empty path selects the default file, mw.log in the state folder.
    ASSERT_TRUE(OpenLogFile(""));
    WriteLog(1, "Global", "Main()", "");
    auto expected = platform::StateFolder() / "mw.log";
    EXPECT_EQ(DefaultLogFile(), vb::FromPath(expected));
    struct stat info {};
    ASSERT_EQ(::stat(expected.c_str(), &info), 0);
    // Masking with 0777 strips the file type from the mode. 0600 leaves reading and writing to the
    // owner and nothing to group and others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(mwtest::ReadWholeFile(expected), "\r\n");
}

} // namespace
} // namespace mwtest
