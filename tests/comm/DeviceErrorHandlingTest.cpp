// A refused command whose handling by the owner fails, or whose error number cannot be read, and replies that
// arrive while the owner handles an error: the flow of the device's commands goes on either way.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/MDebug.h"
#include "support/FileText.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/VBError.h"
#include "support/TempFolders.h"
#include "support/device/DeviceFixture.h"

namespace mwtest {
namespace {

class DeviceErrorHandling : public DeviceFixture {
protected:
    void SetUp() override {
        DeviceFixture::SetUp();
        logFile = Folders().Root() / "mw.log";
        SetLogLevel(0xFF);
        ASSERT_TRUE(OpenLogFile(vb::FromPath(logFile)));
    }
    void TearDown() override {
        SetLogLevel(1);
        CloseLogFile();
        SetLogLevel(0);
        DeviceFixture::TearDown();
    }
    // "GAINI15" waits, "MUTEI11" behind it.
    void SendTwo() {
        device->Send("GAINI1", "5", false, true);
        device->Send("MUTEI1", "1", false, true);
        chain->TakeWire();
        ClearNotes();
    }
    std::filesystem::path logFile;
};

TEST_F(DeviceErrorHandling, AFailedHandlingIsLoggedSendsNoDeviceErrorAndTheQueueMovesOn) {
    struct Case {
        const char* What;
        std::function<void(const std::string&)> Hook;
        const char* ReplyText;
        const char* Logged;
    };
    const Case cases[] = {
        {"the owner's hook raises",
         [](const std::string&) {
             throw vb::VBError(vb::errTypeMismatch, "Type mismatch: no number", "Test");
         },
         "ERROR#12", "F00GAINI15 refused with ERROR#12: Type mismatch: no number"},
        {"the owner's hook fails otherwise", [](const std::string&) { throw std::runtime_error("broken"); },
         "ERROR#12", "F00GAINI15 refused with ERROR#12: broken"},
        {"the number is too large for 16 bits", nullptr, "ERROR#9e9", "F00GAINI15 refused with ERROR#9e9:"},
    };
    for (const auto& c : cases) {
        device->onHandleError = c.Hook;
        device->errors.clear();
        SendTwo();
        Reply(c.ReplyText);
        EXPECT_EQ(device->errors.size(), 1u) << c.What;
        EXPECT_EQ(Notes("DeviceError"), Lines{}) << c.What;
        EXPECT_EQ(chain->TakeWire(), (Lines{"F00MUTEI11"})) << c.What << ": the next queued command goes";
        EXPECT_NE(mwtest::ReadWholeFile(logFile).find(c.Logged), std::string::npos) << c.What;
        // and the flow goes on as always
        Reply("MUTEI11");
        EXPECT_FALSE(device->WaitingForAck()) << c.What;
        device->Send("BASS", "1", false, true);
        EXPECT_EQ(chain->TakeWire(), (Lines{"F00BASS1"})) << c.What;
        Reply("BASS1");
    }
}

TEST_F(DeviceErrorHandling, RepliesDuringTheHandlingLeaveTheQueueToItsEnd) {
    SendTwo();
    device->Send("TREBLE", "2", false, true);
    ASSERT_EQ(device->CommandQueue().Count(), 2);
    device->onHandleError = [this](const std::string&) {
        // as a box that runs the event loop would let them in
        Reply("LEVEL3");
        Reply("GAINI15");
        EXPECT_EQ(chain->TakeWire(), Lines{}) << "nothing is sent while the owner handles the error";
        EXPECT_EQ(Notes("DeviceError"), Lines{});
    };
    Reply("ERROR#12");
    EXPECT_EQ(device->messages, (Lines{"LEVEL3", "GAINI15", "ERROR#12"})) << "each reply was handled";
    EXPECT_EQ(Notes("DeviceError"), (Lines{"DeviceError=F00GAINI15 - Error#12"}));
    EXPECT_EQ(chain->TakeWire(), (Lines{"F00MUTEI11"}));
    EXPECT_EQ(device->CommandQueue().Count(), 1);
}

} // namespace
} // namespace mwtest
