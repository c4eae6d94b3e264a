// A device page over the program's own serial transport: the real chain, session and port on a pty served by
// the in-process simulator, on the virtual clock. What the page sends reaches the device as a line on the
// port, and what the device answers moves the page's control.

#include <gmock/gmock.h>

#include <QApplication>
#include <QTest>

#include "ProjectFixture.h"
#include "app/startup/RegisterTemplates.h"
#include "comm/CDataComm.h"
#include "comm/CRS232Transport.h"
#include "comm/IDevice.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/CDocViewFactory.h"
#include "models/RegisterModelClasses.h"
#include "pages/FDQ57xxPropertyPage.h"
#include "pages/signalpath/FDQ57xxMicLine.h"
#include "platform/instruments/iSwitchLedX.h"
#include "platform/system/Settings.h"
#include "support/PortMapping.h"
#include "support/TempFolders.h"
#include "tests/support/OpenForms.h"
#include "tools/devsim/Dq57xxDevice.h"
#include "tools/devsim/PtyServer.h"
#include "tools/devsim/SimChain.h"
#include "tools/devsim/SimLink.h"

namespace mwtest {
namespace {

class SerialPageTest : public ProjectFixture {
protected:
    bool RealTransports() const override { return true; }
    bool RealModels() const override { return true; }
    void RegisterClasses() override {
        ProjectFixture::RegisterClasses();
        RegisterModelDocumentClasses(*factory);
        factory->AddViewTemplate("FDQ57xxPropertyPage", "DQ5790", "CDQ5790", false);
        RegisterDeviceViewClasses(*factory);
    }
    void SetUp() override {
        ProjectFixture::SetUp();
        MapComPortsNowhere();
        project = Workspace()->CreateProject("Hall");
    }
    void TearDown() override {
        UnloadOpenForms();
        QApplication::processEvents();
        project.reset();
        ProjectFixture::TearDown();
        server.reset();
    }
    static void Run() {
        for (int i = 0; i < 20; ++i) {
            Advance(25);
            QApplication::processEvents();
        }
    }
    // Every line the device heard on the port since the last call.
    std::vector<std::string> Heard() {
        std::vector<std::string> out;
        const auto& traffic = server->Link().Counters().Traffic();
        for (std::size_t i = seen; i < traffic.size(); ++i)
            if (traffic[i].Received) out.push_back(traffic[i].Line);
        seen = traffic.size();
        return out;
    }

    std::shared_ptr<CProject> project;
    devsim::SimChain sim;
    std::unique_ptr<devsim::PtyServer> server;
    std::size_t seen = 0;
};

TEST_F(SerialPageTest, TheMicLinePageWorksTheDeviceOverTheSerialPort) {
    sim.SetReportInterval(0);
    devsim::Dq57xxDevice& device = sim.Add(devsim::Model::DQ5790, 3, "2.4.0");
    server = std::make_unique<devsim::PtyServer>(sim);
    platform::SaveSetting("MixWeaver", "Ports", "COM1", server->Path());
    app->SetControlValue("Comm1Enable", true);
    app->SetControlValue("Comm1Settings", std::string("9600,N,8,1"));
    ASSERT_TRUE(std::dynamic_pointer_cast<CDataComm>(dataComm)->CreateTransports(true));
    auto chain = project->CreateDeviceChain("Local", "Comm #1");
    DocumentRef doc = factory->CreateDocument("DQ5790:03", "CDQ5790", chain);
    ASSERT_TRUE(doc);
    auto& dq = dynamic_cast<IDQ57xx&>(*doc);
    auto& deviceDoc = dynamic_cast<IDevice&>(*doc);
    deviceDoc.SetAddress("F03");
    // The project and chain online as far as the replies' way back needs (as after the autoscan of a
    // synchronise), without the transfer a synchronise runs.
    project->SetDeviceValue("Online", vb::Variant(true));
    chain->SetCreateDevices(true);
    chain->SetOnline(true);
    doc->AttributeStore()->SetControlValue("ForceOnline", vb::Variant(true));
    deviceDoc.SetOnline(true);
    Run();
    ASSERT_TRUE(chain->TransportObject() && chain->TransportObject()->Online());

    auto* page = dynamic_cast<FDQ57xxPropertyPage*>(factory->ShowView("FDQ57xxPropertyPage", doc, "Mic/Line Inputs"));
    ASSERT_NE(page, nullptr);
    page->Show("Mic/Line Inputs");
    QApplication::processEvents();
    Run();
    auto* micLine = dynamic_cast<FDQ57xxMicLine*>(page->View());
    ASSERT_NE(micLine, nullptr);
    const auto start = Heard();
    EXPECT_THAT(start, ::testing::Contains(::testing::StartsWith("F03DSPAUTO1"))) << "the page's own start";

    // The user's click goes out on the port and the device holds it.
    auto* mute = micLine->Columns[2].MicMute;
    const bool wasMuted = mute->Active();
    QTest::mouseClick(mute, Qt::LeftButton);
    Run();
    EXPECT_EQ(device.Get("MUTEI3"), wasMuted ? "0" : "1");
    EXPECT_THAT(Heard(), ::testing::Contains(::testing::StartsWith("F03MUTEI3")));

    // The device's own change, asked for, comes back over the port and moves the switch; nothing goes back.
    device.Set("MUTEI3", wasMuted ? "1" : "0");
    dq.QueryAttribute("Input3Mute", false);
    Run();
    EXPECT_EQ(mute->Active(), wasMuted);
    const auto heard = Heard();
    EXPECT_THAT(heard, ::testing::Not(::testing::Contains(::testing::StartsWith("F03MUTEI3,")))) << "only the query";
}

} // namespace
} // namespace mwtest
