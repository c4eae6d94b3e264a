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
    TwipsRectangle Read(const QRect& pixels) const { return Read(pixels, pixels); }
    // The same where the widget is recognised by another rectangle than the one the twips are measured on
    // (a window: by its frame position and inner size, which stay as set when the frame appears later).
    TwipsRectangle Read(const QRect& key, const QRect& pixels) const;
    // Stores the twips and returns the pixel rectangle to give the widget.
    QRect Store(const TwipsRectangle& twips);
    // The key the widget reports once the pixels are applied, when it is not the pixel rectangle itself.
    void SetKey(const QRect& key) { mKey = key; }
    // Whether the widget still reads back the twips stored (it is recognised by that key).
    bool Holds(const QRect& key) const { return mStored && key == mKey; }

private:
    TwipsRectangle mTwips;
    QRect mKey;
    bool mStored = false;
};

} // namespace platform
