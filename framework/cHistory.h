#pragma once
// A most-recent-first list of strings that keeps at most Max of them (the consoles' command history).

#include <cstdint>
#include <deque>
#include <string>

#include "platform/runtime/Variant.h"

class cHistory : public vb::CObject {
public:
    cHistory();
    ~cHistory() override;
    std::string ClassName() const override { return "cHistory"; }

    std::int16_t Max() const { return mMax; }
    void SetMax(std::int16_t max) { mMax = max; }
    std::int16_t Count() const { return static_cast<std::int16_t>(mEntries.size()); }

    // Inserts the text as the newest entry (repeats are kept); then drops the oldest one when over Max.
    void AddString(const std::string& text);
    // Clamps the index into 1 .. Count and hands the clamped index back; "" (index 0) when empty.
    std::string GetString(std::int16_t& index) const;

private:
    std::deque<std::string> mEntries;
    std::int16_t mMax = 0;
};
