// The project's online state: what going online runs (nothing, the preset transfer, the user's choice), when
// the project announces itself online, the cancelled choice, going offline, the active flag following the
// workspace, and which settings reach the chains.

#include <gmock/gmock.h>

#include "ProjectFixture.h"
#include "app/CApplication.h"
#include "comm/FProgress.h"
#include "platform/system/Clock.h"
#include "platform/system/Prompts.h"
#include "platform/ui/CommandButton.h"
#include "project/views/FSynchronizeDialog.h"
#include "support/ScriptedPrompter.h"
#include "tools/devsim/SimChain.h"
#include "tools/devsim/SimLink.h"

namespace mwtest {
namespace {

using Lines = std::vector<std::string>;

// Each test starts with two projects in one workspace, neither online, and a simulated line that
// stays unconnected until a test wires it. The factory's document notifications feed the two logs,
// captions and announced, so a test can check what was announced along the way as well as the
// final state.
class ProjectOnline : public ProjectFixture {
protected:
    // The base set-up comes first because the workspace and the factory used below belong to the
    // application it starts. The tests that loop over cases run this method again on the same
    // fixture object, so whatever an earlier run left in the members has to be replaced or cleared
    // here.
    void SetUp() override {
        ProjectFixture::SetUp();
        ModelStandIn::sFinishByThemselves = true;
        // On a repeated run the old link still refers to the old simulated chain, so it goes
        // before that chain is replaced.
        link.reset();
        sim = std::make_unique<devsim::SimChain>();
        link = std::make_unique<devsim::SimLink>(*sim);
        captions.clear();
        announced.clear();
        project = Workspace()->CreateProject("Hall");
        other = Workspace()->CreateProject("Lobby");
        // Connected after both projects exist, so nothing sent while they are created gets into
        // the logs. Captions are taken from whatever document sends them, but "Online" is taken
        // from this project alone, which keeps the notifications of chains and devices out of
        // announced.
        factory->DocumentNotify.Connect([this](const DocumentRef& source, const std::string& name,
                                               const vb::Variant& value) {
            if (name == "AutoscanCaption") captions.push_back(vb::CStr(value));
            if (name == "Online" && source == project) announced.push_back(vb::CStr(value));
        });
    }
    void TearDown() override {
        ModelStandIn::sFinishByThemselves = false;
        ProjectFixture::TearDown();
    }
    bool Flag(const char* name) { return vb::CBool(project->GetValue(name)); }

    // A chain whose device answers on Comm #1.
    std::shared_ptr<CDeviceChain> AnsweringChain() {
        sim->Add(devsim::Model::DQ5790, 0, "2.4.0");
        auto comm1 = Serial(1);
        // Wiring gives the transport the simulated line to talk to, so it needs the link that
        // SetUp made. It is done before a chain names the transport.
        comm1->Wire(*link);
        auto chain = project->CreateDeviceChain("Local", comm1->Name());
        AddDevice(chain, "F00");
        return chain;
    }
    // A chain on Comm #2, where nothing answers.
    std::shared_ptr<CDeviceChain> SilentChain() {
        // The returned transport is dropped on purpose: the call is there to make "Comm #2" exist
        // in the local session. It is never wired to the simulated line, so a scan on it gets no
        // reply.
        Serial(2);
        auto chain = project->CreateDeviceChain("Local", "Comm #2");
        AddDevice(chain, "F01");
        return chain;
    }

    // Declared before link, which holds a reference to it: members are destroyed in reverse order,
    // so the link goes first.
    std::unique_ptr<devsim::SimChain> sim;
    std::unique_ptr<devsim::SimLink> link;
    std::shared_ptr<CProject> project;
    std::shared_ptr<CProject> other;
    Lines captions;   // one per transfer run
    Lines announced;  // the project's "Online" notifications
};

// Each row gives the settings before going online and the state expected afterwards. ForceOnline
// and Synchronize both come before the dialog setting, and a button pressed in the dialog
// overrides the preset direction: with "Upload" preset and "Download" pressed, the caption is
// "Download Hall".
TEST_F(ProjectOnline, GoingOnlineRunsWhatItsSettingsSay) {
    enum ChainKind { kNone, kAnswering, kSilent };
    struct Case {
        const char* What;
        bool ForceOnline, Synchronize, ShowDialog;
        const char* Direction;
        const char* Choice;  // the button pressed in the transfer choice; nullptr: no choice is offered
        ChainKind Chain;
        Lines Captions;
        Lines Announced;
        bool Online;
        bool ChainOnline;  // only a transfer takes the chains online
        const char* Told = nullptr;  // the box that says why the project ended offline
    };
    const Case cases[] = {
        {"ForceOnline wins over the rest", true, true, false, "Upload", nullptr, kAnswering, {}, {"True"}, true, false},
        {"Synchronize: the autoscan runs the transfer", false, true, true, "Download", nullptr, kAnswering, {},
         {"True"}, true, false},
        {"no dialog: the preset direction", false, false, false, "Upload", nullptr, kAnswering, {"Uploading Hall"},
         {"True"}, true, true},
        {"no dialog, and the chain stays offline", false, false, false, "Download", nullptr, kSilent,
         {"Download Hall"}, {"False"}, false, false, "No device could be reached on Comm #2, so no settings were transferred"},
        {"the user chooses", false, false, true, "Upload", "Download", kAnswering, {"Download Hall"}, {"True"}, true,
         true},
        {"the user cancels", false, false, true, "Download", "Cancel", kAnswering, {}, {"False"}, false, false},
        // Nothing to scan: the transfer fails and the project goes offline; it is not announced online.
        {"no chains", false, false, true, "Download", "Compare", kNone, {"Downloading Hall"}, {"False"}, false,
         false, "Hall has no device chain, so no settings were transferred"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Each case on a fresh application.
        TearDown();
        // The test framework has already run SetUp once before the body, so a case tears down
        // first and sets up second. That leaves the last case's application standing for the
        // framework's own TearDown.
        SetUp();
        std::shared_ptr<CDeviceChain> chain;
        if (c.Chain == kAnswering) chain = AnsweringChain();
        if (c.Chain == kSilent) chain = SilentChain();
        project->SetControlValue("SynchronizeDirection", c.Direction);
        project->SetDeviceValue("ShowSynchronizeDialog", c.ShowDialog);
        project->SetDeviceValue("Synchronize", c.Synchronize);
        project->SetDeviceValue("ForceOnline", c.ForceOnline);
        Lines offered;
        // The hook answers the modal dialog while SetOnline is running, so it must be in place
        // before that call and live until the case ends. A dialog that a row does not expect is
        // cancelled but still logged in offered, so the case fails on the comparison below. A form
        // of another type makes the reference cast throw.
        platform::ScopedModalHook hook([&](platform::Form& form) {
            auto& dialog = dynamic_cast<FSynchronizeDialog&>(form);
            offered.push_back(dialog.Caption());
            const std::string choice = c.Choice ? c.Choice : "Cancel";
            auto* button = choice == "Download" ? dialog.cbDownload
                           : choice == "Upload" ? dialog.cbUpload
                           : choice == "Compare" ? dialog.cbCompare
                                                 : dialog.cbCancel;
            button->Click();
        });
        // The box appears during SetOnline, so it has to be expected beforehand.
        if (c.Told) Prompter().ExpectMsgBox(c.Told, platform::vbOK);
        project->SetOnline(true);

        EXPECT_EQ(Prompter().PendingCount(), 0) << "not told why";
        if (c.Told) {
            ASSERT_FALSE(Prompter().History().empty());
            EXPECT_TRUE(SaveMsgBoxPicture(Prompter().History().back(),
                                          c.Chain == kNone ? "ProjectOnline-no-chain" : "ProjectOnline-no-device"));
        }
        EXPECT_EQ(offered, c.Choice ? Lines{"Transfer Project Settings: Hall"} : Lines{});
        EXPECT_EQ(captions, c.Captions);
        EXPECT_EQ(announced, c.Announced);
        EXPECT_EQ(project->Online(), c.Online);
        EXPECT_NE(Flag("Offline"), c.Online);
        EXPECT_EQ(Flag("Active"), c.Online);
        EXPECT_EQ(Workspace()->ActiveProject(), c.Online ? project : nullptr);
        // The row without chains leaves this pointer null.
        if (chain) {
            EXPECT_EQ(chain->Online(), c.ChainOnline);
        }
        EXPECT_FALSE(Flag("ForceOnline")) << "consumed";
        // Set back by the preset transfer whatever it did; kept for the next time when no transfer ran.
        EXPECT_EQ(Flag("ShowSynchronizeDialog"), c.ShowDialog || (!c.ForceOnline && !c.Synchronize));
        EXPECT_FALSE(Flag("ForceOnlineProjectOnly"));
        // Checked for the rows that end offline; a row that ends online makes no statement about
        // this flag.
        if (!c.Online) {
            EXPECT_FALSE(Flag("Synchronize"));
        }
    }
}

TEST_F(ProjectOnline, ATransferTheUserStoppedInTheDevicesProgressWindowEndsOffline) {
    for (const char* direction : {"Download", "Upload"}) {
        SCOPED_TRACE(direction);
        TearDown();
        SetUp();
        auto chain = AnsweringChain();
        auto device = std::dynamic_pointer_cast<ModelStandIn>(chain->Device(1));
        ASSERT_TRUE(device);
        // The user cancels as soon as the device's transfer is under way (before it would end by itself).
        factory->DocumentNotify.Connect([&](const DocumentRef&, const std::string& name, const vb::Variant& value) {
            // Searching backwards from position 0 can match at the very start and nowhere else, so
            // this is a prefix test: "Synchronizing Hall" passes, while a status with the word
            // further on is ignored.
            if (name != "AutoscanStatus" || vb::CStr(value).rfind("Synchronizing", 0) != 0) return;
            // Posted to the event loop, so the cancel does not run inside the notification itself.
            // The device is captured by value, which keeps it alive until the posted call runs.
            platform::Post([device] {
                device->StartProgress(10, "Transfer");
                if (auto* window = device->ProgressWindow()) window->cbCancel->Click.Raise();
            });
        });
        // The direction comes back even though the transfer was stopped, so the return value does
        // not tell whether it succeeded; the online state does.
        EXPECT_EQ(project->Synchronize(nullptr, direction), direction);
        // For "Download" the list is exactly "DownloadAttributes": after the cancel no second
        // sequence is started.
        EXPECT_EQ(device->sequences, Lines{std::string(direction) + "Attributes"});
        EXPECT_FALSE(device->CommandSequenceRunning());
        EXPECT_FALSE(project->Online()) << "the device is not in step with its document";
        EXPECT_FALSE(vb::CBool(chain->GetValue("ProjectOnline")));
        EXPECT_EQ(vb::CStr(app->GetValue("AutoscanActive")), "False") << "the progress display closed";
    }
}

TEST_F(ProjectOnline, GoingOfflineClearsSynchronizeAndIsAnnounced) {
    OnlineWithoutTransfer(*project);
    project->SetDeviceValue("Synchronize", true);
    // Coming online has already logged "True", which is dropped so that the list holds what going
    // offline announces.
    announced.clear();
    project->SetOnline(false);
    EXPECT_EQ(announced, (Lines{"False"}));
    EXPECT_FALSE(Flag("Synchronize"));
    EXPECT_TRUE(Flag("Offline"));
    EXPECT_EQ(Workspace()->ActiveProject(), nullptr);
}

TEST_F(ProjectOnline, AChainOfTheProjectTakesItOnlineAndActive) {
    auto chain = project->CreateDeviceChain("Local", "Comm #1");
    auto elsewhere = other->CreateDeviceChain("Local", "Comm #3");
    // Only the project's own chains count: another project's chain reaches it only if someone hands it on.
    project->Notify(elsewhere, "Online", true);
    // The notification was handed straight to the project, yet it changes nothing, because the
    // sending chain belongs to the other project.
    EXPECT_FALSE(project->Online());
    EXPECT_FALSE(Flag("Active"));

    // The other direction of control: here the chain goes online first and its project follows,
    // without an autoscan being run.
    chain->SetOnline(true);
    EXPECT_TRUE(project->Online());
    EXPECT_TRUE(Flag("Active"));
    EXPECT_EQ(Workspace()->ActiveProject(), project);
    EXPECT_TRUE(captions.empty()) << "no transfer";
    EXPECT_EQ(announced, (Lines{"True"}));
}

TEST_F(ProjectOnline, ActiveFollowsTheWorkspacesActiveProject) {
    Workspace()->SetActiveProject(project);
    EXPECT_TRUE(Flag("Active"));
    Lines activeSent;
    // Connected after the project became active, so its own activation is not in the list. The
    // source test also leaves out the other project, which becomes active next.
    factory->DocumentNotify.Connect([&](const DocumentRef& source, const std::string& name, const vb::Variant&) {
        if (name == "Active" && source == project) activeSent.push_back(name);
    });
    Workspace()->SetActiveProject(other);
    EXPECT_FALSE(Flag("Active"));
    EXPECT_TRUE(vb::CBool(other->GetValue("Active")));
    EXPECT_TRUE(activeSent.empty()) << "becoming inactive is not announced";
}

TEST_F(ProjectOnline, WhichSettingsReachTheChains) {
    auto chain = project->CreateDeviceChain("Local", "Comm #1");
    auto device = AddDevice(chain, "F00");
    // Returns what the device has heard of these three settings since the last call, as
    // "Name=Value" texts in order, and empties its log. The device sits below the chain, so an
    // entry shows that the setting travelled from the project through the chain.
    const auto heardFromProject = [&] {
        Lines out;
        for (const auto& h : device->heard)
            if (h.Name == "Synchronize" || h.Name == "SynchronizeDirection" || h.Name == "ForceOnline")
                out.push_back(h.Name + "=" + h.Value);
        device->heard.clear();
        return out;
    };
    project->SetDeviceValue("Synchronize", true);
    EXPECT_TRUE(vb::CBool(chain->GetValue("Synchronize")));
    project->SetDeviceValue("Synchronize", false);
    EXPECT_TRUE(vb::CBool(chain->GetValue("Synchronize"))) << "False is never handed on";
    project->SetControlValue("SynchronizeDirection", "Compare");
    EXPECT_EQ(vb::CStr(chain->GetValue("SynchronizeDirection")), "Compare");
    // Called for its side effect: it discards what the Synchronize and direction changes above
    // sent, so the next check sees ForceOnline alone.
    heardFromProject();

    project->SetControlValue("ForceOnline", true);
    EXPECT_EQ(heardFromProject(), (Lines{"ForceOnline=True"}));
    project->SetControlValue("ForceOnline", false);
    // Has to be set before ForceOnline goes to True, since it decides whether that change is
    // handed on.
    project->SetControlValue("ForceOnlineProjectOnly", true);
    project->SetControlValue("ForceOnline", true);
    // The one entry comes from setting ForceOnline back to False two steps earlier, so unlike
    // Synchronize its False does reach the devices. The True that followed was held back by
    // ForceOnlineProjectOnly; otherwise "ForceOnline=True" would be a second entry.
    EXPECT_EQ(heardFromProject(), (Lines{"ForceOnline=False"})) << "the project's own ForceOnline stays with it";
}

} // namespace
} // namespace mwtest
