/*
 * Builds firmware files in memory: the image words as little-endian bytes, then a trailer whose
 * fields are cut or padded to fixed widths, so its length never depends on the texts.
 */
#include "tools/devsim/bootloader/FirmwareFile.h"

namespace devsim {

namespace {
std::string PaddedTrailerField(const std::string& text, std::size_t size) {
    // Longer text is cut and shorter text filled with NULs: the 21 characters of "Halvin firmware
    // 2.2.0" get 20 NULs to reach 41.
    std::string out = text.substr(0, size);
    out.resize(size, '\0');
    return out;
}
} // namespace

std::string FirmwareTrailerBytes(const FirmwareTrailer& s) {
    std::string t;
    // The order and widths are the format: 1 + 22 + 29 + 20 + 1 + 1 + 41 = 115.
    t += static_cast<char>(s.Version);
    t += PaddedTrailerField(s.FileType, 22);
    t += PaddedTrailerField(s.RightsHolder, 29);
    t += PaddedTrailerField(s.Rights, 20);
    t += s.Code;
    t += static_cast<char>(s.Reserved);
    t += PaddedTrailerField(s.Description, 41);
    return t;
}

std::string FirmwareWordBytes(const std::vector<std::uint32_t>& words) {
    std::string out;
    out.reserve(words.size() * 4);
    // Shifting makes the order independent of the host: 0x01000007 becomes 07 00 00 01.
    for (std::uint32_t w : words)
        for (int i = 0; i < 4; ++i) out += static_cast<char>((w >> (8 * i)) & 0xFF);
    return out;
}

std::vector<std::uint32_t> CountingFirmwareWords(std::size_t count) {
    std::vector<std::uint32_t> w(count);
    for (std::size_t i = 0; i < count; ++i) w[i] = 0x01000000u + static_cast<std::uint32_t>(i) * 7u;
    return w;
}

std::string FirmwareFileBytes(char code, std::size_t words, const std::string& description) {
    FirmwareTrailer trailer;
    trailer.Code = code;
    trailer.Description = description;
    return FirmwareWordBytes(CountingFirmwareWords(words)) + FirmwareTrailerBytes(trailer);
}

} // namespace devsim
