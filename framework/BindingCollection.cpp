#include "framework/BindingCollection.h"

#include <new>

#include "framework/CAttribute.h"
#include "framework/CDataBinding.h"
#include "framework/CDataSource.h"
#include "framework/ErrorBox.h"
#include "framework/ObjectWatch.h"

BindingCollection::BindingCollection() { ObjectWatchInit("BindingCollection"); }

BindingCollection::~BindingCollection() {
    Clear();
    ObjectWatchTerm("BindingCollection");
}

void BindingCollection::SetDataSource(const std::shared_ptr<CDataSource>& dataSource) {
    mUpdateFinished.Reset();
    mParameterChanged.Reset();
    mDataSource = dataSource;
    if (!dataSource) return;
    mUpdateFinished = {dataSource->UpdateFinished,
                       [this](const std::string& name, const vb::Variant& value, const AttributeRef& attribute) {
                           mDataSource_UpdateFinished(name, value, attribute);
                       }};
    mParameterChanged = {dataSource->ParameterChanged,
                         [this](const std::string& name, const std::string& parameterName, const vb::Variant& value,
                                const AttributeRef& attribute) {
                             mDataSource_ParameterChanged(name, parameterName, value, attribute);
                         }};
}

void BindingCollection::Destroy() {
    Clear();
    SetDataSource(nullptr);
}

BindingCollection::BindingRef BindingCollection::Add(QObject* control, const std::string& propertyName,
                                                     const std::string& fieldName, const std::string&,
                                                     const std::string& key, const std::string& parameterName) {
    auto binding = std::make_shared<CDataBinding>();
    binding->Create(control, propertyName, fieldName, weak_from_this().lock(), parameterName);
    mBindings.Add(binding, key);
    if (mDataSource) {
        if (auto attribute = mDataSource->GetAttribute(fieldName)) {
            vb::Variant value;
            if (attribute->GetMember(parameterName.empty() ? "Value" : parameterName, value)) {
                const WritingScope writing(*this);
                binding->SetControlValue(value);
            }
        }
    }
    return binding;
}

namespace {

bool Matches(const std::string& wanted, const std::string& actual) { return wanted.empty() || wanted == actual; }

} // namespace

// Steps back after each removal so that the binding moving into the freed position is looked at too.
void BindingCollection::RemoveControl(QObject* control, const std::string& propertyName,
                                      const std::string& fieldName, const std::string& parameterName) {
    for (int position = 1; position <= mBindings.Count(); ++position) {
        auto binding = mBindings.Item(position);
        if (binding->Control() != control || !Matches(propertyName, binding->PropertyName()) ||
            !Matches(fieldName, binding->fieldName()) || !Matches(parameterName, binding->ParameterName()))
            continue;
        mBindings.Remove(position);
        binding->Destroy();
        --position;
    }
}

void BindingCollection::Remove(const std::string& key) {
    if (!key.empty() && mBindings.Contains(key)) mBindings.Remove(key);
}

void BindingCollection::Remove(int position) {
    if (position >= 1 && position <= mBindings.Count()) mBindings.Remove(position);
}

void BindingCollection::Clear() {
    while (mBindings.Count() > 0) {
        auto first = mBindings.Item(1);
        mBindings.Remove(1);
        first->Destroy();
    }
}

void BindingCollection::ValidateBinding(CDataBinding& binding, const vb::Variant& value) {
    if (!mDataSource) return;
    const std::string fieldName = binding.fieldName();  // the data source's events may destroy the binding
    auto keepAlive = mDataSource;
    keepAlive->SetControlValue(fieldName, value);
}

// A control updated here may run handlers that change the bindings; the walk skips bindings taken out
// meanwhile.
void BindingCollection::mDataSource_UpdateFinished(const std::string& name, const vb::Variant&,
                                                   const AttributeRef& attribute) {
    if (!attribute) return;
    auto keepAlive = weak_from_this().lock();  // a control's handler may close the view
    const WritingScope writing(*this);
    mBindings.ForEach([&](const BindingRef& binding) {
        if (binding->ParameterName() == "Value" && binding->fieldName() == name)
            binding->SetControlValue(attribute->Value());
    });
}

void BindingCollection::mDataSource_ParameterChanged(const std::string& name, const std::string& parameterName,
                                                     const vb::Variant& value, const AttributeRef&) {
    auto keepAlive = weak_from_this().lock();
    const WritingScope writing(*this);
    mBindings.ForEach([&](const BindingRef& binding) {
        if (binding->fieldName() == name && binding->ParameterName() == parameterName)
            binding->SetControlValue(value);
    });
}

std::shared_ptr<BindingCollection> MakeBindingCollection(const std::shared_ptr<CDataSource>& dataSource) {
    std::shared_ptr<BindingCollection> bindings;
    try {
        bindings = std::make_shared<BindingCollection>();
    } catch (const std::bad_alloc&) {
    }
    if (!CheckObject(bindings)) return nullptr;
    bindings->Create();
    bindings->SetDataSource(dataSource);
    return bindings;
}

void ReleaseBindings(std::shared_ptr<BindingCollection>& bindings) {
    if (!bindings) return;
    auto held = std::move(bindings);
    held->Clear();
    held->Destroy();
}
