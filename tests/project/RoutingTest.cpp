// Lines between the devices and the transports: up through chain, project, workspace, application,
// communications root and session; replies back down to the chain of their session and transport and on
// to the device with their address.

#include <gmock/gmock.h>

#include "ProjectFixture.h"
#include "app/CApplication.h"

namespace mwtest {
namespace {

class Routing : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        comm1 = Serial(1);
        comm2 = Serial(2);
        project = Workspace()->CreateProject("Hall");
        chain1 = project->CreateDeviceChain("Local", "Comm #1");
        chain2 = project->CreateDeviceChain("Local", "Comm #2");
        f00 = AddDevice(chain1, "F00");
        c08 = AddDevice(chain2, "C08");
        chain1->SetCreateDevices(true);
        chain2->SetCreateDevices(true);
        comm1->open = comm2->open = true;
        OnlineWithoutTransfer(*project);
    }

    std::shared_ptr<LinkTransport> comm1, comm2;
    std::shared_ptr<CProject> project;
    std::shared_ptr<CDeviceChain> chain1, chain2;
    std::shared_ptr<ModelStandIn> f00, c08;
};

TEST_F(Routing, ACommandLineReachesItsTransportWithTheAddressInFront) {
    f00->SetOnline(true);
    EXPECT_TRUE(f00->Send("GAIN", "5", false, false));
    EXPECT_EQ(comm1->written, (std::vector<std::string>{"F00GAIN5"}));
    EXPECT_TRUE(comm2->written.empty());
    EXPECT_TRUE(chain2->Send("***", "PING"));
    EXPECT_EQ(comm2->written, (std::vector<std::string>{"***PING"}));

    // A transport name differs only in case: no transport takes it.
    chain2->SetTransport("COMM #2");
    EXPECT_FALSE(chain2->Send("C08", "PING"));
    // Without a project nothing is sent.
    auto loose = std::dynamic_pointer_cast<CDeviceChain>(factory->CreateDocument("Loose", "CDeviceChain", nullptr));
    EXPECT_FALSE(loose->Send("F00", "PING"));
    factory->DestroyDocument(loose);
}

TEST_F(Routing, AReplyReachesTheDeviceWithItsAddressOnItsChain) {
    comm1->Receive(std::string_view("F00GAIN5\r"));
    EXPECT_EQ(f00->replies, (std::vector<std::string>{"F00GAIN5"}));
    comm2->Receive(std::string_view("C08PONG\r"));
    EXPECT_EQ(c08->replies, (std::vector<std::string>{"C08PONG"}));
    EXPECT_EQ(f00->replies.size(), 1u);

    // An address no device of the chain has is dropped: no device hears it, the result is False.
    EXPECT_FALSE(app->Receive("Local", "Comm #1", "F05", "GAIN5"));
    EXPECT_TRUE(app->Receive("Local", "Comm #1", "F00", "MUTE1"));
    EXPECT_EQ(f00->replies.back(), "F00MUTE1");
    // Names are compared exactly.
    EXPECT_FALSE(app->Receive("local", "Comm #1", "F00", "MUTE1"));
    EXPECT_FALSE(app->Receive("Local", "Comm #3", "F00", "MUTE1"));
}

TEST_F(Routing, OnlyOnlineProjectsAndTheFirstChainOfATransportAreAsked) {
    auto other = Workspace()->CreateProject("Annex");
    auto twin = other->CreateDeviceChain("Local", "Comm #1");
    auto f00b = AddDevice(twin, "F00");
    twin->SetCreateDevices(true);
    app->Receive("Local", "Comm #1", "F00", "A");
    EXPECT_EQ(f00b->replies.size(), 0u) << "an offline project is not asked";
    other->SetOnline(true);
    EXPECT_TRUE(app->Receive("Local", "Comm #1", "F00", "B"));
    EXPECT_EQ(f00->replies.size(), 2u);
    EXPECT_EQ(f00b->replies.size(), 1u) << "every online project is asked";

    // A second chain on the same transport of the same project hears nothing.
    auto second = project->CreateDeviceChain("Local", "Comm #1");
    auto f00c = AddDevice(second, "F00");
    second->SetCreateDevices(true);
    app->Receive("Local", "Comm #1", "F00", "C");
    EXPECT_TRUE(f00c->replies.empty());
}

TEST_F(Routing, WithoutAWorkspaceOrCommunicationsRootNothingTravels) {
    app->DestroyWorkspace();
    EXPECT_FALSE(app->Receive("Local", "Comm #1", "F00", "GAIN5"));
    EXPECT_FALSE(f00->Send("GAIN", "5", false, false)) << "the chain left with its workspace";
}

} // namespace
} // namespace mwtest
