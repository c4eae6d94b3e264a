// The device chain's page offscreen on the real chain, project and communication tree: the transport box
// and what choosing an entry does, the settings and console buttons, the rows of the devices, the address
// lamps, the acknowledgement lamp and the send-queue bar, online and autoscan, and the layout.

#include <gmock/gmock.h>

#include <QApplication>
#include <QDir>
#include <QTest>

#include "LampPainting.h"
#include "ProjectFixture.h"
#include "app/CApplication.h"
#include "comm/FRS232Preferences.h"
#include "comm/FTelnetPreferences.h"
#include "controls/KIRVButton.h"
#include "controls/KIRVLED.h"
#include "framework/CViewTemplate.h"
#include "platform/instruments/iLedBarX.h"
#include "platform/instruments/iLedRectangleX.h"
#include "platform/system/Settings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame.h"
#include "platform/ui/ListView.h"
#include "platform/ui/SSTab.h"
#include "platform/ui/TextBox.h"
#include "project/views/FDeviceChainPropertyPage.h"
#include "support/PortMapping.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"
#include "tests/support/OpenForms.h"
#include "tools/devsim/SimChain.h"
#include "tools/devsim/SimLink.h"

namespace mwtest {
namespace chainpage {

using Lines = std::vector<std::string>;

// Opens the chain's page as a real view and works it like a user, then checks the chain, the list
// rows, the painted lamps and the prompts. RegisterClasses ties the view names to document types
// and classes, so that ShowView can build the page and the page's buttons can bring up the two
// settings forms. Open shows the page; Choose and ClickOn act on its controls and run the event
// loop afterwards, so the reactions are done before a test looks. TearDown unloads the forms
// before the base class takes down the fixture.
class ChainPage : public ProjectDialogFixture {
protected:
    void RegisterClasses() override {
        ProjectDialogFixture::RegisterClasses();
        auto page = factory->AddViewTemplate("FDeviceChainPropertyPage", "DeviceChain", "CDeviceChain", false);
        page->SetDefaultView(true);
        page->SetExclusive(true);
        page->SetGroup("SDI");
        // The serial form is a view of the application and the TCP/IP form one of the chain, so
        // the tests look them up under app->Key() and chain->Key().
        factory->AddViewTemplate("FRS232Preferences", "Application", "CApplication", false);
        factory->AddViewTemplate("FTelnetPreferences", "DeviceChain", "CDeviceChain", false);
        factory->RegisterViewClass<FDeviceChainPropertyPage>("FDeviceChainPropertyPage");
        factory->RegisterViewClass<FRS232Preferences>("FRS232Preferences");
        factory->RegisterViewClass<FTelnetPreferences>("FTelnetPreferences");
    }
    void SetUp() override {
        ProjectDialogFixture::SetUp();
        MapComPortsNowhere();
    }
    void TearDown() override {
        // Forms go first, and the events still queued for them run while the base fixture is still
        // up.
        UnloadOpenForms();
        QApplication::processEvents();
        ProjectDialogFixture::TearDown();
    }
    FDeviceChainPropertyPage* Open(const std::shared_ptr<CDeviceChain>& chain) {
        // A missing view or one of another type gives null, which the tests check before they use
        // the page.
        auto* page = dynamic_cast<FDeviceChainPropertyPage*>(factory->ShowView("FDeviceChainPropertyPage", chain, ""));
        QApplication::processEvents();
        return page;
    }
    // Chooses entry i of the transport box as the user does: the box has the focus, the key moves the choice.
    static void Choose(FDeviceChainPropertyPage& page, int index) {
        // Qt gives the focus to a visible widget, so the tab with the box comes to the front
        // first.
        page.ssTabs->SetTab(0);
        page.cbTransport->setFocus();
        page.cbTransport->SetListIndex(index);
        QApplication::processEvents();
    }
    // One text per row, in list order: name, model and address joined by |. The list counts from
    // 1, and SubItems(1) and SubItems(2) are the second and third columns.
    static Lines Rows(FDeviceChainPropertyPage& page) {
        Lines out;
        auto& items = page.lvDevices->ListItems();
        for (int i = 1; i <= items.Count(); ++i) {
            auto row = items(i);
            out.push_back(row->Text() + "|" + row->SubItems(1) + "|" + row->SubItems(2));
        }
        return out;
    }
    // The click goes to the middle of the widget through its own mouse handling, so a disabled
    // control would not react.
    static void ClickOn(QWidget& widget) {
        QTest::mouseClick(&widget, Qt::LeftButton, {}, widget.rect().center());
        QApplication::processEvents();
    }
};

TEST_F(ChainPage, TheTransportBoxShowsTheChainsTransportAndKeepsOneItHasNoEntryFor) {
    // This number gives the box its extra port entry, "Comm #5" at index 4, in front of TCP/IP.
    app->SetControlValue("CommNPort", vb::Integer(5));
    auto tcp = TcpIp("10.0.0.9", 10001);
    struct Case {
        std::string Transport;
        int Selected;
        std::string Shown;
    };
    const Case cases[] = {
        {"Comm #2", 1, "Comm #2"},
        {"Comm #5", 4, "Comm #5"},
        {tcp->Name(), 5, "TCP/IP"},
        {"Comm #9", -1, ""},  // an extra port whose number is no longer "CommNPort"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Transport);
        auto chain = project->CreateDeviceChain("Local", c.Transport);
        auto* page = Open(chain);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->cbTransport->ListIndex(), c.Selected);
        EXPECT_EQ(page->cbTransport->Text(), c.Shown);
        EXPECT_EQ(page->cbTransport->List(4), "Comm #5");
        // Validating the box without a choice changes nothing.
        page->cbTransport->setFocus();
        // For "Comm #9" the box is empty at this point, and validating it must not write that
        // emptiness into the chain.
        page->ValidateControls();
        EXPECT_EQ(chain->Transport(), c.Transport);
        EXPECT_EQ(page->ssTabs->Tab(), 0);
        factory->DestroyDocument(chain);
    }
}

TEST_F(ChainPage, ChoosingEntriesSetsTheTransportAndTcpIpMakesOneWithItsNotificationsInOrder) {
    auto comm7 = Serial(7);
    auto chain = project->CreateDeviceChain("Local", "Comm #1");
    chain->SetControlValue("TCPIPHost", std::string("10.0.0.4"));
    chain->SetControlValue("TCPIPPort", std::string("4001"));
    auto* page = Open(chain);
    ASSERT_NE(page, nullptr);
    // What the application's views hear (the main window is one).
    size_t seen = mainFrame->updates.size();
    // Reads the updates from index seen onwards. The lambda holds seen by reference, so setting it
    // to the current size starts a new listening window.
    const auto heardNow = [&] {
        Lines out;
        for (size_t i = seen; i < mainFrame->updates.size(); ++i) {
            const auto& u = mainFrame->updates[i];
            if ((u.Name == "TransportCreated" || u.Name == "Host" || u.Name == "Port") && u.Source == app)
                out.push_back(u.Name + "=" + vb::CStr(u.Value));
        }
        return out;
    };
    Choose(*page, 2);
    EXPECT_EQ(chain->Transport(), "Comm #3");
    EXPECT_TRUE(heardNow().empty()) << "no transport is looked for";
    // Port 3 leads nowhere.
    Prompter().ExpectMsgBox("Selected port is not available.", platform::vbOK);
    // Each click needs a prompt announced beforehand; VerifyAndReset then checks that both were
    // shown.
    ClickOn(*page->cbSettings);
    Prompter().ExpectMsgBox("Selected port is not available.", platform::vbOK);
    ClickOn(*page->bnConsole);
    Prompter().VerifyAndReset();
    EXPECT_EQ(chain->Transport(), "Comm #3") << "the chain keeps the name chosen";

    // Entry 5 follows "CommNPort" and opens that port's settings.
    chain->UpdateAllViews(app, "CommNPort", vb::Integer(7));
    // The entry follows the notification alone, as the application's own value is set only
    // afterwards.
    EXPECT_EQ(page->cbTransport->List(4), "Comm #7");
    app->SetControlValue("CommNPort", vb::Integer(7));
    Choose(*page, 4);
    EXPECT_EQ(chain->Transport(), "Comm #7");
    ClickOn(*page->cbSettings);
    auto* serial = dynamic_cast<FRS232Preferences*>(factory->FindView("FRS232Preferences", app->Key()));
    ASSERT_NE(serial, nullptr);
    EXPECT_EQ(serial->Caption(), "Comm #7 Settings");
    platform::Unload(*serial);
    ClickOn(*page->bnConsole);
    EXPECT_EQ(comm7->consolesShown, 1);

    // TCP/IP: a transport from the chain's host and port, the chain named after it.
    seen = mainFrame->updates.size();
    Choose(*page, 5);
    EXPECT_EQ(heardNow(), (Lines{"TransportCreated=", "Host=10.0.0.4", "Port=4001"}));
    auto transport = chain->TransportObject();
    ASSERT_TRUE(transport);
    EXPECT_EQ(chain->Transport(), transport->Name());
    EXPECT_EQ(chain->InstanceName(), "TCP/IP:10.0.0.4:4001");
    EXPECT_EQ(page->Caption(), "TCP/IP:10.0.0.4:4001 (Hall)");
    page->cbTransport->SetListIndex(0);
    page->cbTransport->SetListIndex(5);
    chain->SetControlValue("Transport", transport->Name());
    seen = mainFrame->updates.size();
    page->cbTransport->SetListIndex(0);
    // The chain gets its TCP/IP transport back by name before the window is restarted. Whatever
    // the moves of the box did until then, the last choice of entry 5 finds a chain that is
    // already on TCP/IP.
    chain->SetControlValue("Transport", transport->Name());
    seen = mainFrame->updates.size();
    page->cbTransport->SetListIndex(5);
    EXPECT_TRUE(heardNow().empty()) << "a chain on TCP/IP already makes nothing";
    // Settings on TCP/IP: the chain's own TCP/IP settings.
    ClickOn(*page->cbSettings);
    auto* telnet = dynamic_cast<FTelnetPreferences*>(factory->FindView("FTelnetPreferences", chain->Key()));
    ASSERT_NE(telnet, nullptr);
    EXPECT_EQ(telnet->tbHost->Text(), "10.0.0.4");
}

TEST_F(ChainPage, RowsLampsAndTheCommunicationStatusFollowTheChainsOwnDevices) {
    auto comm1 = Serial(1);
    auto chain = project->CreateDeviceChain("Local", "Comm #1");
    auto other = project->CreateDeviceChain("Local", "Comm #2");
    auto f03 = AddDevice(chain, "F03");
    auto* page = Open(chain);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Caption(), "Comm #1 (Hall)");
    auto t01 = AddDevice(chain, "T01");
    auto mixer = factory->CreateDocument("Bus AutoMixer", "CDQ57xxBusAutoMixer", chain);
    // One row per child in the chain's order (the chain may add accessories of its own).
    const auto expected = [&] {
        // Built anew from the chain's children at each call, so it also fits after a device is
        // removed.
        Lines out;
        for (const auto& child : chain->Children()) {
            const auto device = std::dynamic_pointer_cast<ModelStandIn>(child);
            out.push_back(child->InstanceName() + "|" + child->Template()->DisplayName() + "|" +
                          (device ? device->Address() : ""));
        }
        return out;
    };
    EXPECT_EQ(Rows(*page), expected());
    EXPECT_THAT(Rows(*page), ::testing::IsSupersetOf({f03->InstanceName() + "|DQ5790|F03",
                                                     t01->InstanceName() + "|DQ5705|T01",
                                                     mixer->InstanceName() + "|Bus AutoMixer|"}));
    // The lamp index is the number in the address: F03 lights ledDQ5790(3) and T01 lights
    // ledDQ5705(1).
    EXPECT_TRUE(page->ledDQ5790(3).Value());
    EXPECT_TRUE(page->ledDQ5705(1).Value());
    EXPECT_FALSE(page->ledDQ5790(4).Value());
    // Value() tells the state, the painted picture whether the lamp really shows it.
    EXPECT_TRUE(LitIn(PaintedLamp(page->ledDQ5790(3))));
    EXPECT_TRUE(Dark(PaintedLamp(page->ledDQ5790(4))));

    // A new address moves the row's address and the lamp.
    f03->SetAddress("F04");
    EXPECT_EQ(page->lvDevices->ListItems()(1)->SubItems(2), "F04");
    EXPECT_FALSE(page->ledDQ5790(3).Value());
    EXPECT_TRUE(page->ledDQ5790(4).Value());
    f03->SetInstanceName("Stage left");
    EXPECT_EQ(page->lvDevices->ListItems()(1)->Text(), "Stage left");
    project->SetInstanceName("Hall B");
    EXPECT_EQ(page->Caption(), "Comm #1 (Hall B)");

    // Acknowledgement and queue: the chain's own devices only.
    auto stranger = AddDevice(other, "F05");
    // The same messages from a device of the neighbouring chain in the same project must leave
    // lamp and bar alone. The following ones from T01 then show that they do work: 28 moves the
    // bar to 28.
    stranger->SendNotify(stranger, "WaitingForAck", true);
    stranger->SendNotify(stranger, "SendQueueCount", vb::Integer(30));
    EXPECT_FALSE(page->ledWaitForAck->Active());
    EXPECT_EQ(page->lbStatusSendQueue->Position(), 0);
    t01->SendNotify(t01, "WaitingForAck", true);
    t01->SendNotify(t01, "SendQueueCount", vb::Integer(28));
    EXPECT_TRUE(page->ledWaitForAck->Active());
    EXPECT_EQ(page->lbStatusSendQueue->Position(), 28);

    const QString folder = QStringLiteral(MW_BUILD_DIR "/screenshots");
    QDir().mkpath(folder);
    chain->SetControlValue("Description", std::string("Front of house, stage rack"));
    chain->SetControlValue("Errors", std::string("T01 PRESET 3 - Error#012\r\n"));
    page->Move(0, 0, FDeviceChainPropertyPage::kDesignWidth, FDeviceChainPropertyPage::kDesignHeight);
    // Takes a picture of each of the four tabs, named after its caption. Events run after the
    // switch so that the tab is laid out before it is grabbed.
    for (int tab = 0; tab < 4; ++tab) {
        page->ssTabs->SetTab(tab);
        QApplication::processEvents();
        EXPECT_TRUE(page->grab().save(folder + "/FDeviceChainPropertyPage-" +
                                      QString::fromStdString(page->ssTabs->TabCaption(tab)) + ".png"));
    }
    EXPECT_EQ(page->ErrorBox->Text(), "T01 PRESET 3 - Error#012\r\n");

    // Removing a device removes its row; Open without a row does nothing.
    factory->DestroyDocument(t01);
    EXPECT_EQ(Rows(*page), expected());
    EXPECT_THAT(Rows(*page), ::testing::Not(::testing::Contains(::testing::HasSubstr("|T01"))));
    page->lvDevices->SetSelectedItem(nullptr);
    ClickOn(*page->cbOpen);
}

TEST_F(ChainPage, OnlineSwapsTheTransportBoxAndAutoscanAndTheLayoutNeverGoesNegative) {
    auto comm1 = Serial(1);
    auto chain = project->CreateDeviceChain("Local", "Comm #1");
    auto* page = Open(chain);
    ASSERT_NE(page, nullptr);
    // Offline the transport can be chosen and autoscan is locked; online it is the other way
    // round.
    EXPECT_TRUE(page->cbTransport->Enabled());
    EXPECT_FALSE(page->cmdAutoscan->Enabled());
    EXPECT_TRUE(Dark(PaintedStrip(*page->abOnline)));
    EXPECT_TRUE(Dark(PaintedLamp(*page->OnlineLED)));
    OnlineWithoutTransfer(*project);
    chain->SetOnline(true);
    EXPECT_TRUE(chain->Online());
    EXPECT_FALSE(page->cbTransport->Enabled());
    EXPECT_TRUE(page->cmdAutoscan->Enabled());
    EXPECT_TRUE(page->OnlineLED->Value());
    EXPECT_TRUE(LitIn(PaintedLamp(*page->OnlineLED)));
    EXPECT_TRUE(page->abOnline->Value()) << "the project went online with its chain";
    EXPECT_TRUE(LitIn(PaintedStrip(*page->abOnline)));
    EXPECT_TRUE(comm1->open);

    // 50 is less than the 60 that the page takes off its width, so a plain subtraction would give
    // -10; the width has to stop at 0.
    page->Move(0, 0, 50, 50);
    page->ssTabs->SetTab(2);
    page->ssTabs->SetTab(0);
    EXPECT_EQ(page->ssTabs->Width(), 0);
    EXPECT_EQ(page->ssTabs->Height(), 0);
    EXPECT_EQ(page->tbDescription->Width(), 0);
    EXPECT_EQ(page->tbDescription->Height(), 0);
    page->Move(0, 0, 9000, 7000);
    // 9000 less 60 leaves 8940, and the description keeps 240 free on both sides: 8940 - 480 =
    // 8460.
    EXPECT_EQ(page->ssTabs->Width(), 8940);
    EXPECT_EQ(page->tbDescription->Width(), 8940 - 2 * 240);
    EXPECT_EQ(page->frmCommunications->Top(), page->tbDescription->Top() + page->tbDescription->Height() + 300);
}

TEST_F(ChainPage, AutoscanFindsTheDeviceAndLightsItsLamp) {
    devsim::SimChain sim;
    // A DQ5790 at number 3 is what the scan has to find; on the page it is lamp 3 and address F03.
    sim.Add(devsim::Model::DQ5790, 3, "2.4.0");
    // The simulated chain is declared before the link that uses it and so outlives it.
    devsim::SimLink link{sim};
    auto serial = Serial(1);
    serial->Wire(link);
    auto chain = project->CreateDeviceChain("Local", serial->Name());
    chain->SetSupportsRTSFlowControl(true);
    auto* page = Open(chain);
    ASSERT_NE(page, nullptr);
    chain->SetOnline(true);
    ASSERT_TRUE(page->cmdAutoscan->Enabled());
    Lines heard;
    factory->DocumentNotify.Connect([&](const DocumentRef& source, const std::string& name, const vb::Variant& value) {
        if ((name == "AutoscanDeviceChainsCount" || name == "AutoscanDeviceChainsPosition") && source == chain)
            heard.push_back(name + "=" + vb::CStr(value));
    });
    // Whatever the chain asks after finding its devices is answered with the default.
    Prompter().SetAnswerUnexpectedWithDefault(true);
    ModelStandIn::sFinishByThemselves = true;
    ClickOn(*page->cmdAutoscan);
    // At most 400 steps of 100, that is 40000, and fewer if the search ends sooner. If it does not
    // end, the loop still stops and the checks below decide.
    for (int i = 0; i < 400 && chain->FindingDevices(); ++i) Advance(100);
    Advance(15000);
    ModelStandIn::sFinishByThemselves = false;
    EXPECT_TRUE(page->ledDQ5790(3).Value());
    EXPECT_THAT(Rows(*page), ::testing::Contains(::testing::EndsWith("|DQ5790|F03")));
    // This chain alone is scanned, so the count is 1 and the position reaches 1, each reported
    // once.
    EXPECT_EQ(heard, (Lines{"AutoscanDeviceChainsCount=1", "AutoscanDeviceChainsPosition=1"}));
}

} // namespace chainpage
} // namespace mwtest
