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

} // namespace platform
