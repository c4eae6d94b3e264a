#pragma once
// The flat scroll bar of the property pages' scroll areas; Orientation 0 is vertical, 1 horizontal.

#include "platform/ui/ScrollBar.h"

namespace platform {

enum FlatScrollBarOrientation : int { cc2OrientationVertical = 0, cc2OrientationHorizontal = 1 };

class FlatScrollBar : public ScrollBar {
    Q_OBJECT
    Q_PROPERTY(int Orientation READ Orientation WRITE SetOrientation)

public:
    explicit FlatScrollBar(QWidget* parent = nullptr, int orientation = cc2OrientationHorizontal);

    int Orientation() const {
        return orientation() == Qt::Vertical ? cc2OrientationVertical : cc2OrientationHorizontal;
    }
    void SetOrientation(int orientation);
};

} // namespace platform
