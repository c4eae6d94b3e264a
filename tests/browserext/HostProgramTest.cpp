// fileglance-host run as its own process: it loads the plug-in from the registry as the file browser does.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FileglanceFixture.h"
#include "platform/shell/Registry.h"
#include "tests/support/ProcessRunner.h"

namespace {

using ::testing::HasSubstr;
using mwtest::TrailerSpec;

// Each test writes firmware or trailer files, runs fileglance-host as a child process with a time
// limit, and compares its exit status and output with text that PageLines and ItemLines build. The
// HostProgram tests register the plug-in in SetUp with a run of its own, so the later --print run
// can find it only through what the registry keeps between processes. HostProgramRegistration has
// no fixture, because its first run must find nothing registered. In the output the property page
// comes first and the lines of the single files follow.
constexpr int kLimitMs = mwtest::kProcessLimitMs;

mwtest::ProcessResult Host(std::vector<std::string> args) {
    return mwtest::RunProcess(mwtest::BinPath("fileglance-host"), std::move(args), kLimitMs);
}

std::string PageLines(const std::string& fileType, const std::string& device, const std::string& description,
                      const std::string& holder, const std::string& rights) {
    return "Property page \"Quorvix Halvin\"\n"
           "  File type: " + fileType + "\n"
           "  Device type: " + device + "\n"
           "  Description: " + description + "\n"
           "  Copyright: " + holder + "\n"
           "             " + rights + "\n";
}

// The description is expected twice: as the second line of the info tip, indented below the title,
// and as the value of the column named Quorvix Halvin.
std::string ItemLines(const std::filesystem::path& file, const std::string& description) {
    return file.string() + "\n  Info tip: Quorvix Halvin\n            " + description + "\n  Quorvix Halvin: " + description +
           "\n";
}

class HostProgram : public ::testing::Test {
protected:
    void SetUp() override {
        auto registered = Host({"--register"});
        // A fatal failure in SetUp keeps the test body from running, so a broken registration is
        // reported here and not as a puzzling difference in printed text.
        ASSERT_EQ(registered.ExitStatus, 0) << registered.Output;
        ASSERT_EQ(registered.Output, "DllRegisterServer: S_OK\n");
    }
};

TEST_F(HostProgram, PrintsEachFirmwareFileOfAFolderAndNothingForRejectedFiles) {
    const auto folder = mwtest::MakeFolder("firmware");
    // A folder whose name ends in .dqb must not be taken for a firmware file.
    mwtest::MakeFolder("firmware/sub.dqb");
    const auto a = mwtest::MakeFirmware("firmware/a.dqb", 'B', 64, "DQ5746 firmware 3.1");
    const auto upper = mwtest::MakeFirmware("firmware/UPPER.DQB", 'F', 64, "DQ5790 firmware 2.0");
    const auto boot = mwtest::MakeFirmware("firmware/boot.dqb", 'L', 16, "Boot loader 1.4");
    // This file and the next have the right extension but a kind that is not shown; valid.bin is
    // the reverse, a shown kind under the wrong extension.
    mwtest::MakeFirmware("firmware/kt.dqb", 'H', 64, "DQ5746KT firmware");
    mwtest::MakeFirmware("firmware/bn.dqb", 'M', 64, "BN5790 firmware");
    mwtest::MakeFirmware("firmware/valid.bin", 'B', 64, "not a dqb");
    TrailerSpec spoiled;
    // One non-zero reserved field is enough to have the whole trailer rejected.
    spoiled.Reserved = 7;
    mwtest::MakeTrailerFile("firmware/spoiled.dqb", spoiled);
    mwtest::WriteFixture("firmware/empty.dqb", "");

    const auto run = Host({"--print", folder.string()});
    ASSERT_EQ(run.ExitStatus, 0) << run.Output;
    // The expected order is by byte value, not by creation: UPPER.DQB comes before a.dqb because
    // capitals sort before small letters, and boot.dqb comes last.
    EXPECT_EQ(run.Output, ItemLines(upper, "DQ5790 firmware 2.0") + ItemLines(a, "DQ5746 firmware 3.1") +
                              ItemLines(boot, "Boot loader 1.4"))
        << "a folder has no property page of ours, and the rejected files show nothing";
}

TEST_F(HostProgram, FolderSelectedWithAFirmwareFileShowsTheFilesTrailer) {
    const auto folder = mwtest::MakeFolder("empty folder");
    const auto file = mwtest::MakeFirmware("fw.dqb", 'T', 64, "DQ5705 firmware 1.2");
    const auto run = Host({"--print", folder.string(), file.string()});
    ASSERT_EQ(run.ExitStatus, 0) << run.Output;
    // The folder is selected first, yet the page is filled from the file. The folder is empty and
    // so adds no lines of its own.
    EXPECT_EQ(run.Output, PageLines("Quorvix DQB File", "DQ5705", "DQ5705 firmware 1.2", "Copyright 2004, Quorvix",
                                    "All Rights Reserved") +
                              ItemLines(file, "DQ5705 firmware 1.2"));
}

TEST_F(HostProgram, FileForAKindOnlyTheUploaderKnowsShowsAnEmptyPageNoTipAndNoColumn) {
    const auto file = mwtest::MakeFirmware("kt.dqb", 'H', 64, "DQ5746KT firmware");
    const auto run = Host({"--print", file.string()});
    ASSERT_EQ(run.ExitStatus, 0) << run.Output;
    // The page is still added, with five empty values, while the tip and the column are left out
    // altogether. That is why no ItemLines follow.
    EXPECT_EQ(run.Output, PageLines("", "", "", "", ""));
}

TEST_F(HostProgram, ExtensionDecidesTheColumnWhateverItsCase) {
    const auto upper = mwtest::MakeFirmware("FW.DQB", 'B', 16, "upper case");
    // The trailer is as good as that of FW.DQB, so only the extension can explain why this file
    // prints no lines.
    const auto bin = mwtest::MakeFirmware("fw.bin", 'B', 16, "valid trailer");
    const auto run = Host({"--print", upper.string(), bin.string()});
    ASSERT_EQ(run.ExitStatus, 0) << run.Output;
    // Two files give a single page, and it shows the first one. The device type is DQ5746 although
    // the description does not mention it, so it is not read from the description.
    EXPECT_EQ(run.Output, PageLines("Quorvix DQB File", "DQ5746", "upper case", "Copyright 2004, Quorvix",
                                    "All Rights Reserved") +
                              ItemLines(upper, "upper case"));
}

TEST_F(HostProgram, DescriptionOfFortyOneCharactersIsShownWholeAndNothingAfterIt) {
    TrailerSpec spec;
    spec.Description = "Halvin DQ5712 firmware 5.0.1 release ABCD";
    ASSERT_EQ(spec.Description.size(), 41u);
    // The 16 characters of the name, two control bytes and four more fill the 22 bytes, so a
    // reader that looks for a NUL would run into the next field. The control bytes are printed as
    // the visible text \x01 and \x02.
    spec.FileType = "Quorvix DQB File\x01\x02xyz!";  // 22 bytes, no NUL
    const auto file = mwtest::MakeTrailerFile("full.dqb", spec);
    const auto run = Host({"--print", file.string()});
    ASSERT_EQ(run.ExitStatus, 0) << run.Output;
    EXPECT_EQ(run.Output, PageLines("Quorvix DQB File\\x01\\x02xyz!", "DQ5746", spec.Description,
                                    "Copyright 2004, Quorvix", "All Rights Reserved") +
                              ItemLines(file, spec.Description));
}

TEST(HostProgramRegistration, RegistersShowsAndUnregistersInOneRunAndReportsFailures) {
    const auto file = mwtest::MakeFirmware("fw.dqb", 'B', 16, "one run");
    auto run = Host({"--print", file.string()});
    EXPECT_EQ(run.ExitStatus, 1) << "nothing is registered yet";
    EXPECT_THAT(run.Output, HasSubstr("the plug-in is not registered"));
    EXPECT_THAT(run.Output, HasSubstr("fileglance-host --register"));

    // The options act in the order given: the file is printed between registering and
    // unregistering, and the output has the three parts in that sequence.
    run = Host({"--register", "--unregister", "--print", file.string()});
    ASSERT_EQ(run.ExitStatus, 0) << run.Output;
    EXPECT_EQ(run.Output, "DllRegisterServer: S_OK\n" +
                              PageLines("Quorvix DQB File", "DQ5746", "one run", "Copyright 2004, Quorvix",
                                        "All Rights Reserved") +
                              ItemLines(file, "one run") + "DllUnregisterServer: S_OK\n");
    // The test process looks for itself, which shows that the child's removal reached the shared
    // registry.
    EXPECT_FALSE(platform::RegistryKeyExists(platform::RegistryRoot::ClassesRoot,
                                             "CLSID\\{2AA9D5AA-A825-4e62-AAC6-1BF2AE571696}"));

    run = Host({"--register", "--library", (mwtest::Folders().Root() / "missing.so").string()});
    EXPECT_EQ(run.ExitStatus, 1);
    EXPECT_THAT(run.Output, HasSubstr("missing.so"));
    EXPECT_THAT(run.Output, HasSubstr("DllRegisterServer: E_FAIL"));

    // An unknown option ends with status 2 and the usage text, apart from status 1 for work that
    // failed.
    run = Host({"--frobnicate"});
    EXPECT_EQ(run.ExitStatus, 2);
    EXPECT_THAT(run.Output, HasSubstr("usage: fileglance-host"));
}

} // namespace
