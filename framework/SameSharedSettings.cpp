/*
 * Compares two key-to-value maps over their common keys, stopping at the first differing value.
 */
#include "framework/SameSharedSettings.h"

#include "framework/CAttribute.h"

bool SameSharedSettings(const std::map<std::string, vb::Variant>& ours,
                        const std::map<std::string, vb::Variant>& theirs) {
    bool shared = false;
    for (const auto& [key, setting] : ours) {
        const auto other = theirs.find(key);
        if (other == theirs.end()) continue;
        if (!SameValueText(setting, other->second)) return false;
        shared = true;
    }
    // Still false when either map is empty or no key is common.
    return shared;
}
