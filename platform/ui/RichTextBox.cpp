#include "platform/ui/RichTextBox.h"

#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPalette>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "platform/runtime/Strings.h"
#include "platform/system/QtText.h"
#include "platform/ui/UiErrors.h"

namespace platform {

namespace {

// Every line break becomes a block of the document: each costs one position there and two (CR LF) here.
QString ToDocumentText(const std::string& text) {
    QString q = ToQString(text);
    q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    q.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return q;
}

std::string FromDocumentText(const QString& text) {
    QString q = text;
    q.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return FromQString(q);
}

QTextCharFormat ColourFormat(OleColor color) {
    QTextCharFormat format;
    format.setForeground(ToQColor(color));
    return format;
}

bool IsWordCharacter(char c) {
    const auto u = static_cast<unsigned char>(c);
    if ((u >= '0' && u <= '9') || c == '_') return true;
    const std::string one(1, c);
    return vb::LCase(one) != vb::UCase(one);
}

} // namespace

RichTextBox::RichTextBox(QWidget* parent) : QPlainTextEdit(parent), Control(static_cast<QWidget&>(*this)) {
    // A log edited thousands of times must not keep every edit for undo.
    document()->setUndoRedoEnabled(false);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        Refit();
        Change.Raise();
    });
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &RichTextBox::FollowCaretColour);
}

int RichTextBox::Length() const {
    const QTextDocument* doc = document();
    return doc->characterCount() - 1 + doc->blockCount() - 1;
}

// A block starts at its document position plus one extra position for each earlier line break. A position
// between the CR and the LF of a break is taken as the end of the line before it.
int RichTextBox::ToQt(int position) const {
    const QTextDocument* doc = document();
    const int p = std::clamp(position, 0, Length());
    // The two ends need no search: a log pane asks for its end at every line it adds.
    if (p == 0) return 0;
    if (p == Length()) return doc->characterCount() - 1;
    int lo = 0;
    int hi = doc->blockCount() - 1;
    while (lo < hi) {
        const int mid = lo + (hi - lo + 1) / 2;
        if (doc->findBlockByNumber(mid).position() + mid <= p)
            lo = mid;
        else
            hi = mid - 1;
    }
    const QTextBlock block = doc->findBlockByNumber(lo);
    return block.position() + std::min(p - (block.position() + lo), block.length() - 1);
}

int RichTextBox::ToProgram(int position) const {
    const QTextDocument* doc = document();
    const int q = std::clamp(position, 0, doc->characterCount() - 1);
    return q + doc->findBlock(q).blockNumber();
}

std::string RichTextBox::Text() const {
    return FromDocumentText(document()->toRawText());
}

void RichTextBox::SetText(const std::string& text) {
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    mInsertColor = vbBlack;
    cursor.insertText(ToDocumentText(text), ColourFormat(mInsertColor));
    Select(0, 0);
}

std::string RichTextBox::RichText() const {
    return FromQString(document()->toHtml());
}

void RichTextBox::SetRichText(const std::string& content) {
    document()->setHtml(ToQString(content));
    document()->setUndoRedoEnabled(false);
    Select(0, 0);
}

RichTextBox::Batch::Batch(RichTextBox* box) : mBox(box) {
    if (mBox) mBox->BeginBatch();
}

RichTextBox::Batch::~Batch() {
    if (mBox) mBox->EndBatch();
}

void RichTextBox::BeginBatch() {
    if (mBatchDepth++ > 0) return;
    mBatchCursor = textCursor();
    mBatchCursor.beginEditBlock();
}

void RichTextBox::EndBatch() {
    if (mBatchDepth <= 0) return;
    if (mBatchDepth > 1) {
        --mBatchDepth;
        return;
    }
    // The caret reports its moves now, each of which would take the colour from the text before it; the
    // colour stays what the last step of the batch left, as without a batch.
    const OleColor colour = mInsertColor;
    // The edit's own signals (Change among them) still see the batch's selection.
    mBatchCursor.endEditBlock();
    mBatchDepth = 0;
    setTextCursor(mBatchCursor);
    ensureCursorVisible();
    mBatchCursor = QTextCursor();
    mInsertColor = colour;
}

QTextCursor RichTextBox::Cursor() const {
    return mBatchDepth > 0 ? mBatchCursor : textCursor();
}

void RichTextBox::PlaceCursor(const QTextCursor& cursor) {
    if (mBatchDepth > 0) {
        mBatchCursor = cursor;
        return;
    }
    setTextCursor(cursor);
    ensureCursorVisible();
}

int RichTextBox::SelStart() const {
    const QTextCursor c = Cursor();
    return ToProgram(c.selectionStart());
}

int RichTextBox::SelLength() const {
    const QTextCursor c = Cursor();
    return ToProgram(c.selectionEnd()) - ToProgram(c.selectionStart());
}

void RichTextBox::Select(int start, int length) {
    const long long end = static_cast<long long>(start) + length;
    const int from = ToQt(start);
    const int to = ToQt(static_cast<int>(std::min<long long>(end, Length())));
    QTextCursor c = Cursor();
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    PlaceCursor(c);
    FollowCaretColour();
}

void RichTextBox::SetSelStart(int start) {
    if (start < 0) RaiseUiError(errInvalidPropertyValue, Name());
    Select(start, 0);
}

void RichTextBox::SetSelLength(int length) {
    if (length < 0) RaiseUiError(errInvalidPropertyValue, Name());
    Select(SelStart(), length);
}

std::string RichTextBox::SelText() const {
    return FromDocumentText(Cursor().selectedText());
}

void RichTextBox::SetSelText(const std::string& text) {
    QTextCursor c = Cursor();
    const int before = c.position();
    c.insertText(ToDocumentText(text), ColourFormat(mInsertColor));
    PlaceCursor(c);
    // Outside a batch the caret reports this move itself.
    if (mBatchDepth > 0 && c.position() != before) FollowCaretColour();
}

// New text takes the colour of the first selected character, or of the character before the caret (the one
// after it at the very start), as typing does.
void RichTextBox::FollowCaretColour() {
    const QTextCursor c = Cursor();
    int probe = c.hasSelection() ? c.selectionStart() + 1 : c.position();
    if (probe == 0 && document()->characterCount() > 1) probe = 1;
    if (probe == 0) return;
    QTextCursor at(document());
    at.setPosition(probe);
    const QBrush brush = at.charFormat().foreground();
    mInsertColor = brush.style() == Qt::NoBrush ? vbBlack : FromQColor(brush.color());
}

OleColor RichTextBox::SelColor() const {
    return mInsertColor;
}

void RichTextBox::SetSelColor(OleColor color) {
    QTextCursor c = Cursor();
    if (c.hasSelection()) c.mergeCharFormat(ColourFormat(color));
    mInsertColor = color;
}

// The text is read a block at a time from the line that holds `start`, in windows that double, so a match
// near the start costs no pass over the whole content: the log's cut looks for the first line feed after
// 4,096 in a log of 160,000 characters.
int RichTextBox::Find(const std::string& text, int start, int end, int options) {
    if (start < 0) RaiseUiError(errInvalidPropertyValue, Name());
    const int length = Length();
    const int limit = end < 0 ? length : std::min(end, length);
    if (text.empty() || start >= limit) return -1;
    std::string needle = text;
    // Folding costs a pass over what is read; a search for a line break or a digit needs none.
    const bool fold = !(options & rtfMatchCase) && vb::LCase(needle) != vb::UCase(needle);
    if (fold) needle = vb::LCase(needle);

    QTextBlock block = document()->findBlock(ToQt(start));
    // The window begins where a line begins, so the character before `start` is in it (or is a line feed).
    const int windowStart = block.position() + block.blockNumber();
    const auto windowLimit = static_cast<std::size_t>(limit - windowStart);
    std::string window;
    std::size_t from = static_cast<std::size_t>(start - windowStart);
    std::size_t want = 4096;
    for (;;) {
        while (block.isValid() && window.size() < windowLimit && window.size() < from + want) {
            std::string line = FromQString(block.text());
            block = block.next();
            if (block.isValid()) line += "\r\n";
            window += fold ? vb::LCase(line) : line;
        }
        const bool complete = !block.isValid() || window.size() >= windowLimit;
        const std::size_t size = std::min(window.size(), windowLimit);
        bool waiting = false;
        for (std::size_t at = window.find(needle, from);
             at != std::string::npos && at + needle.size() <= size; at = window.find(needle, at + 1)) {
            if (options & rtfWholeWord) {
                const std::size_t after = at + needle.size();
                // The character after the match decides, so a match at the window's end waits for more text.
                if (after == size && !complete) {
                    from = at;
                    waiting = true;
                    break;
                }
                const bool startsWord = at == 0 || !IsWordCharacter(window[at - 1]);
                const bool endsWord = after >= size || !IsWordCharacter(window[after]);
                if (!startsWord || !endsWord) continue;
            }
            const int found = windowStart + static_cast<int>(at);
            if (!(options & rtfNoHighlight)) Select(found, static_cast<int>(needle.size()));
            return found;
        }
        if (complete) return -1;
        // A match may begin in the last characters read and end in the next ones.
        if (!waiting && size + 1 > needle.size()) from = std::max(from, size + 1 - needle.size());
        want *= 2;
    }
}

void RichTextBox::SetMaxLength(int length) {
    if (length < 0) RaiseUiError(errInvalidPropertyValue, Name());
    mMaxLength = length;
}

void RichTextBox::SetBackColor(OleColor color) {
    mBackColor = color;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, ToQColor(color));
    setPalette(palette);
}

void RichTextBox::SetTextMargin(double pixels) {
    document()->setDocumentMargin(pixels);
    Refit();
}

QSize RichTextBox::TextRoom() const {
    const int margin = static_cast<int>(std::ceil(2 * document()->documentMargin()));
    return {width() - 2 * frameWidth() - margin - 1, height() - 2 * frameWidth() - margin};
}

struct RichTextBox::FitGroup {
    std::vector<MeasuredFace> Faces;
    std::vector<QPointer<RichTextBox>> Boxes;
    // The face the boxes show, once they have been fitted.
    std::optional<std::size_t> Shown;
    bool Fitting = false;

    // Each box keeps its own fit until its text or room changes, so a change of one box measures that box
    // alone, and the others take a new face only when the group's changes. Without a box, all are fitted.
    void Fit(RichTextBox* changed) {
        if (Fitting) return;
        Fitting = true;
        // The first face every shown box holds whole, or the smallest.
        std::size_t face = 0;
        for (const QPointer<RichTextBox>& box : Boxes) {
            if (!box || box->isHidden()) continue;
            const bool kept = box != changed && box->mFittingFace;
            face = std::max(face, kept ? *box->mFittingFace : box->FittingFace());
        }
        face = std::min(face, Faces.size() - 1);
        if (changed && Shown == face) {
            changed->ShowIn(face);
        } else {
            Shown = face;
            for (const QPointer<RichTextBox>& box : Boxes)
                if (box) box->ShowIn(face);
        }
        Fitting = false;
    }
};

void RichTextBox::FollowTextAndRoom() {
    const QString text = toPlainText();
    const QSize room = TextRoom();
    if (text == mFittedText && room == mFittedRoom && mWraps.size() == mFitGroup->Faces.size()) return;
    mFittedText = text;
    mFittedRoom = room;
    mWraps.assign(mFitGroup->Faces.size(), std::nullopt);
    mFittingFace.reset();
}

const WrappedText& RichTextBox::WrappedIn(std::size_t face) {
    std::optional<WrappedText>& wrapped = mWraps[face];
    if (!wrapped) {
        const MeasuredFace& measured = mFitGroup->Faces[face];
        wrapped = WrapBetweenWords(measured, mFittedText, mFittedRoom.width(),
                                   LinesInHeight(measured.Metrics(), mFittedRoom.height()));
    }
    return *wrapped;
}

std::size_t RichTextBox::FittingFace() {
    FollowTextAndRoom();
    if (!mFittingFace) {
        std::size_t face = 0;
        while (face < mWraps.size() && !WrappedIn(face).Whole) ++face;
        mFittingFace = face;
    }
    return *mFittingFace;
}

void RichTextBox::ShowIn(std::size_t face) {
    const QFont& shown = mFitGroup->Faces[face].Font();
    if (shown != font()) setFont(shown);
    FollowTextAndRoom();
    const WrappedText& wrapped = WrappedIn(face);
    const QStringList shortLines = wrapped.Whole ? QStringList() : wrapped.Lines;
    if (shortLines == mShortLines) return;
    mShortLines = shortLines;
    viewport()->update();
}

void RichTextBox::Refit() {
    if (mFitGroup) mFitGroup->Fit(this);
}

// The fit a box keeps counts the faces of its own group only.
void RichTextBox::LeaveFitGroup() {
    if (!mFitGroup) return;
    std::erase(mFitGroup->Boxes, QPointer<RichTextBox>(this));
    mFitGroup.reset();
}

void RichTextBox::SetFitsTextToBox(bool on) {
    if (on) {
        FitTextsTogether({this});
        return;
    }
    if (mFitGroup && !mFitGroup->Faces.empty()) setFont(mFitGroup->Faces.front().Font());
    LeaveFitGroup();
    mWraps.clear();
    mFittingFace.reset();
    mShortLines.clear();
    viewport()->update();
}

void RichTextBox::FitTextsTogether(const std::vector<RichTextBox*>& boxes) {
    if (boxes.empty()) return;
    auto group = std::make_shared<FitGroup>();
    // A box fitted before starts again from the face it was given.
    const RichTextBox& first = *boxes.front();
    const bool fitted = first.mFitGroup && !first.mFitGroup->Faces.empty();
    const QFont design = fitted ? first.mFitGroup->Faces.front().Font() : first.font();
    for (const QFont& face : FittingFaces(design)) group->Faces.emplace_back(face);
    for (RichTextBox* box : boxes) {
        box->LeaveFitGroup();
        group->Boxes.emplace_back(box);
        box->mFitGroup = group;
        box->mWraps.clear();
        box->mFittingFace.reset();
    }
    group->Fit(nullptr);
}

void RichTextBox::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    Refit();
}

bool RichTextBox::event(QEvent* event) {
    const bool handled = QPlainTextEdit::event(event);
    // Which boxes of a group show decides their face.
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) Refit();
    return handled;
}

QRect RichTextBox::LineRect(int line) const {
    const QFontMetrics metrics(font());
    const int margin = static_cast<int>(document()->documentMargin());
    return {margin, margin + line * metrics.lineSpacing(), TextRoom().width(), metrics.height()};
}

std::vector<DrawnText> RichTextBox::DrawnTexts() const {
    std::vector<DrawnText> texts;
    if (mShortLines.isEmpty() || hasFocus()) return texts;
    const QPoint offset = viewport()->geometry().topLeft();
    for (int i = 0; i < mShortLines.size(); ++i)
        texts.push_back({"line " + std::to_string(i + 1), mShortLines[i], LineRect(i).translated(offset), font(),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, 0, toPlainText()});
    return texts;
}

// While the user is not editing it, a text cut short shows as its shortened lines, in the colour of its
// first character.
void RichTextBox::paintEvent(QPaintEvent* event) {
    if (mShortLines.isEmpty() || hasFocus()) {
        QPlainTextEdit::paintEvent(event);
        return;
    }
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().base());
    QColor colour = palette().text().color();
    const QTextBlock first = document()->begin();
    if (first.isValid() && first.begin() != first.end()) {
        const QBrush brush = first.begin().fragment().charFormat().foreground();
        if (brush.style() != Qt::NoBrush) colour = brush.color();
    }
    painter.setPen(colour);
    painter.setFont(font());
    for (int i = 0; i < mShortLines.size(); ++i)
        painter.drawText(LineRect(i), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, mShortLines[i]);
}

bool RichTextBox::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip && !mShortLines.isEmpty()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), toPlainText(), viewport());
        return true;
    }
    return QPlainTextEdit::viewportEvent(event);
}

int RichTextBox::Room() const {
    if (mMaxLength <= 0) return 1 << 30;
    return std::max(0, mMaxLength - (Length() - SelLength()));
}

void RichTextBox::insertFromMimeData(const QMimeData* source) {
    if (!source || !source->hasText()) return;
    // Pasted text is plain text in the caret's colour, cut to the room the limit leaves.
    std::string text = FromQString(source->text());
    std::string kept;
    int room = Room();
    for (std::size_t i = 0; i < text.size() && room > 0; ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            if (room < 2) break;
            kept += "\r\n";
            room -= 2;
            ++i;
            continue;
        }
        const bool lineBreak = text[i] == '\r' || text[i] == '\n';
        if (lineBreak && room < 2) break;
        kept += text[i];
        room -= lineBreak ? 2 : 1;
    }
    if (!kept.empty()) SetSelText(kept);
}

void RichTextBox::keyPressEvent(QKeyEvent* event) {
    if (mMaxLength > 0 && !isReadOnly()) {
        const bool lineBreak = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        const QString typed = event->text();
        const bool printable = !typed.isEmpty() && typed.at(0).isPrint() &&
                               !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if ((lineBreak && Room() < 2) || (printable && !lineBreak && Room() < typed.size())) {
            event->accept();
            return;
        }
    }
    // Shift+Enter would make a line break inside a block, which the positions above do not count.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & Qt::ShiftModifier)) {
        QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier, event->text(),
                        event->isAutoRepeat(), static_cast<quint16>(event->count()));
        QPlainTextEdit::keyPressEvent(&plain);
        event->setAccepted(plain.isAccepted());
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void RichTextBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) DblClick.Raise();
}

void RichTextBox::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    if (!mShortLines.isEmpty()) viewport()->update();
    if (event->reason() != Qt::PopupFocusReason) GotFocus.Raise();
}

void RichTextBox::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    if (!mShortLines.isEmpty()) viewport()->update();
    if (event->reason() != Qt::PopupFocusReason) LostFocus.Raise();
}

void RichTextBox::mouseReleaseEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && viewport()->rect().contains(event->position().toPoint()))
        Click.Raise();
}

} // namespace platform
