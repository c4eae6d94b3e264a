// The device chain as a document: its attributes, files, lines and state.

#include "project/CDeviceChain.h"

#include "comm/CDataComm.h"
#include "comm/IDevice.h"
#include "comm/ISession.h"
#include "comm/ITcpIpTransport.h"
#include "comm/ITransport.h"
#include "framework/CAttribute.h"
#include "framework/CDocViewFactory.h"
#include "framework/CRecordFile.h"
#include "framework/DocumentRecords.h"
#include "framework/Global.h"
#include "framework/IApplication.h"
#include "framework/IControlHost.h"
#include "framework/IFrameworkHost.h"
#include "framework/MDebug.h"
#include "framework/ObjectWatch.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Timer.h"
#include "project/CProject.h"
#include "project/ChainTables.h"

namespace {

// Sets up, tears down, saves and loads a device chain, and gives its other code access to
// children, transport and state. Session and transport are held twice: as fields, which Send and
// TransportObject use to name the line, and as attributes, which the store saves and whose changes
// come back through DataChanged. Create must run first, since it subscribes to the factory, makes
// the timers and fills those fields; Destroy undoes this in turn. Save and Load go through the
// document part, the attributes and then the chain's own record, and that order has to match on
// both sides.
const char* const kRecordTag = "DEVICECHAIN";
const char* const kRecordVersion = "1.0";

// The serial port of a transport name "Comm #7": the number after the first character of its second word;
// 0 when there is none.
int SerialPortOf(const std::string& transport) {
    // For "Comm #7" the blank is at index 4, the word becomes "#7", and Val reads "7". "Comm"
    // without a blank, or a second word of one character, gives 0.
    const auto blank = transport.find(' ');
    if (blank == std::string::npos) return 0;
    std::string word = transport.substr(blank + 1);
    word = word.substr(0, word.find(' '));
    if (word.size() < 2) return 0;
    try {
        return static_cast<int>(vb::Val(word.substr(1)));
    } catch (const vb::VBError&) {
        return 0;
    }
}

// What field 4 of the record holds: TCP/IP transports are made again from the host and port attributes,
// and the extra serial port above 4 is one setting of the application, so such a chain names "Comm #1".
std::string SavedTransport(const std::string& transport) {
    // "Comm #7" is written as "Comm #1", while "Comm #4" is written unchanged. The real port is
    // not lost: Load takes it from the "Transport" attribute.
    if (vb::StartsWith(transport, "TCP/IP")) return "TCP/IP";
    if (vb::StartsWith(transport, "Comm") && SerialPortOf(transport) >= 5) return "Comm #1";
    return transport;
}

} // namespace

const std::vector<std::string>& CDeviceChain::DeviceFoundFlagKeys() {
    // The list is built once, on the first call, and later calls return the same vector, so
    // callers may keep the reference. The loops must run as those in CreateAttributes do, because
    // the keys promise the order of the attributes.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> out;
        for (const auto& range : chaintables::kAddressRanges) {
            for (int id = 0; id < range.Count; ++id) out.push_back(chaintables::FoundFlagKey(range.Letter, id));
        }
        return out;
    }();
    return keys;
}

CDeviceChain::CDeviceChain() { ObjectWatchInit(kClass); }
CDeviceChain::~CDeviceChain() { ObjectWatchTerm(kClass); }

// Needs a chain that a shared_ptr already owns, so it cannot be used in the constructor or
// destructor, where shared_from_this throws.
DocumentRef CDeviceChain::Self() { return std::dynamic_pointer_cast<IDocument>(shared_from_this()); }

void CDeviceChain::Log(const std::string& procedure, const std::string& message) {
    mProcedure = procedure;
    WriteLog(LogDeviceChain, kClass, procedure, message);
}

bool CDeviceChain::Flag(std::string_view name) {
    try {
        // An empty or null value counts as False, and so does one that CBool cannot convert, so
        // callers need no error handling of their own.
        vb::Variant value = GetValue(name);
        return !value.IsEmpty() && !value.IsNull() && vb::CBool(value);
    } catch (const vb::VBError&) {
        return false;
    }
}

// --- Life cycle ---

void CDeviceChain::Create(const std::string& instanceName, const std::shared_ptr<CDocTemplate>& docTemplate,
                          const DocumentRef& parent, const std::shared_ptr<CDocViewFactory>& factory,
                          const DocumentRef&, const std::string& key) {
    // A second call changes nothing, which keeps the event subscriptions and the timers from being
    // made twice.
    if (IsCreated()) return;
    IDocument::Create(instanceName, docTemplate, parent, factory, {}, key);
    IAttributeStore::Create(this);
    // Held as a weak pointer, so the chain does not keep the factory alive.
    mDocViewFactory = factory;
    if (factory) {
        mFactoryCreated = vb::Event<const DocumentRef&>::Scoped(
            factory->DocumentCreated, [this](const DocumentRef& d) { mDocViewFactory_DocumentCreated(d); });
        mFactoryDestroyed = vb::Event<const DocumentRef&>::Scoped(
            factory->DocumentDestroyed, [this](const DocumentRef& d) { mDocViewFactory_DocumentDestroyed(d); });
    }
    // The timers have a key of their own: a chain loaded from a file gets new document keys later.
    mTimerKey = NewKey();
    // Without an application or a control host the chain is still created, but both timer pointers
    // stay null, so code that uses them has to test them first. An error while adding a timer is
    // logged and does not stop the creation either.
    if (auto app = GetApplication(); app && app->ControlContainer()) {
        try {
            mAutoscanTimer = app->ControlContainer()->AddTimer("AS" + mTimerKey);
            // Switched off before the interval is set, so the timer does not run until a scan
            // starts it.
            mAutoscanTimer->SetEnabled(false);
            mAutoscanTimer->SetInterval(kDeviceFindingQuietMs);
            mAutoscanTick = vb::Event<>::Scoped(mAutoscanTimer->Tick, [this] { mAutoscanTimer_Timer(); });
            mCommandSequenceTimer = app->ControlContainer()->AddTimer("CS" + mTimerKey);
            mCommandSequenceTimer->SetEnabled(false);
            mCommandSequenceTimer->SetInterval(3000);
            mCommandSequenceTick = vb::Event<>::Scoped(mCommandSequenceTimer->Tick, [this] {
                // The tick turns its own timer off, so each start gives a single period of 3000
                // ms.
                if (mCommandSequenceTimer) mCommandSequenceTimer->SetEnabled(false);
            });
        } catch (const vb::VBError& e) {
            LogError(kClass, "IDocument_Create()", e.Number, e.Description);
        }
    }
    // The attributes already have these two values as defaults; the calls are needed for mSession
    // and mTransport, which would otherwise not be set here, and TransportObject looks the
    // transport up by them.
    SetSession("Local");
    SetTransport("Comm #1");
}

void CDeviceChain::IAttributeStore_Create(IDocument* owner) {
    // An existing store is kept, so the attributes are added and the change handler is connected
    // only once.
    if (Store()) return;
    IAttributeStore::IAttributeStore_Create(owner);
    if (!Store()) return;
    // Connected before the attributes are added and reset, so that a change raised by the steps
    // below already reaches the chain's handler.
    mStoreChanged = vb::Event<const std::string&, const vb::Variant&, const std::shared_ptr<CAttribute>&>::Scoped(
        DataChanged, [this](const std::string& name, const vb::Variant&, const std::shared_ptr<CAttribute>& attribute) {
            mIAttributeStore_DataChanged(name, attribute);
        });
    CreateAttributes();
    ResetAttributes();
    SetDeviceValue("Online", vb::Variant(false));
}

void CDeviceChain::CreateAttributes() {
    // The flags decide what happens to a value later: kSaved marks what belongs in a project file,
    // kNotCompared what a comparison leaves out, and 0 sets neither. State such as "Online" is
    // therefore not marked for saving, while "TCPIPHost" and "TCPIPPort" must be, since Load makes
    // the TCP/IP transport from them.
    const auto saved = CAttribute::kSaved;
    const auto notCompared = CAttribute::kNotCompared;
    Add("Name", vb::Variant("My Name"), saved, "");
    Add("Online", vb::Variant(false), 0, "");
    Add("Offline", vb::Variant(true), 0, "");
    Add("ProjectOnline", vb::Variant(false), 0, "");
    Add("Description", vb::Variant(""), saved, "");
    Add("Errors", vb::Variant(""), 0, "0");
    Add("Synchronize", vb::Variant(false), notCompared, "");
    Add("SynchronizeDirection", vb::Variant("Download"), notCompared, "");
    Add("ForceOnline", vb::Variant(false), notCompared, "");
    Add("Transport", vb::Variant("Comm #1"), saved, "");
    Add("Session", vb::Variant("Local"), saved, "");
    Add("TCPIPHost", vb::Variant("127.0.0.1"), saved, "");
    Add("TCPIPPort", vb::Variant("10001"), saved, "");
    for (const auto& range : chaintables::kAddressRanges) {
        for (int id = 0; id < range.Count; ++id) {
            Add(chaintables::FoundFlagKey(range.Letter, id), vb::Variant(false), notCompared,
                std::string("Device ") + range.Letter + chaintables::TwoDigits(id) + " Found");
        }
    }
}

void CDeviceChain::Destroy() {
    // The names have to be put together exactly as in Create, prefix plus mTimerKey, or the host
    // would not find the controls. Each removal has its own try, so a failure for "AS" does not
    // keep "CS" from being removed.
    if (auto app = GetApplication(); app && app->ControlContainer() && !mTimerKey.empty()) {
        for (const char* prefix : {"AS", "CS"}) {
            try {
                app->ControlContainer()->RemoveControl(prefix + mTimerKey);
            } catch (const vb::VBError&) {
                // Not hosted (the host went first): nothing to remove.
            }
        }
    }
    // The handlers capture this chain, so each tick subscription is dropped before the timer it
    // listens to is released.
    mCommandSequenceTick = {};
    mRestoreWaitTick = {};
    mRestoreWait.reset();
    mAutoscanTick = {};
    mAutoscanTimer.reset();
    mCommandSequenceTimer.reset();
    mFactoryCreated = {};
    mFactoryDestroyed = {};
    mDocViewFactory.reset();
    // Dropped before the store is destroyed, so that changes during the teardown no longer reach
    // the chain's handler.
    mStoreChanged = {};
    IAttributeStore::Destroy();
    IDocument::Destroy();
}

// --- Devices and state ---

std::shared_ptr<IDevice> CDeviceChain::Device(const std::string& key) const {
    // The chain's children include accessory documents; for these the cast fails and the result is
    // null, so a caller that walks all positions must test each one.
    return std::dynamic_pointer_cast<IDevice>(Child(key));
}

std::shared_ptr<IDevice> CDeviceChain::Device(int position) const {
    return std::dynamic_pointer_cast<IDevice>(Child(position));
}

std::int16_t CDeviceChain::RealDeviceCount() const {
    std::int16_t count = 0;
    for (const auto& child : Children()) {
        if (!chaintables::IsAccessory(child)) ++count;
    }
    return count;
}

// Null both for a chain without a parent and for a parent of another type.
std::shared_ptr<CProject> CDeviceChain::Project() const { return std::dynamic_pointer_cast<CProject>(Parent()); }

// The pointer returned owns nothing, and the local reference to the parent ends here, so use it at
// once and do not store it.
IAttributeStore* CDeviceChain::ProjectStore() const {
    auto parent = Parent();
    return parent ? parent->AttributeStore() : nullptr;
}

// The online state has no field of its own: it is read from the attribute, and the setters write
// attributes, so what has to follow a change belongs in the DataChanged reaction.
bool CDeviceChain::Online() { return Flag("Online"); }
void CDeviceChain::SetOnline(bool online) { SetControlValue("Online", vb::Variant(online)); }
void CDeviceChain::SetForceOnline(bool force) { SetControlValue("ForceOnline", vb::Variant(force)); }

std::string CDeviceChain::SynchronizeDevice(const std::shared_ptr<IDevice>& device, const std::string& direction) {
    const auto project = Project();
    return project ? project->Synchronize(device, direction) : std::string();
}

void CDeviceChain::SetSession(const std::string& session) {
    // The field is set before the attribute, so a handler that reacts to the attribute change and
    // calls TransportObject already looks under the new name. SetTransport keeps the same order.
    mSession = session;
    SetDeviceValue("Session", vb::Variant(session));
}

void CDeviceChain::SetTransport(const std::string& transport) {
    mTransport = transport;
    SetDeviceValue("Transport", vb::Variant(transport));
}

std::shared_ptr<ITransport> CDeviceChain::TransportObject() const {
    auto app = GetApplication();
    if (!app) return nullptr;
    // Looked up anew on each call, so the result follows a change of session or transport name; a
    // caller that needs one transport over several steps should hold on to the pointer.
    auto dataComm = std::dynamic_pointer_cast<CDataComm>(app->DataComm());
    if (!dataComm) return nullptr;
    return dataComm->FindTransport(mSession, mTransport);
}

// The temporary shared pointer lives until the whole expression ends, so the raw pointer is valid
// during the call.
bool CDeviceChain::IsSerialChain() const { return chaintables::IsSerialTransport(TransportObject().get()); }

CSettingsCache& CDeviceChain::SettingsCache() {
    // Made on first use. It is separate from the compare cache, so filling one leaves the other as
    // it was.
    if (!mSettingsCache) mSettingsCache = std::make_unique<CSettingsCache>();
    return *mSettingsCache;
}

CSettingsCache& CDeviceChain::CompareCache() {
    if (!mCompareCache) mCompareCache = std::make_unique<CSettingsCache>();
    return *mCompareCache;
}

bool CDeviceChain::Dirty() const {
    // The chain's own store is asked first and the first changed child ends the search; children
    // without a store are passed over.
    if (IAttributeStore::Dirty()) return true;
    for (const auto& child : Children()) {
        if (auto* store = child->AttributeStore(); store && store->Dirty()) return true;
    }
    return false;
}

// --- Lines ---

bool CDeviceChain::Send(const std::string& address, const std::string& message) {
    // Stamped before the project is looked up, so an attempt counts as traffic even when the line
    // cannot be passed on.
    mLastTraffic = platform::TickCount();
    auto project = Project();
    if (!project) return false;
    return project->Send(mSession, mTransport, address, message);
}

void CDeviceChain::DisableLevelReporting() {
    // An offline chain sends nothing. The results of the three sends are ignored, so one that
    // fails does not hold back the next.
    if (!Online()) return;
    for (const char* command : {"BLAUTO0", "GATEEN0", "CGATEEN0"}) Send("***", command);
}

vb::Variant CDeviceChain::ResetTransport() {
    auto transport = TransportObject();
    if (chaintables::IsTcpIpTransport(transport.get())) {
        if (auto* tcp = dynamic_cast<ITcpIpTransport*>(transport.get())) return vb::Variant(tcp->Reset());
    }
    // A chain with another kind of transport, or with none, has nothing to reset and reports True.
    return vb::Variant(true);
}

void CDeviceChain::AppendError(const std::string& text) {
    std::string errors;
    // If the old text cannot be read, the new error starts an empty list instead of being lost.
    try {
        errors = vb::CStr(GetValue("Errors"));
    } catch (const vb::VBError&) {
    }
    // The length is checked before the new text is added, so the result may exceed 4096 characters
    // for a while. A text of 5000 characters loses its first 1023 and keeps 3977.
    if (errors.size() > 4096) errors = errors.substr(1023);
    std::string cleaned;
    // Control characters are resolved here: "AX\bB\r\n" becomes "AB" and one line break, because
    // the backspace removes the X, the carriage return writes the whole break and the line feed is
    // dropped. A backspace with nothing before it is ignored.
    for (char c : text) {
        if (c == '\b') {
            if (!cleaned.empty()) cleaned.pop_back();
        } else if (c == '\n') {
            continue;
        } else if (c == '\r') {
            cleaned += "\r\n";
        } else {
            cleaned += c;
        }
    }
    SetControlValue("Errors", vb::Variant(errors + cleaned + "\r\n"));
}

// --- Files ---

bool CDeviceChain::Save(CRecordFile& file) {
    try {
        // Load and Compare read in this same order, so a field added or moved here must be changed
        // there too. The flag is True for the record's fields except the last.
        if (!IDocument::Save(file)) return false;
        if (!IAttributeStore::Save(file)) return false;
        WriteRecordText(file, kRecordTag, true);
        WriteRecordText(file, kRecordVersion, true);
        WriteRecordText(file, mSession, true);
        WriteRecordText(file, SavedTransport(mTransport), false);
        return true;
    } catch (const vb::VBError& e) {
        LogError(kClass, "IDocument_Save()", e.Number, e.Description);
        return false;
    }
}

bool CDeviceChain::Load(CRecordFile& file) {
    try {
        if (!IDocument::Load(file)) return false;
        // Must come before the chain's record is read: the steps below take host, port and the
        // full transport name from the attributes restored here.
        if (!IAttributeStore::Load(file, false)) return false;
        if (file.InputTag() != kRecordTag) return false;
        if (InputRecordText(file) == kRecordVersion) {
            SetControlValue("Session", vb::Variant(InputRecordText(file)));
            const std::string transport = InputRecordText(file);
            if (vb::StartsWith(transport, "TCP/IP")) {
                auto app = GetApplication();
                if (!app) {
                    // Without an application no transport can be made, so the name is left blank.
                    SetControlValue("Transport", vb::Variant(""));
                } else {
                    auto dataComm = std::dynamic_pointer_cast<CDataComm>(app->DataComm());
                    auto session = dataComm ? dataComm->FindSession("Local") : nullptr;
                    auto* maker = dynamic_cast<ITcpIpTransportMaker*>(session.get());
                    if (maker) {
                        // The transport is made in the "Local" session, and the name it reports
                        // replaces the one loaded. If there is no maker, or nothing is made, the
                        // loaded attribute stays.
                        auto made = maker->CreateTelnetTransport(vb::CStr(GetValue("TCPIPHost")),
                                                                 vb::CStr(GetValue("TCPIPPort")));
                        if (made) SetControlValue("Transport", vb::Variant(made->Name()));
                    }
                }
            } else if (vb::StartsWith(transport, "Comm")) {
                // The port comes from the attribute, not from the field just read, since Save
                // writes "Comm #1" there for ports from 5 up. With "Comm #7" in the attribute, the
                // application's "CommNPort" is set to 7 and the same value is announced in a
                // notification.
                const int port = SerialPortOf(vb::CStr(GetValue("Transport")));
                if (port >= 5) {
                    if (auto app = GetApplication()) app->SetControlValue("CommNPort", vb::Integer(port));
                    SendNotify(Self(), "CommNPort", vb::Integer(port));
                }
            }
        }
        if (auto factory = DocViewFactory()) factory->Host().IncrementLineCount();
        return true;
    } catch (const vb::VBError& e) {
        LogError(kClass, "IDocument_Load()", e.Number, e.Description);
        return false;
    }
}

bool CDeviceChain::Compare(CRecordFile& file) {
    try {
        if (!IDocument::Compare(file)) return false;
        if (!IAttributeStore::Compare(file)) return false;
        if (InputRecordText(file) != kRecordTag) return false;
        if (InputRecordText(file) == kRecordVersion) {
            // Session and transport are read only to move past them, so a difference in these two
            // fields does not make the comparison fail.
            InputRecordText(file);
            InputRecordText(file);
        }
        return true;
    } catch (const vb::VBError& e) {
        LogError(kClass, "IDocument_Compare()", e.Number, e.Description);
        return false;
    }
}

bool CDeviceChain::Dump(CRecordFile& file) {
    // Unlike Save, this writes the chain's own lines first, and shows the transport name as it is
    // in use, without the change SavedTransport makes.
    file.PrintLine("");
    file.PrintLine("DEVICECHAIN v(1.0)");
    file.PrintLine("   Session: " + mSession);
    file.PrintLine("   Transport: " + mTransport);
    if (!IDocument::Dump(file)) return false;
    return IAttributeStore::Dump(file);
}

void CDeviceChain::ResetCompare() {
    IAttributeStore::ResetCompare();
    IDocument::ResetCompare();
}

bool CDeviceChain::Copy(const DocumentRef& source, std::int32_t mask) {
    if (!IDocument::Copy(source, mask)) return false;
    // A source without an attribute store gives False, but by then the document part has already
    // been copied.
    auto* store = source->AttributeStore();
    return store && IAttributeStore::Copy(store, mask);
}

void CDeviceChain::PrintReport() {
    if (auto factory = DocViewFactory()) factory->PrintReport(*this);
}
