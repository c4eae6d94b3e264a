#pragma once
// One binding of one control property to one member of one attribute: the control's property named
// PropertyName shows the member ParameterName ("Value" in nearly every binding) of the attribute named
// fieldName. Properties are read and written by name through Qt's property system; a property or member that
// does not exist is ignored, and so is a value the property refuses.
//
// A binding whose control is a text box, a combo box, a picture box or a custom control (anything that is not
// one of the standard VB-style controls) writes the user's edit back when the control validates; the other
// standard controls (check box, label, button, ...) never write back.

#include <memory>
#include <optional>
#include <string>

#include "platform/runtime/Event.h"
#include "platform/runtime/Variant.h"
#include "platform/ui/Guarded.h"

class BindingCollection;
class QObject;

class CDataBinding {
public:
    CDataBinding();
    ~CDataBinding();
    CDataBinding(const CDataBinding&) = delete;
    CDataBinding& operator=(const CDataBinding&) = delete;

    // Null once the control is gone or the binding is destroyed.
    QObject* Control() const { return mControl; }
    const std::string& PropertyName() const { return mPropertyName; }
    const std::string& fieldName() const { return mFieldName; }
    const std::string& ParameterName() const { return mParameterName; }
    // Whether the control's validation writes back through this binding.
    bool Validates() const { return mValidate.has_value(); }

    // Writes the value into the property when it differs from what the property holds, converted to the
    // property's type (Boolean, whole number, number, text); every failure is ignored.
    void SetControlValue(const vb::Variant& value);

    void Create(QObject* control, const std::string& propertyName, const std::string& fieldName,
                const std::shared_ptr<BindingCollection>& parent, const std::string& parameterName);
    // Lets go of the control and the collection and empties the names.
    void Destroy();

private:
    void mControl_Validate(bool& cancel);

    std::weak_ptr<BindingCollection> mParent;
    platform::Guarded<QObject> mControl;
    std::string mPropertyName;
    std::string mParameterName;
    std::string mFieldName;
    std::optional<vb::Event<bool&>::Scoped> mValidate;
};
