// The main window's way into the project wizard: the menu command and Ctrl+I, a wizard template opened, a
// combination table that cannot be read, and a finished wizard whose project the window then shows.

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <functional>

#include "MainWindowFixture.h"
#include "platform/system/Folders.h"
#include "platform/system/Prompts.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/SSTab.h"
#include "project/CProject.h"
#include "project/CWorkspace.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"
#include "wizard/CDeviceSpec.h"
#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"
#include "wizard/CProjectWizard.h"
#include "wizard/views/FProjectWizard.h"

namespace mwtest {
namespace {

namespace fs = std::filesystem;

class ProjectWizardCommand : public ProgramWindowFixture {
public:
    // Runs what the user does in each wizard the window shows, then closes it if still open.
    void OnWizard(std::function<void(FProjectWizard&)> step) { mStep = std::move(step); }

    void SetUp() override {
        ProgramWindowFixture::SetUp();
        mHook = std::make_unique<platform::ScopedModalHook>([this](platform::Form& form) {
            // The first paint, which opens a template's design on its inputs, takes more than one pass.
            for (int i = 0; i < 3; ++i)
                QApplication::processEvents();
            wizards.push_back(form.Name());
            auto* wizard = dynamic_cast<FProjectWizard*>(&form);
            if (wizard && mStep) mStep(*wizard);
            if (form.Loaded()) platform::Unload(form);
        });
    }
    void TearDown() override {
        mHook.reset();
        ProgramWindowFixture::TearDown();
    }

    // A design of a microphone, an amplifier channel and a telephone with the devices the model's search
    // finds and its signals connected, saved as a template.
    static std::string SmallDesignTemplate(const fs::path& path) {
        CProjectWizard w;
        w.InitAddInputList();
        w.InitAddOutputList();
        w.InitAddDeviceList();
        EXPECT_TRUE(w.ReadDeviceCombos());
        std::shared_ptr<CInputSpec> mic, phone;
        std::shared_ptr<COutputSpec> amp, phoneOut;
        w.AddMonoInput(2000, "Chair", "", mic);
        w.AddMonoOutput(10, "Amplifier", "", amp);
        w.AddMonoInput(1, "From Telco", "", phone);
        w.AddMonoOutputAsComplement(1, "To Telco", phone, "", phoneOut);
        CProjectWizard::List<CDeviceSpec> devices;
        std::int16_t a = 0, b = 0, c = 0, d = 0;
        std::int32_t error = 0;
        EXPECT_TRUE(w.AutoSelectDevices(devices, a, b, c, d, error));
        for (const auto& device : devices.Items())
            w.UserDeviceList.Add(device, device->Key());
        EXPECT_TRUE(w.AutoMapSignals(error));
        EXPECT_TRUE(w.SaveToFile(path.string()));
        return path.string();
    }

    std::vector<std::string> wizards;

private:
    std::function<void(FProjectWizard&)> mStep;
    std::unique_ptr<platform::ScopedModalHook> mHook;
};

TEST_F(ProjectWizardCommand, TheMenuAndCtrlIShowTheWizardOverTheWindow) {
    ASSERT_TRUE(frame->MenuItem("mnuProjectWizard")->Enabled());
    std::vector<std::string> owners;
    OnWizard([&](FProjectWizard& wizard) {
        owners.push_back(wizard.parentWidget() == frame ? "window" : "other");
        EXPECT_EQ(wizard.SSTab1->Tab(), FProjectWizard::TabIntroduction);
        EXPECT_TRUE(wizard.isVisible());
    });
    frame->mnuProjectWizard_Click();
    QApplication::setActiveWindow(frame);
    QTest::keyClick(frame, Qt::Key_I, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(wizards, (std::vector<std::string>{"FProjectWizard", "FProjectWizard"}));
    EXPECT_EQ(owners, (std::vector<std::string>{"window", "window"}));
    EXPECT_TRUE(shown.empty()) << "a cancelled wizard makes no project";
}

TEST_F(ProjectWizardCommand, ATemplateOpensOnSelectInputsWithItsDesign) {
    const std::string path = SmallDesignTemplate(Folders().Root() / "Board Room.pmt");
    std::vector<std::string> inputs;
    OnWizard([&](FProjectWizard& wizard) {
        EXPECT_EQ(wizard.SSTab1->Tab(), FProjectWizard::TabInputs);
        for (const auto& input : wizard.Wizard().UserInputList.Items())
            inputs.push_back(input->Name);
    });
    frame->OpenTemplateFile(path);
    EXPECT_EQ(inputs, (std::vector<std::string>{"Chair", "From Telco"}));
}

TEST_F(ProjectWizardCommand, WithoutTheCombinationTableNoWizardShows) {
    const fs::path saved = platform::ProgramFolder();
    platform::SetProgramFolder(Folders().Root() / "empty");
    Prompter().ExpectMsgBox("Could not read the Plansmith configuration file!", platform::vbOK);
    frame->mnuProjectWizard_Click();
    platform::SetProgramFolder(saved);
    EXPECT_TRUE(wizards.empty());
    ASSERT_EQ(Prompter().History().size(), 1u);
    EXPECT_EQ(Prompter().History()[0].Title, "Error Reading File");
}

// Finish closes the wizard; the window has the project made and shows its page with the upload tip.
TEST_F(ProjectWizardCommand, AFinishedWizardsProjectIsShown) {
    const std::string path = SmallDesignTemplate(Folders().Root() / "Board Room.pmt");
    OnWizard([&](FProjectWizard& wizard) {
        wizard.GoToPage(FProjectWizard::TabFinish);
        ASSERT_TRUE(wizard.bnFinish->Enabled());
        Prompter().ExpectMsgBox("Do you want to save the Plansmith template file?", platform::vbNo);
        QTest::mouseClick(wizard.bnFinish, Qt::LeftButton);
        EXPECT_FALSE(wizard.Loaded());
    });
    frame->OpenTemplateFile(path);
    // The tip waits for the window to have the focus back from the closed wizard.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    auto workspace = std::dynamic_pointer_cast<CWorkspace>(app->Workspace());
    ASSERT_TRUE(workspace);
    ASSERT_EQ(workspace->ProjectCount(), 1);
    auto project = workspace->Project(1);
    EXPECT_GE(project->DeviceChainCount(), 1);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), (ShownView{"FProjectPropertyPage", project->Key(), ""}));
    EXPECT_NE(std::find(updates.begin(), updates.end(), "FProjectPropertyPage:ShowUploadTip"), updates.end());
}

} // namespace
} // namespace mwtest
