/*
 * Builds the fixed table of application settings and the list of password names, both once on
 * first use and shared read-only from then on. MakeTable lays the rows down in creation order and
 * calls AddPort for each of the four numbered ports; CApplication::CreateAttributes walks the
 * result and adds one attribute per row. Names are the link between a row and the code that uses
 * it, so a renamed row must be renamed wherever it is looked up by text.
 */
#include "app/ApplicationSettings.h"

#include "framework/CAttribute.h"

namespace {

constexpr std::int32_t kPersist = CAttribute::kPersistant;

// The nine settings of one serial port, "Comm" + port + suffix; the extra port uses the same suffixes
// after its own group head.
void AddPort(std::vector<ApplicationSetting>& table, const std::string& port) {
    // For port "2" the prefix is "Comm2", which gives names such as Comm2Enable and Comm2Online.
    // CApplication::LocalTransportOnlineSetting returns the Online names as plain text, so the
    // pattern must stay as it is.
    const std::string p = "Comm" + port;
    table.push_back({p + "Enable", true, kPersist, ""});
    table.push_back({p + "Online", false, 0, ""});
    table.push_back({p + "Settings", std::string("9600,N,8,1"), kPersist, ""});
    table.push_back({p + "Handshaking", vb::Long(0), kPersist, ""});
    table.push_back({p + "Modem", false, kPersist, ""});
    table.push_back({p + "Init", std::string("AT F1 E0 Q0 V0 &K3 &D0"), kPersist, ""});
    table.push_back({p + "Number", std::string(), kPersist, ""});
    table.push_back({p + "Password", std::string(), kPersist, ""});
    table.push_back({p + "Timeout", vb::Integer(30), kPersist, ""});
}

std::vector<ApplicationSetting> MakeTable() {
    std::vector<ApplicationSetting> t;
    t.push_back({"Online", false, CAttribute::kNotCopied, ""});
    t.push_back({"AutoscanStartup", false, kPersist, ""});
    t.push_back({"AutoscanCancel", false, 0, ""});
    t.push_back({"AutoscanActive", false, 0, ""});
    t.push_back({"AutoscanEnding", false, 0, ""});
    // The ten progress settings of the autoscan carry "0" as their description.
    t.push_back({"AutoscanStatus", std::string(), 0, "0"});
    t.push_back({"AutoscanCaption", std::string("Synchronizing..."), 0, "0"});
    // Positions start at 0 and counts at 1, so an untouched pair does not look finished: the test
    // count <= position in CApplication reads 1 <= 0.
    t.push_back({"AutoscanPortsPosition", vb::Integer(0), 0, "0"});
    t.push_back({"AutoscanPortsCount", vb::Integer(1), 0, "0"});
    t.push_back({"AutoscanDeviceChainsPosition", vb::Integer(0), 0, "0"});
    t.push_back({"AutoscanDeviceChainsCount", vb::Integer(1), 0, "0"});
    t.push_back({"AutoscanDevicesPosition", vb::Integer(0), 0, "0"});
    t.push_back({"AutoscanDevicesCount", vb::Integer(1), 0, "0"});
    t.push_back({"AutoscanDevicePosition", vb::Integer(0), 0, "0"});
    t.push_back({"AutoscanDeviceCount", vb::Integer(1), 0, "0"});
    t.push_back({"DSPLoad", vb::Integer(0), 0, ""});
    t.push_back({"DSPLoadDevice", std::string(), 0, ""});
    t.push_back({"DSPLoadVisible", true, 0, ""});
    t.push_back({"SendQueueCount", vb::Integer(0), 0, ""});
    t.push_back({"WaitingForAck", false, 0, ""});
    t.push_back({"WaitingForAckText", std::string("Ready"), 0, ""});
    t.push_back({"StatusText", std::string(), 0, ""});
    // Linkable because CApplication::Notify ties it to the StatusText of the document whose view
    // has the focus.
    t.push_back({"ModalStatusText", std::string(), CAttribute::kLinkable, ""});
    t.push_back({"DiffActive", false, 0, ""});
    t.push_back({"DiffStatus", std::string(), 0, ""});
    for (const char* port : {"1", "2", "3", "4"}) AddPort(t, port);
    // The same nine suffixes and defaults as in AddPort, so a change there is needed here too.
    // CommNPort has no counterpart among the numbered ports.
    t.push_back({"CommNEnable", false, kPersist, ""});
    t.push_back({"CommNOnline", false, 0, ""});
    t.push_back({"CommNSettings", std::string("9600,N,8,1"), kPersist, ""});
    t.push_back({"CommNHandshaking", vb::Long(0), kPersist, ""});
    t.push_back({"CommNModem", false, kPersist, ""});
    t.push_back({"CommNInit", std::string("AT F1 E0 Q0 V0 &K3 &D0"), kPersist, ""});
    t.push_back({"CommNNumber", std::string(), kPersist, ""});
    t.push_back({"CommNPassword", std::string(), kPersist, ""});
    t.push_back({"CommNTimeout", vb::Integer(30), kPersist, ""});
    t.push_back({"CommNPort", vb::Integer(5), kPersist, ""});
    t.push_back({"MaxSynchSpeed", std::string("38400"), kPersist, ""});
    t.push_back({"SynchFlowControl", std::string("2"), kPersist, ""});
    t.push_back({"TCPIPEnable", false, kPersist, ""});
    t.push_back({"TCPIPOnline", false, 0, ""});
    t.push_back({"TCPIPHost", std::string("127.0.0.1"), kPersist, ""});
    t.push_back({"TCPIPPort", std::string("10001"), kPersist, ""});
    t.push_back({"TCPIPTimeout", vb::Integer(10), kPersist, ""});
    t.push_back({"PresetQNag", true, kPersist, ""});
    t.push_back({"CountryNag", true, kPersist, ""});
    t.push_back({"Country", vb::Integer(0), kPersist, ""});
    t.push_back({"SaveLinkedPresets", false, kPersist, ""});
    t.push_back({"ShowLinkedPresetsNag", true, kPersist, ""});
    t.push_back({"FirmwareUploadRate", vb::Long(115200), kPersist, ""});
    t.push_back({"HideMutedCrosspoints", false, kPersist, ""});
    return t;
}

} // namespace

const std::vector<ApplicationSetting>& ApplicationSettings() {
    // A function-local static: the table is made on the first call, and the returned reference
    // stays valid afterwards.
    static const std::vector<ApplicationSetting> table = MakeTable();
    return table;
}

const std::vector<std::string>& ApplicationPasswordSettings() {
    // Each name must match a Password row of the table. A password row left out here would go
    // through the ordinary persistence, without the protection CApplication gives the listed ones.
    static const std::vector<std::string> names = {"Comm1Password", "Comm2Password", "Comm3Password",
                                                   "Comm4Password", "CommNPassword"};
    return names;
}
