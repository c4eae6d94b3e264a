/*
 * Subscribes to the events of a data source or a store and turns each one into a line of text in a
 * shared list, in the order the events arrive. A test calls Follow first, triggers changes, then
 * takes the lines and compares them with the expected sequence. Taking empties the list, so each
 * comparison covers only what happened since the last one. One log can follow several objects,
 * whose lines then mix in a single sequence without naming their origin.
 */
#pragma once
// Records the change events of a data source or a store as readable lines, so a test can assert the exact
// sequence ("this event, once, and no other").

#include <string>
#include <vector>

#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/IAttributeStore.h"

namespace mwtest {

// Strings are quoted so that the text "Empty" differs from an empty variant, and the text "5" from
// the number 5.
inline std::string Shown(const vb::Variant& v) {
    if (v.IsString()) return "\"" + v.GetString() + "\"";
    if (v.IsEmpty()) return "Empty";
    return ValueText(v);
}

class AttributeEventLog {
public:
    // The handlers capture this log's address, so the log must not be copied or moved while it is
    // connected.
    void Follow(CDataSource& source) {
        mConnections.emplace_back(source.UpdateStarted, [this](const std::string& name, const vb::Variant& old,
                                                               const vb::Variant& next, const auto&) {
            Lines.push_back("Started " + name + " " + Shown(old) + "->" + Shown(next));
        });
        mConnections2.emplace_back(source.UpdateFinished,
                                   [this](const std::string& name, const vb::Variant& v, const auto&) {
                                       Lines.push_back("Finished " + name + " " + Shown(v));
                                   });
        mConnections3.emplace_back(source.ParameterChanged, [this](const std::string& name, const std::string& p,
                                                                   const vb::Variant& v, const auto&) {
            Lines.push_back("Parameter " + name + " " + p + " " + Shown(v));
        });
    }
    // The store's events; blocked marks a change made while BlockDeviceUpdate is True.
    void Follow(IAttributeStore& store) {
        // The blocked mark is read from the store when the event fires, not when Follow is called.
        mConnections2.emplace_back(store.BeforeDataChanged,
                                   [this, &store](const std::string& name, const vb::Variant& old, const auto&) {
                                       Lines.push_back("Before " + name + " " + Shown(old) + Blocked(store));
                                   });
        mConnections2.emplace_back(store.DataChanged,
                                   [this, &store](const std::string& name, const vb::Variant& v, const auto&) {
                                       Lines.push_back("Changed " + name + " " + Shown(v) + Blocked(store));
                                   });
    }
    std::vector<std::string> Take() {
        auto lines = std::move(Lines);
        Lines.clear();
        return lines;
    }

    // Take without the CompareDifferent lines, for tests about the change events alone.
    std::vector<std::string> TakeChanges() {
        // Parameter lines are dropped for good, because Take has already emptied the list.
        std::vector<std::string> lines;
        for (auto& line : Take())
            if (line.rfind("Parameter ", 0) != 0) lines.push_back(std::move(line));
        return lines;
    }

    std::vector<std::string> Lines;

private:
    static std::string Blocked(const IAttributeStore& store) { return store.BlockDeviceUpdate() ? " blocked" : ""; }

    // Three lists are needed because the event signatures differ in type. They are declared after
    // Lines and so destroyed before it, which ends the connections while the list still exists.
    std::vector<vb::Event<const std::string&, const vb::Variant&, const vb::Variant&,
                          const std::shared_ptr<CAttribute>&>::Scoped>
        mConnections;
    std::vector<vb::Event<const std::string&, const vb::Variant&, const std::shared_ptr<CAttribute>&>::Scoped>
        mConnections2;
    std::vector<vb::Event<const std::string&, const std::string&, const vb::Variant&,
                          const std::shared_ptr<CAttribute>&>::Scoped>
        mConnections3;
};

} // namespace mwtest
