#include "framework/CDataBinding.h"

#include <exception>

#include "framework/BindingCollection.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Control.h"
#include "platform/ui/Frame.h"
#include "platform/ui/HScrollBar.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Reflection.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/UserControl.h"
#include "platform/ui/VScrollBar.h"

namespace {

// The standard controls that have no validation of their own for a binding to follow. Every other control
// (custom controls, instruments, the common controls) validates like an edit field.
bool IsStandardWithoutValidation(const QObject* control) {
    return qobject_cast<const platform::Label*>(control) || qobject_cast<const platform::CommandButton*>(control) ||
           qobject_cast<const platform::CheckBox*>(control) || qobject_cast<const platform::OptionButton*>(control) ||
           qobject_cast<const platform::ListBox*>(control) || qobject_cast<const platform::Frame*>(control) ||
           qobject_cast<const platform::HScrollBar*>(control) || qobject_cast<const platform::VScrollBar*>(control);
}

// The control whose Validate a binding follows, or null when the control never writes back.
platform::Control* ValidatingControl(QObject* object) {
    auto* control = dynamic_cast<platform::Control*>(object);
    if (!control) return nullptr;
    if (qobject_cast<platform::PictureBox*>(object) || qobject_cast<platform::TextBox*>(object) ||
        qobject_cast<platform::ComboBox*>(object))
        return control;
    return IsStandardWithoutValidation(object) ? nullptr : control;
}

bool ReadProperty(const QObject* object, const std::string& name, vb::Variant& value) {
    const auto property = platform::DeclaredProperty::Find(object, name);
    if (!property || !property->Readable()) return false;
    try {
        value = platform::UserControl::FromQVariant(property->Read(object));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The value as the property's own type: Boolean, 32-bit whole number, number or text; anything else
// (a property of type QVariant, a colour) as it stands, for Qt to convert.
QVariant ForProperty(const platform::DeclaredProperty& property, const vb::Variant& value) {
    using Kind = platform::DeclaredProperty::Kind;
    switch (property.ValueKind()) {
    case Kind::Boolean: return QVariant(vb::CBool(value));
    case Kind::Integer: return QVariant(static_cast<int>(vb::CLng(value)));
    case Kind::Double: return QVariant(vb::CDbl(value));
    case Kind::Text: return QVariant::fromValue(vb::CStr(value));
    case Kind::Other: break;
    }
    return platform::UserControl::ToQVariant(value);
}

bool SameValue(const vb::Variant& a, const vb::Variant& b) {
    try {
        return vb::VarEquals(a, b);
    } catch (const std::exception&) {
        return false;  // values that cannot be compared are written
    }
}

} // namespace

CDataBinding::CDataBinding() = default;
CDataBinding::~CDataBinding() = default;

void CDataBinding::Create(QObject* control, const std::string& propertyName, const std::string& fieldName,
                          const std::shared_ptr<BindingCollection>& parent, const std::string& parameterName) {
    mControl = control;
    mPropertyName = propertyName;
    mFieldName = fieldName;
    mParent = parent;
    mParameterName = parameterName;
    mValidate.reset();
    if (auto* validating = ValidatingControl(control))
        mValidate.emplace(validating->Validate, [this](bool& cancel) { mControl_Validate(cancel); });
}

void CDataBinding::Destroy() {
    mValidate.reset();
    mParent.reset();
    mControl = nullptr;
    mPropertyName.clear();
    mFieldName.clear();
    mParameterName.clear();
}

// Only a changed value is written, so that a control that reports its own changes stays quiet when the
// attribute comes back with the value the control already shows.
void CDataBinding::SetControlValue(const vb::Variant& value) {
    QObject* control = mControl;
    const auto property = platform::DeclaredProperty::Find(control, mPropertyName);
    if (!property || !property->Writable()) return;
    try {
        const QVariant next = ForProperty(*property, value);
        vb::Variant current;
        if (property->Readable() && ReadProperty(control, mPropertyName, current) &&
            SameValue(current, platform::UserControl::FromQVariant(next)))
            return;
        property->Write(control, next);
    } catch (const std::exception&) {
        // a value the conversion or the control refuses leaves the control as it was
    }
}

// The user's edit goes to the attribute; a binding to another member than the value only shows it.
void CDataBinding::mControl_Validate(bool&) {
    if (!mParameterName.empty() && mParameterName != "Value") return;
    auto parent = mParent.lock();
    if (!parent) return;
    vb::Variant value;
    if (!ReadProperty(mControl, mPropertyName, value)) return;
    parent->ValidateBinding(*this, value);
}
