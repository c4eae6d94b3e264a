/*
 * Builds the masked box on QLineEdit. A validator tests the user's edits against the mask, while
 * textChanged, which follows edits and code alike, renews the length limit, fits the font and then
 * raises Change. While fitting is on, mDesignFont holds the face that was set and the widget's own
 * font is the fitted result, so the font properties read and write the former. A non-empty
 * mShortText means that the text does not fit even then, and painting, DrawnTexts and the tool tip
 * go by it.
 */
#include "platform/ui/MaskEdBox.h"

#include <QFocusEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>
#include <QPalette>
#include <QValidator>
#include <algorithm>
#include <cctype>

#include "platform/system/QtText.h"
#include "platform/ui/FitFont.h"
#include "platform/ui/UiErrors.h"

namespace platform {

namespace {

constexpr int kMaskEdBoxLineLimit = 32767;

// Qt checks every edit of the user against the validator, never a text that code sets.
class MaskValidator : public QValidator {
public:
    explicit MaskValidator(const MaskEdBox& box) : QValidator(const_cast<MaskEdBox*>(&box)), mBox(box) {}
    // Tests the whole text after each edit, since an insertion shifts what follows. With the mask
    // "##-##", typing 5 before "12-3" gives "512-3", which is refused because the 2 lands on the
    // hyphen. A part such as "12" is already Acceptable, so a mask need not be filled.
    State validate(QString& input, int&) const override {
        if (mBox.Mask().empty()) return Acceptable;
        if (input.size() > static_cast<int>(mBox.Mask().size())) return Invalid;
        const std::string text = FromQString(input);
        for (std::size_t i = 0; i < text.size(); ++i)
            if (!mBox.Fits(text[i], static_cast<int>(i))) return Invalid;
        return Acceptable;
    }

private:
    const MaskEdBox& mBox;
};

} // namespace

MaskEdBox::MaskEdBox(QWidget* parent) : QLineEdit(parent), Control(static_cast<QWidget&>(*this)) {
    setValidator(new MaskValidator(*this));
    connect(this, &QLineEdit::textChanged, this, &MaskEdBox::OnTextChanged);
    ApplyLimit();
    ApplyColours();
}

bool MaskEdBox::Fits(char c, int position) const {
    if (mMask.empty()) return true;
    if (position < 0 || position >= static_cast<int>(mMask.size())) return false;
    // The character tests of the C library are undefined for negative values, which a plain char
    // can hold.
    const auto u = static_cast<unsigned char>(c);
    switch (mMask[static_cast<std::size_t>(position)]) {
    case '#':
    case '9':
        return std::isdigit(u) != 0;
    case '?':
        return std::isalpha(u) != 0 || u >= 0xC0;
    case 'A':
    case 'a':
        return std::isalnum(u) != 0 || u >= 0xC0;
    case '&':
    case 'C':
        return u >= 32;
    default:
        return c == mMask[static_cast<std::size_t>(position)];
    }
}

std::string MaskEdBox::Text() const { return FromQString(text()); }

void MaskEdBox::SetText(const std::string& value) {
    const QString q = ToQString(value);
    // Setting an equal text again would still move the cursor and drop the selection.
    if (q == text()) return;
    // QLineEdit cuts a text at its maximum, so the maximum must grow first. With MaxLength 5 and
    // no mask, a text of 8 raises it to 8; as the user deletes, ApplyLimit brings it down with the
    // text until it is 5 again.
    setMaxLength(std::max(maxLength(), static_cast<int>(q.size())));
    setText(q);
}

// The smaller of MaxLength and the mask's length: 10 with "##-##" gives 5, 3 with the same mask
// gives 3.
int MaskEdBox::Limit() const {
    int limit = mMaxLength > 0 ? mMaxLength : kMaskEdBoxLineLimit;
    if (!mMask.empty()) limit = std::min(limit, static_cast<int>(mMask.size()));
    return limit;
}

// Qt's own limit also cuts what code sets, so it is kept at the larger of the limit and the present length.
void MaskEdBox::ApplyLimit() { setMaxLength(std::max(Limit(), static_cast<int>(text().size()))); }

void MaskEdBox::OnTextChanged(const QString& now) {
    ApplyLimit();
    FitTextToBox();
    if (now == mLastText) return;
    // Stored before the event, because a handler that sets the text comes through here again and
    // must be compared with the present one.
    mLastText = now;
    Change.Raise();
}

void MaskEdBox::SetMaxLength(int length) {
    if (length < 0) RaiseUiError(errInvalidPropertyValue, Name());
    mMaxLength = length;
    ApplyLimit();
}

void MaskEdBox::SetMask(const std::string& mask) {
    mMask = mask;
    ApplyLimit();
}

// The cursor may stand at either end of a selection, so the selection's own start is used when
// there is one.
int MaskEdBox::SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

void MaskEdBox::SetSelStart(int start) {
    if (start < 0) RaiseUiError(errInvalidPropertyValue, Name());
    // Moving the cursor drops the selection, so the start has to be set before the length.
    setCursorPosition(std::min(start, static_cast<int>(text().size())));
}

int MaskEdBox::SelLength() const { return hasSelectedText() ? selectionLength() : 0; }

void MaskEdBox::SetSelLength(int length) {
    if (length < 0) RaiseUiError(errInvalidPropertyValue, Name());
    const int start = SelStart();
    // In a text of 5 characters, a start of 3 and a length of 10 end at 5 and select 2.
    const int end = std::min(start + length, static_cast<int>(text().size()));
    setSelection(start, end - start);
}

void MaskEdBox::ApplyColours() {
    QPalette p = palette();
    p.setColor(QPalette::Base, ToQColor(mBackColor));
    p.setColor(QPalette::Text, ToQColor(mForeColor));
    setPalette(p);
}

void MaskEdBox::SetBackColor(OleColor color) {
    mBackColor = color;
    ApplyColours();
}

void MaskEdBox::SetForeColor(OleColor color) {
    mForeColor = color;
    ApplyColours();
}

std::string MaskEdBox::FontName() const { return FromQString(BoxFont().family()); }

void MaskEdBox::SetFitsTextToBox(bool on) {
    // Saved only on the change from off to on; switching on twice would otherwise take the
    // narrowed font for the set one.
    if (on && !mFitsText) mDesignFont = font();
    if (!on && mFitsText) setFont(mDesignFont);
    mFitsText = on;
    FitTextToBox();
}

// A box 100 pixels wide with a frame of 2 and no text margins leaves 100 - 2 * (2 + 2) = 92 for
// the line.
QRect MaskEdBox::LineRoom() const {
    const int frame = hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) : 0;
    const QMargins margins = textMargins();
    return rect().adjusted(frame + margins.left() + 2, frame + margins.top(), -frame - margins.right() - 2,
                           -frame - margins.bottom());
}

void MaskEdBox::FitTextToBox() {
    if (!mFitsText) {
        mShortText.clear();
        return;
    }
    const int room = LineRoom().width();
    // Fitting starts from the set face and not from the present font, so the type grows back when
    // the text gets shorter or the box wider.
    const QFont fitted = NarrowedToFit(mDesignFont, {text()}, room);
    if (fitted != font()) setFont(fitted);
    const QString shown = QFontMetrics(fitted).elidedText(text(), Qt::ElideRight, room);
    // elidedText returns a text that fits unchanged; that case is kept as an empty string, which
    // means "not cut short".
    const QString shortText = shown == text() ? QString() : shown;
    if (shortText != mShortText) {
        mShortText = shortText;
        update();
    }
}

void MaskEdBox::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    FitTextToBox();
}

// The face set for the box: while its text is fitted, the face the fitting starts from.
QFont MaskEdBox::BoxFont() const { return mFitsText ? mDesignFont : font(); }

// While fitting is on, a font given straight to the widget would be replaced at the next fit, so
// the new face is stored and fitted instead.
void MaskEdBox::SetBoxFont(const QFont& design) {
    if (!mFitsText) {
        setFont(design);
        return;
    }
    mDesignFont = design;
    FitTextToBox();
}

void MaskEdBox::SetFontName(const std::string& name) {
    QFont f = BoxFont();
    f.setFamily(ToQString(name));
    SetBoxFont(f);
}

double MaskEdBox::FontSize() const { return BoxFont().pointSizeF(); }

void MaskEdBox::SetFontSize(double points) {
    if (points <= 0) RaiseUiError(errInvalidPropertyValue, Name());
    QFont f = BoxFont();
    f.setPointSizeF(points);
    SetBoxFont(f);
}

void MaskEdBox::SetAppearance(int appearance) {
    if (appearance != 0 && appearance != 1) RaiseUiError(errInvalidPropertyValue, Name());
    mAppearance = appearance;
    setFrame(appearance == 1);
}

std::vector<DrawnText> MaskEdBox::DrawnTexts() const {
    if (mShortText.isEmpty() || hasFocus()) return {};
    // Same condition, room, font and alignment as in paintEvent; the two must change together to
    // keep this report true.
    return {{"text", mShortText, LineRoom(), font(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, 0, text()}};
}

// While the user is not editing it, a text cut short shows as its shortened line on the box's own panel.
void MaskEdBox::paintEvent(QPaintEvent* event) {
    if (mShortText.isEmpty() || hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    // The base class does not paint in this case, so the frame and background have to be drawn
    // here before the text.
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.setFont(font());
    painter.drawText(LineRoom(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, mShortText);
}

bool MaskEdBox::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && !mShortText.isEmpty()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        return true;
    }
    return QLineEdit::event(event);
}

void MaskEdBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // A popup such as the context menu takes the focus only for a while. Both focus handlers skip
    // that reason, so opening and closing one raises neither event.
    if (event->reason() != Qt::PopupFocusReason) GotFocus.Raise();
}

void MaskEdBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason) LostFocus.Raise();
}

} // namespace platform
