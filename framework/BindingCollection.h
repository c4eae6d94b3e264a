#pragma once
// The bindings of one view's controls to the attributes of its document's data source. The collection pushes
// every change of an attribute into the controls bound to it (UpdateFinished for bindings of the member
// "Value", ParameterChanged for bindings of other members), and hands a control's validated edit to the data
// source (ValidateBinding), which records it like every other control value.
//
// A view makes the collection (always through std::shared_ptr: its bindings refer back to it weakly), sets its
// DataSource, and binds each control once with Add; a page that shows one channel at a time either clears and
// binds again, or keeps each binding under a key and replaces it by Remove and Add.
//
// Attribute names: Add finds the attribute without regard to case, but a change reaches only the bindings whose
// field name is the attribute's own name exactly.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Collection.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Variant.h"

class CAttribute;
class CDataBinding;
class CDataSource;
class QObject;

class BindingCollection : public std::enable_shared_from_this<BindingCollection> {
public:
    using BindingRef = std::shared_ptr<CDataBinding>;

    BindingCollection();
    ~BindingCollection();
    BindingCollection(const BindingCollection&) = delete;
    BindingCollection& operator=(const BindingCollection&) = delete;

    std::shared_ptr<CDataSource> DataSource() const { return mDataSource; }
    // Follows the new data source's events (and no longer the old one's).
    void SetDataSource(const std::shared_ptr<CDataSource>& dataSource);
    std::int16_t Count() const { return static_cast<std::int16_t>(mBindings.Count()); }
    // True while the collection writes an attribute's value into its controls (in Add, and when an attribute
    // changed): a control event raised then is no user's doing, and a page's handler leaves it alone.
    bool WritingControls() const { return mWritingControls > 0; }

    void Create() {}
    // Clear, then lets go of the data source.
    void Destroy();

    // Binds the control's property to the member `parameterName` of the attribute `fieldName` and sets the
    // property from the attribute at once ("Value" when the member is empty; the binding keeps the empty
    // name, and is then set only here and validates, but does not follow the attribute's changes). An unknown
    // attribute leaves the control alone; the binding waits for an attribute of that name. A duplicate key
    // raises 457 after the binding was made. The fourth argument has no meaning and is ignored.
    BindingRef Add(QObject* control, const std::string& propertyName, const std::string& fieldName,
                   const std::string& unused = {}, const std::string& key = {},
                   const std::string& parameterName = {});
    // Removes and destroys every binding of the control whose names match; an empty name matches any.
    void RemoveControl(QObject* control, const std::string& propertyName = {}, const std::string& fieldName = {},
                       const std::string& parameterName = {});
    // Takes the binding out without destroying it: it lives on while someone holds it. Unknown: nothing.
    void Remove(const std::string& key);
    void Remove(int position);
    // Removes and destroys every binding.
    void Clear();
    // A control's edit: SetControlValue of the data source for the binding's attribute.
    void ValidateBinding(CDataBinding& binding, const vb::Variant& value);

    // The bindings in order (a snapshot).
    std::vector<BindingRef> NewEnum() const { return mBindings.Items(); }
    // By key or 1-based position; raises 5 or 9 when there is none.
    BindingRef Item(const std::string& key) const { return mBindings.Item(key); }
    BindingRef Item(int position) const { return mBindings.Item(position); }

private:
    struct WritingScope {
        explicit WritingScope(BindingCollection& owner) : Owner(owner) { ++Owner.mWritingControls; }
        ~WritingScope() { --Owner.mWritingControls; }
        WritingScope(const WritingScope&) = delete;
        WritingScope& operator=(const WritingScope&) = delete;
        BindingCollection& Owner;
    };
    int mWritingControls = 0;
    using AttributeRef = std::shared_ptr<CAttribute>;
    void mDataSource_UpdateFinished(const std::string& name, const vb::Variant& value, const AttributeRef& attribute);
    void mDataSource_ParameterChanged(const std::string& name, const std::string& parameterName,
                                      const vb::Variant& value, const AttributeRef& attribute);

    vb::Collection<BindingRef> mBindings;
    std::shared_ptr<CDataSource> mDataSource;
    vb::Event<const std::string&, const vb::Variant&, const AttributeRef&>::Scoped mUpdateFinished;
    vb::Event<const std::string&, const std::string&, const vb::Variant&, const AttributeRef&>::Scoped
        mParameterChanged;
};

// The bindings a view or page makes on its first Create: a new collection following the data source. A
// collection that cannot be made is reported (CheckObject) and the view goes on without bindings.
std::shared_ptr<BindingCollection> MakeBindingCollection(const std::shared_ptr<CDataSource>& dataSource);
// Clears, destroys and releases the bindings; nothing when there are none.
void ReleaseBindings(std::shared_ptr<BindingCollection>& bindings);
