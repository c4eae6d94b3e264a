#include "models/CModelDocumentFrame.h"

#include "framework/CAttribute.h"
#include "framework/CRecordFile.h"
#include "framework/MDebug.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VBError.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "project/IgnoreErrors.h"

CModelDocumentFrame::CModelDocumentFrame(std::string_view className, std::string_view modelName,
                                         std::string_view instanceNamePrefix)
    : mClassName(className), mModelName(modelName), mInstanceNamePrefix(instanceNamePrefix) {}

CModelDocumentFrame::~CModelDocumentFrame() = default;

void CModelDocumentFrame::Step(const char* procedure, const std::function<void()>& step) {
    IgnoreErrors(mClassName, procedure, step);
}

// --- Life cycle ---

void CModelDocumentFrame::Create(const std::string& instanceName, const std::shared_ptr<CDocTemplate>& docTemplate,
                                 const DocumentRef& parent, const std::shared_ptr<CDocViewFactory>& factory,
                                 const DocumentRef&, const std::string& key) {
    if (IsCreated()) return;
    // The document is its own implementer, whatever the caller gives.
    IDocument::Create(instanceName, docTemplate, parent, factory, DocumentRef(), key);
    CreateEngine();
    IAttributeStore::Create(this);
    IDevice::Create(this);
}

void CModelDocumentFrame::IAttributeStore_Create(IDocument*) {
    IAttributeStore::IAttributeStore_Create(this);
    mBeforeDataChanged = decltype(mBeforeDataChanged)(
        BeforeDataChanged,
        [this](const std::string& name, const vb::Variant& oldValue, const std::shared_ptr<CAttribute>&) {
            BeforeDataChange(name, oldValue);
        });
    mDataChanged = decltype(mDataChanged)(
        DataChanged, [this](const std::string& name, const vb::Variant& value,
                            const std::shared_ptr<CAttribute>& attribute) { StoreDataChanged(name, value, attribute); });
    CreateAttributes();
    ResetAttributes();
}

void CModelDocumentFrame::ResetAttributes() {
    TransmitBlock block(*this);
    IAttributeStore::ResetAttributes();
    ResetModelDefaults();
}

void CModelDocumentFrame::Destroy() {
    // Held for the whole teardown: the chain's reaction to the found flag may drop the last other reference.
    const auto keepAlive = shared_from_this();
    BeforeTeardown();
    // A chain that is already gone has no flag to clear; the rest of the teardown runs all the same.
    Step("IDocument_Destroy", [this] {
        const std::string address = IDevice::Address();
        auto chain = DeviceChain();
        auto* chainStore = dynamic_cast<IAttributeStore*>(chain.get());
        if (chainStore) chainStore->SetControlValue("Device" + address + "Found", vb::Variant(false));
    });
    mBeforeDataChanged.Reset();
    mDataChanged.Reset();
    IAttributeStore::Destroy();
    DestroyBases();
}

void CModelDocumentFrame::DestroyBases() {
    IDocument::Destroy();
    IDevice::Destroy();
}

// --- Notifications ---

void CModelDocumentFrame::Notify(const DocumentRef& sender, const std::string& name, const vb::Variant& value) {
    if (name == "Online") {
        Step("IDocument_Notify", [&] {
            auto chain = std::dynamic_pointer_cast<IDocument>(DeviceChain());
            if (sender && chain && sender == chain && !value.IsNull() && vb::VarEquals(value, vb::Variant(false)))
                SetControlValue("Online", value);
        });
    } else if (name == "Address") {
        Step("IDocument_Notify", [&] {
            if (sender.get() == static_cast<IDocument*>(this))
                SetInstanceName(std::string(mInstanceNamePrefix) + vb::Mid(vb::CStr(value), 2));
        });
    } else if (name == "Synchronize" || name == "SynchronizeDirection" || name == "ForceOnline") {
        Step("IDocument_Notify", [&] { SetControlValue(name, value); });
    } else {
        NotifyOther(sender, name, value);
    }
}

void CModelDocumentFrame::StoreDataChanged(const std::string& name, const vb::Variant& value,
                                           const std::shared_ptr<CAttribute>& attribute) {
    if (TakesChange(name, value, attribute)) return;
    HandleDataChange(name, value);
    if (attribute) attribute->SetDelayControlUpdate(false);
}

// --- Going online ---

bool CModelDocumentFrame::FlagValue(const vb::Variant& value) {
    if (value.IsNull() || value.IsEmpty()) return false;
    return vb::CBool(value);
}

void CModelDocumentFrame::OnlineChanged(const vb::Variant& value) {
    constexpr const char* kProcedure = "IDevice_HandleDataChange";
    if (FlagValue(value)) {
        bool chainOnline = false;
        Step(kProcedure, [&] {
            auto* chainStore = dynamic_cast<IAttributeStore*>(DeviceChain().get());
            chainOnline = chainStore && StepFlag(chainStore->GetValue("Online"));
        });
        if (chainOnline) {
            bool forced = false;
            Step(kProcedure, [&] { forced = StepFlag(GetValue("ForceOnline")); });
            if (forced) {
                Step(kProcedure, [&] { SetControlValue("ForceOnline", vb::Variant(false)); });
            } else {
                Step(kProcedure, [&] {
                    if (!StepFlag(GetValue("Synchronize"))) {
                        if (vb::CStr(Synchronize(vb::Variant(std::string()))) == "Cancel")
                            SetControlValue("Online", vb::Variant(false));
                        return;
                    }
                    const std::string direction = vb::CStr(GetValue("SynchronizeDirection"));
                    if (direction == "Download" || direction == "Compare")
                        StartCommandSequence("DownloadAttributes");
                    else if (direction == "Upload")
                        StartCommandSequence("UploadAttributes");
                });
            }
            Step(kProcedure, [&] { SendNotify(Self(), "Online", GetValue("Online")); });
        } else {
            Step(kProcedure, [&] { SetControlValue("Online", vb::Variant(false)); });
        }
    } else {
        Step(kProcedure, [&] { IAttributeStore::SetDeviceValue("Synchronize", vb::Variant(false)); });
        Step(kProcedure, [&] { SendNotify(Self(), "Online", value); });
    }
    Step(kProcedure, [&] { IAttributeStore::SetDeviceValue("Offline", vb::Variant(!FlagValue(GetValue("Online")))); });
}

// --- Device ---

bool CModelDocumentFrame::Receive(const std::string& address, const std::string& reply, const std::string& extra) {
    if (address != IDevice::Address()) return false;
    // Held while the reply is handled: what it starts may drop the last other reference.
    const auto keepAlive = weak_from_this().lock();
    IDevice::Receive(address, reply, extra);
    HandleMessage(address, reply);
    return true;
}

vb::Variant CModelDocumentFrame::Synchronize(const vb::Variant& direction) {
    auto chain = std::dynamic_pointer_cast<CDeviceChain>(Parent());
    auto project = chain ? chain->Project() : nullptr;
    if (!project) return vb::Variant(std::string());
    auto self = std::dynamic_pointer_cast<IDevice>(shared_from_this());
    return vb::Variant(project->Synchronize(self, vb::CStr(direction)));
}

// --- Files ---

bool CModelDocumentFrame::FileSteps(const char* procedure, const std::function<bool()>& steps) {
    try {
        return steps();
    } catch (const vb::VBError& e) {
        LogError(mClassName, procedure, e.Number, e.Description);
    } catch (const std::exception& e) {
        LogError(mClassName, procedure, vb::errInvalidCall, e.what());
    }
    return false;
}

bool CModelDocumentFrame::Load(CRecordFile& file) {
    return FileSteps("IDocument_Load", [&] {
        bool result = IDocument::Load(file);
        if (result) result = IAttributeStore::Load(file, false);
        if (result) StoreLoaded();
        if (result) result = IDevice::Load(file);
        Loaded();
        return result;
    });
}

bool CModelDocumentFrame::Save(CRecordFile& file) {
    return FileSteps("IDocument_Save", [&] {
        bool result = IDocument::Save(file);
        if (result) result = IAttributeStore::Save(file);
        if (result) result = IDevice::Save(file);
        return result;
    });
}

bool CModelDocumentFrame::Compare(CRecordFile& file) {
    return FileSteps("IDocument_Compare", [&] {
        bool result = IDocument::Compare(file);
        if (result) result = IAttributeStore::Compare(file);
        if (result) result = IDevice::Compare(file);
        return result;
    });
}

bool CModelDocumentFrame::Dump(CRecordFile& file) {
    file.PrintLine("");
    file.PrintLine(std::string(mModelName) + " v(1.0)");
    bool result = IDocument::Dump(file);
    if (result) result = IAttributeStore::Dump(file);
    if (result && DumpsDeviceRecord()) result = IDevice::Dump(file);
    return result;
}

void CModelDocumentFrame::ResetCompare() {
    IAttributeStore::ResetCompare();
    IDocument::ResetCompare();
}

bool CModelDocumentFrame::Copy(const DocumentRef& source, std::int32_t mask) {
    if (!IDocument::Copy(source, mask) && !AcceptsCopyOf(source)) return false;
    if (!IAttributeStore::Copy(dynamic_cast<IAttributeStore*>(source.get()), mask)) return false;
    return IDevice::Copy(source);
}
