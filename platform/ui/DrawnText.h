#pragma once
// A text that a control paints itself, with the rectangle, font and flags its paint uses. A control that draws
// captions of its own (grid cells, lamp and switch captions, shapes) lists them, so that a window can be
// checked for texts that do not fit the space they are drawn in, measured exactly as they are drawn.

#include <QFont>
#include <QRect>
#include <QString>
#include <string>
#include <vector>

namespace platform {

struct DrawnText {
    std::string What;  // which of the control's texts: "cell 3,4", "caption"
    QString Text;
    // In the control's own pixels; a text drawn turned is given in its own direction (width along the text).
    QRect Area;
    QFont Font;
    int Flags = 0;  // the Qt alignment and wrap flags of the paint
    // Quarter turns anticlockwise the text is drawn at (1 reads upwards, 3 downwards), about the control's
    // middle; its Area is then given in the text's own direction.
    int Turns = 0;
    // Not empty: Text is this whole text cut short with an ellipsis, since it does not fit even in the
    // smallest type; the control shows the whole text in its tool tip.
    QString Whole = {};
};

class DrawsTexts {
public:
    virtual ~DrawsTexts() = default;
    // The texts as the next paint draws them; empty texts may be left out.
    virtual std::vector<DrawnText> DrawnTexts() const = 0;
};

} // namespace platform
