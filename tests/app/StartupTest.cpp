// The program's start through Main on an empty configuration: the splash screen's texts, the country
// question, the "New Project" dialog and what the first argument asks for; and the command-line helpers.

#include <gmock/gmock.h>

#include <QApplication>
#include <QImage>
#include <filesystem>
#include <functional>
#include <map>

#include "app/CApplication.h"
#include "app/DocumentKinds.h"
#include "app/FAbout.h"
#include "app/FMainFrame2.h"
#include "app/FSetCountryDialog.h"
#include "app/FStartupWizard.h"
#include "app/Global.h"
#include "app/startup/Main.h"
#include "comm/CDataComm.h"
#include "comm/CLocalSession.h"
#include "comm/CTelnetTransport.h"
#include "comm/IDevice.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/CDocViewFactory.h"
#include "framework/CRecordFile.h"
#include "framework/CSignals.h"
#include "framework/MHTMLHelp.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Folders.h"
#include "platform/system/Prompts.h"
#include "platform/system/QtClock.h"
#include "platform/system/Settings.h"
#include "platform/ui/CommandButton.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "project/CWorkspace.h"
#include "support/PortMapping.h"
#include "support/ProcessRunner.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"
#include "tools/devsim/FailurePlan.h"
#include "tools/devsim/SimChain.h"
#include "tools/devsim/TcpServer.h"
#include "tools/mkexamples/ExampleRows.h"
#include "wizard/CInputSpec.h"
#include "wizard/CProjectWizard.h"
#include "wizard/views/FProjectWizard.h"

namespace mwtest {
namespace {

using Lines = std::vector<std::string>;

// Stored as text, and its case counts: "False" and "false" lead to different starts below. Call it
// before Start, and after StartAfresh where that is used, since StartAfresh removes the
// configuration folder.
void StartupSetting(const std::string& key, const std::string& value) {
    platform::SaveSetting("MixWeaver", "Application", key, value);
}

std::string StartupExamplePath(std::size_t row) {
    return (platform::ProgramFolder() / std::string(kExampleRows[row].Path)).string();
}

// Runs Main inside the test process. Start installs the hook that answers and records the dialogs,
// RunMain makes a new factory and calls Main, and the tests then read the application's state and
// the recorded lists. StopApplication takes the program down and clears both lists, so one test
// can start several times; StartAfresh also removes the configuration, which StopApplication
// leaves for the next start to read.
class StartupThroughMain : public ::testing::Test {
protected:
    void SetUp() override {
        // The stub reports success without opening anything. The opener is set through a free
        // function and so outlives the fixture, which is why the one replaced is kept for TearDown
        // to put back.
        previousOpener = SetHelpOpener([](const std::filesystem::path&) { return true; });
        MapComPortsNowhere();
    }
    void TearDown() override {
        StopApplication();
        SetHelpOpener(previousOpener);
    }
    // May be called with nothing started, twice in a row, or after a start that gave no
    // application: both pointers are tested first. The application is destroyed while its factory
    // still exists, then the factory is cleaned, and the references are dropped after that.
    void StopApplication() {
        if (app && app->Created()) app->DestroyApplication();
        if (factory) factory->Clean();
        app.reset();
        factory.reset();
        // Objects given to deleteLater are deleted when an event loop gets to them. None is
        // running here, so their deletion is carried out by hand before the next start.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        splashTexts.clear();
        dialogs.clear();
    }
    // The program's start on a factory of its own, as the program makes one.
    std::shared_ptr<CApplication> RunMain(const StartupOptions& options) {
        factory = std::make_shared<CDocViewFactory>();
        return Main(factory, options);
    }
    // No program and an empty configuration, as before the first start.
    void StartAfresh() {
        // The order counts: the program is stopped before its folder is removed, and the settings
        // cache is dropped after that, or the next start could still read settings of the one
        // before.
        StopApplication();
        std::filesystem::remove_all(Folders().Config());
        platform::ResetSettingsCache();
        MapComPortsNowhere();
    }
    // An autoscan leaves its last status behind.
    bool AutoscanRan() const { return vb::CStr(app->GetValue("AutoscanStatus")) == "Creating Workspace."; }

    // Runs Main with the arguments; the country question is cancelled, the start-up dialog answered by
    // `startup` (Cancel when empty). The dialogs shown are recorded by their names.
    void Start(const Lines& arguments, std::function<void(FStartupWizard&)> startup = {}) {
        StartupOptions options;
        options.Arguments = arguments;
        options.SplashShown = [this](FAbout& splash) {
            splash.StatusShown.Connect([this](const std::string& text) { splashTexts.push_back(text); });
        };
        platform::ScopedModalHook hook([&](platform::Form& form) {
            QApplication::processEvents();
            dialogs.push_back(form.Name());
            // Once true, it stays true, also through a restart in the same test, so one check at
            // the end covers the dialogs of the starts before it.
            splashOpenDuringDialog = splashOpenDuringDialog || FAbout::Exists();
            if (auto* country = dynamic_cast<FSetCountryDialog*>(&form)) {
                country->CancelButton->click();
            } else if (auto* wizard = dynamic_cast<FStartupWizard*>(&form)) {
                if (startup)
                    startup(*wizard);
                else
                    wizard->bnCancel->click();
            } else if (auto* projectWizard = dynamic_cast<FProjectWizard*>(&form)) {
                // The step may close the wizard itself, so it is unloaded here only if it is still
                // loaded. Without a step the wizard is simply closed.
                if (wizardStep) wizardStep(*projectWizard);
                if (projectWizard->Loaded()) platform::Unload(*projectWizard);
            }
        });
        app = RunMain(options);
        // Deferred deletions are carried out first, so a splash that merely waits to be deleted
        // does not count as still there.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(app);
        EXPECT_FALSE(FAbout::Exists()) << "the splash is gone once start-up is over";
    }

    std::shared_ptr<CWorkspace> Workspace() const {
        return std::dynamic_pointer_cast<CWorkspace>(app->Workspace());
    }
    // Gives the names in workspace order. No workspace and a workspace without projects both give
    // an empty list.
    Lines Projects() const {
        Lines out;
        if (auto workspace = Workspace())
            for (const auto& p : workspace->Projects())
                out.push_back(p->InstanceName());
        return out;
    }
    // Goes from the application's DataComm to its session "Local" and picks out the children that
    // are telnet transports. If a link of that path is missing the list is empty, just as when
    // nothing is connected.
    Lines TelnetTransports() const {
        Lines out;
        auto dataComm = std::dynamic_pointer_cast<CDataComm>(app->DataComm());
        auto local =
            dataComm ? std::dynamic_pointer_cast<CLocalSession>(dataComm->FindSession("Local")) : nullptr;
        if (!local) return out;
        for (const auto& t : local->Children())
            if (std::dynamic_pointer_cast<CTelnetTransport>(t)) out.push_back(t->InstanceName());
        return out;
    }

    std::shared_ptr<CApplication> app;
    std::shared_ptr<CDocViewFactory> factory;
    // What the project wizard's user does, when start-up shows it; it is closed afterwards.
    std::function<void(FProjectWizard&)> wizardStep;
    Lines splashTexts;
    Lines dialogs;
    bool splashOpenDuringDialog = false;
    HelpOpener previousOpener;
};

TEST_F(StartupThroughMain, WithoutArgumentsTheSplashTheCountryQuestionThenTheNewProjectDialog) {
    Start({});
    EXPECT_EQ(splashTexts, (Lines{"Initializing settings...", "Creating application window...",
                                  "Analyzing communications ports...", "Done."}));
    EXPECT_EQ(dialogs, (Lines{"FSetCountryDialog", "FStartupWizard"}));
    EXPECT_FALSE(splashOpenDuringDialog) << "the splash closes before the questions";
    EXPECT_FALSE(AutoscanRan()) << "cancelled: nothing was started";
    EXPECT_FALSE(app->Workspace());
    // The default passed is empty, so "True" shows that the start itself stored the setting: the
    // configuration had none, and cancelling the dialog did not turn it off.
    EXPECT_EQ(platform::GetSetting("MixWeaver", "Application", "StartupWizard", ""), "True");
    ASSERT_TRUE(app->MainFrame());
    EXPECT_TRUE(dynamic_cast<QWidget*>(app->MainFrame())->isVisible());
}

// What the first argument and the settings decide, row by row.
TEST_F(StartupThroughMain, TheFirstArgumentAndTheSettingsDecideWhatFollows) {
    // One row is one start from an empty configuration: Settings are stored, Arguments handed to
    // Main, and the remaining fields compared afterwards. Dialogs lists them in the order shown.
    struct Case {
        const char* What;
        std::vector<std::pair<std::string, std::string>> Settings;
        Lines Arguments;
        Lines Dialogs;
        bool Scanned; // an autoscan ran
        Lines ProjectsAfter;
        const char* Message; // a message box the start shows, answered with OK
    };
    const std::string room = StartupExamplePath(3); // "8 Mics, No Sound Reinforcement.mwp", with blanks
    const std::string missing = (Folders().Root() / "No Such Room.mwp").string();
    const std::string design = (Folders().Root() / "Board Room.pmt").string();
    {
        // A real template is written for the rows that open one. It lies in the root folder itself
        // and must outlast the StartAfresh of each row, which removes the configuration folder.
        CProjectWizard template_;
        std::shared_ptr<CInputSpec> mic;
        template_.InitAddInputList();
        template_.AddMonoInput(2000, "Chair", "", mic);
        ASSERT_TRUE(template_.SaveToFile(design));
    }
    // Rows without settings run on an empty configuration, so the country question is in each of
    // them. Capitals matter in the settings and the file endings: "false" does not switch the
    // dialog off, and ".MWP" and ".PMT" open nothing. In the "false" row autoscan at start-up is
    // on and still no scan runs, because the dialog comes instead and is cancelled.
    const std::vector<Case> cases = {
        {"\"StartupWizard\" False with autoscan at start-up: a scan and no dialog",
         {{"StartupWizard", "False"}, {"AutoscanStartup", "True"}},
         {},
         {"FSetCountryDialog"},
         true,
         {},
         nullptr},
        {"\"StartupWizard\" False without autoscan: nothing",
         {{"StartupWizard", "False"}},
         {},
         {"FSetCountryDialog"},
         false,
         {},
         nullptr},
        {"\"false\" in lower case still shows the dialog",
         {{"StartupWizard", "false"}, {"AutoscanStartup", "True"}},
         {},
         {"FSetCountryDialog", "FStartupWizard"},
         false,
         {},
         nullptr},
        {"no country question once the country is set",
         {{"CountryNag", "False"}},
         {},
         {"FStartupWizard"},
         false,
         {},
         nullptr},
        {"a project path with blanks opens the project, no dialog",
         {},
         {room},
         {"FSetCountryDialog"},
         false,
         {"8 Mics, No Sound Reinforcement"},
         nullptr},
        {"a project path in quotes with blanks opens it too",
         {},
         {"\"" + room + "\""},
         {"FSetCountryDialog"},
         false,
         {"8 Mics, No Sound Reinforcement"},
         nullptr},
        {"a leading quote alone is removed",
         {},
         {"\"" + room},
         {"FSetCountryDialog"},
         false,
         {"8 Mics, No Sound Reinforcement"},
         nullptr},
        {"a project and then a template: only the project",
         {},
         {room, "/tmp/Design.pmt"},
         {"FSetCountryDialog"},
         false,
         {"8 Mics, No Sound Reinforcement"},
         nullptr},
        {"\".MWP\" in capitals is no project: the dialog",
         {},
         {"/tmp/ROOM.MWP"},
         {"FSetCountryDialog", "FStartupWizard"},
         false,
         {},
         nullptr},
        {"a project that does not open is reported and the dialog skipped",
         {},
         {missing},
         {"FSetCountryDialog"},
         false,
         {},
         "There was a problem opening the project: \r"},
        {"\"-IP\" alone: nothing connected, the dialog",
         {},
         {"-IP"},
         {"FSetCountryDialog", "FStartupWizard"},
         false,
         {},
         nullptr},
        {"\"-IP\" with a host and no port: the dialog",
         {},
         {"-IP", "127.0.0.1"},
         {"FSetCountryDialog", "FStartupWizard"},
         false,
         {},
         nullptr},
        {"\"-IP\" with a port that is no number: the dialog",
         {},
         {"-IP", "127.0.0.1:abc"},
         {"FSetCountryDialog", "FStartupWizard"},
         false,
         {},
         nullptr},
        {"\"-IP\" with a port past 65535: the dialog",
         {},
         {"-ip", "127.0.0.1:70000"},
         {"FSetCountryDialog", "FStartupWizard"},
         false,
         {},
         nullptr},
        {"a wizard template opens the wizard on it, and no dialog",
         {},
         {design},
         {"FProjectWizard", "FSetCountryDialog"},
         false,
         {},
         nullptr},
        {"a template in quotes too",
         {},
         {"\"" + design + "\""},
         {"FProjectWizard", "FSetCountryDialog"},
         false,
         {},
         nullptr},
        {"\".PMT\" in capitals is no template: the dialog",
         {},
         {"/tmp/DESIGN.PMT"},
         {"FSetCountryDialog", "FStartupWizard"},
         false,
         {},
         nullptr},
        {"any other first argument: the dialog",
         {},
         {"--help", room},
         {"FSetCountryDialog", "FStartupWizard"},
         false,
         {},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // An empty configuration for each row.
        StartAfresh();
        for (const auto& [key, value] : c.Settings)
            StartupSetting(key, value);
        // Has to be announced before the start, since the box appears while Main is running.
        // PendingCount below then shows that it really came.
        if (c.Message) Prompter().ExpectMsgBox(c.Message, platform::vbOK);
        Start(c.Arguments);
        EXPECT_EQ(dialogs, c.Dialogs);
        EXPECT_EQ(AutoscanRan(), c.Scanned);
        EXPECT_EQ(Projects(), c.ProjectsAfter);
        EXPECT_TRUE(TelnetTransports().empty()) << "nothing connected";
        EXPECT_EQ(Prompter().PendingCount(), 0);
        Prompter().VerifyAndReset();
    }
}

TEST_F(StartupThroughMain, TheDialogsWizardAndATemplateArgumentRunTheProjectWizard) {
    std::vector<std::string> shown;
    wizardStep = [&](FProjectWizard& wizard) {
        // The move to another page may come after the first paint, so a few rounds of events pass
        // before the page is noted. The note is page:inputs, so "1:2" is tab 1 with two inputs.
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        shown.push_back(std::to_string(wizard.SSTab1->Tab()) + ":" +
                        std::to_string(wizard.Wizard().UserInputList.Count()));
    };
    Start({}, [](FStartupWizard& d) {
        // Option 1 is the project wizard; OK without a choice runs the autoscan, as the next test
        // shows.
        d.obOptions(1).SetValue(true);
        d.bnOK->click();
    });
    EXPECT_EQ(dialogs, (Lines{"FSetCountryDialog", "FStartupWizard", "FProjectWizard"}));
    EXPECT_EQ(shown, (Lines{"0:0"})) << "a new design, on the introduction";

    // Also empties the list of dialogs, so the second start is compared on its own. shown is a
    // local list that keeps the first entry, hence back() below.
    StopApplication();
    const std::string design = (Folders().Root() / "Lecture Hall.pmt").string();
    {
        CProjectWizard template_;
        std::shared_ptr<CInputSpec> mic;
        template_.InitAddInputList();
        template_.AddMonoInput(2000, "Lectern", "", mic);
        template_.AddMonoInput(2000, "Chair", "", mic);
        ASSERT_TRUE(template_.SaveToFile(design));
    }
    Start({design});
    EXPECT_EQ(dialogs, (Lines{"FProjectWizard", "FSetCountryDialog"}));
    EXPECT_EQ(shown.back(), "1:2") << "the template's design, on Select Inputs after the first paint";
    EXPECT_FALSE(splashOpenDuringDialog) << "the splash closes before the wizard shows";
}

TEST_F(StartupThroughMain, TheDialogsAutoscanIsTheMenusAndSaysWhenNothingAnswered) {
    Prompter().ExpectMsgBox("No devices detected on selected ports.", platform::vbOK);
    // No option is set before OK, so the choice the dialog opens with is taken, and that is the
    // autoscan.
    Start({}, [](FStartupWizard& d) { d.bnOK->click(); });
    EXPECT_EQ(dialogs, (Lines{"FSetCountryDialog", "FStartupWizard"}));
    EXPECT_TRUE(AutoscanRan());
    EXPECT_TRUE(Projects().empty());
    ASSERT_EQ(Prompter().History().size(), 1u);
    EXPECT_EQ(Prompter().History()[0].Title, "Autoscan");
}

// "-IP" to a host:port where nothing can be reached: a port that refuses the connection, and one that takes
// it but where nothing answers. The user is told what failed and what to check, and the start goes on as it
// does without "-IP": the start-up dialog, no project, no transport left behind.
TEST_F(StartupThroughMain, AnIpHostThatCannotBeReachedIsReportedAndTheDialogFollows) {
    struct Case {
        const char* What;
        devsim::TcpMode Mode;
        Lines TextParts;
    };
    const Case cases[] = {
        {"nothing listens", devsim::TcpMode::Refuse,
         {"Could not connect to 127.0.0.1:", "The connection was refused", "Check that the device is switched on"}},
        {"nothing answers", devsim::TcpMode::Silent,
         {"No device answered at 127.0.0.1:", "Check that the host and port after -IP"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        StartAfresh();
        StartupSetting("TCPIPTimeout", "3");
        devsim::SimChain chain;
        // Port 0 lets the system choose a free port; the address is built from the one actually
        // given.
        devsim::TcpServer server(chain, 0, c.Mode);
        const std::string address = "127.0.0.1:" + std::to_string(server.Port());
        Prompter().ExpectMsgBox(address, platform::vbOK);
        Start({"-IP", address});
        EXPECT_EQ(dialogs, (Lines{"FSetCountryDialog", "FStartupWizard"})) << "the start goes on as without -IP";
        EXPECT_TRUE(Projects().empty());
        EXPECT_TRUE(TelnetTransports().empty()) << "the transport that found nothing is dropped";
        ASSERT_EQ(Prompter().History().size(), 1u);
        const PromptRecord& box = Prompter().History()[0];
        EXPECT_EQ(box.Title, "Autoscan");
        for (const std::string& part : c.TextParts) EXPECT_THAT(box.Text, ::testing::HasSubstr(part));
        // The box as the user sees it.
        EXPECT_TRUE(SaveMsgBoxPicture(box, std::string("Startup-IP-") +
                                               (c.Mode == devsim::TcpMode::Refuse ? "refused" : "silent")));
        // Empties the history, or the second round would find two boxes where one is expected.
        Prompter().VerifyAndReset();
    }
}

// "-IP" to a device that answers the connection's check and then none of the chain's broadcasts (a line that
// loses what it sends): one box says that it answered and then stopped, not that nothing answered; no project
// and no progress window are left, and the start-up dialog does not follow the word already given.
TEST_F(StartupThroughMain, AnIpDeviceThatStopsAnsweringAfterItsCheckIsReportedOnce) {
    StartupSetting("TCPIPTimeout", "3");
    devsim::SimChain chain;
    chain.Add(devsim::Model::DQ5790, 0, "2.5.0");
    devsim::TcpServer server(chain, 0, devsim::TcpMode::Serve);
    // The first PING is answered, which lets the connection's check succeed; from the second on
    // there is silence, so the failure falls into the search for devices that follows.
    server.Link().Failures().Add(devsim::FailurePlan::ForWord("PING", devsim::Failure::NoAnswer) | devsim::From(2));
    const std::string address = "127.0.0.1:" + std::to_string(server.Port());
    Prompter().ExpectMsgBox("stopped answering", platform::vbOK);
    Start({"-IP", address});
    ASSERT_EQ(Prompter().History().size(), 1u);
    EXPECT_EQ(Prompter().History()[0].Title, "Autoscan");
    EXPECT_THAT(Prompter().History()[0].Text, ::testing::HasSubstr("TCP/IP:" + address));
    EXPECT_TRUE(Projects().empty());
    EXPECT_FALSE(vb::CBool(app->GetValue("AutoscanActive"))) << "the progress window stays";
    EXPECT_EQ(dialogs, (Lines{"FSetCountryDialog"}));
    EXPECT_TRUE(SaveMsgBoxPicture(Prompter().History()[0], "Startup-IP-stopped-answering"));
}

TEST_F(StartupThroughMain, TheCountryChosenIsNotAskedAgain) {
    // Not through Start, whose hook cancels the country question: here it is answered with OK.
    // Nothing is recorded by this hook, so the list of dialogs is filled by the second start
    // alone.
    platform::ScopedModalHook hook([](platform::Form& form) {
        if (auto* country = dynamic_cast<FSetCountryDialog*>(&form))
            country->OKButton->click();
        else if (auto* wizard = dynamic_cast<FStartupWizard*>(&form))
            wizard->bnCancel->click();
    });
    app = RunMain({});
    ASSERT_TRUE(app);
    EXPECT_EQ(vb::CStr(app->GetValue("CountryNag")), "False");
    // StopApplication and not StartAfresh: the configuration has to stay, because the second start
    // must find the stored "False" in it.
    StopApplication();
    Start({});
    EXPECT_EQ(dialogs, (Lines{"FStartupWizard"}));
}

TEST_F(StartupThroughMain, AnErrorOnTheWayIsShownWithItsNumberAndEndsOnlyTheStart) {
    Prompter().ExpectMsgBox("The splash could not be followed", platform::vbIgnore);
    StartupOptions options;
    // Start cannot be used, as it sets SplashShown itself and requires an application. The error
    // is thrown in the middle of Main, which shows it and gives back null; the 5 in the title is
    // the number of errInvalidCall.
    options.SplashShown = [](FAbout&) {
        throw vb::VBError(vb::errInvalidCall, "The splash could not be followed", "test");
    };
    app = RunMain(options);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(app) << "nothing after the error was made";
    EXPECT_FALSE(FAbout::Exists()) << "nor is the splash left on the screen";
    ASSERT_EQ(Prompter().History().size(), 1u);
    EXPECT_EQ(Prompter().History()[0].Title, "Error #5");
}

// --- The example projects beside the program ---

std::string StartupStoreText(const DocumentRef& document, const std::string& name) {
    return vb::CStr(document->AttributeStore()->GetValue(name));
}

// A tree without its keys: names, classes and saved values, one line per document.
std::string StartupExampleOutline(const DocumentRef& document, const std::string& indent = "") {
    // Goes through the tree depth first, two more blanks of indent per level, so two trees give
    // the same text only if their nesting and order match as well. Keys are left out because a
    // document loaded again gets a new one, which would make equal trees differ.
    std::string out = indent + document->InstanceName() + " (" + document->ClassName() + ")";
    // A document without a store adds its name and class alone. Attributes not marked as saved are
    // passed over, as a save and a load cannot be expected to bring them back.
    if (auto* store = document->AttributeStore(); store && store->Store())
        for (const auto& attribute : store->Store()->Attributes())
            if (attribute->Saved()) out += " " + attribute->Name() + "=" + vb::CStr(attribute->Value());
    out += "\n";
    for (const auto& child : document->Children()) out += StartupExampleOutline(child, indent + "  ");
    return out;
}

TEST_F(StartupThroughMain, EveryExampleOpensWithItsRoomDevicesAndLabels) {
    StartupSetting("CountryNag", "False");
    StartupSetting("StartupWizard", "False");
    Start({});
    auto* frame = dynamic_cast<FMainFrame2*>(app->MainFrame());
    ASSERT_TRUE(frame);
    for (const ExampleRow& row : kExampleRows) {
        SCOPED_TRACE(std::string(row.Entry));
        const std::filesystem::path path = platform::ProgramFolder() / std::string(row.Path);
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        ASSERT_TRUE(frame->OpenFile(path.string()));
        auto workspace = Workspace();
        // Projects count from 1 and the one just opened is the last: after the third example that
        // is Project(3). The earlier ones stay open.
        auto project = workspace->Project(workspace->ProjectCount());
        EXPECT_EQ(project->InstanceName(), path.stem().string());
        EXPECT_EQ(StartupStoreText(project, "Name"), path.stem().string());
        const std::string description = StartupStoreText(project, "Description");
        EXPECT_EQ(description.rfind(
                      std::string(row.Room) + " with " + std::to_string(row.Microphones) + " microphones", 0),
                  0u)
            << description;
        EXPECT_NE(description.find("starting point"), std::string::npos);
        ASSERT_EQ(project->DeviceChainCount(), 1);
        auto chain = project->DeviceChain(1);
        EXPECT_EQ(chain->Session(), "Local");
        EXPECT_EQ(chain->Transport(), "Comm #1");
        const std::vector<ExampleDevice> planned = ExampleDevices(row);
        // The chain's bus automixer stands among its children too.
        std::vector<std::shared_ptr<IDevice>> devices;
        // The cast keeps the children that are devices and drops the rest. The sizes are asserted
        // before the loop because devices[d] is read by the index of the plan, which also fixes
        // the order.
        for (const auto& child : chain->Devices())
            if (auto found = std::dynamic_pointer_cast<IDevice>(child)) devices.push_back(found);
        ASSERT_EQ(chain->RealDeviceCount(), static_cast<int>(planned.size()));
        ASSERT_EQ(devices.size(), planned.size());
        for (std::size_t d = 0; d < planned.size(); ++d) {
            SCOPED_TRACE(planned[d].Address);
            auto device = devices[d];
            ASSERT_TRUE(device);
            EXPECT_EQ(device->Address(), planned[d].Address);
            auto document = std::dynamic_pointer_cast<IDocument>(device);
            ASSERT_TRUE(document);
            EXPECT_EQ(DocumentClass(document), "C" + planned[d].Model);
            // Every label of the device's own inputs and outputs: the planned one, or the model's default.
            auto* engine = dynamic_cast<IDQ57xx*>(document.get());
            ASSERT_TRUE(engine);
            // Filled in two passes: first the default for each signal, so title 1 gives
            // Input1Label with "Input 1", then the planned labels over it. In that way a signal
            // the plan does not mention is checked as well, for its default.
            std::map<std::string, std::string> expected;
            for (const auto& signal : engine->Signals(0x9)->Items())
                expected["Input" + signal->Title() + "Label"] = "Input " + signal->Title();
            for (const auto& signal : engine->Signals(0xA)->Items())
                expected["Output" + signal->Title() + "Label"] = "Output " + signal->Title();
            for (const auto& [key, label] : planned[d].Labels) {
                EXPECT_TRUE(expected.contains(key)) << key;
                expected[key] = label;
            }
            for (const auto& [key, label] : expected) EXPECT_EQ(StartupStoreText(document, key), label) << key;
        }
        EXPECT_FALSE(project->AttributeStore()->Dirty()) << "just opened, nothing changed";

        // Saved again and read back, the project holds what the example held.
        CRecordFile saved(CRecordFile::Mode::Output);
        // What the first record collected is handed as text to a second one for reading, so the
        // project goes through a full save and load.
        ASSERT_TRUE(factory->SaveDocument(project, saved));
        CRecordFile again(CRecordFile::Mode::Input, saved.Text());
        DocumentRef parent = workspace;
        auto reopened = factory->LoadDocument(again, "", parent);
        ASSERT_TRUE(reopened);
        EXPECT_NE(reopened->Key(), project->Key());
        EXPECT_EQ(StartupExampleOutline(reopened), StartupExampleOutline(project));
        // The copy has served its comparison. It was loaded under the same workspace, and is
        // removed so the copies do not pile up there from row to row.
        factory->DestroyDocument(reopened);
    }
    EXPECT_TRUE(Prompter().History().empty()) << "no example asks anything";
}

// The one case that needs a device: "-ip" against the simulator program on a TCP port, on the real clock.
class StartupOnTheRealClock : public StartupThroughMain {
protected:
    // The simulator is a separate process that answers in real time, so the clock has to run by
    // itself. As a member it is in place before SetUp and is taken away after TearDown.
    platform::ScopedClockBackend realClock{std::make_shared<platform::QtClock>()};
};

TEST_F(StartupOnTheRealClock, ConnectingToAHostBuildsItsProjectAndShowsNoDialog) {
    // With port 0 the system picks a free port, which the program prints on its first line.
    // Waiting for that line also makes sure that the port is known before Main is told to connect
    // to it.
    BackgroundProcess host(BinPath("mixweaver-devsim"), {"tcp", "--device", "F00", "--port", "0"});
    const std::string portLine = host.FirstLine(mwtest::kProcessLimitMs);
    ASSERT_THAT(portLine, ::testing::StartsWith("port "));
    // Drops the five characters of "port ", so "port 40123" leaves "40123"; the assertion before
    // it guarantees that they are there.
    const std::string port = portLine.substr(5);
    StartupSetting("TCPIPTimeout", "3");
    StartupSetting("CountryNag", "False");
    // Lower case, and a third part after the port that is not looked at.
    Start({"-ip", "127.0.0.1:" + port + ":23"});
    EXPECT_TRUE(dialogs.empty()) << "no start-up dialog after a connection";
    EXPECT_TRUE(Prompter().History().empty()) << "a device found asks nothing";
    auto workspace = Workspace();
    ASSERT_TRUE(workspace);
    ASSERT_EQ(workspace->ProjectCount(), 1);
    auto project = workspace->Project(1);
    ASSERT_EQ(project->DeviceChainCount(), 1);
    auto chain = project->DeviceChain(1);
    // The chain is named after its transport, which consists of host and port; the ":23" of the
    // argument does not appear.
    EXPECT_EQ(chain->InstanceName(), "TCP/IP:127.0.0.1:" + port);
    ASSERT_EQ(chain->RealDeviceCount(), 1);
    EXPECT_EQ(chain->Device(1)->Address(), "F00");
    EXPECT_EQ(TelnetTransports(), (Lines{"TCP/IP:127.0.0.1:" + port})) << "the chain keeps its transport";
}

// The program itself without a display, as run.sh starts it: the start's pictures and the main window's
// are saved, both questions are cancelled, and the program ends by itself.
TEST(ScreenshotRun, SavesTheStartAndTheMainWindowThenEndsByItself) {
    MapComPortsNowhere();
    const std::filesystem::path folder = Folders().Root() / "pictures";
    std::filesystem::create_directories(folder);
    const ProcessResult run =
        RunProcess(BinPath("mixweaver"), {"--screenshot", (folder / "start.png").string()}, mwtest::kProcessLimitMs);
    EXPECT_EQ(run.ExitStatus, 0) << run.Output;
    // The first three names come from the one given: "start.png" gets the step's name put in
    // before its ending.
    for (const char* name : {"start-splash.png", "start-country.png", "start-startup.png", "start.png"}) {
        const QImage picture(QString::fromStdString((folder / name).string()));
        EXPECT_FALSE(picture.isNull()) << name << "\n" << run.Output;
    }
    EXPECT_EQ(platform::GetSetting("MixWeaver", "Application", "StartupWizard", ""), "True")
        << "the start-up dialog was cancelled, not switched off";
}

// --- The command-line helpers ---

TEST(CommandLine, SplitKeepsQuotesAndBlanksInsideThemAndStopsAtTheLimit) {
    struct Case {
        std::string Text;
        int MaxArgs;
        Lines Expected;
    };
    // The first entry of each result is empty and the arguments follow from index 1; even a blank
    // line gives that one entry. The limit counts the arguments without it, so "a b c" with 2
    // gives three entries. A quote in the middle of a word also protects the blanks up to the next
    // one, and a quote left open reaches to the end of the text.
    for (const Case& c : std::vector<Case>{
             {"", 10, {""}},
             {"   \t ", 10, {""}},
             {"room.mwp", 10, {"", "room.mwp"}},
             {"  -IP\t10.0.0.5:10001  ", 10, {"", "-IP", "10.0.0.5:10001"}},
             {"\"C:\\My Rooms\\Hall A.mwp\" next", 10, {"", "\"C:\\My Rooms\\Hall A.mwp\"", "next"}},
             {"C:\\My\" Rooms \"\\Hall.mwp", 10, {"", "C:\\My\" Rooms \"\\Hall.mwp"}},
             {"\"open quote and  blanks", 10, {"", "\"open quote and  blanks"}},
             {"1 2 3 4 5 6 7 8 9 10 11", 10, {"", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
             {"a b c", 2, {"", "a", "b"}},
             {"a b", 0, {""}},
         }) {
        EXPECT_EQ(SplitCommandLine(c.Text, c.MaxArgs), c.Expected) << c.Text;
    }
    EXPECT_EQ(SplitCommandLine("1 2 3 4 5 6 7 8 9 10 11 12").size(), 11u) << "ten arguments by default";
}

TEST(CommandLine, StripQuotesTakesATrailingQuoteOnlyWithALeadingOne) {
    struct Case {
        std::string Text, Expected;
    };
    // At most one quote goes from each end, so ""x"" keeps its inner pair. A trailing quote
    // without a leading one stays, and a single quote gives empty text.
    for (const Case& c : std::vector<Case>{{"\"a b.mwp\"", "a b.mwp"},
                                           {"\"a b.mwp", "a b.mwp"},
                                           {"a b.mwp\"", "a b.mwp\""},
                                           {"\"\"", ""},
                                           {"\"", ""},
                                           {"", ""},
                                           {"\"\"x\"\"", "\"x\""}}) {
        const std::string before = c.Text;
        EXPECT_EQ(StripQuotes(c.Text), c.Expected) << c.Text;
        EXPECT_EQ(c.Text, before);
    }
}

TEST(CommandLine, OnlyAWholeNumberUpTo65535IsAUsablePort) {
    // Digits alone count: a sign, a blank or a letter in the text rules it out, though number
    // parsing in C skips leading blanks and takes a sign. Leading zeros are accepted, and the
    // range runs from 0 to 65535, with both ends in the list of good ones.
    for (const char* good : {"0", "1", "10001", "65535", "00080"})
        EXPECT_TRUE(UsableTcpIpPort(good)) << good;
    for (const char* bad : {"", "abc", "-1", "+80", "65536", "100000", "12a", " 80", "8 0", "1.5"})
        EXPECT_FALSE(UsableTcpIpPort(bad)) << bad;
}

} // namespace
} // namespace mwtest
