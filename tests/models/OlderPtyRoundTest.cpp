// The older models' round on the real clock, against the simulator program on a pty at 9,600 baud with
// every byte paced: the program's serial transport and project autoscan find a DQ310 (attached) and a
// DQ3612, download both, the DQ3612 with its presets; offline changes go up with an upload, and a compare
// shows no row. In-process devices with the same profiles say what the program's devices hold.

#include <gmock/gmock.h>

#include <QApplication>

#include "ModelDocumentFixture.h"
#include "OlderModelFixture.h"
#include "RealModelsProjectFixture.h"
#include "app/CApplication.h"
#include "comm/CDataComm.h"
#include "models/CDQ3612.h"
#include "models/RegisterModelClasses.h"
#include "platform/runtime/Strings.h"
#include "platform/system/Prompts.h"
#include "platform/system/QtClock.h"
#include "platform/system/Settings.h"
#include "platform/ui/HierarchicalFlexGrid.h"
#include "project/views/FCompareDialog.h"
#include "support/ProcessRunner.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"

namespace mwtest {
namespace {

class OlderPtyRoundTest : public RealModelsProjectFixture {
protected:
    void SetUp() override {
        RealModelsProjectFixture::SetUp();
        project = CreateHall(true);
    }
    void TearDown() override {
        project.reset();
        RealModelsProjectFixture::TearDown();
    }

    // Before the fixture's own set-up: every timer and wait of the test runs on Qt's clock.
    platform::ScopedClockBackend realClock{std::make_shared<platform::QtClock>()};
    std::shared_ptr<CProject> project;
};

TEST_F(OlderPtyRoundTest, AutoscanDownloadOfflineChangesUploadAndCompareAgainstTheSimulatorProgram) {
    BackgroundProcess simulator(BinPath("mixweaver-devsim"),
                                {"pty", "--device", "A08", "--device", "C09", "--profile", "--pace"});
    const std::string ptyLine = simulator.FirstLine(mwtest::kProcessLimitMs);
    ASSERT_THAT(ptyLine, ::testing::StartsWith("pty /dev/"));
    MapComPort(1, ptyLine.substr(4));
    app->SetControlValue("Comm1Enable", true);
    ASSERT_TRUE(std::dynamic_pointer_cast<CDataComm>(dataComm)->CreateTransports(true));
    devsim::Dq310Device phone(8);
    devsim::Dq3612Device mixer(9);
    phone.MoveOffDefaults(8);
    mixer.LoadProfile();

    // The attached device is a DQ310: the line stays at 9,600 and no cable test asks about flow control.
    Prompter().ExpectMsgBox("Download DQ3612 presets?", platform::vbYes);
    app->SetControlValue("AutoscanActive", true);
    ASSERT_TRUE(Workspace()->Autoscan(nullptr));
    auto chain = project->DeviceChain(1);
    ASSERT_TRUE(chain);
    ASSERT_EQ(chain->RealDeviceCount(), 2);
    DocumentRef phoneDoc, mixerDoc;
    for (const auto& d : chain->Devices()) {
        auto doc = std::dynamic_pointer_cast<IDocument>(d);
        if (doc && doc->ClassName() == "CDQ310") phoneDoc = doc;
        if (doc && doc->ClassName() == "CDQ3612") mixerDoc = doc;
    }
    ASSERT_TRUE(phoneDoc && mixerDoc);
    EXPECT_EQ(phoneDoc->InstanceName(), "DQ310:08");
    EXPECT_EQ(mixerDoc->InstanceName(), "DQ3612:09");
    EXPECT_EQ(OlderDifferencesFromSim(phoneDoc, phone, factory, chain), std::vector<std::string>{});
    EXPECT_EQ(OlderDifferencesFromSim(mixerDoc, mixer, factory, chain), std::vector<std::string>{});
    // Each preset's text holds the preset's every setting as the device answered it.
    for (int p = 0; p < 4; ++p) {
        const auto lines = vb::Split(vb::CStr(mixerDoc->AttributeStore()->GetValue("Preset" + std::to_string(p) + "Contents")), "\r");
        EXPECT_EQ(lines.size(), 62u) << p;
        for (const auto& [key, value] : mixer.Preset(p))
            EXPECT_NE(std::find(lines.begin(), lines.end(), key + value), lines.end()) << p << " " << key;
    }

    project->SetOnline(false);
    phoneDoc->AttributeStore()->SetControlValue("PhoneInputGain", vb::Integer(phone.Get("GAINA") == "-3" ? -4 : -3));
    mixerDoc->AttributeStore()->SetControlValue("Input3Gain", vb::Integer(mixer.Get("GAINI3") == "30" ? 29 : 30));
    std::dynamic_pointer_cast<CDQ3612>(mixerDoc)->SaveToNV(2);
    EXPECT_EQ(project->Synchronize(nullptr, "Upload"), "Upload");
    EXPECT_TRUE(project->Online()) << "a finished upload leaves the project online";

    // The live settings are compared; the presets were read above.
    project->SetOnline(false);
    Prompter().ExpectMsgBox("Download DQ3612 presets?", platform::vbNo);
    EXPECT_EQ(project->Synchronize(nullptr, "Compare"), "Compare");
    std::vector<FCompareDialog*> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = dynamic_cast<FCompareDialog*>(w); dialog && dialog->Loaded()) windows.push_back(dialog);
    ASSERT_EQ(windows.size(), 1u);
    const auto& grid = *windows.front()->msfResults;
    EXPECT_EQ(grid.Rows(), 2) << windows.front()->ResultsText();
}

} // namespace
} // namespace mwtest
