/*
 * Declares a block that keeps its value, caption and highlight itself and asks its child shape for
 * the kind, enabled state and tooltip. User clicks come in through the mouse overrides or from the
 * shape and are reported by Click and Change, which the setters do not raise.
 */
#pragma once
// A clickable two-state block with a caption, drawn by the platform shape: Value picks one of two colour
// schemes, Hilite widens the border, and a click on the enabled block toggles Value.

#include <string>

#include "platform/runtime/Event.h"
#include "platform/ui/UserControl.h"

namespace platform {
// A forward declaration is enough, as the header only holds and returns a pointer; every call on
// the shape is in the source file.
class ShapeControl;
}

class KIRVShape : public platform::UserControl {
    Q_OBJECT
    Q_PROPERTY(bool Value READ Value WRITE SetValue)
    Q_PROPERTY(int Shape READ Shape WRITE SetShape)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(std::string Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Hilite READ Hilite WRITE SetHilite)

public:
    explicit KIRVShape(QWidget* parent = nullptr);
    ~KIRVShape() override;

    bool Value() const { return mValue; }
    void SetValue(bool value);
    int Shape() const;
    void SetShape(int kind);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    std::string ToolTipText() const override;
    void SetToolTipText(const std::string& text) override;
    const std::string& Caption() const { return mCaption; }
    void SetCaption(const std::string& caption);
    bool Hilite() const { return mHilite; }
    void SetHilite(bool hilite);

    void InitProperties() override;
    void ReadProperties(const platform::PropertyBag& bag) override;
    void WriteProperties(platform::PropertyBag& bag) override;

    // Raised after Value has flipped and before Change.
    vb::Event<> Click;
    vb::Event<std::int16_t, std::int16_t, float, float> MouseDown;  // button, shift, x, y (twips)
    vb::Event<std::int16_t, std::int16_t, float, float> MouseMove;
    vb::Event<std::int16_t, std::int16_t, float, float> MouseUp;
    vb::Event<> Change;

    platform::ShapeControl* FXShape() const { return mShape; }

protected:
    void UserControl_Resize() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Toggle();
    void ApplyScheme();

    // Created in the constructor with this control as its parent and never replaced, so it is
    // there for every method.
    platform::ShapeControl* mShape;
    bool mHilite = false;
    std::string mCaption;
    bool mValue = false;
    // True between a left press on the control's own surface and the next release or press of
    // another button.
    bool mPressed = false;
};
