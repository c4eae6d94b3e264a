#include "pages/routing/DQ57xxDialogLocation.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Form.h"
#include "platform/ui/Pointer.h"

void SetDialogLocation(platform::Form& dialog) {
    const QPoint pointer = platform::PointerPosition();
    const QSize tpp = platform::ScreenTwipsPerPixel();
    const double width = dialog.Width();
    const double height = dialog.Height();
    double left = std::nearbyint(pointer.x() * static_cast<double>(tpp.width()) - width);
    double top = std::nearbyint(pointer.y() * static_cast<double>(tpp.height()) - height / 2);
    left = std::max(left, 0.0);
    top = std::max(top, 0.0);
    const QRect area = platform::ScreenAvailableArea(&dialog);
    if (area.isValid()) {
        const double areaLeft = area.left() * static_cast<double>(tpp.width());
        const double areaTop = area.top() * static_cast<double>(tpp.height());
        const double areaRight = (area.left() + area.width()) * static_cast<double>(tpp.width());
        const double areaBottom = (area.top() + area.height()) * static_cast<double>(tpp.height());
        // The far edges first, then the near ones: a dialog larger than the area keeps its top-left corner.
        left = std::max(std::min(left, areaRight - width), areaLeft);
        top = std::max(std::min(top, areaBottom - height), areaTop);
    }
    // Its place even where that is where it already was, the screen's corner.
    dialog.SetStartUpPosition(platform::vbStartUpManual);
    dialog.Move(left, top);
}
