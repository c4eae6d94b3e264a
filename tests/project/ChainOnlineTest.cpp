// A chain going online and offline, following its transport in its name, passing the synchronise choice to
// its devices, and its reactions to the notifications of the tree.

#include <gmock/gmock.h>

#include "ProjectFixture.h"
#include "app/CApplication.h"
#include "app/Global.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"

namespace mwtest {
namespace {

class ChainOnline : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        comm1 = Serial(1);
        project = Workspace()->CreateProject("Hall");
        chain = project->CreateDeviceChain("Local", "Comm #1");
        f00 = AddDevice(chain, "F00");
        a08 = AddDevice(chain, "A08");
        projectChanges.clear();
        project->DataChanged.Connect([this](const std::string& name, const vb::Variant& value, const auto&) {
            projectChanges.push_back(name + "=" + vb::CStr(value));
        });
    }

    // Keeps the order and the repeats of the log, so comparing with a list also checks how often a
    // name was heard: {"True", "True"} fails if the device heard it once.
    std::vector<std::string> Heard(const ModelStandIn& device, const std::string& name) const {
        std::vector<std::string> out;
        for (const auto& h : device.heard)
            if (h.Name == name) out.push_back(h.Value);
        return out;
    }

    std::shared_ptr<LinkTransport> comm1;
    std::shared_ptr<CProject> project;
    std::shared_ptr<CDeviceChain> chain;
    std::shared_ptr<ModelStandIn> f00, a08;
    std::vector<std::string> projectChanges;
};

TEST_F(ChainOnline, GoingOnlineTakesTheProjectAlongAndOpensTheTransport) {
    // Both force values are still True when the project goes online and back to False before its
    // "Online" is reported. A change in that order shows up here, since the whole list is
    // compared.
    chain->SetOnline(true);
    // The chain's three settings in their order; the project's own reactions to going online run inside the
    // last one.
    EXPECT_EQ(projectChanges, (std::vector<std::string>{"ForceOnlineProjectOnly=True", "ForceOnline=True",
                                                        "Offline=False", "Active=True", "ForceOnlineProjectOnly=False",
                                                        "ForceOnline=False", "Online=True"}));
    EXPECT_EQ(comm1->events, (std::vector<std::string>{"open"}));
    // From the project that went online with it, then from the chain.
    EXPECT_EQ(Heard(*f00, "Online"), (std::vector<std::string>{"True", "True"}));
    EXPECT_FALSE(vb::CBool(chain->GetValue("Offline")));
    EXPECT_TRUE(chain->CommandSequenceName().empty()) << "no transfer without Synchronize";

    // Something is put into both values so that their clearing can be seen when the chain goes
    // offline.
    comm1->SetControlValue("AttachedDevice", "F00");
    chain->SetControlValue("Synchronize", true);
    chain->SetOnline(false);
    EXPECT_EQ(comm1->events, (std::vector<std::string>{"open", "close"}));
    EXPECT_EQ(vb::CStr(comm1->GetValue("AttachedDevice")), "") << "the transport's attached device is reset";
    EXPECT_FALSE(vb::CBool(chain->GetValue("Synchronize")));
    EXPECT_TRUE(vb::CBool(chain->GetValue("Offline")));
    EXPECT_EQ(Heard(*a08, "Online"), (std::vector<std::string>{"True", "True", "False"}));

    // "Offline" drives "Online" too.
    chain->SetControlValue("Offline", false);
    EXPECT_TRUE(chain->Online());
    EXPECT_EQ(comm1->events.back(), "open");
}

TEST_F(ChainOnline, TheSynchronizeChoiceDecidesTheTransfer) {
    struct Case {
        bool ForceOnline;
        bool Synchronize;
        const char* Direction;
        const char* Sequence;
    };
    // A transfer needs Synchronize set, ForceOnline clear and a known direction. The first row
    // shows ForceOnline winning over Synchronize, "Compare" starts with a download, and the
    // unknown "Sideways" starts nothing but still lets the chain go online.
    const Case cases[] = {
        {true, true, "Download", ""},
        {false, false, "Download", ""},
        {false, true, "Download", "DownloadAttributes"},
        {false, true, "Upload", "UploadAttributes"},
        {false, true, "Compare", "DownloadAttributes"},
        {false, true, "Sideways", ""},
    };
    for (const auto& c : cases) {
        auto fresh = project->CreateDeviceChain("Local", "Comm #1");
        AddDevice(fresh, "C08");  // a chain without devices starts no sequence
        // The choice has to be in place before SetOnline, which picks the sequence from it and
        // then clears ForceOnline.
        fresh->SetControlValue("SynchronizeDirection", c.Direction);
        fresh->SetControlValue("ForceOnline", c.ForceOnline);
        fresh->SetControlValue("Synchronize", c.Synchronize);
        fresh->SetOnline(true);
        EXPECT_TRUE(fresh->Online()) << c.Direction;
        EXPECT_EQ(fresh->CommandSequenceName(), c.Sequence) << c.Direction << c.ForceOnline << c.Synchronize;
        EXPECT_FALSE(vb::CBool(fresh->GetValue("ForceOnline"))) << "consumed by going online";
        project->DestroyDeviceChain(fresh);
    }
}

TEST_F(ChainOnline, OnlineSetAgainWhileGoingOnlineOnlyKeepsOfflineOpposite) {
    int nested = 0;
    f00->heard.clear();
    // Someone who hears the chain's "Online" sets it again at once.
    factory->DocumentNotify.Connect([&](const DocumentRef& sender, const std::string& name, const vb::Variant& value) {
        // The sender is compared because the project reports an "Online" of its own. The counter
        // is raised only after the other conditions hold, so the first True of the chain triggers
        // one nested call and no later one does.
        if (sender == chain && name == "Online" && vb::CBool(value) && nested++ == 0) chain->SetOnline(false);
    });
    chain->SetOnline(true);
    // The handler refers to the local counter and has to be gone before the test returns.
    factory->DocumentNotify.DisconnectAll();
    // The nested change came while the first was handled: no "Online" False went out (the first True is the
    // project's, which went online with the chain).
    EXPECT_EQ(Heard(*f00, "Online"), (std::vector<std::string>{"True", "True"}));
    // Which state wins is left open; the rule is that the two values stay opposite.
    EXPECT_EQ(vb::CBool(chain->GetValue("Offline")), !chain->Online());
}

TEST_F(ChainOnline, TheChoiceIsPassedDownToTheDevices) {
    chain->SetControlValue("Synchronize", true);
    chain->SetControlValue("SynchronizeDirection", "Upload");
    chain->SetControlValue("ForceOnline", true);
    chain->SetDeviceValue("Synchronize", false);
    for (const auto& device : {f00, a08}) {
        EXPECT_EQ(Heard(*device, "Synchronize"), (std::vector<std::string>{"True"})) << "False is not passed";
        EXPECT_EQ(Heard(*device, "SynchronizeDirection"), (std::vector<std::string>{"Upload"}));
        EXPECT_EQ(Heard(*device, "ForceOnline"), (std::vector<std::string>{"True"}));
    }
    // The project's notifications reach the chain's attributes.
    project->SendNotify(project, "SynchronizeDirection", "Compare");
    EXPECT_EQ(vb::CStr(chain->GetValue("SynchronizeDirection")), "Compare");
}

TEST_F(ChainOnline, TheChainIsNamedAfterItsTransport) {
    chain->SetTransport("Comm #2");
    EXPECT_EQ(chain->InstanceName(), "Comm #2");
    // The host is kept in the chain although it does not show in the name yet; it turns up there
    // once the chain is on TCP/IP and its port changes.
    chain->SetControlValue("TCPIPHost", "10.1.1.1");
    EXPECT_EQ(chain->InstanceName(), "Comm #2") << "a serial chain changes only the attribute";

    // A TCP/IP transport that exists names the chain after its own host and port; the chain's host and port
    // then go to it.
    auto tcp = TcpIp("10.0.0.7", 4001);
    chain->SetTransport(tcp->Name());
    EXPECT_EQ(chain->InstanceName(), "TCP/IP:10.0.0.7:4001");
    chain->SetControlValue("TCPIPPort", "40000");
    EXPECT_EQ(tcp->port, 40000) << "a port above 32767 goes to the transport like any other";
    // The name is now built from the chain's own values: the host stored while it was serial and
    // the new port replace the transport's host and 4001.
    EXPECT_EQ(chain->InstanceName(), "TCP/IP:10.1.1.1:40000");
    chain->SetControlValue("TCPIPHost", "10.0.0.8");
    EXPECT_EQ(tcp->host, "10.0.0.8");
    EXPECT_EQ(chain->InstanceName(), "TCP/IP:10.0.0.8:40000");
    EXPECT_TRUE(vb::CBool(chain->ResetTransport()));
    EXPECT_EQ(tcp->resets, 1);

    // Without such a transport the chain's own host and port name it.
    chain->SetTransport("TCP/IP:elsewhere");
    EXPECT_EQ(chain->InstanceName(), "TCP/IP:10.0.0.8:40000");
}

TEST_F(ChainOnline, FoundFlagsFollowTheAddressesOfTheDevices) {
    EXPECT_EQ(FoundFlags(*chain), (std::vector<std::string>{"DeviceA08Found", "DeviceF00Found"}));
    f00->heard.clear();
    a08->heard.clear();
    // A flag is named after the address it stands for, so F00 to F03 clears DeviceF00Found and
    // sets DeviceF03Found.
    f00->SetAddress("F03");
    EXPECT_EQ(FoundFlags(*chain), (std::vector<std::string>{"DeviceA08Found", "DeviceF03Found"}));
    EXPECT_EQ(Heard(*a08, "Address"), (std::vector<std::string>{"F03"})) << "the other devices hear of it";
    EXPECT_TRUE(Heard(*f00, "Address").empty()) << "not passed back to the sender";
    // An address without a flag sets none.
    f00->SetAddress("L03");
    // The flag of the old address goes even though the new one has none to set.
    EXPECT_EQ(FoundFlags(*chain), (std::vector<std::string>{"DeviceA08Found"}));
    factory->DestroyDocument(a08);
    EXPECT_TRUE(FoundFlags(*chain).empty());
}

TEST_F(ChainOnline, TheTransportAndTheProjectTakeTheChainOffline) {
    chain->SetOnline(true);
    project->SetControlValue("Active", false);  // going online made it active
    // The transport closes while its project is not the active one: the chain stays online.
    comm1->SetOpen(false);
    EXPECT_TRUE(chain->Online());
    project->SetControlValue("Active", true);
    comm1->SetOpen(true);
    comm1->SetOpen(false);
    EXPECT_FALSE(chain->Online());

    // The project's "Online": True mirrors into "ProjectOnline" only, False takes the chain offline too.
    chain->SetDeviceValue("Online", true);
    project->SendNotify(project, "Online", true);
    EXPECT_TRUE(vb::CBool(chain->GetValue("ProjectOnline")));
    EXPECT_TRUE(chain->Online());
    project->SendNotify(project, "Online", false);
    EXPECT_FALSE(vb::CBool(chain->GetValue("ProjectOnline")));
    EXPECT_FALSE(chain->Online());

    // The workspace makes the project active while its transport is closed: the chain goes offline.
    chain->SetDeviceValue("Online", true);
    // Setting the field instead of calling SetOpen leaves the chain online with a closed
    // transport, so the activation is what takes it offline.
    comm1->open = false;
    Workspace()->SetActiveProject(project);
    EXPECT_FALSE(chain->Online());
}

TEST_F(ChainOnline, DeviceErrorsAndBusReferences) {
    f00->SendNotify(f00, "DeviceError", "F00 ERROR 2\r");
    // The single \r comes back as \r\n, and one more \r\n ends the entry.
    EXPECT_EQ(vb::CStr(chain->GetValue("Errors")), "F00 ERROR 2\r\n\r\n");
    auto stranger = Workspace()->CreateProject("Other");
    stranger->SendNotify(stranger, "DeviceError", "nothing");
    EXPECT_EQ(vb::CStr(chain->GetValue("Errors")), "F00 ERROR 2\r\n\r\n") << "only the chain's own children";
    // Long enough to be cut when the next error arrives: 1023 characters go, and 5000 - 1023 =
    // 3977 stay in front of the new text. In "ab\bc" the backspace takes the b with it, which
    // leaves "ac" and the line end.
    chain->SetControlValue("Errors", std::string(5000, 'x'));
    chain->AppendError("ab\bc");
    EXPECT_EQ(vb::CStr(chain->GetValue("Errors")), std::string(5000 - 1023, 'x') + "ac\r\n");

    f00->heard.clear();
    a08->heard.clear();
    f00->SendNotify(f00, "DQBusRef", vb::Integer(3));
    EXPECT_EQ(Heard(*a08, "DQBusRef"), (std::vector<std::string>{"3"}));
    EXPECT_TRUE(Heard(*f00, "DQBusRef").empty());
}

TEST_F(ChainOnline, TheBusAutoMixerLivesWithTheDevicesOfTheLine) {
    auto count = [&](const std::shared_ptr<CDeviceChain>& c) {
        int n = 0;
        for (const auto& child : c->Devices()) n += child->InstanceName() == "Bus AutoMixer";
        return n;
    };
    EXPECT_EQ(count(chain), 1) << "made with the chain's first device of the line";
    auto b01 = AddDevice(chain, "B01");
    EXPECT_EQ(count(chain), 1);
    EXPECT_EQ(std::dynamic_pointer_cast<LineStandIn>(b01)->busRefNew, 1);
    // F00, A08 and B01 are the real devices; the mixer makes the fourth child.
    EXPECT_EQ(chain->RealDeviceCount(), 3);
    EXPECT_EQ(chain->DeviceCount(), 4);
    // This pointer keeps the object alive after its document is destroyed, so that its counter can
    // still be read.
    auto kept = std::dynamic_pointer_cast<LineStandIn>(f00);
    factory->DestroyDocument(f00);
    EXPECT_EQ(count(chain), 1);
    EXPECT_EQ(kept->busRefDeleted, 1);
    factory->DestroyDocument(b01);
    // A08 is still in the chain, but it does not hold the mixer.
    EXPECT_EQ(count(chain), 0) << "gone with the last one";

    auto older = project->CreateDeviceChain("Local", "Comm #2");
    AddDevice(older, "C08");
    AddDevice(older, "A09");
    EXPECT_EQ(count(older), 0) << "the older models have none";
}

TEST_F(ChainOnline, LevelReportingIsSwitchedOffOnlyOnline) {
    // The port is open from the start, so the missing output below comes from the chain being
    // offline.
    comm1->open = true;
    OnlineWithoutTransfer(*project);
    chain->DisableLevelReporting();
    EXPECT_TRUE(comm1->written.empty());
    chain->SetOnline(true);
    chain->DisableLevelReporting();
    EXPECT_EQ(comm1->written, (std::vector<std::string>{"***BLAUTO0", "***GATEEN0", "***CGATEEN0"}));
}

TEST_F(ChainOnline, TheApplicationSwitchesLevelReportingOffOnOnlineChainsOfOnlineProjects) {
    auto second = project->CreateDeviceChain("Local", "Comm #2");
    AddDevice(second, "F01");
    auto comm2 = Serial(2);
    // Both ports are open, so silence on the second one can be put down to its chain, which was
    // not set online.
    comm1->open = comm2->open = true;
    chain->SetOnline(true);
    ApplicationDocument()->DisableLevelReporting();
    EXPECT_EQ(comm1->written, (std::vector<std::string>{"***BLAUTO0", "***GATEEN0", "***CGATEEN0"}));
    EXPECT_TRUE(comm2->written.empty()) << "a chain that is offline is left alone";
    comm1->written.clear();
    project->SetOnline(false);
    ApplicationDocument()->DisableLevelReporting();
    EXPECT_TRUE(comm1->written.empty()) << "a project that is offline is left alone";
}

} // namespace
} // namespace mwtest
