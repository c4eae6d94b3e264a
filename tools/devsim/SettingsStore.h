#pragma once
// The settings of one simulated device, by command form: the word and its fields as they stand in a
// command ("GAINI3", "MGAIN3,W,", "LABELI3,", "PEQIF1,3,"), each with the value the device would report.

#include <string>
#include <unordered_map>
#include <vector>

#include "WordTable.h"

namespace devsim {

class SettingsStore {
public:
    struct Entry {
        const WordRow* Row;
        std::string Key;
        std::string Value;
    };

    void Clear();
    void Add(const WordRow& row, const std::string& key, const std::string& value);
    bool Has(const std::string& key) const { return mIndex.count(key) != 0; }
    // The entry of a key, nullptr when the device has no such setting.
    const Entry* Find(const std::string& key) const;
    Entry* Find(const std::string& key);
    const std::string& Value(const std::string& key) const;  // throws std::out_of_range
    void Set(const std::string& key, const std::string& value);  // throws std::out_of_range

    // In the order the settings were added: word table order, then channel order.
    const std::vector<Entry>& Entries() const { return mEntries; }

private:
    std::vector<Entry> mEntries;
    std::unordered_map<std::string, std::size_t> mIndex;
};

} // namespace devsim
