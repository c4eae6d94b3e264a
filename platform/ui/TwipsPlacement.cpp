/*
 * Remembers the twips beside the pixel rectangle they rounded to, and falls back on the pixels
 * when the key differs.
 */
#include "platform/ui/TwipsPlacement.h"

#include "platform/ui/Twips.h"

namespace platform {

TwipsRectangle TwipsPlacement::Read(const QRect& key, const QRect& pixels) const {
    if (Holds(key)) return mTwips;
    return {PixelsToTwips(pixels.x()), PixelsToTwips(pixels.y()), PixelsToTwips(pixels.width()),
            PixelsToTwips(pixels.height())};
}

QRect TwipsPlacement::Store(const TwipsRectangle& twips) {
    mTwips = twips;
    // A width of 100 twips becomes 7 pixels, which alone would read back as 105.
    mKey = TwipsRect(twips.Left, twips.Top, twips.Width, twips.Height);
    mStored = true;
    return mKey;
}

} // namespace platform
