#pragma once
// The attributes of one document, in the order of creation and keyed by name without regard to case, and
// the only place where attribute values change. Four ways lead in:
//   - a plain change (SetValue), and a change from a control: still moving (ChangeControlValue, then
//     FinalizeControlValue on release) or in one step (SetControlValue);
//   - a value reported by the device (SetDeviceValue): held while the user still drags that control and
//     applied on release; during a comparison it reaches the compare value only (CompareFlag);
//   - a value read for a comparison (SetCompareValue).
// Every real change raises UpdateStarted before and UpdateFinished after it, synchronously; nothing is raised
// when nothing changed, which is what ends the mutual updates of linked attributes and bound controls.
//
// A device document holds thousands of attributes and its pages read them by name all the time: names are
// found through a hash of the case-folded name, never by a scan, and a change allocates nothing of its own.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/runtime/Event.h"
#include "platform/runtime/Variant.h"

class CAttribute;
class CRecordFile;

class CDataSource : public vb::CObject {
public:
    // An attribute's name (any case) or its position, 1 for the first.
    class Key {
    public:
        Key(int position) : mPosition(position), mByPosition(true) {}
        Key(std::string_view name) : mName(name) {}
        Key(const char* name) : mName(name) {}
        Key(const std::string& name) : mName(name) {}
        bool ByPosition() const { return mByPosition; }
        int Position() const { return mPosition; }
        std::string_view Name() const { return mName; }

    private:
        std::string_view mName;
        int mPosition = 0;
        bool mByPosition = false;
    };

    using AttributeRef = std::shared_ptr<CAttribute>;

    CDataSource();
    ~CDataSource() override;
    CDataSource(const CDataSource&) = delete;
    CDataSource& operator=(const CDataSource&) = delete;
    std::string ClassName() const override { return "CDataSource"; }

    // The attributes in the order of creation. A copy: it stays valid while attributes come and go.
    std::vector<AttributeRef> Attributes() const { return mOrder; }
    int Count() const { return static_cast<int>(mOrder.size()); }
    // One attribute by its place in that order (from 0), without the copy: for walks that take one attribute
    // a step, such as a transfer's, where a copy of them all at every step would cost more than the step.
    AttributeRef AttributeAt(int index) const { return mOrder[static_cast<std::size_t>(index)]; }

    bool Dirty() const { return mDirty; }
    void SetDirty(bool dirty) { mDirty = dirty; }
    bool CompareFlag() const { return mCompareFlag; }
    void SetCompareFlag(bool on) { mCompareFlag = on; }

    // Creates an attribute holding its default, with the default as compare value too (so it shows no
    // difference). A name already present (in any case) raises 457 and nothing is added.
    AttributeRef AddAttribute(const std::string& name, const vb::Variant& defaultValue, std::int32_t flags,
                              const std::string& tag, std::int32_t version);
    // Destroys the attribute and removes it. Unknown: raises 5 (name) or 9 (position).
    void RemoveAttribute(Key key);
    // Null when the key is unknown.
    AttributeRef GetAttribute(Key key) const;

    // A change: nothing happens when the value equals the one held (DataSourceValuesEqual). Unknown key raises.
    void SetValue(Key key, vb::Variant value);
    // Empty when the key is unknown.
    vb::Variant GetValue(Key key) const;
    vb::Variant GetDefaultValue(Key key) const;
    // A control that is still moving; unknown key raises.
    void ChangeControlValue(Key key, vb::Variant value);
    // The control was released: a device report that came in meanwhile now replaces the value. Unknown raises.
    void FinalizeControlValue(Key key);
    // A one-step edit: SetValue with every error ignored (an unknown name does nothing).
    void SetControlValue(Key key, vb::Variant value);
    // A value the device reported; every error ignored.
    void SetDeviceValue(Key key, vb::Variant value);
    vb::Variant GetCompareValue(Key key) const;
    // Unknown key ignored.
    void SetCompareValue(Key key, vb::Variant value);
    void ResetCompare();
    // The device refused a change: ends a drag and puts the device value back. Unknown key raises.
    void ErrorValue(Key key);
    // The attribute's whole Flags; 0 when unknown.
    std::int32_t GetFlag(Key key) const;
    // Unknown key ignored.
    void SetFlag(Key key, std::int32_t mask, bool value);

    // Every value back to its default, directly on the attributes: no data-source events, Dirty untouched.
    void Init();
    void Create() {}
    // Destroys and removes every attribute.
    void Destroy();

    // Reads one "ATTRIBUTE" record into the values (loadAll also takes attributes that are not saved).
    bool Load(CRecordFile& file, bool loadAll);
    // The store writes the records; the data source writes nothing.
    bool Save(CRecordFile&) { return false; }
    // Reads one "ATTRIBUTE" record into the compare values.
    bool Compare(CRecordFile& file);

    void RaiseParameterChanged(const std::string& attributeName, const std::string& parameterName,
                               const vb::Variant& value, const AttributeRef& attribute);

    // As the data source of bound controls: itself, whatever member is named.
    std::shared_ptr<CDataSource> GetDataMember(const std::string& dataMember);

    // name, old value, new value, attribute
    vb::Event<const std::string&, const vb::Variant&, const vb::Variant&, const AttributeRef&> UpdateStarted;
    // name, value now held, attribute
    vb::Event<const std::string&, const vb::Variant&, const AttributeRef&> UpdateFinished;
    // attribute name, parameter name, value, attribute
    vb::Event<const std::string&, const std::string&, const vb::Variant&, const AttributeRef&> ParameterChanged;

private:
    struct FoldHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept;
    };
    struct FoldEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const noexcept;
    };

    const AttributeRef* Find(const Key& key) const;
    const AttributeRef& Required(const Key& key) const;
    void Change(const AttributeRef& attribute, vb::Variant value);
    void DeviceReport(const AttributeRef& attribute, vb::Variant value);
    void Erase(const AttributeRef& attribute);

    std::vector<AttributeRef> mOrder;
    std::unordered_map<std::string, AttributeRef, FoldHash, FoldEqual> mByName;
    bool mDirty = false;
    bool mCompareFlag = false;
};

// The data source's rule for "the value changed" (SetValue and the device paths): the same object is equal;
// an object never equals anything else; numbers by number whatever their width, texts exactly, a number never
// equals a text, and Empty equals 0 and the empty text.
bool DataSourceValuesEqual(const vb::Variant& a, const vb::Variant& b);
