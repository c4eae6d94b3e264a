#include "platform/ui/PictureBox.h"

#include <QPalette>
#include <algorithm>

#include "platform/ui/Twips.h"
#include "platform/ui/UiErrors.h"

namespace platform {

PictureBox::PictureBox(QWidget* parent) : QFrame(parent), Control(static_cast<QWidget&>(*this)) {
    setFrameStyle(QFrame::NoFrame);
}

void PictureBox::SetBorderStyle(int style) {
    if (style != vbBSNone && style != vbFixedSingle) RaiseUiError(errInvalidPropertyValue, Name());
    mBorderStyle = style;
    setFrameStyle(style == vbFixedSingle ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
}

double PictureBox::ScaleWidth() const {
    return std::max(0.0, Width() - PixelsToTwips(width() - contentsRect().width()));
}

double PictureBox::ScaleHeight() const {
    return std::max(0.0, Height() - PixelsToTwips(height() - contentsRect().height()));
}

void PictureBox::SetBackColor(OleColor color) {
    mBackColor = color;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(color));
    setPalette(pal);
    setAutoFillBackground(true);
}

void PictureBox::PlacementChanged() {
    const double w = Width();
    const double h = Height();
    if (mHasResized && w == mResizedWidth && h == mResizedHeight) return;
    mHasResized = true;
    mResizedWidth = w;
    mResizedHeight = h;
    Resize.Raise();
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    WidgetGeometryChanged();
}

} // namespace platform
