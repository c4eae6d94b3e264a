#pragma once
// A text box, single-line or multi-line (chosen when it is made). Change follows every change of the text,
// by the user or by code; setting the text it already has raises nothing. MaxLength (0: no limit) limits
// what the user types or pastes, never what code sets. Locked makes it read-only. Text, SelStart and
// SelLength count a line break of a multi-line box as the two characters CR LF.

#include <QWidget>

#include "platform/ui/Colors.h"
#include "platform/ui/Control.h"

class QLineEdit;
class QPlainTextEdit;

namespace platform {

class TextBox : public QWidget, public Control {
    Q_OBJECT
    MW_CONTROL_PROPERTIES
    Q_PROPERTY(std::string Text READ Text WRITE SetText)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)
    Q_PROPERTY(bool Locked READ Locked WRITE SetLocked)
    Q_PROPERTY(int SelStart READ SelStart WRITE SetSelStart)
    Q_PROPERTY(int SelLength READ SelLength WRITE SetSelLength)
    Q_PROPERTY(bool MultiLine READ MultiLine)
    Q_PROPERTY(std::string FontName READ FontName WRITE SetFontName)
    Q_PROPERTY(double FontSize READ FontSize WRITE SetFontSize)
    Q_PROPERTY(uint BackColor READ BackColor WRITE SetBackColor)
    Q_PROPERTY(uint ForeColor READ ForeColor WRITE SetForeColor)
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)

public:
    explicit TextBox(QWidget* parent = nullptr, bool multiLine = false);

    bool MultiLine() const { return mPlain != nullptr; }

    std::string Text() const;
    void SetText(const std::string& text);
    int MaxLength() const { return mMaxLength; }
    // Negative raises 380.
    void SetMaxLength(int length);
    bool Locked() const;
    void SetLocked(bool locked);
    // Not empty: a single-line box shows its text masked (the platform's own mask character), while Text
    // stays what was typed. A multi-line box ignores it.
    const std::string& PasswordChar() const { return mPasswordChar; }
    void SetPasswordChar(const std::string& mask);
    // Negative values raise 380; values past the end are taken as the end.
    int SelStart() const;
    void SetSelStart(int start);
    int SelLength() const;
    void SetSelLength(int length);

    std::string FontName() const;
    void SetFontName(const std::string& name);
    // Points; 0 or less raises 380.
    double FontSize() const;
    void SetFontSize(double points);

    // The editor's background and text colours.
    OleColor BackColor() const { return mBackColor; }
    void SetBackColor(OleColor color);
    OleColor ForeColor() const { return mForeColor; }
    void SetForeColor(OleColor color);
    // False: the Tab key passes the box by; a click still gives it the focus.
    bool TabStop() const override { return mTabStop; }
    void SetTabStop(bool on) override;

    // Lowers the font in half-point steps, not below minimumPoints, until every line of the text fits the
    // box as placed, without wrapping or scrolling: for fixed texts laid out for a narrower font than ours.
    void ShrinkFontToFit(double minimumPoints);
    // A multi-line box shows its scroll bars where the text needs them (the default), or never.
    void SetScrollBars(bool shown);
    // A multi-line box as a log: long lines stay whole, and the bar that scrolls down is always there.
    void ShowAsLog();

    // The Qt editor inside: the widget that has the focus and receives the keys.
    QWidget& Editor() const;

    // Enter belongs to a multi-line box, and to a single-line one that asks for it (its KeyDown and KeyUp
    // then see the key, and the form's default button does not).
    bool WantsReturn() const override { return MultiLine() || mWantsReturn; }
    void SetWantsReturn(bool wanted) { mWantsReturn = wanted; }

    vb::Event<> Change;
    // The focus came to the editor, or left it (not for a popup menu opened over it).
    vb::Event<> GotFocus;
    vb::Event<> LostFocus;
    // button, shift, x, y (twips from the box's top left corner)
    vb::Event<int, int, double, double> MouseDown;
    // A double click of the left button on a single-line box, after the editor has handled it (it selects
    // the word clicked), so that a handler may select otherwise.
    vb::Event<> DblClick;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnTextChanged();
    QString EditorText() const;
    void SetEditorText(const QString& text);
    int QtPosition(int position) const;
    int ProgramPosition(int position) const;
    void Select(int start, int length);
    void ApplyLineLimit();

    QLineEdit* mLine = nullptr;
    QPlainTextEdit* mPlain = nullptr;
    QString mLastText;
    int mMaxLength = 0;
    std::string mPasswordChar;
    int mLastEditEnd = 0;  // where the last edit of a multi-line box ended
    bool mSettingText = false;
    OleColor mBackColor = vbWindowBackground;
    OleColor mForeColor = vbWindowText;
    bool mTabStop = true;
    bool mWantsReturn = false;
};

} // namespace platform
