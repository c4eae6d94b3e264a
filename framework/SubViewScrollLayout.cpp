#include "framework/SubViewScrollLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

double NotNegative(double twips) { return std::max(0.0, twips); }

std::int32_t ToInt32(double value) {
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(std::nearbyint(value), lo, hi));
}

} // namespace

SubViewScrollGeometry LayoutSubViewScroll(double containerWidth, double containerHeight, double horzBarHeight,
                                          double vertBarWidth, const std::optional<ScrollPageSize>& page) {
    SubViewScrollGeometry g;
    // Each bar takes its room from the other direction: a page that fits the container's width only until
    // the vertical bar shows needs the horizontal one too, else its right edge lies under the bar, out of
    // reach. Two rounds settle it (a bar once needed stays needed).
    for (int round = 0; page && round < 2; ++round) {
        g.HorzNeeded = page->Width > containerWidth - (g.VertNeeded ? vertBarWidth : 0);
        g.VertNeeded = page->Height > containerHeight - (g.HorzNeeded ? horzBarHeight : 0);
    }
    g.ScrollWindow = {0, 0, NotNegative(containerWidth - (g.VertNeeded ? vertBarWidth : 0)),
                      NotNegative(containerHeight - (g.HorzNeeded ? horzBarHeight : 0))};
    g.HorzBar = {0, containerHeight - horzBarHeight, NotNegative(containerWidth - vertBarWidth), horzBarHeight};
    g.VertBar = {containerWidth - vertBarWidth, 0, vertBarWidth, NotNegative(containerHeight - horzBarHeight)};
    return g;
}

std::int32_t ScrollExtent(double twips) { return ToInt32(twips); }

std::int32_t ScrollBarValue(double offset, std::int32_t max) {
    const std::int32_t scrolled = std::max(0, ToInt32(-offset));
    return scrolled <= max ? scrolled : max;
}

std::int32_t ScrollOffset(double pageExtent, double windowExtent, std::int32_t value, std::int32_t max) {
    if (max <= 0) return 0;
    return ToInt32(-(pageExtent - windowExtent) * value / max);
}
