#pragma once
// The saved settings of one user control: values under property names, looked up without regard to case.
// A value written with a default equal to it is not kept, so a control that still holds its defaults saves
// nothing; reading a name that is not kept gives the default back.

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Variant.h"

namespace platform {

class PropertyBag {
public:
    PropertyBag() = default;
    // A page's design-time settings of one control, written as a table.
    PropertyBag(std::initializer_list<std::pair<std::string, vb::Variant>> values);

    // The kept value, or defaultValue when the name is not kept.
    vb::Variant ReadProperty(const std::string& name, const vb::Variant& defaultValue = {}) const;

    // Keeps the value under the name, replacing what was kept.
    void WriteProperty(const std::string& name, const vb::Variant& value);
    // As above, but a value equal to the default is not kept (and an earlier value under the name goes).
    void WriteProperty(const std::string& name, const vb::Variant& value, const vb::Variant& defaultValue);

    bool Contains(const std::string& name) const;
    void Remove(const std::string& name);
    int Count() const { return static_cast<int>(mEntries.size()); }
    // The kept names in the order they were first written.
    std::vector<std::string> Names() const;

    // Same names with identical values (same type and value), in any order.
    bool Equals(const PropertyBag& other) const;

private:
    struct Entry {
        std::string Name;
        vb::Variant Value;
    };
    const Entry* Find(const std::string& name) const;
    Entry* Find(const std::string& name);

    std::vector<Entry> mEntries;
};

} // namespace platform
