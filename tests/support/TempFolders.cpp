#include "TempFolders.h"

#include <cstdlib>
#include <random>
#include <string>

#include "platform/system/Folders.h"
#include "platform/system/Settings.h"

namespace mwtest {

TempFolders::TempFolders() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        mRoot = base / ("mwtest-" + std::to_string(rd()));
        std::error_code ec;
        if (std::filesystem::create_directory(mRoot, ec)) break;
    }
    setenv("XDG_CONFIG_HOME", (mRoot / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (mRoot / "data").c_str(), 1);
    setenv("XDG_STATE_HOME", (mRoot / "state").c_str(), 1);
    // The user's documents too: what a test lets the program write there by default stays in the test's folder.
    setenv("XDG_DOCUMENTS_DIR", Documents().c_str(), 1);
    std::filesystem::create_directories(Documents());
    platform::SetConfigFolder({});
    platform::SetAppDataFolder({});
    platform::SetStateFolder({});
    platform::ResetSettingsCache();
}

TempFolders::~TempFolders() {
    platform::ResetSettingsCache();
    std::error_code ec;
    std::filesystem::remove_all(mRoot, ec);
}

} // namespace mwtest
