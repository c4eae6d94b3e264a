#pragma once
// The system registry that plug-ins register in, kept in the settings store: application "Registry",
// one section per root ("classes root", "local machine"). A key is a path of names joined by "\", which
// ignore case; it has a default value (empty when never set) and named values. In the store each key is
// one entry named by its path and holding its default value, and each named value one entry named by the
// key's path, "|" and the value's name; "|" is therefore not allowed in key names.
//
// Failures of the store (a configuration folder that cannot be written) raise vb::VBError.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class RegistryRoot { ClassesRoot, LocalMachine };

constexpr const char* kRegistryApp = "Registry";
const char* RegistrySection(RegistryRoot root);

bool RegistryKeyExists(RegistryRoot root, const std::string& key);
// Creates the key and every key above it; false for an empty path or one with "|" in it.
bool RegistryCreateKey(RegistryRoot root, const std::string& key);
// name empty: the default value. Creates the key when it is missing.
bool RegistrySetValue(RegistryRoot root, const std::string& key, const std::string& name, const std::string& value);
// Nothing when the key or the named value does not exist; a key's default value always exists with its key.
std::optional<std::string> RegistryGetValue(RegistryRoot root, const std::string& key, const std::string& name = {});
// False when there was no such value.
bool RegistryDeleteValue(RegistryRoot root, const std::string& key, const std::string& name);
// Removes the key with its values and everything below it; false when it did not exist.
bool RegistryDeleteTree(RegistryRoot root, const std::string& key);
// The names of the keys right below key (the root's own keys for an empty path), in stored order.
std::vector<std::string> RegistrySubKeys(RegistryRoot root, const std::string& key);
// The named values of a key, in stored order.
std::vector<std::pair<std::string, std::string>> RegistryValues(RegistryRoot root, const std::string& key);

// Joins two paths with "\".
std::string RegistryPath(const std::string& parent, const std::string& child);

} // namespace platform
