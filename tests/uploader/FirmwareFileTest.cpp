/*
 * Checks how a firmware file is read before an upload: the trailer at its end, the device kind its
 * code letter selects, and the word count, block count and block sums of the image in front of it.
 * The tests write files with a chosen image and trailer, run the readers on them and compare the
 * result, the log and the filled structure. The device kind table is shared, changeable state, so
 * the fixture resets it around each test. The last test feeds mutated files to two readers and
 * checks that their answers fit together.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/FileFuzz.h"
#include "tests/support/FirmwareFixtures.h"
#include "RecordingLog.h"
#include "uploader/DeviceKindTable.h"
#include "uploader/DQProg.h"
#include "uploader/DqbTrailer.h"
#include "uploader/FirmwareFile.h"
#include "uploader/UploadFlags.h"

namespace {

using mwtest::RecordingLog;
using mwtest::TrailerSpec;

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File Open(const std::filesystem::path& p) { return File(std::fopen(p.c_str(), "rb")); }

class FirmwareFileTest : public ::testing::Test {
protected:
    // One test below changes a row of the table. Resetting before and after keeps that change from
    // other tests, whatever order they run in.
    void SetUp() override { ResetDeviceKindTable(); }
    void TearDown() override { ResetDeviceKindTable(); }

    // Checks a file of image bytes and a trailer; returns the result with the one log line in line.
    int Check(const std::string& image, const TrailerSpec& spec, int& kind, std::string& line, char* buffer = nullptr) {
        auto path = mwtest::WriteFixture("check.dqb", image + mwtest::TrailerBytes(spec));
        auto f = Open(path);
        RecordingLog log;
        // A value from an earlier call must not pass for a result, so the kind is overwritten
        // before the reader runs.
        kind = -1;
        const int r = CheckDqbTrailer(f.get(), kind, buffer, 0, &log);
        auto lines = log.Lines();
        EXPECT_LE(lines.size(), 1u) << "one message at most";
        line = lines.empty() ? "" : lines[0].Text;
        return r;
    }

    int Analyze(const std::filesystem::path& path, int flags, FirmwareImage& image, RecordingLog& log) {
        auto f = Open(path);
        const int r = AnalyzeFirmwareFile(f.get(), image, flags, &log);
        if (r) {
            // An accepted file is handed back rewound, so whoever reads the image next needs no
            // seek of their own. After a refusal the position is not checked.
            EXPECT_EQ(std::ftell(f.get()), 0L) << "the stream is left at its start";
        }
        return r;
    }
};

// Spoil changes a fresh default trailer, which is valid by itself, so a refusal comes from that
// one change. The lambdas capture nothing and therefore convert to plain function pointers.
struct TrailerCase {
    const char* Name;
    void (*Spoil)(TrailerSpec&);
    const char* Message;  // empty: accepted
};

const TrailerCase kTrailerCases[] = {
    {"good", [](TrailerSpec&) {}, ""},
    {"long file type", [](TrailerSpec& s) { s.FileType = "KIRV Digital DQB File"; }, ""},
    {"short file type and six free bytes", [](TrailerSpec& s) { s.FileType = "Quorvix DQB File" "xyz\x01\x02\x03"; }, ""},
    {"other holder", [](TrailerSpec& s) { s.RightsHolder = "Copyright 1999, KIRV Digital"; }, ""},
    {"free bytes after the prefix", [](TrailerSpec& s) { s.RightsHolder = "Copyright " "\x01?!\xff z" "Quorvix"; }, ""},
    {"code 0", [](TrailerSpec& s) { s.Code = '0'; }, ""},
    {"version 2", [](TrailerSpec& s) { s.Version = 2; }, "Error:  Invalid file version.\n"},
    {"long file type cut at 20", [](TrailerSpec& s) { s.FileType = "KIRV Digital DQB Fil"; }, "Error:  Invalid file format.\n"},
    {"unknown file type", [](TrailerSpec& s) { s.FileType = "Quorvix DQX File"; }, "Error:  Invalid file format.\n"},
    {"holder straight after the prefix", [](TrailerSpec& s) { s.RightsHolder = "Copyright Quorvix"; }, "Error:  Invalid file format.\n"},
    {"no copyright prefix", [](TrailerSpec& s) { s.RightsHolder = "(c) 2004        Quorvix"; }, "Error:  Invalid file format.\n"},
    {"rights text without its NUL", [](TrailerSpec& s) { s.Rights = "All Rights Reserved!"; }, "Error:  Invalid file format.\n"},
    {"rights text changed", [](TrailerSpec& s) { s.Rights = "All rights reserved"; }, "Error:  Invalid file format.\n"},
    {"reserved byte set", [](TrailerSpec& s) { s.Reserved = 7; }, "Error:  Invalid file format.\n"},
    {"unknown code letter", [](TrailerSpec& s) { s.Code = 'Z'; }, "Error:  File is for unrecognized device type.\n"},
};

TEST_F(FirmwareFileTest, TrailerChecksAcceptAndRejectAsTheFormatSays) {
    for (const auto& c : kTrailerCases) {
        SCOPED_TRACE(c.Name);
        TrailerSpec spec;
        c.Spoil(spec);
        int kind;
        std::string line;
        const int r = Check(mwtest::WordBytes({1, 2, 3}), spec, kind, line);
        if (std::strlen(c.Message) == 0) {
            EXPECT_EQ(r, 1);
            EXPECT_EQ(line, "");
            EXPECT_EQ(kind, FindDeviceKind(spec.Code));
        } else {
            EXPECT_EQ(r, 0);
            // The log window receives text with converted line ends, so the expected message must
            // go through the same conversion.
            EXPECT_EQ(line, ConvertLineEnds(c.Message));
        }
    }
}

TEST_F(FirmwareFileTest, CodeZeroIsTheDq0Kind) {
    TrailerSpec spec;
    spec.Code = '0';
    int kind;
    std::string line;
    // An empty image is allowed: the file consists of the trailer alone.
    ASSERT_EQ(Check("", spec, kind, line), 1);
    EXPECT_EQ(kind, KindDQ0);
    EXPECT_STREQ(DeviceKindTable()[kind].Name, "DQ0");
}

TEST_F(FirmwareFileTest, FileTooShortForATrailerIsRefusedWithoutTouchingTheBuffer) {
    // One byte less than the 115 of a trailer. Every byte is 1, the valid version number, so the
    // version message here comes from the length and not from a wrong version byte.
    auto path = mwtest::WriteFixture("short.dqb", std::string(114, '\x01'));
    auto f = Open(path);
    RecordingLog log;
    int kind = -1;
    char buffer[41];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(CheckDqbTrailer(f.get(), kind, buffer, 0, &log), 0);
    EXPECT_TRUE(log.Has("Error:  Invalid file version.\n"));
    EXPECT_EQ(std::string(buffer, 41), std::string(41, '#'));
}

TEST_F(FirmwareFileTest, AcceptedTrailerLeavesTheDescriptionInTheBuffer) {
    TrailerSpec spec;
    // The reader copies the 41 bytes and adds no terminator after them. The string comparison
    // below works because the buffer is longer and was zeroed first, which a caller wanting a C
    // string must do too.
    spec.Description = std::string(41, 'D');  // a full field without NUL
    int kind;
    std::string line;
    char buffer[48];
    std::memset(buffer, 0, sizeof buffer);
    ASSERT_EQ(Check("", spec, kind, line, buffer), 1);
    EXPECT_EQ(std::string(buffer), std::string(41, 'D'));
}

TEST_F(FirmwareFileTest, TrailerReaderReportsTheFieldsWithoutJudgingTheCodeLetter) {
    // The file browser's plug-in reads the same trailer against a device table of its own.
    TrailerSpec spec;
    spec.Code = 'Z';
    spec.Description = "Halvin 5746 firmware 3.1";
    auto path = mwtest::WriteFixture("reader.dqb", mwtest::WordBytes({9}) + mwtest::TrailerBytes(spec));
    auto f = Open(path);
    DqbTrailer t;
    // CheckDqbTrailer refuses the same letter Z as an unrecognized device type; at this level the
    // trailer counts as accepted and the letter is only handed on.
    ASSERT_EQ(ReadDqbTrailer(f.get(), t), DqbTrailerCheck::Accepted);
    EXPECT_EQ(t.CodeLetter, 'Z');
    EXPECT_EQ(DescriptionText(t), "Halvin 5746 firmware 3.1");
    EXPECT_EQ(FieldText(t.FileType, sizeof t.FileType), "Quorvix DQB File");
    EXPECT_EQ(FieldText(t.RightsHolder, sizeof t.RightsHolder), "Copyright 2004, Quorvix");
}

TEST_F(FirmwareFileTest, FindDeviceKindWalksTheTable) {
    EXPECT_EQ(FindDeviceKind('0'), KindDQ0);
    EXPECT_EQ(FindDeviceKind('F'), KindDQ5790);
    EXPECT_EQ(FindDeviceKind('L'), KindBootloader);
    EXPECT_EQ(FindDeviceKind('I'), KindFlashImage);
    EXPECT_EQ(FindDeviceKind('Z'), NoDeviceKind);
    EXPECT_EQ(FindDeviceKind('\0'), NoDeviceKind);
    // Letters are matched by case: F has a row and f has none.
    EXPECT_EQ(FindDeviceKind('f'), NoDeviceKind);
}

TEST_F(FirmwareFileTest, BlockSumsOfAKnownImage) {
    // Two blocks of 16384 words and three more; the counting words make each sum a closed formula.
    const std::size_t n = 2 * 16384 + 3;
    auto path = mwtest::MakeFirmware("known.dqb", 'B', n);
    FirmwareImage image;
    RecordingLog log;
    ASSERT_EQ(Analyze(path, 0, image, log), 1) << log.Text();
    auto sum = [](std::uint64_t from, std::uint64_t count) {
        // sum of 0x01000000 + 7 i for i in [from, from + count), modulo 2^32
        const std::uint64_t s = count * 0x01000000ull + 7ull * (from * count + count * (count - 1) / 2);
        return static_cast<std::uint32_t>(s);
    };
    EXPECT_EQ(image.Kind, 5);
    EXPECT_EQ(image.WordCount, n);
    // The count is the words divided by the block size, plus one: 32771 / 16384 gives 2, so 3.
    EXPECT_EQ(image.BlockCount, 3u);
    EXPECT_EQ(image.Sums[0], sum(0, 16384));
    EXPECT_EQ(image.Sums[1], sum(16384, 16384));
    EXPECT_EQ(image.Sums[2], sum(32768, 3));
    for (int k = 3; k < kMaxBlocks; ++k) EXPECT_EQ(image.Sums[k], 0u);
    EXPECT_EQ(image.Description, "Halvin firmware 2.2.0");
}

TEST_F(FirmwareFileTest, SumsWrapAndAPartialLastWordTakesTheTrailersFirstBytes) {
    // Image: two all-ones words and two bytes; the last word is completed by the trailer's version byte (1)
    // and the first file-type byte ('Q').
    std::string image = mwtest::WordBytes({0xFFFFFFFFu, 0xFFFFFFFFu}) + std::string("\x10\x20", 2);
    auto path = mwtest::WriteFixture("partial.dqb", image + mwtest::TrailerBytes(TrailerSpec{}));
    FirmwareImage fi;
    RecordingLog log;
    ASSERT_EQ(Analyze(path, 0, fi, log), 1);
    // Ten image bytes are rounded up to three words.
    EXPECT_EQ(fi.WordCount, 3u);
    const std::uint32_t last = 0x10u | (0x20u << 8) | (0x01u << 16) | (static_cast<std::uint32_t>('Q') << 24);
    // Two all-ones words add up to 0xFFFFFFFE after wrapping. The last word is 0x51012010, read
    // with its lowest byte first, so the sum is 0x5101200E.
    EXPECT_EQ(fi.Sums[0], 0xFFFFFFFEu + last);
}

struct FitCase {
    const char* Name;
    char Code;
    std::size_t Words;
    int Flags;
    int Result;
    // Compared only when the file is accepted.
    std::uint32_t BlockCount;
};

TEST_F(FirmwareFileTest, ImagesMustFitTheKindsBlocksWhateverTheFlags) {
    // Row DQ5790 as the process starts: 5 blocks of 16384 words.
    const std::size_t fit = 5 * 16384;
    // An exact fit of 81920 words gives 81920 / 16384 + 1 = 6 blocks, one more than the row has,
    // and is still accepted. One word more is refused, and Override does not lift the limit. Kind
    // C has a single block of 28672 words, so the block size comes from the row and is not the
    // same for all kinds.
    const FitCase cases[] = {
        {"empty", 'F', 0, 0, 1, 1},
        {"exact fit counts an empty block after it", 'F', fit, 0, 1, 6},
        {"one word over", 'F', fit + 1, 0, 0, 0},
        {"one word over with Override", 'F', fit + 1, Override, 0, 0},
        {"a partial block over", 'F', fit + 100, 0, 0, 0},
        {"one block over", 'F', fit + 16384, 0, 0, 0},
        {"one block over with Override", 'F', fit + 16384, Override, 0, 0},
        {"one-block kind, exact", 'C', 28672, 0, 1, 2},
        {"one-block kind, over", 'C', 28673, Override, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto path = mwtest::MakeFirmware("fit.dqb", c.Code, c.Words);
        FirmwareImage image;
        RecordingLog log;
        EXPECT_EQ(Analyze(path, c.Flags, image, log), c.Result);
        if (c.Result) {
            EXPECT_EQ(image.WordCount, c.Words);
            EXPECT_EQ(image.BlockCount, c.BlockCount);
        } else {
            EXPECT_EQ(log.Text(), ConvertLineEnds("Error:  The input file is too long.\n"));
        }
    }
}

TEST_F(FirmwareFileTest, TheDq5790RowAsTheEngineSetsItForLargeMemory) {
    // This is a reference into the shared table, so the new limits apply to the next analysis and
    // stay until TearDown.
    DeviceKind& row = DeviceKindTable()[KindDQ5790];
    row.BlockCount = 10;
    row.MemoryWords = 163840;
    // These 98304 words are what the fit test above calls one block over; they pass only because
    // the row now has ten blocks.
    auto path = mwtest::MakeFirmware("large.dqb", 'F', 6 * 16384);
    FirmwareImage image;
    RecordingLog log;
    EXPECT_EQ(Analyze(path, 0, image, log), 1);
    EXPECT_EQ(image.BlockCount, 7u);
}

TEST_F(FirmwareFileTest, FlashImagesAreNeverCheckedForATrailer) {
    // Whatever the content, even a valid trailer, the whole file is image data of the flash kind.
    auto withTrailer = mwtest::MakeFirmware("flash.bin", 'B', 10);
    FirmwareImage image;
    RecordingLog log;
    ASSERT_EQ(Analyze(withTrailer, FlashImage, image, log), 1);
    EXPECT_EQ(image.Kind, KindFlashImage);
    // 40 image bytes and the 115 of the trailer are 155 bytes, which round up to 39 words.
    EXPECT_EQ(image.WordCount, (10u * 4 + 115 + 3) / 4);
    EXPECT_EQ(image.Description, "");

    // All 32 blocks: accepted with the empty block after them; one word more is too long; a partial last
    // word has nothing after it and counts as zeros.
    auto full = mwtest::WriteFixture("full.bin", std::string(32u * 16384 * 4, '\x01'));
    ASSERT_EQ(Analyze(full, FlashImage, image, log), 1);
    EXPECT_EQ(image.BlockCount, 33u);
    // The product wraps as the block sum does, to 0x40404000.
    EXPECT_EQ(image.Sums[31], 16384u * 0x01010101u);
    auto over = mwtest::WriteFixture("over.bin", std::string(32u * 16384 * 4 + 1, '\x01'));
    // A single byte too many already counts as a further word, and Override does not help here
    // either.
    EXPECT_EQ(Analyze(over, FlashImage | Override, image, log), 0);
    auto partial = mwtest::WriteFixture("partial.bin", std::string("\x01\x02\x03\x04\x05", 5));
    ASSERT_EQ(Analyze(partial, FlashImage, image, log), 1);
    EXPECT_EQ(image.WordCount, 2u);
    EXPECT_EQ(image.Sums[0], 0x04030201u + 0x05u);
}

TEST_F(FirmwareFileTest, AStreamThatCannotBeReadFromItsStartIsRefused) {
    // With no stream there is no start to seek to; nothing of the image is touched.
    FirmwareImage image;
    // A value no analysis has set, so that any write before the failed seek would show.
    image.WordCount = 7;
    RecordingLog log;
    EXPECT_EQ(AnalyzeFirmwareFile(nullptr, image, 0, &log), 0);
    EXPECT_EQ(log.Text(), ConvertLineEnds("Error:  Unable to seek to start of file.\n"));
    EXPECT_EQ(image.WordCount, 7u) << "the image is left as it was";
}

// Firmware files made from good ones by the mutations of FileFuzz.h, read as an upload reads them and as the
// console reads a description: each is accepted with an image that fits its kind, or refused with one message;
// the description never runs past its 41 bytes, and both readers agree on the trailer.
TEST_F(FirmwareFileTest, MutatedFilesAreAcceptedWithAFittingImageOrRefusedWithOneMessage) {
    std::vector<std::string> good;
    // The starting files cover a short image, one running into a second block, one filling its
    // only block exactly, a tiny one and one with no image at all.
    for (const auto& [code, words] : {std::pair{'B', 100}, {'F', 16384 + 5}, {'C', 28672}, {'0', 3}, {'L', 0}})
        good.push_back(devsim::FirmwareFileBytes(code, static_cast<std::size_t>(words), "Halvin firmware 2.2.0"));
    mwtest::FileMutator mutator(18106, {"Quorvix DQB File", "KIRV Digital DQB File", "Copyright 2004, Quorvix",
                                        std::string("All Rights Reserved") + '\0', std::string(41, '\0'),
                                        std::string(41, 'x'), "\x01", "\x02"});
    const auto path = mwtest::WriteFixture("mutated.dqb", "");
    int accepted = 0;
    mwtest::RunFileFuzz(mutator.MakeMany(good, 300), path, [&](const mwtest::FuzzFile& file) {
        FirmwareImage image;
        RecordingLog log;
        const int analyzed = Analyze(path, 0, image, log);
        std::array<char, 64> buffer;
        // The fill marks the bytes the reader must leave alone: a description may use the first
        // 41, and the other 23 must still hold this value afterwards.
        buffer.fill('\x5a');
        // Without a log window the trailer's reader writes its message to standard output.
        testing::internal::CaptureStdout();
        const int described = DQReadDQBDescription(path.c_str(), buffer.data());
        const std::string printed = testing::internal::GetCapturedStdout();
        // A message appears exactly when the description is refused.
        EXPECT_EQ(printed.empty(), described != 0) << file.How << ": " << printed;
        for (std::size_t i = 41; i < buffer.size(); ++i)
            ASSERT_EQ(buffer[i], '\x5a') << file.How << ": the description ran past its 41 bytes";
        // The check runs one way only. A file accepted for upload must also yield its description,
        // but a sound trailer behind an image that is too long gives a description and no upload.
        if (analyzed) {
            ++accepted;
            EXPECT_EQ(log.Text(), "") << file.How;
            EXPECT_TRUE(described) << file.How;
            // The kind is used as an index into the table next, so it has to be a real one. A
            // failed ASSERT leaves this callback, not the whole test function.
            ASSERT_NE(image.Kind, NoDeviceKind) << file.How;
            const DeviceKind& row = DeviceKindTable()[image.Kind];
            EXPECT_LE(image.WordCount, row.MemoryWords) << file.How;
            // The extra one allows for the empty block counted after an exact fit.
            EXPECT_LE(image.BlockCount, row.BlockCount + 1) << file.How;
            // Rounding up to whole words cannot pass the end of the file, since a partial last
            // word is filled from the trailer's bytes.
            EXPECT_LE(image.WordCount * 4, file.Bytes.size()) << file.How;
            // A description of full length has no NUL and the fill follows it, so the length is
            // limited to 41.
            EXPECT_EQ(image.Description, std::string(buffer.data(), strnlen(buffer.data(), 41))) << file.How;
        } else {
            EXPECT_EQ(log.Lines().size(), 1u) << file.How << ": " << log.Text();
        }
    });
    // The number goes into the test report and is not compared with anything.
    RecordProperty("firmware_accepted", accepted);
}
} // namespace
