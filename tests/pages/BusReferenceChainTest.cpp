// The exported AEC reference across a real chain: one device's choice reaches the device as its line, and
// every other device of the chain shows who exports it and may not export too; "None" gives "<none>"
// everywhere and frees them again.

#include <gmock/gmock.h>

#include <QApplication>
#include <QTest>

#include "app/CApplication.h"
#include "comm/CRS232Transport.h"
#include "comm/IDevice.h"
#include "comm/RegisterCommClasses.h"
#include "framework/IView.h"
#include "models/RegisterModelClasses.h"
#include "platform/system/Clock.h"
#include "platform/system/Prompts.h"
#include "platform/system/Settings.h"
#include "platform/system/VirtualClock.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "project/CWorkspace.h"
#include "project/ChainTables.h"
#include "project/RegisterProjectClasses.h"
#include "support/ScriptedPrompter.h"
#include "tools/devsim/PtyServer.h"
#include "tools/devsim/SimChain.h"
#include "PtyChainFixture.h"
#include "controls/KIRVSwitchSlider.h"
#include "pages/routing/FDQ57xxBus.h"
#include "platform/ui/Label.h"

namespace mwtest {
namespace {

class BusReferenceChainTest : public PtyChainFixture {
protected:
    void AddSimDevices() override {
        sim.Add(devsim::Model::DQ5790, 1, "2.5.0");
        sim.Add(devsim::Model::DQ5790, 2, "2.5.0");
    }
    // The user moves the first device's reference switch to the position.
    void Choose(FDQ57xxBus& page, int position) {
        page.ReferenceSwitch->SetFocus();
        page.ReferenceSwitch->SetPosition(position);
        QApplication::processEvents();
        Settle();
    }
};

TEST_F(BusReferenceChainTest, OneDevicesExportShowsOnTheOthersAndNoneFreesThemAll) {
    ASSERT_EQ(chain->RealDeviceCount(), 2);
    DocumentRef second = Device("F02");
    ASSERT_TRUE(second);
    // The second device's page in a view of its own, as its own property page would hold it.
    PageHost otherHost;
    otherHost.Create(second, nullptr, factory);
    auto* other = new FDQ57xxBus();
    otherHost.page = other;
    other->Create(&otherHost, "");
    other->Show("");
    QApplication::processEvents();
    EXPECT_TRUE(other->ReferenceSwitch->Enabled());

    FDQ57xxBus* page = ShowPage<FDQ57xxBus>("F01");
    ASSERT_TRUE(page);
    DocumentRef first = doc;
    Choose(*page, 1);  // "Reference 1"
    EXPECT_THAT(NewLines(), ::testing::Contains("F01BUSREF1"));
    EXPECT_EQ(Text(first, "DQBusRef"), "1");
    EXPECT_EQ(page->lbRefExport->Caption(), first->InstanceName());
    EXPECT_TRUE(page->ReferenceSwitch->Enabled()) << "the exporter keeps its switch";
    EXPECT_EQ(Text(second, "DQBusRefDevice"), first->InstanceName());
    EXPECT_EQ(other->lbRefExport->Caption(), first->InstanceName());
    EXPECT_FALSE(other->ReferenceSwitch->Enabled()) << "one exporter on the bus";

    // "None" on the exporter: nobody exports, every switch is free again.
    Choose(*page, 2);
    EXPECT_THAT(NewLines(), ::testing::Contains("F01BUSREF0"));
    EXPECT_EQ(Text(second, "DQBusRefDevice"), "<none>");
    EXPECT_EQ(other->lbRefExport->Caption(), "<none>");
    EXPECT_TRUE(other->ReferenceSwitch->Enabled());

    platform::Unload(*other);
    QApplication::processEvents();
    otherHost.Destroy();
}

} // namespace
} // namespace mwtest
