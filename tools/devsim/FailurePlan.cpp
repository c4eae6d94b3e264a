/*
 * Picks the failures that strike a received line: Match asks every rule, and each counts its own
 * matching lines, so Match must run exactly once per line.
 */
#include "FailurePlan.h"

namespace devsim {

bool FailureRule::Hits(const std::string& word, const std::string& line) {
    const bool matches = On == Target::Any || (On == Target::Word && word == Match) || (On == Target::Line && line == Match);
    if (!matches) return false;
    const int occurrence = ++Seen;
    switch (Occurs) {
    case When::Always: return true;
    case When::FirstN: return occurrence <= Count;
    // With Count 3 this hits occurrences 3, 6 and 9; testing Count first avoids a remainder by
    // zero.
    case When::EveryKth: return Count > 0 && occurrence % Count == 0;
    case When::FromM: return occurrence >= Count;
    }
    return false;
}

FailureRule FailurePlan::ForWord(const std::string& word, Failure effect, int amount) {
    FailureRule r;
    r.On = FailureRule::Target::Word;
    r.Match = word;
    r.Effect = effect;
    r.Amount = amount;
    return r;
}

FailureRule FailurePlan::ForLine(const std::string& line, Failure effect, int amount) {
    FailureRule r = ForWord(line, effect, amount);
    r.On = FailureRule::Target::Line;
    return r;
}

FailureRule FailurePlan::ForEveryLine(Failure effect, int amount) {
    FailureRule r;
    r.Effect = effect;
    r.Amount = amount;
    return r;
}

// The reference, like the pointers from Match, holds only until the next Add or Clear, since
// growth may move the rules.
FailureRule& FailurePlan::Add(FailureRule rule) {
    mRules.push_back(std::move(rule));
    return mRules.back();
}

std::vector<const FailureRule*> FailurePlan::Match(const std::string& word, const std::string& line) {
    std::vector<const FailureRule*> hits;
    // By reference, as a copy would lose the new count and leave dangling pointers.
    for (auto& r : mRules)
        if (r.Hits(word, line)) hits.push_back(&r);
    return hits;
}

} // namespace devsim
