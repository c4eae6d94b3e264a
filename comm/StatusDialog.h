#pragma once
// A small window that says work is under way: caption "Status" and one label. It does nothing by itself;
// whoever shows it sets the caption and the label, shows it without blocking, repaints it, works and
// closes it.

#include "platform/ui/Form.h"

namespace platform {
class Label;
}

class StatusDialog : public platform::Form {
    Q_OBJECT

public:
    explicit StatusDialog(QWidget* parent = nullptr);

    platform::Label* Text;
};
