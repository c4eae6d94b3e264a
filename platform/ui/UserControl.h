#pragma once
// The container side of a user control: the widget a custom control is built on. It keeps the control's
// position and size in twips (the unit every layout of the controls computes in), tells the control when it
// is resized, shown and hidden, loads and saves it through a property bag, carries the property-changed
// notification that hosts and data binding listen to, and answers the ambient properties of the host.
//
// Controls are created in code. A new control placed on a page runs InitProperties; a page that has
// design-time settings for it runs ReadProperties with them; saving runs WriteProperties.

#include <QCursor>
#include <QVariant>
#include <QWidget>
#include <string>

#include "platform/runtime/Event.h"
#include "platform/runtime/Variant.h"
#include "platform/ui/Colors.h"

namespace platform {

class PropertyBag;

// What the host tells its controls. Pages run in run mode only; design mode exists for the error numbers.
struct AmbientProperties {
    bool UserMode = true;
    OleColor BackColor = vbButtonFace;
};

// Mouse pointer numbers as the controls set them.
enum MousePointerConstants : int {
    vbDefault = 0,
    vbArrow = 1,
    vbCrosshair = 2,
    vbIbeam = 3,
    vbSizePointer = 5,
    vbSizeNESW = 6,
    vbSizeNS = 7,
    vbSizeNWSE = 8,
    vbSizeWE = 9,
    vbUpArrow = 10,
    vbHourglass = 11,
    vbNoDrop = 12,
    vbArrowHourglass = 13,
    vbArrowQuestion = 14,
    vbSizeAll = 15,
    vbCustom = 99,
};

// Mouse button masks of the mouse events.
enum MouseButtonConstants : int { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };

// Errors of a write to a read-only property.
constexpr int errSetNotPermitted = 387;       // design mode
constexpr int errSetNotSupportedAtRuntime = 382;  // run mode

class UserControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double Left READ Left WRITE SetLeft)
    Q_PROPERTY(double Top READ Top WRITE SetTop)
    Q_PROPERTY(double Width READ Width WRITE SetWidth)
    Q_PROPERTY(double Height READ Height WRITE SetHeight)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(std::string Tag READ Tag WRITE SetTag)
    Q_PROPERTY(std::string ToolTipText READ ToolTipText WRITE SetToolTipText)

public:
    explicit UserControl(QWidget* parent = nullptr);
    ~UserControl() override;

    // --- Container lifecycle ---
    // A new control placed on a page: its defaults through its property setters.
    virtual void InitProperties() {}
    // A control loaded from saved settings, in the control's own order of keys.
    virtual void ReadProperties(const PropertyBag& bag) { (void)bag; }
    // Saves the control's settings; a value equal to its default is not stored.
    virtual void WriteProperties(PropertyBag& bag) { (void)bag; }

    // The host's ambient properties: run mode always; the background of the nearest ancestor that has a
    // "BackColor" property, else the button face.
    AmbientProperties Ambient() const;

    // Raised with the property's name whenever the control says a saved or bindable property changed.
    vb::Event<const std::string&> PropertyChangedEvent;

    // --- Extender: what the host sees of every placed control (twips) ---
    double Left() const { return mLeft; }
    double Top() const { return mTop; }
    double Width() const { return mWidth; }
    double Height() const { return mHeight; }
    // The inner size; the controls have no border, so it equals the outer size.
    double ScaleWidth() const { return mWidth; }
    double ScaleHeight() const { return mHeight; }
    void SetLeft(double left) { Move(left, mTop, mWidth, mHeight); }
    void SetTop(double top) { Move(mLeft, top, mWidth, mHeight); }
    void SetWidth(double width) { Move(mLeft, mTop, width, mHeight); }
    void SetHeight(double height) { Move(mLeft, mTop, mWidth, height); }
    // A negative size raises 380. A change of size runs the control's resize handling before returning.
    void Move(double left, double top, double width, double height);

    bool Visible() const { return mVisible; }
    void SetVisible(bool visible);

    const std::string& Tag() const { return mTag; }
    void SetTag(const std::string& tag) { mTag = tag; }
    // Position in a control array (-1: not in one).
    int Index() const { return mIndex; }
    void SetIndex(int index) { mIndex = index; }

    virtual std::string ToolTipText() const;
    virtual void SetToolTipText(const std::string& text);

    int MousePointer() const { return mMousePointer; }
    void SetMousePointer(int pointer);
    // The picture of the custom pointer (99).
    void SetMouseIcon(const QCursor& cursor);

    // --- Conversions at the edge to Qt's property system ---
    static QVariant ToQVariant(const vb::Variant& value);
    static vb::Variant FromQVariant(const QVariant& value);

protected:
    // Tells the host that the named property changed.
    void PropertyChanged(const std::string& propertyName);
    // Refuses a write to a read-only property: 387 in design mode, 382 in run mode.
    [[noreturn]] void RaiseReadOnly(const std::string& propertyName) const;

    // The control's own enabled state, apart from its parent's (a disabled page leaves it as it was).
    bool ControlEnabled() const { return !testAttribute(Qt::WA_ForceDisabled); }
    void SetControlEnabled(bool enabled) { setEnabled(enabled); }

    // The control's own background, painted behind its constituents.
    OleColor SurfaceColor() const { return mSurfaceColor; }
    void SetSurfaceColor(OleColor color);

    // Notifications of the container.
    virtual void UserControl_Resize() {}
    virtual void UserControl_Show() {}
    virtual void UserControl_Hide() {}

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void ApplyGeometry();

    double mLeft = 0;
    double mTop = 0;
    double mWidth = 0;
    double mHeight = 0;
    bool mVisible = true;
    bool mApplyingGeometry = false;
    std::string mTag;
    int mIndex = -1;
    int mMousePointer = vbDefault;
    QCursor mMouseIcon{Qt::PointingHandCursor};
    OleColor mSurfaceColor = vbButtonFace;
};

} // namespace platform
