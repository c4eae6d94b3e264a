/*
 * Stores a column's properties and, while the header belongs to a list, has the list apply them to
 * the column at its current position.
 */
#include "platform/ui/ColumnHeader.h"

#include <QHeaderView>
#include <algorithm>

#include "platform/ui/ListView.h"
#include "platform/ui/Twips.h"
#include "platform/ui/UiErrors.h"

namespace platform {

void ColumnHeader::SetText(const std::string& text) {
    mText = text;
    if (mList) mList->ApplyColumn(Index() - 1);
}

double ColumnHeader::Width() const {
    // After removal the last width set is all there is to report.
    if (!mList) return mWidth;
    // The twips set are kept while the column keeps the pixels they came to.
    const int pixels = mList->header()->sectionSize(Index() - 1);
    // Returning the stored value avoids a drift from rounding: code that reads a width and sets it
    // again keeps the same twips.
    return pixels == TwipsToPixels(mWidth) ? mWidth : PixelsToTwips(pixels);
}

void ColumnHeader::SetWidth(double twips) {
    if (twips < 0) RaiseUiError(errInvalidPropertyValue, mList ? mList->Name() : std::string());
    mWidth = twips;
    if (mList) mList->ApplyColumn(Index() - 1);
}

void ColumnHeader::SetAlignment(int alignment) {
    if (alignment < lvwColumnLeft || alignment > lvwColumnCenter)
        RaiseUiError(errInvalidPropertyValue, mList ? mList->Name() : std::string());
    mAlignment = alignment;
    if (mList) mList->ApplyColumn(Index() - 1);
}

// Searched for at each call rather than stored, since positions shift when other columns come or
// go.
int ColumnHeader::Index() const {
    if (!mList) return 0;
    const auto& columns = mList->mColumns;
    const auto it =
        std::find_if(columns.begin(), columns.end(), [this](const auto& c) { return c.get() == this; });
    return it == columns.end() ? 0 : static_cast<int>(it - columns.begin()) + 1;
}

void ColumnHeader::SetHeaderImage(int image) {
    // Every negative value is stored as -1, the one mark for no picture.
    mHeaderImage = image < 0 ? -1 : image;
    if (mList) mList->header()->viewport()->update();
}

} // namespace platform
