#pragma once
// File-system helpers with the scripting runtime's meanings, and the atomic save.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

bool FileExists(const std::filesystem::path& path);
bool FolderExists(const std::filesystem::path& path);
// Creates the folder and its missing parents; true when it exists afterwards.
bool CreateFolder(const std::filesystem::path& path);
std::filesystem::path GetAbsolutePathName(const std::filesystem::path& path);
std::string GetFileName(const std::filesystem::path& path);       // "a/b/c.mwp" -> "c.mwp"
std::string GetBaseName(const std::filesystem::path& path);       // "a/b/c.mwp" -> "c"
std::string GetExtensionName(const std::filesystem::path& path);  // "a/b/c.mwp" -> "mwp" (no dot)
std::string GetParentFolderName(const std::filesystem::path& path);

// Reads a whole file as bytes. False (with the reason in error) when it cannot be read.
bool ReadFile(const std::filesystem::path& path, std::string& contents, std::string* error = nullptr);
// Reads a file piece by piece, handing each piece to the reader as it comes; a reader that returns false
// stops the reading there (the rest of the file is not read) and the result is then true. False (with the
// reason in error) when the file cannot be read.
bool ReadFileInPieces(const std::filesystem::path& path, const std::function<bool(std::string_view)>& reader,
                      std::string* error = nullptr);

// Writes a whole file through a temporary file in the same folder and a rename, so a failure leaves the
// old file whole. mode, when not 0, is the new file's permission bits. False with the reason on failure.
bool AtomicWriteFile(const std::filesystem::path& path, const std::string& contents, std::string* error = nullptr,
                     unsigned mode = 0);

// A new private folder under the system's temporary folder, removed with all it holds when this goes.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // False when the folder could not be made.
    bool IsValid() const { return !mPath.empty(); }
    const std::filesystem::path& Path() const { return mPath; }

private:
    std::filesystem::path mPath;
};

} // namespace platform
