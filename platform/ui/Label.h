#pragma once
// A label: plain text, wrapped at its width and laid out from the top.

#include <QLabel>

#include "platform/ui/Colors.h"
#include "platform/ui/Control.h"

namespace platform {

enum AlignmentConstants : int { vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2 };

class Label : public QLabel, public Control {
    Q_OBJECT
    MW_CONTROL_PROPERTIES
    Q_PROPERTY(std::string Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(uint BackColor READ BackColor WRITE SetBackColor)
    Q_PROPERTY(bool FontUnderline READ FontUnderline WRITE SetFontUnderline)
    Q_PROPERTY(std::string ToolTipText READ ToolTipText WRITE SetToolTipText)
    Q_PROPERTY(uint ForeColor READ ForeColor WRITE SetForeColor)
    Q_PROPERTY(bool FontBold READ FontBold WRITE SetFontBold)

public:
    explicit Label(QWidget* parent = nullptr);

    std::string Caption() const { return mCaption; }
    void SetCaption(const std::string& caption);
    // The width, in twips, in which the caption shows whole on one line in the label's face: what a label
    // sized for the original platform's face grows to in ours.
    double CaptionWidth() const;
    // The height, in twips, of the caption broken between words at the label's width.
    double CaptionHeight() const;
    // For a label that cannot grow and whose caption the program sets as it runs (a status line): the
    // caption shows in the fitting faces (FitFont.h), broken between words into the lines the label's height
    // holds; where even the smallest type cannot hold it, its last line is cut short with an ellipsis and
    // the tool tip gives the caption whole. Caption() stays the whole caption.
    void SetFitsCaption(bool on);
    bool FitsCaption() const { return mFitsCaption; }
    int Alignment() const { return mAlignment; }
    void SetAlignment(int alignment);
    // The label's own background (BGR); until it is set the label shows its container's.
    OleColor BackColor() const { return mBackColor; }
    void SetBackColor(OleColor color);
    bool FontUnderline() const;
    void SetFontUnderline(bool underline);
    std::string ToolTipText() const override { return mToolTipText; }
    void SetToolTipText(const std::string& text) override;

    // button, shift, x, y (twips from the label's top left corner). While a button is held the label keeps
    // the pointer: the moves and the release come here wherever the pointer goes.
    vb::Event<int, int, double, double> MouseDown;
    vb::Event<int, int, double, double> MouseMove;
    vb::Event<int, int, double, double> MouseUp;
    // A left-button press and release both on the label.
    vb::Event<> Click;
    // The text's colour and weight; a change shows at once.
    OleColor ForeColor() const { return mForeColor; }
    void SetForeColor(OleColor color);
    bool FontBold() const { return font().bold(); }
    void SetFontBold(bool bold);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowCaption();

    OleColor mBackColor = 0;
    std::string mToolTipText;
    std::string mCaption;
    int mAlignment = vbLeftJustify;
    OleColor mForeColor = vbWindowText;
    bool mClickPressed = false;
    bool mFitsCaption = false;
    QFont mDesignFont;
};

} // namespace platform
