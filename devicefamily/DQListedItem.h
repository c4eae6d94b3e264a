#pragma once
// The lines of one preset or macro as a download gathers them over the passes of its segment: the device
// lists an item again for each repeat, the same lines in the same order every time, and a line lost on the
// way in one pass may come in another.
//
// A line counts as often as the pass that brought it most often did (a macro may hold one command twice).
// The lines are in the device's order only where the passes leave no doubt of it: where two passes each
// lost a line, which of the two came first may be open, and a macro's lines in the wrong order are another
// macro. The order is taken from what each pass brought, one line after the other; a line that a pass
// brought fewer times than another pass did tells nothing of its place there, since it cannot say which of
// its copies came.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class DQListedItem {
public:
    // The device begins the item's lines again.
    void StartPass();
    void Add(const std::string& line);
    // The lines gathered: each line as often as one pass brought it at most.
    std::int32_t Count() const { return mCount; }
    std::size_t Passes() const { return mPasses.size(); }
    // The gathered lines in the device's order; false when the passes leave that order open.
    bool Ordered(std::vector<std::string>& lines) const;

private:
    std::vector<std::vector<std::string>> mPasses;
    std::map<std::string, int> mMost;       // the most copies of a line one pass brought
    std::map<std::string, int> mThisPass;   // copies of a line the running pass brought
    std::int32_t mCount = 0;
};
