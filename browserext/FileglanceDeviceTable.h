#pragma once
// The device kinds this plug-in names in its "Device type" field. It is an older list than the
// uploader's: it lacks the "M" and "H" kinds, so their files are not shown at all.

#include <span>

struct FileglanceDevice {
    char Code;         // the trailer's code letter
    const char* Name;  // display name, at most 19 characters
};

std::span<const FileglanceDevice> FileglanceDeviceTable();
// The display name for a code letter, or null when the letter is in no row.
const char* FindFileglanceDevice(char code);
