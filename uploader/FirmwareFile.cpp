#include "uploader/FirmwareFile.h"

#include <algorithm>
#include <cstring>

#include "uploader/DqbTrailer.h"
#include "uploader/UploadFlags.h"
#include "uploader/UploadLog.h"

namespace {

const char* TrailerMessage(DqbTrailerCheck check) {
    switch (check) {
    case DqbTrailerCheck::Unreadable:
    case DqbTrailerCheck::BadVersion: return "Error:  Invalid file version.\n";
    default: return "Error:  Invalid file format.\n";
    }
}

long FileLength(std::FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0) return -1;
    return std::ftell(file);
}

} // namespace

int CheckDqbTrailer(std::FILE* file, int& kindOut, char* buffer, int flags, LogWindow* log) {
    if (flags & FlashImage) {
        kindOut = KindFlashImage;
        return 1;
    }
    DqbTrailer trailer;
    const DqbTrailerCheck check = ReadDqbTrailer(file, trailer);
    if (buffer && check != DqbTrailerCheck::Unreadable) {
        int size = 0;
        const char* field = FieldBytes(trailer, LastFieldRead(check), size);
        std::memcpy(buffer, field, static_cast<std::size_t>(size));
    }
    if (check != DqbTrailerCheck::Accepted) {
        LogMessage(log, "%s", TrailerMessage(check));
        return 0;
    }
    const int kind = FindDeviceKind(trailer.CodeLetter);
    if (kind == NoDeviceKind) {
        LogMessage(log, "Error:  File is for unrecognized device type.\n");
        return 0;
    }
    kindOut = kind;
    return 1;
}

int AnalyzeFirmwareFile(std::FILE* file, FirmwareImage& image, int flags, LogWindow* log) {
    if (!file) {
        LogMessage(log, "Error:  Unable to seek to start of file.\n");
        return 0;
    }
    char description[kDqbDescriptionSize + 1] = {};
    int kind = NoDeviceKind;
    if (!CheckDqbTrailer(file, kind, description, flags, log)) return 0;
    image = FirmwareImage{};
    image.Kind = kind;
    if (!(flags & FlashImage)) image.Description = FieldText(description, kDqbDescriptionSize);

    const long length = FileLength(file);
    const long imageBytes = (flags & FlashImage) ? length : length - kDqbTrailerSize;
    const DeviceKind& layout = DeviceKindTable()[kind];
    const std::uint32_t blockWords = layout.BlockWords;
    const std::uint32_t blocks = std::min<std::uint32_t>(layout.BlockCount, kMaxBlocks);
    // A partial last word still takes a word of the device's memory.
    const auto wordsNeeded = static_cast<unsigned long long>((std::max(imageBytes, 0L) + 3) / 4);
    if (length < 0 || wordsNeeded > static_cast<unsigned long long>(blockWords) * blocks) {
        LogMessage(log, "Error:  The input file is too long.\n");
        return 0;
    }
    if (std::fseek(file, 0, SEEK_SET) != 0) {
        LogMessage(log, "Error:  Unable to seek to start of file.\n");
        return 0;
    }

    std::uint32_t block = 0;
    std::uint32_t inBlock = 0;
    for (long left = imageBytes; left > 0; left -= 4) {
        // A partial last word is completed by the bytes after it: the trailer's start, or nothing (zeros)
        // at the end of a flash image.
        unsigned char b[4] = {};
        if (std::fread(b, 1, 4, file) == 0) break;
        const std::uint32_t word = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
        ++image.WordCount;
        image.Sums[block] += word;
        if (++inBlock == blockWords) {
            ++block;
            inBlock = 0;
        }
    }
    image.BlockCount = block + 1;

    if (std::fseek(file, 0, SEEK_SET) != 0) {
        LogMessage(log, "Error:  Unable to seek to start of file.\n");
        return 0;
    }
    return 1;
}
