#include "platform/system/Folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <system_error>

namespace platform {

namespace {

constexpr const char* kProduct = "MixWeaver";

std::mutex gMutex;
std::filesystem::path gProgram;
std::filesystem::path gConfig;
std::filesystem::path gAppData;
std::filesystem::path gState;

std::filesystem::path Get(const std::filesystem::path& value) {
    std::lock_guard lock(gMutex);
    return value;
}

void Set(std::filesystem::path& value, const std::filesystem::path& folder) {
    std::lock_guard lock(gMutex);
    value = folder;
}

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return std::filesystem::temp_directory_path();
}

// A base-directory variable that is unset, empty or relative is ignored, as the XDG rules ask.
std::filesystem::path XdgFolder(const char* variable, const std::filesystem::path& fallbackBelowHome) {
    if (const char* value = std::getenv(variable); value && *value == '/') {
        return std::filesystem::path(value) / kProduct;
    }
    return HomeFolder() / fallbackBelowHome / kProduct;
}

} // namespace

std::filesystem::path ProgramFolder() {
    if (auto folder = Get(gProgram); !folder.empty()) return folder;
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : exe.parent_path();
}

void SetProgramFolder(const std::filesystem::path& folder) { Set(gProgram, folder); }

std::filesystem::path ConfigFolder() {
    if (auto folder = Get(gConfig); !folder.empty()) return folder;
    return XdgFolder("XDG_CONFIG_HOME", ".config");
}

std::filesystem::path AppDataFolder() {
    if (auto folder = Get(gAppData); !folder.empty()) return folder;
    return XdgFolder("XDG_DATA_HOME", ".local/share");
}

std::filesystem::path StateFolder() {
    if (auto folder = Get(gState); !folder.empty()) return folder;
    return XdgFolder("XDG_STATE_HOME", ".local/state");
}

std::filesystem::path TempFolder() {
    std::error_code ec;
    auto folder = std::filesystem::temp_directory_path(ec);
    return ec ? std::filesystem::path("/tmp") : folder;
}

void SetConfigFolder(const std::filesystem::path& folder) { Set(gConfig, folder); }
void SetAppDataFolder(const std::filesystem::path& folder) { Set(gAppData, folder); }
void SetStateFolder(const std::filesystem::path& folder) { Set(gState, folder); }

} // namespace platform
