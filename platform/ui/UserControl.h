#pragma once
// The container side of a user control: the widget a custom control is built on. It is a control like the
// standard ones (placement in twips, own Enabled and Visible, Tag, Index, Validate), tells the control when
// it is resized, shown and hidden, loads and saves it through a property bag, carries the property-changed
// notification that hosts and data binding listen to, and answers the ambient properties of the host.
//
// Controls are created in code. A new control placed on a page runs InitProperties; a page that has
// design-time settings for it runs ReadProperties with them; saving runs WriteProperties.

#include <QCursor>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/runtime/Event.h"
#include "platform/runtime/Variant.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Control.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/MouseButtons.h"
#include "platform/ui/Form.h"

namespace platform {

class PropertyBag;

// What the host tells its controls. Pages run in run mode only; design mode exists for the error numbers.
struct AmbientProperties {
    bool UserMode = true;
    OleColor BackColor = vbButtonFace;
};

// Mouse pointers the controls set beyond the form's own (vbDefault, vbArrow, vbHourglass, vbArrowHourglass).
enum UserControlPointerConstants : int { vbSizeNS = 7, vbCustom = 99 };

// Errors of a write to a read-only property.
constexpr int errSetNotPermitted = 387;           // design mode
constexpr int errSetNotSupportedAtRuntime = 382;  // run mode

class UserControl : public QWidget, public Control {
    Q_OBJECT
    MW_CONTROL_PROPERTIES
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

    // The inner size in twips; the controls have no border, so it equals the outer size.
    double ScaleWidth() const { return Width(); }
    double ScaleHeight() const { return Height(); }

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

    // The control's own enabled state, apart from its parent's (a control can name a property Enabled of
    // its own with other rules).
    bool ControlEnabled() const { return Control::Enabled(); }
    void SetControlEnabled(bool enabled) { Control::SetEnabled(enabled); }

    // A constituent that is a control of its own (a text box, a lamp) validates for the whole control: the
    // host binds the user control, not its parts. Focus given to a user control that takes none itself goes
    // on to the first adopted constituent that can take it, as the keys belong to its parts.
    void AdoptConstituent(Control& constituent);

    // The control's own background, painted behind its constituents.
    OleColor SurfaceColor() const { return mSurfaceColor; }
    void SetSurfaceColor(OleColor color);

    // Notifications of the container.
    virtual void UserControl_Resize() {}
    virtual void UserControl_Show() {}
    virtual void UserControl_Hide() {}

    void PlacementChanged() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    std::vector<QPointer<QWidget>> mConstituents;
    double mResizedWidth = -1;
    double mResizedHeight = -1;
    int mMousePointer = vbDefault;
    QCursor mMouseIcon{Qt::PointingHandCursor};
    OleColor mSurfaceColor = vbButtonFace;
};

} // namespace platform
