/*
 * Translates the 0 or 1 orientation setting to Qt's; the constructor uses the same setter, so an
 * invalid value raises the property error there too.
 */
#include "platform/ui/FlatScrollBar.h"

#include "platform/ui/UiErrors.h"

namespace platform {

FlatScrollBar::FlatScrollBar(QWidget* parent, int orientation) : ScrollBar(Qt::Horizontal, parent) {
    SetOrientation(orientation);
}

void FlatScrollBar::SetOrientation(int orientation) {
    if (orientation != cc2OrientationVertical && orientation != cc2OrientationHorizontal)
        RaiseUiError(errInvalidPropertyValue, Name());
    setOrientation(orientation == cc2OrientationVertical ? Qt::Vertical : Qt::Horizontal);
}

} // namespace platform
