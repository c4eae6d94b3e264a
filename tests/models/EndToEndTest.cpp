// The DQ5790 round on the real clock, against the simulator program on a pty: the program's serial transport,
// its project autoscan, the real model document and the compare results view. The simulator's profile is a
// fixed state of model, number and firmware, so an in-process device loaded with the same profile says what
// the program's device holds; after the upload, a download of the program's device into the document shows
// what the upload left there.

#include <gmock/gmock.h>

#include <QApplication>
#include <map>

#include "ModelDocumentFixture.h"
#include "RealModelsProjectFixture.h"
#include "app/CApplication.h"
#include "comm/CDataComm.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "models/RegisterModelClasses.h"
#include "platform/system/Prompts.h"
#include "platform/system/QtClock.h"
#include "platform/system/Settings.h"
#include "platform/ui/HierarchicalFlexGrid.h"
#include "project/views/FCompareDialog.h"
#include "support/ProcessRunner.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"
#include "tools/devsim/Dq57xxDevice.h"
#include "tools/devsim/SettingsProfile.h"
#include "tools/devsim/SimChain.h"

namespace mwtest {
namespace {

using Lines = std::vector<std::string>;

class EndToEndTest : public RealModelsProjectFixture {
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

TEST_F(EndToEndTest, AutoscanDownloadOfflineChangeUploadAndCompareAgainstTheSimulatorProgram) {
    BackgroundProcess simulator(BinPath("mixweaver-devsim"), {"pty", "--device", "F03", "--profile"});
    const std::string ptyLine = simulator.FirstLine(mwtest::kProcessLimitMs);
    ASSERT_THAT(ptyLine, ::testing::StartsWith("pty /dev/"));
    MapComPort(1, ptyLine.substr(4));
    app->SetControlValue("Comm1Enable", true);
    ASSERT_TRUE(std::dynamic_pointer_cast<CDataComm>(dataComm)->CreateTransports(true));
    // What the program's device holds: the same model, number and firmware with the same profile, the only
    // device of its chain and so the bus-reference holder.
    devsim::SimChain mirror;
    devsim::Dq57xxDevice& expected = mirror.Add(devsim::Model::DQ5790, 3, "");
    devsim::LoadSettingsProfile(expected, true);
    ASSERT_EQ(expected.Firmware().rfind("2.5", 0), 0u) << expected.Firmware();

    // A pty carries no modem lines, so the cable test finds no hardware flow control: the user takes 9,600.
    Prompter().ExpectMsgBox("does not appear to support RTS/CTS flow control", platform::vbYes);
    app->SetControlValue("AutoscanActive", true);
    ASSERT_TRUE(Workspace()->Autoscan(nullptr));
    auto chain = project->DeviceChain(1);
    ASSERT_TRUE(chain);
    ASSERT_EQ(chain->RealDeviceCount(), 1);
    auto doc = std::dynamic_pointer_cast<IDocument>(chain->Device(1));
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->ClassName(), "CDQ5790");
    EXPECT_EQ(doc->InstanceName(), "DQ5790:03");
    EXPECT_TRUE(dynamic_cast<IDQ57xx&>(*doc).SupportsSegmentedDownload());
    auto& store = *doc->AttributeStore();
    EXPECT_EQ(store.Store()->Count(), 3674);
    EXPECT_EQ(DifferencesFromSim(doc, expected), Lines{});

    // Offline, the gain changes in the document only; the upload takes it to the device.
    project->SetOnline(false);
    const std::string deviceGain = vb::CStr(store.GetValue("Input3Gain"));
    const std::string newGain = deviceGain == "-7" ? "-8" : "-7";
    store.SetControlValue("Input3Gain", vb::Integer(std::stoi(newGain)));
    EXPECT_EQ(project->Synchronize(nullptr, "Upload"), "Upload");
    EXPECT_TRUE(project->Online()) << "a finished upload leaves the project online";

    // Nothing the compare looks at differs: the results view opens with no row.
    project->SetOnline(false);
    EXPECT_EQ(project->Synchronize(nullptr, "Compare"), "Compare");
    const auto windows = CompareWindows();
    ASSERT_EQ(windows.size(), 1u);
    const auto& grid = *windows.front()->msfResults;
    EXPECT_EQ(grid.Rows(), 2) << windows.front()->ResultsText();
    EXPECT_EQ(grid.RowTexts(1), Lines(grid.RowTexts(1).size(), std::string())) << "only the empty first row";
    EXPECT_FALSE(project->Online()) << "a compare ends offline";
    for (FCompareDialog* window : CompareWindows()) platform::Unload(*window);

    // A port typed on the chain once, and the project opened again from its file: what no device answers
    // (the chain's own settings) and what the file does not keep (the firmware version, the switches the
    // program sets itself) are no differences either.
    chain->SetControlValue("TCPIPPort", std::string("10002"));
    std::string file = project->FileName();
    project->SetFileNameSelected(true);
    ASSERT_TRUE(factory->SaveDocumentToFile(project, file));
    doc.reset();
    chain.reset();
    factory->DestroyDocument(project);
    project = std::dynamic_pointer_cast<CProject>(factory->LoadDocumentFromFile(file, false, "", Workspace()));
    ASSERT_TRUE(project) << factory->LoadProblem();
    Workspace()->SetActiveProject(project);
    chain = project->DeviceChain(1);
    ASSERT_TRUE(chain);
    doc = std::dynamic_pointer_cast<IDocument>(chain->Device(1));
    ASSERT_TRUE(doc);
    EXPECT_EQ(vb::CStr(doc->AttributeStore()->GetValue("Version")), "Unknown") << "the file keeps no version";
    EXPECT_EQ(project->Synchronize(nullptr, "Compare"), "Compare");
    const auto again = CompareWindows();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again.front()->msfResults->Rows(), 2) << again.front()->ResultsText();
    EXPECT_EQ(again.front()->msfResults->RowTexts(1), Lines(5, std::string())) << again.front()->ResultsText();

    // Read back, the device holds the new gain and everything else as the profile left it.
    EXPECT_EQ(project->Synchronize(nullptr, "Download"), "Download");
    expected.Set("GAINI3", newGain);
    EXPECT_EQ(vb::CStr(doc->AttributeStore()->GetValue("Input3Gain")), newGain);
    EXPECT_EQ(DifferencesFromSim(doc, expected), Lines{});
}

// A new user's first round with the last models: a DQ5713 and a DQ5705 behind one serial line, found by the
// autoscan, downloaded, and an offline change of each uploaded; a compare then finds nothing.
TEST_F(EndToEndTest, AutoscanFindsADQ5713AndADQ5705OnOneLineAndTheirChangesUpload) {
    BackgroundProcess simulator(BinPath("mixweaver-devsim"),
                                {"pty", "--device", "S03", "--device", "T01", "--profile"});
    const std::string ptyLine = simulator.FirstLine(mwtest::kProcessLimitMs);
    ASSERT_THAT(ptyLine, ::testing::StartsWith("pty /dev/"));
    MapComPort(1, ptyLine.substr(4));
    app->SetControlValue("Comm1Enable", true);
    ASSERT_TRUE(std::dynamic_pointer_cast<CDataComm>(dataComm)->CreateTransports(true));

    Prompter().ExpectMsgBox("does not appear to support RTS/CTS flow control", platform::vbYes);
    app->SetControlValue("AutoscanActive", true);
    ASSERT_TRUE(Workspace()->Autoscan(nullptr));
    auto chain = project->DeviceChain(1);
    ASSERT_TRUE(chain);
    ASSERT_EQ(chain->RealDeviceCount(), 2);
    std::map<std::string, DocumentRef> found;
    for (const auto& device : chain->Devices()) {
        auto doc = std::dynamic_pointer_cast<IDocument>(device);
        ASSERT_TRUE(doc);
        found[doc->InstanceName()] = doc;
    }
    ASSERT_TRUE(found.contains("DQ5713:03"));
    ASSERT_TRUE(found.contains("DQ5705:01"));
    EXPECT_EQ(found["DQ5713:03"]->ClassName(), "CDQ5713");
    EXPECT_EQ(found["DQ5705:01"]->ClassName(), "CDQ5705");
    EXPECT_EQ(found["DQ5713:03"]->AttributeStore()->Store()->Count(), 2122);
    EXPECT_EQ(found["DQ5705:01"]->AttributeStore()->Store()->Count(), 1487);

    project->SetOnline(false);
    const std::vector<std::pair<std::string, std::string>> changes = {{"DQ5713:03", "Input1Gain"},
                                                                      {"DQ5705:01", "InputTGain"}};
    for (const auto& [name, key] : changes) {
        auto& store = *found[name]->AttributeStore();
        const std::string deviceGain = vb::CStr(store.GetValue(key));
        store.SetControlValue(key, vb::Integer(deviceGain == "-7" ? -8 : -7));
    }
    EXPECT_EQ(project->Synchronize(nullptr, "Upload"), "Upload");
    EXPECT_TRUE(project->Online());

    project->SetOnline(false);
    EXPECT_EQ(project->Synchronize(nullptr, "Compare"), "Compare");
    const auto windows = CompareWindows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows.front()->msfResults->Rows(), 2) << windows.front()->ResultsText();
}

} // namespace
} // namespace mwtest
