/*
 * Loads the built libdqprog.so at run time and calls its exports through function pointers, as a
 * separate program would. The fixture opens the library for each test and Bind looks up one name
 * in it. The tests cover the exported names, the description reader with good and bad input, and a
 * dialog run without an owner window.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <filesystem>

#include <QPlainTextEdit>

#include "tests/support/DialogDriver.h"
#include "tests/support/FirmwareFixtures.h"
#include "tests/support/ProcessRunner.h"
#include "uploader/DQProg.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

int OpenDescriptors() {
    int n = 0;
    // The directory iterator's own descriptor is counted as well, so only the difference between
    // two calls means anything.
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
        (void)e;
        ++n;
    }
    return n;
}

class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // RTLD_NOW makes an unresolved symbol fail here and not in a later call. RTLD_NODELETE
        // keeps the library in memory after dlclose, so its static data lives on from test to
        // test.
        mHandle = dlopen(mwtest::BinPath("libdqprog.so").c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        ASSERT_TRUE(mHandle) << dlerror();
    }
    void TearDown() override {
        // TearDown also runs when the ASSERT in SetUp has failed, and then there is no handle.
        if (mHandle) dlclose(mHandle);
    }
    template <typename Fn>
    Fn Bind(const char* name) {
        // Gives null for a name that is not exported. The cast is unchecked, so Fn must match the
        // real signature.
        return reinterpret_cast<Fn>(dlsym(mHandle, name));
    }
    void* mHandle = nullptr;
};

TEST_F(LibraryTest, ExportsTheFourFunctionsAndNothingOfItsInsides) {
    EXPECT_TRUE(Bind<DQProgramFn>("DQProgram"));
    EXPECT_TRUE(Bind<DQDetectBaudrateFn>("DQDetectBaudrate"));
    EXPECT_TRUE(Bind<DQTestRTSSupportFn>("DQTestRTSSupport"));
    EXPECT_TRUE(Bind<DQReadDQBDescriptionFn>("DQReadDQBDescription"));
    auto nm = mwtest::RunProcess("nm", {"-D", "--defined-only", mwtest::BinPath("libdqprog.so")}, mwtest::kProcessLimitMs);
    ASSERT_EQ(nm.ExitStatus, 0) << nm.Output;
    EXPECT_THAT(nm.Output, HasSubstr("DQReadDQBDescription"));
    // Mangled C++ names contain their namespace and class names as plain text, so a substring
    // search finds them.
    EXPECT_THAT(nm.Output, Not(HasSubstr("platform")));
    EXPECT_THAT(nm.Output, Not(HasSubstr("CSerialPort")));
}

TEST_F(LibraryTest, ReadDescriptionOfAFixture) {
    auto read = Bind<DQReadDQBDescriptionFn>("DQReadDQBDescription");
    ASSERT_TRUE(read);
    auto good = mwtest::MakeFirmware("good.dqb", 'H', 64, "DQ5746KT firmware 3.2.1");
    // Room for the 41 bytes of a description and a NUL.
    char buffer[42];
    std::memset(buffer, 0, sizeof buffer);
    EXPECT_EQ(read(good.c_str(), buffer), 1);
    EXPECT_STREQ(buffer, "DQ5746KT firmware 3.2.1");

    mwtest::TrailerSpec spoiled;
    spoiled.Version = 9;
    auto bad = mwtest::WriteFixture("bad.dqb", mwtest::TrailerBytes(spoiled));
    EXPECT_EQ(read(bad.c_str(), buffer), 0);
    EXPECT_EQ(read(nullptr, buffer), 0);
    EXPECT_EQ(read(good.c_str(), nullptr), 0);
    EXPECT_EQ(read("/nonexistent/fw.dqb", buffer), 0);

    // Counted after the calls above, so anything opened only once is already included; a
    // descriptor lost per call would add 1000.
    const int before = OpenDescriptors();
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(read(good.c_str(), buffer), 1);
    EXPECT_EQ(OpenDescriptors(), before) << "every call closes its file";
}

TEST_F(LibraryTest, DQProgramWithoutOwnerRunsItsDialogToTheEnd) {
    auto program = Bind<DQProgramFn>("DQProgram");
    ASSERT_TRUE(program);
    std::string after;
    mwtest::DialogDriver driver;
    // The steps are set up first because the call below returns only when its dialog is finished.
    // The text is copied while the dialog still exists.
    driver.Click("Start").Click("OK", [&](QDialog& d) {
        after = d.findChild<QPlainTextEdit*>()->toPlainText().toStdString();
    });
    EXPECT_EQ(program("/nonexistent/fw.dqb", 3, 0, 0, 0, 0, nullptr), DQ_RESULT_ERROR);
    EXPECT_EQ(after, "Unable to open binary file.\n");
    EXPECT_EQ(driver.StepsLeft(), 0);
}

} // namespace
