/*
 * Runs the root document of the program: it holds the settings, the main window, the
 * communications root and the workspace, and passes notifications between the last two. A
 * notification listed in kMirrored is copied by Notify into the setting of the same name; the
 * store then raises DataChanged, and mIAttributeStore_DataChanged carries out the reaction, such
 * as opening the progress view. The Create with parameters builds the document and its store; the
 * one without connects the factory and shows the main window. DestroyApplication takes it all
 * down. mWorkspace is set and cleared through factory events, so it depends on ConnectFactory
 * having run.
 */
#include "app/CApplication.h"

#include "platform/runtime/Paths.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>

#include "app/ApplicationSettings.h"
#include "app/FDataComm.h"
#include "app/FMacroParameters.h"
#include "app/Global.h"
#include "app/ProgramVersion.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/CDocTemplate.h"
#include "framework/CDocViewFactory.h"
#include "framework/CViewTemplate.h"
#include "framework/ErrorBox.h"
#include "framework/IFrameworkDevice.h"
#include "framework/ILineEnds.h"
#include "framework/IMainWindow.h"
#include "framework/IView.h"
#include "framework/LenientValues.h"
#include "framework/MDebug.h"
#include "framework/MHTMLHelp.h"
#include "framework/ObjectWatch.h"
#include "pages/FPassword.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Files.h"
#include "platform/system/Folders.h"
#include "platform/system/Settings.h"
#include "platform/ui/Form.h"
#include "platform/xml/XmlDocument.h"

namespace {

const char* const kClass = "CApplication";
const char* const kProductName = "MixWeaver";
const char* const kSection = "Application";
const char* const kPhonebookFile = "mwphonbk.xml";

// The settings the notifications of the same name are mirrored into.
const std::array<const char*, 21> kMirrored = {
    "AutoscanActive", "AutoscanEnding", "AutoscanStatus", "AutoscanCaption", "AutoscanPortsCount",
    "AutoscanPortsPosition", "AutoscanDeviceChainsCount", "AutoscanDeviceChainsPosition", "AutoscanDevicesCount",
    "AutoscanDevicesPosition", "AutoscanDeviceCount", "AutoscanDevicePosition", "AutoscanCancel", "DSPLoad",
    "DSPLoadDevice", "DSPLoadVisible", "SendQueueCount", "WaitingForAck", "StatusText", "DiffActive", "DiffStatus",
};

// The document classes of the workspace side whose notifications go down into the communications side:
// the workspace, projects, chains and the device models. The chain's accessory documents are none of
// these, so what they send comes back down the workspace side.
const std::array<const char*, 11> kWorkspaceSideClasses = {
    "CWorkspace", "CProject", "CDeviceChain", "CDQ310", "CDQ3612", "CDQ5790",
    "CDQ5746", "CDQ5705", "CDQ5713", "CDQ5712", "CDQ5746e",
};

std::string TemplateClass(const DocumentRef& document) {
    // An empty string stands for a null document and for one without a template, so callers can
    // compare class names without checking first.
    if (!document) return {};
    auto docTemplate = document->Template();
    return docTemplate ? docTemplate->ClassName() : std::string();
}

// "True" or "False" in any case, or a number (0 False, any other True); any other text reads False.
bool AutoscanText(const std::string& text) {
    // " true " and "2" give true, "0" and "yes" give false. LoadPhonebook uses this for the
    // autoscan text of an entry.
    const std::string t = vb::Trim(text);
    if (vb::EqualsText(t, "True")) return true;
    double number = 0;
    if (vb::TryParseNumber(t, number)) return number != 0;
    return false;
}

// Each step of a reaction goes on when the one before it failed.
void Step(const char* procedure, const std::function<void()>& step) {
    // The step runs at once, before Step returns, so lambdas may capture the caller's locals by
    // reference. VBError is caught first to keep its own number in the log; other standard
    // exceptions are logged as errInvalidCall, and anything else goes through to the caller.
    try {
        step();
    } catch (const vb::VBError& e) {
        LogError(kClass, procedure, e.Number, e.Description);
    } catch (const std::exception& e) {
        LogError(kClass, procedure, vb::errInvalidCall, e.what());
    }
}

// The members that act on the workspace's devices and on the communications root say so in the log, and fail.
void LogUnavailable(const char* procedure, const std::string& what) {
    WriteLog(LogApplication, kClass, procedure, what + " is not available in this build.");
}

// The text of the first child element of that name; nothing when there is none.
std::optional<std::string> ChildText(const platform::XmlNode& parent, const char* name) {
    // Only direct children are looked at, and the first match wins. An element that is present but
    // empty gives an empty text rather than nothing; LoadPhonebook relies on the difference to
    // leave a field alone when its element is missing.
    for (const platform::XmlNode& child : parent.childNodes()) {
        if (child.nodeType() == platform::XmlNodeType::Element && child.nodeName() == name) return child.text();
    }
    return std::nullopt;
}

// The password settings are written by the application itself, protected; the persistence of the other
// settings must not see them.
class PasswordsHidden {
public:
    explicit PasswordsHidden(CDataSource* store) {
        if (!store) return;
        // Only attributes that are persistent at this moment are switched off and remembered, so
        // the destructor switches back on exactly those. As it works through a scope, the flags
        // also come back when the load or save inside it throws. A null store hides nothing.
        for (const auto& name : ApplicationPasswordSettings()) {
            if (auto attribute = store->GetAttribute(name); attribute && attribute->Persistant()) {
                attribute->SetPersistant(false);
                mHidden.push_back(attribute);
            }
        }
    }
    ~PasswordsHidden() {
        for (const auto& attribute : mHidden) attribute->SetPersistant(true);
    }
    PasswordsHidden(const PasswordsHidden&) = delete;
    PasswordsHidden& operator=(const PasswordsHidden&) = delete;

private:
    // Shared ownership keeps each attribute alive until its flag has been put back.
    std::vector<std::shared_ptr<CAttribute>> mHidden;
};

} // namespace

CApplication::CApplication() { ObjectWatchInit(kClass); }

// Shutdown goes through DestroyApplication (the main window's unload). What is left here must not rely on the
// tree or the settings store, which may be gone when the last reference goes at the end of the process.
CApplication::~CApplication() {
    if (IView* window = mMainFrame.Get()) window->Hide();
    mMainFrame = ViewHandle();
    mControlContainer.reset();
    ObjectWatchTerm(kClass);
}

IMainWindow* CApplication::MainWindow() const {
    // Casts across from the view to its main-window interface. The result is null when there is no
    // window or the view does not implement IMainWindow, so callers must test it.
    return dynamic_cast<IMainWindow*>(mMainFrame.Get());
}

QWidget* CApplication::DialogOwner() {
    return dynamic_cast<QWidget*>(mMainFrame.Get());
}

std::string CApplication::AttributeFolder() const {
    // Joining with an empty name adds the trailing separator: "/opt/app" becomes "/opt/app/".
    return (platform::ProgramFolder() / "").string();
}

bool CApplication::Flag(std::string_view name) { return AsBool(GetValue(name)); }

bool CApplication::ShowPresetQNag() { return Flag("PresetQNag"); }

void CApplication::SetShowPresetQNag(bool show) { SetControlValue("PresetQNag", show); }

bool CApplication::AutoscanCancel() { return Flag("AutoscanCancel"); }

bool CApplication::AutoscanEnding() { return Flag("AutoscanEnding"); }

void CApplication::SetUserMode(std::int32_t mode) {
    // The mode is kept even when no workspace exists; only a workspace present at this moment is
    // notified of it.
    mUserMode = mode;
    if (auto workspace = mWorkspace) workspace->SendNotify(workspace, "UserMode", vb::Long(mode));
}

// ---------------------------------------------------------------------------------------------------------
// Creation and shutdown

void CApplication::Create(const std::string& instanceName, const std::shared_ptr<CDocTemplate>& docTemplate,
                          const DocumentRef& parent, const std::shared_ptr<CDocViewFactory>& factory,
                          const DocumentRef& implementer, const std::string& key) {
    if (IsCreated()) return;
    (void)implementer;  // the application document is always its own implementer
    // Done before the base class creates the document, and only for a document without a parent.
    if (!parent) BecomeApplication();
    IDocument::Create(instanceName, docTemplate, parent, factory, {}, key);
    // The store comes before persistence, because loading writes the stored values into attributes
    // that must already exist.
    IAttributeStore::Create(this);
    IPersist::Create(this);
    IPersist_Load();
    // Without its data folder the program still runs: the phone book then reports what it cannot do.
    Step("IDocument_Create", [this] {
        std::string path;
        if (!ApplicationDataPathExists(path)) CreateApplicationDataPath(path);
    });
}

void CApplication::IAttributeStore_Create(IDocument* owner) {
    IAttributeStore::IAttributeStore_Create(owner);
    if (!CheckObject(Store())) return;
    // The attributes are created and set to their defaults before DataChanged is connected below.
    // Connected earlier, the handler could react to the defaults as if they were real changes.
    CreateAttributes();
    ResetAttributes();
    mStoreChanged = vb::Event<const std::string&, const vb::Variant&, const std::shared_ptr<CAttribute>&>::Scoped(
        DataChanged, [this](const std::string& name, const vb::Variant& value, const std::shared_ptr<CAttribute>&) {
            mIAttributeStore_DataChanged(name, value);
        });
}

void CApplication::CreateAttributes() {
    for (const ApplicationSetting& s : ApplicationSettings()) Add(s.Name, s.Default, s.Flags, s.Description);
}

void CApplication::ConnectFactory(const std::shared_ptr<CDocViewFactory>& factory) {
    // Held weakly: DestroyApplication has to lock it before use. A null factory is stored as well,
    // but then no events are connected, and mWorkspace would not follow the documents that are
    // created.
    mDocViewFactory = factory;
    if (!factory) return;
    mFactoryCreated = vb::Event<const DocumentRef&>::Scoped(
        factory->DocumentCreated, [this](const DocumentRef& d) { mDocViewFactory_DocumentCreated(d); });
    mFactoryDestroyed = vb::Event<const DocumentRef&>::Scoped(
        factory->DocumentDestroyed, [this](const DocumentRef& d) { mDocViewFactory_DocumentDestroyed(d); });
    mFactoryNotify = vb::Event<const DocumentRef&, const std::string&, const vb::Variant&>::Scoped(
        factory->DocumentNotify, [this](const DocumentRef& s, const std::string& n, const vb::Variant& v) {
            mDocViewFactory_DocumentNotify(s, n, v);
        });
}

void CApplication::Create() {
    if (mCreated) return;
    auto factory = DocViewFactory();
    // Connected before the window is shown, so that a workspace created from then on is caught by
    // mDocViewFactory_DocumentCreated.
    ConnectFactory(factory);
    mControlContainer = std::make_shared<FDataComm>();
    CheckObject(mControlContainer);
    try {
        // Without a factory the window is null and takes the same path as a failed ShowView: the
        // throw below ends in the log entry and leaves mCreated false.
        IView* window = factory ? factory->ShowView("FMainFrame2", Key(), "") : nullptr;
        mMainFrame = ViewHandle(window);
        CheckObject(window);
        if (!window) throw vb::VBError(1, "The main window could not be created.", kClass);
        window->Show("");
        IPersist_Load();
        // Set only after the window is shown and the settings are loaded. After a failure
        // DestroyApplication therefore returns at once, and Create may be called again.
        mCreated = true;
    } catch (const vb::VBError& e) {
        LogError(kClass, "Create()", e.Number, e.Description);
    }
}

void CApplication::DestroyApplication() {
    if (!mCreated) return;
    // The factory lets go of its root on the way; this object must outlive its own shutdown.
    vb::ObjectRef keep;
    try {
        // Throws bad_weak_ptr when no shared pointer owns this object; there is then no reference
        // to hold, and the shutdown goes on without one.
        keep = shared_from_this();
    } catch (const std::bad_weak_ptr&) {
    }
    CloseHelpWindows();
    // Saved while the tree, the store and the main window still stand, since the values and the
    // window's own settings are read from them.
    IPersist_Save();
    if (auto factory = mDocViewFactory.lock()) {
        // The factory events are still connected here, so the DocumentDestroyed handlers can clear
        // mWorkspace and mDataComm while the tree comes down. They are disconnected only
        // afterwards.
        if (auto root = factory->Root()) factory->DestroyDocument(root);
    }
    if (mControlContainer) mControlContainer->Unload();
    mControlContainer.reset();
    mFactoryCreated.Reset();
    mFactoryDestroyed.Reset();
    mFactoryNotify.Reset();
    mDocViewFactory.reset();
    WriteLog(LogApplication, kClass, "Destroy()", "***** Application terminating *****");
    WriteLog(LogApplication, "", "", "");
    // The log is closed after the last two entries; nothing in this method writes to it later.
    CloseLogFile();
    mCreated = false;
}

void CApplication::Destroy() {
    // The save reads the attributes and so has to come before the store is destroyed.
    IPersist_Save();
    IPersist::Destroy();
    // Disconnected first, so that changes made while the store is taken down no longer start
    // reactions such as opening or closing the progress view.
    mStoreChanged.Reset();
    IAttributeStore::Destroy();
    IDocument::Destroy();
    StopBeingApplication();
}

void CApplication::ResetCompare() {
    IAttributeStore::ResetCompare();
    IDocument::ResetCompare();
}

// ---------------------------------------------------------------------------------------------------------
// Persistence of the settings

void CApplication::IPersist_Load() {
    // Comments and revision are joined with a dash: "Release" and 7 would give "Release - 7".
    mVersion = ProgramVersion().Comments + " - " + std::to_string(ProgramVersion().Revision);
    {
        // The inner scope ends right after the base class's load, which puts the persistent flags
        // back before the passwords are read on their own below.
        PasswordsHidden hidden(Store().get());
        IPersist::IPersist_Load();
    }
    // A password stored in clear by an earlier version is read as it stands.
    for (const auto& name : ApplicationPasswordSettings()) {
        auto attribute = Store() ? Store()->GetAttribute(name) : nullptr;
        if (!attribute) continue;
        // One step per password: a value that cannot be read is logged, and the remaining ones are
        // still loaded. The attribute's default is handed over as the fallback.
        Step("IPersist_Load", [&] {
            attribute->SetValue(platform::GetProtectedSetting(kProductName, kSection, name,
                                                              vb::CStr(attribute->DefaultValue())));
        });
    }
}

void CApplication::IPersist_Save() {
    platform::SettingsBatch batch;  // settings, passwords and the window placement in one write
    {
        // As in the load, the ordinary save runs with the password attributes switched off, so it
        // does not write them in clear; the loop below writes them protected.
        PasswordsHidden hidden(Store().get());
        IPersist::IPersist_Save();
    }
    for (const auto& name : ApplicationPasswordSettings()) {
        auto attribute = Store() ? Store()->GetAttribute(name) : nullptr;
        if (!attribute) continue;
        Step("IPersist_Save",
             [&] { platform::SaveProtectedSetting(kProductName, kSection, name, vb::CStr(attribute->Value())); });
    }
    // The batch declared at the top is still open here, which is what brings the window's own save
    // into the same write. A window without IPersist is passed over.
    if (auto* window = dynamic_cast<IPersist*>(mMainFrame.Get())) window->Save();
}

// The settings are kept through IPersist_Load and IPersist_Save, so the record-file methods all
// answer false without touching the record.
bool CApplication::Load(CRecordFile&) { return false; }
bool CApplication::Save(CRecordFile&) { return false; }
bool CApplication::Dump(CRecordFile&) { return false; }
bool CApplication::Compare(CRecordFile&) { return false; }

// ---------------------------------------------------------------------------------------------------------
// Notifications

bool CApplication::IsWorkspaceSide(const DocumentRef& source) const {
    // A null source gives an empty class name and fails both tests, so it counts as not being on
    // the workspace side.
    const std::string c = TemplateClass(source);
    // Every device document counts, whatever its class: the device interface's framework share tells it.
    if (dynamic_cast<const IFrameworkDevice*>(source.get())) return true;
    return std::find(kWorkspaceSideClasses.begin(), kWorkspaceSideClasses.end(), c) != kWorkspaceSideClasses.end();
}

void CApplication::ChildNotify(const DocumentRef& sender, const std::string& name, const vb::Variant& value) {
    IDocument::ChildNotify(sender, name, value);
    // What comes from one side is handed to the other: a project's notification goes down to the
    // communications root, a CRS232Transport's goes to the workspace. The local copies keep the
    // receiver alive during the call even if the field is cleared meanwhile. With no receiver the
    // notification goes no further here.
    if (IsWorkspaceSide(sender)) {
        if (auto dataComm = mDataComm) dataComm->ParentNotify(sender, name, value);
    } else {
        if (auto workspace = mWorkspace) workspace->ParentNotify(sender, name, value);
    }
}

// The setting that follows the open state of a transport of the session "Local"; "" for any other source.
std::string CApplication::LocalTransportOnlineSetting(const DocumentRef& source) const {
    const std::string c = TemplateClass(source);
    // This test also covers a null source, whose class name is empty, so source can be used
    // without a check below.
    if (c != "CRS232Transport" && c != "CTelnetTransport") return {};
    auto session = source->Parent();
    if (!session || session->InstanceName() != "Local") return {};
    // The instance name selects the setting: an "Online" from "Comm #2" in the session "Local"
    // ends up in Comm2Online. A transport with another name falls through the loop and gives "".
    static const std::array<std::pair<const char*, const char*>, 5> kOnline = {{
        {"Comm #1", "Comm1Online"},
        {"Comm #2", "Comm2Online"},
        {"Comm #3", "Comm3Online"},
        {"Comm #4", "Comm4Online"},
        {"TCP/IP", "TCPIPOnline"},
    }};
    for (const auto& [transport, setting] : kOnline)
        if (source->InstanceName() == transport) return setting;
    return {};
}

void CApplication::Notify(const DocumentRef& sender, const std::string& name, const vb::Variant& value) {
    if (std::find(kMirrored.begin(), kMirrored.end(), name) != kMirrored.end()) {
        // The sender is remembered before the value is set, because ViewGotFocus compares it with
        // the document whose page is shown to decide whether the load still belongs to it.
        if (name == "DSPLoadDevice") mDSPLoadSource = sender;
        // Setting the value is also what starts the reactions: the store raises DataChanged, and
        // mIAttributeStore_DataChanged acts on names such as AutoscanActive and WaitingForAck.
        SetControlValue(name, value);
    } else if (name == "Online") {
        const std::string setting = LocalTransportOnlineSetting(sender);
        if (!setting.empty()) SetControlValue(setting, value);
    } else if (name == "ViewGotFocus") {
        // The status bar names the device of the page shown: the page of another document leaves the last
        // device's load behind (a DQ57xx page asks its own device for its load as it shows).
        if (mDSPLoadSource.lock() != sender && !vb::CStr(GetValue("DSPLoadDevice")).empty()) {
            // Example: device A has reported its load and a page of device B gets the focus. The
            // source differs and the device name is not empty, so load and name are cleared. If
            // the focus returns to a page of A, the two are equal and the values stay.
            mDSPLoadSource.reset();
            SetControlValue("DSPLoad", vb::Integer(0));
            SetControlValue("DSPLoadDevice", std::string());
        }
        IAttributeStore* store = sender ? sender->AttributeStore() : nullptr;
        // From here ModalStatusText shows the StatusText of the focused document. A sender without
        // an attribute store drops the previous link, so the text of the page shown before does
        // not linger.
        if (store)
            LinkAttribute("ModalStatusText", "StatusText", store);
        else
            LinkAttribute("ModalStatusText", "", nullptr);
    } else if (name == "ViewLostFocus") {
        LinkAttribute("ModalStatusText", "", nullptr);
    }
}

void CApplication::LinkAttribute(const std::string& ownName, const std::string& sourceName,
                                 IAttributeStore* sourceStore) {
    // Stays null when the name is empty, the store is missing or the attribute is not found.
    // SetRemote is called all the same, and with null it takes the existing link away.
    std::shared_ptr<CAttribute> source;
    if (!sourceName.empty() && sourceStore && sourceStore->Store())
        source = sourceStore->Store()->GetAttribute(sourceName);
    if (!Store()) return;
    if (auto own = Store()->GetAttribute(ownName)) own->SetRemote(source);
}

void CApplication::mIAttributeStore_DataChanged(const std::string& name, const vb::Variant& value) {
    const char* const proc = "mIAttributeStore_DataChanged";
    if (name == "AutoscanActive") {
        if (AsBool(value)) {
            // A new scan starts from known values: each count is 1 and each position 0, and an
            // earlier cancel is withdrawn. The caption is reset as well, so a caller that wants
            // its own must set it after AutoscanActive, as Autoscan does.
            const std::pair<const char*, vb::Variant> reset[] = {
                {"AutoscanStatus", std::string()},       {"AutoscanCaption", "Synchronizing..."},
                {"AutoscanActive", true},                {"AutoscanEnding", false},
                {"AutoscanPortsCount", vb::Integer(1)},  {"AutoscanPortsPosition", vb::Integer(0)},
                {"AutoscanDeviceChainsCount", vb::Integer(1)}, {"AutoscanDeviceChainsPosition", vb::Integer(0)},
                {"AutoscanDevicesCount", vb::Integer(1)}, {"AutoscanDevicesPosition", vb::Integer(0)},
                {"AutoscanDeviceCount", vb::Integer(1)}, {"AutoscanDevicePosition", vb::Integer(0)},
                {"AutoscanCancel", false},
            };
            for (const auto& setting : reset) Step(proc, [&] { SetControlValue(setting.first, setting.second); });
            // Shown after the reset, so the view opens on the fresh values and not on those of the
            // previous scan.
            Step(proc, [this] {
                if (auto factory = DocViewFactory())
                    if (IView* view = factory->ShowView("FSynchronizeStatus", Key(), "")) view->Show("");
            });
        } else {
            Step(proc, [this] {
                auto factory = DocViewFactory();
                if (!factory) return;
                // The view is looked up first, so nothing is destroyed when it is not open. The
                // class name comes from the view's own template, with the fixed name as the
                // fallback.
                if (IView* view = factory->FindView("FSynchronizeStatus", Key())) {
                    auto viewTemplate = view->Template();
                    factory->DestroyView(viewTemplate ? viewTemplate->ClassName() : "FSynchronizeStatus",
                                         Implementer());
                }
            });
        }
    } else if (name == "AutoscanDevicePosition") {
        Step(proc, [this] {
            // The end is reached when count <= position holds on all three levels. With 2 chains,
            // 3 devices and 1 step, the positions must be at least 2, 3 and 1. Only a change of
            // AutoscanDevicePosition runs this test, so the two outer positions must already be up
            // to date when it arrives. The port position is not part of it.
            auto reached = [this](const char* count, const char* position) {
                return vb::CLng(GetValue(count)) <= vb::CLng(GetValue(position));
            };
            if (reached("AutoscanDeviceCount", "AutoscanDevicePosition") &&
                reached("AutoscanDevicesCount", "AutoscanDevicesPosition") &&
                reached("AutoscanDeviceChainsCount", "AutoscanDeviceChainsPosition"))
                SendNotify(Implementer(), "AutoscanEnding", true);
        });
    } else if (name == "WaitingForAck") {
        // WaitingForAckText is derived here and is not mirrored from a notification, so the text
        // follows the flag whoever sets it.
        Step(proc, [&] { SetControlValue("WaitingForAckText", std::string(AsBool(value) ? "Waiting" : "Ready")); });
    } else if (name == "AutoscanCancel") {
        // A cancel also ends the wait for an acknowledgement; that change comes back through this
        // handler and sets the text to "Ready".
        if (AsBool(value)) Step(proc, [this] { SetControlValue("WaitingForAck", false); });
    } else if (name == "CommNPort") {
        Step(proc, [&] { SendNotify(Implementer(), "CommNPort", value); });
    }
}

void CApplication::mDocViewFactory_DocumentCreated(const DocumentRef& document) {
    // This is where mWorkspace gets its value, for a workspace made by CreateWorkspace as well as
    // for one loaded from a file.
    if (TemplateClass(document) == "CWorkspace") mWorkspace = document;
}

void CApplication::mDocViewFactory_DocumentDestroyed(const DocumentRef& document) {
    const std::string c = TemplateClass(document);
    // The identity is compared too, so the end of another workspace document does not clear the
    // current one.
    if (c == "CWorkspace" && document == mWorkspace) mWorkspace.reset();
    if (c == "CProject") {
        // The devices of the project go with it, so the load and the name of the last reporting
        // device are cleared.
        SetControlValue("DSPLoad", vb::Integer(0));
        SetControlValue("DSPLoadDevice", std::string());
    }
    // A communications root destroyed with the tree must not be passed notifications afterwards.
    if (document && document == mDataComm) mDataComm.reset();
}

void CApplication::mDocViewFactory_DocumentNotify(const DocumentRef& source, const std::string& name,
                                                  const vb::Variant& value) {
    // Only the loss of focus is passed on to the main window; other names end here.
    if (name != "ViewLostFocus") return;
    if (IView* window = mMainFrame.Get()) window->Update(source, name, value);
}

// ---------------------------------------------------------------------------------------------------------
// The communications root and the workspace

void CApplication::CreateDataComm() {
    if (mDataComm) return;
    auto factory = DocViewFactory();
    if (!factory) return;
    // The root is kept from the return value, unlike the workspace, which is taken from the
    // factory's event. A null result leaves mDataComm empty, and ScanCommPorts tests for that.
    mDataComm = factory->CreateDocument("Data Comm", "CDataComm", factory->Root(), "");
}

void CApplication::DestroyDataComm() {
    if (!mDataComm) return;
    DocumentRef dataComm = mDataComm;
    // Cleared before the document is destroyed, so ChildNotify no longer passes notifications to
    // it while it is being taken down. The local reference keeps it alive until the factory is
    // done.
    mDataComm.reset();
    if (auto factory = DocViewFactory()) factory->DestroyDocument(dataComm);
}

void CApplication::CreateWorkspace() {
    if (mWorkspace) return;
    auto factory = DocViewFactory();
    if (!factory) return;
    // The result is not needed: mDocViewFactory_DocumentCreated stores the document in mWorkspace
    // during this call.
    factory->CreateDocument(std::string(), "CWorkspace", factory->Root(), "");
}

void CApplication::DestroyWorkspace() {
    // A copy: the factory's DocumentDestroyed clears the field while the factory still uses the argument.
    DocumentRef workspace = mWorkspace;
    if (!workspace) return;
    if (auto factory = DocViewFactory()) factory->DestroyDocument(workspace);
}

// Nothing may keep a transport across a scan except by its name: the old root goes with all it holds.
bool CApplication::ScanCommPorts(bool quiet) {
    DestroyDataComm();
    CreateDataComm();
    if (!mDataComm) return false;
    // The local reference keeps the root, and with it the creator pointer below, valid during
    // CreateTransports even if the field is cleared on the way.
    DocumentRef dataComm = mDataComm;
    auto* creator = dynamic_cast<ITransportCreator*>(dataComm.get());
    if (!creator) {
        LogUnavailable("ScanCommPorts()", "Creating the transports of the communications root");
        return false;
    }
    return creator->CreateTransports(quiet);
}

bool CApplication::WorkspaceAutoscan(const DocumentRef& transport) {
    // The cast gives null both for a missing workspace and for one without the interface; each
    // case is logged and counts as not started.
    auto* workspace = dynamic_cast<IWorkspaceAutoscan*>(mWorkspace.get());
    if (!workspace) {
        LogUnavailable("Autoscan()", "The workspace's autoscan");
        return false;
    }
    return workspace->Autoscan(transport);
}

bool CApplication::Autoscan(const DocumentRef& transport) {
    // Set first, because the reaction to this change resets the caption to "Synchronizing..." and
    // clears AutoscanCancel. The caption and status set afterwards therefore stay.
    SetControlValue("AutoscanActive", true);
    SetControlValue("AutoscanCaption", "Autoscanning...");
    bool ports = true;
    // With a given transport the ports are not scanned again: ScanCommPorts destroys the old
    // communications root, and the transport belongs to that tree.
    if (!transport) {
        SetControlValue("AutoscanStatus", "Checking ports.");
        ports = ScanCommPorts(true);
    }
    SetControlValue("AutoscanStatus", "Creating Workspace.");
    // The cancel flag is read after the port scan, the first point at which a cancel made during
    // that scan can take effect.
    if (!AutoscanCancel() && ports) {
        CreateWorkspace();
        const bool started = mWorkspace && WorkspaceAutoscan(transport);
        // The scan has ended, whichever way: a progress view left open would disable the main window with
        // nothing left to close it (a chain that found no device, or one that downloaded nothing, sends no
        // end of its own).
        SetControlValue("AutoscanActive", false);
        return started;
    }
    // Reached when the scan was cancelled or the ports failed; the progress view is closed here
    // too. The result tells only about the ports, so a cancel after a good port scan returns true
    // although no workspace scan was started.
    SetControlValue("AutoscanActive", false);
    return ports;
}

// An error anywhere below makes the line count as not taken.
bool CApplication::Send(const std::string& session, const std::string& transport, const std::string& address,
                        const std::string& message) {
    // Lines to the devices go down through the communications root, and their replies come up
    // through Receive to the workspace. A missing root, or one without the interface, also means
    // not taken.
    auto* end = dynamic_cast<ICommandLineEnd*>(mDataComm.get());
    if (!end) return false;
    try {
        return end->Send(session, transport, address, message);
    } catch (const vb::VBError& e) {
        LogError(kClass, "Send()", e.Number, e.Description);
    } catch (const std::exception& e) {
        LogError(kClass, "Send()", vb::errInvalidCall, e.what());
    }
    return false;
}

bool CApplication::Receive(const std::string& session, const std::string& transport, const std::string& address,
                           const std::string& message) {
    // The counterpart of Send with the workspace as the receiver; without one the reply is
    // reported as not taken.
    auto* end = dynamic_cast<IReplyLineEnd*>(mWorkspace.get());
    if (!end) return false;
    try {
        return end->Receive(session, transport, address, message);
    } catch (const vb::VBError& e) {
        LogError(kClass, "Receive()", e.Number, e.Description);
    } catch (const std::exception& e) {
        LogError(kClass, "Receive()", vb::errInvalidCall, e.what());
    }
    return false;
}

void CApplication::DisableLevelReporting() {
    if (auto* workspace = dynamic_cast<ILevelReporting*>(mWorkspace.get())) workspace->DisableLevelReporting();
}

bool CApplication::LoadWorkspace(const std::string& fileName) {
    LockUI(true);
    // The old workspace goes before the file is read, so a failed load leaves no workspace at all.
    // The new one reaches mWorkspace through the factory's DocumentCreated event.
    DestroyWorkspace();
    DocumentRef loaded;
    if (auto factory = DocViewFactory()) {
        std::string name = fileName;
        loaded = factory->LoadDocumentFromFile(name, false, "", Implementer());
    }
    LockUI(false);
    return loaded != nullptr;
}

bool CApplication::SaveWorkspace(std::string& fileName) {
    DocumentRef workspace = mWorkspace;
    auto factory = DocViewFactory();
    if (!workspace || !factory) return false;
    // An empty name falls back to the file the workspace already has, and the caller gets that
    // name back through the reference. A workspace that has no file name yet makes the call fail,
    // and the caller has to ask for one.
    if (fileName.empty()) fileName = workspace->FileName();
    if (fileName.empty()) return false;
    return factory->SaveDocumentToFile(workspace, fileName);
}

bool CApplication::SaveAsWorkspace(std::string& fileName) {
    DocumentRef workspace = mWorkspace;
    auto factory = DocViewFactory();
    if (!workspace || !factory) return false;
    if (fileName.empty()) fileName = workspace->FileName();
    if (fileName.empty()) return false;
    return factory->SaveAsDocumentToFile(workspace, fileName);
}

bool CApplication::DumpWorkspace(const std::string& fileName) {
    DocumentRef workspace = mWorkspace;
    auto factory = DocViewFactory();
    if (!workspace || !factory) return false;
    // The name is used as given; unlike the two save methods, there is no fallback to the
    // workspace's own file name.
    return factory->DumpDocumentToFile(workspace, fileName);
}

void CApplication::TestDocs() {
    LogUnavailable("TestDocs()", "The sample tree");
}

std::string CApplication::SelectOpenFile(const std::string& title, const std::string& fileName,
                                         const std::string& filter) {
    if (IMainWindow* window = MainWindow()) return window->SelectOpenFile(title, fileName, filter);
    return {};
}

std::string CApplication::SelectSaveFile(const std::string& title, const std::string& fileName,
                                         const std::string& filter) {
    if (IMainWindow* window = MainWindow()) return window->SelectSaveFile(title, fileName, filter);
    return {};
}

bool CApplication::LockUI(bool lock) {
    if (IMainWindow* window = MainWindow()) return window->LockUI(lock);
    return false;
}

void CApplication::ShowHelp(const std::string& topic) { ::ShowHelp(topic); }

std::string CApplication::AskPassword(const std::string& caption, const std::string& prompt, std::string& password) {
    auto* dialog = new FPassword();
    if (!CheckObject(dialog)) return {};
    platform::Load(*dialog);
    dialog->SetCaption(caption);
    if (!prompt.empty()) dialog->SetText(prompt);
    // Modal, so the call returns only when the dialog has been closed, and the answers below are
    // final.
    dialog->Show(platform::vbModal, DialogOwner());
    // Result and password are copied out before the form is unloaded. The password is handed over
    // whatever the result says, so the caller has to look at the returned text first.
    const std::string result = dialog->Result();
    password = dialog->Password();
    if (dialog->Loaded()) platform::Unload(*dialog);
    return result;
}

void CApplication::EditMacroParameters(const platform::XmlNode& macro) {
    auto* dialog = new FMacroParameters();
    dialog->Setmacro(macro);
    dialog->Show(platform::vbModal, dynamic_cast<QWidget*>(mMainFrame.Get()));
    platform::Unload(*dialog);
}

// ---------------------------------------------------------------------------------------------------------
// The phone book and the application-data folder

// The user's application-data folder, "" when it is not known. A relative folder counts as unknown: it
// would depend on whatever the current folder happens to be.
std::string CApplication::GetAppDataFolder() const {
    const std::filesystem::path folder = platform::AppDataFolder();
    // The result is the parent of the program's own data folder: for "/home/data/app" it is
    // "/home/data". The two methods below only test whether it is empty and then use the full
    // folder.
    if (folder.empty() || !folder.is_absolute() || !folder.has_parent_path()) return {};
    return folder.parent_path().string();
}

bool CApplication::ApplicationDataPathExists(std::string& path) {
    path.clear();
    if (GetAppDataFolder().empty()) return false;
    // Filled in even when the folder does not exist. An empty path after the call thus means an
    // unknown location, and a filled one with false means a known folder still to be made.
    path = platform::AppDataFolder().string();
    return platform::FolderExists(path);
}

bool CApplication::CreateApplicationDataPath(std::string& path) {
    path.clear();
    // An unknown location is an ordinary false with an empty path, while a known folder that
    // cannot be made throws. PhonebookFileName turns the two cases into different messages.
    if (GetAppDataFolder().empty()) return false;
    path = platform::AppDataFolder().string();
    if (!platform::CreateFolder(path))
        throw vb::VBError(vb::errPathNotFound, "The folder " + path + " cannot be created.", kClass);
    return true;
}

// The file's full name, made sure of its folder; "" with the reason when there is no folder to keep it in.
std::string CApplication::PhonebookFileName(std::string& errorText) {
    std::string folder;
    try {
        // Creates the folder when it is missing, so even asking for the name, as
        // PhonebookFileExists does, can create it.
        if (!ApplicationDataPathExists(folder)) CreateApplicationDataPath(folder);
    } catch (const vb::VBError& e) {
        errorText = e.Description;
        return {};
    }
    if (folder.empty()) {
        errorText = "The application-data folder is not known: the phonebook is kept in memory only.";
        return {};
    }
    return (std::filesystem::path(folder) / kPhonebookFile).string();
}

bool CApplication::LoadPhonebook(std::string& errorText) {
    const std::string fileName = PhonebookFileName(errorText);
    if (fileName.empty()) return false;
    platform::XmlDocument document;
    document.setMaxFileSize(kPhonebookFileSizeLimit);
    if (!document.load(fileName)) {
        // A missing file gets its own message, as it has no position to report; any other failure
        // is described by line, position and reason.
        const platform::XmlParseError& error = document.parseError();
        if (error.errorCode == platform::kXmlFileNotFound) {
            errorText = "Error loading phonebook file: " + fileName;
        } else {
            errorText = "Error parsing file at line " + std::to_string(error.line) + ", position " +
                        std::to_string(error.linepos) + ": " + "\r" + error.reason;
        }
        return false;
    }
    platform::XmlNode root;
    // Walks the top-level nodes and passes over comments and the like. The loop does not stop at a
    // match, so the last phonebook element would count.
    for (const platform::XmlNode& child : document.childNodes()) {
        if (child.nodeType() == platform::XmlNodeType::Element && child.nodeName() == "phonebook") root = child;
    }
    if (!root) {
        errorText = "Error loading phonebook file: " + fileName + " holds no phonebook.";
        return false;
    }

    // Cleared only once the file has been read and its root found. Each failure above leaves the
    // phone book in memory as it was.
    mPhonebook.Clear();
    for (const platform::XmlNode& node : root.childNodes()) {
        if (node.nodeType() != platform::XmlNodeType::Element || node.nodeName() != "entry") continue;
        auto entry = std::make_shared<CPhonebookEntry>();
        // A missing element leaves the field at the default of CPhonebookEntry, so entries with
        // fewer elements still load.
        if (auto text = ChildText(node, "name")) entry->Name = *text;
        if (auto text = ChildText(node, "hostname")) entry->Hostname = *text;
        if (auto text = ChildText(node, "port")) entry->port = *text;
        if (auto text = ChildText(node, "autoscan")) entry->Autoscan = AutoscanText(*text);
        // The key is taken after the fields have been filled in, so it can depend on them.
        mPhonebook.Add(entry, entry->Key());
    }
    return true;
}

bool CApplication::PhonebookFileExists() {
    std::string ignored;
    const std::string fileName = PhonebookFileName(ignored);
    // With the error_code form a failed check does not throw; it reads as "does not exist".
    std::error_code error;
    return !fileName.empty() && std::filesystem::exists(vb::ToPath(fileName), error);
}

bool CApplication::SavePhonebook(std::string& errorText) {
    try {
        const std::string fileName = PhonebookFileName(errorText);
        if (fileName.empty()) return false;
        platform::XmlDocument document;
        platform::XmlNode root = document.createElement("phonebook");
        document.appendChild(root);
        for (const auto& entry : mPhonebook.Items()) {
            // The text nodes carry the line breaks and tabs of the file: one tab before an entry,
            // two before each of its values. LoadPhonebook passes over them, since it looks at
            // elements only.
            root.appendChild(document.createTextNode("\r\n\t"));
            platform::XmlNode element = root.appendChild(document.createElement("entry"));
            // The four names must stay the same as those LoadPhonebook looks for, or the values
            // are not read back.
            const std::pair<const char*, std::string> values[] = {
                {"name", entry->Name},
                {"hostname", entry->Hostname},
                {"port", entry->port},
                {"autoscan", vb::BooleanText(entry->Autoscan)},
            };
            for (const auto& [tag, text] : values) {
                element.appendChild(document.createTextNode("\r\n\t\t"));
                platform::XmlNode value = element.appendChild(document.createElement(tag));
                value.setText(text);
            }
            element.appendChild(document.createTextNode("\r\n\t"));
        }
        root.appendChild(document.createTextNode("\r\n"));
        document.save(fileName);
        return true;
    } catch (const vb::VBError& e) {
        errorText = e.Description;
        return false;
    }
}

void CApplication::ImportTCPIPSettings() {
    // Turns the single TCP/IP connection of the settings into a phone book entry named "Current".
    // The last line clears TCPIPEnable, so a later call returns here unless the setting is
    // switched on again.
    if (!Flag("TCPIPEnable")) return;
    auto entry = std::make_shared<CPhonebookEntry>();
    entry->Autoscan = true;
    entry->Hostname = vb::CStr(GetValue("TCPIPHost"));
    entry->port = vb::CStr(GetValue("TCPIPPort"));
    entry->Name = "Current";
    mPhonebook.Add(entry, entry->Key());
    std::string ignored;
    SavePhonebook(ignored);
    SetDeviceValue("TCPIPEnable", false);
}
