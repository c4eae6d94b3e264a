/*
 * Wraps one of two Qt editors: the constructor sets either mLine or mPlain, and the other methods
 * branch on which it is. The program counts a line break in a multi-line box as CR LF, two
 * characters, while Qt holds one, so texts, lengths and positions are converted on the way in and
 * out. Edits by the user and by code both arrive at OnTextChanged, which keeps to MaxLength and
 * raises Change when the text differs from the last one seen. An event filter turns the editor's
 * focus and mouse events into the control's own.
 */
#include "platform/ui/TextBox.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QStringList>
#include <QTextDocument>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>

#include "platform/system/QtText.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/MouseButtons.h"
#include "platform/ui/Twips.h"
#include "platform/ui/UiErrors.h"

namespace platform {

namespace {

constexpr int kLineEditLimit = 32767;

// Length as the program counts it: a line break of a multi-line box is CR LF.
int ProgramLength(const QString& text, bool multiLine) {
    // Two lines of one letter each are 3 characters in Qt and count as 4 here.
    return static_cast<int>(text.size() + (multiLine ? text.count(QLatin1Char('\n')) : 0));
}

} // namespace

TextBox::TextBox(QWidget* parent, bool multiLine) : QWidget(parent), Control(static_cast<QWidget&>(*this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget* editor = nullptr;
    if (multiLine) {
        mPlain = new QPlainTextEdit(this);
        mPlain->setTabChangesFocus(true);
        // contentsChange comes before textChanged, so OnTextChanged already finds the end of the
        // edit it is called for.
        connect(mPlain->document(), &QTextDocument::contentsChange, this,
                [this](int position, int, int added) { mLastEditEnd = position + added; });
        connect(mPlain, &QPlainTextEdit::textChanged, this, &TextBox::OnTextChanged);
        editor = mPlain;
    } else {
        mLine = new QLineEdit(this);
        connect(mLine, &QLineEdit::textChanged, this, &TextBox::OnTextChanged);
        editor = mLine;
    }
    layout->addWidget(editor);
    setFocusProxy(editor);
    setFocusPolicy(editor->focusPolicy());
    editor->installEventFilter(this);
    // A QPlainTextEdit gets its mouse events on the viewport but its focus events on itself, so
    // both are watched.
    if (mPlain) mPlain->viewport()->installEventFilter(this);
    ApplyLineLimit();
}

void TextBox::SetBackColor(OleColor color) {
    mBackColor = color;
    QPalette p = Editor().palette();
    p.setColor(QPalette::Base, ToQColor(color));
    Editor().setPalette(p);
}

void TextBox::SetForeColor(OleColor color) {
    mForeColor = color;
    QPalette p = Editor().palette();
    p.setColor(QPalette::Text, ToQColor(color));
    Editor().setPalette(p);
}

// Goes down by half points and measures again after each step, never up. It may end with a text
// that still does not fit: from 10 points with a minimum of 9 it tries 10, 9.5 and 9 and stays at
// 9.
void TextBox::ShrinkFontToFit(double minimumPoints) {
    QStringList lines = EditorText().split(QLatin1Char('\n'));
    // A text that ends with a line break leaves an empty last line, which needs no room.
    if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
    const auto fits = [&] {
        // Read afresh each time: SetFontSize sets the font of the box, and the editor inherits it.
        const QFontMetrics metrics(Editor().font());
        // The frame, the editor's own margins and, in a multi-line box, the document's margin on either side.
        const int frame = mPlain ? 2 * mPlain->frameWidth() + 2 * static_cast<int>(mPlain->document()->documentMargin())
                                 : 8;
        int widest = 0;
        for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
        const int tall = mPlain ? static_cast<int>(lines.size()) * metrics.lineSpacing() + frame : metrics.height() + 2;
        return widest + frame + 2 <= width() && tall <= height();
    };
    while (!fits() && FontSize() - 0.5 >= minimumPoints) SetFontSize(FontSize() - 0.5);
}

void TextBox::SetScrollBars(bool shown) {
    if (!mPlain) return;
    const Qt::ScrollBarPolicy policy = shown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    mPlain->setHorizontalScrollBarPolicy(policy);
    mPlain->setVerticalScrollBarPolicy(policy);
}

void TextBox::ShowAsLog() {
    if (!mPlain) return;
    mPlain->setLineWrapMode(QPlainTextEdit::NoWrap);
    mPlain->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void TextBox::SetTabStop(bool on) {
    mTabStop = on;
    // ClickFocus takes the box out of the Tab order but still lets a click focus it. The box and
    // its editor get the same policy.
    const Qt::FocusPolicy policy = on ? Qt::StrongFocus : Qt::ClickFocus;
    Editor().setFocusPolicy(policy);
    setFocusPolicy(policy);
}

bool TextBox::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusIn:
        // A popup, such as the editor's context menu, takes the focus and gives it back with this
        // reason; neither counts as leaving or entering the box.
        if (watched == &Editor() && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            GotFocus.Raise();
        break;
    case QEvent::FocusOut:
        if (watched == &Editor() && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            LostFocus.Raise();
        break;
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        auto* widget = static_cast<QWidget*>(watched);
        // The press may come from the viewport, whose origin is not that of the box.
        const QPoint at = widget->mapTo(this, e->position().toPoint());
        // Becomes null if a handler deletes the box, so it has to be tested before any member is
        // used again.
        QPointer<TextBox> alive(this);
        MouseDown.Raise(MouseButtonOf(*e), ShiftStateOf(e->modifiers()), PixelsToTwips(at.x()), PixelsToTwips(at.y()));
        // A handler that hid the box (or took it away) has dealt with the press.
        if (!alive || !isVisible()) return true;
        break;
    }
    case QEvent::MouseButtonDblClick: {
        // Only a left double click in a single-line box raises DblClick; others take Qt's normal
        // way.
        if (!mLine || watched != mLine || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) break;
        // The editor's own handling first, then ours, so that what the handler selects stays selected.
        QPointer<TextBox> alive(this);
        // Calling event directly goes past the event filters, so it does not come back here.
        // Returning true then keeps the editor from handling the same double click twice.
        static_cast<QObject*>(watched)->event(event);
        if (alive) DblClick.Raise();
        return true;
    }
    case QEvent::ContextMenu:
        // The press that came before it closed the box.
        if (!isVisible()) return true;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

QWidget& TextBox::Editor() const {
    if (mLine) return *mLine;
    return *mPlain;
}

QString TextBox::EditorText() const { return mLine ? mLine->text() : mPlain->toPlainText(); }

void TextBox::SetEditorText(const QString& text) {
    if (mLine) {
        // QLineEdit cuts a text to its limit, so the limit is raised first. OnTextChanged then
        // sets it anew through ApplyLineLimit.
        mLine->setMaxLength(std::max(mLine->maxLength(), static_cast<int>(text.size())));
        mLine->setText(text);
        // setText leaves the cursor at the end, which would show the tail of a long text.
        mLine->setCursorPosition(0);
    } else {
        mPlain->setPlainText(text);
    }
}

std::string TextBox::Text() const {
    QString text = EditorText();
    if (mPlain) text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return FromQString(text);
}

void TextBox::SetText(const std::string& text) {
    QString q = ToQString(text);
    if (mPlain) q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Compared after the line breaks are converted. Setting the text already there raises no
    // Change and leaves the cursor alone.
    if (q == EditorText()) return;
    // OnTextChanged runs within SetEditorText; the flag tells it not to cut a text from code to
    // MaxLength.
    mSettingText = true;
    SetEditorText(q);
    mSettingText = false;
}

// Qt's own limit of a line edit also cuts what code sets, so it is kept at the larger of MaxLength and the
// text's present length: code may set a longer text, and the user can then only shorten it.
void TextBox::ApplyLineLimit() {
    if (!mLine) return;
    const int limit = mMaxLength > 0 ? mMaxLength : kLineEditLimit;
    mLine->setMaxLength(std::max(limit, static_cast<int>(mLine->text().size())));
}

void TextBox::OnTextChanged() {
    const QString now = EditorText();
    if (mPlain && !mSettingText && mMaxLength > 0) {
        // A text that code made longer than MaxLength is not cut back by the user's next edit; it
        // just cannot grow.
        const int allowed = std::max(mMaxLength, ProgramLength(mLastText, true));
        int end = std::min(mLastEditEnd, static_cast<int>(now.size()));
        int cut = end;
        int length = ProgramLength(now, true);
        // Takes characters off the end of the last edit and keeps the text behind it. With
        // MaxLength 5, pasting "xyz" after the b of "abcd" gives "abxyzcd", 7 long with end 5; the
        // loop stops at cut 3 and "abxcd" remains.
        while (length > allowed && cut > 0) {
            --cut;
            length -= now.at(cut) == QLatin1Char('\n') ? 2 : 1;
        }
        if (cut < end) {
            // Drop what the user just typed or pasted beyond the limit; this comes back here with the rest.
            QTextCursor cursor(mPlain->document());
            cursor.setPosition(cut);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            return;
        }
    }
    // Lets the limit follow the text down: with MaxLength 5 and 8 characters set by code, deleting
    // one makes it 7, and so on to 5.
    ApplyLineLimit();
    // A character typed into a full multi-line box and dropped again ends here, without a Change.
    if (now == mLastText) return;
    // Stored before Change is raised, so that a handler which sets the text again is compared with
    // this one.
    mLastText = now;
    Change.Raise();
}

// A text already longer than the new length stays. 0 means no limit in a multi-line box and
// kLineEditLimit in a single-line one.
void TextBox::SetMaxLength(int length) {
    if (length < 0) RaiseUiError(errInvalidPropertyValue, Name());
    mMaxLength = length;
    ApplyLineLimit();
}

bool TextBox::Locked() const { return mLine ? mLine->isReadOnly() : mPlain->isReadOnly(); }

void TextBox::SetLocked(bool locked) {
    if (mLine)
        mLine->setReadOnly(locked);
    else
        mPlain->setReadOnly(locked);
}

void TextBox::SetPasswordChar(const std::string& mask) {
    mPasswordChar = mask;
    // The mask only switches hiding on; Qt draws its own mask character. A multi-line box stores
    // the mask and goes on showing its text.
    if (mLine) mLine->setEchoMode(mask.empty() ? QLineEdit::Normal : QLineEdit::Password);
}

int TextBox::ProgramPosition(int position) const {
    if (mLine) return position;
    // Adds one for each line break before the position: in "ab", break, "cd" the c is at 3 in Qt
    // and at 4 for the program.
    return position + static_cast<int>(EditorText().left(position).count(QLatin1Char('\n')));
}

int TextBox::QtPosition(int position) const {
    const QString text = EditorText();
    if (mLine) return std::min(position, static_cast<int>(text.size()));
    int i = 0;
    // The reverse of ProgramPosition: 4 gives 3 in the same text. A position between CR and LF
    // moves behind the break, and one beyond the text gives its end.
    for (int p = 0; i < text.size() && p < position; ++i) p += text.at(i) == QLatin1Char('\n') ? 2 : 1;
    return i;
}

int TextBox::SelStart() const {
    if (mLine) return mLine->hasSelectedText() ? mLine->selectionStart() : mLine->cursorPosition();
    const QTextCursor c = mPlain->textCursor();
    // The anchor lies behind the cursor when the user selected backwards, so the smaller of the
    // two is the start.
    return ProgramPosition(std::min(c.anchor(), c.position()));
}

int TextBox::SelLength() const {
    if (mLine) return static_cast<int>(mLine->selectedText().size());
    const QTextCursor c = mPlain->textCursor();
    // Both ends are converted before subtracting, so a selected line break counts as 2.
    return ProgramPosition(std::max(c.anchor(), c.position())) - ProgramPosition(std::min(c.anchor(), c.position()));
}

void TextBox::Select(int start, int length) {
    const int from = QtPosition(start);
    // The end is converted as a position, since a length can span line breaks: start 1, length 3
    // in "ab", break, "cd" selects the b and the break.
    const int to = std::max(from, QtPosition(start + length));
    if (mLine) {
        if (to == from)
            mLine->setCursorPosition(from);
        else
            mLine->setSelection(from, to - from);
        return;
    }
    QTextCursor c = mPlain->textCursor();
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    mPlain->setTextCursor(c);
}

void TextBox::SetSelStart(int start) {
    if (start < 0) RaiseUiError(errInvalidPropertyValue, Name());
    // Drops any selection, so SelLength has to be set after SelStart.
    Select(start, 0);
}

void TextBox::SetSelLength(int length) {
    if (length < 0) RaiseUiError(errInvalidPropertyValue, Name());
    Select(SelStart(), length);
}

std::string TextBox::FontName() const { return FromQString(font().family()); }

void TextBox::SetFontName(const std::string& name) {
    QFont f = font();
    f.setFamily(ToQString(name));
    setFont(f);
}

// Qt gives -1 for a font whose size was set in pixels.
double TextBox::FontSize() const { return font().pointSizeF(); }

void TextBox::SetFontSize(double points) {
    // Raised here because Qt merely warns about such a size and keeps the old one.
    if (points <= 0) RaiseUiError(errInvalidPropertyValue, Name());
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
}

} // namespace platform
