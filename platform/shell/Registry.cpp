/*
 * Maps a tree of registry keys onto the flat entries of a settings section. Paths are brought to
 * one form first, then lookups scan the root's entries and compare names without regard to case.
 * Creating a key also creates its parents, while deleting and listing find the keys below by path
 * prefix. The functions keep no state of their own between calls.
 */
#include "platform/shell/Registry.h"

#include "platform/runtime/Strings.h"
#include "platform/system/Settings.h"

namespace platform {

namespace {

constexpr char kValueMark = '|';

// Without doubled, leading or trailing separators.
std::string Normal(const std::string& key) {
    std::string out;
    for (char c : key) {
        // "\A\\B\" becomes "A\B": the first separator meets an empty result, the third follows
        // another one, and the last is taken off after the loop.
        if (c == '\\' && (out.empty() || out.back() == '\\')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == '\\') out.pop_back();
    return out;
}

// An empty prefix matches every text, which RegistrySubKeys relies on when it lists the root.
bool SamePrefix(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && vb::EqualsText(text.substr(0, prefix.size()), prefix);
}

// The key part of a store entry.
std::string KeyOf(const std::string& entry) {
    const auto mark = entry.find(kValueMark);
    return mark == std::string::npos ? entry : entry.substr(0, mark);
}

bool IsValueEntry(const std::string& entry) { return entry.find(kValueMark) != std::string::npos; }

std::vector<std::pair<std::string, std::string>> Entries(RegistryRoot root) {
    return GetAllSettings(kRegistryApp, RegistrySection(root));
}

} // namespace

const char* RegistrySection(RegistryRoot root) {
    return root == RegistryRoot::ClassesRoot ? "classes root" : "local machine";
}

std::string RegistryPath(const std::string& parent, const std::string& child) {
    if (parent.empty()) return Normal(child);
    if (child.empty()) return Normal(parent);
    return Normal(parent + "\\" + child);
}

bool RegistryKeyExists(RegistryRoot root, const std::string& key) {
    const std::string k = Normal(key);
    // The empty path stands for the root itself, which has no entry of its own.
    if (k.empty()) return false;
    for (const auto& [entry, value] : Entries(root))
        if (!IsValueEntry(entry) && vb::EqualsText(entry, k)) return true;
    return false;
}

bool RegistryCreateKey(RegistryRoot root, const std::string& key) {
    const std::string k = Normal(key);
    if (k.empty() || k.find(kValueMark) != std::string::npos) return false;
    std::size_t at = 0;
    for (;;) {
        const auto sep = k.find('\\', at);
        // For "A\B\C" the parts are "A", "A\B" and "A\B\C"; in the last round sep is npos and
        // substr returns the whole path.
        const std::string part = k.substr(0, sep);
        // Only missing keys are written, because saving an empty text over an existing entry would
        // wipe that key's default value.
        if (!RegistryKeyExists(root, part)) SaveSetting(kRegistryApp, RegistrySection(root), part, "");
        if (sep == std::string::npos) return true;
        at = sep + 1;
    }
}

bool RegistrySetValue(RegistryRoot root, const std::string& key, const std::string& name, const std::string& value) {
    if (!RegistryCreateKey(root, key)) return false;
    const std::string k = Normal(key);
    // Without a name the value goes into the key's own entry, replacing the empty text that
    // creation put there.
    SaveSetting(kRegistryApp, RegistrySection(root), name.empty() ? k : k + kValueMark + name, value);
    return true;
}

std::optional<std::string> RegistryGetValue(RegistryRoot root, const std::string& key, const std::string& name) {
    const std::string k = Normal(key);
    if (!RegistryKeyExists(root, k)) return std::nullopt;
    if (name.empty()) return GetSetting(kRegistryApp, RegistrySection(root), k);
    for (const auto& [entry, value] : RegistryValues(root, k))
        if (vb::EqualsText(entry, name)) return value;
    return std::nullopt;
}

bool RegistryDeleteValue(RegistryRoot root, const std::string& key, const std::string& name) {
    // An empty name is refused because the default value shares the key's entry and can go only
    // with the key.
    if (name.empty() || !RegistryGetValue(root, key, name)) return false;
    DeleteSetting(kRegistryApp, RegistrySection(root), Normal(key) + kValueMark + name);
    return true;
}

bool RegistryDeleteTree(RegistryRoot root, const std::string& key) {
    const std::string k = Normal(key);
    if (!RegistryKeyExists(root, k)) return false;
    // The separator at the end protects siblings: deleting "A\B" takes "A\B\C" along but leaves
    // "A\BC".
    const std::string below = k + "\\";
    // Entries returns a list of its own, so deleting from the store does not disturb the loop.
    for (const auto& [entry, value] : Entries(root)) {
        // Cutting off the value name lets the same test catch the named values of the key and of
        // the keys below it.
        const std::string entryKey = KeyOf(entry);
        if (vb::EqualsText(entryKey, k) || SamePrefix(entryKey, below))
            DeleteSetting(kRegistryApp, RegistrySection(root), entry);
    }
    return true;
}

std::vector<std::string> RegistrySubKeys(RegistryRoot root, const std::string& key) {
    const std::string k = Normal(key);
    const std::string below = k.empty() ? std::string() : k + "\\";
    std::vector<std::string> names;
    for (const auto& [entry, value] : Entries(root)) {
        if (IsValueEntry(entry) || !SamePrefix(entry, below)) continue;
        const std::string rest = entry.substr(below.size());
        // Under "A", the entry "A\B" leaves "B" and is listed; "A\B\C" leaves "B\C", which still
        // has a separator and so lies deeper.
        if (!rest.empty() && rest.find('\\') == std::string::npos) names.push_back(rest);
    }
    return names;
}

std::vector<std::pair<std::string, std::string>> RegistryValues(RegistryRoot root, const std::string& key) {
    const std::string k = Normal(key);
    std::vector<std::pair<std::string, std::string>> values;
    for (const auto& [entry, value] : Entries(root)) {
        // The first mark ends the key, since keys cannot contain one. A value name can: "A|x|y" is
        // the value "x|y" of key "A".
        const auto mark = entry.find(kValueMark);
        if (mark != std::string::npos && vb::EqualsText(entry.substr(0, mark), k))
            values.emplace_back(entry.substr(mark + 1), value);
    }
    return values;
}

} // namespace platform
