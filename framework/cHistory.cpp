/*
 * Keeps recent strings at the front of a deque, addressed from 1.
 */
#include "framework/cHistory.h"

#include "framework/ObjectWatch.h"

cHistory::cHistory() { ObjectWatchInit("cHistory"); }
cHistory::~cHistory() { ObjectWatchTerm("cHistory"); }

void cHistory::AddString(const std::string& text) {
    mEntries.push_front(text);
    // While Max is 0 the new entry is dropped at once, so SetMax must come first.
    if (Count() > mMax) mEntries.pop_back();
}

std::string cHistory::GetString(std::int16_t& index) const {
    if (index < 1) index = 1;
    if (index > Count()) index = Count();
    // On an empty list the upper clamp has just set the index to 0.
    if (index < 1) return "";
    return mEntries[static_cast<std::size_t>(index - 1)];
}
