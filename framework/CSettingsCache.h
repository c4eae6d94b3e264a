#pragma once
// The communication settings a device chain asked its devices for while it scans and before a synchronise,
// keyed by the address followed directly by the kind ("F00BAUD"), in the order they were added, one element
// per key. Every operation reports failure only through its false result.

#include <memory>
#include <string>

#include "framework/CSettingsCacheElement.h"
#include "platform/runtime/Collection.h"

class CSettingsCache {
public:
    using ElementRef = std::shared_ptr<CSettingsCacheElement>;

    CSettingsCache();

    // In insertion order.
    const vb::Collection<ElementRef>& Collection() const { return *mElements; }
    // False when the key exists already (the element there stays as it is).
    bool AddSetting(const std::string& address, const std::string& kind, const std::string& value,
                    const std::string& stateName, bool onRS232);
    // False when there is none; element is then left as it was.
    bool GetSetting(const std::string& address, const std::string& kind, ElementRef& element) const;
    bool Clear();
    bool SetSettingState(const std::string& address, const std::string& kind, const std::string& stateName);
    bool GetSettingState(const std::string& address, const std::string& kind, std::string& stateName) const;
    // False also when there is no such element.
    bool IsDeviceOnRS232(const std::string& address, const std::string& kind) const;

private:
    ElementRef Find(const std::string& address, const std::string& kind) const;

    std::unique_ptr<vb::Collection<ElementRef>> mElements;
};
