#pragma once
// The firmware file as the uploader reads it: the image's words, little-endian, followed by a 115-byte
// trailer. Tests spoil its fields one by one; the simulator writes a sample file for trying the uploader.

#include <cstdint>
#include <string>
#include <vector>

namespace devsim {

struct FirmwareTrailer {
    std::uint8_t Version = 1;
    std::string FileType = "Quorvix DQB File";          // NUL-padded to 22
    std::string RightsHolder = "Copyright 2004, Quorvix";  // NUL-padded to 29; the holder 16 bytes in
    std::string Rights = std::string("All Rights Reserved") + '\0';  // exactly 20 bytes as given, padded
    char Code = 'B';                                     // the model letter of the devices it is for
    std::uint8_t Reserved = 0;
    std::string Description = "Halvin firmware 2.2.0";  // NUL-padded to 41
};

// The 115 trailer bytes.
std::string FirmwareTrailerBytes(const FirmwareTrailer& trailer);
// Little-endian bytes of the words.
std::string FirmwareWordBytes(const std::vector<std::uint32_t>& words);
// Words 0x01000000 + i * 7 for i in 0..count-1: distinct, and their sums are easy to work out.
std::vector<std::uint32_t> CountingFirmwareWords(std::size_t count);
// A whole file of count counting words for the model letter.
std::string FirmwareFileBytes(char code, std::size_t words, const std::string& description);

} // namespace devsim
