/*
 * Draws a framed box with a back colour and a picture, and lays the aligned boxes of a form along
 * its edges. SetAlign and PlacementChanged both lead to ArrangeAlignedControls, which runs
 * ArrangeOnce in rounds. A Move made there can come back into PlacementChanged, which then starts
 * no second layout but still raises Resize for a new size. Painting and Point share the picture,
 * Point through a pixel copy that SetPicture drops.
 */
#include "platform/ui/PictureBox.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <vector>

#include "platform/ui/Form.h"
#include "platform/ui/StdPicture.h"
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
    // Takes the border off Width() instead of converting the inner pixel width, so a Width that is
    // no whole number of pixels keeps its fraction and a box without a border gives exactly
    // Width().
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
    // A child widget does not fill its own background by default, so the palette colour alone
    // would not show.
    setAutoFillBackground(true);
}

void PictureBox::SetAlign(int align) {
    if (align < vbAlignNone || align > vbAlignRight) RaiseUiError(errInvalidPropertyValue, Name());
    static unsigned order = 0;
    mAlign = align;
    // Each call takes a new number, even for the same edge, so setting Align again moves the box
    // to the end of the order. The counter serves all forms; only the order of the numbers
    // matters.
    mAlignOrder = ++order;
    if (Form* form = qobject_cast<Form*>(parentWidget())) ArrangeAlignedControls(*form);
}

namespace {

struct Placed {
    PictureBox* Box;
    double Left, Top, Width, Height;
};

// Places every box and tells whether all of them still lie where they were put: a Resize handler may have
// sized its box again meanwhile, which changes the room left for the boxes after it.
bool ArrangeOnce(Form& form, const std::vector<PictureBox*>& boxes) {
    std::vector<Placed> placed;
    auto move = [&placed](PictureBox* box, double l, double t, double w, double h) {
        box->Move(l, t, w, h);
        placed.push_back({box, l, t, w, h});
    };
    // The rectangle still free, in twips. On a form of 1000 by 800, a top box 100 high gets (0, 0,
    // 1000, 100); a left box 200 wide after it gets (0, 100, 200, 700), leaving 800 by 700 from
    // (200, 100). The free size can fall below zero when boxes want more than there is, hence the
    // clamped w and h.
    double left = 0, top = 0, width = form.ScaleWidth(), height = form.ScaleHeight();
    for (PictureBox* box : boxes) {
        const double w = std::max(0.0, width);
        const double h = std::max(0.0, height);
        switch (box->Align()) {
        case vbAlignTop: {
            const double own = box->Height();
            move(box, left, top, w, own);
            top += own;
            height -= own;
            break;
        }
        case vbAlignBottom: {
            const double own = box->Height();
            move(box, left, top + h - own, w, own);
            height -= own;
            break;
        }
        case vbAlignLeft: {
            const double own = box->Width();
            move(box, left, top, own, h);
            left += own;
            width -= own;
            break;
        }
        default: {  // right
            const double own = box->Width();
            move(box, left + w - own, top, own, h);
            width -= own;
            break;
        }
        }
    }
    return std::all_of(placed.begin(), placed.end(), [](const Placed& p) {
        // Compared exactly with the numbers given to Move: any difference calls for another round.
        return p.Box->Left() == p.Left && p.Box->Top() == p.Top && p.Box->Width() == p.Width &&
               p.Box->Height() == p.Height;
    });
}

} // namespace

void ArrangeAlignedControls(Form& form) {
    // Moving a box raises its Resize and asks for this layout again; the layout already running sees to it.
    static bool arranging = false;
    if (arranging) return;
    std::vector<PictureBox*> boxes;
    for (PictureBox* box : form.findChildren<PictureBox*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (box->mAlign != vbAlignNone) boxes.push_back(box);
    }
    if (boxes.empty()) return;
    // No two aligned boxes share a number, so the result does not depend on the sort being stable.
    std::sort(boxes.begin(), boxes.end(), [](auto* a, auto* b) { return a->mAlignOrder < b->mAlignOrder; });
    arranging = true;
    struct Reset {
        bool& Flag;
        // Clears the flag even when a Resize handler throws; left set, it would stop every later
        // layout.
        ~Reset() { Flag = false; }
    } reset{arranging};
    // A handler that keeps fighting the layout is given up on after a few rounds.
    for (int round = 0; round < 4 && !ArrangeOnce(form, boxes); ++round) {
    }
}

void PictureBox::PlacementChanged() {
    if (mAlign != vbAlignNone) {
        // The layout comes before the size is read, so Resize reports the size the box ends up
        // with. If code narrows a top box from 1000 to 600 and the layout restores 1000, the check
        // below finds nothing new.
        if (Form* form = qobject_cast<Form*>(parentWidget())) ArrangeAlignedControls(*form);
    }
    const double w = Width();
    const double h = Height();
    if (mHasResized && w == mResizedWidth && h == mResizedHeight) return;
    // Noted before the event, so a handler that changes the size again is compared with the size
    // it was told of. The flag lets the first call raise Resize even at 0 by 0.
    mHasResized = true;
    mResizedWidth = w;
    mResizedHeight = h;
    Resize.Raise();
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    WidgetGeometryChanged();
}

void PictureBox::SetPicture(std::shared_ptr<StdPicture> picture) {
    mPicture = std::move(picture);
    mPictureImage = QImage();
    update();
}

std::int64_t PictureBox::Point(double x, double y) const {
    const QRect inside = contentsRect();
    const QPoint at(TwipsToPixels(x), TwipsToPixels(y));
    if (at.x() < 0 || at.y() < 0 || at.x() >= inside.width() || at.y() >= inside.height()) return -1;
    if (mPicture && !mPicture->IsEmpty()) {
        // Converting a pixmap to an image is costly, so it is done once for a run of Point calls.
        if (mPictureImage.isNull()) mPictureImage = mPicture->Pixmap().toImage();
        if (mPictureImage.rect().contains(at)) {
            const QColor c = mPictureImage.pixelColor(at);
            return RGB(c.red(), c.green(), c.blue());
        }
    }
    return mBackColor;
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (!mPicture || mPicture->IsEmpty()) return;
    QPainter painter(this);
    painter.drawPixmap(contentsRect().topLeft(), mPicture->Pixmap());
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) mPressed = true;
    QFrame::mousePressEvent(event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = mPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Cleared only after click has been worked out from it, and before the handler runs.
    if (event->button() == Qt::LeftButton) mPressed = false;
    QFrame::mouseReleaseEvent(event);
    if (click) Click.Raise();
}

} // namespace platform
