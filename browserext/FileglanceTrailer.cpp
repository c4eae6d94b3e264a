#include "browserext/FileglanceTrailer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "browserext/FileglanceDeviceTable.h"

namespace {
constexpr int kDeviceNameSize = 19;
} // namespace

bool ReadFileglanceTrailer(std::FILE* file, FileglanceTrailer& out) {
    out = FileglanceTrailer{};
    FileglanceTrailer read;
    if (ReadDqbTrailer(file, read.Fields) != DqbTrailerCheck::Accepted) return false;
    const char* name = FindFileglanceDevice(read.Fields.CodeLetter);
    if (!name) return false;
    read.DeviceType = std::string(name).substr(0, kDeviceNameSize);
    out = read;
    return true;
}

std::FILE* OpenFirmwareFile(const std::string& path) {
    // Non-blocking, so that opening a pipe does not wait for a writer; the flag is off again for reading.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) ::close(fd);
    return file;
}

bool ReadFileglanceTrailer(const std::string& path, FileglanceTrailer& out) {
    out = FileglanceTrailer{};
    std::FILE* file = OpenFirmwareFile(path);
    if (!file) return false;
    const bool accepted = ReadFileglanceTrailer(file, out);
    std::fclose(file);
    return accepted;
}
