#pragma once
// The arithmetic of a tab-page container's scroll area, in twips: which bars a page needs, where the visible
// area and the bars go, and how a bar's value and the page's offset answer each other. Scroll values and
// offsets are 32-bit, so pages wider or taller than 32,767 twips scroll like the others.

#include <cstdint>
#include <optional>

#include "platform/ui/TwipsPlacement.h"

struct ScrollPageSize {
    double Width = 0;
    double Height = 0;
};

struct SubViewScrollGeometry {
    bool HorzNeeded = false;
    bool VertNeeded = false;
    platform::TwipsRectangle ScrollWindow;  // the visible area inside the scroll container
    platform::TwipsRectangle HorzBar;       // placed whether shown or not
    platform::TwipsRectangle VertBar;
};

// page: the size of the page to scroll; none when nothing scrolls (no page, no page form, a resizable page).
// A bar is needed when the page is wider (taller) than the scroll container; the visible area gives up the
// room of the needed bars, and no size is ever negative.
SubViewScrollGeometry LayoutSubViewScroll(double containerWidth, double containerHeight, double horzBarHeight,
                                          double vertBarWidth, const std::optional<ScrollPageSize>& page);

// A page extent as a bar's Max.
std::int32_t ScrollExtent(double twips);
// The bar's Value for a view container at `offset` (its Left or Top, 0 or less): -offset while that is at
// most max, else max.
std::int32_t ScrollBarValue(double offset, std::int32_t max);
// The view container's Left or Top for a bar at `value`: -(page - window) * value / max, rounded half to
// even; 0 for a bar without range.
std::int32_t ScrollOffset(double pageExtent, double windowExtent, std::int32_t value, std::int32_t max);
