#pragma once
// A running application with the workspace side's real documents (workspace, projects, device chains) and a
// communications root with the local session, on the test's virtual clock. Model documents do not exist
// yet: small test devices stand in for them under the model class names, and two test transports stand in
// for the serial and the TCP/IP transport under theirs. A transport opens when a chain naming it says
// "Online" True (as the real ones do) and can be wired to a simulated chain.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "comm/IDQ57xxLine.h"
#include "comm/IDevice.h"
#include "comm/ITcpIpTransport.h"
#include "comm/ITransport.h"
#include "comm/CLocalSession.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "platform/system/VirtualClock.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "project/CWorkspace.h"
#include "project/ChainTables.h"
#include "comm/ISerialLink.h"
#include "support/ApplicationFixture.h"

namespace devsim {
class SimLink;
}

namespace mwtest {

struct Heard {
    std::string Name;
    std::string Value;  // the value as text
    bool operator==(const Heard&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Heard& h);

// The model document classes the program itself implements, under their class names. A fixture that asks
// for RealModels makes no stand-in under these names, so that the program's own classes take them.
const std::set<std::string>& RealModelClasses();

// A device document standing in for a model: "Address", "Online", "Country", "DQBusRef" and one setting
// "Gain"; its device record follows its attributes in files. It records the notifications it hears from its
// chain, the replies it is handed and the presets it is asked to run.
class ModelStandIn : public IDocument, public IAttributeStore, public IDevice {
public:
    std::string ClassName() const override { return "ModelStandIn"; }
    using IDevice::SetDeviceValue;
    void Create(const std::string& instanceName, const std::shared_ptr<CDocTemplate>& docTemplate,
                const DocumentRef& parent, const std::shared_ptr<CDocViewFactory>& factory,
                const DocumentRef& implementer = {}, const std::string& key = {}) override;
    void Destroy() override;
    void CreateAttributes() override;
    void Notify(const DocumentRef& sender, const std::string& name, const vb::Variant& value) override;
    bool Receive(const std::string& address, const std::string& reply, const std::string& extra) override;
    bool Load(CRecordFile& file) override;
    bool Save(CRecordFile& file) override;
    bool Dump(CRecordFile& file) override;
    bool Compare(CRecordFile& file) override;

    // A whole-device transfer does not run through attributes here: it records its start and runs until
    // the test ends it with FinishSequence (or at once with endAtOnce), which reports to the chain, or until
    // the user's Cancel or Abort ends it.
    bool DownloadAttributes(const std::string& address, const std::string& text, const std::string& extra,
                            const std::string& name, std::int32_t& step, bool abort, bool ready) override;
    bool UploadAttributes(const std::string& address, const std::string& text, const std::string& extra,
                          const std::string& name, std::int32_t& step, bool abort, bool ready) override;
    void FinishSequence();

    std::vector<Heard> heard;
    std::vector<std::string> replies;
    std::vector<std::string> sequences;  // the sequences started, in order
    bool failReceive = false;  // its Receive raises, as a device that fails on a reply
    bool endAtOnce = false;
    // Every stand-in's sequence ends by itself, from the event loop, as a device's transfer ends on its
    // last reply (for the waits of a whole scan).
    static inline bool sFinishByThemselves = false;

private:
    bool SequenceStep(const std::string& name, std::int32_t step, bool abort);
    // As the models do: going online with "Synchronize" set starts the sequence of the direction.
    void OnlineChanged(const std::string& name, const vb::Variant& value);
    vb::Event<const std::string&, const vb::Variant&, const std::shared_ptr<CAttribute>&>::Scoped mChanged;
    bool mRelease = false;
};

// One of the six-model line.
class LineStandIn : public ModelStandIn, public IDQ57xxLine {
public:
    // The device family's settings of the device's own port, "BaudSetting" and "FlowSetting", besides.
    void CreateAttributes() override;
    void UpdateDQBusRefNewDevice() override { ++busRefNew; }
    void UpdateDQBusRefDeletedDevice() override { ++busRefDeleted; }
    void SetSupportsSegmentedDownload(bool on) override { segmented = on; }
    bool SupportsSegmentedDownload() const override { return segmented; }
    void SelectPreset(std::int16_t preset) override;
    int busRefNew = 0;
    int busRefDeleted = 0;
    bool segmented = true;
    std::vector<int> presets;
    bool failSelect = false;
};

// The chain's accessory documents.
class AccessoryStandIn : public IDocument, public IAttributeStore {
public:
    void Create(const std::string& instanceName, const std::shared_ptr<CDocTemplate>& docTemplate,
                const DocumentRef& parent, const std::shared_ptr<CDocViewFactory>& factory,
                const DocumentRef& implementer = {}, const std::string& key = {}) override;
    void Destroy() override;
    void CreateAttributes() override;
};

// A transport that opens and closes when a chain on it goes online and offline, records every line it is
// given, and passes lines to a simulated chain when one is wired. Its direct exchanges read the simulated
// chain's answers themselves, on the virtual clock, as the serial transport reads its port.
// The project's scan sees its port, the device check, the rate detection (the rate of the simulated line) and
// the cable test (rtsCts) through the same interface.
class LinkTransport : public IDocument, public IAttributeStore, public ITransport, public ISerialLink {
public:
    void Create(const std::string& instanceName, const std::shared_ptr<CDocTemplate>& docTemplate,
                const DocumentRef& parent, const std::shared_ptr<CDocViewFactory>& factory,
                const DocumentRef& implementer = {}, const std::string& key = {}) override;
    void Destroy() override;
    void CreateAttributes() override;
    void Notify(const DocumentRef& sender, const std::string& name, const vb::Variant& value) override;
    bool Send(std::string& message) override;
    bool Online() override { return open; }
    // Counts the consoles asked for.
    void ShowProperties() override { ++consolesShown; }
    // The simulated chain's answers come back through the transport's receive path.
    void Wire(devsim::SimLink& link);
    // Sets the state and tells the tree, as a port that opens or closes by itself.
    void SetOpen(bool on);
    bool PortOpen() const override { return open; }
    void SetPortOpen(bool on) override;
    void CheckForDevice() override;
    bool DeviceFound() override { return deviceFound; }
    std::int16_t PortNumber() const override;
    std::string AutoDetectBaudRate() override;
    bool SupportsRTSFlowControl(const std::string&) override { return rtsCts; }
    std::string SendStringAndGetResponse(const std::string& text, std::int16_t timeout, std::int16_t waitTime) override;
    // Sends FLOW and BAUD to the device, takes the port to them and checks the link with a PING.
    bool SetBaudRateAndHandshaking(const std::string& address, const std::string& baud, const std::string& flow) override;

    bool open = false;
    std::vector<std::string> written;
    std::vector<std::string> events;  // "open", "close"
    devsim::SimLink* link = nullptr;
    std::vector<std::string> direct;    // the texts of the direct exchanges, in order
    std::vector<std::string> switches;  // "address baud flow" of every switch of the port
    std::string portBaud = "9600";
    std::string portFlow = "0";
    bool deviceFound = false;
    bool rtsCts = true;
    int consolesShown = 0;

private:
    vb::Event<const std::string&>::Scoped mLinkReceived;
    bool mCapturing = false;
    std::string mCaptured;
};

class TcpTransport : public LinkTransport, public ITcpIpTransport {
public:
    std::string Host() const override { return host; }
    void SetHost(const std::string& h) override { host = h; ++changes; }
    std::int32_t Port() const override { return port; }
    void SetPort(std::int32_t p) override { port = p; ++changes; }
    bool Reset() override { ++resets; return true; }
    std::string host = "10.0.0.9";
    std::int32_t port = 10001;
    int changes = 0;
    int resets = 0;
};

// The local session, which makes TCP/IP transports by host and port.
class TestLocalSession : public CLocalSession {
public:
    std::shared_ptr<ITransport> CreateTelnetTransport(const std::string& host, const std::string& port) override;
};

class ProjectFixture : public ApplicationFixture {
protected:
    void RegisterClasses() override;
    // True: the program's own communications classes (serial ports and sockets) instead of the test
    // transports, for the tests that run against the simulator's pty and TCP front ends.
    virtual bool RealTransports() const { return false; }
    // True: no stand-in for the models of RealModelClasses; the fixture then registers the program's own
    // model classes (RegisterModelDocumentClasses) after RegisterClasses.
    virtual bool RealModels() const { return false; }
    // True: no stand-in for the two accessories either; the fixture then registers the program's own
    // (RegisterAccessoryDocumentClasses) after RegisterClasses.
    virtual bool RealAccessories() const { return false; }
    // The document class made for the model of that letter; the stand-ins by default.
    virtual void RegisterModel(const chaintables::Model& model);
    void SetUp() override;
    void TearDown() override;

    static platform::VirtualClock& Clock() { return static_cast<platform::VirtualClock&>(platform::Clock()); }
    static void Advance(platform::Milliseconds ms) { Clock().Advance(ms); }

    std::shared_ptr<CWorkspace> Workspace() const { return std::dynamic_pointer_cast<CWorkspace>(app->Workspace()); }
    // A serial transport "Comm #n" or the TCP/IP transport of host and port in the local session.
    std::shared_ptr<LinkTransport> Serial(int port);
    std::shared_ptr<TcpTransport> TcpIp(const std::string& host, std::int32_t port);
    // A TCP/IP transport named as the program names one, by a key ("TCP/IP&" and a fresh key), that means
    // nothing to a reader.
    std::shared_ptr<TcpTransport> KeyedTcpIp(const std::string& host, std::int32_t port);
    // A device under the chain with that address (a model stand-in of the address's model), made through
    // the factory as a file would make it.
    std::shared_ptr<ModelStandIn> AddDevice(const std::shared_ptr<CDeviceChain>& chain, const std::string& address,
                                            const std::string& key = {});
    // The chain's device-found flags that are True.
    static std::vector<std::string> FoundFlags(CDeviceChain& chain);
    // Takes the project online the way one of its chains does, so that no transfer runs.
    static void OnlineWithoutTransfer(CProject& project);

    DocumentRef dataComm;
    DocumentRef local;
};

// A project "Hall" in the workspace, and the help pages the program asked to open, for the dialogs' tests.
class ProjectDialogFixture : public ProjectFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    std::shared_ptr<CProject> project;
    std::vector<std::string> help;
};

} // namespace mwtest
