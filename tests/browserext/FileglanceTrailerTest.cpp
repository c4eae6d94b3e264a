// The plug-in's reading of firmware-file trailers: the uploader's format rules with its own device table.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "FileglanceFixture.h"
#include "browserext/FileglanceDeviceTable.h"
#include "browserext/FileglanceTrailer.h"
#include "uploader/DeviceKindTable.h"

namespace {

using mwtest::MakeTrailerFile;
using mwtest::TrailerSpec;

TEST(FileglanceTrailer, NamesEveryKindOfItsTableAndRejectsTheUploadersNewerKinds) {
    struct Case {
        char Code;
        const char* DeviceType;  // null: rejected
    };
    // Ten device codes and two image codes must be accepted; the last four rows must be refused.
    const Case cases[] = {
        {'0', "DQ0"},    {'A', "DQ310"},  {'C', "DQ3612"}, {'F', "DQ5790"},   {'B', "DQ5746"},
        {'Q', "DQ5712"}, {'R', "DQ5744"}, {'S', "DQ5713"}, {'T', "DQ5705"},   {'P', "DQ5705RM"},
        {'L', "Halvin Bootloader"},       {'I', "Halvin Flash Image"},
        {'H', nullptr},  {'M', nullptr},  {'Z', nullptr},  {'\0', nullptr},
    };
    for (const Case& c : cases) {
        TrailerSpec spec;
        spec.Code = c.Code;
        const auto path = MakeTrailerFile("kind.dqb", spec);
        // A new trailer for each row, so a DeviceType left by an accepted code cannot show up
        // under a refused one.
        FileglanceTrailer trailer;
        const bool accepted = ReadFileglanceTrailer(path.string(), trailer);
        EXPECT_EQ(accepted, c.DeviceType != nullptr) << "code " << int(c.Code);
        // A refused file must leave DeviceType empty; for 'H' the call gives false and the text is
        // "".
        EXPECT_EQ(trailer.DeviceType, c.DeviceType ? c.DeviceType : "") << "code " << int(c.Code);
    }
    // The two kinds the plug-in lacks are ones the uploader takes.
    EXPECT_NE(FindDeviceKind('H'), NoDeviceKind);
    EXPECT_NE(FindDeviceKind('M'), NoDeviceKind);
    // Equals the number of accepted rows above, so a kind added to the table without a row here
    // fails the test.
    EXPECT_EQ(FileglanceDeviceTable().size(), 12u);
}

TEST(FileglanceTrailer, AppliesTheFormatChecksOfTheUploader) {
    struct Case {
        const char* What;
        void (*Spoil)(TrailerSpec&);
        bool Accepted;
    };
    // Each row changes one field of a valid spec, so a refusal has one cause. "Quorvix DQB File"
    // has 16 characters, and six more fill the 22-byte field, which is why any six bytes may
    // follow. "All Rights Reserved" has 19, so the added full stop takes the place of its NUL.
    const Case cases[] = {
        {"valid", [](TrailerSpec&) {}, true},
        {"older file type", [](TrailerSpec& s) { s.FileType = "KIRV Digital DQB File"; }, true},
        {"shorter type and any six bytes", [](TrailerSpec& s) { s.FileType = "Quorvix DQB FileABCDEF"; }, true},
        {"version 2", [](TrailerSpec& s) { s.Version = 2; }, false},
        {"cut file type", [](TrailerSpec& s) { s.FileType = "KIRV Digital DQB Fil"; }, false},
        {"holder right after the prefix", [](TrailerSpec& s) { s.RightsHolder = "Copyright Quorvix"; }, false},
        {"older holder", [](TrailerSpec& s) { s.RightsHolder = "Copyright 1999, KIRV Digital"; }, true},
        {"rights without NUL", [](TrailerSpec& s) { s.Rights = "All Rights Reserved."; }, false},
        {"reserved byte set", [](TrailerSpec& s) { s.Reserved = 1; }, false},
    };
    for (const Case& c : cases) {
        TrailerSpec spec;
        c.Spoil(spec);
        FileglanceTrailer trailer;
        EXPECT_EQ(ReadFileglanceTrailer(MakeTrailerFile("f.dqb", spec).string(), trailer), c.Accepted) << c.What;
    }
}

TEST(FileglanceTrailer, TextFieldsEndAtTheirNulOrTheirWidth) {
    TrailerSpec spec;
    spec.FileType = "Quorvix DQB File123456";            // all 22 bytes, no NUL
    spec.RightsHolder = "Copyright 2004, Quorvix Ltd..";  // all 29 bytes
    spec.Description = std::string(41, 'D');
    FileglanceTrailer trailer;
    ASSERT_TRUE(ReadFileglanceTrailer(MakeTrailerFile("full.dqb", spec).string(), trailer));
    // The width has to be passed because no NUL ends the text; without that bound the read would
    // run on into the next field.
    EXPECT_EQ(FieldText(trailer.Fields.FileType, sizeof trailer.Fields.FileType), "Quorvix DQB File123456");
    EXPECT_EQ(FieldText(trailer.Fields.RightsHolder, sizeof trailer.Fields.RightsHolder), spec.RightsHolder);
    EXPECT_EQ(DescriptionText(trailer.Fields), std::string(41, 'D'));
}

TEST(FileglanceTrailer, ReadsOnlyRegularFilesLongEnoughForATrailer) {
    FileglanceTrailer trailer;
    EXPECT_FALSE(ReadFileglanceTrailer((mwtest::Folders().Root() / "missing.dqb").string(), trailer));
    EXPECT_FALSE(ReadFileglanceTrailer(mwtest::MakeFolder("folder.dqb").string(), trailer));
    const std::string trailerBytes = mwtest::TrailerBytes(TrailerSpec{});
    // One byte less than a trailer is refused, while the bare trailer below passes: no image words
    // are needed in front of it.
    EXPECT_FALSE(ReadFileglanceTrailer(mwtest::WriteFixture("short.dqb", trailerBytes.substr(1)).string(), trailer));
    EXPECT_TRUE(ReadFileglanceTrailer(mwtest::WriteFixture("exact.dqb", trailerBytes).string(), trailer));

    // A pipe would block the browser until someone writes to it.
    const auto fifo = mwtest::Folders().Root() / "pipe.dqb";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a pipe for reading normally waits for a writer, and there is none here, so a wrong
    // open would hang this test instead of failing it.
    EXPECT_EQ(OpenFirmwareFile(fifo.string()), nullptr);
    EXPECT_FALSE(ReadFileglanceTrailer(fifo.string(), trailer));
}

} // namespace
