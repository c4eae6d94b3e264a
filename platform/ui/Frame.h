#pragma once
// A frame: a captioned border that holds other controls.

#include <QGroupBox>

#include "platform/ui/Control.h"

namespace platform {

class Frame : public QGroupBox, public Control {
    Q_OBJECT
    MW_CONTROL_PROPERTIES
    Q_PROPERTY(std::string Caption READ Caption WRITE SetCaption)

public:
    explicit Frame(QWidget* parent = nullptr);

    std::string Caption() const { return mCaption; }
    void SetCaption(const std::string& caption);

private:
    std::string mCaption;
};

} // namespace platform
