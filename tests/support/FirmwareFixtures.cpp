#include "tests/support/FirmwareFixtures.h"

#include <fstream>

#include "tests/support/TempFolders.h"

namespace mwtest {

namespace {
std::string Padded(const std::string& text, std::size_t size) {
    std::string out = text.substr(0, size);
    out.resize(size, '\0');
    return out;
}
} // namespace

std::string TrailerBytes(const TrailerSpec& s) {
    std::string t;
    t += static_cast<char>(s.Version);
    t += Padded(s.FileType, 22);
    t += Padded(s.RightsHolder, 29);
    t += Padded(s.Rights, 20);
    t += s.Code;
    t += static_cast<char>(s.Reserved);
    t += Padded(s.Description, 41);
    return t;
}

std::string WordBytes(const std::vector<std::uint32_t>& words) {
    std::string out;
    out.reserve(words.size() * 4);
    for (std::uint32_t w : words)
        for (int i = 0; i < 4; ++i) out += static_cast<char>((w >> (8 * i)) & 0xFF);
    return out;
}

std::vector<std::uint32_t> CountingWords(std::size_t count) {
    std::vector<std::uint32_t> w(count);
    for (std::size_t i = 0; i < count; ++i) w[i] = 0x01000000u + static_cast<std::uint32_t>(i) * 7u;
    return w;
}

std::filesystem::path WriteFixture(const std::string& name, const std::string& bytes) {
    auto path = Folders().Root() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::filesystem::path MakeFirmware(const std::string& name, char code, std::size_t words, const std::string& description) {
    TrailerSpec spec;
    spec.Code = code;
    spec.Description = description;
    return WriteFixture(name, WordBytes(CountingWords(words)) + TrailerBytes(spec));
}

} // namespace mwtest
