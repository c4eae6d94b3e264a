#pragma once
// A small window that says work is under way: caption "Status" and one label. It does nothing by itself;
// whoever shows it sets the caption and the label, shows it without blocking, repaints it, works and
// closes it. A caller that counts its steps shows the progress bar under the label.

#include "platform/ui/Form.h"

namespace platform {
class Label;
class ProgressBar;
}

class StatusDialog : public platform::Form {
    Q_OBJECT

public:
    explicit StatusDialog(QWidget* parent = nullptr);

    platform::Label* Text;
    // Hidden until a caller counts its steps on it (under the label; the caller makes room for it).
    platform::ProgressBar* Progress;
};
