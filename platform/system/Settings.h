#pragma once
// The per-user settings store: one INI file per application name under <config folder>/MixWeaver/,
// one section per section name. Section and key look-up ignore case; values are texts.

#include <string>
#include <utility>
#include <vector>

namespace platform {

std::string GetSetting(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& defaultValue = {});
void SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                 const std::string& value);
// Without a key, deletes the whole section. Deleting what does not exist raises errInvalidCall (5).
void DeleteSetting(const std::string& app, const std::string& section, const std::string& key = {});
// The section's keys and values in stored order; empty when the section does not exist.
std::vector<std::pair<std::string, std::string>> GetAllSettings(const std::string& app, const std::string& section);

// Protected values (passwords): stored encrypted under a per-user key; a plain value stored earlier
// is still read as it stands.
std::string GetProtectedSetting(const std::string& app, const std::string& section, const std::string& key,
                                const std::string& defaultValue = {});
void SaveProtectedSetting(const std::string& app, const std::string& section, const std::string& key,
                          const std::string& value);

// Forgets cached file contents (tests that change the configuration folder call this).
void ResetSettingsCache();

// While a batch is open, saves and deletes change the cached contents only; the files they touched are
// written once when the outermost batch ends (or at Commit). Reads see the pending values. A program that
// saves many values in a row (the application's settings at shutdown) opens one batch around them.
class SettingsBatch {
public:
    SettingsBatch();
    // Writes what is pending when this is the outermost batch; a failure is swallowed here (call Commit to
    // see it).
    ~SettingsBatch();
    SettingsBatch(const SettingsBatch&) = delete;
    SettingsBatch& operator=(const SettingsBatch&) = delete;
    // Writes what is pending now; raises the store's error 75 when a file cannot be written.
    void Commit();
};

} // namespace platform
