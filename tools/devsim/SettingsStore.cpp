/*
 * Keeps the settings in one vector in the order they were added, with a hash map from key to
 * vector position, so that lookup need not walk the list. Entries are not removed one by one, so a
 * stored position holds until Clear empties both.
 */
#include "SettingsStore.h"

#include <stdexcept>

namespace devsim {

void SettingsStore::Clear() {
    mEntries.clear();
    mIndex.clear();
}

void SettingsStore::Add(const WordRow& row, const std::string& key, const std::string& value) {
    if (mIndex.count(key)) throw std::logic_error("setting added twice: " + key);
    // The size before the push is the new entry's position, so this comes before push_back.
    mIndex.emplace(key, mEntries.size());
    mEntries.push_back({&row, key, value});
}

const SettingsStore::Entry* SettingsStore::Find(const std::string& key) const {
    auto it = mIndex.find(key);
    return it == mIndex.end() ? nullptr : &mEntries[it->second];
}

SettingsStore::Entry* SettingsStore::Find(const std::string& key) {
    auto it = mIndex.find(key);
    return it == mIndex.end() ? nullptr : &mEntries[it->second];
}

const std::string& SettingsStore::Value(const std::string& key) const {
    const Entry* e = Find(key);
    if (!e) throw std::out_of_range("no setting " + key);
    return e->Value;
}

void SettingsStore::Set(const std::string& key, const std::string& value) {
    Entry* e = Find(key);
    if (!e) throw std::out_of_range("no setting " + key);
    e->Value = value;
}

} // namespace devsim
