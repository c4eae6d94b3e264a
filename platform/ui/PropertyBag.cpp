/*
 * Keeps named values in a vector in the order of their first writing. Reading, writing and
 * comparing go through Find, which ignores case, so a name is held once however it is spelt.
 * Writing with a default first asks SameAsDefault and then either removes the entry or stores the
 * value.
 */
#include "platform/ui/PropertyBag.h"

#include <algorithm>

#include "platform/runtime/Strings.h"

namespace platform {

namespace {

// The saved value equals its default by the run time's own "=": texts byte by byte, numbers by value.
// Values that cannot be compared (Null, an object against a number) count as different and are kept.
bool SameAsDefault(const vb::Variant& value, const vb::Variant& defaultValue) {
    if (value.IsNull() || defaultValue.IsNull()) return false;
    // Objects are settled here by Identical and never reach the comparison below.
    if (value.IsObject() || defaultValue.IsObject()) return value.Identical(defaultValue);
    try {
        return vb::VarEquals(value, defaultValue);
    } catch (const vb::VBError&) {
        return false;
    }
}

} // namespace

PropertyBag::PropertyBag(std::initializer_list<std::pair<std::string, vb::Variant>> values) {
    for (const auto& [name, value] : values) WriteProperty(name, value);
}

const PropertyBag::Entry* PropertyBag::Find(const std::string& name) const {
    auto it = std::find_if(mEntries.begin(), mEntries.end(),
                           [&](const Entry& e) { return vb::EqualsText(e.Name, name); });
    return it == mEntries.end() ? nullptr : &*it;
}

PropertyBag::Entry* PropertyBag::Find(const std::string& name) {
    // Shares the const search; the cast only takes off the const added on this line.
    return const_cast<Entry*>(static_cast<const PropertyBag*>(this)->Find(name));
}

vb::Variant PropertyBag::ReadProperty(const std::string& name, const vb::Variant& defaultValue) const {
    const Entry* e = Find(name);
    return e ? e->Value : defaultValue;
}

void PropertyBag::WriteProperty(const std::string& name, const vb::Variant& value) {
    if (Entry* e = Find(name)) {
        // The entry keeps its place and its first spelling: writing "caption" after "Caption"
        // changes the value alone.
        e->Value = value;
    } else {
        mEntries.push_back(Entry{name, value});
    }
}

void PropertyBag::WriteProperty(const std::string& name, const vb::Variant& value,
                                const vb::Variant& defaultValue) {
    if (SameAsDefault(value, defaultValue)) {
        // Without this, a value saved earlier would outlive the return to the default and be read
        // back.
        Remove(name);
        return;
    }
    WriteProperty(name, value);
}

bool PropertyBag::Contains(const std::string& name) const { return Find(name) != nullptr; }

void PropertyBag::Remove(const std::string& name) {
    std::erase_if(mEntries, [&](const Entry& e) { return vb::EqualsText(e.Name, name); });
}

std::vector<std::string> PropertyBag::Names() const {
    std::vector<std::string> names;
    names.reserve(mEntries.size());
    for (const auto& e : mEntries) names.push_back(e.Name);
    return names;
}

bool PropertyBag::Equals(const PropertyBag& other) const {
    if (Count() != other.Count()) return false;
    for (const auto& e : mEntries) {
        const Entry* o = other.Find(e.Name);
        // Names are unique within a bag and the counts are equal, so finding each entry in the
        // other bag is enough; no check the other way is needed.
        if (!o || !o->Value.Identical(e.Value)) return false;
    }
    return true;
}

} // namespace platform
