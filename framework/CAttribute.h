#pragma once
// One setting of a document: a named value with its default, the value the device last reported, the value
// read for a comparison, and flag bits that say where the setting is kept and how it is copied, compared and
// sent. Attributes are created and owned by a CDataSource; every change that controls, the device or a file
// make goes through the data source, which raises the change events. The attribute's own setters are the
// plain, silent path (files, registry, resets).
//
// A device document holds thousands of these, so an attribute carries no event machinery until someone
// connects to one of its events (only links and a few listeners ever do).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/Event.h"
#include "platform/runtime/Variant.h"

class CAttributeEvent;
class CDataSource;
class CRecordFile;

class CAttribute : public vb::CObject {
public:
    // Flag bits. Bits from 0x80 up that have no name here are groups of the device-family settings table;
    // a copy with a mask copies the attributes that share one of them (kCopyGroupBits).
    static constexpr std::int32_t kHardware = 0x1;           // lives in the device; compare results list these
    static constexpr std::int32_t kPersistant = 0x2;         // kept in the registry
    static constexpr std::int32_t kSaved = 0x4;              // kept in document files; a change makes it dirty
    static constexpr std::int32_t kNotCopied = 0x8;          // left out of a copy between documents
    static constexpr std::int32_t kNoAck = 0x10;             // the device sends no acknowledgement
    static constexpr std::int32_t kLinkable = 0x800000;      // has a relay and can follow another attribute
    static constexpr std::int32_t kNotSent = 0x1000000;      // the DQ57xx documents do not send its changes
    static constexpr std::int32_t kNotCompared = 0x2000000;  // never reports CompareDifferent
    static constexpr std::int32_t kHiddenValue = 0x4000000;  // compare results show "<hidden>"
    static constexpr std::int32_t kCopyGroupBits = ~std::int32_t{0x7F};

    CAttribute();
    ~CAttribute() override;
    CAttribute(const CAttribute&) = delete;
    CAttribute& operator=(const CAttribute&) = delete;
    std::string ClassName() const override { return "CAttribute"; }

    // Reads the fields of an "ATTRIBUTE" record after its tag and name (which the caller has read).
    bool Load(CRecordFile& file);
    // Writes the "ATTRIBUTE" record (version 1.2) when the attribute is saved; nothing otherwise.
    bool Save(CRecordFile& file);
    // One readable line: three blanks, the name, ": " and the value ("<hidden>" with kHiddenValue).
    bool Dump(CRecordFile& file);
    bool DebugPrint() { return true; }

    void SetFlag(std::int32_t mask, bool value);
    bool GetFlag(std::int32_t mask) const { return (mFlags & mask) != 0; }
    void ResetCompare();

    // Called by the owning data source when the attribute joins it, and when it leaves.
    void Create(CDataSource* dataSource);
    void Destroy();

    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    const std::string& Description() const { return mDescription; }
    void SetDescription(std::string description) { mDescription = std::move(description); }

    const vb::Variant& Value() const { return mValue; }
    // Stores the value and raises ValueChanged when it differs (always when the old value is Empty); then
    // brings CompareDifferent up to date. No data-source events: that is CDataSource::SetValue's job.
    void SetValue(vb::Variant value);
    const vb::Variant& DeviceValue() const { return mDeviceValue; }
    void SetDeviceValue(vb::Variant value) { mDeviceValue = std::move(value); }
    const vb::Variant& DefaultValue() const { return mDefaultValue; }
    void SetDefaultValue(vb::Variant value) { mDefaultValue = std::move(value); }
    const vb::Variant& CompareValue() const { return mCompareValue; }
    void SetCompareValue(vb::Variant value);
    bool CompareDifferent() const { return mCompareDifferent; }
    // For a value whose text can take more than one form for the same content (a stored preset, which the
    // device lists in its own form): True when the value and the compare value hold the same, though their
    // texts differ. Without one, the texts decide.
    using SameContentRule = std::function<bool(const vb::Variant& value, const vb::Variant& compareValue)>;
    void SetSameContentRule(SameContentRule rule);

    bool DelayControlUpdate() const { return mDelayControlUpdate; }
    void SetDelayControlUpdate(bool on) { mDelayControlUpdate = on; }
    bool DeviceUpdated() const { return mDeviceUpdated; }
    void SetDeviceUpdated(bool on) { mDeviceUpdated = on; }

    const std::string& Tag() const { return mTag; }
    void SetTag(std::string tag) { mTag = std::move(tag); }
    std::int32_t Flags() const { return mFlags; }
    // Setting kLinkable creates the relay, clearing it releases the relay.
    void SetFlags(std::int32_t flags);
    std::int32_t Version() const { return mVersion; }
    void SetVersion(std::int32_t version) { mVersion = version; }

    bool Hardware() const { return GetFlag(kHardware); }
    void SetHardware(bool on) { SetFlag(kHardware, on); }
    bool Persistant() const { return GetFlag(kPersistant); }
    void SetPersistant(bool on) { SetFlag(kPersistant, on); }
    bool Saved() const { return GetFlag(kSaved); }
    void SetSaved(bool on) { SetFlag(kSaved, on); }
    bool NoAck() const { return GetFlag(kNoAck); }
    void SetNoAck(bool on) { SetFlag(kNoAck, on); }

    // The attribute this one follows. Ignored unless kLinkable is set. Clearing an existing link puts the value
    // back to the default through the data source, so controls and the device hear of it.
    std::shared_ptr<CAttribute> Remote() const;
    void SetRemote(const std::shared_ptr<CAttribute>& remote);

    // The owning data source; null before Create and after Destroy.
    CDataSource* DataSource() const { return mDataSource; }

    // Late-bound read of a member by its name (any case), for bindings that show another member than Value.
    // False for a name that is no member.
    bool GetMember(std::string_view member, vb::Variant& value) const;

    // Events. Their storage is made on first use. (Create and Destroy are named ...Event here because the
    // operations already carry those names.)
    vb::Event<>& CreateEvent() { return Events().Create; }
    vb::Event<>& DestroyEvent() { return Events().Destroy; }
    vb::Event<const vb::Variant&>& ValueChanged() { return Events().ValueChanged; }
    vb::Event<const std::string&, const vb::Variant&>& ParameterChanged() { return Events().ParameterChanged; }

private:
    friend class CDataSource;  // clears mDataSource when it goes before its attributes

    struct EventSet {
        vb::Event<> Create;
        vb::Event<> Destroy;
        vb::Event<const vb::Variant&> ValueChanged;
        vb::Event<const std::string&, const vb::Variant&> ParameterChanged;
    };
    EventSet& Events();
    void UpdateCompareDifferent();
    std::shared_ptr<CAttribute> Self();

    std::string mName;
    std::string mDescription;
    vb::Variant mValue;
    vb::Variant mDeviceValue;
    vb::Variant mDefaultValue;
    vb::Variant mCompareValue;
    std::string mTag;
    std::int32_t mFlags = 0;
    std::int32_t mVersion = 0;
    bool mDelayControlUpdate = false;
    bool mCompareDifferent = false;
    bool mDeviceUpdated = false;
    CDataSource* mDataSource = nullptr;
    std::shared_ptr<CAttributeEvent> mRelay;
    std::unique_ptr<EventSet> mEvents;
    SameContentRule mSameContent;
};

// The attribute setter's rule for "the value changed": numbers by number whatever their width, texts exactly,
// a number never equals a text; a comparison with Null counts as no change. (An Empty old value is always
// replaced: that part is the setter's.)
bool AttributeValueDiffers(const vb::Variant& current, const vb::Variant& next);
// The comparison rule of CompareDifferent: the text forms of the two values, so the number 5 and the text "5"
// are the same.
bool SameValueText(const vb::Variant& a, const vb::Variant& b);
// The message for an "ATTRIBUTE" record of a version this program does not know, quoting the file's line.
void ShowBadAttributeVersion(const CRecordFile& file);
// The text a value shows in dumps and lists.
std::string ValueText(const vb::Variant& value);
