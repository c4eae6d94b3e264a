#pragma once
// The standard horizontal scroll bar.

#include "platform/ui/ScrollBar.h"

namespace platform {

class HScrollBar : public ScrollBar {
    Q_OBJECT

public:
    explicit HScrollBar(QWidget* parent = nullptr) : ScrollBar(Qt::Horizontal, parent) {}
};

} // namespace platform
