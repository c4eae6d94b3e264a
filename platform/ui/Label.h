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
    Q_PROPERTY(uint ForeColor READ ForeColor WRITE SetForeColor)
    Q_PROPERTY(bool FontBold READ FontBold WRITE SetFontBold)

public:
    explicit Label(QWidget* parent = nullptr);

    std::string Caption() const { return mCaption; }
    void SetCaption(const std::string& caption);
    int Alignment() const { return mAlignment; }
    void SetAlignment(int alignment);
    // The text's colour and weight; a change shows at once.
    OleColor ForeColor() const { return mForeColor; }
    void SetForeColor(OleColor color);
    bool FontBold() const { return font().bold(); }
    void SetFontBold(bool bold);
    // A colour set here fills the label's whole area (the label is transparent until then).
    void SetBackColor(OleColor color);

private:
    std::string mCaption;
    int mAlignment = vbLeftJustify;
    OleColor mForeColor = vbWindowText;
};

} // namespace platform
