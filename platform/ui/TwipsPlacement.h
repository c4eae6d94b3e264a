#pragma once
// The position and size of a window in twips. The twips given are kept exactly as long as the widget keeps
// the pixel rectangle they were rounded to, so that layout arithmetic reads back the numbers it wrote;
// once something else moves or sizes the widget, the twips follow its pixels.

#include <QRect>

namespace platform {

struct TwipsRectangle {
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
};

class TwipsPlacement {
public:
    // The placement of a widget that now covers `pixels`.
    TwipsRectangle Read(const QRect& pixels) const;
    // Stores the twips and returns the pixel rectangle to give the widget.
    QRect Store(const TwipsRectangle& twips);

private:
    TwipsRectangle mTwips;
    QRect mPixels;
    bool mStored = false;
};

} // namespace platform
