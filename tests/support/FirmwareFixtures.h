#pragma once
// Firmware files made on the fly: an image of known words followed by a trailer whose every field a test
// can spoil.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace mwtest {

struct TrailerSpec {
    std::uint8_t Version = 1;
    std::string FileType = "Quorvix DQB File";          // NUL-padded to 22
    std::string RightsHolder = "Copyright 2004, Quorvix";  // NUL-padded to 29; the holder 16 bytes in
    std::string Rights = std::string("All Rights Reserved") + '\0';  // exactly 20 bytes as given, padded
    char Code = 'B';
    std::uint8_t Reserved = 0;
    std::string Description = "Halvin firmware 2.2.0";  // NUL-padded to 41
};

// The 115 trailer bytes.
std::string TrailerBytes(const TrailerSpec& spec);
// Little-endian bytes of the words.
std::string WordBytes(const std::vector<std::uint32_t>& words);
// Words 0x01000000 + i * 7 for i in 0..count-1: distinct, and their sums are easy to work out.
std::vector<std::uint32_t> CountingWords(std::size_t count);
// Writes bytes to a file in the test's temporary folder and returns its path.
std::filesystem::path WriteFixture(const std::string& name, const std::string& bytes);
// A firmware file of count counting words for the code letter.
std::filesystem::path MakeFirmware(const std::string& name, char code, std::size_t words,
                                   const std::string& description = "Halvin firmware 2.2.0");

} // namespace mwtest
