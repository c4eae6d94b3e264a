/*
 * Exercises the application document against real settings files in temporary folders, with stub
 * windows and scripted prompts in place of a user. Settings changed through `SetControlValue` land
 * in the attribute store, may set off reactions in the application, and reach the ini file when
 * the application is destroyed. Notifications sent with `SendNotify` climb from a document to the
 * factory, go down one side of the tree from there, and may be mirrored into settings on the way.
 * The fixtures share `app`, `factory`, `mainFrame`, `progressView` and `trace` with the tests. A
 * test that checks a route calls `BuildTree` first and `TraceName` after it, so that `trace` holds
 * just the notification under test.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "AppTestDocuments.h"
#include "support/FileText.h"
#include "app/ApplicationSettings.h"
#include "app/FDataComm.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/MDebug.h"
#include "platform/runtime/Variant.h"
#include "platform/system/Prompts.h"
#include "platform/system/Settings.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"

namespace mwtest {
namespace {

// Reads a setting as text, so one kind of comparison serves all types: a Boolean gives "True" or
// "False", a number its digits.
std::string Text(CApplication& app, const char* name) { return vb::CStr(app.GetValue(name)); }

// The path is put together on each call, because the folders belong to the running test.
std::filesystem::path IniFile() { return Folders().Config() / "MixWeaver.ini"; }

// --- Settings -------------------------------------------------------------------------------------------

using ApplicationSettingsTest = ApplicationFixture;

TEST_F(ApplicationSettingsTest, AnEmptyConfigurationGivesEveryDefault) {
    const auto& table = ApplicationSettings();
    auto attributes = app->Store()->Attributes();
    // Both sizes are asserted before the loop, which indexes `attributes` by the rows of the
    // table; a shorter list would be read past its end.
    ASSERT_EQ(attributes.size(), 85u);
    ASSERT_EQ(table.size(), 85u);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const ApplicationSetting& s = table[i];
        EXPECT_EQ(attributes[i]->Name(), s.Name) << i;
        EXPECT_EQ(attributes[i]->Flags(), s.Flags) << s.Name;
        EXPECT_EQ(attributes[i]->Tag(), s.Description) << s.Name;
        EXPECT_TRUE(vb::TextEquals(attributes[i]->Value(), s.Default)) << s.Name;
    }
    // The values a first start relies on, by row of the table.
    const std::pair<const char*, const char*> firstStart[] = {
        {"Comm1Enable", "True"}, {"Comm4Enable", "True"}, {"Comm2Settings", "9600,N,8,1"},
        {"CommNEnable", "False"}, {"CommNPort", "5"}, {"TCPIPEnable", "False"}, {"TCPIPHost", "127.0.0.1"},
        {"TCPIPPort", "10001"}, {"AutoscanStartup", "False"}, {"CountryNag", "True"},
        {"FirmwareUploadRate", "115200"}, {"WaitingForAckText", "Ready"}, {"AutoscanCaption", "Synchronizing..."},
        {"Comm3Init", "AT F1 E0 Q0 V0 &K3 &D0"}, {"MaxSynchSpeed", "38400"}, {"SynchFlowControl", "2"},
    };
    for (const auto& [name, value] : firstStart) EXPECT_EQ(Text(*app, name), value) << name;
    // Fixed positions, counted from zero. The loop above compares the store with the table itself,
    // so a row moved in the table would pass there and shows up here.
    EXPECT_EQ(attributes[5]->Name(), "AutoscanStatus");
    EXPECT_EQ(attributes[14]->Name(), "AutoscanDeviceCount");
    EXPECT_EQ(attributes[25]->Name(), "Comm1Enable");
    EXPECT_EQ(attributes[60]->Name(), "Comm4Timeout");
}

TEST_F(ApplicationSettingsTest, PersistentSettingsSurviveARestartAndRunTimeStateDoesNot) {
    // The values differ from the defaults, for instance "38400,E,7,2" against "9600,N,8,1", so a
    // setting lost in the restart can't pass by falling back to its default.
    app->SetControlValue("CommNEnable", true);
    app->SetControlValue("Comm2Settings", "38400,E,7,2");
    app->SetControlValue("Country", vb::Integer(9));
    app->SetControlValue("TCPIPHost", "mixer.example");
    app->SetControlValue("StatusText", "busy");
    app->SetControlValue("AutoscanActive", true);
    app->SetControlValue("Comm1Password", "s3cret pass");
    app->SetControlValue("CommNPassword", "other&one");

    Restart();

    // Read from the settings store and not from `app`, to see which keys were written at all. A
    // default filled in at start would hide a missing key.
    const auto stored = platform::GetAllSettings("MixWeaver", "Application");
    // Gives a pointer into `stored`, or null when the key is absent, so a key stored with an empty
    // value is told apart from one never stored.
    auto find = [&](const std::string& key) -> const std::string* {
        for (const auto& [k, v] : stored)
            if (k == key) return &v;
        return nullptr;
    };
    for (const ApplicationSetting& s : ApplicationSettings()) {
        // The flags are a bit mask, so one bit is tested whatever else is set. The comparison
        // works both ways: a flagged setting must have a key even if unchanged, and an unflagged
        // one must have none.
        const bool persistent = (s.Flags & CAttribute::kPersistant) != 0;
        EXPECT_EQ(find(s.Name) != nullptr, persistent) << s.Name;
    }
    EXPECT_EQ(Text(*app, "CommNEnable"), "True");
    EXPECT_EQ(Text(*app, "Comm2Settings"), "38400,E,7,2");
    EXPECT_EQ(Text(*app, "Country"), "9");
    EXPECT_EQ(Text(*app, "TCPIPHost"), "mixer.example");
    // "busy" and True were set before the restart; these two settings come back with their
    // defaults because they are not persistent.
    EXPECT_EQ(Text(*app, "StatusText"), "");
    EXPECT_EQ(Text(*app, "AutoscanActive"), "False");
    EXPECT_EQ(Text(*app, "Comm1Password"), "s3cret pass");
    EXPECT_EQ(Text(*app, "CommNPassword"), "other&one");
    EXPECT_EQ(Text(*app, "Comm3Password"), "");

    // The raw file is searched, since reading through the settings functions would not show in
    // what form a password lies on disk.
    const std::string ini = mwtest::ReadWholeFile(IniFile());
    EXPECT_EQ(ini.find("s3cret"), std::string::npos) << ini;
    EXPECT_EQ(ini.find("other&one"), std::string::npos) << ini;
    // With a start position of 0, `rfind` can match nowhere but at the beginning, so 0 means the
    // stored value starts with the prefix and npos means it doesn't.
    for (const char* name : {"Comm1Password", "CommNPassword"})
        EXPECT_EQ(find(name)->rfind("enc:", 0), 0u) << name;
}

// Holds back the creation of the application, so that a test can put a value into the settings
// before they are read.
class ApplicationPasswordTest : public ApplicationFixture {
protected:
    bool CreateOnSetUp() override { return false; }
};

TEST_F(ApplicationPasswordTest, APasswordStoredInClearIsReadAndStoredProtectedAtTheEnd) {
    // Has to come before `StartApplication`, which is when the application picks up its stored
    // settings.
    platform::SaveSetting("MixWeaver", "Application", "Comm2Password", "typed by hand");
    StartApplication();
    EXPECT_EQ(Text(*app, "Comm2Password"), "typed by hand");
    // Destroying the application writes the settings back. The checks after it look for the same
    // password twice: it must be gone from the file as plain text and still be readable through
    // `GetProtectedSetting`.
    app->DestroyApplication();
    EXPECT_EQ(mwtest::ReadWholeFile(IniFile()).find("typed by hand"), std::string::npos);
    EXPECT_EQ(platform::GetProtectedSetting("MixWeaver", "Application", "Comm2Password"), "typed by hand");
}

// --- Life -----------------------------------------------------------------------------------------------

class ApplicationLifeTest : public ApplicationFixture {
protected:
    // These tests look at the states before and after `Create`, so they decide themselves when the
    // application comes to life.
    bool CreateOnSetUp() override { return false; }
    // The log level is set through a free function and not kept in the fixture, so a level raised
    // by one test would otherwise carry over into the next.
    void TearDown() override {
        SetLogLevel(0);
        ApplicationFixture::TearDown();
    }
};

TEST_F(ApplicationLifeTest, CreateShowsTheMainWindowOnceAndDestroyBeforeCreateDoesNothing) {
    // Made through the factory without calling `Create`, to examine the state in between: the
    // document is already the current application and has a key, but has no control container yet.
    app = std::dynamic_pointer_cast<CApplication>(factory->CreateDocument("Application", "CApplication"));
    ASSERT_TRUE(app);
    EXPECT_EQ(GetApplication(), app);
    EXPECT_EQ(app->Key().rfind("ID", 0), 0u);
    EXPECT_EQ(app->UserMode(), 2);
    EXPECT_FALSE(app->ControlContainer());
    std::string path;
    EXPECT_TRUE(app->ApplicationDataPathExists(path)) << "made when the document is created";

    const auto logFile = Folders().State() / "test.log";
    // The log is opened before the early `DestroyApplication` so that the call could leave a
    // trace. An open log and an empty file afterwards show that it returned without saving,
    // logging or closing.
    SetLogLevel(1);
    ASSERT_TRUE(OpenLogFile(logFile.string()));
    app->DestroyApplication();
    EXPECT_FALSE(std::filesystem::exists(IniFile())) << "nothing written before Create";
    EXPECT_TRUE(LogFileOpen());
    CloseLogFile();
    EXPECT_EQ(mwtest::ReadWholeFile(logFile), "");

    app->Create();
    ASSERT_TRUE(app->Created());
    ASSERT_NE(mainFrame, nullptr);
    // The cast turns the stub into the same interface type that `MainFrame` returns, so that the
    // two pointers are compared as views.
    EXPECT_EQ(app->MainFrame(), static_cast<IView*>(mainFrame));
    EXPECT_TRUE(mainFrame->visible);
    EXPECT_TRUE(app->ControlContainer());
    // Remembered because a second window would replace the pointer in `mainFrame`.
    StubMainFrame* first = mainFrame;
    app->Create();
    EXPECT_EQ(mainFrame, first) << "a second Create makes nothing";
}

TEST_F(ApplicationLifeTest, CreateWithoutMainWindowReportsAndCanBeTriedAgain) {
    // Without a template the factory can't build the main window, which makes `Create` fail at
    // that step.
    factory->RemoveViewTemplate("FMainFrame2", "CApplication");
    app = std::dynamic_pointer_cast<CApplication>(factory->CreateDocument("Application", "CApplication"));
    // The message box must be announced before `Create` runs, as the scripted prompter answers
    // from what it has been told to expect.
    Prompter().ExpectMsgBox("Could not create object.", platform::vbIgnore);
    EXPECT_NO_THROW(app->Create());
    EXPECT_FALSE(app->Created());
    EXPECT_EQ(app->MainFrame(), nullptr);
    EXPECT_TRUE(app->ControlContainer()) << "the control host is made before the window";

    // Puts the template back for the same application object. The failed attempt left `Created`
    // False, so this `Create` does its work instead of returning early as it does on a finished
    // application.
    factory->AddViewTemplate("FMainFrame2", "Application", "CApplication", false)->SetDefaultView(true);
    app->Create();
    EXPECT_TRUE(app->Created());
    EXPECT_NE(app->MainFrame(), nullptr);
}

TEST_F(ApplicationLifeTest, DestroyApplicationSavesTearsDownAndClosesTheLog) {
    StartApplication();
    app->CreateWorkspace();
    // The timer is running and stays referenced by this local variable, so it can still be asked
    // for its state once the container that made it is gone.
    auto timer = app->ControlContainer()->AddTimer("HID1");
    timer->SetInterval(1000);
    timer->SetEnabled(true);
    app->SetControlValue("HideMutedCrosspoints", true);

    const auto logFile = Folders().State() / "end.log";
    SetLogLevel(1);
    ASSERT_TRUE(OpenLogFile(logFile.string()));
    // Doesn't keep the application alive, so that the end of the test can tell whether anything
    // else still holds it.
    std::weak_ptr<CApplication> watch = app;
    // A plain pointer, read after `DestroyApplication`. That works because the window is deleted
    // by a deferred event, which is not delivered until `sendPostedEvents` at the end.
    StubMainFrame* window = mainFrame;
    app->DestroyApplication();
    EXPECT_GE(window->placementSaves, 1) << "the main window keeps its placement with the settings";

    EXPECT_FALSE(app->Created());
    EXPECT_EQ(factory->Documents().Count(), 0);
    EXPECT_EQ(factory->Root(), nullptr);
    EXPECT_FALSE(app->Workspace());
    EXPECT_FALSE(app->ControlContainer());
    EXPECT_FALSE(timer->Enabled()) << "the host's controls are released";
    EXPECT_FALSE(LogFileOpen());
    EXPECT_EQ(platform::GetSetting("MixWeaver", "Application", "HideMutedCrosspoints"), "True");
    const std::string log = mwtest::ReadWholeFile(logFile);
    EXPECT_NE(log.find("***** Application terminating *****"), std::string::npos) << log;
    // Two line ends in a row: the first closes the last line written, the second is the empty line
    // itself.
    EXPECT_EQ(log.substr(log.size() - 4), "\r\n\r\n") << "an empty line ends the log";

    app->DestroyApplication();  // a second time does nothing
    // Drops the fixture's own reference; as long as it is held, `watch` can't expire.
    app.reset();
    // The stand-in main window keeps what it was told until it is deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.expired());
}

// --- Members -------------------------------------------------------------------------------------------

using ApplicationMembersTest = AppTreeFixture;

TEST_F(ApplicationMembersTest, SmallMembers) {
    // Neither 5 nor 40 is taken over. The final count of 2 comes from the two increments alone.
    app->SetLineCount(5);
    EXPECT_EQ(app->LineCount(), 0) << "writing leaves the counter";
    app->IncrementLineCount();
    app->SetLineCount(40);
    app->IncrementLineCount();
    EXPECT_EQ(app->LineCount(), 2);

    // Forwarded to the main window, whose busy pointer always answers True.
    EXPECT_TRUE(app->LockUI(true));
    EXPECT_EQ(app->Version(), " - 2") << "no version comments in this release; revision 2 of 3.0.2";
    EXPECT_EQ(app->AttributeFolder().back(), '/');

    auto clip = std::make_shared<CPhonebookEntry>();
    app->SetClipboard(vb::Variant(clip));
    // Compares the pointers, so the clipboard must hand back the very same object and not an equal
    // one.
    EXPECT_EQ(app->Clipboard().As<CPhonebookEntry>(), clip);

    // The open dialog is given an answer and the save dialog is not, so the second call returns an
    // empty name.
    mainFrame->openAnswer = "/tmp/a.mwp";
    EXPECT_EQ(app->SelectOpenFile("Open", "a.mwp", "Project (*.mwp)|*.mwp"), "/tmp/a.mwp");
    EXPECT_EQ(app->SelectSaveFile("Save", "b", "All|*.*"), "");
    // The stub notes each dialog as its kind, title, file name and filter joined by "|". The
    // filter contains that character too, hence the extra fields at the end of each entry.
    EXPECT_EQ(mainFrame->dialogs,
              (std::vector<std::string>{"open:Open|a.mwp|Project (*.mwp)|*.mwp", "save:Save|b|All|*.*"}));
}

TEST_F(ApplicationMembersTest, TypedSettingsReadFalseForEmptyNullAndNonsense) {
    struct Case {
        vb::Variant value;
        bool expected;
    };
    // The text "maybe" is no Boolean and must read as False instead of raising an error, and so
    // must an empty string and Null. The Integer 1 reads as True because it is not zero.
    const Case cases[] = {{true, true}, {std::string("True"), true}, {false, false}, {std::string("False"), false},
                          {std::string(), false}, {vb::Variant(vb::Null), false}, {std::string("maybe"), false},
                          {vb::Integer(1), true}};
    for (const Case& c : cases) {
        // Written straight into the attribute, so that odd values such as Null reach the getter
        // just as they are.
        app->Store()->GetAttribute("PresetQNag")->SetValue(c.value);
        EXPECT_EQ(app->ShowPresetQNag(), c.expected) << vb::TypeName(c.value);
        app->Store()->GetAttribute("AutoscanCancel")->SetValue(c.value);
        EXPECT_EQ(app->AutoscanCancel(), c.expected);
        app->Store()->GetAttribute("AutoscanEnding")->SetValue(c.value);
        EXPECT_EQ(app->AutoscanEnding(), c.expected);
    }
    app->SetShowPresetQNag(false);
    EXPECT_EQ(Text(*app, "PresetQNag"), "False");
}

TEST_F(ApplicationMembersTest, TheWorkspaceFieldFollowsTheFactory) {
    EXPECT_FALSE(app->Workspace());
    app->CreateWorkspace();
    auto first = app->Workspace();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->InstanceName(), "CWorkspace1");
    EXPECT_EQ(first->Parent(), app);
    app->CreateWorkspace();
    EXPECT_EQ(app->Workspace(), first) << "one workspace at a time";

    // Both settings get a value first, so that the 0 and the empty text seen after the project is
    // destroyed are known to come from a reset.
    app->SetControlValue("DSPLoad", vb::Integer(55));
    app->SetControlValue("DSPLoadDevice", "F04");
    auto p = Make("P", "CProject", first);
    factory->DestroyDocument(p);
    EXPECT_EQ(Text(*app, "DSPLoad"), "0");
    EXPECT_EQ(Text(*app, "DSPLoadDevice"), "");

    app->DestroyWorkspace();
    EXPECT_FALSE(app->Workspace());
    // A workspace made by anyone else becomes the workspace too.
    auto made = Make("", "CWorkspace", app);
    EXPECT_EQ(app->Workspace(), made);
    factory->DestroyDocument(made);
    EXPECT_FALSE(app->Workspace());
}

TEST_F(ApplicationMembersTest, UserModeIsToldFromTheWorkspace) {
    // Clears what the setup has already sent, so that the list shows the effect of `SetUserMode`
    // alone.
    mainFrame->updates.clear();
    app->SetUserMode(0);
    EXPECT_EQ(app->UserMode(), 0);
    EXPECT_TRUE(mainFrame->Names().empty()) << "without a workspace nothing is sent";

    BuildTree();
    TraceName("UserMode");
    app->SetUserMode(2);
    // The workspace is of the workspace side: the communication side hears of it too.
    EXPECT_EQ(trace, (Trace{"CWorkspace1", "factory", "Data Comm", "Local", "Comm #3", "TCP/IP:10.0.0.5:10001",
                            "Remote", "Comm #3", "Project", "Chain", "Device", "Quiblet"}));
    ASSERT_FALSE(mainFrame->updates.empty());
    EXPECT_EQ(mainFrame->updates.back().Name, "UserMode");
    // The main window is told with the workspace as the source, not the application on which the
    // mode was set.
    EXPECT_EQ(mainFrame->updates.back().Source, app->Workspace());
    EXPECT_EQ(vb::CLng(mainFrame->updates.back().Value), 2);
}

// The members that reach the communications root and the workspace's devices fail and say so.
TEST_F(ApplicationMembersTest, MembersOfTheCommunicationSideFailWithoutPretending) {
    // Asked twice for different reasons: here there is no tree at all, while after `BuildTree` the
    // session and its port exist and the calls must still answer False.
    EXPECT_FALSE(app->Send("Local", "Comm #1", "F00", "MUTE"));
    EXPECT_FALSE(app->Receive("Local", "Comm #1", "F00", "MUTE"));
    BuildTree();
    EXPECT_FALSE(app->Send("Local", "Comm #3", "F00", "MUTE"));
    EXPECT_FALSE(app->Receive("Local", "Comm #3", "F00", "MUTE"));
    EXPECT_NO_THROW(app->DisableLevelReporting());
    EXPECT_FALSE(app->ScanCommPorts(true));
    EXPECT_TRUE(app->DataComm()) << "the port scan makes a new communications root";
    // `dataComm` still holds the root made by `BuildTree`, so a difference shows that the scan
    // replaced it, even though the scan itself returned False.
    EXPECT_NE(app->DataComm(), dataComm);
}

TEST_F(ApplicationMembersTest, WorkspaceFilesAndTheLoadsResult) {
    std::string name;
    EXPECT_FALSE(app->SaveWorkspace(name)) << "no workspace";
    app->CreateWorkspace();
    Make("Project", "CProject", app->Workspace());
    // A workspace never saved asks for its file through the main window.
    const std::string path = (Folders().Root() / "site.mww").string();
    mainFrame->saveAnswer = path;
    ASSERT_TRUE(app->SaveWorkspace(name));
    EXPECT_EQ(name, path);
    ASSERT_EQ(mainFrame->dialogs.size(), 1u);
    EXPECT_EQ(mainFrame->dialogs[0].rfind("save:Save CWorkspace...|", 0), 0u) << mainFrame->dialogs[0];
    // Passed in empty to show that the name is also an output: the save fills in the file the
    // workspace already has, and the dialog count stays at one.
    std::string noName;
    EXPECT_TRUE(app->SaveWorkspace(noName)) << "the workspace's own file name";
    EXPECT_EQ(noName, path);
    EXPECT_EQ(mainFrame->dialogs.size(), 1u);

    const auto dump = Folders().Root() / "site.txt";
    EXPECT_TRUE(app->DumpWorkspace(dump.string()));
    EXPECT_TRUE(std::filesystem::exists(dump));

    const auto linesBefore = app->LineCount();
    ASSERT_TRUE(app->LoadWorkspace(name));
    ASSERT_TRUE(app->Workspace());
    // The one child is the project made before the save, so the workspace was really read back
    // from the file.
    EXPECT_EQ(app->Workspace()->ChildrenCount(), 1);
    EXPECT_GT(app->LineCount(), linesBefore) << "the readers count their lines here";

    // A load that reads nothing says so, and leaves no workspace: the old one went first.
    EXPECT_FALSE(app->LoadWorkspace((Folders().Root() / "missing.mww").string()));
    EXPECT_FALSE(app->Workspace());
}

TEST_F(ApplicationMembersTest, AutoscanThatCannotRunClosesItsProgressView) {
    BuildTree();
    // A copy goes into the call, so the fixture's `serial` stays as it is whatever happens to the
    // argument.
    auto scanned = serial;
    EXPECT_FALSE(app->Autoscan(scanned));
    EXPECT_EQ(app->DataComm(), dataComm) << "a scan of one transport keeps the communications root";
    EXPECT_EQ(Text(*app, "AutoscanActive"), "False");
    EXPECT_EQ(Text(*app, "AutoscanStatus"), "Creating Workspace.");
    // Turning `AutoscanActive` on resets the caption to "Synchronizing...", so this text must have
    // been written after that.
    EXPECT_EQ(Text(*app, "AutoscanCaption"), "Autoscanning...");
    // A pointer that is set shows the progress view was opened during the scan, and the failed
    // lookup that follows shows it has been closed again.
    ASSERT_NE(progressView, nullptr);
    EXPECT_EQ(factory->FindView("FSynchronizeStatus", app->Key()), nullptr);

    EXPECT_FALSE(app->Autoscan());
    EXPECT_NE(app->DataComm(), dataComm) << "a scan of all ports rebuilds the communications root";
    EXPECT_EQ(Text(*app, "AutoscanActive"), "False");
    EXPECT_EQ(factory->FindView("FSynchronizeStatus", app->Key()), nullptr);
}

// --- Notifications -------------------------------------------------------------------------------------

using ApplicationBridgeTest = AppTreeFixture;

TEST_F(ApplicationBridgeTest, ADevicesNotificationGoesDownTheCommunicationSideOnly) {
    BuildTree();
    TraceName("Ping");
    device->SendNotify(device, "Ping", vb::Integer(1));
    // Up first, from the device through chain, project and workspace to the factory, then down
    // through the communications root. The workspace side is not walked a second time, so the
    // accessory hears nothing.
    EXPECT_EQ(trace, (Trace{"Device", "Chain", "Project", "CWorkspace1", "factory", "Data Comm", "Local", "Comm #3",
                            "TCP/IP:10.0.0.5:10001", "Remote", "Comm #3"}));
    EXPECT_EQ(mainFrame->Names(), std::vector<std::string>{"Ping"});
}

TEST_F(ApplicationBridgeTest, ATransportsNotificationGoesDownTheWorkspaceSide) {
    BuildTree();
    TraceName("Ping");
    serial->SendNotify(serial, "Ping", vb::Integer(1));
    // The mirror image of the device's route: up through session and root to the factory, then
    // down from the workspace. The other session and the second transport are left out.
    EXPECT_EQ(trace, (Trace{"Comm #3", "Local", "Data Comm", "factory", "CWorkspace1", "Project", "Chain", "Device",
                            "Quiblet"}));
    EXPECT_EQ(mainFrame->Names(), std::vector<std::string>{"Ping"});
}

TEST_F(ApplicationBridgeTest, AnAccessorysNotificationComesBackDownTheWorkspaceSide) {
    BuildTree();
    TraceName("Ping");
    accessory->SendNotify(accessory, "Ping", vb::Integer(1));
    // Here the way down is the side the notification came from, so workspace, project, chain and
    // the accessory itself appear twice, and nothing of the communication side appears.
    EXPECT_EQ(trace, (Trace{"Quiblet", "Chain", "Project", "CWorkspace1", "factory", "CWorkspace1", "Project",
                            "Chain", "Device", "Quiblet"}));
}

TEST_F(ApplicationBridgeTest, ProgressAndStatusNotificationsAreMirrored) {
    BuildTree();
    struct Case {
        const char* name;
        vb::Variant value;
    };
    const Case cases[] = {
        {"AutoscanStatus", "Scanning"},   {"AutoscanCaption", "Cap"},          {"AutoscanPortsCount", vb::Integer(4)},
        {"AutoscanPortsPosition", vb::Integer(2)}, {"AutoscanDeviceChainsCount", vb::Integer(3)},
        {"AutoscanDeviceChainsPosition", vb::Integer(1)}, {"AutoscanDevicesCount", vb::Integer(6)},
        {"AutoscanDevicesPosition", vb::Integer(2)}, {"AutoscanDeviceCount", vb::Integer(80)},
        {"AutoscanDevicePosition", vb::Integer(7)}, {"AutoscanEnding", true}, {"AutoscanCancel", true},
        {"DSPLoad", vb::Integer(42)},     {"DSPLoadDevice", "DQ5790:04"},       {"DSPLoadVisible", false},
        {"SendQueueCount", vb::Integer(3)}, {"WaitingForAck", true},           {"StatusText", "Online"},
        {"DiffActive", true},             {"DiffStatus", "3 differences"},     {"AutoscanActive", true},
    };
    // Each value is checked right after its notification, because some settings act on others:
    // `AutoscanActive`, last in the list, resets caption, status and positions, so a check after
    // the loop would fail.
    for (const Case& c : cases) {
        device->SendNotify(device, c.name, c.value);
        EXPECT_TRUE(vb::TextEquals(app->GetValue(c.name), c.value)) << c.name;
    }
    device->SendNotify(device, "SomethingElse", vb::Integer(1));
    // A name that is no setting must not become one by being notified; asking for it gives an
    // Empty value.
    EXPECT_TRUE(app->GetValue("SomethingElse").IsEmpty());
}

TEST_F(ApplicationBridgeTest, OnlineOfTheLocalSessionsNamedTransportsIsMirrored) {
    BuildTree();
    struct Case {
        DocumentRef* session;
        const char* transport;
        const char* className;
        const char* setting;  // nullptr: no setting follows
    };
    // "Comm #3" is missing from the ports that work because the tree already has one; it is
    // checked through `serial` after the loop.
    const Case cases[] = {
        {&local, "Comm #1", "CRS232Transport", "Comm1Online"},
        {&local, "Comm #2", "CRS232Transport", "Comm2Online"},
        {&local, "Comm #4", "CRS232Transport", "Comm4Online"},
        {&local, "TCP/IP", "CTelnetTransport", "TCPIPOnline"},
        {&local, "Comm #5", "CRS232Transport", nullptr},
        {&local, "TCP/IP:10.0.0.5:10001", "CTelnetTransport", nullptr},
        {&other, "Comm #2", "CRS232Transport", nullptr},
        {&local, "Comm #3", "COther", nullptr},  // not a transport
    };
    for (const Case& c : cases) {
        auto transport = Make(c.transport, c.className, *c.session);
        std::vector<std::pair<std::string, std::string>> before;
        // Taken after the transport is made and before it speaks, so any difference comes from the
        // notification. All settings are copied, since a wrong match could change one that this
        // case doesn't name.
        for (const auto& a : app->Store()->Attributes()) before.emplace_back(a->Name(), vb::CStr(a->Value()));
        transport->SendNotify(transport, "Online", true);
        if (c.setting) {
            EXPECT_EQ(Text(*app, c.setting), "True") << c.transport;
            transport->SendNotify(transport, "Online", false);
            EXPECT_EQ(Text(*app, c.setting), "False") << c.transport;
        } else {
            for (const auto& [name, value] : before)
                EXPECT_EQ(Text(*app, name.c_str()), value) << c.transport << " changed " << name;
        }
        // Removed again so that the next case starts from the same tree.
        factory->DestroyDocument(transport);
    }
    serial->SendNotify(serial, "Online", true);
    EXPECT_EQ(Text(*app, "Comm3Online"), "True");
    // Sends False while the setting is True; sending True again would prove nothing, as the
    // setting would look the same either way.
    otherSerial->SendNotify(otherSerial, "Online", false);
    EXPECT_EQ(Text(*app, "Comm3Online"), "True") << "another session's Comm #3 is not the port";
}

TEST_F(ApplicationBridgeTest, TheFocusedDocumentsStatusTextShowsInModalStatusText) {
    BuildTree();
    auto status = std::dynamic_pointer_cast<StatusDocument>(Make("Status", "StatusDocument", project));
    ASSERT_TRUE(status);
    status->SetControlValue("StatusText", "Downloading");
    status->SendNotify(status, "ViewGotFocus", vb::Variant());
    EXPECT_EQ(Text(*app, "ModalStatusText"), "Downloading");
    status->SetControlValue("StatusText", "Done");
    EXPECT_EQ(Text(*app, "ModalStatusText"), "Done") << "the link follows the source";

    status->SendNotify(status, "ViewLostFocus", vb::Variant());
    EXPECT_EQ(Text(*app, "ModalStatusText"), "") << "unlinked: the default";
    // Changed while no link exists. The next focus must show "Later", the current text of the
    // source, and not "Done", the last one shown.
    status->SetControlValue("StatusText", "Later");
    EXPECT_EQ(Text(*app, "ModalStatusText"), "");

    status->SendNotify(status, "ViewGotFocus", vb::Variant());
    EXPECT_EQ(Text(*app, "ModalStatusText"), "Later");
    device->SendNotify(device, "ViewGotFocus", vb::Variant());  // a document without attributes
    EXPECT_EQ(Text(*app, "ModalStatusText"), "");
    // The focus went to another document without a `ViewLostFocus` from this one, so this shows
    // that the new focus alone has cut the old link.
    status->SetControlValue("StatusText", "Again");
    EXPECT_EQ(Text(*app, "ModalStatusText"), "");

    // The main window hears of a lost focus from the factory as well as as a view of the root.
    mainFrame->updates.clear();
    device->SendNotify(device, "ViewLostFocus", vb::Variant());
    EXPECT_EQ(mainFrame->Names(), (std::vector<std::string>{"ViewLostFocus", "ViewLostFocus"}));
}

// --- Reactions to setting changes ----------------------------------------------------------------------

using ApplicationReactionTest = AppTreeFixture;

TEST_F(ApplicationReactionTest, AutoscanActiveResetsTheProgressAndOpensAndClosesTheProgressView) {
    const char* progress[] = {"AutoscanPortsPosition", "AutoscanDeviceChainsPosition", "AutoscanDevicesPosition",
                              "AutoscanDevicePosition"};
    // Everything the start of a scan resets is given another value first, so that the reset can be
    // seen.
    for (const char* p : progress) app->SetControlValue(p, vb::Integer(3));
    app->SetControlValue("AutoscanCaption", "Old");
    app->SetControlValue("AutoscanStatus", "Old");
    app->SetControlValue("AutoscanCancel", true);

    app->SetControlValue("AutoscanActive", true);
    for (const char* p : progress) EXPECT_EQ(Text(*app, p), "0") << p;
    EXPECT_EQ(Text(*app, "AutoscanCaption"), "Synchronizing...");
    EXPECT_EQ(Text(*app, "AutoscanStatus"), "");
    EXPECT_EQ(Text(*app, "AutoscanCancel"), "False");
    EXPECT_EQ(Text(*app, "AutoscanDevicesCount"), "1");
    ASSERT_NE(progressView, nullptr);
    EXPECT_EQ(factory->FindView("FSynchronizeStatus", app->Key()), static_cast<IView*>(progressView));
    EXPECT_GE(progressView->shown, 1);

    app->SetControlValue("AutoscanActive", false);
    EXPECT_EQ(factory->FindView("FSynchronizeStatus", app->Key()), nullptr);
    app->SetControlValue("AutoscanActive", "False");  // closing what is closed changes nothing
    EXPECT_EQ(factory->FindView("FSynchronizeStatus", app->Key()), nullptr);
}

TEST_F(ApplicationReactionTest, AutoscanEndingIsSentOnceEveryCountIsReached) {
    BuildTree();
    struct Case {
        int deviceCount, devicesCount, chainsCount;
        int devicePosition, devicesPosition, chainsPosition;
        bool sent;
    };
    // Each row has three counts, then the three positions in the same order. The second row stops
    // at device 4 of 5, the third at 1 of 2 and the fourth at chain 2 of 3, so one position short
    // is enough to hold the notification back.
    const Case cases[] = {
        {2, 5, 1, 2, 5, 1, true},
        {2, 5, 1, 2, 4, 1, false},
        {2, 5, 1, 1, 5, 1, false},
        {2, 5, 3, 2, 5, 2, false},
        {2, 5, 1, 3, 6, 2, true},  // beyond the counts counts as reached
    };
    for (const Case& c : cases) {
        // Starting a scan sets the positions back to 0. Without it the device position 2 of the
        // second row would equal that of the first and be no change.
        app->SetControlValue("AutoscanActive", true);
        TraceName("AutoscanEnding");
        app->SetControlValue("AutoscanDeviceCount", vb::Integer(c.deviceCount));
        app->SetControlValue("AutoscanDevicesCount", vb::Integer(c.devicesCount));
        app->SetControlValue("AutoscanDeviceChainsCount", vb::Integer(c.chainsCount));
        app->SetControlValue("AutoscanDevicesPosition", vb::Integer(c.devicesPosition));
        app->SetControlValue("AutoscanDeviceChainsPosition", vb::Integer(c.chainsPosition));
        EXPECT_TRUE(trace.empty()) << "only a change of the device position decides";
        // Set last on purpose: the counts are compared when this position changes, so the others
        // must already be in place.
        app->SetControlValue("AutoscanDevicePosition", vb::Integer(c.devicePosition));
        EXPECT_EQ(!trace.empty(), c.sent) << c.devicePosition << "/" << c.devicesPosition << "/" << c.chainsPosition;
        EXPECT_EQ(Text(*app, "AutoscanEnding"), c.sent ? "True" : "False");
        if (c.sent) {
            // From the application down to every descendant of both sides.
            EXPECT_EQ(trace, (Trace{"factory", "CWorkspace1", "Project", "Chain", "Device", "Quiblet", "Data Comm",
                                    "Local", "Comm #3", "TCP/IP:10.0.0.5:10001", "Remote", "Comm #3"}));
        }
        // Ends the scan so that turning it on in the next round is a change again and sets off the
        // reset.
        app->SetControlValue("AutoscanActive", false);
    }
}

TEST_F(ApplicationReactionTest, WaitingForAckShowsAsTextAndCancelEndsTheWait) {
    EXPECT_EQ(Text(*app, "WaitingForAckText"), "Ready");
    app->SetControlValue("WaitingForAck", true);
    EXPECT_EQ(Text(*app, "WaitingForAckText"), "Waiting");
    app->SetControlValue("WaitingForAck", false);
    EXPECT_EQ(Text(*app, "WaitingForAckText"), "Ready");
    // The wait is turned on again so that the cancel has something to end; both the flag and its
    // text must follow.
    app->SetControlValue("WaitingForAck", true);
    app->SetControlValue("AutoscanCancel", true);
    EXPECT_EQ(Text(*app, "WaitingForAck"), "False");
    EXPECT_EQ(Text(*app, "WaitingForAckText"), "Ready");
}

TEST_F(ApplicationReactionTest, TheExtraPortsNumberIsToldToTheTree) {
    BuildTree();
    TraceName("CommNPort");
    app->SetControlValue("CommNPort", vb::Integer(9));
    // The notification starts at the application, so it goes down both sides, the workspace first
    // and the communications root second.
    EXPECT_EQ(trace, (Trace{"factory", "CWorkspace1", "Project", "Chain", "Device", "Quiblet", "Data Comm", "Local",
                            "Comm #3", "TCP/IP:10.0.0.5:10001", "Remote", "Comm #3"}));
    trace.clear();
    app->SetControlValue("CommNPort", vb::Integer(9));
    EXPECT_TRUE(trace.empty()) << "no change, no notification";
}

} // namespace
} // namespace mwtest
