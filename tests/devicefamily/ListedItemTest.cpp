// The lines of one preset or macro gathered over the passes of its segment: what they count, and when their
// order is sure. The device lists "A B C" (or "A B A") each time; a pass is what of it came.

#include <gtest/gtest.h>

#include "devicefamily/DQListedItem.h"

namespace {

using Lines = std::vector<std::string>;

struct ItemCase {
    const char* What;
    std::vector<Lines> Passes;
    int Count;
    bool Sure;
    Lines Order;  // when sure
};

TEST(ListedItem, CountsAndOrdersWhatThePassesBrought) {
    const ItemCase cases[] = {
        {"one whole pass", {{"A", "B", "C"}}, 3, true, {"A", "B", "C"}},
        {"a lost line came in the repeat", {{"A", "C"}, {"A", "B", "C"}}, 3, true, {"A", "B", "C"}},
        // Which of A and B came first is open until a pass brings both.
        {"two passes lost two neighbours", {{"B", "C"}, {"A", "C"}}, 3, false, {}},
        {"a third pass settles it", {{"B", "C"}, {"A", "C"}, {"A", "B"}}, 3, true, {"A", "B", "C"}},
        {"the same pass twice counts once", {{"A", "B"}, {"A", "B"}}, 2, true, {"A", "B"}},
        {"a command held twice counts twice", {{"A", "B", "A"}}, 3, true, {"A", "B", "A"}},
        // The second pass cannot say which copy of A it brought, so B's place is open.
        {"a pass that lost a copy places nothing", {{"B", "A"}, {"A", "A"}}, 3, false, {}},
        {"until a whole pass comes", {{"B", "A"}, {"A", "A"}, {"A", "B", "A"}}, 3, true, {"A", "B", "A"}},
        {"passes that contradict each other", {{"A", "B"}, {"B", "A"}}, 2, false, {}},
        {"an empty pass is none", {{}, {"A"}}, 1, true, {"A"}},
    };
    for (const ItemCase& c : cases) {
        SCOPED_TRACE(c.What);
        DQListedItem item;
        for (const Lines& pass : c.Passes) {
            item.StartPass();
            for (const auto& line : pass) item.Add(line);
        }
        EXPECT_EQ(item.Count(), c.Count);
        Lines order;
        EXPECT_EQ(item.Ordered(order), c.Sure);
        if (c.Sure) {
            EXPECT_EQ(order, c.Order);
        }
    }
}

} // namespace
