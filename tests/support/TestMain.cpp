// The main of every test executable: offscreen Qt, one QApplication, and per test a fresh virtual clock,
// scripted prompter and temporary folders.

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <locale>
#include <memory>
#include <string>

#include "TestEnvironment.h"
#include "platform/system/Clock.h"
#include "platform/system/Folders.h"
#include "platform/system/VirtualClock.h"

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt wants a private runtime folder; CI shells often have none.
    std::string runtimeDir;
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        std::string pattern = (std::filesystem::temp_directory_path() / "mwtest-run-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            runtimeDir = pattern;
            setenv("XDG_RUNTIME_DIR", runtimeDir.c_str(), 1);
        }
    }
    setenv("LC_ALL", "C", 1);
    std::locale::global(std::locale::classic());
    mwtest::InstallQtMessageFilter();
    QApplication app(argc, argv);
    platform::SetProgramFolder(QCoreApplication::applicationDirPath().toStdString());
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(mwtest::NewPerTestEnvironment());
    const int result = RUN_ALL_TESTS();
    if (!runtimeDir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(runtimeDir, ec);
    }
    return result;
}
