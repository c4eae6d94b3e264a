#pragma once
// Paths as the program holds them in its texts (local 8-bit, UTF-8 on this system) and as the file system wants them.

#include <filesystem>
#include <string>

namespace vb {

inline std::filesystem::path ToPath(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}
inline std::string FromPath(const std::filesystem::path& path) {
    auto u8 = path.u8string();
    return std::string(u8.begin(), u8.end());
}

} // namespace vb
