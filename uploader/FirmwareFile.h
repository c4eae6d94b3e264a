#pragma once
// Checking a firmware file and cutting its image into the blocks of its device kind.

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "uploader/DeviceKindTable.h"

class LogWindow;

// One unsigned sum of 32-bit words per block.
using BlockSums = std::array<std::uint32_t, kMaxBlocks>;

// Accepts a DQB file by its trailer and sets kindOut to the kind of its code letter; with FlashImage in flags
// reads nothing and gives the flash-image kind. buffer (41 bytes at least, or null) receives the trailer's
// fields one after another, so it holds the description once the file is accepted. Returns 1, or 0 after
// one message.
int CheckDqbTrailer(std::FILE* file, int& kindOut, char* buffer, int flags, LogWindow* log);

struct FirmwareImage {
    int Kind = NoDeviceKind;
    BlockSums Sums{};
    std::uint32_t WordCount = 0;
    // One more than the last block holding a word, so an image ending on a block boundary counts an empty
    // block after it; the upload stops at the word count first.
    std::uint32_t BlockCount = 0;
    std::string Description;
};

// Checks the trailer, then counts the image's words and sums every block of the file's kind. An image that
// does not fit the kind's blocks is refused whatever the flags. Leaves the file at its start.
// Returns 1, or 0 after one message.
int AnalyzeFirmwareFile(std::FILE* file, FirmwareImage& image, int flags, LogWindow* log);
