// Both directions of traffic through the communications root, its sessions and their transports, and the
// look-ups by name and key.

#include <gtest/gtest.h>

#include "CommFixtures.h"
#include "platform/system/Prompts.h"
#include "tests/support/ScriptedPrompter.h"

namespace mwtest {
namespace {

// Runs traffic both ways through a small tree: the application above the root, the root above a
// session named Local, and two transports, Comm #1 and Comm #2, below that. A received packet
// climbs from the transport to the session, which cuts it into address and message, then through
// the root to the application. Send goes down by session and transport name and returns the
// transport's answer. The test transports record what they write and announce, and the application
// what it receives, so a test can also see where nothing arrived.
class Routing : public CommFixture {
protected:
    void SetUp() override {
        CommFixture::SetUp();
        root = MakeRoot();
        local = Make<CLocalSession>("Local", "CLocalSession", root);
        comm1 = MakeTransport("Comm #1", local);
        comm2 = MakeTransport("Comm #2", local);
    }

    std::shared_ptr<CDataComm> root;
    std::shared_ptr<CLocalSession> local;
    std::shared_ptr<TestTransport> comm1, comm2;
};

TEST_F(Routing, AReceivedPacketReachesTheApplicationAsAddressAndMessage) {
    // The \r ends the packet and is not passed on. The first three characters, A00, become the
    // address and the rest, PONG, the message.
    comm2->Receive("A00PONG\r");
    ASSERT_EQ(application->received.size(), 1u);
    EXPECT_EQ(application->received[0], (ReceivedLine{"Local", "Comm #2", "A00", "PONG"}));
}

TEST_F(Routing, TheSessionSplitsLinesOfFourAndDropsLinesOfThree) {
    EXPECT_TRUE(local->Receive("Comm #1", "F02X"));
    EXPECT_FALSE(local->Receive("Comm #1", "F02"));
    EXPECT_FALSE(local->Receive("Comm #1", ""));
    application->takes = false;
    EXPECT_FALSE(local->Receive("Comm #1", "F02PONG")) << "the application's answer comes back";
    // F02PONG is recorded although the application refused it, so a false answer does not by
    // itself mean that the line was dropped on the way. The two short lines are missing.
    EXPECT_EQ(application->received,
              (std::vector<ReceivedLine>{{"Local", "Comm #1", "F02", "X"}, {"Local", "Comm #1", "F02", "PONG"}}));
}

// The Telnet prefix can leave a two-character "packet"; the session drops it.
TEST_F(Routing, APacketCutShortByTheTelnetPrefixGoesNoFurtherThanTheSession) {
    auto telnet = MakeTransport("TCP/IP&ID7", local, "TestTelnetTransport");
    // The literal is split before A0 because a hex escape takes every hex digit that follows:
    // \x03A0 would be read as one escape. The Telnet commands are removed, and what is left is
    // shorter than an address.
    telnet->Receive("\xFF\xFB\x01\xFF\xFB\x03" "A0\r");
    EXPECT_EQ(telnet->announced, Traffic{"ReceivePkt:A0"});
    EXPECT_TRUE(application->received.empty());
}

TEST_F(Routing, WithoutAnApplicationAReceivedPacketIsDropped) {
    application->Withdraw();
    EXPECT_FALSE(root->Receive("Local", "Comm #1", "A00", "PONG"));
    application->Return();
}

TEST_F(Routing, SendReachesOnlyTheFirstTransportWithTheExactName) {
    // The twin has the same name but is made later, so the search stops at comm1 before reaching
    // it.
    auto twin = MakeTransport("Comm #1", local);
    EXPECT_TRUE(root->Send("Local", "Comm #1", "A00", "PING"));
    EXPECT_EQ(comm1->written, std::vector<std::string>{"A00PING\r"});
    EXPECT_EQ(comm1->announced, Traffic{"SendPkt:A00PING"});
    EXPECT_TRUE(twin->written.empty());
    EXPECT_TRUE(comm2->written.empty());
}

// Names are compared exactly: nothing is sent anywhere for a name that differs in case or is unknown.
TEST_F(Routing, UnknownSessionAndTransportNamesSendNothing) {
    const std::vector<std::pair<std::string, std::string>> names = {
        {"Local", "comm #1"}, {"Local", "Comm #3"}, {"local", "Comm #1"}, {"Remote", "Comm #1"}, {"", ""}};
    for (const auto& [sessionName, transportName] : names) {
        EXPECT_FALSE(root->Send(sessionName, transportName, "A00", "PING")) << sessionName << "/" << transportName;
    }
    EXPECT_TRUE(comm1->written.empty());
    EXPECT_TRUE(comm2->written.empty());
}

TEST_F(Routing, AnEmptyAddressSendsTheMessageAlone) {
    EXPECT_TRUE(root->Send("Local", "Comm #2", "", "\r\r"));
    // The transport adds its own \r to the message, so two become three.
    EXPECT_EQ(comm2->written, std::vector<std::string>{"\r\r\r"});
}

TEST_F(Routing, TheTransportsAnswerComesBackAndAFailingSendIsFalse) {
    // Two kinds of failure give the same false: a transport that is closed, and one whose send
    // fails.
    comm1->open = false;
    EXPECT_FALSE(root->Send("Local", "Comm #1", "A00", "PING"));
    EXPECT_TRUE(comm1->announced.empty()) << "a closed transport announces nothing";
    comm2->failSend = true;
    EXPECT_FALSE(root->Send("Local", "Comm #2", "A00", "PING"));
    EXPECT_FALSE(local->Send("Comm #2", "A00", "PING"));
}

TEST_F(Routing, SendGoesToTheFirstSessionOfThatName) {
    auto remote = Make<CRemoteSession>("Remote", "CRemoteSession", root);
    // This Comm #1 shares its name with the one under Local, so only the session name can lead the
    // packet to the right one.
    auto remoteComm1 = MakeTransport("Comm #1", remote);
    EXPECT_TRUE(root->Send("Remote", "Comm #1", "B01", "PING"));
    EXPECT_EQ(remoteComm1->written, std::vector<std::string>{"B01PING\r"});
    EXPECT_TRUE(comm1->written.empty());
    remoteComm1->Receive("B01PONG\r");
    EXPECT_EQ(application->received.back(), (ReceivedLine{"Remote", "Comm #1", "B01", "PONG"}));
}

TEST_F(Routing, FindSessionAndFindTransportCompareExactly) {
    EXPECT_EQ(root->FindSession("Local"), std::dynamic_pointer_cast<ISession>(local));
    EXPECT_EQ(root->FindSession("LOCAL"), nullptr);
    EXPECT_EQ(root->FindSession("Remote"), nullptr);
    EXPECT_EQ(root->FindTransport("Local", "Comm #2"), std::dynamic_pointer_cast<ITransport>(comm2));
    EXPECT_EQ(root->FindTransport("Local", "Comm #5"), nullptr);
    EXPECT_EQ(root->FindTransport("Local", "comm #2"), nullptr);
    EXPECT_EQ(root->FindTransport("Remote", "Comm #2"), nullptr);
}

// FindTransport looks only into the first session of the name, FindTransportByKey into every one.
TEST_F(Routing, FindTransportByKeySearchesEverySessionOfTheName) {
    auto second = Make<CLocalSession>("Local", "CLocalSession", root);
    auto hidden = MakeTransport("Comm #4", second);
    EXPECT_EQ(root->FindTransport("Local", "Comm #4"), nullptr);
    EXPECT_EQ(root->FindTransportByKey("Local", hidden->Key()), std::dynamic_pointer_cast<ITransport>(hidden));
    EXPECT_EQ(root->FindTransportByKey("Local", comm1->Key()), std::dynamic_pointer_cast<ITransport>(comm1));
    EXPECT_EQ(root->FindTransportByKey("Remote", comm1->Key()), nullptr);
    EXPECT_EQ(root->FindTransportByKey("Local", "IDnone"), nullptr);
    EXPECT_EQ(root->FindTransportByKey("Local", local->Key()), nullptr) << "a session is no transport of itself";
}

TEST_F(Routing, SessionsByKeyAndPosition) {
    auto remote = Make<CRemoteSession>("Remote", "CRemoteSession", root);
    EXPECT_EQ(root->SessionCount(), 2);
    EXPECT_EQ(root->Session(1), std::dynamic_pointer_cast<ISession>(local));
    EXPECT_EQ(root->Session(remote->Key()), std::dynamic_pointer_cast<ISession>(remote));
    EXPECT_EQ(root->Sessions().size(), 2u);
    EXPECT_EQ(local->DataComm(), root);
    EXPECT_EQ(comm1->Session(), std::dynamic_pointer_cast<ISession>(local));
    EXPECT_EQ(local->TransportCount(), 2);
    EXPECT_EQ(local->Transports().size(), 2u);
}

TEST_F(Routing, ARemoteSessionIsNamedRemoteAndStartsEmpty) {
    auto remote = Make<CRemoteSession>("Remote", "CRemoteSession", root);
    ASSERT_TRUE(remote);
    EXPECT_EQ(remote->Name(), "Remote");
    EXPECT_EQ(remote->TransportCount(), 0);
    EXPECT_TRUE(remote->Transports().empty());
    EXPECT_EQ(remote->DataComm(), root);
    MakeTransport("Comm #1", remote);
    EXPECT_EQ(remote->TransportCount(), 1);
}

TEST_F(Routing, ACopiedSessionTakesTheSourcesName) {
    auto other = Make<CLocalSession>("Other", "CLocalSession", root);
    // The name now differs from the Other it was made under, so the check shows that Copy takes
    // the current Name.
    other->SetName("Elsewhere");
    EXPECT_TRUE(local->Copy(other, 0));
    EXPECT_EQ(local->Name(), "Elsewhere");
    auto remote = Make<CRemoteSession>("Remote", "CRemoteSession", root);
    EXPECT_FALSE(remote->Copy(local, 0)) << "another template allows no copy";
    EXPECT_EQ(remote->Name(), "Remote");
}

TEST_F(Routing, CreateTransportsMakesTheLocalSessionOnceAndFindsItByClass) {
    auto fresh = MakeRoot();
    // The answer is false although the session gets made, so it must not be read as a failure to
    // make one; the count has to be looked at.
    EXPECT_FALSE(fresh->CreateTransports(true));
    ASSERT_EQ(fresh->SessionCount(), 1);
    auto made = std::dynamic_pointer_cast<CLocalSession>(fresh->Children()[0]);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->InstanceName(), "Local");
    EXPECT_EQ(made->Name(), "Local");
    // After the rename a search for the name Local would find nothing and make a second session.
    // The count staying at 1 shows that the class decides.
    made->SetName("Renamed");
    fresh->CreateTransports(true);
    fresh->Autoscan();
    EXPECT_EQ(fresh->SessionCount(), 1);
    EXPECT_EQ(fresh->Children()[0], std::dynamic_pointer_cast<IDocument>(made));
}

TEST_F(Routing, AutoscanMakesTheLocalSessionWhenThereIsNone) {
    auto fresh = MakeRoot();
    EXPECT_FALSE(fresh->Autoscan());
    EXPECT_EQ(fresh->SessionCount(), 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<CLocalSession>(fresh->Children()[0]));
}

TEST_F(Routing, ALocalSessionThatCannotBeMadeIsReported) {
    // Without its template the factory cannot make the session. The box is answered with Ignore,
    // after which the call returns false and the root stays empty.
    factory->RemoveDocumentTemplate("CLocalSession");
    auto fresh = MakeRoot();
    Prompter().ExpectMsgBox("Could not create object.", platform::vbIgnore);
    EXPECT_FALSE(fresh->CreateTransports(true));
    EXPECT_EQ(fresh->SessionCount(), 0);
}

TEST_F(Routing, DestroyingTheRootTakesEverySessionTransportAndTimerWithIt) {
    // The application's host holds a control named B plus the transport's key. It has to go with
    // the transport, which the ControlCount of 0 below confirms.
    EXPECT_TRUE(application->host.Contains("B" + comm1->Key()));
    factory->DestroyDocument(root);
    // What is left is the application document above the root.
    ASSERT_EQ(factory->Documents().Count(), 1);
    EXPECT_EQ(factory->Documents().Item(1), std::dynamic_pointer_cast<IDocument>(application));
    EXPECT_EQ(application->host.ControlCount(), 0);
    EXPECT_FALSE(application->host.Loaded());
    // The fixture's shared pointer keeps the root object alive after it is destroyed as a
    // document, so it can still be called; it finds nothing left to send through.
    EXPECT_FALSE(root->Send("Local", "Comm #1", "A00", "PING"));
}

} // namespace
} // namespace mwtest
