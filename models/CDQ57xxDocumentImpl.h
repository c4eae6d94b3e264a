#pragma once
// The members of CDQ57xxDocument: life cycle, notifications, files, copy and the device hooks. Included by the
// three model files, each of which instantiates the template once; the reactions are in
// CDQ57xxReactionsImpl.h.

#include "models/CDQ57xxDocument.h"

#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/CRecordFile.h"
#include "framework/MDebug.h"
#include "framework/ObjectWatch.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VBError.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "project/IgnoreErrors.h"

namespace dq57xxmodels {

// Data transmission blocked for a scope, released on every way out.
class TransmitBlock {
public:
    explicit TransmitBlock(IDevice& device) : mDevice(device) { mDevice.SetBlockDataTransmit(true); }
    ~TransmitBlock() { mDevice.SetBlockDataTransmit(false); }
    TransmitBlock(const TransmitBlock&) = delete;
    TransmitBlock& operator=(const TransmitBlock&) = delete;

private:
    IDevice& mDevice;
};

} // namespace dq57xxmodels

template <class Traits>
CDQ57xxDocument<Traits>::CDQ57xxDocument() {
    ObjectWatchInit(Traits::ClassName);
}

template <class Traits>
CDQ57xxDocument<Traits>::~CDQ57xxDocument() {
    ObjectWatchTerm(Traits::ClassName);
}

template <class Traits>
void CDQ57xxDocument<Traits>::Step(const char* procedure, const std::function<void()>& step) {
    IgnoreErrors(Traits::ClassName, procedure, step);
}

// --- Life cycle ---

template <class Traits>
void CDQ57xxDocument<Traits>::Create(const std::string& instanceName, const std::shared_ptr<CDocTemplate>& docTemplate,
                                     const DocumentRef& parent, const std::shared_ptr<CDocViewFactory>& factory,
                                     const DocumentRef&, const std::string& key) {
    if (IsCreated()) return;
    // The document is its own implementer, whatever the caller gives.
    IDocument::Create(instanceName, docTemplate, parent, factory, DocumentRef(), key);
    IDQ57xx::Create(this);
    IAttributeStore::Create(this);
    IDevice::Create(this);
}

template <class Traits>
void CDQ57xxDocument<Traits>::IDQ57xx_Create(IDocument* owner) {
    IDQ57xx::IDQ57xx_Create(owner);
    for (const DQ57xxSignalRow& row : Traits::Signals())
        AddSignal(std::string(row.Name), std::string(row.Title), std::string(row.Group), row.Kind);
}

template <class Traits>
void CDQ57xxDocument<Traits>::IAttributeStore_Create(IDocument*) {
    IAttributeStore::IAttributeStore_Create(this);
    mDataChanged = decltype(mDataChanged)(
        DataChanged, [this](const std::string& name, const vb::Variant& value,
                            const std::shared_ptr<CAttribute>& attribute) {
            mIAttributeStore_DataChanged(name, value, attribute);
        });
    CreateAttributes();
    ResetAttributes();
}

template <class Traits>
void CDQ57xxDocument<Traits>::Destroy() {
    // Held for the whole teardown: the chain's reactions to the found flag and the notifications below may
    // drop the last other reference.
    const auto keepAlive = shared_from_this();
    // A chain that is already gone has no flag to clear; the rest of the teardown runs all the same.
    Step("IDocument_Destroy", [this] {
        const std::string address = IDevice::Address();
        auto chain = DeviceChain();
        auto* chainStore = dynamic_cast<IAttributeStore*>(chain.get());
        if (chainStore) chainStore->SetControlValue("Device" + address + "Found", vb::Variant(false));
    });
    mDataChanged.Reset();
    IAttributeStore::Destroy();
    IDocument::Destroy();
    IDevice::Destroy();
    IDQ57xx::Destroy();
}

// --- Notifications ---

template <class Traits>
void CDQ57xxDocument<Traits>::Notify(const DocumentRef& sender, const std::string& name, const vb::Variant& value) {
    if (name == "Online") {
        Step("IDocument_Notify", [&] {
            auto chain = std::dynamic_pointer_cast<IDocument>(DeviceChain());
            if (sender && chain && sender == chain && !value.IsNull() && vb::VarEquals(value, vb::Variant(false)))
                SetControlValue("Online", value);
        });
    } else if (name == "Address") {
        Step("IDocument_Notify", [&] {
            if (sender.get() == static_cast<IDocument*>(this))
                SetInstanceName(std::string(Traits::InstanceNamePrefix) + vb::Mid(vb::CStr(value), 2));
        });
    } else if (name == "Synchronize" || name == "SynchronizeDirection" || name == "ForceOnline") {
        Step("IDocument_Notify", [&] { SetControlValue(name, value); });
    } else if (Traits::DQBusRefHandled && name == "DQBusRef") {
        Step("IDocument_Notify", [&] {
            const DocumentRef chain = Parent();
            if (!sender || !chain || sender->Parent() != chain) return;
            if (vb::VarEquals(value, vb::Integer(0))) {
                SetControlValue("DQBusRefDevice", vb::Variant("<none>"));
                SetControlValue("DQBusRefEnable", vb::Variant(true));
            } else {
                SetControlValue("DQBusRefDevice", vb::Variant(sender->InstanceName()));
                SetControlValue("DQBusRefEnable", vb::Variant(sender.get() == static_cast<IDocument*>(this)));
            }
        });
    }
}

template <class Traits>
void CDQ57xxDocument<Traits>::mIAttributeStore_DataChanged(const std::string& name, const vb::Variant& value,
                                                           const std::shared_ptr<CAttribute>& attribute) {
    if (name == "DSPLoad") {
        SendNotify(std::dynamic_pointer_cast<IDocument>(shared_from_this()), "DSPLoad", value);
        return;
    }
    if (attribute && (attribute->Flags() & CAttribute::kNotSent)) return;
    HandleDataChange(name, value);
    if (attribute) attribute->SetDelayControlUpdate(false);
}

// --- Attributes and defaults ---

template <class Traits>
void CDQ57xxDocument<Traits>::CreateAttributes() {
    IDQ57xx::CreateAttributes();
    Traits::AddModelAttributes(*this);
}

template <class Traits>
void CDQ57xxDocument<Traits>::ResetAttributes() {
    dq57xxmodels::TransmitBlock block(*this);
    IAttributeStore::ResetAttributes();
    // A missing file leaves the table's defaults; the engine has said so already.
    LoadDefaults();
}

template <class Traits>
bool CDQ57xxDocument<Traits>::LoadDefaults(const std::string&) {
    return IDQ57xx::LoadDefaults(std::string(Traits::DefaultsFile));
}

// --- Device hooks ---

template <class Traits>
bool CDQ57xxDocument<Traits>::Receive(const std::string& address, const std::string& reply, const std::string& extra) {
    if (address != IDevice::Address()) return false;
    IDevice::Receive(address, reply, extra);
    HandleMessage(address, reply);
    return true;
}

template <class Traits>
void CDQ57xxDocument<Traits>::InitFeatures() {
    for (const char* feature : {"FastMacroUpload", "FastLogicUpload", "DQBusHasPBus"})
        AddFeature(feature, "1.99.0.21", "");
}

template <class Traits>
vb::Variant CDQ57xxDocument<Traits>::Synchronize(const vb::Variant& direction) {
    auto chain = std::dynamic_pointer_cast<CDeviceChain>(Parent());
    auto project = chain ? chain->Project() : nullptr;
    if (!project) return vb::Variant(std::string());
    auto self = std::dynamic_pointer_cast<IDevice>(shared_from_this());
    return vb::Variant(project->Synchronize(self, vb::CStr(direction)));
}

// --- Files ---

template <class Traits>
bool CDQ57xxDocument<Traits>::Load(CRecordFile& file) {
    try {
        bool result = IDocument::Load(file);
        if (result) result = IAttributeStore::Load(file, false);
        if (result) result = IDevice::Load(file);
        UpdateDQBusRefNewDevice();
        return result;
    } catch (const vb::VBError& e) {
        LogError(Traits::ClassName, "IDocument_Load", e.Number, e.Description);
    } catch (const std::exception& e) {
        LogError(Traits::ClassName, "IDocument_Load", vb::errInvalidCall, e.what());
    }
    return false;
}

template <class Traits>
bool CDQ57xxDocument<Traits>::Save(CRecordFile& file) {
    try {
        bool result = IDocument::Save(file);
        if (result) result = IAttributeStore::Save(file);
        if (result) result = IDevice::Save(file);
        return result;
    } catch (const vb::VBError& e) {
        LogError(Traits::ClassName, "IDocument_Save", e.Number, e.Description);
    }
    return false;
}

template <class Traits>
bool CDQ57xxDocument<Traits>::Compare(CRecordFile& file) {
    try {
        bool result = IDocument::Compare(file);
        if (result) result = IAttributeStore::Compare(file);
        if (result) result = IDevice::Compare(file);
        return result;
    } catch (const vb::VBError& e) {
        LogError(Traits::ClassName, "IDocument_Compare", e.Number, e.Description);
    }
    return false;
}

template <class Traits>
bool CDQ57xxDocument<Traits>::Dump(CRecordFile& file) {
    file.PrintLine("");
    file.PrintLine(std::string(Traits::ModelName) + " v(1.0)");
    bool result = IDocument::Dump(file);
    if (result) result = IAttributeStore::Dump(file);
    if (result) result = IDevice::Dump(file);
    return result;
}

template <class Traits>
void CDQ57xxDocument<Traits>::ResetCompare() {
    IAttributeStore::ResetCompare();
    IDocument::ResetCompare();
}

template <class Traits>
bool CDQ57xxDocument<Traits>::Copy(const DocumentRef& source, std::int32_t mask) {
    bool accepted = IDocument::Copy(source, mask);
    if (!Traits::CopyPartnerClass.empty() && source && source->ClassName() == Traits::CopyPartnerClass)
        accepted = true;
    if (!accepted) return false;
    if (!IAttributeStore::Copy(dynamic_cast<IAttributeStore*>(source.get()), mask)) return false;
    return IDevice::Copy(source);
}
