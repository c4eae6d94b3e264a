/*
 * Keeps settings in one INI file per application, read through a cache shared by the process. A
 * read loads the file unless its stamp matches the cached one; a save or delete changes a copy of
 * the contents and passes it to Store. Store writes at once, or, while a batch is open, puts the
 * copy in the cache and marks the path pending until WritePending runs. The helpers that touch the
 * cache take no lock themselves: their callers hold gMutex.
 */
#include "platform/system/Settings.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <set>

#include "platform/runtime/Strings.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Files.h"
#include "platform/system/Folders.h"
#include "platform/system/IniFile.h"
#include "platform/system/ProtectedValue.h"

namespace platform {

namespace {

constexpr int kErrPathFileAccess = 75;
constexpr const char* kSource = "Settings";

// What identifies one version of a file: every save renames a new file into place.
struct Stamp {
    // A missing file has the default stamp, so its absence can be cached too, as empty contents.
    bool Exists = false;
    dev_t Device = 0;
    ino_t Inode = 0;
    off_t Size = 0;
    long long ModifiedNs = 0;
    bool operator==(const Stamp&) const = default;
};

struct Cached {
    Stamp At;
    IniFile Ini;
};

// Guards the three variables below. A reference returned by Load points into gCache, so it must be
// used or copied before the lock is released.
std::recursive_mutex gMutex;
std::map<std::filesystem::path, Cached> gCache;
// Counts open batches for the whole process, so a batch on one thread also holds back the saves of
// the others.
int gBatchDepth = 0;
std::set<std::filesystem::path> gPending;  // files whose cached contents are newer than the disk's

Stamp StampOf(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    return Stamp{true, st.st_dev, st.st_ino, st.st_size,
                 static_cast<long long>(st.st_mtim.tv_sec) * 1'000'000'000LL + st.st_mtim.tv_nsec};
}

// An application name becomes a file name; it must not lead out of the folder. Application names ignore
// case like the other names, so a file stored under another case is the same application's.
std::filesystem::path IniPath(const std::string& app) {
    // Slashes and control characters become "_": "A/B" is stored in "A_B.ini".
    std::string name;
    for (unsigned char c : app) name += (c == '/' || c < 0x20) ? '_' : static_cast<char>(c);
    if (name == "." || name == "..") name = "_";
    name += ".ini";
    const auto folder = ConfigFolder();
    std::error_code ec;
    // The exact name wins; the folder is searched for another case only when that is missing. If
    // the folder can't be listed, the loop has no entries and the plain name is returned.
    if (std::filesystem::exists(folder / name, ec)) return folder / name;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string found = entry.path().filename().string();
        if (vb::EqualsText(found, name)) return entry.path();
    }
    return folder / name;
}

[[noreturn]] void RaiseAccess(const std::string& description) {
    throw vb::VBError(kErrPathFileAccess, description, kSource);
}

// The file as it is on disk now (the cache stands while the file is unchanged). A file that exists but
// cannot be read is an error when it is about to be written, so that a save never replaces settings it
// could not see; for reading it counts as empty.
const IniFile& Load(const std::filesystem::path& path, bool forWriting) {
    const Stamp now = StampOf(path);
    auto it = gCache.find(path);
    // Pending contents count even when the stamp differs; reloading here would lose saves that are
    // not yet on disk.
    if (it != gCache.end() && (it->second.At == now || gPending.count(path))) return it->second.Ini;
    Cached fresh;
    fresh.At = now;
    if (now.Exists) {
        std::string contents, error;
        if (!ReadFile(path, contents, &error)) {
            if (forWriting) RaiseAccess(error);
            // Not put in the cache, so the next call tries to read the file again.
            static const IniFile kEmpty;
            return kEmpty;
        }
        fresh.Ini = IniFile::Parse(contents);
    }
    auto& slot = gCache[path];
    slot = std::move(fresh);
    return slot.Ini;
}

void Write(const std::filesystem::path& path, IniFile ini) {
    if (!CreateFolder(path.parent_path())) {
        RaiseAccess("Cannot create the folder " + path.parent_path().string() + ": " + std::strerror(errno));
    }
    std::string error;
    if (!AtomicWriteFile(path, ini.Serialize(), &error)) RaiseAccess(error);
    // The new stamp is taken after the write, so the next Load finds the cache current instead of
    // reading the file back.
    gCache[path] = Cached{StampOf(path), std::move(ini)};
}

// Takes the complete new contents of the file, not a single change.
void Store(const std::filesystem::path& path, IniFile ini) {
    if (gBatchDepth > 0) {
        gCache[path] = Cached{StampOf(path), std::move(ini)};
        gPending.insert(path);
        return;
    }
    Write(path, std::move(ini));
}

void WritePending() {
    while (!gPending.empty()) {
        const auto path = *gPending.begin();
        // Taken off the list before the write, so a failure leaves this path neither pending nor
        // cached while the remaining paths stay pending.
        gPending.erase(gPending.begin());
        try {
            Write(path, gCache[path].Ini);
        } catch (...) {
            gCache.erase(path);  // what the disk holds is what counts again
            throw;
        }
    }
}

void RequireNames(const std::string& app, const std::string& section, const std::string& key) {
    if (app.empty() || section.empty() || key.empty()) {
        throw vb::VBError(vb::errInvalidCall, "Invalid procedure call or argument", kSource);
    }
}

std::optional<std::string> Lookup(const std::string& app, const std::string& section, const std::string& key) {
    if (app.empty()) return std::nullopt;
    std::lock_guard<std::recursive_mutex> lock(gMutex);
    const std::string* value = Load(IniPath(app), false).Find(section, key);
    if (!value) return std::nullopt;
    return *value;
}

} // namespace

std::string GetSetting(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& defaultValue) {
    auto value = Lookup(app, section, key);
    return value ? *value : defaultValue;
}

void SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                 const std::string& value) {
    RequireNames(app, section, key);
    std::lock_guard<std::recursive_mutex> lock(gMutex);
    const auto path = IniPath(app);
    // A copy: if the write fails, the cached contents are still those from before the change.
    IniFile ini = Load(path, true);
    ini.Set(section, key, value);
    Store(path, std::move(ini));
}

void DeleteSetting(const std::string& app, const std::string& section, const std::string& key) {
    if (app.empty()) throw vb::VBError(vb::errInvalidCall, "Invalid procedure call or argument", kSource);
    std::lock_guard<std::recursive_mutex> lock(gMutex);
    const auto path = IniPath(app);
    IniFile ini = Load(path, true);
    // An empty key means the whole section. When nothing was removed the error below is raised
    // before Store, so the file isn't rewritten.
    const bool removed = key.empty() ? ini.RemoveSection(section) : ini.Remove(section, key);
    if (!removed) {
        throw vb::VBError(vb::errInvalidCall, "Invalid procedure call or argument", kSource);
    }
    Store(path, std::move(ini));
}

std::vector<std::pair<std::string, std::string>> GetAllSettings(const std::string& app, const std::string& section) {
    if (app.empty()) return {};
    std::lock_guard<std::recursive_mutex> lock(gMutex);
    return Load(IniPath(app), false).Entries(section);
}

std::string GetProtectedSetting(const std::string& app, const std::string& section, const std::string& key,
                                const std::string& defaultValue) {
    auto value = Lookup(app, section, key);
    if (!value) return defaultValue;
    // A value without the prefix was stored plain and is returned unchanged.
    if (value->compare(0, std::strlen(kProtectedPrefix), kProtectedPrefix) != 0) return *value;
    auto plain = OpenSealedValue(*value);
    // A sealed value that can't be opened gives the default, as if it were not set.
    return plain ? *plain : defaultValue;
}

void SaveProtectedSetting(const std::string& app, const std::string& section, const std::string& key,
                          const std::string& value) {
    RequireNames(app, section, key);
    SaveSetting(app, section, key, SealValue(value));
}

void ResetSettingsCache() {
    std::lock_guard<std::recursive_mutex> lock(gMutex);
    gCache.clear();
    // Pending saves are dropped here without being written.
    gPending.clear();
}

SettingsBatch::SettingsBatch() {
    std::lock_guard<std::recursive_mutex> lock(gMutex);
    ++gBatchDepth;
}

SettingsBatch::~SettingsBatch() {
    std::lock_guard<std::recursive_mutex> lock(gMutex);
    // Only the outermost batch writes: with two nested, the inner one takes the depth from 2 to 1
    // and returns.
    if (--gBatchDepth > 0) return;
    try {
        WritePending();
    } catch (const vb::VBError&) {
        // WritePending stops at the first failure. The paths it had not reached lose their cached
        // contents as well, so later reads show what the disk holds.
        for (const auto& path : gPending) gCache.erase(path);
        gPending.clear();
    }
}

void SettingsBatch::Commit() {
    std::lock_guard<std::recursive_mutex> lock(gMutex);
    // The depth stays as it is, so saves made after this are pending again until the next Commit
    // or the end of the batch.
    WritePending();
}

} // namespace platform
