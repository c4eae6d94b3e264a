#pragma once
// A multi-line text box whose characters carry their own colour, built for logs that grow at the end and are
// cut at the start. Text, SelStart, SelLength, Find and the length count a line break as the two characters
// CR LF, as TextBox does; CR LF, a lone CR and a lone LF given to Text or SelText each make one line break.
//
// SelColor is the colour of the selection's first character, or the colour the next inserted text takes
// when nothing is selected; setting it colours the selection and the text that replaces it. RichText hands
// the content out with its colours (the HTML of the Qt text document) and loads such a content back; it is
// meant for content that came out of a RichTextBox, never for text from documents or devices, which goes
// through Text and SelText and is never read as markup.
//
// Setting SelStart or SelLength brings the caret into view, so putting it past the end scrolls to the last
// line.
//
// A Batch holds a run of edits together, for a log that takes hundreds of lines at a time: while one is open
// the selection steps move a cursor of the box's own instead of the caret, and the document is one edit, so
// it is laid out once, when the outermost batch closes; only then does the caret take the last selection and
// come into view. Inside a batch SelStart, SelLength, SelText, SelColor, Length, Text and Find read and
// write as they do outside it; SetRichText does not belong in one.
//
// MaxLength (0: no limit) stops what the user types or pastes at that many characters; code may set a longer
// text, which the user can then only shorten. As for every control, Enter reaches KeyDown before the box
// breaks the line, and a KeyPress cleared to 0 keeps the character out.

#include <QPlainTextEdit>
#include <QTextCursor>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Colors.h"
#include "platform/ui/Control.h"
#include "platform/ui/DrawnText.h"
#include "platform/ui/FitFont.h"

namespace platform {

enum FindConstants : int { rtfWholeWord = 2, rtfMatchCase = 4, rtfNoHighlight = 8 };

class RichTextBox : public QPlainTextEdit, public Control, public DrawsTexts {
    Q_OBJECT
    MW_CONTROL_PROPERTIES
    Q_PROPERTY(std::string Text READ Text WRITE SetText)
    Q_PROPERTY(std::string RichText READ RichText WRITE SetRichText)
    Q_PROPERTY(int SelStart READ SelStart WRITE SetSelStart)
    Q_PROPERTY(int SelLength READ SelLength WRITE SetSelLength)
    Q_PROPERTY(std::string SelText READ SelText WRITE SetSelText)
    Q_PROPERTY(uint SelColor READ SelColor WRITE SetSelColor)
    Q_PROPERTY(bool Locked READ Locked WRITE SetLocked)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)
    Q_PROPERTY(uint BackColor READ BackColor WRITE SetBackColor)

public:
    explicit RichTextBox(QWidget* parent = nullptr);

    class Batch {
    public:
        // Nullptr: no box, nothing held.
        explicit Batch(RichTextBox* box);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        RichTextBox* mBox;
    };

    // Replaces the whole content with plain text in black and puts the caret at the start.
    std::string Text() const;
    void SetText(const std::string& text);
    // The number of characters in Text, without building it.
    int Length() const;

    std::string RichText() const;
    void SetRichText(const std::string& content);

    // Negative values raise 380; values past the end are taken as the end.
    int SelStart() const;
    void SetSelStart(int start);
    int SelLength() const;
    void SetSelLength(int length);
    std::string SelText() const;
    // Replaces the selection (or inserts at the caret) and leaves the caret after the new text.
    void SetSelText(const std::string& text);
    OleColor SelColor() const;
    void SetSelColor(OleColor color);

    bool Locked() const { return isReadOnly(); }
    void SetLocked(bool locked) { setReadOnly(locked); }

    // The position of the first match of `text` that starts at or after `start` and ends at or before `end`
    // (-1: the end of the text), or -1 when there is none. Without rtfMatchCase letters match in either case;
    // without rtfNoHighlight the match becomes the selection. A negative start raises 380.
    int Find(const std::string& text, int start = 0, int end = -1, int options = 0);

    int MaxLength() const { return mMaxLength; }
    // Negative raises 380.
    void SetMaxLength(int length);
    OleColor BackColor() const { return mBackColor; }
    void SetBackColor(OleColor color);

    // The room between the frame and the text, in pixels.
    void SetTextMargin(double pixels);
    // Fits a name to the box: its words, lines broken between them only, in the first of the fitting faces
    // of the box's face (FitFont.h) in which the box holds it whole. Where none does, the box shows the text
    // in the smallest face cut short with an ellipsis while the user is not editing it, and its tool tip
    // gives the whole text. The room is the box's own size (a hidden box's viewport keeps its first size
    // until the box shows) less its frame, its margins and the pixel of the line that the layout keeps for
    // the cursor. The box fits its text again whenever the text or its size changes.
    void SetFitsTextToBox(bool on);
    // Boxes side by side fitted as one, so that their names are one size: in the first face (from the first
    // box's face at the call) in which every shown box holds its text whole, or else the smallest, in which
    // a text that does not fit is cut short as above. They fit again whenever a text, a size or which of
    // them show changes.
    static void FitTextsTogether(const std::vector<RichTextBox*>& boxes);
    // The box shows its text cut short.
    bool Shortened() const { return !mShortLines.isEmpty(); }
    // While the box shows its text cut short: its lines, each with the whole text.
    std::vector<DrawnText> DrawnTexts() const override;

    bool WantsReturn() const override { return true; }

    vb::Event<> Change;
    vb::Event<> Click;
    vb::Event<> DblClick;
    vb::Event<> GotFocus;
    vb::Event<> LostFocus;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    int ToQt(int position) const;
    int ToProgram(int position) const;
    void Select(int start, int length);
    // The selection the Sel properties work on: the batch's cursor while one is open, else the caret.
    QTextCursor Cursor() const;
    void PlaceCursor(const QTextCursor& cursor);
    void BeginBatch();
    void EndBatch();
    void FollowCaretColour();
    // How many characters the user may still add in place of the selection; a large number without a limit.
    int Room() const;
    // Boxes whose texts are fitted as one, and the faces they try.
    struct FitGroup;
    // The pixels the text has inside the frame and the margins.
    QSize TextRoom() const;
    // The fit kept for one text in one room; a new text or room starts it again.
    void FollowTextAndRoom();
    // The text broken into the room in the group's face of that number, each face's once.
    const WrappedText& WrappedIn(std::size_t face);
    // The first of the group's faces that holds the text whole (the number of faces when none does).
    std::size_t FittingFace();
    void ShowIn(std::size_t face);
    void Refit();
    void LeaveFitGroup();
    QRect LineRect(int line) const;

    OleColor mInsertColor = vbBlack;
    OleColor mBackColor = vbWindowBackground;
    int mMaxLength = 0;
    int mBatchDepth = 0;
    QTextCursor mBatchCursor;
    // The lines shown in place of the text while it is cut short; empty while it shows whole.
    QStringList mShortLines;
    std::shared_ptr<FitGroup> mFitGroup;
    QString mFittedText;
    QSize mFittedRoom;
    // For that text and room: the wrap in each face tried so far, and the first face that holds it whole.
    std::vector<std::optional<WrappedText>> mWraps;
    std::optional<std::size_t> mFittingFace;
};

} // namespace platform
