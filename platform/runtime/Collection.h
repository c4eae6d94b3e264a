#pragma once
// VB's Collection: ordered, 1-based positions, optional keys that ignore case. A missing key raises 5, a position
// out of range 9, a duplicate key 457. Walks (ForEach, Items) stay correct while elements leave or join:
// an element removed during a walk is not visited after its removal, the others are visited once each,
// elements added during a walk are not visited.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/runtime/Strings.h"
#include "platform/runtime/VBError.h"

namespace vb {

template <typename T>
class Collection {
public:
    int Count() const { return static_cast<int>(mEntries.size()); }

    // Appends; with before (1-based) inserts ahead of that position; a before outside 1..Count raises 9.
    void Add(T item, const std::string& key = {}, int before = 0) {
        auto entry = std::make_shared<Entry>(Entry{std::move(item), key, false});
        if (!key.empty()) {
            auto folded = FoldKey(key);
            if (mByKey.count(folded)) Raise(errDuplicateKey, "Collection.Add");
            mByKey.emplace(std::move(folded), entry);
        }
        if (before != 0) {
            if (before < 0 || before > Count()) {
                if (!key.empty()) mByKey.erase(FoldKey(key));
                Raise(errSubscriptOutOfRange, "Collection.Add");
            }
            mEntries.insert(mEntries.begin() + (before - 1), entry);
        } else {
            mEntries.push_back(entry);
        }
    }

    T& Item(int index) { return mEntries[CheckIndex(index)]->Value; }
    const T& Item(int index) const { return mEntries[CheckIndex(index)]->Value; }
    T& Item(const std::string& key) { return Find(key)->Value; }
    const T& Item(const std::string& key) const { return Find(key)->Value; }

    bool Contains(const std::string& key) const { return mByKey.count(FoldKey(key)) != 0; }
    // The 1-based position of the key, 0 when absent.
    int IndexOf(const std::string& key) const {
        auto it = mByKey.find(FoldKey(key));
        if (it == mByKey.end()) return 0;
        for (int i = 0; i < Count(); ++i)
            if (mEntries[i] == it->second) return i + 1;
        return 0;
    }
    // The key an element was added with ("" for none).
    const std::string& KeyAt(int index) const { return mEntries[CheckIndex(index)]->Key; }

    void Remove(int index) {
        std::size_t i = CheckIndex(index);
        Drop(mEntries[i]);
        mEntries.erase(mEntries.begin() + i);
    }
    void Remove(const std::string& key) {
        auto entry = Find(key);
        for (auto it = mEntries.begin(); it != mEntries.end(); ++it) {
            if (*it == entry) {
                Drop(entry);
                mEntries.erase(it);
                return;
            }
        }
    }
    void Clear() {
        for (auto& e : mEntries) e->Removed = true;
        mEntries.clear();
        mByKey.clear();
    }

    // A snapshot of the values in order.
    std::vector<T> Items() const {
        std::vector<T> out;
        out.reserve(mEntries.size());
        for (auto& e : mEntries) out.push_back(e->Value);
        return out;
    }

    // Visits each element once, safe against removal and addition during the walk. fn returns false to stop.
    template <typename Fn>
    void ForEach(Fn fn) {
        auto snapshot = mEntries;
        for (auto& e : snapshot) {
            if (e->Removed) continue;
            if constexpr (std::is_same_v<std::invoke_result_t<Fn, T&>, bool>) {
                if (!fn(e->Value)) return;
            } else {
                fn(e->Value);
            }
        }
    }

private:
    struct Entry {
        T Value;
        std::string Key;
        bool Removed = false;
    };

    static std::string FoldKey(const std::string& key) { return LCase(key); }

    std::size_t CheckIndex(int index) const {
        if (index < 1 || index > Count()) Raise(errSubscriptOutOfRange, "Collection.Item");
        return static_cast<std::size_t>(index - 1);
    }
    std::shared_ptr<Entry> Find(const std::string& key) const {
        auto it = mByKey.find(FoldKey(key));
        if (it == mByKey.end()) Raise(errInvalidCall, "Collection.Item");
        return it->second;
    }
    void Drop(const std::shared_ptr<Entry>& entry) {
        entry->Removed = true;
        if (!entry->Key.empty()) mByKey.erase(FoldKey(entry->Key));
    }

    std::vector<std::shared_ptr<Entry>> mEntries;
    std::unordered_map<std::string, std::shared_ptr<Entry>> mByKey;
};

} // namespace vb
