#pragma once
// Registration scripts: the keys and values a library writes when it registers and takes back when it
// unregisters, as a tree of keys each with a rule for unregistration:
//   Remove      the key (with everything below it) goes on unregistration;
//   NoRemove    the key and its default value stay; its named values of the script go, its subkeys
//               follow their own rules;
//   ForceRemove like Remove, and on registration the key is first deleted whole, so nothing that was
//               below it before survives.
// Registering twice writes the same keys and values again and leaves one set of them. "%NAME%" in a key
// name, a value name or a value is replaced by the text given for NAME.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/shell/ComTypes.h"
#include "platform/shell/Registry.h"

namespace platform {

enum class RegistryRule { Remove, NoRemove, ForceRemove };

struct RegistryScriptValue {
    std::string Name;
    std::string Data;
};

struct RegistryScriptKey {
    std::string Name;  // one or more names joined by "\"
    RegistryRule Rule = RegistryRule::Remove;
    std::optional<std::string> Default;
    std::vector<RegistryScriptValue> Values;
    std::vector<RegistryScriptKey> Subkeys;
};

struct RegistryScript {
    RegistryRoot Root;
    std::vector<RegistryScriptKey> Keys;
};

class Registrar {
public:
    void AddReplacement(const std::string& name, const std::string& text);
    // S_OK, or E_FAIL when the store could not be written (what was written stays).
    HRESULT Register(const RegistryScript& script) const;
    HRESULT Unregister(const RegistryScript& script) const;

private:
    std::string Expand(const std::string& text) const;
    void RegisterKey(RegistryRoot root, const std::string& parent, const RegistryScriptKey& key) const;
    void UnregisterKey(RegistryRoot root, const std::string& parent, const RegistryScriptKey& key) const;

    std::map<std::string, std::string> mReplacements;
};

} // namespace platform
