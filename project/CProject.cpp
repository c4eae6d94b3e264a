/*
 * Builds a project as two halves, a document in a tree and an attribute store, and passes most
 * calls on to one or both of them. Create sets up the document half first and then the store,
 * whose change event is wired to the project before its attributes exist. The child documents
 * serve as device chains: command lines climb through Send to the parent workspace, and replies
 * come down through Receive to a matching chain. Creating, destroying, saving and printing go
 * through the document factory, so those calls fail or do nothing without one.
 */
#include "project/CProject.h"

#include "framework/CAttribute.h"
#include "framework/CDocViewFactory.h"
#include "framework/CRecordFile.h"
#include "framework/MDebug.h"
#include "framework/ObjectWatch.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Files.h"
#include "project/CDeviceChain.h"
#include "project/CWorkspace.h"

namespace {
} // namespace

CProject::CProject() { ObjectWatchInit(kClass); }
CProject::~CProject() { ObjectWatchTerm(kClass); }

// Relies on shared_from_this, so the project must already be owned by a shared_ptr: this cannot be
// called from the constructor or destructor.
DocumentRef CProject::Self() { return std::dynamic_pointer_cast<IDocument>(shared_from_this()); }

// --- Life cycle ---

void CProject::Create(const std::string& instanceName, const std::shared_ptr<CDocTemplate>& docTemplate,
                      const DocumentRef& parent, const std::shared_ptr<CDocViewFactory>& factory,
                      const DocumentRef&, const std::string& key) {
    // A repeated call leaves the existing project, its name and its parent untouched.
    if (IsCreated()) return;
    IDocument::Create(instanceName, docTemplate, parent, factory, {}, key);
    IAttributeStore::Create(this);
}

void CProject::IAttributeStore_Create(IDocument* owner) {
    // With a store already present, returning here avoids a second subscription and keeps the
    // current attribute values from being reset.
    if (Store()) return;
    IAttributeStore::IAttributeStore_Create(owner);
    if (!Store()) return;
    // The handler captures a raw this, so the subscription must not outlive the project; keeping
    // it in a member ties the two together. It is in place before the attributes are added and
    // reset below.
    mStoreChanged = vb::Event<const std::string&, const vb::Variant&, const std::shared_ptr<CAttribute>&>::Scoped(
        DataChanged, [this](const std::string& name, const vb::Variant&, const std::shared_ptr<CAttribute>& attribute) {
            mIAttributeStore_DataChanged(name, attribute);
        });
    CreateAttributes();
    ResetAttributes();
}

void CProject::CreateAttributes() {
    const auto notCompared = CAttribute::kNotCompared;
    Add("Name", vb::Variant("My Name"), CAttribute::kSaved, "");
    Add("Filename", vb::Variant(""), 0, "");
    Add("Description", vb::Variant(""), CAttribute::kSaved, "");
    Add("CompanyName", vb::Variant(""), CAttribute::kSaved, "");
    // Adds ContactInfo1 to ContactInfo4; the number is part of the saved name.
    for (int i = 1; i <= 4; ++i) Add("ContactInfo" + std::to_string(i), vb::Variant(""), CAttribute::kSaved, "");
    Add("Active", vb::Variant(false), 0, "");
    // Online and Offline start as opposites, so a new project begins offline.
    Add("Online", vb::Variant(false), notCompared, "");
    Add("Offline", vb::Variant(true), notCompared, "");
    Add("Synchronize", vb::Variant(false), notCompared, "");
    Add("SynchronizeDirection", vb::Variant("Download"), notCompared, "");
    Add("ShowSynchronizeDialog", vb::Variant(true), notCompared, "");
    Add("ForceOnline", vb::Variant(false), notCompared, "");
    Add("ForceOnlineProjectOnly", vb::Variant(false), notCompared, "");
    // The transport text goes into the name unchanged, space and sign included: "Comm #1" gives
    // "DeviceChainComm #1Found". Any lookup must spell it the same way.
    for (const char* transport : {"Comm #1", "Comm #2", "Comm #3", "Comm #4", "TCP/IP"})
        Add(std::string("DeviceChain") + transport + "Found", vb::Variant(false), 0, "");
}

void CProject::Destroy() {
    // The workspace lets go of its active project before the project is taken apart.
    if (IsCreated()) SendNotify(Self(), "Online", vb::Variant(false));
    IAttributeStore::Destroy();
    IDocument::Destroy();
}

// Null when the project has no parent or its parent is not a workspace.
std::shared_ptr<CWorkspace> CProject::Workspace() const { return std::dynamic_pointer_cast<CWorkspace>(Parent()); }

// --- Chains ---

std::shared_ptr<CDeviceChain> CProject::DeviceChain(const std::string& key) const {
    // A child that exists but is not a device chain gives null, so callers must check the result.
    return std::dynamic_pointer_cast<CDeviceChain>(Child(key));
}

std::shared_ptr<CDeviceChain> CProject::DeviceChain(int position) const {
    return std::dynamic_pointer_cast<CDeviceChain>(Child(position));
}

std::shared_ptr<CDeviceChain> CProject::CreateDeviceChain(const std::string& session, const std::string& transport) {
    auto factory = DocViewFactory();
    if (!factory) return nullptr;
    std::string name = transport;
    auto chain = std::dynamic_pointer_cast<CDeviceChain>(factory->CreateDocument(name, "CDeviceChain", Self(), ""));
    if (!chain) return nullptr;
    // Receive matches on these two values, so the chain can be found for replies only once both
    // are set.
    chain->SetSession(session);
    chain->SetTransport(transport);
    return chain;
}

bool CProject::DestroyDeviceChain(const std::shared_ptr<CDeviceChain>& chain) {
    auto factory = DocViewFactory();
    return factory && factory->DestroyDocument(chain);
}

bool CProject::Online() {
    try {
        return vb::CBool(GetValue("Online"));
    } catch (const vb::VBError&) {
        // A value that cannot be read or converted counts as offline, so callers need no error
        // handling of their own.
        return false;
    }
}

void CProject::SetOnline(bool online) { SetControlValue("Online", vb::Variant(online)); }

// --- Lines ---

bool CProject::Receive(const std::string& session, const std::string& transport, const std::string& address,
                       const std::string& message) {
    for (const auto& child : Children()) {
        auto chain = std::dynamic_pointer_cast<CDeviceChain>(child);
        // Both texts must match exactly, including case. The first match settles the result: if
        // that chain returns false, no later chain on the same session and transport is tried.
        if (chain && chain->Session() == session && chain->Transport() == transport)
            return chain->Receive(address, message);
    }
    return false;
}

bool CProject::Send(const std::string& session, const std::string& transport, const std::string& address,
                    const std::string& message) {
    auto workspace = Workspace();
    if (!workspace) return false;
    return workspace->Send(session, transport, address, message);
}

// --- Files ---

bool CProject::Save() {
    auto factory = DocViewFactory();
    std::string name;
    return factory && factory->SaveDocumentToFile(Self(), name);
}

bool CProject::SaveAs() {
    auto factory = DocViewFactory();
    std::string name;
    return factory && factory->SaveAsDocumentToFile(Self(), name);
}

bool CProject::DumpToFile(const std::string& fileName) {
    auto factory = DocViewFactory();
    return factory && factory->DumpDocumentToFile(Self(), fileName);
}

void CProject::SetFileName(const std::string& name) {
    IDocument::SetFileName(name);
    // Runs on every change of file name, so a name set separately is overwritten here.
    SetInstanceName(platform::GetBaseName(vb::ToPath(name)));
}

bool CProject::Load(CRecordFile& file) {
    // The document part is read before the attributes, the same order in which Save writes them;
    // change one and the other must follow. A failure here leaves the attributes unread.
    if (!IDocument::Load(file)) return false;
    return IAttributeStore::Load(file, false);
}

bool CProject::Save(CRecordFile& file) {
    if (!IDocument::Save(file)) return false;
    return IAttributeStore::Save(file);
}

bool CProject::Compare(CRecordFile& file) {
    if (!IDocument::Compare(file)) return false;
    return IAttributeStore::Compare(file);
}

bool CProject::Dump(CRecordFile& file) {
    file.PrintLine("");
    file.PrintLine("PROJECT v(1.0)");
    // The heading is already written by now, so a failed dump still leaves it in the file.
    if (!IDocument::Dump(file)) return false;
    return IAttributeStore::Dump(file);
}

void CProject::ResetCompare() {
    IAttributeStore::ResetCompare();
    IDocument::ResetCompare();
}

bool CProject::Copy(const DocumentRef& source, std::int32_t mask) {
    if (!IDocument::Copy(source, mask)) return false;
    auto* store = source->AttributeStore();
    // A source without an attribute store gives false, although the document part has been copied
    // by then.
    return store && IAttributeStore::Copy(store, mask);
}

bool CProject::Dirty() const {
    if (IAttributeStore::Dirty()) return true;
    // A chain answers for its devices too.
    for (const auto& child : Children()) {
        // Children without a store are passed over, and the first changed one ends the search.
        if (auto* store = child->AttributeStore(); store && store->Dirty()) return true;
    }
    return false;
}

void CProject::PrintReport() {
    if (auto factory = DocViewFactory()) factory->PrintReport(*this);
}
