#pragma once
// The reply fixture with a running application, so that the engine has its hold-off timer on the control
// host and the device base its handshake timer, and with what a refusal leads to recorded in order: the
// message boxes, the lines sent and the device's "DeviceError" (with the keys put back by then).
//
//     TEST_F(ErrorFixture, ...) {
//         Watch(Model::DQ5790);                          // at "F03", online
//         Prompter().ExpectMsgBox("Command syntax error.", platform::vbOK);
//         Refuse("GAINI3", "-20", "ERROR#2");
//         EXPECT_EQ(doc->reverted, (Lines{"Input3Gain"}));
//     }

#include <string>

#include "ReplyFixture.h"
#include "platform/system/Timer.h"
#include "platform/system/VirtualClock.h"
#include "support/ApplicationFixture.h"
#include "support/ScriptedPrompter.h"

namespace mwtest {

// An application fixture run by another fixture around its own set-up.
class RunningApplication : public ApplicationFixture {
public:
    void Start() { SetUp(); }
    void Stop() { TearDown(); }
    void TestBody() override {}
};

class ErrorFixture : public ReplyFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The watched document sends command + parameter, waiting for its acknowledgement, and the device
    // answers reply; the wire line of the command is forgotten.
    void Refuse(const std::string& command, const std::string& parameter, const std::string& reply);
    // The message boxes shown since the last call, as "title|text|style", and forgets them.
    Lines TakeBoxes();
    // The events so far: "sent <wire line>", "DeviceError=<value> after <reverted keys>", and forgets them.
    Lines TakeEvents();

    static void Advance(platform::Milliseconds ms) { Clock().Advance(ms); }
    platform::Timer& ErrorTimer() const;

    RunningApplication application;
    Lines events;

private:
    std::size_t mBoxesSeen = 0;
};

} // namespace mwtest
