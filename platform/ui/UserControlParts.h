#pragma once
// What user controls need of the standard controls they are built from and that the standard controls do
// not offer themselves: colours and alignment of a text box, a label that fits its caption, and the focus
// and mouse events of a part (GotFocus, LostFocus, Click, DblClick).

#include <QObject>

#include "platform/runtime/Event.h"
#include "platform/ui/Colors.h"

class QWidget;

namespace platform {

class TextBox;
class Label;

// Background and text colour of a text box, also while it is disabled.
void SetTextBoxColors(TextBox& box, OleColor back, OleColor fore);
// vbLeftJustify, vbRightJustify or vbCenter.
void SetTextBoxAlignment(TextBox& box, int alignment);
// Selects the whole text.
void SelectAll(TextBox& box);

// The label takes the width of its caption on one line (its height stays); the twips it ends up with.
double SizeLabelToCaption(Label& label);

// The focus and mouse events of one part; for a text box those of its editor.
class PartEvents : public QObject {
public:
    explicit PartEvents(QWidget& part);
    explicit PartEvents(TextBox& box);

    vb::Event<> GotFocus;
    vb::Event<> LostFocus;
    // A button released over the part after it went down there.
    vb::Event<> Click;
    vb::Event<> DblClick;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool mPressed = false;
};

} // namespace platform
