#pragma once
// A push button. Enter clicks the form's default button and Escape its cancel button, wherever the focus is
// (Enter on a focused button clicks that one); a form has at most one of each. Setting Value to True clicks.

#include <QPushButton>
#include <memory>

#include "platform/ui/Control.h"

namespace platform {

class StdPicture;

class CommandButton : public QPushButton, public Control {
    Q_OBJECT
    MW_CONTROL_PROPERTIES
    Q_PROPERTY(std::string Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Default READ Default WRITE SetDefault)
    Q_PROPERTY(bool Cancel READ Cancel WRITE SetCancel)
    Q_PROPERTY(bool Value READ Value WRITE SetValue)
    Q_PROPERTY(std::string ToolTipText READ ToolTipText WRITE SetToolTipText)

public:
    explicit CommandButton(QWidget* parent = nullptr);

    std::string Caption() const { return mCaption; }
    void SetCaption(const std::string& caption);
    bool Default() const { return mDefault; }
    // Making a button the default (or cancel) button takes that role from the form's other buttons.
    void SetDefault(bool on);
    bool Cancel() const { return mCancel; }
    void SetCancel(bool on);
    bool Value() const { return false; }
    void SetValue(bool value);
    std::string ToolTipText() const override { return mToolTipText; }
    void SetToolTipText(const std::string& text) override;
    // The graphical style: the picture fills the button (inside its frame) and the caption, if any, shows
    // beside it. An empty picture shows the caption alone.
    const std::shared_ptr<StdPicture>& Picture() const { return mPicture; }
    void SetPicture(const std::shared_ptr<StdPicture>& picture);

    // A picture drawn from SVG text in place of (or beside) the caption; "" takes it away.
    void SetPictureSvg(const std::string& svg);

    // The width, in twips, in which the caption shows whole on one line in the button's face, with the
    // style's margins round it: what a button sized for the original platform's face grows to in ours.
    double CaptionWidth() const;

    vb::Event<> Click;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitPicture();

    std::shared_ptr<StdPicture> mPicture;
    std::string mToolTipText;
    std::string mCaption;
    bool mDefault = false;
    bool mCancel = false;
};

// Clicks the push button of that name among the widget's descendants; false when there is none.
bool ClickButtonNamed(QWidget& within, const std::string& name);

} // namespace platform
