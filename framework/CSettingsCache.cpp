/*
 * Stores each setting in one collection under its address joined to its kind. The reads and the
 * state change go through Find, which answers a missing key with null, so they return false where
 * the collection would raise. Elements are shared, so a state set here also shows through a
 * reference that GetSetting handed out earlier.
 */
#include "framework/CSettingsCache.h"

#include "platform/runtime/VBError.h"

CSettingsCache::CSettingsCache() : mElements(std::make_unique<vb::Collection<ElementRef>>()) {}

CSettingsCache::ElementRef CSettingsCache::Find(const std::string& address, const std::string& kind) const {
    // AddSetting must join the two in the same order, or nothing it stored would be found.
    std::string key = address + kind;
    return mElements->Contains(key) ? mElements->Item(key) : nullptr;
}

bool CSettingsCache::AddSetting(const std::string& address, const std::string& kind, const std::string& value,
                                const std::string& stateName, bool onRS232) {
    if (address.empty() && kind.empty()) return false;  // an element without key could never be found again
    try {
        auto element = std::make_shared<CSettingsCacheElement>();
        element->SetAddress(address);
        element->SetKind(kind);
        element->SetValue(value);
        element->SetState(stateName);
        element->SetIsOnRS232(onRS232);
        // Add raises on a key already present; the catch turns that into false, and the new
        // element is dropped.
        mElements->Add(element, address + kind);
        return true;
    } catch (const vb::VBError&) {
        return false;
    }
}

bool CSettingsCache::GetSetting(const std::string& address, const std::string& kind, ElementRef& element) const {
    auto found = Find(address, kind);
    if (!found) return false;
    element = found;
    return true;
}

bool CSettingsCache::Clear() {
    // An element a caller still holds lives on, but Find no longer reaches it.
    mElements->Clear();
    return true;
}

bool CSettingsCache::SetSettingState(const std::string& address, const std::string& kind,
                                     const std::string& stateName) {
    auto found = Find(address, kind);
    if (!found) return false;
    // An unknown state name changes nothing, yet the result is still true: it tells only that the
    // element exists.
    found->SetState(stateName);
    return true;
}

bool CSettingsCache::GetSettingState(const std::string& address, const std::string& kind,
                                     std::string& stateName) const {
    auto found = Find(address, kind);
    if (!found) return false;
    stateName = found->State();
    return true;
}

bool CSettingsCache::IsDeviceOnRS232(const std::string& address, const std::string& kind) const {
    auto found = Find(address, kind);
    return found && found->IsOnRS232();
}
