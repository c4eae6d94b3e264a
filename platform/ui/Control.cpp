/*
 * Carries out the properties shared by controls on the Qt widget held by reference in mSelf.
 * Placement is converted between twips inside the container and the pixels of the parent widget,
 * with the container's origin taken off on reading and added on writing. Enabled and Visible are
 * asked relative to the parent, so that a container's state does not hide the control's own.
 */
#include "platform/ui/Control.h"

#include "platform/system/QtText.h"
#include "platform/ui/Form.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/ToolTip.h"
#include "platform/ui/UiErrors.h"

namespace platform {

Control::Control(QWidget& self) : mSelf(self) { InputRouter::Install(); }

Control::~Control() = default;

std::string Control::Name() const { return FromQString(mSelf.objectName()); }

void Control::SetName(const std::string& name) { mSelf.setObjectName(ToQString(name)); }

bool Control::Enabled() const {
    const QWidget* parent = mSelf.parentWidget();
    return parent ? mSelf.isEnabledTo(parent) : mSelf.isEnabled();
}

void Control::SetEnabled(bool enabled) { mSelf.setEnabled(enabled); }

bool Control::Visible() const {
    const QWidget* parent = mSelf.parentWidget();
    return parent ? mSelf.isVisibleTo(parent) : mSelf.isVisible();
}

void Control::SetVisible(bool visible) { mSelf.setVisible(visible); }

QPoint Control::ContainerOrigin() const {
    // A parent that is neither a form nor a control counts as having its origin at 0,0.
    if (auto* form = qobject_cast<const Form*>(mSelf.parentWidget())) return form->ClientOrigin();
    auto* container = dynamic_cast<const Control*>(mSelf.parentWidget());
    return container ? container->ClientOrigin() : QPoint();
}

TwipsRectangle Control::Placement() const {
    // With a container origin of 2,2 a widget at 12,22 reads as 10,20 before the conversion to
    // twips.
    return mPlacement.Read(mSelf.geometry().translated(-ContainerOrigin()));
}

void Control::SetPlacement(const TwipsRectangle& twips) {
    // Checked before anything is stored, so a refused size leaves the placement unchanged.
    if (twips.Width < 0 || twips.Height < 0) RaiseUiError(errInvalidPropertyValue, Name());
    mSelf.setGeometry(mPlacement.Store(twips).translated(ContainerOrigin()));
    // An override must bear repeated calls, since a widget's own resize or move handler may
    // already have reported this change.
    PlacementChanged();
}

void Control::SetTabStop(bool on) {
    // Without this, a second False would save the reduced policy as the widget's own, and True
    // could no longer restore it.
    if (on == mTabStop) return;
    mTabStop = on;
    if (!on) {
        mTabFocusPolicy = mSelf.focusPolicy();
        // A control that never takes the focus keeps it that way.
        if (mTabFocusPolicy & Qt::ClickFocus) mSelf.setFocusPolicy(Qt::ClickFocus);
    } else {
        mSelf.setFocusPolicy(mTabFocusPolicy);
    }
}

std::string Control::ToolTipText() const { return PlainToolTip(mSelf); }

void Control::SetToolTipText(const std::string& text) { SetPlainToolTip(mSelf, text); }

void Control::SetFocus() { mSelf.setFocus(Qt::OtherFocusReason); }

void Control::ZOrder(int position) {
    if (position == vbSendToBack)
        mSelf.lower();
    else
        mSelf.raise();
}

// Paints before returning, where update() would wait for the event loop.
void Control::Refresh() { mSelf.repaint(); }

Form* Control::Parent() const { return Form::Of(mSelf.parentWidget()); }

Control* Control::Of(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        // Tested before the control cast, so the search ends at a form whatever else that form is.
        if (qobject_cast<Form*>(w)) return nullptr;
        if (auto* control = dynamic_cast<Control*>(w)) return control;
    }
    return nullptr;
}

} // namespace platform
