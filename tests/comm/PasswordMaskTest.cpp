// Passwords never reach the trace log: the mask itself, and a password line passing a transport at level 16.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "CommFixtures.h"
#include "support/FileText.h"
#include "comm/MaskPasswords.h"
#include "framework/MDebug.h"
#include "platform/runtime/Paths.h"
#include "tests/support/TempFolders.h"

namespace mwtest {
namespace {

// Checks at two depths that passwords stay out of the trace log. A table feeds MaskPasswords
// strings with their expected results; a fixture then passes password lines through a transport
// while tracing to a file, and reads that file back.
struct MaskCase {
    const char* text;
    const char* masked;
};

// The rest of the line after a password word becomes four asterisks, whatever its length, closing
// bracket and later fields included; the line break stays. With nothing after the word, as in
// A00FPPSWD, nothing changes.
const MaskCase kMaskCases[] = {
    {"A00FPPSWDsecret", "A00FPPSWD****"},
    {"***NVPSWDsecret", "***NVPSWD****"},
    {"F00NVLOCK0,secret", "F00NVLOCK****"},
    {"F00FPLOCK0,secret", "F00FPLOCK****"},
    {"NVPSWDsecret", "NVPSWD****"},
    {"f00nvpswdsecret", "f00nvpswd****"},
    {"ReceivePkt(A00FPPSWDsecret)", "ReceivePkt(A00FPPSWD****"},
    {"str = ***NVPSWDsecret, timeout = 20, waitTime = 0", "str = ***NVPSWD****"},
    {"retval = F00PONG\r\nF00FPPSWDsecret\r\n", "retval = F00PONG\r\nF00FPPSWD****\r\n"},
    {"A00FPPSWD", "A00FPPSWD"},
    {"A00NVLOCK?", "A00NVLOCK****"},
    {"A00GAINI1,5", "A00GAINI1,5"},
    {"A00FPPSW", "A00FPPSW"},
    {"", ""},
    {"\r\n", "\r\n"},
};

TEST(PasswordMask, ParametersOfPasswordWordsAreMasked) {
    for (const auto& c : kMaskCases) EXPECT_EQ(MaskPasswords(c.text), c.masked) << c.text;
}

class PasswordInTraceLog : public CommFixture {
protected:
    // The log is reached through free functions, so its level and file would outlive the test if
    // they were not put back here.
    void TearDown() override {
        SetLogLevel(1);
        CloseLogFile();
        SetLogLevel(0);
        CommFixture::TearDown();
    }
};

TEST_F(PasswordInTraceLog, APasswordLineLeavesNoTraceOfItsParameter) {
    const auto file = Folders().Root() / "mw.log";
    SetLogLevel(0xFF);
    ASSERT_TRUE(OpenLogFile(vb::FromPath(file)));
    auto root = MakeRoot();
    auto local = Make<CLocalSession>("Local", "CLocalSession", root);
    auto transport = MakeTransport("Comm #1", local);
    transport->Receive("A00FPPSWDsecret1\rA00NVLOCK0,secret2\r");
    Virtual().Advance(5);
    EXPECT_TRUE(root->Send("Local", "Comm #1", "A00", "NVPSWDsecret3"));
    const std::string log = mwtest::ReadWholeFile(file);
    // The bracket survives here although the mask would swallow it, so the packet has to be masked
    // before it is wrapped in ReceivePkt().
    EXPECT_NE(log.find("ReceivePkt(A00FPPSWD****)"), std::string::npos) << log;
    EXPECT_NE(log.find("ReceivePkt(A00NVLOCK****)"), std::string::npos) << log;
    // One search covers secret1, secret2 and the sent secret3.
    EXPECT_EQ(log.find("secret"), std::string::npos) << log;
    EXPECT_EQ(application->received.front().Message, "FPPSWDsecret1") << "only the log is masked";
    Virtual().Advance(100);
    EXPECT_NE(transport->log.LogControl()->Text().find("A00FPPSWDsecret1"), std::string::npos)
        << "the terminal log keeps the traffic as it is";
}

} // namespace
} // namespace mwtest
