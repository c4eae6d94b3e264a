// The speed and flow control on the Options page over a real serial line: the project's autoscan through
// the serial transport on a pty where two simulated DQ5790s answer (F03 and F05), their model documents in a
// real chain, and the Options page on a view of its own. The simulator runs from the virtual clock's pumps,
// so the transport's waits move virtual time and the devices answer within them as on a cable.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "app/CApplication.h"
#include "comm/CRS232Transport.h"
#include "comm/IDevice.h"
#include "comm/RegisterCommClasses.h"
#include "controls/KIRVSwitchSlider.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/IView.h"
#include "models/RegisterModelClasses.h"
#include "pages/FDQ57xxOptions.h"
#include "platform/instruments/iSwitchSliderX.h"
#include "platform/system/Clock.h"
#include "platform/system/Prompts.h"
#include "platform/system/VirtualClock.h"
#include "platform/system/Settings.h"
#include "platform/ui/ComboBox.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "project/CWorkspace.h"
#include "project/ChainTables.h"
#include "project/RegisterProjectClasses.h"
#include "support/ApplicationFixture.h"
#include "support/ProcessRunner.h"
#include "support/ScriptedPrompter.h"
#include "tools/devsim/FailurePlan.h"
#include "tools/devsim/PtyServer.h"
#include "tools/devsim/SimChain.h"

namespace mwtest {
namespace {

// The property page's part for one tab: the page's parent view, which passes the document's notifications on.
class OptionsSpeedHost : public IView {
public:
    void Update(const std::shared_ptr<IDocument>& source, const std::string& name, const vb::Variant& value) override {
        if (page) page->Update(source, name, value);
    }
    FDQ57xxOptions* page = nullptr;
};

class OptionsSpeedTest : public ApplicationFixture {
protected:
    static constexpr int kPort = 2;

    void RegisterClasses() override {
        factory->AddDocumentTemplate("Workspace", "CWorkspace")->SetIncludeChildren(false);
        factory->AddDocumentTemplate("Project", "CProject");
        factory->AddDocumentTemplate("Device Chain", "CDeviceChain");
        RegisterProjectDocumentClasses(*factory);
        factory->AddDocumentTemplate("Data Comm", "CDataComm");
        factory->AddDocumentTemplate("Local Session", "CLocalSession");
        factory->AddDocumentTemplate("RS232", "CRS232Transport");
        factory->AddDocumentTemplate("TCP/IP", "CTelnetTransport");
        RegisterCommDocumentClasses(*factory);
        for (const auto& model : chaintables::kModels) factory->AddDocumentTemplate(model.Name, model.ClassName);
        RegisterModelDocumentClasses(*factory);
    }

    void SetUp() override {
        sim.SetReportInterval(0);
        server = std::make_unique<devsim::PtyServer>(sim);
        ApplicationFixture::SetUp();
        platform::SaveSetting("MixWeaver", "Ports", "COM" + std::to_string(kPort), server->Path());
        app->CreateDataComm();
        local = factory->CreateDocument("Local", "CLocalSession", app->DataComm());
        ASSERT_TRUE(local);
        transport = std::dynamic_pointer_cast<CRS232Transport>(
            factory->CreateDocument("Comm #" + std::to_string(kPort), "CRS232Transport", local));
        ASSERT_TRUE(transport);
        transport->SetPort(kPort);
        transport->SetSettings(vb::CStr(app->GetValue("Comm2Settings")));
        transport->SetHandshaking(vb::CInt(app->GetValue("Comm2Handshaking")));
        app->CreateWorkspace();
        workspace = std::dynamic_pointer_cast<CWorkspace>(app->Workspace());
        ASSERT_TRUE(workspace);
        project = workspace->CreateProject("Hall");
        workspace->SetActiveProject(project);
        // A pty carries no modem lines: the cable test finds no hardware flow control.
        Prompter().ExpectMsgBox("does not appear to support RTS/CTS flow control", platform::vbYes);
        ASSERT_TRUE(workspace->Autoscan(nullptr));
        Prompter().VerifyAndReset();
        chain = project->DeviceChain(1);
        ASSERT_TRUE(chain);
        ASSERT_EQ(chain->RealDeviceCount(), 2);
        mWaiting = decltype(mWaiting)(app->DataChanged, [this](const std::string& name, const vb::Variant& value,
                                                               const IAttributeStore::AttributeRef&) {
            if (name == "WaitingForAck") waiting.push_back({vb::CBool(value), Lines().size()});
        });
    }
    void TearDown() override {
        mWaiting.Reset();
        if (page) {
            platform::Unload(*page);
            QApplication::processEvents();
        }
        host.Destroy();
        chain.reset();
        project.reset();
        workspace.reset();
        transport.reset();
        local.reset();
        ApplicationFixture::TearDown();
        server.reset();
    }

    DocumentRef Device(const std::string& address) const {
        for (const auto& d : chain->Devices())
            if (auto device = std::dynamic_pointer_cast<IDevice>(d); device && device->Address() == address) return d;
        return nullptr;
    }
    // The Options page of the device at the address.
    FDQ57xxOptions* Open(const std::string& address) {
        doc = Device(address);
        if (!doc) return nullptr;
        host.Create(doc, nullptr, factory);
        page = new FDQ57xxOptions();
        host.page = page;
        page->Create(&host, "");
        page->Show("");
        QApplication::processEvents();
        mLinesSeen = Lines().size();
        return page;
    }
    // Every line the devices received from the program, empty lines left out.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& t : server->Link().Counters().Traffic())
            if (t.Received && !t.Line.empty()) lines.push_back(t.Line);
        return lines;
    }
    std::vector<std::string> NewLines() {
        auto all = Lines();
        std::vector<std::string> fresh(all.begin() + static_cast<long>(std::min(mLinesSeen, all.size())), all.end());
        mLinesSeen = all.size();
        return fresh;
    }
    void ChooseRate(const std::string& rate) {
        page->cbBaudSetting->setFocus();
        QApplication::processEvents();
        const int from = page->cbBaudSetting->ListIndex();
        int to = from;
        for (int i = 0; i < page->cbBaudSetting->ListCount(); ++i)
            if (page->cbBaudSetting->List(i) == rate) to = i;
        // One choice, as a pick from the list makes it.
        if (to == page->cbBaudSetting->ListCount() - 1) QTest::keyClick(page->cbBaudSetting, Qt::Key_End);
        else if (to == 0) QTest::keyClick(page->cbBaudSetting, Qt::Key_Home);
        else if (to != from) QTest::keyClick(page->cbBaudSetting, to > from ? Qt::Key_Down : Qt::Key_Up);
        Settle();
    }
    // Lets the devices answer what was queued and the documents handle it.
    static void Settle() {
        for (int i = 0; i < 5; ++i) {
            static_cast<platform::VirtualClock&>(platform::Clock()).Advance(100);
            QApplication::processEvents();
        }
    }
    // The waiting lamp was lit when the transport began the change: inside its blocking call, before the
    // device heard the change's first line. (The device's own answers may put it out before the call ends.)
    bool LitAt(const std::string& firstLine) const {
        const auto all = Lines();
        std::size_t f = all.size();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i] == firstLine) f = i;
        if (f == all.size()) return false;
        bool lit = false;
        for (const Waiting& w : waiting)
            if (w.LinesBefore <= f) lit = w.On;
        return lit;
    }
    std::string Text(const std::string& key) { return vb::CStr(doc->AttributeStore()->GetValue(key)); }
    std::string PortRate() {
        const std::string s = transport->Settings();
        return s.substr(0, s.find(','));
    }
    std::string AttachedAddress() { return "F0" + vb::CStr(transport->GetValue("AttachedDeviceID")); }
    std::string OtherAddress() { return AttachedAddress() == "F03" ? "F05" : "F03"; }

    struct Waiting {
        bool On;
        std::size_t LinesBefore;
    };
    devsim::SimChain sim;
    devsim::Dq57xxDevice& first = sim.Add(devsim::Model::DQ5790, 3, "2.5.0");
    devsim::Dq57xxDevice& second = sim.Add(devsim::Model::DQ5790, 5, "2.5.0");
    std::unique_ptr<devsim::PtyServer> server;
    DocumentRef local;
    std::shared_ptr<CRS232Transport> transport;
    std::shared_ptr<CWorkspace> workspace;
    std::shared_ptr<CProject> project;
    std::shared_ptr<CDeviceChain> chain;
    OptionsSpeedHost host;
    FDQ57xxOptions* page = nullptr;
    DocumentRef doc;
    std::vector<Waiting> waiting;

private:
    vb::Event<const std::string&, const vb::Variant&, const IAttributeStore::AttributeRef&>::Scoped mWaiting;
    std::size_t mLinesSeen = 0;
};

TEST_F(OptionsSpeedTest, AnotherDeviceOfTheChainTakesAnOrdinaryChange) {
    const std::string other = OtherAddress();
    ASSERT_TRUE(Open(other));
    EXPECT_FALSE(page->AttachedDevice());
    ChooseRate("38400");
    EXPECT_EQ(Text("BaudSetting"), "38400");
    EXPECT_EQ(NewLines(), std::vector<std::string>{other + "BAUD38400"});
    EXPECT_EQ(PortRate(), "9600");
}

TEST_F(OptionsSpeedTest, TheAttachedDeviceAndThePortMoveTogether) {
    const std::string attached = AttachedAddress();
    ASSERT_TRUE(Open(attached));
    EXPECT_TRUE(page->AttachedDevice());
    ChooseRate("38400");
    EXPECT_EQ(NewLines(), (std::vector<std::string>{attached + "FLOW0", attached + "BAUD38400", attached + "PING"}));
    EXPECT_EQ(PortRate(), "38400");
    EXPECT_EQ(page->cbBaudSetting->Text(), "38400");
    // The device's value now: a later synchronise does not switch device and port back.
    EXPECT_EQ(Text("BaudSetting"), "38400");
    // The lamp was lit while the transport worked, and is dark after.
    EXPECT_TRUE(LitAt(attached + "FLOW0"));
    EXPECT_FALSE(vb::CBool(app->GetValue("WaitingForAck")));

    // The flow switch: RTS/CTS on the port.
    waiting.clear();
    page->ssFlowControl->Slider()->setFocus();
    QTest::keyClick(page->ssFlowControl->Slider(), Qt::Key_End);
    Settle();
    EXPECT_EQ(NewLines(), (std::vector<std::string>{attached + "FLOW1", attached + "BAUD38400", attached + "PING"}));
    EXPECT_EQ(transport->Handshaking(), 2);
    EXPECT_EQ(Text("FlowSetting"), "1");
    EXPECT_TRUE(LitAt(attached + "FLOW1"));
    EXPECT_FALSE(vb::CBool(app->GetValue("WaitingForAck")));

    // The line's own tool agrees, once the port lets go of it.
    transport->SetPortOpen(false);
    const auto stty = RunProcess("stty", {"-a", "-F", server->Path()}, 5000);
    EXPECT_NE(stty.Output.find("speed 38400 baud"), std::string::npos) << stty.Output;
}

TEST_F(OptionsSpeedTest, NoAnswerAtTheNewSpeedPutsEverythingBack) {
    const std::string attached = AttachedAddress();
    ASSERT_TRUE(Open(attached));
    server->Link().Failures().Add(devsim::FailurePlan::ForLine(attached + "PING", devsim::Failure::NoAnswer));
    Prompter().ExpectMsgBox("Could not establish the new baud rate setting on the device.\r\rPlease check the RS232 "
                            "connection to the device and try again.",
                            platform::vbOK);
    ChooseRate("38400");
    Prompter().VerifyAndReset();
    EXPECT_EQ(page->cbBaudSetting->Text(), "9600");
    EXPECT_EQ(Text("BaudSetting"), "9600");
    EXPECT_EQ(PortRate(), "9600");
    EXPECT_FALSE(vb::CBool(app->GetValue("WaitingForAck")));

    server->Link().Failures().Add(devsim::FailurePlan::ForLine(attached + "PING", devsim::Failure::NoAnswer));
    Prompter().ExpectMsgBox("Could not establish the new flow control setting on the device.", platform::vbOK);
    page->ssFlowControl->Slider()->setFocus();
    QTest::keyClick(page->ssFlowControl->Slider(), Qt::Key_End);
    Settle();
    Prompter().VerifyAndReset();
    EXPECT_EQ(vb::CStr(page->ssFlowControl->Value()), "0");
    EXPECT_EQ(Text("FlowSetting"), "0");
    EXPECT_EQ(transport->Handshaking(), 0);
}

TEST_F(OptionsSpeedTest, AGarbledAnswerAtTheNewSpeedKeepsIt) {
    const std::string attached = AttachedAddress();
    ASSERT_TRUE(Open(attached));
    auto wrong = devsim::FailurePlan::ForLine(attached + "PING", devsim::Failure::ChangeByte, 4);
    wrong.Byte = 'X';
    server->Link().Failures().Add(wrong);
    ChooseRate("38400");
    // No message: the port and the device run at the new speed.
    EXPECT_EQ(PortRate(), "38400");
    EXPECT_EQ(page->cbBaudSetting->Text(), "38400");
    EXPECT_EQ(Text("BaudSetting"), "38400");
}

TEST_F(OptionsSpeedTest, AReportedSpeedMovesTheListOnly) {
    const std::string attached = AttachedAddress();
    ASSERT_TRUE(Open(attached));
    doc->AttributeStore()->SetDeviceValue("BaudSetting", vb::Variant(std::string("19200")));
    Settle();
    EXPECT_EQ(page->cbBaudSetting->Text(), "19200");
    EXPECT_EQ(NewLines(), std::vector<std::string>{});
    EXPECT_EQ(PortRate(), "9600");
    doc->AttributeStore()->SetDeviceValue("FlowSetting", vb::Variant(std::int16_t(1)));
    EXPECT_EQ(vb::CStr(page->ssFlowControl->Value()), "1");
    EXPECT_EQ(NewLines(), std::vector<std::string>{});
    EXPECT_EQ(transport->Handshaking(), 0);
}

} // namespace
} // namespace mwtest
