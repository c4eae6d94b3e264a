/*
 * Shared helpers for the plug-in tests: they load the library from the build, make folders and
 * firmware files in the test's folder, and list the registry's settings.
 */
#include "FileglanceFixture.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "platform/shell/Registry.h"
#include "platform/system/Settings.h"
#include "tests/support/TempFolders.h"
#include "tests/support/ProcessRunner.h"

namespace mwtest {

std::string FileglanceLibrary() { return BinPath("libfileglance.so"); }

std::unique_ptr<platform::InprocServer> LoadFileglance() {
    std::string error;
    auto server = platform::InprocServer::Load(FileglanceLibrary(), &error);
    // Reports a failed load but still returns the empty pointer, so a caller has to check it
    // before use.
    EXPECT_TRUE(server) << error;
    return server;
}

std::filesystem::path MakeFolder(const std::string& name) {
    auto path = Folders().Root() / name;
    std::filesystem::create_directories(path);
    return path;
}

std::filesystem::path MakeTrailerFile(const std::string& name, const TrailerSpec& spec) {
    return WriteFixture(name, WordBytes(CountingWords(8)) + TrailerBytes(spec));
}

std::vector<std::string> RegistrySnapshot(bool classesRoot) {
    const auto root = classesRoot ? platform::RegistryRoot::ClassesRoot : platform::RegistryRoot::LocalMachine;
    std::vector<std::string> lines;
    for (const auto& [key, value] : platform::GetAllSettings(platform::kRegistryApp, platform::RegistrySection(root)))
        lines.push_back(key + "=" + value);
    // Sorting lets two snapshots be compared as lists, whatever order the settings were read in.
    std::sort(lines.begin(), lines.end());
    return lines;
}

} // namespace mwtest
