/*
 * Finds a device's display name by its one-letter code in a constant table, which callers can also
 * read whole.
 */
#include "browserext/FileglanceDeviceTable.h"

namespace {

constexpr FileglanceDevice kDevices[] = {
    {'0', "DQ0"},    {'A', "DQ310"},  {'C', "DQ3612"}, {'F', "DQ5790"},   {'B', "DQ5746"},            {'Q', "DQ5712"},
    {'R', "DQ5744"}, {'S', "DQ5713"}, {'T', "DQ5705"}, {'P', "DQ5705RM"}, {'L', "Halvin Bootloader"}, {'I', "Halvin Flash Image"},
};

} // namespace

std::span<const FileglanceDevice> FileglanceDeviceTable() { return kDevices; }

const char* FindFileglanceDevice(char code) {
    // Case counts: 'A' gives "DQ310", 'a' gives null.
    for (const auto& d : kDevices)
        if (d.Code == code) return d.Name;
    return nullptr;
}
