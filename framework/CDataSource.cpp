#include "framework/CDataSource.h"

#include <array>

#include "framework/CAttribute.h"
#include "framework/CRecordFile.h"
#include "framework/DocumentRecords.h"
#include "framework/MDebug.h"
#include "framework/RecordValues.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VBError.h"

namespace {

// The case folding of the run time's text comparison, one byte at a time, so a look-up folds on the fly and
// allocates nothing.
const std::array<unsigned char, 256>& FoldTable() {
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        for (int c = 0; c < 256; ++c) {
            std::string folded = vb::LCase(std::string(1, static_cast<char>(c)));
            t[c] = folded.size() == 1 ? static_cast<unsigned char>(folded[0]) : static_cast<unsigned char>(c);
        }
        return t;
    }();
    return table;
}

// The number of fields after the version in an "ATTRIBUTE" record; 0 for a version this program does not know.
int VersionFields(const std::string& version) {
    if (version == "1.0") return 3;
    if (version == "1.1") return 2;
    if (version == "1.2") return 1;
    return 0;
}

void DropFields(CRecordFile& file, int count) {
    for (int i = 0; i < count; ++i) file.InputText();
}

// Reads the value fields of a record of a known version into value; "1.0" also sets the hardware flag.
// A value that cannot be read raises, so a damaged record never replaces a value with Empty.
void ReadVersionedValue(CRecordFile& file, const std::string& version, CAttribute& attribute, vb::Variant& value) {
    auto readOld = [&file](vb::Variant& into) {
        if (!ReadRecordValue(file, into)) throw vb::VBError(62, "Input past end of file", "CDataSource");
    };
    if (version == "1.2") {
        InputRecordValue(file, value);
        return;
    }
    vb::Variant scratch;
    if (version == "1.0") {
        readOld(scratch);
        attribute.SetHardware(vb::CBool(scratch));
    }
    readOld(scratch);  // the default in the file: defaults stay those of the program
    readOld(value);
}

} // namespace

bool DataSourceValuesEqual(const vb::Variant& a, const vb::Variant& b) {
    if (a.IsObject() || b.IsObject()) return a.IsObject() && b.IsObject() && a.GetObject() == b.GetObject();
    if (a.IsNull() || b.IsNull()) return a.IsNull() && b.IsNull();
    return vb::VarEquals(a, b);
}

std::size_t CDataSource::FoldHash::operator()(std::string_view s) const noexcept {
    const auto& fold = FoldTable();
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a
    for (char c : s) {
        h ^= fold[static_cast<unsigned char>(c)];
        h *= 1099511628211ull;
    }
    return static_cast<std::size_t>(h);
}

bool CDataSource::FoldEqual::operator()(std::string_view a, std::string_view b) const noexcept {
    if (a.size() != b.size()) return false;
    const auto& fold = FoldTable();
    for (std::size_t i = 0; i < a.size(); ++i)
        if (fold[static_cast<unsigned char>(a[i])] != fold[static_cast<unsigned char>(b[i])]) return false;
    return true;
}

CDataSource::CDataSource() = default;

CDataSource::~CDataSource() {
    // Attributes that someone still holds must not point at a data source that is gone.
    for (auto& attribute : mOrder) attribute->mDataSource = nullptr;
}

const CDataSource::AttributeRef* CDataSource::Find(const Key& key) const {
    if (key.ByPosition()) {
        int p = key.Position();
        if (p < 1 || p > Count()) return nullptr;
        return &mOrder[static_cast<std::size_t>(p - 1)];
    }
    auto it = mByName.find(key.Name());
    return it == mByName.end() ? nullptr : &it->second;
}

const CDataSource::AttributeRef& CDataSource::Required(const Key& key) const {
    if (auto found = Find(key)) return *found;
    if (key.ByPosition()) vb::Raise(vb::errSubscriptOutOfRange, "CDataSource");
    throw vb::VBError(vb::errInvalidCall, "No attribute named \"" + std::string(key.Name()) + "\"", "CDataSource");
}

CDataSource::AttributeRef CDataSource::AddAttribute(const std::string& name, const vb::Variant& defaultValue,
                                                    std::int32_t flags, const std::string& tag,
                                                    std::int32_t version) {
    if (mByName.find(std::string_view(name)) != mByName.end())
        throw vb::VBError(vb::errDuplicateKey, "Attribute \"" + name + "\" exists already", "CDataSource");
    auto attribute = std::make_shared<CAttribute>();
    attribute->SetName(name);
    attribute->SetDefaultValue(defaultValue);
    attribute->SetFlags(flags);
    attribute->SetTag(tag);
    attribute->SetVersion(version);
    attribute->SetValue(defaultValue);
    attribute->SetCompareValue(defaultValue);
    mByName.emplace(name, attribute);
    mOrder.push_back(attribute);
    attribute->Create(this);
    return attribute;
}

void CDataSource::Erase(const AttributeRef& attribute) {
    for (auto it = mOrder.begin(); it != mOrder.end(); ++it) {
        if (*it == attribute) {
            mOrder.erase(it);
            break;
        }
    }
    // The key is the name the attribute was added under; a later rename sends us looking for it.
    auto it = mByName.find(std::string_view(attribute->Name()));
    if (it != mByName.end() && it->second == attribute) {
        mByName.erase(it);
        return;
    }
    for (auto i = mByName.begin(); i != mByName.end(); ++i) {
        if (i->second == attribute) {
            mByName.erase(i);
            return;
        }
    }
}

void CDataSource::RemoveAttribute(Key key) {
    AttributeRef attribute = Required(key);
    attribute->Destroy();
    Erase(attribute);
}

CDataSource::AttributeRef CDataSource::GetAttribute(Key key) const {
    auto found = Find(key);
    return found ? *found : nullptr;
}

void CDataSource::Change(const AttributeRef& held, vb::Variant value) {
    if (DataSourceValuesEqual(held->Value(), value)) return;
    AttributeRef attribute = held;  // a handler may remove it from us meanwhile
    if (UpdateStarted.Count() > 0) {
        vb::Variant old = attribute->Value();
        UpdateStarted.Raise(attribute->Name(), old, value, attribute);
    }
    attribute->SetValue(std::move(value));
    if (attribute->Saved()) mDirty = true;
    if (UpdateFinished.Count() > 0) {
        vb::Variant now = attribute->Value();
        UpdateFinished.Raise(attribute->Name(), now, attribute);
    }
}

void CDataSource::SetValue(Key key, vb::Variant value) { Change(Required(key), std::move(value)); }

vb::Variant CDataSource::GetValue(Key key) const {
    auto found = Find(key);
    return found ? (*found)->Value() : vb::Variant();
}

vb::Variant CDataSource::GetDefaultValue(Key key) const {
    auto found = Find(key);
    return found ? (*found)->DefaultValue() : vb::Variant();
}

void CDataSource::ChangeControlValue(Key key, vb::Variant value) {
    const AttributeRef& attribute = Required(key);
    attribute->SetDelayControlUpdate(true);
    attribute->SetDeviceUpdated(false);
    Change(attribute, std::move(value));
}

void CDataSource::FinalizeControlValue(Key key) {
    AttributeRef attribute = Required(key);
    if (!attribute->DelayControlUpdate()) return;
    attribute->SetDelayControlUpdate(false);
    if (attribute->DeviceUpdated()) {
        if (!DataSourceValuesEqual(attribute->Value(), attribute->DeviceValue()))
            Change(attribute, attribute->DeviceValue());
        attribute->SetDeviceUpdated(false);
    }
}

void CDataSource::SetControlValue(Key key, vb::Variant value) {
    try {
        if (auto found = Find(key)) Change(*found, std::move(value));
    } catch (const vb::VBError&) {
    }
}

void CDataSource::DeviceReport(const AttributeRef& held, vb::Variant value) {
    AttributeRef attribute = held;
    if (mCompareFlag) {
        attribute->SetCompareValue(std::move(value));
        return;
    }
    attribute->SetDeviceValue(value);
    attribute->SetCompareValue(value);
    if (attribute->DelayControlUpdate()) {
        // The user still holds the control: the report waits for the release.
        attribute->SetDeviceUpdated(true);
        return;
    }
    if (!DataSourceValuesEqual(value, attribute->Value())) Change(attribute, attribute->DeviceValue());
}

void CDataSource::SetDeviceValue(Key key, vb::Variant value) {
    try {
        if (auto found = Find(key)) DeviceReport(*found, std::move(value));
    } catch (const vb::VBError&) {
    }
}

vb::Variant CDataSource::GetCompareValue(Key key) const {
    auto found = Find(key);
    return found ? (*found)->CompareValue() : vb::Variant();
}

void CDataSource::SetCompareValue(Key key, vb::Variant value) {
    if (auto found = Find(key)) AttributeRef(*found)->SetCompareValue(std::move(value));
}

void CDataSource::ResetCompare() {
    for (auto& attribute : Attributes()) attribute->ResetCompare();
}

void CDataSource::ErrorValue(Key key) {
    AttributeRef attribute = Required(key);
    if (!attribute->DelayControlUpdate()) return;
    attribute->SetDelayControlUpdate(false);
    try {
        DeviceReport(attribute, attribute->DeviceValue());
    } catch (const vb::VBError&) {
    }
}

std::int32_t CDataSource::GetFlag(Key key) const {
    auto found = Find(key);
    return found ? (*found)->Flags() : 0;
}

void CDataSource::SetFlag(Key key, std::int32_t mask, bool value) {
    if (auto found = Find(key)) AttributeRef(*found)->SetFlag(mask, value);
}

void CDataSource::Init() {
    for (auto& attribute : Attributes()) attribute->SetValue(attribute->DefaultValue());
}

void CDataSource::Destroy() {
    while (!mOrder.empty()) {
        AttributeRef first = mOrder.front();
        first->Destroy();
        Erase(first);
    }
}

bool CDataSource::Load(CRecordFile& file, bool loadAll) {
    std::string name, version;
    try {
        if (file.InputTag() != "ATTRIBUTE") return false;
        name = file.InputText();
        version = file.InputText();
    } catch (const vb::VBError&) {
        return false;
    }
    int fields = VersionFields(version);
    if (fields == 0) {
        ShowBadAttributeVersion(file);
        // The record's fields are unknown, so whatever follows it is read out of step.
        file.NoteProblem("the attribute " + QuotedForMessage(name) + " has the unknown record version " +
                         QuotedForMessage(version));
        return false;
    }
    AttributeRef attribute = GetAttribute(name);
    vb::Variant value;
    try {
        if (!attribute || !(loadAll || attribute->Saved())) {
            DropFields(file, fields);
            return true;
        }
        ReadVersionedValue(file, version, *attribute, value);
    } catch (const vb::VBError& e) {
        LogError("CDataSource", "Load()", e.Number, e.Description);
        return false;
    }
    try {
        Change(attribute, std::move(value));
    } catch (const vb::VBError&) {
        // An owner's reaction that fails does not make the record unreadable.
    }
    return true;
}

bool CDataSource::Compare(CRecordFile& file) {
    std::string tag, name, version;
    try {
        tag = file.InputText();
        name = file.InputText();
        version = file.InputText();
    } catch (const vb::VBError&) {
        return false;
    }
    if (tag != "ATTRIBUTE") return false;
    int fields = VersionFields(version);
    if (fields == 0) {
        ShowBadAttributeVersion(file);
        return false;
    }
    AttributeRef attribute = GetAttribute(name);
    vb::Variant value;
    try {
        if (!attribute || !attribute->Saved()) {
            DropFields(file, fields);
            return true;
        }
        ReadVersionedValue(file, version, *attribute, value);
    } catch (const vb::VBError& e) {
        LogError("CDataSource", "Compare()", e.Number, e.Description);
        return false;
    }
    try {
        attribute->SetCompareValue(std::move(value));
    } catch (const vb::VBError&) {
    }
    return true;
}

void CDataSource::RaiseParameterChanged(const std::string& attributeName, const std::string& parameterName,
                                        const vb::Variant& value, const AttributeRef& attribute) {
    ParameterChanged.Raise(attributeName, parameterName, value, attribute);
}

std::shared_ptr<CDataSource> CDataSource::GetDataMember(const std::string&) {
    return std::static_pointer_cast<CDataSource>(weak_from_this().lock());
}
