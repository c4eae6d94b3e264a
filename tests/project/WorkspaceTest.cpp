// The workspace's active project, its offer of replies to the online projects, its autoscan and its dirty
// flag; the bridge of the application between the two sides.

#include <gmock/gmock.h>

#include "ProjectFixture.h"
#include "app/CApplication.h"
#include "tools/devsim/SimChain.h"
#include "tools/devsim/SimLink.h"

namespace mwtest {
namespace {

class WorkspaceTest : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        workspace = Workspace();
        workspace->DataChanged.Connect([this](const std::string& name, const vb::Variant&, const auto&) {
            if (name == "ActiveProject") ++activeChanges;
        });
        factory->DocumentNotify.Connect([this](const DocumentRef& sender, const std::string& name, const vb::Variant& value) {
            if (sender == workspace) sent.push_back(name + "=" + (value.IsObject() ? "<object>" : vb::CStr(value)));
        });
    }
    std::shared_ptr<CWorkspace> workspace;
    std::vector<std::string> sent;
    int activeChanges = 0;
};

TEST_F(WorkspaceTest, TheActiveProjectFollowsItsProjects) {
    EXPECT_FALSE(workspace->ActiveProject());
    EXPECT_EQ(vb::CStr(workspace->GetValue("ActiveProject")), "");
    auto hall = workspace->CreateProject("Hall");
    auto annex = workspace->CreateProject("Annex");

    hall->SendNotify(hall, "Active", vb::Variant(vb::ObjectRef(hall)));
    EXPECT_EQ(workspace->ActiveProject(), hall);
    annex->SendNotify(annex, "Online", true);
    EXPECT_EQ(workspace->ActiveProject(), annex);
    // Any project that goes offline clears it, also one that was not the active one.
    hall->SendNotify(hall, "Online", false);
    EXPECT_FALSE(workspace->ActiveProject());

    // The setter tells the tree every time, also when the project stays.
    workspace->SetActiveProject(hall);
    sent.clear();
    activeChanges = 0;
    workspace->SetActiveProject(hall);
    EXPECT_EQ(sent, (std::vector<std::string>{"ActiveProject=<object>"}));
    EXPECT_EQ(activeChanges, 0) << "the key did not change";

    // Destroying the active project leaves none, and a stale key reads as none.
    workspace->DestroyProject(hall);
    EXPECT_FALSE(workspace->ActiveProject());
    workspace->SetActiveProject(annex);
    workspace->RemoveProject(annex->Key());
    EXPECT_FALSE(workspace->ActiveProject());
    EXPECT_THROW(workspace->RemoveProject("no such key"), vb::VBError);
    EXPECT_THROW(workspace->Project(5), vb::VBError);
}

TEST_F(WorkspaceTest, AnAutoscanThatFindsNothingLeavesNoProjectBehind) {
    EXPECT_FALSE(workspace->Autoscan(nullptr));
    EXPECT_EQ(workspace->ProjectCount(), 0);
    EXPECT_THAT(sent, ::testing::Contains("AutoscanActive=False"));

    auto hall = workspace->CreateProject("Hall");
    workspace->SetActiveProject(hall);
    EXPECT_FALSE(workspace->Autoscan(nullptr));
    EXPECT_EQ(workspace->ProjectCount(), 1) << "an existing active project stays";
    EXPECT_EQ(vb::CStr(hall->GetValue("SynchronizeDirection")), "Download");
    EXPECT_TRUE(vb::CBool(hall->GetValue("Synchronize")));
}

TEST_F(WorkspaceTest, DirtyIncludesTheProjects) {
    auto hall = workspace->CreateProject("Hall");
    EXPECT_FALSE(workspace->Dirty());
    hall->SetControlValue("ContactInfo3", "x");
    EXPECT_TRUE(workspace->Dirty());
}

// The application's bridge: what a device or chain sends reaches the communication side, what a transport
// sends reaches the workspace side; a chain going online opens its transport, and lines travel both ways
// over the simulated devices.
TEST_F(WorkspaceTest, AChainOnlineOnTheSimulatorOpensItsTransportAndTalks) {
    devsim::SimChain sim;
    sim.Add(devsim::Model::DQ5790, 0, "2.4.0");
    devsim::SimLink link(sim);
    auto comm = Serial(3);
    comm->Wire(link);
    auto hall = workspace->CreateProject("Hall");
    auto chain = hall->CreateDeviceChain("Local", "Comm #3");
    auto f00 = AddDevice(chain, "F00");
    chain->SetCreateDevices(true);

    chain->SetOnline(true);
    EXPECT_EQ(comm->events, (std::vector<std::string>{"open"}));
    EXPECT_TRUE(hall->Online());
    EXPECT_TRUE(chain->Send("F00", "PING"));
    for (int i = 0; i < 20 && !link.Idle(); ++i) Advance(50);
    Advance(50);
    EXPECT_EQ(f00->replies, (std::vector<std::string>{"F00PONG"}));

    chain->SetOnline(false);
    EXPECT_EQ(comm->events, (std::vector<std::string>{"open", "close"}));
    EXPECT_FALSE(chain->Send("F00", "PING")) << "a closed port writes nothing";
}

} // namespace
} // namespace mwtest
