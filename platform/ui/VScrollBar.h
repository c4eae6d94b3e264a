#pragma once
// The standard vertical scroll bar.

#include "platform/ui/ScrollBar.h"

namespace platform {

class VScrollBar : public ScrollBar {
    Q_OBJECT

public:
    explicit VScrollBar(QWidget* parent = nullptr) : ScrollBar(Qt::Vertical, parent) {}
};

} // namespace platform
