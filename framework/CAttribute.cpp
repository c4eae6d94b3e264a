#include "framework/CAttribute.h"

#include <array>

#include "framework/CAttributeEvent.h"
#include "framework/CDataSource.h"
#include "framework/CRecordFile.h"
#include "framework/MDebug.h"
#include "framework/RecordValues.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Prompts.h"

namespace {
// Message boxes of the program carry its title.
} // namespace

bool AttributeValueDiffers(const vb::Variant& current, const vb::Variant& next) {
    if (current.IsNull() || next.IsNull()) return false;
    return !vb::VarEquals(current, next);
}

bool SameValueText(const vb::Variant& a, const vb::Variant& b) {
    // Every value set goes through here, so the common cases skip the text conversion: two texts compare as
    // they are, two whole numbers have the same text exactly when they are the same number.
    if (a.IsString() && b.IsString()) return a.GetString() == b.GetString();
    auto whole = [](const vb::Variant& v, std::int32_t& out) {
        if (v.Type() == vb::VarType::Integer) return out = v.GetInteger(), true;
        if (v.Type() == vb::VarType::Long) return out = v.GetLong(), true;
        return false;
    };
    std::int32_t x = 0, y = 0;
    if (whole(a, x) && whole(b, y)) return x == y;
    try {
        return vb::TextEquals(a, b);
    } catch (const vb::VBError&) {
        return a.Identical(b);  // objects have no text form
    }
}

std::string ValueText(const vb::Variant& value) {
    switch (value.Type()) {
    case vb::VarType::Null:
        return "Null";
    case vb::VarType::Object:
        return vb::TypeName(value);
    default:
        return vb::CStr(value);
    }
}

CAttribute::CAttribute() = default;

CAttribute::~CAttribute() {
    if (mRelay) mRelay->SetOwner(nullptr);
}

CAttribute::EventSet& CAttribute::Events() {
    if (!mEvents) mEvents = std::make_unique<EventSet>();
    return *mEvents;
}

std::shared_ptr<CAttribute> CAttribute::Self() {
    return std::static_pointer_cast<CAttribute>(weak_from_this().lock());
}

void CAttribute::Create(CDataSource* dataSource) {
    mDataSource = dataSource;
    if (mEvents) mEvents->Create.Raise();
}

void CAttribute::Destroy() {
    if (mEvents) mEvents->Destroy.Raise();
    mDataSource = nullptr;
}

void CAttribute::SetValue(vb::Variant value) {
    if (mValue.IsEmpty() || AttributeValueDiffers(mValue, value)) {
        mValue = std::move(value);
        if (mEvents && mEvents->ValueChanged.Count() > 0) {
            // Handlers get a value of their own: a link's echo may set this attribute again meanwhile.
            vb::Variant raised = mValue;
            mEvents->ValueChanged.Raise(raised);
        }
    }
    UpdateCompareDifferent();
}

void CAttribute::SetCompareValue(vb::Variant value) {
    mCompareValue = std::move(value);
    UpdateCompareDifferent();
}

void CAttribute::ResetCompare() { SetCompareValue(mValue); }

void CAttribute::SetSameContentRule(SameContentRule rule) {
    mSameContent = std::move(rule);
    UpdateCompareDifferent();
}

void CAttribute::UpdateCompareDifferent() {
    bool different = !(mFlags & kNotCompared) && !mCompareValue.IsEmpty() && !SameValueText(mCompareValue, mValue) &&
                     !(mSameContent && mSameContent(mValue, mCompareValue));
    if (different == mCompareDifferent) return;
    mCompareDifferent = different;
    static const std::string kParameter = "CompareDifferent";
    vb::Variant flag(different);
    if (mDataSource) mDataSource->RaiseParameterChanged(mName, kParameter, flag, Self());
    if (mEvents) mEvents->ParameterChanged.Raise(kParameter, flag);
}

void CAttribute::SetFlag(std::int32_t mask, bool value) { SetFlags(value ? (mFlags | mask) : (mFlags & ~mask)); }

void CAttribute::SetFlags(std::int32_t flags) {
    std::int32_t old = mFlags;
    if ((flags & kLinkable) && !(old & kLinkable)) {
        mRelay = std::make_shared<CAttributeEvent>();
        mRelay->SetOwner(Self());
    } else if (!(flags & kLinkable) && (old & kLinkable) && mRelay) {
        auto relay = std::move(mRelay);
        relay->SetOwner(nullptr);
    }
    mFlags = flags;
}

std::shared_ptr<CAttribute> CAttribute::Remote() const { return mRelay ? mRelay->Remote() : nullptr; }

void CAttribute::SetRemote(const std::shared_ptr<CAttribute>& remote) {
    if (!mRelay) return;
    if (mRelay->Remote() && !remote) {
        mRelay->SetRemote(nullptr);
        if (mDataSource) mDataSource->SetValue(mName, mDefaultValue);
        return;
    }
    mRelay->SetRemote(remote);
}

void ShowBadAttributeVersion(const CRecordFile& file) {
    platform::MsgBox("Bad attribute version number at line #" + std::to_string(file.FieldLineNumber()),
                     platform::vbExclamation, platform::kProgramTitle);
}

bool CAttribute::Load(CRecordFile& file) {
    try {
        std::string version = file.InputText();
        int fields = 0;
        if (version == "1.0")
            fields = 3;
        else if (version == "1.1")
            fields = 2;
        else if (version == "1.2")
            fields = 1;
        else {
            ShowBadAttributeVersion(file);
            return false;
        }
        if (!Saved()) {
            for (int i = 0; i < fields; ++i) file.InputText();
            return true;
        }
        // A file value goes straight into the attribute: loading is not a change anyone reacts to.
        if (version == "1.0") {
            vb::Variant hardware;
            if (ReadRecordValue(file, hardware)) SetHardware(vb::CBool(hardware));
        }
        if (version == "1.2") {
            InputRecordValue(file, mValue);
        } else {
            ReadRecordValue(file, mDefaultValue);
            ReadRecordValue(file, mValue);
        }
        return true;
    } catch (const vb::VBError& e) {
        LogError("CAttribute", "Load()", e.Number, e.Description);
        return false;
    }
}

bool CAttribute::Save(CRecordFile& file) {
    if (!Saved()) return true;
    try {
        // An object has no record form; refuse it before the record is begun, so the file stays readable.
        if (mValue.IsObject()) vb::Raise(vb::errTypeMismatch, "CAttribute.Save");
        file.WriteField(vb::Variant("ATTRIBUTE"), true);
        file.WriteField(vb::Variant(mName), true);
        file.WriteField(vb::Variant("1.2"), true);
        WriteRecordValue(file, mValue, false);
        return true;
    } catch (const vb::VBError& e) {
        LogError("CAttribute", "Save()", e.Number, e.Description);
        return false;
    }
}

bool CAttribute::Dump(CRecordFile& file) {
    try {
        // A value the compare results hide (the device passwords) stays out of readable dumps too.
        file.PrintLine("   " + mName + ": " + (GetFlag(kHiddenValue) ? std::string("<hidden>") : ValueText(mValue)));
        return true;
    } catch (const vb::VBError& e) {
        LogError("CAttribute", "Dump()", e.Number, e.Description);
        return false;
    }
}

bool CAttribute::GetMember(std::string_view member, vb::Variant& value) const {
    using Getter = vb::Variant (*)(const CAttribute&);
    struct Entry {
        const char* Name;
        Getter Get;
    };
    static const std::array<Entry, 16> kMembers{{
        {"Name", [](const CAttribute& a) { return vb::Variant(a.mName); }},
        {"Description", [](const CAttribute& a) { return vb::Variant(a.mDescription); }},
        {"Value", [](const CAttribute& a) { return a.mValue; }},
        {"DeviceValue", [](const CAttribute& a) { return a.mDeviceValue; }},
        {"DelayControlUpdate", [](const CAttribute& a) { return vb::Variant(a.mDelayControlUpdate); }},
        {"DefaultValue", [](const CAttribute& a) { return a.mDefaultValue; }},
        {"CompareValue", [](const CAttribute& a) { return a.mCompareValue; }},
        {"CompareDifferent", [](const CAttribute& a) { return vb::Variant(a.mCompareDifferent); }},
        {"DeviceUpdated", [](const CAttribute& a) { return vb::Variant(a.mDeviceUpdated); }},
        {"Tag", [](const CAttribute& a) { return vb::Variant(a.mTag); }},
        {"Flags", [](const CAttribute& a) { return vb::Variant(a.mFlags); }},
        {"Version", [](const CAttribute& a) { return vb::Variant(a.mVersion); }},
        {"Hardware", [](const CAttribute& a) { return vb::Variant(a.Hardware()); }},
        {"Persistant", [](const CAttribute& a) { return vb::Variant(a.Persistant()); }},
        {"Saved", [](const CAttribute& a) { return vb::Variant(a.Saved()); }},
        {"NoAck", [](const CAttribute& a) { return vb::Variant(a.NoAck()); }},
    }};
    for (const auto& e : kMembers) {
        if (vb::EqualsText(e.Name, std::string(member))) {
            value = e.Get(*this);
            return true;
        }
    }
    return false;
}
