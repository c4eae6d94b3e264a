#pragma once
// A one-line edit box for names and numbers. Change follows every change of the text, by the user or by
// code; setting the text it already has raises nothing.
//
// MaxLength (0: no limit) stops what the user types or pastes; code may set a longer text, which the user can
// then only shorten. Mask, when not empty, also limits the user's input: one mask character per position,
// "#" or "9" a digit, "?" a letter, "A" or "a" a letter or digit, "&" or "C" any character; any other mask
// character stands for itself and is the only character accepted there. An empty mask takes any character.
// What code sets is never checked against the mask.
//
// Appearance 0 is flat, 1 three-dimensional (a sunken frame). KeyDown, KeyPress (a character cleared to 0
// stays out) and Validate are every control's; GotFocus and LostFocus follow the keyboard focus.

#include <QLineEdit>
#include <string>
#include <vector>

#include "platform/ui/Colors.h"
#include "platform/ui/Control.h"
#include "platform/ui/DrawnText.h"

namespace platform {

class MaskEdBox : public QLineEdit, public Control, public DrawsTexts {
    Q_OBJECT
    MW_CONTROL_PROPERTIES
    Q_PROPERTY(std::string Text READ Text WRITE SetText)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)
    Q_PROPERTY(std::string Mask READ Mask WRITE SetMask)
    Q_PROPERTY(int SelStart READ SelStart WRITE SetSelStart)
    Q_PROPERTY(int SelLength READ SelLength WRITE SetSelLength)
    Q_PROPERTY(uint BackColor READ BackColor WRITE SetBackColor)
    Q_PROPERTY(uint ForeColor READ ForeColor WRITE SetForeColor)
    Q_PROPERTY(std::string FontName READ FontName WRITE SetFontName)
    Q_PROPERTY(double FontSize READ FontSize WRITE SetFontSize)
    Q_PROPERTY(int Appearance READ Appearance WRITE SetAppearance)

public:
    explicit MaskEdBox(QWidget* parent = nullptr);

    std::string Text() const;
    void SetText(const std::string& text);
    int MaxLength() const { return mMaxLength; }
    // Negative raises 380.
    void SetMaxLength(int length);
    const std::string& Mask() const { return mMask; }
    void SetMask(const std::string& mask);
    // Negative values raise 380; values past the end are taken as the end.
    int SelStart() const;
    void SetSelStart(int start);
    int SelLength() const;
    void SetSelLength(int length);
    OleColor BackColor() const { return mBackColor; }
    void SetBackColor(OleColor color);
    OleColor ForeColor() const { return mForeColor; }
    void SetForeColor(OleColor color);
    std::string FontName() const;
    void SetFontName(const std::string& name);
    // Points; 0 or less raises 380.
    double FontSize() const;
    void SetFontSize(double points);
    int Appearance() const { return mAppearance; }
    // 0 or 1; anything else raises 380.
    void SetAppearance(int appearance);

    // On, a text wider than the box's line in the box's face shows in a narrow face, smaller if need be
    // (down to the smallest type, FitFont.h): for a box that must show a name in a place the page cannot
    // widen. A text that does not fit even then shows cut short with an ellipsis while the user is not
    // editing it, and the box's tool tip gives it whole.
    void SetFitsTextToBox(bool on);
    // The box shows its text cut short.
    bool Shortened() const { return !mShortText.isEmpty(); }
    // While the box shows its text cut short: that line, with the whole text.
    std::vector<DrawnText> DrawnTexts() const override;

    // Whether the character may stand at that position of the text under the mask (always without a mask).
    bool Fits(char c, int position) const;

    vb::Event<> Change;
    vb::Event<> GotFocus;
    vb::Event<> LostFocus;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void OnTextChanged(const QString& text);
    void ApplyLimit();
    int Limit() const;
    void ApplyColours();
    void FitTextToBox();
    // The room of the line between the frame, the margins and the two pixels a line edit keeps on each side.
    QRect LineRoom() const;
    QFont BoxFont() const;
    void SetBoxFont(const QFont& design);

    std::string mMask;
    int mMaxLength = 0;
    int mAppearance = 1;
    OleColor mBackColor = vbWindowBackground;
    OleColor mForeColor = vbWindowText;
    QString mLastText;
    bool mFitsText = false;
    QFont mDesignFont;  // the face set for the box, while its text is fitted
    QString mShortText;  // shown in place of the text while it is cut short
};

} // namespace platform
