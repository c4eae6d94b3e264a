// The scroll-area arithmetic of the tab-page container, in twips.

#include <gtest/gtest.h>

#include "framework/SubViewScrollLayout.h"

namespace {

struct Rect {
    double Left, Top, Width, Height;
};

// Exact comparison of doubles is enough here, because the expected values are whole twips that
// come from plain subtraction.
void ExpectRect(const platform::TwipsRectangle& actual, const Rect& expected) {
    EXPECT_EQ(actual.Left, expected.Left);
    EXPECT_EQ(actual.Top, expected.Top);
    EXPECT_EQ(actual.Width, expected.Width);
    EXPECT_EQ(actual.Height, expected.Height);
}

TEST(SubViewScrollLayout, BarsAndVisibleArea) {
    // An empty page means there is no page to scroll. It gives the same geometry as a page of
    // exactly the container's size, so a bar appears only once the page is larger than the room,
    // not when it is equal.
    struct Case {
        const char* what;
        double containerWidth, containerHeight;
        std::optional<ScrollPageSize> page;
        bool horz, vert;
        // The bar rectangles are the same whether or not a bar is needed: in a 6000 by 4000 area
        // the horizontal one is 6000 - 255 = 5745 wide and starts at 4000 - 255 = 3745. Only the
        // window changes, growing over the strip of a bar that is not needed.
        Rect window, horzBar, vertBar;
    };
    // In the last case lengths stop at zero while positions may go negative: with a 200 by 100
    // container the horizontal bar gets top 100 - 255 = -155 and width 0 instead of -55.
    const std::vector<Case> cases{
        {"nothing to scroll", 6000, 4000, std::nullopt, false, false,
         {0, 0, 6000, 4000}, {0, 3745, 5745, 255}, {5745, 0, 255, 3745}},
        {"page inside the area", 6000, 4000, ScrollPageSize{6000, 4000}, false, false,
         {0, 0, 6000, 4000}, {0, 3745, 5745, 255}, {5745, 0, 255, 3745}},
        {"wider", 6000, 4000, ScrollPageSize{9000, 2000}, true, false,
         {0, 0, 6000, 3745}, {0, 3745, 5745, 255}, {5745, 0, 255, 3745}},
        {"taller", 6000, 4000, ScrollPageSize{3000, 8000}, false, true,
         {0, 0, 5745, 4000}, {0, 3745, 5745, 255}, {5745, 0, 255, 3745}},
        {"both", 6000, 4000, ScrollPageSize{9000, 8000}, true, true,
         {0, 0, 5745, 3745}, {0, 3745, 5745, 255}, {5745, 0, 255, 3745}},
        // The one bar leaves the page too little room in the other direction: both, or the right edge lay
        // under the vertical bar with nothing to reach it by.
        {"taller, and wider than the room beside the vertical bar", 6000, 4000, ScrollPageSize{5900, 8000}, true, true,
         {0, 0, 5745, 3745}, {0, 3745, 5745, 255}, {5745, 0, 255, 3745}},
        {"wider, and taller than the room above the horizontal bar", 6000, 4000, ScrollPageSize{9000, 3900}, true, true,
         {0, 0, 5745, 3745}, {0, 3745, 5745, 255}, {5745, 0, 255, 3745}},
        {"taller, and as wide as the room beside the vertical bar", 6000, 4000, ScrollPageSize{5745, 8000}, false, true,
         {0, 0, 5745, 4000}, {0, 3745, 5745, 255}, {5745, 0, 255, 3745}},
        {"wider than 32767", 6000, 4000, ScrollPageSize{40000, 2000}, true, false,
         {0, 0, 6000, 3745}, {0, 3745, 5745, 255}, {5745, 0, 255, 3745}},
        {"area smaller than a bar", 200, 100, ScrollPageSize{1000, 1000}, true, true,
         {0, 0, 0, 0}, {0, -155, 0, 255}, {-55, 0, 255, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto g = LayoutSubViewScroll(c.containerWidth, c.containerHeight, 255, 255, c.page);
        EXPECT_EQ(g.HorzNeeded, c.horz);
        EXPECT_EQ(g.VertNeeded, c.vert);
        ExpectRect(g.ScrollWindow, c.window);
        ExpectRect(g.HorzBar, c.horzBar);
        ExpectRect(g.VertBar, c.vertBar);
    }
}

TEST(SubViewScrollLayout, BarValuesAndPageOffsets) {
    // Extents are whole numbers beyond the 16-bit range, and a fraction such as the .4 is rounded
    // off.
    EXPECT_EQ(ScrollExtent(40000), 40000);
    EXPECT_EQ(ScrollExtent(70000.4), 70000);

    struct ValueCase {
        double offset;
        std::int32_t max, value;
    };
    // The bar value is the negated page offset held between 0 and the maximum: -15000 against
    // 10000 gives 10000, and a page moved the wrong way, at 120, gives 0.
    for (const auto& c : std::vector<ValueCase>{{0, 8000, 0}, {-500, 8000, 500}, {-8000, 8000, 8000},
                                                {-15000, 10000, 10000}, {-34000, 40000, 34000}, {120, 8000, 0}}) {
        EXPECT_EQ(ScrollBarValue(c.offset, c.max), c.value) << c.offset << " of " << c.max;
    }

    struct OffsetCase {
        double page, window;
        std::int32_t value, max, offset;
    };
    // The offset is the hidden part of the page times value / max, negated: (40000 - 6000) * 20000
    // / 40000 = 17000. Halves go to the even number, so 2127.5 becomes 2128 but 500.5 becomes 500.
    // A maximum of 0 must give 0 rather than divide by it.
    for (const auto& c : std::vector<OffsetCase>{{40000, 6000, 20000, 40000, -17000},
                                                 {40000, 6000, 40000, 40000, -34000},
                                                 {8000, 3745, 4000, 8000, -2128},
                                                 {1001, 0, 1, 2, -500},
                                                 {9000, 6000, 0, 9000, 0},
                                                 {9000, 6000, 5, 0, 0}}) {
        EXPECT_EQ(ScrollOffset(c.page, c.window, c.value, c.max), c.offset)
            << c.page << " in " << c.window << " at " << c.value << " of " << c.max;
    }
}

} // namespace
