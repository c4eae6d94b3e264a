/*
 * Wraps the file system in calls that report failure by their result, with a reason for reading
 * and saving, and splits paths into names as plain text without touching the disk. Reading goes
 * through one piecewise loop, which the whole-file read fills its string from. Saving builds a
 * complete temporary file beside the target, flushes it and only then renames it into place, so
 * the order of those steps is what protects the old contents. The temporary folder ties a
 * directory's life to an object.
 */
#include "platform/system/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>

namespace platform {

namespace {

namespace fs = std::filesystem;

// The last component, ignoring separators at the end ("a/b/" names b).
std::string LastComponent(const fs::path& path) {
    std::string text = path.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    // The root has no last component, so its name, base name and extension are all empty.
    if (text == "/") return {};
    auto slash = text.rfind('/');
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

void SetError(std::string* error, const std::string& what, int err) {
    if (error) *error = what + ": " + std::strerror(err);
}

// A write may take fewer bytes than asked for, so the loop goes on from where it stopped. On
// false, errno still holds the reason for the caller.
bool WriteAll(int fd, const std::string& contents) {
    const char* p = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

std::string RandomSuffix() {
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string s;
    // The size less one leaves out the string's closing null, which must not end up in a file
    // name.
    for (int i = 0; i < 8; ++i) s += kChars[rng() % (sizeof kChars - 1)];
    return s;
}

} // namespace

bool FileExists(const fs::path& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

bool FolderExists(const fs::path& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

bool CreateFolder(const fs::path& path) {
    if (path.empty()) return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    // The folder is checked afterwards because create_directories also returns false when it was
    // there already.
    return fs::is_directory(path, ec);
}

fs::path GetAbsolutePathName(const fs::path& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    if (ec) absolute = path;
    // Dots are resolved in the text alone: "/a/link/../b" becomes "/a/b" even when link points
    // elsewhere.
    absolute = absolute.lexically_normal();
    // "a/b/" and "a/b" are one folder; keep the root itself.
    std::string text = absolute.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

std::string GetFileName(const fs::path& path) { return LastComponent(path); }

// The extension is what follows the last dot of the name, as the scripting runtime splits it.
std::string GetBaseName(const fs::path& path) {
    std::string name = LastComponent(path);
    // "a.tar.gz" gives "a.tar" here and "gz" as extension; ".profile" gives an empty base name and
    // "profile" as extension.
    auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string GetExtensionName(const fs::path& path) {
    std::string name = LastComponent(path);
    auto dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::string GetParentFolderName(const fs::path& path) {
    std::string text = path.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    auto slash = text.rfind('/');
    if (slash == std::string::npos) return {};
    // "/a" has the root as its parent; the root itself has none.
    if (slash == 0) return text.size() > 1 ? "/" : "";
    return text.substr(0, slash);
}

bool ReadFileInPieces(const fs::path& path, const std::function<bool(std::string_view)>& reader,
                      std::string* error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        SetError(error, "Cannot open " + path.string(), errno);
        return false;
    }
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Kept before close, which may overwrite errno.
            int err = errno;
            ::close(fd);
            SetError(error, "Cannot read " + path.string(), err);
            return false;
        }
        // End of file and a reader's refusal both leave the loop as success; for an empty file the
        // reader is never called.
        if (n == 0) break;
        if (!reader(std::string_view(buffer, static_cast<std::size_t>(n)))) break;
    }
    ::close(fd);
    return true;
}

bool ReadFile(const fs::path& path, std::string& contents, std::string* error) {
    std::string data;
    if (!ReadFileInPieces(
            path,
            [&](std::string_view piece) {
                data.append(piece);
                return true;
            },
            error))
        return false;
    // Handed over only after a complete read, so a failure leaves the caller's string as it was.
    contents = std::move(data);
    return true;
}

bool AtomicWriteFile(const fs::path& requested, const std::string& contents, std::string* error, unsigned mode) {
    std::error_code ec;
    // Saving through a symbolic link replaces the file it points to and keeps the link.
    fs::path path = requested;
    if (fs::is_symlink(requested, ec)) {
        fs::path target = fs::weakly_canonical(requested, ec);
        if (!ec) path = target;
    }
    fs::path folder = path.parent_path();
    if (folder.empty()) folder = ".";

    struct stat old {};
    // A failing stat counts as a new file; if the folder is the trouble, creating the temporary
    // file reports it.
    const bool exists = ::stat(path.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) {
        SetError(error, "Cannot write " + path.string(), EISDIR);
        return false;
    }

    // An explicit mode or the old file's mode is set on the closed-off temporary file before anything is in
    // it; a new file otherwise gets the usual mode under the process's umask.
    const bool fixedMode = mode != 0 || exists;
    // The mask drops the file-type bits that st_mode also carries: 0100644 becomes 0644.
    const mode_t finalMode = mode != 0 ? static_cast<mode_t>(mode & 07777) : (old.st_mode & 07777);

    fs::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        // Short enough for any file-name limit whatever the length of the name being saved.
        temp = folder / ("." + path.filename().string().substr(0, 120) + ".tmp-" + RandomSuffix());
        // O_EXCL refuses a name already taken, and the next attempt draws another suffix; any
        // other error ends the loop at once. With a fixed mode the file stays private to its owner
        // until fchmod.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, fixedMode ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        SetError(error, "Cannot create a temporary file in " + folder.string(), errno);
        return false;
    }

    // Shared exit for each step after the temporary file exists: errno is taken first because the
    // cleanup may change it, and the temporary file is removed.
    auto fail = [&](const std::string& what) {
        int err = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        SetError(error, what, err);
        return false;
    };
    if (fixedMode && ::fchmod(fd, finalMode) != 0) return fail("Cannot set the mode of " + temp.string());
    if (!WriteAll(fd, contents)) return fail("Cannot write " + temp.string());
    // The data must be on disk before the rename; otherwise a crash could leave the new name on a
    // file whose contents never arrived.
    if (::fsync(fd) != 0) return fail("Cannot flush " + temp.string());
    int closing = fd;
    // Cleared before closing so that a failing close doesn't make fail close the same descriptor
    // again, which another thread might have been given by then.
    fd = -1;
    if (::close(closing) != 0) return fail("Cannot write " + temp.string());
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("Cannot replace " + path.string());

    // The rename itself must reach the disk too; a failure here no longer endangers the old contents.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

TemporaryFolder::TemporaryFolder() {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) return;
    std::string pattern = (base / (std::string(program_invocation_short_name) + "-XXXXXX")).string();
    // mkdtemp replaces the six X's in the string itself, so the pattern then holds the real name.
    // On failure mPath stays empty, which IsValid reports and the destructor takes as nothing to
    // remove.
    if (mkdtemp(pattern.data())) mPath = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    if (mPath.empty()) return;
    std::error_code ec;
    // The error-code form keeps a failed removal from throwing out of a destructor.
    std::filesystem::remove_all(mPath, ec);
}

} // namespace platform
