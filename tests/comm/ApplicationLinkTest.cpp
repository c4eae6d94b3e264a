// The communication tree under a running application document: the controls land on its host, and received
// lines go to its Receive.

#include <gtest/gtest.h>

#include "CommFixtures.h"
#include "tests/support/ApplicationFixture.h"

namespace mwtest {
namespace {

class UnderTheApplication : public ApplicationFixture {
protected:
    void RegisterClasses() override {
        RegisterCommDocumentClasses(*factory);
        factory->AddDocumentTemplate("Data Comm", "CDataComm");
        factory->AddDocumentTemplate("Local Session", "CLocalSession");
        factory->AddDocumentTemplate("Transport", "TestTransport");
        factory->RegisterDocumentClass<TestTransport>("TestTransport");
    }
};

TEST_F(UnderTheApplication, TheTransportsControlsLiveOnTheApplicationsHostUntilItGoes) {
    auto root = std::dynamic_pointer_cast<CDataComm>(factory->CreateDocument("Data Comm", "CDataComm", app));
    auto local = factory->CreateDocument("Local", "CLocalSession", root);
    auto transport = std::dynamic_pointer_cast<TestTransport>(factory->CreateDocument("Comm #1", "TestTransport", local));
    ASSERT_TRUE(transport);
    auto& host = *app->ControlContainer();
    EXPECT_TRUE(host.Contains("B" + transport->Key()));
    EXPECT_TRUE(host.Contains("T" + transport->Key()));
    EXPECT_TRUE(host.Contains("D" + transport->Key()));
    ASSERT_TRUE(transport->log.LogControl());

    // Without a workspace nobody takes the line; it is still framed, announced and logged.
    transport->Receive("A00PONG\rA00MORE\r");
    EXPECT_FALSE(root->Receive("Local", "Comm #1", "A00", "PONG"));
    Virtual().Advance(100);
    EXPECT_EQ(transport->announced, (Traffic{"ReceivePkt:A00PONG", "ReceivePkt:A00MORE"}));
    EXPECT_EQ(transport->log.LogControl()->Text(), "A00PONG\r\nA00MORE\r\n");

    factory->DestroyDocument(root);
    EXPECT_FALSE(host.Contains("B" + transport->Key()));
    EXPECT_FALSE(host.Contains("T" + transport->Key()));
    EXPECT_FALSE(host.Contains("D" + transport->Key()));
}

} // namespace
} // namespace mwtest
