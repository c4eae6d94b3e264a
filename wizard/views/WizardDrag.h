#pragma once
// When a press on one of the dialog's trees becomes a drag: the Connect and Create Zones pages start theirs
// alike.

#include <cmath>

namespace wizarddrag {

// A drag needs more than this many twips of movement in one direction (one pixel at 96 dots per inch): the
// mouse's own threshold would be too coarse.
inline constexpr double kDragThreshold = 15;

inline bool MovedPastDragThreshold(double x, double y, double startX, double startY) {
    return std::abs(x - startX) > kDragThreshold || std::abs(y - startY) > kDragThreshold;
}

} // namespace wizarddrag
