// The DQ3612's "Presets" tab on a real chain behind the real serial transport on a pty: the autoscan finds the
// simulated mixer and makes its document; the tab's transfer fetches what the device holds, and its compare
// runs the device's own synchronisation through the project, which opens the compare results.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "../pages/PtyChainFixture.h"
#include "comm/FProgress.h"
#include "models/pages/FDQ3612Presets.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/FlexGrid.h"
#include "project/views/FCompareDialog.h"
#include "project/views/FSynchronizeDialog.h"
#include "tools/devsim/older/Dq3612Device.h"

namespace mwtest {
namespace {

class DQ3612PtyPresetsTest : public PtyChainFixture {
protected:
    void AddSimDevices() override { mixer = &sim.AddDevice(std::make_unique<devsim::Dq3612Device>(9)); }
    void RegisterClasses() override {
        PtyChainFixture::RegisterClasses();
        factory->AddViewTemplate("FCompareDialog", "Compare Results", "CApplication", false);
        factory->RegisterViewClass<FCompareDialog>("FCompareDialog");
    }
    // The older models keep the line at 9,600 and run no cable test; the autoscan's download asks about the
    // presets instead.
    void SetUp() override {
        PtyProjectFixture::SetUp();
        if (HasFatalFailure()) return;
        Prompter().ExpectMsgBox("Download DQ3612 presets?", platform::vbNo);
        ASSERT_TRUE(workspace->Autoscan(nullptr));
        Prompter().VerifyAndReset();
        chain = project->DeviceChain(1);
        ASSERT_TRUE(chain);
        ASSERT_EQ(chain->RealDeviceCount(), 1);
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = dynamic_cast<FCompareDialog*>(w); dialog && dialog->Loaded()) platform::Unload(*dialog);
        PtyChainFixture::TearDown();
    }
    static std::unique_ptr<platform::ScopedModalHook> Answer(const std::string& button) {
        return std::make_unique<platform::ScopedModalHook>([button](platform::Form& form) {
            auto* dialog = dynamic_cast<FSynchronizeDialog*>(&form);
            if (!dialog) return;
            (button == "Download" ? dialog->cbDownload : dialog->cbCompare)->Click();
        });
    }

    devsim::Dq3612Device* mixer = nullptr;
};

TEST_F(DQ3612PtyPresetsTest, DownloadInTheProgressWindowAndCompareThroughTheProject) {
    FDQ3612Presets* p = ShowPage<FDQ3612Presets>("C09");
    ASSERT_TRUE(p);
    auto& device = dynamic_cast<IDevice&>(*doc);
    ASSERT_TRUE(device.Online());

    // What the device holds now comes into the document.
    mixer->Set("GAINZA", "7");
    {
        auto hook = Answer("Download");
        Prompter().ExpectMsgBox("Download DQ3612 presets?", platform::vbNo);
        QTest::mouseClick(p->cbSynchronize, Qt::LeftButton);
        EXPECT_TRUE(device.CommandSequenceRunning());
        EXPECT_TRUE(device.ProgressWindow());
        for (int i = 0; i < 200 && device.CommandSequenceRunning(); ++i) Settle(1);
    }
    EXPECT_FALSE(device.CommandSequenceRunning());
    EXPECT_FALSE(device.ProgressWindow());
    EXPECT_EQ(Text(doc, "ZoneAVol"), "7");
    const auto lines = NewLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "C09GAINZA?"), lines.end());

    // A setting the device changed on its own shows in the compare results.
    mixer->Set("GAINZB", "12");
    {
        auto hook = Answer("Compare");
        Prompter().ExpectMsgBox("Download DQ3612 presets?", platform::vbNo);
        QTest::mouseClick(p->cbSynchronize, Qt::LeftButton);
        for (int i = 0; i < 200 && device.CommandSequenceRunning(); ++i) Settle(1);
    }
    std::vector<FCompareDialog*> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = dynamic_cast<FCompareDialog*>(w); dialog && dialog->Loaded()) windows.push_back(dialog);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_NE(windows.front()->ResultsText().find("ZoneBVol"), std::string::npos) << windows.front()->ResultsText();
    // A compare reads without changing the document's own values.
    EXPECT_NE(Text(doc, "ZoneBVol"), "12");
    Prompter().VerifyAndReset();
}

} // namespace
} // namespace mwtest
