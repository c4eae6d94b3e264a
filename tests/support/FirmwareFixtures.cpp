/*
 * Puts firmware bytes into files under the test's temporary folder; a second fixture of the same
 * name overwrites the first.
 */
#include "tests/support/FirmwareFixtures.h"

#include <fstream>

#include "tests/support/TempFolders.h"

namespace mwtest {

std::filesystem::path WriteFixture(const std::string& name, const std::string& bytes) {
    auto path = Folders().Root() / name;
    // The unnamed stream closes when this statement ends, so the bytes are written out before the
    // path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::filesystem::path MakeFirmware(const std::string& name, char code, std::size_t words, const std::string& description) {
    return WriteFixture(name, devsim::FirmwareFileBytes(code, words, description));
}

} // namespace mwtest
