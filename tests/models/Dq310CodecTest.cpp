// The DQ310's codec and transfer against the simulated DQ310 at A08: every word both ways, the notifications
// its views get, the refused commands, its operations and their waits, and the base transfer of its settings.

#include <gtest/gtest.h>

#include "OlderModelFixture.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "platform/runtime/Strings.h"

namespace mwtest {
namespace {

// Checks the DQ310 document in both directions: a change or operation on the document must put the
// right words on the wire, and a line from the simulated phone must change the right attributes or
// only notify the view. Three of the tests loop over one table that pairs an attribute with its
// word, a value off the default and the reply that restores the default. A test acts, lets the
// exchange settle, then reads the sent words and the view's notifications. The exact comparisons
// rely on each such read returning only what came since the previous one.
struct Dq310Case {
    std::string Key;
    std::string Word;
    vb::Variant Control;  // a value off the default
    std::string Parameter;  // how it goes on the wire
    std::string Reply;  // a reply that puts the default back
};

std::vector<Dq310Case> Dq310Cases() {
    std::vector<Dq310Case> cases;
    // Builds the row of an on/off setting from its default alone. LineEchoCancel defaults to true,
    // so its control value is False, its parameter "0" and its restoring reply "LEC1"; Privacy
    // defaults to false and gets True, "1" and "PRIVACY0".
    const auto flag = [&](const char* key, const char* word, bool defaultValue) {
        cases.push_back({key, word, vb::Variant(!defaultValue), defaultValue ? "0" : "1",
                         std::string(word) + (defaultValue ? "1" : "0")});
    };
    flag("Privacy", "PRIVACY", false);
    flag("Remote", "REMCON", false);
    flag("AutoAnswer", "AA", false);
    flag("AutoHangup", "AH", false);
    flag("AGC", "AGC", false);
    flag("FrontLock", "LOCKFP", false);
    flag("CallerID", "CID", false);
    flag("GenerateRingTone", "TONER", false);
    flag("GenerateEntryTone", "TONEE", false);
    flag("LineEchoCancel", "LEC", true);
    flag("MuteRemoteOut", "MUTER", false);
    flag("MutePhoneOut", "MUTEP", false);
    flag("NoiseSuppression", "NS", false);
    cases.push_back({"NoiseSuppressionLevel", "NSL", vb::Integer(12), "12", "NSL10"});
    // A negative gain keeps its sign on the wire, so this row expects "GAINA-6".
    cases.push_back({"PhoneInputGain", "GAINA", vb::Integer(-6), "-6", "GAINA0"});
    cases.push_back({"PhoneOutputGain", "GAINP", vb::Integer(5), "5", "GAINP0"});
    flag("DTMFDetect", "DTMF", false);
    flag("DTMFClamping", "DTMFC", false);
    flag("Hold", "HOLD", false);
    flag("PhoneNonProcess", "NLP", true);
    // On hook is "0": going off hook sends "PHONE1".
    cases.push_back({"PhoneOnHook", "PHONE", vb::Variant(false), "1", "PHONE0"});
    flag("ErrorReporting", "ERROR", true);
    flag("Ring", "RING", true);
    flag("CallProgress", "CALLP", true);
    flag("ACKMode", "ACKMOD", true);
    return cases;
}

// Takes a snapshot as "Name=Value" texts in store order, so that a failed comparison of two
// snapshots names the attribute that moved.
std::vector<std::string> Dq310Values(const DocumentRef& doc) {
    std::vector<std::string> out;
    for (const auto& a : doc->AttributeStore()->Store()->Attributes()) out.push_back(a->Name() + "=" + vb::CStr(a->Value()));
    return out;
}

using Dq310CodecTest = OlderModelFixture;

TEST_F(Dq310CodecTest, EveryWordByControlAndByReply) {
    auto doc = Attach<CDQ310>("CDQ310", "A08");
    const auto cases = Dq310Cases();
    // 21 on/off rows and four written out by hand. ACKMode stands last, so the 24 rows before it
    // run while the device still echoes.
    ASSERT_EQ(cases.size(), 25u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Key);
        // A control change reaches the device; its echo sends nothing back. Without acknowledgements the
        // device no longer echoes, so the reply below is what acknowledges "ACKMOD0".
        Store(doc).SetControlValue(c.Key, c.Control);
        if (c.Key == "ACKMode") {
            // The command is still unanswered here, and the check below expects exactly one
            // "ACKMOD0".
            Clock().Advance(50);
        } else {
            Settle();
        }
        // Equality with a one-word list also proves that the echo caused no second send.
        EXPECT_EQ(Sent("A08"), std::vector<std::string>{c.Word + c.Parameter});
        EXPECT_EQ(phone->Get(c.Word), c.Parameter);
        EXPECT_TRUE(vb::VarEquals(Value(doc, c.Key), c.Control));
        // A reply sets the attribute as the device's value and sends nothing.
        phone->Play(c.Reply);
        Settle();
        // The expected value comes from the attribute's own definition, not from the table, so a
        // Reply that doesn't carry the real default fails here: "NSL10" needs a default of 10.
        EXPECT_EQ(Text(doc, c.Key), vb::CStr(Store(doc).Store()->GetAttribute(c.Key)->DefaultValue()));
        EXPECT_EQ(vb::CStr(Store(doc).Store()->GetAttribute(c.Key)->DeviceValue()), Text(doc, c.Key));
        EXPECT_EQ(Sent("A08"), std::vector<std::string>{});
    }
    // The version and the caller identification by reply.
    phone->Play("SWVER1.02");
    // The loop left CallerID at False, so the True expected below can only come from this line,
    // and the two malformed lines after it must not undo it.
    phone->Play("CID1");
    phone->Play("CIDZ");  // no digit at the fourth place: no report
    phone->Play("CID");
    Settle();
    EXPECT_EQ(Text(doc, "Version"), "1.02");
    EXPECT_EQ(Device(doc).Version(), "1.02");
    EXPECT_EQ(Text(doc, "CallerID"), "True");
    EXPECT_EQ(Sent("A08"), std::vector<std::string>{});
}

TEST_F(Dq310CodecTest, LineEventsReachTheViewsAndChangeNoAttribute) {
    auto doc = Attach<CDQ310>("CDQ310", "A08");
    const auto before = Dq310Values(doc);
    // Called first but reported last: "RING!" closes the expected list, after the clock has moved
    // 2100, past the 2000 given here.
    phone->Ring(2000, 1);
    phone->CallerId("1015", "SMITH J", "5551234");
    phone->CallerIdWithheld();
    phone->Dtmf('7');
    phone->Dtmf('*');
    phone->Dtmf('#');
    phone->CallProgress(3);
    // "PING", "PONG" and the unknown "WHAT9" have no entry in the expected list, and "ERROR#005"
    // is reported as the number 5, without its zeros.
    for (const char* line : {"DIAL", "ERROR#005", "SAVENV", "RESTNV", "PING", "PONG", "WHAT9"}) phone->Play(line);
    Clock().Advance(2100);
    EXPECT_EQ(view.Take(), (std::vector<std::string>{"CIDT=1015", "CIDN=SMITH J", "CID#=5551234", "CIDX", "DTMF#=7",
                                                     "DTMF#=*", "DTMF#=#", "CALLP#=3", "DIAL", "ERROR#=5", "SAVENV",
                                                     "RESTNV", "RING!"}));
    // The caller's details arrive under words that begin like the CallerID setting's "CID"; they
    // must not be taken for it.
    EXPECT_EQ(Dq310Values(doc), before);
    EXPECT_EQ(Sent("A08"), std::vector<std::string>{});

    // The far end hangs up: the line state follows unasked.
    Store(doc).SetControlValue("PhoneOnHook", vb::Variant(false));
    Settle();
    // The line had to be off hook first. On hook is the default, so otherwise the last check would
    // pass even if the hang-up were ignored.
    phone->FarEndHangUp();
    Settle();
    EXPECT_EQ(Text(doc, "PhoneOnHook"), "True");
}

TEST_F(Dq310CodecTest, AttributesWithoutACommandSendAndAskNothing) {
    auto doc = Attach<CDQ310>("CDQ310", "A08");
    for (const char* key : {"OffHook", "DTMFCommands", "Passcode", "Name", "StatusText"}) {
        // Name and StatusText take text, the others a Boolean. The std::string makes == compare
        // characters; two const char* would compare addresses.
        Store(doc).SetControlValue(key, key == std::string("Name") || key == std::string("StatusText")
                                            ? vb::Variant("x") : vb::Variant(true));
        EXPECT_FALSE(doc->QueryAttribute(key, false)) << key;
    }
    Settle();
    EXPECT_EQ(Sent("A08"), std::vector<std::string>{});
    Store(doc).SetControlValue("Online", vb::Variant(false));
    // Offline, the query still returns true because Privacy has a command, while the send returns
    // false. Neither puts a word on the wire.
    EXPECT_TRUE(doc->QueryAttribute("Privacy", false));
    EXPECT_FALSE(doc->SendAttribute("Privacy", vb::Variant(true), false));
    Settle();
    EXPECT_EQ(Sent("A08"), std::vector<std::string>{});
}

TEST_F(Dq310CodecTest, ARefusedSettingGoesBackToTheDevicesValueAndARefusedDialChangesNothing) {
    auto doc = Attach<CDQ310>("CDQ310", "A08");
    // The values the device reported are what a refusal goes back to.
    Synchronise(doc, "Download");
    view.Take();
    for (const auto& c : Dq310Cases()) {
        // Without acknowledgements nothing would answer the refused "ACKMOD0" in this mode of error reports.
        if (c.Key == "ACKMode") continue;
        SCOPED_TRACE(c.Key);
        // Drops the previous row's refusal, so that one word at a time is refused.
        link->Failures().Clear();
        link->Failures().Add(devsim::FailurePlan::ForWord(c.Word, devsim::Failure::Error, 5));
        const std::string before = Text(doc, c.Key);
        Store(doc).SetControlValue(c.Key, c.Control);
        Settle();
        // The caller identification's word is among those whose refusal reverts nothing.
        EXPECT_EQ(Text(doc, c.Key), c.Key == "CallerID" ? vb::CStr(c.Control) : before);
        EXPECT_EQ(view.Take(), std::vector<std::string>{"ERROR#=5"});
    }
    link->Failures().Clear();
    for (const char* word : {"DIAL", "FLASH"}) link->Failures().Add(devsim::FailurePlan::ForWord(word, devsim::Failure::Error, 7));
    // Taken after the loop, so it includes the CallerID value that was not reverted.
    const auto before = Dq310Values(doc);
    doc->Dial("123");
    Settle();
    doc->Flash();
    Settle();
    EXPECT_EQ(Dq310Values(doc), before);
}

TEST_F(Dq310CodecTest, OperationsKeepTheirWaitsAndEveryDialledDigitGoesOutInOrder) {
    auto doc = Attach<CDQ310>("CDQ310", "A08");
    doc->Dial("1");
    doc->Dial("2");
    doc->Dial("3");
    // The first dial is still unacknowledged while two more have been requested; they must follow
    // as separate commands, neither merged nor dropped.
    EXPECT_TRUE(Device(doc).WaitingForAck());
    Settle();
    EXPECT_EQ(Sent("A08"), (std::vector<std::string>{"DIAL1", "DIAL2", "DIAL3"}));
    EXPECT_EQ(phone->Dialled(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(view.Take(), (std::vector<std::string>{"DIAL", "DIAL", "DIAL"}));

    doc->Dial("");
    // An empty number is still a command: the bare word goes out and waits for its
    // acknowledgement.
    EXPECT_EQ(Device(doc).PendingCommand().Command, "DIAL");
    Settle();
    EXPECT_EQ(Sent("A08"), std::vector<std::string>{"DIAL"});

    // Nothing waits behind a flash.
    doc->Flash();
    EXPECT_FALSE(Device(doc).WaitingForAck());
    Store(doc).SetControlValue("Privacy", vb::Variant(true));
    // Read before any settling, so both words must already be out.
    EXPECT_EQ(Sent("A08"), (std::vector<std::string>{"FLASH", "PRIVACY1"}));
    Settle();
    EXPECT_EQ(phone->Flashes(), 1);

    for (auto [operation, word] : {std::pair{&CDQ310::SaveToNV, "SAVENV"}, std::pair{&CDQ310::RestoreFromNV, "RESTNV"}}) {
        (doc.get()->*operation)();
        EXPECT_TRUE(Device(doc).WaitingForAck()) << word;
        Settle();
        EXPECT_EQ(Sent("A08"), std::vector<std::string>{word});
    }
    // Privacy was switched on after the flash, so the save must have stored "1".
    EXPECT_EQ(phone->Stored().at("PRIVACY"), "1");

    // A number from a file with a line end in it stays one line.
    doc->Dial("55\r51\n2");
    Settle();
    // The CR and the LF each become one space.
    EXPECT_EQ(Sent("A08"), std::vector<std::string>{"DIAL55 51 2"});
}

TEST_F(Dq310CodecTest, TheBaseTransferQueriesAndSendsInTableOrder) {
    auto doc = Attach<CDQ310>("CDQ310", "A08");
    phone->MoveOffDefaults(8);
    Synchronise(doc, "Download");
    const auto queries = Sent("A08");
    // The 25 table words plus the version, which is asked first.
    ASSERT_EQ(queries.size(), 26u);
    EXPECT_EQ(queries.front(), "SWVER?");
    EXPECT_EQ(queries.back(), "ACKMOD?");
    // Compares two yes/no answers, since the phone's moved value need not be the table's: the
    // document shows the table's value exactly when the phone holds its parameter.
    for (const auto& c : Dq310Cases()) EXPECT_EQ(vb::CStr(Value(doc, c.Key)) == vb::CStr(c.Control), phone->Get(c.Word) == c.Parameter) << c.Key;
    EXPECT_EQ(chain->sequencesDone.back(), true);

    // Offline, the new level isn't sent by itself, so the single "NSL4" counted below belongs to
    // the upload.
    Store(doc).SetControlValue("Online", vb::Variant(false));
    Store(doc).SetControlValue("NoiseSuppressionLevel", vb::Integer(4));
    Synchronise(doc, "Upload");
    const auto commands = Sent("A08");
    // One fewer than the queries: the version is only read.
    EXPECT_EQ(commands.size(), 25u);
    EXPECT_EQ(phone->Get("NSL"), "4");
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "NSL4"), 1);
}

TEST_F(Dq310CodecTest, TheSettingsTextOnlineAndOfflineRestoresTheSameValues) {
    auto doc = Attach<CDQ310>("CDQ310", "A08");
    Store(doc).SetDeviceValue("Privacy", vb::Variant(false));
    Store(doc).SetDeviceValue("PhoneInputGain", vb::Integer(-7));
    for (bool online : {true, false}) {
        SCOPED_TRACE(online);
        Store(doc).SetControlValue("Online", vb::Variant(online));
        const std::string text = doc->SaveSettingsToString();
        const auto lines = vb::Split(text, "\r");
        EXPECT_EQ(lines.size(), 26u);  // 25 lines, each ended by CR
        EXPECT_NE(std::find(lines.begin(), lines.end(), "PRIVACY0"), lines.end());
        EXPECT_NE(std::find(lines.begin(), lines.end(), "NSL10"), lines.end());
        EXPECT_NE(std::find(lines.begin(), lines.end(), "GAINA-7"), lines.end());
        auto fresh = Make("CDQ310");
        // The fresh document starts with values unlike the saved ones, so -7 and False can only
        // come from the restored text.
        Store(fresh).SetDeviceValue("PhoneInputGain", vb::Integer(3));
        Store(fresh).SetDeviceValue("Privacy", vb::Variant(true));
        Device(fresh).RestoreSettingsFromString(text);
        EXPECT_EQ(Text(fresh, "PhoneInputGain"), "-7");
        EXPECT_EQ(Text(fresh, "Privacy"), "False");
        EXPECT_EQ(Text(fresh, "NoiseSuppressionLevel"), "10");
    }
    Settle();
    // Neither saving nor restoring may send anything, in either online state.
    EXPECT_EQ(Sent("A08"), std::vector<std::string>{});
}

} // namespace
} // namespace mwtest
