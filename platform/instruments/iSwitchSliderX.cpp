/*
 * Keeps one chosen position out of a list of labels and paints it as a lever on a track. Clicks,
 * drags, keys, written positions and new label lists all end in Place, which limits the position,
 * stores it, repaints and raises OnPositionChange. The height of the widget is split into equal
 * bands, one per label; Pitch gives their height, and hit testing, label boxes, marks and lever
 * are all derived from it, so they stay aligned when the widget is resized or the labels change.
 */
#include "platform/instruments/iSwitchSliderX.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/instruments/InstrumentPaint.h"
#include "platform/system/QtText.h"
#include "platform/ui/FitFont.h"

namespace platform {

namespace {
// Columns from left to right, in pixels: the lever covers 2 to 14 (three beyond the track on each
// side), the marks are centred at 15, and the labels start at 24.
constexpr double kTrackLeft = 5;
constexpr double kTrackWidth = 6;
constexpr double kLabelLeft = 24;
// Shared by Paint and DrawnTexts, so that the reported layout is the one drawn.
constexpr int kLabelFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
} // namespace

iSwitchSliderX::iSwitchSliderX(QWidget* parent) : Instrument(parent) { setFocusPolicy(Qt::StrongFocus); }

void iSwitchSliderX::Place(int position) {
    // Without labels the upper limit is 0, not -1: std::clamp needs a range that is not reversed,
    // and the position then rests at 0.
    position = std::clamp(position, 0, std::max(0, PositionCount() - 1));
    // While the pointer is hidden, placing the position it already holds still counts as a change:
    // the lever comes back and the event is raised.
    if (position == mPosition && mShowPointer) return;
    mPosition = position;
    mShowPointer = true;
    Repaint();
    // Raised last, when position and pointer are both up to date, so a handler may read them or
    // place another position.
    OnPositionChange.Raise();
}

void iSwitchSliderX::SetPosition(int position) { Place(position); }

void iSwitchSliderX::SetShowPointer(bool on) {
    if (on == mShowPointer) return;
    // Hiding keeps mPosition and raises no event; the arrow keys later step from the remembered
    // position.
    mShowPointer = on;
    Repaint();
}

std::string iSwitchSliderX::PositionLabels() const {
    std::string text;
    for (std::size_t i = 0; i < mLabels.size(); ++i) {
        if (i) text += ',';
        text += mLabels[i];
    }
    return text;
}

void iSwitchSliderX::SetPositionLabels(const std::string& labels) {
    mLabels.clear();
    // An empty string means no positions; the loop alone would make one empty label of it. Empty
    // items inside a list do count: "A,,B" gives three positions and "A," gives two.
    if (!labels.empty()) {
        std::size_t start = 0;
        for (;;) {
            const std::size_t comma = labels.find(',', start);
            mLabels.push_back(labels.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    Repaint();
    // Brings the position into the new range: at position 4, a list of three labels moves it to 2
    // and raises the event. A position that still fits stays, with no event unless the pointer was
    // hidden. Place may return early, which is why the repaint above is separate.
    Place(mPosition);
}

std::string iSwitchSliderX::PositionLabel(int position) const {
    if (position < 0 || position >= PositionCount()) return {};
    return mLabels[static_cast<std::size_t>(position)];
}

void iSwitchSliderX::SetPointerWidth(int pixels) {
    mPointerWidth = std::max(0, pixels);
    Repaint();
}
void iSwitchSliderX::SetActiveLabelColor(OleColor color) {
    mActiveLabelColor = color;
    Repaint();
}
void iSwitchSliderX::SetLabelColor(OleColor color) {
    mLabelColor = color;
    Repaint();
}
void iSwitchSliderX::SetPointerColor(OleColor color) {
    mPointerColor = color;
    Repaint();
}
void iSwitchSliderX::SetMarkColor(OleColor color) {
    mMarkColor = color;
    Repaint();
}
void iSwitchSliderX::SetShowFocusRect(bool on) {
    mShowFocusRect = on;
    Repaint();
}


// A height of 120 with four labels gives bands of 30. The result is 0 without labels, so a caller
// must rule that out before dividing by it.
double iSwitchSliderX::Pitch() const { return PositionCount() > 0 ? double(height()) / PositionCount() : 0; }

int iSwitchSliderX::PositionAt(double y) const {
    if (PositionCount() == 0) return 0;
    // With bands of 30, y = 65 gives position 2. A drag beyond the ends stays on the first or last
    // position: y = -3 floors to -1 and is held at 0, y = 120 gives 4 and is held at 3.
    return std::clamp(static_cast<int>(std::floor(y / Pitch())), 0, PositionCount() - 1);
}

void iSwitchSliderX::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !isEnabled()) return;
    setFocus(Qt::MouseFocusReason);
    mDragging = true;
    Place(PositionAt(event->position().y()));
}

void iSwitchSliderX::mouseMoveEvent(QMouseEvent* event) {
    // The class handles no mouse release, so a drag ends here, at the first move that finds the
    // left button up.
    if (!mDragging || !(event->buttons() & Qt::LeftButton)) {
        mDragging = false;
        return;
    }
    Place(PositionAt(event->position().y()));
}

void iSwitchSliderX::keyPressEvent(QKeyEvent* event) {
    if (!isEnabled()) return;
    switch (event->key()) {
    case Qt::Key_Up:
    // Steps past either end need no test here: Place limits them, finds the position unchanged and
    // raises nothing.
    case Qt::Key_Left: Place(mPosition - 1); return;
    case Qt::Key_Down:
    case Qt::Key_Right: Place(mPosition + 1); return;
    case Qt::Key_Home: Place(0); return;
    case Qt::Key_End: Place(PositionCount() - 1); return;
    default: Instrument::keyPressEvent(event);
    }
}

// The face follows the pitch; a label wider than its box in it ("Group Delay", " Force Off") is drawn a size
// or two smaller, down to the smallest type, so that it shows whole. The size is fitted in bold, so that a label keeps
// its size when its position is chosen.
QFont iSwitchSliderX::LabelFont(int position, bool current) const {
    QFont f = font();
    f.setBold(true);
    // The index is not checked, so position must lie within 0 .. PositionCount() - 1, as it does
    // in the loops that call this.
    const QString text = ToQString(mLabels[static_cast<std::size_t>(position)]);
    const double room = LabelBox(position).width();
    // The starting size follows the band: a pitch of 12 starts at 9 pixels, a pitch of 30 at the
    // upper limit of 11.
    for (double pixels : ReadableSizesFrom(std::clamp(static_cast<int>(Pitch() * 0.78), 7, 11))) {
        SetReadablePixelSize(f, pixels);
        if (QFontMetrics(f).horizontalAdvance(text) <= room) break;
    }
    // The real weight is set only after the fitting, which was done in bold for both cases.
    f.setBold(current);
    return f;
}

QRectF iSwitchSliderX::LabelBox(int position) const {
    const double pitch = Pitch();
    // One pixel stays free at the right edge; a widget narrower than the label column gets a box
    // of width 0 rather than a negative one.
    return QRectF(kLabelLeft, position * pitch, std::max(0.0, width() - kLabelLeft - 1), pitch);
}

std::vector<DrawnText> iSwitchSliderX::DrawnTexts() const {
    std::vector<DrawnText> texts;
    if (height() < 4) return texts;
    for (int i = 0; i < PositionCount(); ++i) {
        // Measured bold, as the lit position's label is drawn.
        texts.push_back({"position " + std::to_string(i), ToQString(mLabels[static_cast<std::size_t>(i)]),
                         LabelBox(i).toAlignedRect(), LabelFont(i, true), kLabelFlags});
    }
    return texts;
}

void iSwitchSliderX::Paint(QPainter& p) {
    const int n = PositionCount();
    // Without labels nothing at all is drawn, the focus frame included. The test also keeps Pitch
    // from being 0 for lack of positions.
    if (n == 0 || height() < 4) return;
    const double pitch = Pitch();
    // Centres of the first and last band: 15 and 105 for a height of 120 and four positions.
    const double first = pitch / 2;
    const double last = height() - pitch / 2;

    // Marks beside the track, one per position.
    // Engraved: a light edge under each dot keeps black marks visible on a dark panel.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < n; ++i) {
        const QPointF at(kTrackLeft + kTrackWidth + 4, first + i * pitch);
        p.setBrush(QColor(255, 255, 255, 70));
        p.drawEllipse(at + QPointF(0.5, 0.6), 1.3, 1.3);
        p.setBrush(ToQColor(mMarkColor));
        p.drawEllipse(at, 1.2, 1.2);
    }

    // Track and lever.
    PaintSlot(p, QRectF(kTrackLeft, std::max(0.5, first - 4), kTrackWidth, last - first + 8));
    // The lever is one pixel higher than the pointer width, at least 5 and normally below the
    // pitch, so that it stays within its band. The inner max keeps the upper limit from falling
    // under 5 when bands are very low.
    const double leverH = std::clamp<double>(mPointerWidth + 1, 5, std::max(5.0, pitch - 1));
    const QRectF lever(kTrackLeft - 3, first + mPosition * pitch - leverH / 2, kTrackWidth + 6, leverH);
    if (mShowPointer) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 80));
        p.drawRoundedRect(lever.translated(1, 1.5), 2, 2);
        PaintMetalCap(p, lever, isEnabled());
        p.setPen(QPen(ToQColor(mPointerColor), 1.2));
        p.drawLine(QPointF(lever.left() + 2, lever.center().y()),
                   QPointF(lever.right() - 2, lever.center().y()));
    }

    // Labels.
    for (int i = 0; i < n; ++i) {
        // With the pointer hidden no label is marked as current, so all take the plain colour and
        // weight.
        const bool current = mShowPointer && i == mPosition;
        p.setFont(LabelFont(i, current));
        const QColor colour = ToQColor(current ? mActiveLabelColor : mLabelColor);
        const QRectF box = LabelBox(i);
        const QString text = ToQString(mLabels[static_cast<std::size_t>(i)]);
        const int flags = kLabelFlags;
        if (current && isEnabled()) {
            // The selected legend is lit from behind, so that it reads on a dark panel as on a light one.
            QColor halo = colour.lighter(260);
            halo.setAlpha(120);
            p.setPen(halo);
            // Four half-transparent copies, each one pixel off, form the glow; the sharp text goes
            // on top afterwards.
            for (const QPointF d : {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1)})
                p.drawText(box.translated(d), flags, text);
        }
        p.setPen(colour);
        p.drawText(box, flags, text);
    }

    if (mShowFocusRect && hasFocus()) PaintFocusFrame(p, QRectF(rect()));
}

} // namespace platform
