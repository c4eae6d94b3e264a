#include "ProjectFixture.h"

#include <filesystem>

#include "framework/MHTMLHelp.h"

#include "comm/CDataComm.h"
#include "comm/ISession.h"
#include "comm/RegisterCommClasses.h"
#include "framework/CAttribute.h"
#include "framework/CDocTemplate.h"
#include "framework/CDocViewFactory.h"
#include "framework/CRecordFile.h"
#include "framework/Global.h"
#include "platform/system/Clock.h"
#include "project/ChainTables.h"
#include "project/RegisterProjectClasses.h"
#include "tools/devsim/SimLink.h"

namespace mwtest {

// Lets a failed expectation show a notification as name=value.
std::ostream& operator<<(std::ostream& out, const Heard& h) { return out << h.Name << "=" << h.Value; }

namespace {
// A value that CStr refuses is recorded as its type name in angle brackets, so that recording it
// does not raise an error into whoever sent the notification.
std::string Text(const vb::Variant& value) {
    try {
        return vb::CStr(value);
    } catch (const vb::VBError&) {
        return "<" + vb::TypeName(value) + ">";
    }
}
} // namespace

// --- Model stand-in ---

void ModelStandIn::Create(const std::string& instanceName, const std::shared_ptr<CDocTemplate>& docTemplate,
                          const DocumentRef& parent, const std::shared_ptr<CDocViewFactory>& factory,
                          const DocumentRef& implementer, const std::string& key) {
    IDocument::Create(instanceName, docTemplate, parent, factory, implementer, key);
    IAttributeStore::Create(this);
    CreateAttributes();
    IDevice::Create(this);
    // Subscribed last, so that OnlineChanged cannot run before the attributes it reads exist.
    mChanged = vb::Event<const std::string&, const vb::Variant&, const std::shared_ptr<CAttribute>&>::Scoped(
        DataChanged, [this](const std::string& name, const vb::Variant& value, const std::shared_ptr<CAttribute>&) {
            OnlineChanged(name, value);
        });
}

// Going online starts the transfer only if Synchronize is already set, so Synchronize and
// SynchronizeDirection have to be set before Online. Any direction but "Upload", the empty default
// included, downloads.
void ModelStandIn::OnlineChanged(const std::string& name, const vb::Variant& value) {
    if (name != "Online" || !vb::CBool(value) || !vb::CBool(GetValue("Synchronize"))) return;
    StartCommandSequence(vb::CStr(GetValue("SynchronizeDirection")) == "Upload" ? "UploadAttributes"
                                                                                : "DownloadAttributes");
}

// One step shared by both transfers: true keeps the sequence running, false ends it. The name is
// recorded at step 1 only, so a transfer appears once in sequences however many steps it takes.
bool ModelStandIn::SequenceStep(const std::string& name, std::int32_t step, bool abort) {
    // As the models' transfers: the user's Cancel or Abort ends the transfer.
    if (abort) return false;
    if (step == 1) sequences.push_back(name);
    // The end is posted rather than returned here, so that the transfer is seen running first. By
    // the time the call runs the device may be gone or the transfer aborted, hence the weak
    // pointer and the second check.
    if (step == 1 && sFinishByThemselves && !endAtOnce) {
        std::weak_ptr<vb::CObject> weak = shared_from_this();
        platform::Post([this, weak] {
            if (weak.lock() && CommandSequenceRunning()) FinishSequence();
        });
    }
    // The release is used up here, so one FinishSequence ends one sequence.
    if (endAtOnce || mRelease) {
        mRelease = false;
        return false;
    }
    return true;
}

bool ModelStandIn::DownloadAttributes(const std::string&, const std::string&, const std::string&,
                                      const std::string& name, std::int32_t& step, bool abort, bool) {
    return SequenceStep(name, step, abort);
}

bool ModelStandIn::UploadAttributes(const std::string&, const std::string&, const std::string&,
                                    const std::string& name, std::int32_t& step, bool abort, bool) {
    return SequenceStep(name, step, abort);
}

// Ends the running transfer from outside: the empty reply makes IDevice take another step, and
// SequenceStep then finds the release and returns false. The call names IDevice so as to pass by
// the override below, which would only add to replies and could raise.
void ModelStandIn::FinishSequence() {
    mRelease = true;
    IDevice::Receive(Address(), "", "");
}

// The subscription goes first, so that changes made while the device is taken down cannot start a
// transfer. The chain's flag, DeviceF03Found for address F03, is cleared while the parent and the
// address can still be read.
void ModelStandIn::Destroy() {
    mChanged = {};
    // As the models do: the chain's flag of the address goes with the device.
    if (auto* chain = Parent() ? Parent()->AttributeStore() : nullptr)
        chain->SetControlValue("Device" + Address() + "Found", vb::Variant(false));
    IDevice::Destroy();
    IDocument::Destroy();
    IAttributeStore::Destroy();
}

void ModelStandIn::CreateAttributes() {
    Add("Address", vb::Variant(""), CAttribute::kSaved, "");
    Add("Online", vb::Variant(false), 0, "");
    Add("Country", vb::Variant(""), 0, "");
    Add("DQBusRef", vb::Variant(""), 0, "");
    Add("Gain", vb::Integer(0), CAttribute::kHardware | CAttribute::kSaved, "");
    Add("Synchronize", vb::Variant(false), 0, "");
    Add("SynchronizeDirection", vb::Variant(""), 0, "");
}

// Keeps what others tell the device: its own notifications and those of documents being created,
// destroyed or renamed are left out.
void ModelStandIn::Notify(const DocumentRef& sender, const std::string& name, const vb::Variant& value) {
    if (sender.get() != this && name != "CreateDocument" && name != "DestroyDocument" && name != "InstanceName")
        heard.push_back({name, Text(value)});
}

// Address and reply are joined again, F03 and PONG giving F03PONG, and recorded before the error
// is raised, so a failing receive still shows. Nothing is passed on to IDevice, so an arriving
// reply does not move a transfer on.
bool ModelStandIn::Receive(const std::string& address, const std::string& reply, const std::string&) {
    replies.push_back(address + reply);
    if (failReceive) vb::Raise(vb::errDeviceIO, "ModelStandIn.Receive");
    return true;
}

// Document, attributes, device: Load, Dump and Compare go through the parts in this same order,
// which must stay equal for the records to match. The first part that fails ends the call.
bool ModelStandIn::Save(CRecordFile& file) {
    return IDocument::Save(file) && IAttributeStore::Save(file) && IDevice::Save(file);
}

bool ModelStandIn::Load(CRecordFile& file) {
    return IDocument::Load(file) && IAttributeStore::Load(file, false) && IDevice::Load(file);
}

bool ModelStandIn::Dump(CRecordFile& file) {
    return IDocument::Dump(file) && IAttributeStore::Dump(file) && IDevice::Dump(file);
}

bool ModelStandIn::Compare(CRecordFile& file) {
    return IDocument::Compare(file) && IAttributeStore::Compare(file) && IDevice::Compare(file);
}

void LineStandIn::CreateAttributes() {
    ModelStandIn::CreateAttributes();
    Add("BaudSetting", vb::Variant("9600"), 0, "");
    Add("FlowSetting", vb::Integer(0), 0, "");
}

// Raises before recording, so presets holds only the selections that succeeded.
void LineStandIn::SelectPreset(std::int16_t preset) {
    if (failSelect) vb::Raise(vb::errDeviceIO, "LineStandIn.SelectPreset");
    presets.push_back(preset);
}

// --- Accessory ---

void AccessoryStandIn::Create(const std::string& instanceName, const std::shared_ptr<CDocTemplate>& docTemplate,
                              const DocumentRef& parent, const std::shared_ptr<CDocViewFactory>& factory,
                              const DocumentRef& implementer, const std::string& key) {
    IDocument::Create(instanceName, docTemplate, parent, factory, implementer, key);
    IAttributeStore::Create(this);
    CreateAttributes();
}

void AccessoryStandIn::Destroy() {
    IDocument::Destroy();
    IAttributeStore::Destroy();
}

void AccessoryStandIn::CreateAttributes() { Add("Address", vb::Variant("***"), 0, ""); }

// --- Transports ---

void LinkTransport::Create(const std::string& instanceName, const std::shared_ptr<CDocTemplate>& docTemplate,
                           const DocumentRef& parent, const std::shared_ptr<CDocViewFactory>& factory,
                           const DocumentRef&, const std::string& key) {
    IDocument::Create(instanceName, docTemplate, parent, factory, {}, key);
    IAttributeStore::Create(this);
    CreateAttributes();
    ITransport::Create(this);
    // The name has to be the instance name: Notify compares it with the chain's transport, and
    // PortNumber reads the port from it.
    SetName(instanceName);
}

// The link is disconnected first, so that its bytes no longer reach a transport being taken down.
void LinkTransport::Destroy() {
    mLinkReceived = {};
    ITransport::Destroy();
    IDocument::Destroy();
    IAttributeStore::Destroy();
}

void LinkTransport::CreateAttributes() { Add("AttachedDevice", vb::Variant(""), 0, ""); }

// Follows the Online of a chain that names both this session and this transport; a chain on Comm
// #2 leaves Comm #1 as it is. A repeated state adds no event.
void LinkTransport::Notify(const DocumentRef& sender, const std::string& name, const vb::Variant& value) {
    auto* chain = dynamic_cast<CDeviceChain*>(sender.get());
    if (name != "Online" || !chain) return;
    auto session = Session();
    if (!session || chain->Session() != session->Name() || chain->Transport() != Name()) return;
    const bool on = vb::CBool(value);
    if (on == open) return;
    open = on;
    events.push_back(on ? "open" : "close");
}

// Changes the state and announces it as the port's own Online. Unlike SetPortOpen it adds no event
// and looks for no device.
void LinkTransport::SetOpen(bool on) {
    open = on;
    SendNotify(std::dynamic_pointer_cast<IDocument>(shared_from_this()), "Online", vb::Variant(on));
}

// A closed port refuses the message and records nothing. ITransport::Send takes the message by
// reference, so it runs first, and both the record and the link get the text as it left it.
// Without a link the message still counts as sent.
bool LinkTransport::Send(std::string& message) {
    if (!open) return false;
    ITransport::Send(message);
    written.push_back(message);
    if (link) link->Write(message + "\r");
    return true;
}

// The link is not owned and must outlive its use here. During a direct exchange the bytes go to
// the capture alone, so that the answer is not also handed out as an ordinary reply.
void LinkTransport::Wire(devsim::SimLink& simLink) {
    link = &simLink;
    mLinkReceived = vb::Event<const std::string&>::Scoped(simLink.Received, [this](const std::string& bytes) {
        if (mCapturing) mCaptured += bytes;
        else ITransport::Receive(std::string_view(bytes));
    });
}

void LinkTransport::SetPortOpen(bool on) {
    if (on == open) return;
    // Set before the check, which would otherwise open the port itself and add a second "open".
    open = on;
    events.push_back(on ? "open" : "close");
    if (on) CheckForDevice();
}

void LinkTransport::CheckForDevice() {
    // As the real transports: the check opens a closed port first.
    if (!open) {
        open = true;
        events.push_back("open");
    }
    deviceFound = SendStringAndGetResponse("***PING", 5, 0).find("PONG") != std::string::npos;
}

// "Comm #7" gives 7, and a name without a # gives 0. Digits must follow the #, or std::stoi
// throws.
std::int16_t LinkTransport::PortNumber() const {
    const std::string name = Name();
    const auto hash = name.find('#');
    return hash == std::string::npos ? std::int16_t(0) : static_cast<std::int16_t>(std::stoi(name.substr(hash + 1)));
}

// No rates are tried: if a device answers, the rate the link has now is returned, such as "9600".
// An empty text means no link or no answer. The port is opened just for the question, without an
// event, because a closed one sends nothing.
std::string LinkTransport::AutoDetectBaudRate() {
    if (!link) return {};
    const bool wasOpen = open;
    open = true;
    const bool answered = SendStringAndGetResponse("***PING", 5, 0).find("PONG") != std::string::npos;
    open = wasOpen;
    return answered ? std::to_string(link->LineBaud()) : std::string();
}

// Sends one line and collects what comes back until the line is quiet. The timeout counts silent
// polls of 100 ms in a row, and waitTime is a first pause in tenths of a second. With a timeout of
// 5, no answer ends it after 500 ms; an answer seen at the second poll restarts the count and ends
// it after seven polls, 700 ms. A line that never rests is cut off after 50 polls, 5000 ms. A
// closed port returns empty and records nothing.
std::string LinkTransport::SendStringAndGetResponse(const std::string& text, std::int16_t timeout,
                                                    std::int16_t waitTime) {
    if (!open) return {};
    direct.push_back(text);
    if (!link) return {};
    // Capturing starts before the write, so that an answer sent during the write is caught too.
    mCapturing = true;
    mCaptured.clear();
    link->Write(text + "\r");
    platform::Sleep(100 * waitTime);
    std::size_t seen = 0;
    // A line that never falls silent (a device's unasked reports) must not hold the exchange for ever: it
    // also ends after kExchangePolls polls.
    constexpr int kExchangePolls = 50;
    for (int quiet = 0, polls = 0; quiet < timeout && polls < kExchangePolls; ++polls) {
        platform::Sleep(100);
        if (mCaptured.size() == seen) ++quiet;
        else quiet = 0, seen = mCaptured.size();
    }
    // From here on, late bytes go to ITransport::Receive again.
    mCapturing = false;
    std::string answer = mCaptured;
    while (!answer.empty() && (answer[0] == '\r' || answer[0] == '\n')) answer.erase(0, 1);
    return answer;
}

// Asks the device for the flow control first, then the speed: F03FLOW1, then F03BAUD38400,
// recorded as "F03 38400 1". The answers to both are ignored; the result is whether a device still
// answers a ping afterwards.
bool LinkTransport::SetBaudRateAndHandshaking(const std::string& address, const std::string& baud,
                                              const std::string& flow) {
    switches.push_back(address + " " + baud + " " + flow);
    SendStringAndGetResponse(address + "FLOW" + flow, 5, 0);
    SendStringAndGetResponse(address + "BAUD" + baud, 5, 0);
    portBaud = baud;
    portFlow = flow;
    return SendStringAndGetResponse("***PING", 5, 0).find("PONG") != std::string::npos;
}

// The name is built from host and port, so asking twice for the same pair gives the same
// transport. Null means no factory, or a document that is not a TcpTransport.
std::shared_ptr<ITransport> TestLocalSession::CreateTelnetTransport(const std::string& host, const std::string& port) {
    auto factory = DocViewFactory();
    if (!factory) return nullptr;
    std::string name = "TCP/IP:" + host + ":" + port;
    for (const auto& child : Children()) {
        if (auto transport = std::dynamic_pointer_cast<ITransport>(child); transport && transport->Name() == name)
            return transport;
    }
    auto self = std::dynamic_pointer_cast<IDocument>(shared_from_this());
    auto made = std::dynamic_pointer_cast<TcpTransport>(factory->CreateDocument(name, "CTelnetTransport", self, ""));
    if (!made) return nullptr;
    made->host = host;
    made->port = static_cast<std::int32_t>(vb::Val(port));
    return made;
}

// --- Fixture ---

void ProjectFixture::RegisterClasses() {
    factory->AddDocumentTemplate("Workspace", "CWorkspace")->SetIncludeChildren(false);
    factory->DocumentTemplates().Item("CWorkspace")->SetFileNameExt("mww");
    factory->AddDocumentTemplate("Project", "CProject")->SetFileNameExt("mwp");
    factory->AddDocumentTemplate("Device Chain", "CDeviceChain");
    RegisterProjectDocumentClasses(*factory);

    factory->AddDocumentTemplate("Data Comm", "CDataComm");
    factory->AddDocumentTemplate("Local Session", "CLocalSession");
    factory->AddDocumentTemplate("Serial Port", "CRS232Transport");
    factory->AddDocumentTemplate("TCP/IP", "CTelnetTransport");
    if (RealTransports()) {
        RegisterCommDocumentClasses(*factory);
    } else {
        factory->RegisterDocumentClass<CDataComm>("CDataComm");
        factory->RegisterDocumentClass<TestLocalSession>("CLocalSession");
        factory->RegisterDocumentClass<LinkTransport>("CRS232Transport");
        factory->RegisterDocumentClass<TcpTransport>("CTelnetTransport");
    }

    for (const auto& model : chaintables::kModels) {
        factory->AddDocumentTemplate(model.Name, model.ClassName);
        RegisterModel(model);
    }
    factory->AddDocumentTemplate("Bus AutoMixer", "CDQ57xxBusAutoMixer");
    factory->AddDocumentTemplate("Quiblet", "CDQ57xxQuiblet");
    if (!RealAccessories()) {
        factory->RegisterDocumentClass<AccessoryStandIn>("CDQ57xxBusAutoMixer");
        factory->RegisterDocumentClass<AccessoryStandIn>("CDQ57xxQuiblet");
    }
}

const std::set<std::string>& RealModelClasses() {
    static const std::set<std::string> classes{"CDQ5790", "CDQ5746e", "CDQ5746", "CDQ5713",
                                               "CDQ5712", "CDQ5705",  "CDQ310",  "CDQ3612"};
    return classes;
}

void ProjectFixture::RegisterModel(const chaintables::Model& model) {
    if (RealModels() && RealModelClasses().count(model.ClassName)) return;
    if (model.OfTheLine) factory->RegisterDocumentClass<LineStandIn>(model.ClassName);
    else factory->RegisterDocumentClass<ModelStandIn>(model.ClassName);
}

// The order matters: the local session is created as a child of the data comm, which needs the
// application that the base class sets up.
void ProjectFixture::SetUp() {
    ApplicationFixture::SetUp();
    app->CreateDataComm();
    dataComm = app->DataComm();
    local = factory->CreateDocument("Local", "CLocalSession", dataComm);
    app->CreateWorkspace();
}

void ProjectFixture::TearDown() {
    // The fixture lets go of its documents before the application is taken down, so that it does
    // not keep them alive.
    dataComm.reset();
    local.reset();
    ApplicationFixture::TearDown();
    // Runs the calls still posted on the virtual clock, such as a transfer's end, so that they do
    // not run during the next test.
    if (auto* clock = dynamic_cast<platform::VirtualClock*>(&platform::Clock())) clock->RunPending();
}

std::shared_ptr<LinkTransport> ProjectFixture::Serial(int port) {
    return std::dynamic_pointer_cast<LinkTransport>(
        factory->CreateDocument("Comm #" + std::to_string(port), "CRS232Transport", local));
}

std::shared_ptr<TcpTransport> ProjectFixture::TcpIp(const std::string& host, std::int32_t port) {
    auto made = std::dynamic_pointer_cast<TestLocalSession>(local)->CreateTelnetTransport(host, std::to_string(port));
    return std::dynamic_pointer_cast<TcpTransport>(made);
}

// Passes by the session's lookup, so the name comes from a new key and says nothing of the host
// and port.
std::shared_ptr<TcpTransport> ProjectFixture::KeyedTcpIp(const std::string& host, std::int32_t port) {
    auto made = std::dynamic_pointer_cast<TcpTransport>(factory->CreateDocument("TCP/IP&" + NewKey(), "CTelnetTransport", local, ""));
    if (!made) return nullptr;
    made->host = host;
    made->port = port;
    return made;
}

std::shared_ptr<ModelStandIn> ProjectFixture::AddDevice(const std::shared_ptr<CDeviceChain>& chain,
                                                        const std::string& address, const std::string& key) {
    const auto* model = chaintables::ModelOf(address);
    if (!model) return nullptr;
    auto device = std::dynamic_pointer_cast<ModelStandIn>(
        factory->CreateDocument(std::string(model->Name) + ":" + address.substr(1), model->ClassName, chain, key));
    if (device) device->SetAddress(address);
    return device;
}

// Lists the flags that are set, in the order of DeviceFoundFlagKeys.
std::vector<std::string> ProjectFixture::FoundFlags(CDeviceChain& chain) {
    std::vector<std::string> out;
    for (const auto& key : CDeviceChain::DeviceFoundFlagKeys()) {
        if (vb::CBool(chain.GetValue(key))) out.push_back(key);
    }
    return out;
}

// Both flags are set before SetOnline, so that they already hold when the project goes online.
void ProjectFixture::OnlineWithoutTransfer(CProject& project) {
    project.SetControlValue("ForceOnlineProjectOnly", vb::Variant(true));
    project.SetControlValue("ForceOnline", vb::Variant(true));
    project.SetOnline(true);
}

void ProjectDialogFixture::SetUp() {
    ProjectFixture::SetUp();
    project = Workspace()->CreateProject("Hall");
    // Records the page's file name instead of opening it, and reports success. The opener holds
    // this fixture, so TearDown removes it before anything else goes.
    SetHelpOpener([this](const std::filesystem::path& page) {
        help.push_back(page.filename().string());
        return true;
    });
}

void ProjectDialogFixture::TearDown() {
    SetHelpOpener({});
    ProjectFixture::TearDown();
}

} // namespace mwtest
