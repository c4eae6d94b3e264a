#include "platform/ui/Label.h"

#include <QMouseEvent>
#include <QPalette>

#include "platform/system/QtText.h"
#include "platform/ui/FitFont.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/MouseButtons.h"
#include "platform/ui/Twips.h"
#include "platform/ui/UiErrors.h"

namespace platform {

Label::Label(QWidget* parent) : QLabel(parent), Control(static_cast<QWidget&>(*this)) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Label::SetCaption(const std::string& caption) {
    mCaption = caption;
    ShowCaption();
}

void Label::SetFitsCaption(bool on) {
    if (on == mFitsCaption) return;
    if (on) mDesignFont = font();
    else setFont(mDesignFont);
    mFitsCaption = on;
    setWordWrap(!on);
    ShowCaption();
}

void Label::ShowCaption() {
    const QString caption = ToQString(mCaption);
    if (!mFitsCaption) {
        setText(caption);
        return;
    }
    // The lines are broken here, as they are measured, and not again by the toolkit.
    const QRect room = contentsRect();
    const std::vector<QFont> faces = FittingFaces(mDesignFont);
    WrappedText wrapped;
    for (const QFont& face : faces) {
        wrapped = WrapBetweenWords(face, caption, room.width(), LinesInHeight(face, room.height()));
        if (wrapped.Whole || &face == &faces.back()) {
            setFont(face);
            break;
        }
    }
    setText(wrapped.Lines.join('\n'));
    setToolTip(wrapped.Whole ? ToQString(mToolTipText) : caption);
}

void Label::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    if (mFitsCaption) ShowCaption();
}

double Label::CaptionWidth() const { return PixelsToTwips(fontMetrics().horizontalAdvance(text()) + 1); }

double Label::CaptionHeight() const {
    return PixelsToTwips(fontMetrics().boundingRect(QRect(0, 0, width(), 100000), Qt::TextWordWrap, text()).height());
}

void Label::SetAlignment(int alignment) {
    Qt::Alignment horizontal;
    switch (alignment) {
    case vbLeftJustify: horizontal = Qt::AlignLeft; break;
    case vbRightJustify: horizontal = Qt::AlignRight; break;
    case vbCenter: horizontal = Qt::AlignHCenter; break;
    default: RaiseUiError(errInvalidPropertyValue, Name());
    }
    mAlignment = alignment;
    setAlignment(horizontal | Qt::AlignTop);
}

void Label::SetBackColor(OleColor color) {
    mBackColor = color;
    QPalette p = palette();
    p.setColor(QPalette::Window, ToQColor(color));
    setPalette(p);
    setAutoFillBackground(true);
}

bool Label::FontUnderline() const { return font().underline(); }

void Label::SetFontUnderline(bool underline) {
    QFont f = font();
    f.setUnderline(underline);
    setFont(f);
}

void Label::SetToolTipText(const std::string& text) {
    mToolTipText = text;
    if (mFitsCaption) ShowCaption();
    else setToolTip(ToQString(text));
}

void Label::mousePressEvent(QMouseEvent* event) {
    mClickPressed = event->button() == Qt::LeftButton && Click.Count() > 0;
    if (mClickPressed && MouseDown.Count() == 0) {
        event->accept();
        return;
    }
    // A label nobody listens to leaves the mouse to what lies under it, as before.
    if (MouseDown.Count() == 0) {
        QLabel::mousePressEvent(event);
        return;
    }
    MouseDown.Raise(MouseButtonOf(*event), ShiftStateOf(event->modifiers()), MouseXOf(*event), MouseYOf(*event));
}

void Label::mouseMoveEvent(QMouseEvent* event) {
    // A label nobody listens to leaves the mouse to what lies under it, as before.
    if (MouseMove.Count() == 0) {
        QLabel::mouseMoveEvent(event);
        return;
    }
    MouseMove.Raise(MouseButtonOf(*event), ShiftStateOf(event->modifiers()), MouseXOf(*event), MouseYOf(*event));
}

void Label::mouseReleaseEvent(QMouseEvent* event) {
    const bool clicked = mClickPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton) mClickPressed = false;
    // A label nobody listens to leaves the mouse to what lies under it, as before.
    if (MouseUp.Count() == 0) {
        if (clicked)
            event->accept();
        else
            QLabel::mouseReleaseEvent(event);
    } else {
        MouseUp.Raise(MouseButtonOf(*event), ShiftStateOf(event->modifiers()), MouseXOf(*event), MouseYOf(*event));
    }
    if (clicked) Click.Raise();
}

void Label::SetForeColor(OleColor color) {
    mForeColor = color;
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, ToQColor(color));
    setPalette(palette);
    update();
}

void Label::SetFontBold(bool bold) {
    QFont f = font();
    f.setBold(bold);
    setFont(f);
    update();
}

} // namespace platform
