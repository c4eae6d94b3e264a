#pragma once
// What every control shares, whatever Qt widget it is built on: its name and array index, Tag, the placement
// in twips inside its container, Enabled and Visible as the control's own flags, and the events of the
// keyboard and of validation. A control class derives from its Qt widget and from Control, and lists
// MW_CONTROL_PROPERTIES beside its own properties so that all of them can be read and written by name.

#include <QWidget>
#include <string>

#include "platform/runtime/Event.h"
#include "platform/ui/TwipsGeometry.h"
#include "platform/ui/TwipsPlacement.h"

#define MW_CONTROL_PROPERTIES                                                                    \
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)                                       \
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)                                       \
    Q_PROPERTY(std::string Tag READ Tag WRITE SetTag)                                            \
    Q_PROPERTY(int Index READ Index)                                                             \
    Q_PROPERTY(double Left READ Left WRITE SetLeft)                                              \
    Q_PROPERTY(double Top READ Top WRITE SetTop)                                                 \
    Q_PROPERTY(double Width READ Width WRITE SetWidth)                                           \
    Q_PROPERTY(double Height READ Height WRITE SetHeight)                                        \
    Q_PROPERTY(bool CausesValidation READ CausesValidation WRITE SetCausesValidation)

namespace platform {

class Form;
template <typename T>
class ControlArray;

enum ZOrderConstants : int { vbBringToFront = 0, vbSendToBack = 1 };

class Control : public TwipsGeometry<Control> {
public:
    explicit Control(QWidget& self);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    QWidget& Widget() { return mSelf; }
    const QWidget& Widget() const { return mSelf; }

    std::string Name() const;
    void SetName(const std::string& name);
    // The control's place in its control array; -1 for a control that is no element of one.
    int Index() const { return mIndex; }

    const std::string& Tag() const { return mTag; }
    void SetTag(const std::string& tag) { mTag = tag; }

    // The control's own flags: a control on a hidden or disabled form still reads True.
    bool Enabled() const;
    void SetEnabled(bool enabled);
    bool Visible() const;
    void SetVisible(bool visible);

    // Left, Top, Width and Height (TwipsGeometry) are twips relative to the inside of the container;
    // a negative width or height raises 380.

    // Whether moving the focus onto this control first validates the control that loses it.
    bool CausesValidation() const { return mCausesValidation; }
    void SetCausesValidation(bool on) { mCausesValidation = on; }

    // False: the Tab key passes the control by; a click still gives it the focus.
    virtual bool TabStop() const { return mTabStop; }
    virtual void SetTabStop(bool on);
    // Plain text shown while the pointer rests on the control; "" shows none.
    virtual std::string ToolTipText() const;
    virtual void SetToolTipText(const std::string& text);

    void SetFocus();
    void ZOrder(int position = vbBringToFront);
    void Refresh();
    // The form that holds the control (the nearest one, for a form placed inside another); null when none.
    Form* Parent() const;

    // Raised before the focus leaves the control for one that causes validation, and by
    // Form::ValidateControls; a handler that sets cancel keeps the focus here.
    vb::Event<bool&> Validate;
    // Key code and shift state; a handler that sets the key code to 0 swallows the key.
    vb::Event<int&, int> KeyDown;
    // The character typed; a handler may change it, or set 0 to swallow it.
    vb::Event<int&> KeyPress;
    vb::Event<int&, int> KeyUp;

    // Whether Enter belongs to the control rather than to the form's default button.
    virtual bool WantsReturn() const { return false; }
    // Whether Escape belongs to the control rather than to the form's cancel button.
    virtual bool WantsEscape() const { return false; }
    // Where the controls placed in this one have their origin, in its pixels (a border moves it inwards).
    virtual QPoint ClientOrigin() const { return {}; }

    // The control a widget is part of: the widget itself or its nearest ancestor that is a control, never
    // looking past the form that holds it.
    static Control* Of(QWidget* widget);

protected:
    TwipsRectangle Placement() const;
    void SetPlacement(const TwipsRectangle& twips);
    // After every change of the placement, from code or from Qt (containers raise Resize here).
    virtual void PlacementChanged() {}
    // Call from the widget's resizeEvent and moveEvent so that a change made by Qt is noticed.
    void WidgetGeometryChanged() { PlacementChanged(); }

private:
    template <typename T>
    friend class ControlArray;
    friend class TwipsGeometry<Control>;
    QPoint ContainerOrigin() const;
    void SetIndex(int index) { mIndex = index; }

    QWidget& mSelf;
    TwipsPlacement mPlacement;
    std::string mTag;
    int mIndex = -1;
    bool mCausesValidation = true;
    bool mTabStop = true;
    Qt::FocusPolicy mTabFocusPolicy = Qt::NoFocus;  // the widget's own policy, kept while TabStop is False
};

} // namespace platform
