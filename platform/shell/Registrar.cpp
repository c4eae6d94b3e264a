/*
 * Writes or deletes the keys of a registration script by walking its tree from parent to child.
 * Each step builds the full path from the parent's path and the expanded name, so replacements
 * have to be added before Register or Unregister is called. The two public methods turn standard
 * exceptions from the walk into E_FAIL, which ends the walk at that key.
 */
#include "platform/shell/Registrar.h"

#include <exception>

#include "platform/runtime/VBError.h"

namespace platform {

void Registrar::AddReplacement(const std::string& name, const std::string& text) { mReplacements[name] = text; }

std::string Registrar::Expand(const std::string& text) const {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        // With NAME given as x, "50% of %NAME%" becomes "50% of x": " of " is no known name, so
        // the text before the second percent sign is copied and that sign is tried again as an
        // opening one. Inserted text is not searched for further names, and a percent sign without
        // a partner stays.
        const auto open = text.find('%', at);
        const auto close = open == std::string::npos ? open : text.find('%', open + 1);
        if (close == std::string::npos) break;
        const auto found = mReplacements.find(text.substr(open + 1, close - open - 1));
        if (found == mReplacements.end()) {
            out += text.substr(at, close - at);
            at = close;
            continue;
        }
        out += text.substr(at, open - at) + found->second;
        at = close + 1;
    }
    return out + text.substr(at);
}

void Registrar::RegisterKey(RegistryRoot root, const std::string& parent, const RegistryScriptKey& key) const {
    const std::string path = RegistryPath(parent, Expand(key.Name));
    // This has to come before the key is created, or it would delete the new key.
    if (key.Rule == RegistryRule::ForceRemove) RegistryDeleteTree(root, path);
    if (!RegistryCreateKey(root, path)) throw vb::VBError(vb::errInvalidCall, "Invalid key " + path, "Registrar");
    if (key.Default) RegistrySetValue(root, path, {}, Expand(*key.Default));
    for (const auto& v : key.Values) RegistrySetValue(root, path, Expand(v.Name), Expand(v.Data));
    for (const auto& sub : key.Subkeys) RegisterKey(root, path, sub);
}

void Registrar::UnregisterKey(RegistryRoot root, const std::string& parent, const RegistryScriptKey& key) const {
    const std::string path = RegistryPath(parent, Expand(key.Name));
    // Both removing rules take the whole subtree, so a NoRemove on a key further down has no
    // effect here.
    if (key.Rule != RegistryRule::NoRemove) {
        RegistryDeleteTree(root, path);
        return;
    }
    // A value that is already gone is passed over, so unregistering twice does no harm.
    for (const auto& v : key.Values) RegistryDeleteValue(root, path, Expand(v.Name));
    for (const auto& sub : key.Subkeys) UnregisterKey(root, path, sub);
}

HRESULT Registrar::Register(const RegistryScript& script) const {
    try {
        for (const auto& key : script.Keys) RegisterKey(script.Root, {}, key);
        return S_OK;
    } catch (const std::exception&) {
        return E_FAIL;
    }
}

HRESULT Registrar::Unregister(const RegistryScript& script) const {
    try {
        for (const auto& key : script.Keys) UnregisterKey(script.Root, {}, key);
        return S_OK;
    } catch (const std::exception&) {
        return E_FAIL;
    }
}

} // namespace platform
