#pragma once
// The signals of one device model, in the order the model adds them and keyed by name. Every walk over the
// channels of a kind asks for a selection by kind mask (all bits required) and, optionally, a list of bus
// groups; a selection keeps the order of addition, which the device-family code relies on.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/CSignal.h"
#include "platform/runtime/Collection.h"

class CSignals {
public:
    using SignalRef = std::shared_ptr<CSignal>;
    using SignalCollection = vb::Collection<SignalRef>;

    CSignals();

    // Mask 0 with no groups gives the collection itself (adding to it adds to the device's signals). Otherwise a
    // new collection of the signals that carry every bit of the mask and, when groups are given (bus letters
    // separated by CR), belong to one of them. A group named twice would add a signal twice and raises 457.
    std::shared_ptr<SignalCollection> Signals(std::int32_t mask = 0, const std::string& groups = {}) const;
    // The size of that selection; mask 0 counts every signal whatever the groups.
    std::int16_t SignalCount(std::int32_t mask = 0, const std::string& groups = {}) const;
    // The first signal that Signals(mask) would list, without making the list; none when it would be empty.
    SignalRef FirstSignal(std::int32_t mask) const;
    // A name already present raises 457.
    SignalRef Add(const std::string& name, const std::string& title, const std::string& group, std::int32_t flags);
    // By name or by position (1 for the first); unknown names raise 5, positions 9.
    SignalRef item(const std::string& name) const { return mSignals->Item(name); }
    SignalRef item(int position) const { return mSignals->Item(position); }

private:
    // How many times the signal enters a selection with these groups (0 when it does not).
    static int GroupMatches(const CSignal& signal, const std::string& groups);

    std::shared_ptr<SignalCollection> mSignals;
};
