// The session "Local" makes its transports from the settings and the phone book, with ports mapped to ptys
// that simulated devices serve: the port test, reuse and replacement of serial transports, the TCP/IP
// transports of the phone book and their clean-up, the autoscan of the ports, and the application's port scan
// that rebuilds the whole communications root.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LocalCommFixture.h"
#include "SerialFixtures.h"
#include "comm/CLocalSession.h"
#include "comm/CRS232Transport.h"
#include "comm/CTelnetTransport.h"
#include "comm/ISerialLink.h"
#include "platform/io/SerialPortControl.h"
#include "tests/support/ScriptedPrompter.h"
#include "tools/devsim/PtyServer.h"
#include "tools/devsim/SimChain.h"
#include "tools/devsim/TcpServer.h"

namespace mwtest {
namespace {

using Texts = std::vector<std::string>;

// Runs the session's transport creation, clean-up and scans against simulated devices, reached
// through serial port numbers mapped to ptys and through a TCP server on this computer. A test
// plugs in its ports and sets the application's settings first, then makes the tree and calls the
// root or the session, which read those settings. Results are read back from the session's
// children, the recorded notifications, the scripted prompter and the lines the application
// document received. The devices belong to the fixture and must outlive the transports connected
// to them, which sets the order in TearDown.
class LocalSessionTest : public LocalCommFixture {
protected:
    // A device chain on a pty, mapped as serial port n.
    struct PtyPort {
        // Declared before the server, which is built on this chain: members are destroyed in
        // reverse order, so the server goes while its chain still exists.
        devsim::SimChain chain;
        std::unique_ptr<devsim::PtyServer> server;
    };

    // No port number reaches a device of this machine unless a test plugs one in.
    void SetUp() override {
        // The base set-up comes first because Unplug needs the test's folder and Set needs the
        // application document.
        LocalCommFixture::SetUp();
        for (int n = 1; n <= CLocalSession::kLastExtraPort; ++n) Unplug(n);
    }
    void TearDown() override {
        // The base destroys the communications tree, so the transports let go of their ports while
        // the simulated devices are still there; the servers follow after that.
        LocalCommFixture::TearDown();
        ports.clear();
        tcp.reset();
    }

    // The device number becomes the address the device answers to: 0 is F00, 3 is F03.
    void Plug(int n, int deviceNumber = 0) {
        auto port = std::make_unique<PtyPort>();
        port->chain.SetReportInterval(0);
        port->chain.Add(devsim::Model::DQ5790, deviceNumber);
        port->server = std::make_unique<devsim::PtyServer>(port->chain);
        MapComPort(n, port->server->Path());
        // Moving the pointer leaves the chain where it is in memory, so the server's hold on it
        // stays good. Plugging a number again destroys the earlier device, after the number
        // already leads to the new one.
        ports[n] = std::move(port);
    }
    void Unplug(int n) {
        ports.erase(n);
        // Maps the number to a path in the test's own folder where no device is made, so opening
        // it fails. Erasing a number that was never plugged in does nothing, which lets SetUp call
        // this for the whole range.
        MapComPort(n, (Folders().Root() / ("no-port-" + std::to_string(n))).string());
    }
    void Set(const std::string& name, const vb::Variant& value) { app->SetControlValue(name, value); }

    // The control reports its settings text in its own letter case.
    static std::string Upper(std::string text) {
        // The cast to unsigned char is needed because toupper is undefined for negative values
        // other than EOF, which a plain char can hold.
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    }
    std::shared_ptr<CRS232Transport> Serial(int n) {
        // Null when there is no such transport or it is of another class, so tests use the result
        // as a yes or no. It searches under the fixture's root, which must have been made.
        return std::dynamic_pointer_cast<CRS232Transport>(root->FindTransport("Local", "Comm #" + std::to_string(n)));
    }
    std::vector<std::string> TelnetNames() const {
        std::vector<std::string> names;
        for (const auto& child : local->Children())
            if (std::dynamic_pointer_cast<CTelnetTransport>(child)) names.push_back(child->InstanceName());
        // Sorting frees the comparisons from the order of the children; duplicates stay in, since
        // some tests count them.
        std::sort(names.begin(), names.end());
        return names;
    }
    void AddPhonebookEntry(const std::string& host, const std::string& port, bool autoscan) {
        auto entry = std::make_shared<CPhonebookEntry>();
        entry->Name = host;
        entry->Hostname = host;
        entry->port = port;
        // This mark decides whether CreateTransports makes a transport for the host; an unmarked
        // entry stays in the phone book without one.
        entry->Autoscan = autoscan;
        app->Phonebook().Add(entry, entry->Key());
        std::string error;
        ASSERT_TRUE(app->SavePhonebook(error)) << error;
    }

    std::map<int, std::unique_ptr<PtyPort>> ports;
    devsim::SimChain chainForTcp;
    std::unique_ptr<devsim::TcpServer> tcp;
};

// The last argument of the creation calls is the quiet flag: with true a failure shows in the
// result alone, with false it also brings up the message box.
TEST_F(LocalSessionTest, APortThatCannotBeOpenedGetsNoTransportAndSaysSoOnlyWhenAsked) {
    MakeTree();
    Unplug(2);
    Set("Comm2Enable", true);
    EXPECT_FALSE(root->CreateTransports(true));
    EXPECT_FALSE(Serial(2));
    EXPECT_TRUE(Prompter().History().empty()) << "quiet: no message";

    // The answer has to be scripted before the call that opens the box.
    Prompter().ExpectMsgBox("Could not open Comm #2.", platform::vbOK);
    EXPECT_FALSE(local->CreateRS232Transport(2, false));
    ASSERT_EQ(Prompter().History().size(), 1u);
    const auto& box = Prompter().History()[0];
    EXPECT_EQ(box.Text, "Could not open Comm #2.\rPlease check whether another application or device is using this port.");
    EXPECT_EQ(box.Title, "MixWeaver");
    EXPECT_EQ(box.Style, platform::vbExclamation | platform::vbOKOnly);
    EXPECT_EQ(local->ChildrenCount(), 0);

    // A port this program holds open fails the test like one another program holds.
    Plug(2);
    // Creating the transport does not open its port, so the test opens it in the next step; from
    // then on the port counts as taken, even for the session that owns the transport.
    ASSERT_TRUE(local->CreateRS232Transport(2, true));
    Serial(2)->SetPortOpen(true);
    ASSERT_TRUE(Serial(2)->PortOpen());
    EXPECT_FALSE(local->RS232PortAvailable(2, true));
}

TEST_F(LocalSessionTest, ASecondRunReusesTheTransportOfPortOneAndConfiguresItAgain) {
    Plug(1);
    Set("Comm1Enable", true);
    Set("Comm1Settings", std::string("19200,N,8,1"));
    Set("Comm1Handshaking", vb::Integer(0));
    MakeTree();
    ASSERT_TRUE(root->CreateTransports(true));
    auto first = Serial(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->InstanceName(), "Comm #1");
    EXPECT_EQ(first->port(), 1);
    EXPECT_EQ(Upper(first->Settings()), "19200,N,8,1");
    EXPECT_TRUE(first->Control()->RTSEnable());
    EXPECT_FALSE(first->PortOpen()) << "the port itself is not opened";
    // The key is kept as well as the pointer, to show that the second run neither makes a new
    // document nor gives the old one a new key.
    const std::string key = first->Key();

    // Switched off by hand so that the check at the end proves something: had RTS stayed on from
    // the first run, a second run that skipped the configuration would pass too.
    first->Control()->SetRTSEnable(false);
    Set("Comm1Settings", std::string("38400,N,8,1"));
    Set("Comm1Handshaking", vb::Integer(2));
    ASSERT_TRUE(root->CreateTransports(true));
    EXPECT_EQ(root->SessionCount(), 1) << "the session is reused";
    auto second = Serial(1);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->Key(), key);
    EXPECT_EQ(local->ChildrenCount(), 1);
    EXPECT_EQ(Upper(second->Settings()), "38400,N,8,1");
    EXPECT_EQ(second->Handshaking(), 2);
    EXPECT_TRUE(second->Control()->RTSEnable());
}

// Lines find the serial transport of port 1 through the session's name, and its answers come back up.
TEST_F(LocalSessionTest, TheRootSendsThroughTheLocalSessionsSerialTransport) {
    Plug(1);
    Set("Comm1Enable", true);
    MakeTree();
    ASSERT_TRUE(root->CreateTransports(true));
    EXPECT_EQ(root->SessionCount(), 1);
    auto serial = Serial(1);
    ASSERT_TRUE(serial);
    // CreateTransports leaves the port closed, so it is opened here before anything can be sent.
    serial->SetPortOpen(true);
    ASSERT_TRUE(serial->PortOpen());
    EXPECT_TRUE(root->Send("Local", "Comm #1", "F00", "GAINI3?"));
    // The answer comes back later through the pty, so the test waits until a line has arrived, for
    // 2000 at most, before it looks at the last one.
    ASSERT_TRUE(platform::WaitWhile([&] { return receiver->received.empty(); }, 2000));
    // The device answers with the query's name and the value in place of the question mark:
    // GAINI3? comes back as GAINI30, a value of 0.
    EXPECT_EQ(receiver->received.back(), (ReceivedLine{"Local", "Comm #1", "F00", "GAINI30"}));
    EXPECT_FALSE(root->Send("Remote", "Comm #1", "F00", "GAINI3?")) << "no such session";
    EXPECT_FALSE(root->Send("Local", "comm #1", "F00", "GAINI3?")) << "names compare exactly";
}

TEST_F(LocalSessionTest, TheExtraPortReplacesItsTransportFromFiveUpAndActsAsItsNumberBelow) {
    Plug(7);
    Set("CommNEnable", true);
    Set("CommNPort", vb::Integer(7));
    Set("CommNSettings", std::string("4800,N,8,1"));
    Set("CommNHandshaking", vb::Long(0));
    MakeTree();
    ASSERT_TRUE(root->CreateTransports(true));
    auto old = Serial(7);
    ASSERT_TRUE(old);
    EXPECT_EQ(Upper(old->Settings()), "4800,N,8,1");
    const std::string oldKey = old->Key();
    ASSERT_TRUE(root->CreateTransports(true));
    auto replaced = Serial(7);
    ASSERT_TRUE(replaced);
    // The variable old keeps the first transport alive, so the new one cannot happen to get the
    // same address and the pointers can be compared.
    EXPECT_NE(replaced, old);
    EXPECT_NE(replaced->Key(), oldKey);
    EXPECT_EQ(local->ChildrenCount(), 1);
    const auto children = local->Children();
    EXPECT_TRUE(std::none_of(children.begin(), children.end(), [&](const DocumentRef& d) { return d->Key() == oldKey; }));

    // Number 3: the settings of port 3, not those of the extra port.
    Plug(3);
    // CommNSettings still says 4800 here, so the 19200 read below can come from Comm3Settings
    // alone.
    Set("CommNPort", vb::Integer(3));
    Set("Comm3Settings", std::string("19200,N,8,1"));
    Set("Comm3Handshaking", vb::Integer(2));
    ASSERT_TRUE(root->CreateTransports(true));
    auto three = Serial(3);
    ASSERT_TRUE(three);
    EXPECT_EQ(Upper(three->Settings()), "19200,N,8,1");
    EXPECT_EQ(three->Handshaking(), 2);
    EXPECT_TRUE(Serial(7)) << "below five nothing of the extra ports goes";
}

TEST_F(LocalSessionTest, PhonebookHostsGetATransportEachRunUntilTheUnusedAreDestroyed) {
    AddPhonebookEntry("hostA", "1001", true);
    AddPhonebookEntry("hostB", "1002", true);
    AddPhonebookEntry("hostC", "1003", false);
    MakeTree();
    EXPECT_TRUE(root->CreateTransports(true));
    EXPECT_TRUE(root->CreateTransports(true));
    // Two marked hosts and two runs make four transports: unlike the serial port of number 1, a
    // phone book host is not looked up for reuse. The unmarked hostC has none.
    EXPECT_EQ(TelnetNames(), (Texts{"TCP/IP:hostA:1001", "TCP/IP:hostA:1001", "TCP/IP:hostB:1002",
                                    "TCP/IP:hostB:1002"}));
    EXPECT_FALSE(local->TelnetTransport());

    // A chain of a project names one of them; every other goes.
    app->CreateWorkspace();
    ASSERT_TRUE(app->Workspace());
    auto project = factory->CreateDocument("Project", "CProject", app->Workspace());
    // The clean-up looks for names in use in the chains of the workspace's projects, so the chain
    // has to hang below a project in the workspace.
    auto chainDocument = std::dynamic_pointer_cast<TestChain>(factory->CreateDocument("Chain", "CDeviceChain", project));
    ASSERT_TRUE(chainDocument);
    // Both transports to hostB have the same instance name; the loop ends with the later one.
    std::shared_ptr<CTelnetTransport> named;
    for (const auto& child : local->Children())
        if (auto t = std::dynamic_pointer_cast<CTelnetTransport>(child); t && t->InstanceName() == "TCP/IP:hostB:1002")
            named = t;
    ASSERT_TRUE(named);
    chainDocument->session = "Remote";  // whatever session the chain names
    // Name() tells the twins apart where InstanceName() cannot: of the two hostB transports just
    // the one named here survives.
    chainDocument->transport = named->Name();
    local->DestroyUnusedTelnetTransports();
    ASSERT_EQ(TelnetNames(), (Texts{"TCP/IP:hostB:1002"}));
    EXPECT_EQ(root->FindTransport("Local", named->Name()), named);

    // Without a workspace none is in use.
    app->DestroyWorkspace();
    local->DestroyUnusedTelnetTransports();
    EXPECT_TRUE(TelnetNames().empty());
}

TEST_F(LocalSessionTest, AChainReachesItsTcpIpTransportThroughTheSessionOnceAndChangesItsHost) {
    MakeTree();
    auto* maker = dynamic_cast<ITcpIpTransportMaker*>(local.get());
    ASSERT_TRUE(maker);
    // A chain loaded from a file asks for its transport by host and port: made once, found after that.
    auto first = maker->CreateTelnetTransport("hostA", "1001");
    ASSERT_TRUE(first);
    // Asking again for the same host and port gives the same transport, so chains that share an
    // address share one connection, in contrast to the phone book runs.
    EXPECT_EQ(maker->CreateTelnetTransport("hostA", "1001"), first);
    EXPECT_NE(maker->CreateTelnetTransport("hosta", "1001"), first) << "hosts compare exactly";
    EXPECT_EQ(TelnetNames(), (Texts{"TCP/IP:hostA:1001", "TCP/IP:hosta:1001"}));

    auto* tcp = dynamic_cast<ITcpIpTransport*>(first.get());
    ASSERT_TRUE(tcp);
    EXPECT_EQ(tcp->Host(), "hostA");
    EXPECT_EQ(tcp->Port(), 1001);
    // Each setter changes its own half of the address, and the instance name follows:
    // TCP/IP:hostA:1001 ends as TCP/IP:hostB:1005.
    tcp->SetPort(1005);
    tcp->SetHost("hostB");
    EXPECT_EQ(std::dynamic_pointer_cast<CTelnetTransport>(first)->InstanceName(), "TCP/IP:hostB:1005");
    EXPECT_FALSE(first->Online());
}

TEST_F(LocalSessionTest, TheProjectsScanReachesBothTransportsThroughItsInterfaces) {
    Plug(2);
    Set("Comm2Enable", true);
    AddPhonebookEntry("hostA", "1001", true);
    MakeTree();
    ASSERT_TRUE(root->CreateTransports(true));
    auto* serial = dynamic_cast<ISerialLink*>(Serial(2).get());
    ASSERT_TRUE(serial);
    EXPECT_EQ(serial->PortNumber(), 2);
    std::shared_ptr<IDocument> tcp;
    for (const auto& child : local->Children())
        if (std::dynamic_pointer_cast<CTelnetTransport>(child)) tcp = child;
    auto* scanned = dynamic_cast<IScannedTransport*>(tcp.get());
    ASSERT_TRUE(scanned);
    EXPECT_FALSE(dynamic_cast<ISerialLink*>(tcp.get())) << "a TCP/IP transport is no serial link";
    EXPECT_FALSE(scanned->PortOpen());
}

TEST_F(LocalSessionTest, AutoscanCountsFivePortsAndRunsTheHandshakeOnThoseItFinds) {
    // Port 1 and the TCP server get devices with different numbers, so the answers F03 and F04
    // show which link each came through.
    Plug(1, 3);  // F03 on port 1
    Unplug(2);
    Set("Comm1Enable", true);
    Set("Comm2Enable", true);
    chainForTcp.Add(devsim::Model::DQ5790, 4);  // F04 behind the adapter
    tcp = std::make_unique<devsim::TcpServer>(chainForTcp);
    Set("TCPIPEnable", true);
    Set("TCPIPHost", std::string("127.0.0.1"));
    // Read from the running server, so the server has to be made before this setting and the
    // setting before the scan.
    Set("TCPIPPort", std::string(std::to_string(tcp->Port())));
    MakeTree();
    // Drops what making the tree reported, so the list below starts with the scan.
    notifications.clear();
    EXPECT_TRUE(local->Autoscan());

    std::vector<std::string> progress;
    // The application document mirrors these values, so the source is compared to keep the
    // session's own notifications.
    for (const auto& n : notifications)
        if (n.Source == DocumentRef(local) && n.Name.rfind("Autoscan", 0) == 0) progress.push_back(n.Text());
    // The position moves for each of the five ports, found or not: port 2 is enabled but unplugged
    // and gives a position without a "Found" status. The TCP/IP transport does not appear in the
    // count.
    EXPECT_EQ(progress, (Texts{"AutoscanPortsCount=5", "AutoscanStatus=Scanning comm ports...",
                               "AutoscanPortsPosition=1", "AutoscanStatus=Found comm port #1.",
                               "AutoscanPortsPosition=2", "AutoscanPortsPosition=3", "AutoscanPortsPosition=4",
                               "AutoscanPortsPosition=5"}));
    EXPECT_EQ(vb::CLng(app->GetValue("AutoscanPortsPosition")), 5) << "the application mirrors the progress";

    auto serial = Serial(1);
    ASSERT_TRUE(serial);
    EXPECT_TRUE(serial->PortOpen());
    EXPECT_TRUE(serial->DeviceFound());
    // With position 0, rfind can match at the very start only, so this tests for a prefix; the
    // device may add more text after F03PONG.
    EXPECT_EQ(Text(*serial, "AttachedDevice").rfind("F03PONG", 0), 0u) << Text(*serial, "AttachedDevice");
    EXPECT_EQ(Text(*serial, "AttachedDeviceType"), "DQ5790");
    EXPECT_FALSE(Serial(2));

    // An ASSERT because the pointer found by the loop below is used without a check: one name here
    // means one transport there.
    ASSERT_EQ(TelnetNames(), (Texts{"TCP/IP:127.0.0.1:" + std::to_string(tcp->Port())}));
    std::shared_ptr<CTelnetTransport> telnet;
    for (const auto& child : local->Children())
        if (auto t = std::dynamic_pointer_cast<CTelnetTransport>(child)) telnet = t;
    EXPECT_TRUE(telnet->PortOpen());
    EXPECT_TRUE(telnet->DeviceFound());
    EXPECT_EQ(Text(*telnet, "AttachedDevice"), "F04PONG");

    // No port enabled and no TCP/IP: nothing found, the count still goes to five.
    factory->DestroyDocument(root);
    // The fixture destroys just the root it holds at the end, so the old tree is destroyed and
    // both pointers are dropped before MakeTree fills them again.
    root.reset();
    local.reset();
    Set("Comm1Enable", false);
    Set("Comm2Enable", false);
    Set("TCPIPEnable", false);
    MakeTree();
    notifications.clear();
    EXPECT_FALSE(local->Autoscan());
    EXPECT_EQ(From(local, {"AutoscanPortsPosition"}),
              (Texts{"AutoscanPortsPosition=1", "AutoscanPortsPosition=2", "AutoscanPortsPosition=3",
                     "AutoscanPortsPosition=4", "AutoscanPortsPosition=5"}));
    EXPECT_EQ(local->ChildrenCount(), 0);
}

// The root's autoscan makes the session and its transports first; the old single-host setting then moves
// into the phone book, so it is the phone book's transport the scan finds.
TEST_F(LocalSessionTest, TheRootsAutoscanMakesTheSessionAndItsTransportsFirst) {
    Plug(1);
    Set("Comm1Enable", true);
    // Makes the root alone, without MakeTree, so that the session can come from nowhere but the
    // autoscan.
    root = std::dynamic_pointer_cast<CDataComm>(factory->CreateDocument("Data Comm", "CDataComm", app));
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->Autoscan());
    EXPECT_EQ(root->SessionCount(), 1);
    local = std::dynamic_pointer_cast<CLocalSession>(root->FindSession("Local"));
    ASSERT_TRUE(local);
    ASSERT_TRUE(Serial(1));
    EXPECT_TRUE(Serial(1)->DeviceFound());
    EXPECT_TRUE(Serial(1)->Control()->RTSEnable()) << "the transport the quiet creation made";
}

// Here the application owns the root. The fixture's own root stays null, so Serial() cannot be
// used and TearDown has no tree of its own to destroy.
TEST_F(LocalSessionTest, ThePortScanRebuildsTheRootAndATransportIsFoundAgainOnlyByName) {
    Plug(1);
    Set("Comm1Enable", true);
    AddPhonebookEntry("hostA", "1001", true);
    ASSERT_TRUE(app->ScanCommPorts(true));
    auto firstRoot = std::dynamic_pointer_cast<CDataComm>(app->DataComm());
    ASSERT_TRUE(firstRoot);
    // Holding the old root and transport keeps both objects alive through the rebuild, so their
    // state can still be read and their addresses cannot be given to the new ones.
    auto before = std::dynamic_pointer_cast<CRS232Transport>(firstRoot->FindTransport("Local", "Comm #1"));
    ASSERT_TRUE(before);
    auto firstLocal = std::dynamic_pointer_cast<CLocalSession>(firstRoot->FindSession("Local"));
    ASSERT_TRUE(firstLocal);
    EXPECT_EQ(firstLocal->ChildrenCount(), 2) << "the serial port and the phone book's host";

    ASSERT_TRUE(app->ScanCommPorts(true));
    auto secondRoot = std::dynamic_pointer_cast<CDataComm>(app->DataComm());
    ASSERT_TRUE(secondRoot);
    EXPECT_NE(secondRoot, firstRoot);
    EXPECT_FALSE(before->Parent()) << "the old transport left the tree with its root";
    EXPECT_FALSE(before->Control()) << "and released its port";
    // A caller that kept the old pointer would hold a transport without parent or control; the
    // name leads to the new one.
    auto after = std::dynamic_pointer_cast<CRS232Transport>(secondRoot->FindTransport("Local", "Comm #1"));
    ASSERT_TRUE(after);
    EXPECT_NE(after, before);
    EXPECT_EQ(std::dynamic_pointer_cast<CLocalSession>(secondRoot->FindSession("Local"))->ChildrenCount(), 2);

    // Nothing enabled, nothing in the phone book marked: the scan says it made nothing.
    Set("Comm1Enable", false);
    // The serial port is already off, so with the phone book emptied no source of transports is
    // left. The scan then returns false, but a new call to DataComm() still finds a root.
    app->Phonebook().Clear();
    std::string error;
    ASSERT_TRUE(app->SavePhonebook(error));
    EXPECT_FALSE(app->ScanCommPorts(true));
    EXPECT_TRUE(app->DataComm());
}

} // namespace
} // namespace mwtest
