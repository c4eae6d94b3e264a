// The spreadsheet writer byte by byte against the record layout of the format, and every file it writes
// opened by xlrd.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/system/Files.h"
#include "support/TempFolders.h"
#include "support/wizard/XlsCells.h"
#include "tests/support/WithoutPermissionOverride.h"
#include "wizard/CExcelFile.h"

namespace mwtest {
namespace {

namespace fs = std::filesystem;

// Builds a byte string from numbers, because a string literal converted to std::string would end
// at its first zero byte. Values have to lie between 0 and 255, as the cast keeps only the low
// byte.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += static_cast<char>(v);
    return out;
}

std::string Read(const fs::path& path) {
    std::string text;
    platform::ReadFile(path, text);
    return text;
}

// What CreateFile writes: the beginning of file (a worksheet), the code page, the format count and the 24
// formats.
constexpr std::size_t kHeaderSize = 396;
// A record is a two-byte code and a two-byte length, low byte first, followed by that many bytes
// of content. The end record is code 10 with length 0.
const std::string kEof = Bytes({10, 0, 0, 0});

class ExcelFileTest : public ::testing::Test {
protected:
    fs::path Path(const std::string& name) const { return Folders().Root() / name; }
};

TEST_F(ExcelFileTest, AnEmptyFileIs400BytesOfAWorksheetThatXlrdOpens) {
    const fs::path path = Path("empty.xls");
    CExcelFile sheet;
    ASSERT_EQ(sheet.CreateFile(path.string()), 0);
    EXPECT_EQ(sheet.CloseFile(), 0);
    const std::string bytes = Read(path);
    // The 396 bytes of the header plus the 4 bytes of the end record.
    ASSERT_EQ(bytes.size(), 400u);
    EXPECT_EQ(bytes.substr(0, 8), Bytes({9, 0, 4, 0, 2, 0, 16, 0}));
    // The texts' code page, Windows-1252.
    EXPECT_EQ(bytes.substr(8, 6), Bytes({66, 0, 2, 0, 0xE4, 0x04}));
    // The count says 23, and 24 formats follow: "General" first, "@" last.
    EXPECT_EQ(bytes.substr(14, 6), Bytes({31, 0, 2, 0, 23, 0}));
    EXPECT_EQ(bytes.substr(20, 12), Bytes({30, 0, 8, 0, 7}) + "General");
    // The last format takes 6 bytes: the code, the length 2, the text length 1 and the character
    // itself.
    EXPECT_EQ(bytes.substr(kHeaderSize - 6, 6), Bytes({30, 0, 2, 0, 1}) + "@");
    EXPECT_EQ(bytes.substr(kHeaderSize), kEof);
    const XlsSheet read = ReadXls(path.string());
    EXPECT_TRUE(read.Opened) << read.Error;
    EXPECT_TRUE(read.Cells.empty());
}

// One call (or a few) on a new file: its result and the bytes it adds between the formats and the end.
struct CallCase {
    // A Result other than 0 goes with an empty Added: a refused call must leave no partial record
    // behind. Calls without a result of their own are wrapped to give 0.
    const char* Name;
    std::function<std::int16_t(CExcelFile&)> Call;
    std::int16_t Result;
    std::string Added;
};

TEST_F(ExcelFileTest, EachCallAddsItsRecordOrNothingWithItsCode) {
    // A text cell stores its length in a single byte, so 255 characters is the longest text and
    // 256 is refused with code 6.
    const std::string text255(255, 'x'), text256(256, 'x');
    // A cell starts with its code and length, then row and column counted from 0, then three
    // attribute bytes. For the text of 255 the length bytes 7, 1 mean 263, which is 8 bytes of
    // row, column, attributes and text length plus the text.
    auto cell = [](std::initializer_list<int> head) { return Bytes(head); };
    // Rows and columns are passed from 1 and written from 0: row 40000 goes out as 39999, bytes
    // 0x3F and 0x9C. Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Font and
    // format share one byte, and 192 plus 64 no longer fits. Heights are stored in twentieths of a
    // point: 14 becomes 280, bytes 24 and 1. Font height 1639 would become 32780, beyond a signed
    // 16-bit number. An unknown value type such as 3 writes nothing and still reports 0.
    const std::vector<CallCase> cases = {
        {"text of 255", [&](CExcelFile& f) { return f.WriteValue(2, 0, 1, 0, 1, 1, text255); }, 0,
         cell({4, 0, 7, 1, 0, 0, 0, 0, 0, 0, 1, 255}) + text255},
        {"text of 256", [&](CExcelFile& f) { return f.WriteValue(2, 0, 1, 0, 1, 1, text256); }, 6, ""},
        {"empty text", [](CExcelFile& f) { return f.WriteValue(2, 64, 2, 0, 2, 3, ""); }, 0,
         cell({4, 0, 8, 0, 1, 0, 2, 0, 0, 64, 2, 0})},
        {"type 3", [](CExcelFile& f) { return f.WriteValue(3, 0, 0, 0, 1, 1, vb::Integer(5)); }, 0, ""},
        {"row 40000", [](CExcelFile& f) { return f.WriteValue(0, 0, 0, 0, 40000, 1, vb::Integer(7)); }, 0,
         cell({2, 0, 9, 0, 0x3F, 0x9C, 0, 0, 0, 0, 0, 7, 0})},
        {"2.5 rounds to 2", [](CExcelFile& f) { return f.WriteValue(0, 0, 0, 0, 1, 1, 2.5); }, 0,
         cell({2, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0})},
        {"3.5 rounds to 4", [](CExcelFile& f) { return f.WriteValue(0, 0, 0, 0, 1, 1, 3.5); }, 0,
         cell({2, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0})},
        {"40000 does not fit", [](CExcelFile& f) { return f.WriteValue(0, 0, 0, 0, 1, 1, vb::Long(40000)); }, 6, ""},
        // An integer cell is unsigned in the format: -6 goes out as the number -6.
        {"-6 as a number", [](CExcelFile& f) { return f.WriteValue(0, 0, 0, 0, 1, 1, vb::Integer(-6)); }, 0,
         cell({3, 0, 15, 0, 0, 0, 0, 0, 0, 0, 0}) + Bytes({0, 0, 0, 0, 0, 0, 0x18, 0xC0})},
        {"number 2.5", [](CExcelFile& f) { return f.WriteValue(1, 128, 3, 0, 1, 2, 2.5); }, 0,
         cell({3, 0, 15, 0, 0, 0, 1, 0, 0, 128, 3}) + Bytes({0, 0, 0, 0, 0, 0, 4, 0x40})},
        {"row 0", [](CExcelFile& f) { return f.WriteValue(2, 0, 0, 0, 0, 1, "a"); }, 6, ""},
        {"column 65537", [](CExcelFile& f) { return f.WriteValue(2, 0, 0, 0, 1, 65537, "a"); }, 6, ""},
        {"font and format over a byte", [](CExcelFile& f) { return f.WriteValue(2, 192, 0, 0, 1, 1, "a", 64); }, 6, ""},
        {"width 2, 2, 14", [](CExcelFile& f) { return f.SetColumnWidth(2, 2, 14); }, 0, Bytes({36, 0, 4, 0, 1, 1, 0, 14})},
        {"width of column 0", [](CExcelFile& f) { return f.SetColumnWidth(0, 2, 14); }, 6, ""},
        {"width 128", [](CExcelFile& f) { return f.SetColumnWidth(1, 1, 128); }, 6, ""},
        {"Arial 10 bold underlined", [](CExcelFile& f) { return f.SetFont("Arial", 10, 5); }, 0,
         Bytes({49, 0, 10, 0, 200, 0, 5, 0, 5}) + "Arial"},
        {"font height 1639", [](CExcelFile& f) { return f.SetFont("Arial", 1639, 0); }, 6, ""},
        {"grid lines", [](CExcelFile& f) { f.SetPrintGridLines(true); return std::int16_t(0); }, 0,
         Bytes({43, 0, 2, 0, 1, 0})},
        {"protection off", [](CExcelFile& f) { f.SetProtectSpreadsheet(false); return std::int16_t(0); }, 0,
         Bytes({18, 0, 2, 0, 0, 0})},
        {"left margin 0.5", [](CExcelFile& f) { return f.SetMargin(38, 0.5); }, 0,
         Bytes({38, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0xE0, 0x3F})},
        {"default row height 14", [](CExcelFile& f) { return f.SetDefaultRowHeight(14); }, 0, Bytes({37, 0, 2, 0, 24, 1})},
        {"row 3 of height 20", [](CExcelFile& f) { return f.SetRowHeight(3, 20); }, 0,
         Bytes({8, 0, 16, 0, 2, 0, 0, 0, 0, 1, 144, 1, 0, 0, 0, 0, 0, 0, 0, 0})},
        {"header", [](CExcelFile& f) { return f.SetHeader("Zones"); }, 0, Bytes({20, 0, 6, 0, 5}) + "Zones"},
        {"footer", [](CExcelFile& f) { return f.SetFooter(""); }, 0, Bytes({21, 0, 1, 0, 0})},
        {"page breaks at 30, 10, 20",
         [](CExcelFile& f) {
             // Three calls give one record with a count of 3 and the rows sorted and counted from
             // 0: 9, 19, 29. The breaks are therefore collected first and not written call by
             // call.
             f.InsertHorizPageBreak(30);
             f.InsertHorizPageBreak(10);
             return f.InsertHorizPageBreak(20);
         },
         0, Bytes({27, 0, 8, 0, 3, 0, 9, 0, 19, 0, 29, 0})},
        // The verifier of "test" is the published 0xCBEB; the key comes from the same published tables.
        {"password", [](CExcelFile& f) { return f.SetFilePassword("test"); }, 0,
         Bytes({47, 0, 4, 0}) + CExcelFile::MKI(static_cast<std::int16_t>(CExcelFile::PasswordKey("test"))) +
             Bytes({0xEB, 0xCB})},
    };
    for (const CallCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case reuses the same name, so CreateFile and CloseFile also have to replace the
        // file of the case before.
        const fs::path path = Path("call.xls");
        CExcelFile sheet;
        ASSERT_EQ(sheet.CreateFile(path.string()), 0);
        EXPECT_EQ(c.Call(sheet), c.Result);
        ASSERT_EQ(sheet.CloseFile(), 0);
        const std::string bytes = Read(path);
        // Guards the subtraction below: the size is unsigned and would wrap around for a file
        // shorter than header and end record.
        ASSERT_GE(bytes.size(), kHeaderSize + 4);
        EXPECT_EQ(bytes.substr(kHeaderSize, bytes.size() - kHeaderSize - 4), c.Added);
        EXPECT_EQ(bytes.substr(bytes.size() - 4), kEof);
        // xlrd reads at most 16384 rows of a file of this version, and takes a password as encryption.
        if (std::string(c.Name) != "password" && std::string(c.Name) != "row 40000") {
            const XlsSheet read = ReadXls(path.string());
            EXPECT_TRUE(read.Opened) << read.Error;
        }
    }
}

TEST_F(ExcelFileTest, XlrdReadsTheCellsBackWithTheirFonts) {
    const fs::path path = Path("cells.xls");
    CExcelFile sheet;
    ASSERT_EQ(sheet.CreateFile(path.string()), 0);
    // The order of these calls matters, because a cell refers to a font by position: 0, 64, 128
    // and 192 in the second argument of WriteValue pick the first to the fourth font. Style 1 is
    // bold and 5 is bold and underlined.
    sheet.SetFont("Arial", 10, 0);
    sheet.SetFont("Arial", 10, 1);
    sheet.SetFont("Arial", 8, 0);
    sheet.SetFont("Arial", 10, 5);
    EXPECT_EQ(sheet.WriteValue(0, 0, 0, 0, 1, 1, vb::Integer(-6)), 0);
    // The largest value a signed 16-bit integer holds.
    EXPECT_EQ(sheet.WriteValue(0, 64, 0, 0, 1, 2, vb::Integer(32767)), 0);
    // A single byte 0xE9, which is an accented e in Windows-1252. It comes back intact only if the
    // reader honours the code page record.
    EXPECT_EQ(sheet.WriteValue(2, 192, 1, 0, 2, 1, std::string("Caf\xE9")), 0);
    EXPECT_EQ(sheet.WriteValue(1, 128, 2, 0, 3, 1, 2.5), 0);
    ASSERT_EQ(sheet.CloseFile(), 0);
    const XlsSheet read = ReadXls(path.string());
    ASSERT_TRUE(read.Opened) << read.Error;
    ASSERT_TRUE(read.At(1, 1));
    EXPECT_EQ(read.At(1, 1)->Text, "-6");
    EXPECT_EQ(read.At(1, 2)->Text, "32767");
    EXPECT_TRUE(read.At(1, 2)->Bold);
    EXPECT_EQ(read.At(2, 1)->Text, "Caf\xE9");
    EXPECT_TRUE(read.At(2, 1)->Bold);
    EXPECT_TRUE(read.At(2, 1)->Underlined);
    EXPECT_EQ(read.At(3, 1)->Text, "2.5");
    // The third font has 8 points, stored as 160 twentieths.
    EXPECT_EQ(read.At(3, 1)->Height, 160);
}

// A writer that never had a file closes with 0, while one that was already closed answers 52.
// Neither the second close nor a late WriteValue may touch the finished file.
TEST_F(ExcelFileTest, CloseFileWithoutAFileDoesNothingAndASecondCloseIsAFileError) {
    CExcelFile never;
    EXPECT_EQ(never.CloseFile(), 0);
    const fs::path path = Path("twice.xls");
    CExcelFile sheet;
    ASSERT_EQ(sheet.CreateFile(path.string()), 0);
    EXPECT_EQ(sheet.CloseFile(), 0);
    const std::string bytes = Read(path);
    EXPECT_EQ(sheet.CloseFile(), 52);
    EXPECT_EQ(sheet.WriteValue(2, 0, 0, 0, 1, 1, "late"), 52);
    EXPECT_EQ(Read(path), bytes);
}

TEST_F(ExcelFileTest, AnOldFileStaysWholeUntilTheNewOneIsClosedAndAWriterDroppedEarlyLeavesNothing) {
    const fs::path path = Path("report.xls");
    ASSERT_TRUE(platform::AtomicWriteFile(path, "old report"));
    {
        // The inner scope destroys the writer without a CloseFile, as happens when an export is
        // abandoned halfway.
        CExcelFile sheet;
        ASSERT_EQ(sheet.CreateFile(path.string()), 0);
        EXPECT_EQ(sheet.WriteValue(2, 0, 0, 0, 1, 1, "half"), 0);
        EXPECT_EQ(Read(path), "old report") << "nothing reaches the name before CloseFile";
    }
    EXPECT_EQ(Read(path), "old report");
    std::size_t files = 0;
    // Adds 1 for each regular file. The expected total of 1 relies on the test's folder holding
    // nothing but the old report.
    for (const auto& entry : fs::directory_iterator(path.parent_path())) files += entry.is_regular_file();
    EXPECT_EQ(files, 1u) << "the temporary file went with the writer";

    // A completed run on the same name does replace the old report, with the 400 bytes of an empty
    // sheet.
    CExcelFile sheet;
    ASSERT_EQ(sheet.CreateFile(path.string()), 0);
    ASSERT_EQ(sheet.CloseFile(), 0);
    EXPECT_EQ(Read(path).size(), 400u);
}

TEST_F(ExcelFileTest, AFileThatCannotBeMadeGivesItsFileError) {
    CExcelFile missing;
    EXPECT_EQ(missing.CreateFile((Path("no-such-folder") / "x.xls").string()), 75);
    // After a failed CreateFile the writer has no open file, so a write reports 52 and does not
    // repeat the error of the creation.
    EXPECT_EQ(missing.WriteValue(2, 0, 0, 0, 1, 1, "a"), 52);
    // A process that may override file permissions, such as one run by root, could create the file
    // regardless. The check below runs only when that ability could be dropped.
    WithoutPermissionOverride asUser;
    if (asUser.Ok()) {
        const fs::path locked = Path("locked");
        fs::create_directories(locked);
        ::chmod(locked.c_str(), 0500);
        // Mode 0500 lets the owner list and enter the folder but not create files in it, which
        // gives 70 where a missing folder gives 75. The mode is set back to 0700 afterwards so
        // that the folder can be cleaned up.
        CExcelFile denied;
        EXPECT_EQ(denied.CreateFile((locked / "x.xls").string()), 70);
        ::chmod(locked.c_str(), 0700);
    }
}

}  // namespace
}  // namespace mwtest
