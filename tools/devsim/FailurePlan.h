#pragma once
// Failures ordered by a test: which received lines they hit (a word, an exact line, every line), on which
// occurrences (the first n, every k-th, from the m-th on), and what happens to the device's answer.

#include <cstdint>
#include <string>
#include <vector>

namespace devsim {

enum class Failure : std::uint8_t {
    NoAnswer,           // the line is ignored: not handled, not answered
    Late,               // the answer goes out Amount ms later
    Error,              // refused with error Amount, by the device's error mode
    ChangeByte,         // the byte at position Amount (1-based, address included) becomes Byte
    CutAfter,           // the line is cut after Amount bytes (its line end stays)
    ShortList,          // the last Amount characters of the line are left out
    WrongAddress,       // the address becomes Text
    Twice,              // every line of the answer goes out twice
    UnsolicitedBefore,  // the line Text goes out before the answer
    Split,              // the answer goes out in two writes: the first Amount bytes, the rest Gap ms later
};

struct FailureRule {
    enum class Target : std::uint8_t { Word, Line, Any };
    enum class When : std::uint8_t { Always, FirstN, EveryKth, FromM };

    Target On = Target::Any;
    std::string Match;  // the word ("GAINI", "PRESETW") or the whole line with its address ("F03GAINI3?")
    When Occurs = When::Always;
    int Count = 0;      // n, k or m
    Failure Effect = Failure::NoAnswer;
    int Amount = 0;
    char Byte = '?';
    std::string Text;
    int Gap = 20;       // ms between the two writes of a split answer
    int Seen = 0;       // matching lines so far

    // Counts the line when it matches and tells whether the failure applies to this occurrence.
    bool Hits(const std::string& word, const std::string& line);
};

class FailurePlan {
public:
    // Shorthands for the usual selections.
    static FailureRule ForWord(const std::string& word, Failure effect, int amount = 0);
    static FailureRule ForLine(const std::string& line, Failure effect, int amount = 0);
    static FailureRule ForEveryLine(Failure effect, int amount = 0);

    FailureRule& Add(FailureRule rule);
    void Clear() { mRules.clear(); }
    // The rules that apply to this received line, in the order they were added (each counts the line).
    std::vector<const FailureRule*> Match(const std::string& word, const std::string& line);
    const std::vector<FailureRule>& Rules() const { return mRules; }

private:
    std::vector<FailureRule> mRules;
};

// Limits a rule to some occurrences: FailurePlan::ForWord(...) | First(2). A device that answers only from
// the m-th repeat on is ForLine(line, Failure::NoAnswer) | First(m - 1).
struct Occurrence {
    FailureRule::When When;
    int Count;
};
inline Occurrence First(int n) { return {FailureRule::When::FirstN, n}; }
inline Occurrence EveryKth(int k) { return {FailureRule::When::EveryKth, k}; }
inline Occurrence From(int m) { return {FailureRule::When::FromM, m}; }
inline FailureRule operator|(FailureRule rule, Occurrence o) {
    rule.Occurs = o.When;
    rule.Count = o.Count;
    return rule;
}

} // namespace devsim
