/*
 * Keeps projects as child documents, with at most one of them active, and passes device traffic
 * between them and the application. The active project is held as a document key in an attribute:
 * SetActiveProject() writes and announces it, ActiveProject() resolves it afresh on each call, and
 * Notify() moves it as projects report a change of state. Projects are made, loaded and destroyed
 * through the document factory; without one those calls return null or false. Save, load and
 * compare share one order that the file format depends on: document, attributes, workspace record.
 */
#include "project/CWorkspace.h"

#include <set>

#include "project/CDeviceChain.h"

#include "comm/CDataComm.h"
#include "comm/CLocalSession.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/CDocViewFactory.h"
#include "framework/CRecordFile.h"
#include "framework/DocumentRecords.h"
#include "framework/IApplication.h"
#include "framework/IFrameworkHost.h"
#include "framework/ObjectWatch.h"
#include "platform/runtime/VBError.h"
#include "project/CProject.h"

namespace {
const char* const kRecordTag = "WORKSPACE";
const char* const kRecordVersion = "1.0";
} // namespace

CWorkspace::CWorkspace() { ObjectWatchInit(kClass); }
CWorkspace::~CWorkspace() { ObjectWatchTerm(kClass); }

// Needs a shared_ptr that already owns the workspace, so it cannot be used from the constructor or
// destructor.
DocumentRef CWorkspace::Self() { return std::dynamic_pointer_cast<IDocument>(shared_from_this()); }

// --- Life cycle ---

void CWorkspace::Create(const std::string& instanceName, const std::shared_ptr<CDocTemplate>& docTemplate,
                        const DocumentRef& parent, const std::shared_ptr<CDocViewFactory>& factory,
                        const DocumentRef&, const std::string& key) {
    // A second call changes nothing. The document part is set up before the attribute store, which
    // takes this document as its owner.
    if (IsCreated()) return;
    IDocument::Create(instanceName, docTemplate, parent, factory, {}, key);
    IAttributeStore::Create(this);
}

void CWorkspace::IAttributeStore_Create(IDocument* owner) {
    if (Store()) return;
    IAttributeStore::IAttributeStore_Create(owner);
    // The base may leave no store behind; then there is nothing to add attributes to. They must
    // exist before they can be reset.
    if (!Store()) return;
    CreateAttributes();
    ResetAttributes();
}

void CWorkspace::CreateAttributes() {
    Add("Name", vb::Variant("My Name"), CAttribute::kSaved, "");
    Add("Filename", vb::Variant(""), CAttribute::kSaved, "");
    Add("Description", vb::Variant(""), CAttribute::kSaved, "");
    // Not flagged as saved, unlike the three above: which project is active is state of the
    // running session, held as a document key.
    Add("ActiveProject", vb::Variant(""), 0, "");
}

// Takes the parts down in the reverse order of Create().
void CWorkspace::Destroy() {
    IAttributeStore::Destroy();
    IDocument::Destroy();
}

// --- Projects ---

std::shared_ptr<CProject> CWorkspace::Project(const std::string& key) const {
    // Null also when the child exists but is a document of another class.
    return std::dynamic_pointer_cast<CProject>(Child(key));
}

std::shared_ptr<CProject> CWorkspace::Project(int position) const {
    return std::dynamic_pointer_cast<CProject>(Child(position));
}

std::shared_ptr<CProject> CWorkspace::CreateProject(const std::string& name) {
    auto factory = DocViewFactory();
    if (!factory) return nullptr;
    std::string instanceName = name;
    return std::dynamic_pointer_cast<CProject>(factory->CreateDocument(instanceName, "CProject", Self(), ""));
}

std::shared_ptr<CProject> CWorkspace::AddProject(const std::string& fileName) {
    std::string problem;
    return AddProject(fileName, problem);
}

// Returns null when the file gives no project, with the reason in problem. Without a factory,
// problem stays empty.
std::shared_ptr<CProject> CWorkspace::AddProject(const std::string& fileName, std::string& problem) {
    problem.clear();
    auto factory = DocViewFactory();
    if (!factory) return nullptr;
    // A chain on a TCP/IP host makes its transport in the local session while it loads; a project that does
    // not stay takes back those it made, and only those.
    auto local = LocalSession();
    const std::set<std::string> transportsBefore =
        local ? local->TelnetTransportKeys() : std::set<std::string>();
    std::string name = fileName;
    auto loaded = factory->LoadDocumentFromFile(name, false, "", Self());
    auto project = std::dynamic_pointer_cast<CProject>(loaded);
    if (!loaded) problem = factory->LoadProblem();
    // A file whose first document is something else is no project: it does not stay either.
    if (loaded && !project) {
        problem = StoredFileName(fileName) + ": the file holds no project but " +
                  QuotedForMessage(loaded->InstanceName()) + " of class " +
                  QuotedForMessage(loaded->ClassName());
        factory->DestroyDocument(loaded);
    }
    if (!project && local) local->DestroyUnusedTelnetTransports(transportsBefore);
    return project;
}

// Null as soon as one link is absent: the application, its data communication object or a session
// named "Local".
std::shared_ptr<CLocalSession> CWorkspace::LocalSession() const {
    auto app = GetApplication();
    auto dataComm = app ? std::dynamic_pointer_cast<CDataComm>(app->DataComm()) : nullptr;
    return dataComm ? std::dynamic_pointer_cast<CLocalSession>(dataComm->FindSession("Local")) : nullptr;
}

bool CWorkspace::RemoveProject(const std::string& key) {
    auto factory = DocViewFactory();
    if (!factory) return false;
    // The key is looked up among the factory's documents, as in ActiveProject(), not among the
    // workspace's children.
    DocumentRef document = factory->Documents().Item(key);
    return factory->DestroyDocument(document);
}

bool CWorkspace::DestroyProject(const std::shared_ptr<CProject>& project) {
    auto factory = DocViewFactory();
    if (!factory) return false;
    return factory->DestroyDocument(project);
}

std::shared_ptr<CProject> CWorkspace::ActiveProject() const {
    if (!Store()) return nullptr;
    auto factory = DocViewFactory();
    if (!factory) return nullptr;
    try {
        const std::string key = vb::CStr(Store()->GetValue("ActiveProject"));
        // Only a key is stored, not a reference, so the key of a project that has left the
        // factory's documents gives null here instead of a dangling object.
        if (key.empty() || !factory->Documents().Contains(key)) return nullptr;
        return std::dynamic_pointer_cast<CProject>(factory->Documents().Item(key));
    } catch (const vb::VBError&) {
        return nullptr;
    }
}

// Null is allowed and means no active project. The key is stored before the notice goes out, so a
// receiver that asks ActiveProject() gets the new answer. CProject::Notify() compares the object
// sent with itself to set its own "Active", so a null turns it inactive.
void CWorkspace::SetActiveProject(const std::shared_ptr<CProject>& project) {
    if (Store()) Store()->SetValue("ActiveProject", vb::Variant(project ? project->Key() : std::string()));
    SendNotify(Self(), "ActiveProject", project ? vb::Variant(vb::ObjectRef(project)) : vb::Variant(vb::ObjectRef()));
}

// --- Notifications ---

void CWorkspace::Notify(const DocumentRef& sender, const std::string& name, const vb::Variant& value) {
    if (name == "Active") {
        if (std::dynamic_pointer_cast<CProject>(sender)) SetActiveProject(value.As<CProject>());
    } else if (name == "Online") {
        if (auto project = std::dynamic_pointer_cast<CProject>(sender)) {
            bool online = false;
            try {
                // A value that does not convert leaves online false and is handled like a project
                // going offline: no project is active afterwards.
                online = vb::CBool(value);
            } catch (const vb::VBError&) {
            }
            SetActiveProject(online ? project : nullptr);
        }
    } else if (name == "DestroyDocument") {
        auto project = value.As<CProject>();
        // Destroying a project that is not the active one leaves the active one in place.
        if (project && project == ActiveProject()) SetActiveProject(nullptr);
    }
}

// --- Lines ---

bool CWorkspace::Receive(const std::string& session, const std::string& transport, const std::string& address,
                         const std::string& message) {
    bool taken = false;
    for (const auto& child : Children()) {
        auto project = std::dynamic_pointer_cast<CProject>(child);
        // The loop does not stop at the first taker: with two online projects both are offered the
        // message, and the result is true if either takes it.
        if (project && project->Online() && project->Receive(session, transport, address, message)) taken = true;
    }
    return taken;
}

void CWorkspace::DisableLevelReporting() {
    for (const auto& child : Children()) {
        auto project = std::dynamic_pointer_cast<CProject>(child);
        if (!project || !project->Online()) continue;
        for (const auto& chainDocument : project->DeviceChains())
            if (auto chain = std::dynamic_pointer_cast<CDeviceChain>(chainDocument)) chain->DisableLevelReporting();
    }
}

bool CWorkspace::Send(const std::string& session, const std::string& transport, const std::string& address,
                      const std::string& message) {
    auto app = GetApplication();
    if (!app) return false;
    return app->Send(session, transport, address, message);
}

bool CWorkspace::Autoscan(const DocumentRef& transport) {
    bool created = false;
    if (!ActiveProject()) {
        SetActiveProject(CreateProject(""));
        created = true;
    }
    auto project = ActiveProject();
    bool result = false;
    if (project) {
        // Both are set before the scan starts. CProject hands them on to its chains, direction
        // first, and with "Synchronize" set its GoOnline() neither asks the user nor starts a
        // transfer of its own.
        project->SetDeviceValue("SynchronizeDirection", vb::Variant("Download"));
        project->SetDeviceValue("Synchronize", vb::Variant(true));
        result = project->Autoscan(transport);
    }
    // After a failure a project made just for this scan goes again, while one that was active
    // before stays. The end of the scan is announced here only on failure; after a success
    // CProject sends it when the last chain has reported.
    if (!result) {
        if (created) {
            if (auto active = ActiveProject()) RemoveProject(active->Key());
        }
        SendNotify(Self(), "AutoscanActive", vb::Variant(false));
    }
    return result;
}

void CWorkspace::StartCommandSequence(const std::string& sequence) {
    if (auto project = ActiveProject()) project->StartCommandSequence(sequence, 0, nullptr);
}

// Looks at the workspace's own attributes, then at each direct child's store; a child without a
// store counts as unchanged.
bool CWorkspace::Dirty() const {
    if (IAttributeStore::Dirty()) return true;
    for (const auto& child : Children()) {
        if (auto* store = child->AttributeStore(); store && store->Dirty()) return true;
    }
    return false;
}

// --- Files ---

bool CWorkspace::Save(CRecordFile& file) {
    // Load() and Compare() read the parts back in this same order, so a change here must be made
    // in both of them too.
    if (!IDocument::Save(file)) return false;
    if (!IAttributeStore::Save(file)) return false;
    try {
        WriteRecordText(file, kRecordTag, true);
        WriteRecordText(file, kRecordVersion, false);
        return true;
    } catch (const vb::VBError&) {
        return false;
    }
}

// The first text is consumed whether or not it is the tag. With "WORKSPACE" then "1.0" both are
// read; with any other first text the one after it stays unread. The line count rises by one in
// either case, unless reading throws.
void CWorkspace::ReadWorkspaceRecord(CRecordFile& file) {
    // The record adds nothing yet: its version is read past and not compared with anything.
    if (file.InputText() == kRecordTag) file.InputText();
    if (auto factory = DocViewFactory()) factory->Host().IncrementLineCount();
}

bool CWorkspace::Load(CRecordFile& file) {
    if (!IDocument::Load(file)) return false;
    if (!IAttributeStore::Load(file, false)) return false;
    try {
        ReadWorkspaceRecord(file);
    } catch (const vb::VBError&) {
        // What had been reached stands: the document and its attributes.
    }
    return true;
}

// As in Load(), a workspace record that cannot be read does not fail the comparison; only the
// document and attribute parts decide the result.
bool CWorkspace::Compare(CRecordFile& file) {
    if (!IDocument::Compare(file)) return false;
    if (!IAttributeStore::Compare(file)) return false;
    try {
        ReadWorkspaceRecord(file);
    } catch (const vb::VBError&) {
    }
    return true;
}

bool CWorkspace::Dump(CRecordFile& file) {
    file.PrintLine("");
    file.PrintLine("WORKSPACE v(1.0)");
    if (!IDocument::Dump(file)) return false;
    return IAttributeStore::Dump(file);
}

void CWorkspace::ResetCompare() {
    IAttributeStore::ResetCompare();
    IDocument::ResetCompare();
}

bool CWorkspace::Copy(const DocumentRef& source, std::int32_t mask) {
    if (!IDocument::Copy(source, mask)) return false;
    auto* store = source->AttributeStore();
    // A source without an attribute store gives false, although the document part has been copied
    // by then.
    return store && IAttributeStore::Copy(store, mask);
}
