#pragma once
// A label: plain text, wrapped at its width and laid out from the top.

#include <QLabel>

#include "platform/ui/Colors.h"
#include "platform/ui/Control.h"

namespace platform {

enum AlignmentConstants : int { vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2 };

class Label : public QLabel, public Control {
    Q_OBJECT
    MW_CONTROL_PROPERTIES
    Q_PROPERTY(std::string Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int Alignment READ Alignment WRITE SetAlignment)

public:
    explicit Label(QWidget* parent = nullptr);

    std::string Caption() const { return mCaption; }
    void SetCaption(const std::string& caption);
    int Alignment() const { return mAlignment; }
    void SetAlignment(int alignment);
    // A colour set here fills the label's whole area (the label is transparent until then).
    void SetBackColor(OleColor color);
    void SetForeColor(OleColor color);

private:
    std::string mCaption;
    int mAlignment = vbLeftJustify;
};

} // namespace platform
