// Every window of the projects' side checked by the one layout rule (support/WindowLayoutCheck.h): the
// transfer choice as a project shows it, the compare results as a compare opens them, the workspace,
// project and chain pages with every tab, the progress window, and the preferences with the port settings
// they open. Each window leaves its picture in build/screenshots/windows/.

#include <gtest/gtest.h>

#include <QApplication>

#include "ProjectFixture.h"
#include "app/CApplication.h"
#include "app/dialogs/FPreferences.h"
#include "comm/FRS232Preferences.h"
#include "comm/FTelnetPreferences.h"
#include "framework/CAttribute.h"
#include "framework/CSettingsCache.h"
#include "framework/CViewTemplate.h"
#include "platform/system/Settings.h"
#include "platform/ui/HierarchicalFlexGrid.h"
#include "platform/ui/Label.h"
#include "project/views/FCompareDialog.h"
#include "project/views/FDeviceChainPropertyPage.h"
#include "project/views/FProjectPropertyPage.h"
#include "project/views/FSynchronizeDialog.h"
#include "project/views/FSynchronizeStatus.h"
#include "project/views/FWorkspacePropertyPage.h"
#include "support/PortMapping.h"
#include "support/TempFolders.h"
#include "support/EveryLabel.h"
#include "support/WindowLayoutCheck.h"
#include "tests/support/OpenForms.h"

namespace mwtest {
namespace {

void AddLayoutProblems(std::vector<std::string>& problems, std::vector<std::string> more) {
    for (std::string& p : more) problems.push_back(std::move(p));
}

class EveryWindowLayoutProject : public ProjectDialogFixture {
protected:
    void RegisterClasses() override {
        ProjectDialogFixture::RegisterClasses();
        factory->AddViewTemplate("FCompareDialog", "Compare Results", "CApplication", false);
        factory->RegisterViewClass<FCompareDialog>("FCompareDialog");
        for (auto [cls, view, name] : {std::tuple{"CWorkspace", "FWorkspacePropertyPage", "Workspace"},
                                       std::tuple{"CProject", "FProjectPropertyPage", "Project"},
                                       std::tuple{"CDeviceChain", "FDeviceChainPropertyPage", "DeviceChain"}}) {
            auto t = factory->AddViewTemplate(view, name, cls, false);
            t->SetDefaultView(true);
            t->SetExclusive(true);
            t->SetGroup("SDI");
        }
        factory->RegisterViewClass<FWorkspacePropertyPage>("FWorkspacePropertyPage");
        factory->RegisterViewClass<FProjectPropertyPage>("FProjectPropertyPage");
        factory->RegisterViewClass<FDeviceChainPropertyPage>("FDeviceChainPropertyPage");
        factory->AddViewTemplate("FPreferences", "Application", "CApplication", false);
        factory->AddViewTemplate("FRS232Preferences", "Application", "CApplication", false);
        factory->AddViewTemplate("FTelnetPreferences", "Application", "CApplication", false);
        factory->RegisterViewClass<FPreferences>("FPreferences");
        factory->RegisterViewClass<FRS232Preferences>("FRS232Preferences");
        factory->RegisterViewClass<FTelnetPreferences>("FTelnetPreferences");
    }
    IView* NewProgressView() override { return new FSynchronizeStatus(); }
    void SetUp() override {
        ProjectDialogFixture::SetUp();
        // No port number reaches a device of this machine.
        MapComPortsNowhere();
        // The program's first project.
        project->SetInstanceName("Project1");
    }
    void TearDown() override {
        UnloadOpenForms();
        QApplication::processEvents();
        ProjectDialogFixture::TearDown();
    }
    // The end of a compare of the project over the chain: the results open.
    FCompareDialog* CompareAndOpenResults(const std::shared_ptr<CDeviceChain>& chain) {
        project->SetControlValue("SynchronizeDirection", "Compare");
        project->SetControlValue("Synchronize", true);
        chain->SetLastDeviceChainToSynch(true);
        project->DeviceChainCommandSequenceDone(chain.get(), true);
        return OpenCompareResults();
    }
    static FCompareDialog* OpenCompareResults() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = dynamic_cast<FCompareDialog*>(w); dialog && dialog->Loaded()) return dialog;
        return nullptr;
    }
    std::vector<std::string> problems;
};

TEST_F(EveryWindowLayoutProject, TheTransferChoiceAndTheCompareResultsAsAProjectShowsThem) {
    {
        ModalFormsChecked shown(problems, "Synchronize");
        project->Synchronize(nullptr, "");
        EXPECT_EQ(shown.Count(), 1);
    }
    {
        FSynchronizeDialog dialog;
        platform::Load(dialog);
        dialog.SetShowCompare(false);
        dialog.platform::Form::Show();
        AddLayoutProblems(problems, CheckWindowLayout(dialog, "FSynchronizeDialog-NoCompare"));
        platform::Unload(dialog);
    }

    auto chain = project->CreateDeviceChain("Local", Serial(1)->Name());
    auto device = AddDevice(chain, "F00");
    ASSERT_TRUE(device);
    device->AttributeStore()->SetDeviceValue("Gain", vb::Integer(3));
    device->AttributeStore()->SetCompareValue("Gain", vb::Integer(5));
    chain->SettingsCache().AddSetting("F00", "BAUD", "38400", "DEFINED", true);
    chain->CompareCache().AddSetting("F00", "BAUD", "9600", "UNDEFINED", false);
    FCompareDialog* results = CompareAndOpenResults(chain);
    ASSERT_TRUE(results);
    AddLayoutProblems(problems, CheckWindowLayout(*results, "FCompareDialog"));
    results->Destroy();
    ExpectNoLayoutProblems(problems);
}

// The compare results at their longest: a project of a long name, a TCP/IP chain on a long host, a preset's
// contents (withheld), and names as long as a device keeps them, in both forms.
TEST_F(EveryWindowLayoutProject, TheCompareResultsWithTheLongestNamesAndAHost) {
    project->SetFileName((Folders().Root() / (LongestName(32, LongName::Words) + ".mwp")).string());
    auto chain = project->CreateDeviceChain("Local", KeyedTcpIp(LongestName(32, LongName::OneWord), 10001)->Name());
    auto device = AddDevice(chain, "F00");
    ASSERT_TRUE(device);
    IAttributeStore& store = *device->AttributeStore();
    store.Add("Preset45Contents", vb::Variant(""), CAttribute::kHardware | CAttribute::kSaved | CAttribute::kHiddenValue,
              "Preset 45 Contents");
    store.SetDeviceValue("Preset45Contents", vb::Variant("GAINI1,3"));
    store.SetCompareValue("Preset45Contents", vb::Variant("GAINI1,5"));
    for (const LongNameForm& form : LongNameForms()) {
        const std::string key = "Input1Label" + form.Suffix;
        store.Add(key, vb::Variant(""), CAttribute::kHardware | CAttribute::kSaved, "Input 1 Label");
        store.SetDeviceValue(key, vb::Variant(LongestName(16, form.Form)));
        store.SetCompareValue(key, vb::Variant(LongestName(16, form.Form == LongName::Words ? LongName::OneWord : LongName::Words)));
    }
    FCompareDialog* results = CompareAndOpenResults(chain);
    ASSERT_TRUE(results);
    EXPECT_EQ(results->msfResults->TextMatrix(1, 0), "TCP/IP:" + LongestName(32, LongName::OneWord) + ":10001")
        << "the chain as the user knows it, not its key";
    AddLayoutProblems(problems, CheckWindowLayout(*results, "FCompareDialog-longest"));
    results->Destroy();
    ExpectNoLayoutProblems(problems);
}

TEST_F(EveryWindowLayoutProject, TheWorkspaceProjectAndChainPagesWithEveryTab) {
    auto serial = project->CreateDeviceChain("Local", Serial(1)->Name());
    AddDevice(serial, "F00");
    AddDevice(serial, "B01");
    auto tcp = project->CreateDeviceChain("Local", TcpIp("10.0.0.9", 10001)->Name());
    const auto checkPages = [&](const std::string& suffix) {
        for (const auto& [view, document, name] :
             std::vector<std::tuple<std::string, DocumentRef, std::string>>{
                 {"FWorkspacePropertyPage", Workspace(), "FWorkspacePropertyPage"},
                 {"FProjectPropertyPage", project, "FProjectPropertyPage"},
                 {"FDeviceChainPropertyPage", serial, "FDeviceChainPropertyPage-serial"},
                 {"FDeviceChainPropertyPage", tcp, "FDeviceChainPropertyPage-tcpip"}}) {
            auto* page = dynamic_cast<platform::Form*>(factory->ShowView(view, document, ""));
            ASSERT_TRUE(page) << name;
            QApplication::processEvents();
            // The program shows these pages in the main window's view area, without a title bar of their
            // own: a long name's title is the main window's, which its own check measures.
            const QString title = page->windowTitle();
            if (!suffix.empty()) page->setWindowTitle(QString());
            AddLayoutProblems(problems, CheckWindowLayoutEveryTab(*page, name + suffix));
            page->setWindowTitle(title);
            platform::Unload(*page);
            QApplication::processEvents();
        }
    };
    checkPages("");
    // The names at their longest: the workspace, the project and its chains, a host, the devices' names.
    for (const LongNameForm& form : LongNameForms()) {
        Workspace()->SetInstanceName(LongestName(32, form.Form));
        project->SetInstanceName(LongestName(32, form.Form));
        tcp->SetControlValue("TCPIPHost", LongestName(32, LongName::OneWord));
        for (const auto& device : serial->Children())
            if (device->AttributeStore()) SetEveryLabel(*device->AttributeStore(), LongestName(16, form.Form));
        checkPages("-" + form.Suffix);
    }
    ExpectNoLayoutProblems(problems);
}

// Every status line the progress window shows, with the longest names it carries: a chain named as long
// as a chain's name goes, a TCP/IP chain on a host of 39 characters and the highest port, in both forms of
// a long name, and the model of the longest name.
std::vector<std::string> LongestStatusLines() {
    std::vector<std::string> lines = {"Scanning comm ports...", "Found comm port #16.", "Checking ports.",
                                      "Creating Workspace.", "Cancelling..."};
    for (const LongNameForm& form : LongNameForms()) {
        for (const std::string& chain : {LongestName(32, form.Form), "TCP/IP:" + LongestName(39, form.Form) + ":65535"}) {
            for (const std::string& line : {
                     "Scanning " + chain + "...",
                     "Found DQ5746e at H03 on " + chain + ".",
                     "Preparing " + chain + " to transfer settings...",
                     "Completing " + chain + " settings transfer...",
                     "Synchronizing " + chain + "...",
                     "Downloading DQ5746e:03 on " + chain,
                     "Downloading DQ5746e:03 settings on " + chain,
                     "Downloading DQ5746e:03 labels on " + chain,
                     "Downloading DQ5746e:03 preset 255 on " + chain,
                     "Downloading DQ5746e:03 macro 255 on " + chain,
                     "Downloading DQ5746e at H03 on " + chain,
                     "Uploading DQ5746e at H03 on " + chain,
                     "Downloading DQ3612 at C09 on " + chain,
                 })
                lines.push_back(line);
        }
    }
    // As a download over TCP/IP shows it most often: a host given by its address.
    lines.push_back("Downloading DQ5790:03 settings on TCP/IP:127.0.0.1:5601");
    return lines;
}

TEST_F(EveryWindowLayoutProject, TheProgressWindowAndThePreferences) {
    app->SetControlValue("AutoscanActive", true);
    QApplication::processEvents();
    auto* progress = dynamic_cast<FSynchronizeStatus*>(factory->FindView("FSynchronizeStatus", app->Key()));
    ASSERT_TRUE(progress);
    AddLayoutProblems(problems, CheckWindowLayout(*progress, "FSynchronizeStatus"));
    const std::vector<std::string> statuses = LongestStatusLines();
    for (std::size_t i = 0; i < statuses.size(); ++i) {
        app->SetControlValue("AutoscanStatus", statuses[i]);
        QApplication::processEvents();
        EXPECT_EQ(progress->lbStatus->Caption(), statuses[i]);
        AddLayoutProblems(problems, CheckWindowLayout(*progress, "FSynchronizeStatus-status-" + std::to_string(i)));
    }
    // What a user reads of the most frequent one: all of it.
    EXPECT_EQ(progress->lbStatus->text().toStdString().find("..."), std::string::npos);
    EXPECT_EQ(progress->lbStatus->text().toStdString().find("\xE2\x80\xA6"), std::string::npos)
        << progress->lbStatus->text().toStdString();
    // An operation that starts while the window is up shows it again, by then inside its frame.
    progress->Show("");
    AddLayoutProblems(problems, CheckWindowLayout(*progress, "FSynchronizeStatus-shown-again"));
    app->SetControlValue("AutoscanActive", false);
    QApplication::processEvents();

    auto* preferences = dynamic_cast<FPreferences*>(factory->ShowView("FPreferences", app, ""));
    ASSERT_TRUE(preferences);
    QApplication::processEvents();
    AddLayoutProblems(problems, CheckWindowLayoutEveryTab(*preferences, "FPreferences"));
    platform::Unload(*preferences);
    for (std::int16_t port : {std::int16_t(1), std::int16_t(5)}) {
        auto* serial = dynamic_cast<FRS232Preferences*>(factory->ShowView("FRS232Preferences", app, ""));
        ASSERT_TRUE(serial);
        serial->Create(port);
        QApplication::processEvents();
        AddLayoutProblems(problems, CheckWindowLayoutEveryTab(*serial, "FRS232Preferences-" + std::to_string(port)));
        platform::Unload(*serial);
    }
    auto* telnet = dynamic_cast<FTelnetPreferences*>(factory->ShowView("FTelnetPreferences", app, ""));
    ASSERT_TRUE(telnet);
    QApplication::processEvents();
    AddLayoutProblems(problems, CheckWindowLayoutEveryTab(*telnet, "FTelnetPreferences-app"));
    platform::Unload(*telnet);
    ExpectNoLayoutProblems(problems);
}

} // namespace
} // namespace mwtest
