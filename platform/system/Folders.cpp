#include "platform/system/Folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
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

// The value of a line name="$HOME/path" or name="/path" of user-dirs.dirs, the two forms the file takes, read
// as the shell that sources it reads them (inside the quotes a backslash keeps a following $, `, " or \);
// nothing for any other line. "$HOME" alone is the home folder.
std::optional<std::filesystem::path> UserDirsValue(const std::string& line, const std::string& name,
                                                   const std::filesystem::path& home) {
    std::size_t at = line.find_first_not_of(" \t");
    const std::string start = name + "=\"";
    if (at == std::string::npos || line.compare(at, start.size(), start) != 0) return std::nullopt;
    at += start.size();
    std::string value;
    constexpr std::string_view kHome = "$HOME";
    if (line.compare(at, kHome.size(), kHome) == 0) {
        at += kHome.size();
        if (at < line.size() && line[at] != '/' && line[at] != '"') return std::nullopt;
        value = home.string();
    } else if (at >= line.size() || line[at] != '/') {
        return std::nullopt;
    }
    for (; at < line.size() && line[at] != '"'; ++at) {
        const bool escape = line[at] == '\\' && at + 1 < line.size() &&
                            std::string_view("$`\"\\").find(line[at + 1]) != std::string_view::npos;
        if (escape) ++at;
        value += line[at];
    }
    if (at >= line.size()) return std::nullopt;  // no closing quote
    while (value.size() > 1 && value.back() == '/') value.pop_back();
    return std::filesystem::path(value);
}

// XDG_<name>_DIR as the user's folder file sets it (its last line for the name counts) or, when it has
// none, as the environment does.
std::optional<std::filesystem::path> UserDir(const std::string& name, const std::filesystem::path& home) {
    const std::string variable = "XDG_" + name + "_DIR";
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::filesystem::path file =
        (config && *config == '/' ? std::filesystem::path(config) : home / ".config") / "user-dirs.dirs";
    std::optional<std::filesystem::path> found;
    std::error_code ec;
    // Only a plain file is read: a pipe or a device of that name would never end.
    if (std::filesystem::is_regular_file(file, ec)) {
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);)
            if (auto value = UserDirsValue(line, variable, home)) found = std::move(value);
    }
    if (found) return found;
    if (const char* value = std::getenv(variable.c_str()); value && *value == '/') return std::filesystem::path(value);
    return std::nullopt;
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

std::filesystem::path DocumentsFolder() {
    const std::filesystem::path home = HomeFolder();
    const auto documents = UserDir("DOCUMENTS", home);
    std::error_code ec;
    if (documents && std::filesystem::is_directory(*documents, ec)) return *documents;
    return home;
}

void SetConfigFolder(const std::filesystem::path& folder) { Set(gConfig, folder); }
void SetAppDataFolder(const std::filesystem::path& folder) { Set(gAppData, folder); }
void SetStateFolder(const std::filesystem::path& folder) { Set(gState, folder); }

} // namespace platform
