#pragma once
// A firmware file's trailer as the plug-in reads it: the uploader's format checks, and a code letter that
// must be in the plug-in's own device table. Nothing is reported anywhere: a rejected file shows nothing.

#include <cstdio>
#include <string>

#include "uploader/DqbTrailer.h"

struct FileglanceTrailer {
    DqbTrailer Fields;
    std::string DeviceType;  // the display name of the code letter
};

// True when the trailer at the end of file is accepted.
bool ReadFileglanceTrailer(std::FILE* file, FileglanceTrailer& out);
// Opens a regular file for reading, or gives null: a pipe or a device named like a firmware file would
// block the browser or never end.
std::FILE* OpenFirmwareFile(const std::string& path);
// Opens, reads and closes; false also when the file cannot be opened.
bool ReadFileglanceTrailer(const std::string& path, FileglanceTrailer& out);
