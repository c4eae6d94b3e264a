#pragma once
// Firmware files made on the fly: an image of known words followed by a trailer whose every field a test
// can spoil (the file format itself is the simulator's, which also writes sample files).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/devsim/bootloader/FirmwareFile.h"
#include "tools/devsim/bootloader/UploadDevice.h"

namespace mwtest {

using TrailerSpec = devsim::FirmwareTrailer;

inline std::string TrailerBytes(const TrailerSpec& spec) { return devsim::FirmwareTrailerBytes(spec); }
inline std::string WordBytes(const std::vector<std::uint32_t>& words) { return devsim::FirmwareWordBytes(words); }
inline std::vector<std::uint32_t> CountingWords(std::size_t count) { return devsim::CountingFirmwareWords(count); }
// Writes bytes to a file in the test's temporary folder and returns its path.
std::filesystem::path WriteFixture(const std::string& name, const std::string& bytes);
// A firmware file of count counting words for the code letter.
std::filesystem::path MakeFirmware(const std::string& name, char code, std::size_t words,
                                   const std::string& description = "Halvin firmware 2.2.0");

// The boot-loader simulator as the README's firmware section starts it: a DQ5790 at F03 running 1.99.0.20,
// 2.5.0.0 after the upload, answering as the DQ57xx device with no settings profile.
inline devsim::UploadDeviceConfig ReadmeUploadDevice() {
    devsim::UploadDeviceConfig c;
    c.Address = "F03";
    c.Version = "1.99.0.20";
    c.VersionAfterUpload = "2.5.0.0";
    c.Dq57xx = true;
    return c;
}

} // namespace mwtest
