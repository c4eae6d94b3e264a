/*
 * Keeps the signals in one shared, keyed collection and derives selections from it. Signals and
 * SignalCount both test the mask with IsType and then ask GroupMatches how often a signal enters,
 * so that list and count follow the same rule.
 */
#include "framework/CSignals.h"

#include "platform/runtime/Strings.h"

CSignals::CSignals() : mSignals(std::make_shared<SignalCollection>()) {}

int CSignals::GroupMatches(const CSignal& signal, const std::string& groups) {
    if (groups.empty() || groups == signal.Group()) return 1;
    int matches = 0;
    // With groups "A", CR, "B", CR, "A", a signal of group "A" gives 2, and the second Add in
    // Signals then raises.
    for (const auto& part : vb::Split(groups, "\r"))
        if (part == signal.Group()) ++matches;
    return matches;
}

std::shared_ptr<CSignals::SignalCollection> CSignals::Signals(std::int32_t mask, const std::string& groups) const {
    if (mask == 0 && groups.empty()) return mSignals;
    auto selection = std::make_shared<SignalCollection>();
    for (const auto& signal : mSignals->Items()) {
        // A mask of 0 passes every signal, so with groups given the groups alone decide.
        if (!signal->IsType(mask)) continue;
        for (int i = GroupMatches(*signal, groups); i > 0; --i) selection->Add(signal, signal->Name());
    }
    return selection;
}

CSignals::SignalRef CSignals::FirstSignal(std::int32_t mask) const {
    // Positions start at 1, and the walk stops at the first match.
    for (int i = 1; i <= mSignals->Count(); ++i)
        if (const SignalRef& signal = mSignals->Item(i); signal->IsType(mask)) return signal;
    return nullptr;
}

std::int16_t CSignals::SignalCount(std::int32_t mask, const std::string& groups) const {
    if (mask == 0) return static_cast<std::int16_t>(mSignals->Count());
    int count = 0;
    for (const auto& signal : mSignals->Items())
        if (signal->IsType(mask)) count += GroupMatches(*signal, groups);
    return static_cast<std::int16_t>(count);
}

CSignals::SignalRef CSignals::Add(const std::string& name, const std::string& title, const std::string& group,
                                  std::int32_t flags) {
    auto signal = std::make_shared<CSignal>();
    signal->Create(name, title, group, flags);
    mSignals->Add(signal, name);
    return signal;
}
