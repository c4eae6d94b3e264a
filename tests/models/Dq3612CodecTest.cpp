// The DQ3612's codec against the simulated DQ3612 at C09: every word and input both ways, the fixed-place
// replies, the notifications its views get, refusals, the keys without a command, and its preset operations.

#include <gtest/gtest.h>

#include "OlderModelFixture.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "platform/runtime/Strings.h"

namespace mwtest {
namespace {

// One row drives both directions for an attribute: Control goes in through the document and Line
// must come out, then SimKey names the value on the simulated device. For Input3Gain the row holds
// 23, "GAINI323" and "GAINI3".
struct Dq3612Case {
    std::string Key;
    vb::Variant Control;
    std::string Line;  // the command without the address
    // Must be a prefix of Line, because the value the device should hold is cut from Line at this
    // length: "SELECTR*" without "SELECTR" leaves "*".
    std::string SimKey;
};

std::vector<Dq3612Case> Dq3612Cases() {
    std::vector<Dq3612Case> cases = {
        {"Setup", vb::Integer(2), "SETUP2", "SETUP"},
        {"OperatingMode", vb::Integer(48), "SR48", "SR"},
        {"InputSignalMeter", vb::Variant("4"), "SELECTI4", "SELECTI"},
        {"RemoteSignalMeter", vb::Variant("*"), "SELECTR*", "SELECTR"},
        {"ZoneAVol", vb::Integer(11), "GAINZA11", "GAINZA"},
        {"ZoneBVol", vb::Integer(12), "GAINZB12", "GAINZB"},
        {"RefernceAVol", vb::Integer(13), "GAINRA13", "GAINRA"},
        {"RefernceBVol", vb::Integer(14), "GAINRB14", "GAINRB"},
        {"PlaybackVol", vb::Integer(15), "GAINP15", "GAINP"},
        {"CodecVol", vb::Integer(16), "GAINC16", "GAINC"},
        {"FrontLock", vb::Variant(true), "LOCKFP1", "LOCKFP"},
        {"ErrorReporting", vb::Variant(false), "ERROR0", "ERROR"},
    };
    // The channel digit sits between the word and the value, so input 3 gives "GAINI" + "3" +
    // "23". The gains run from 21 to 28, one for each input, so a gain that lands on the wrong
    // input shows up.
    for (int n = 1; n <= 8; ++n) {
        const std::string i = std::to_string(n);
        cases.push_back({"Input" + i + "Gain", vb::Integer(static_cast<std::int16_t>(20 + n)), "GAINI" + i + std::to_string(20 + n), "GAINI" + i});
        cases.push_back({"Input" + i + "Noise", vb::Variant(true), "NC" + i + "1", "NC" + i});
        cases.push_back({"Input" + i + "NoiseCancelLevel", vb::Integer(static_cast<std::int16_t>(n)), "NCL" + i + i, "NCL" + i});
        cases.push_back({"Input" + i + "Mute", vb::Variant(true), "MUTEI" + i + "1", "MUTEI" + i});
        cases.push_back({"Input" + i + "AEC", vb::Variant(true), "AEC" + i + "1", "AEC" + i});
        cases.push_back({"Input" + i + "RefAssign", vb::Variant("B"), "REFASGN" + i + "B", "REFASGN" + i});
    }
    // Twelve single rows and six for each of eight inputs make 60. ACKMode is the one setting
    // handled outside the table; with it there are 61, the number of lines a settings text holds.
    return cases;
}

// A snapshot in store order, covering attributes that are not settings too. Two snapshots are
// equal only if no value changed in between.
std::vector<std::string> Dq3612Values(const DocumentRef& doc) {
    std::vector<std::string> out;
    for (const auto& a : doc->AttributeStore()->Store()->Attributes()) out.push_back(a->Name() + "=" + vb::CStr(a->Value()));
    return out;
}

using Dq3612CodecTest = OlderModelFixture;

// One document serves all rows. Each row ends by bringing its attribute back to the default, so a
// later row does not start from values left by an earlier one.
TEST_F(Dq3612CodecTest, EveryRowAndInputByControlAndByReply) {
    auto doc = Attach<CDQ3612>("CDQ3612", "C09");
    for (const auto& c : Dq3612Cases()) {
        SCOPED_TRACE(c.Key);
        // The default serves as the reply value because the control value has just moved the
        // attribute away from it; finding the default again shows that the reply was taken in.
        const std::string defaultText = vb::CStr(Store(doc).Store()->GetAttribute(c.Key)->DefaultValue());
        Store(doc).SetControlValue(c.Key, c.Control);
        Settle();
        // The whole list is compared, so a repeated or additional line fails as well as an absent
        // one. Each look at the sent lines expects only those since the look before.
        EXPECT_EQ(Sent("C09"), std::vector<std::string>{c.Line});
        // What remains of Line after the key is the value: "GAINZA11" without "GAINZA" is "11".
        EXPECT_EQ(mixer->Get(c.SimKey), c.Line.substr(c.SimKey.size()));
        // The device's answer to a query brings the value back, and nothing goes out in return.
        mixer->Set(c.SimKey, defaultText == "False" ? "0" : defaultText == "True" ? "1" : defaultText);
        EXPECT_TRUE(doc->QueryAttribute(c.Key, false));
        Settle();
        EXPECT_EQ(Sent("C09"), std::vector<std::string>{c.SimKey + "?"});
        EXPECT_EQ(Text(doc, c.Key), defaultText);
    }
    // Comes last so that no row above runs with this setting at 0. It is checked after a fixed
    // step of the clock instead of through Settle.
    Store(doc).SetControlValue("ACKMode", vb::Variant(false));
    Clock().Advance(50);
    EXPECT_EQ(Sent("C09"), std::vector<std::string>{"ACKMOD0"});
    EXPECT_EQ(mixer->Get("ACKMOD"), "0");
}

// The replies build on each other in one document, so their order matters: "NCL*10" gives all
// eight inputs 10, and "NCL37" then changes input 3 alone to 7.
TEST_F(Dq3612CodecTest, FixedPlaceRepliesAllInputsAndTheirViews) {
    auto doc = Attach<CDQ3612>("CDQ3612", "C09");
    // Values lists the attributes to look up after the line, and Notes is the exact list the view
    // must have received. With no Values and no "*" in the line, the document must also stay as it
    // was.
    struct Reply {
        std::string Line;
        std::vector<std::pair<std::string, std::string>> Values;
        std::vector<std::string> Notes;
    };
    // The channel is one character at a fixed place and the rest is the value: "GAINI7-12" is
    // input 7 at -12, not input 7 with 12. "*" in the channel's place means all inputs, while in
    // "SELECTR*" it is the value itself.
    std::vector<Reply> replies = {
        {"MUTEI*1", {}, {}}, {"MUTEI40", {{"Input4Mute", "False"}, {"Input3Mute", "True"}}, {}},
        {"NCL*10", {}, {}}, {"NCL37", {{"Input3NoiseCancelLevel", "7"}, {"Input2NoiseCancelLevel", "10"}}, {}},
        {"REFASGN*B", {{"Input1RefAssign", "B"}, {"Input8RefAssign", "B"}}, {}},
        {"REFASGN5A", {{"Input5RefAssign", "A"}, {"Input6RefAssign", "B"}}, {}},
        {"GAINI7-12", {{"Input7Gain", "-12"}}, {}}, {"GAINZA-10", {{"ZoneAVol", "-10"}}, {}},
        {"SELECTRA", {{"RemoteSignalMeter", "A"}}, {}}, {"SELECTR*", {{"RemoteSignalMeter", "*"}}, {}},
        {"SELECTR3", {{"RemoteSignalMeter", "3"}}, {}}, {"SELECTRB", {{"RemoteSignalMeter", "B"}}, {}},
        {"SETUP2", {{"Setup", "2"}}, {"Setup=2"}}, {"SWVER1.02", {{"Version", "1.02"}}, {}},
        {"NC41", {{"Input4Noise", "True"}}, {}}, {"AEC61", {{"Input6AEC", "True"}}, {}},
        {"SR48", {{"OperatingMode", "48"}}, {}}, {"SAVENV3", {}, {"SAVENV=3"}}, {"ERROR#007", {}, {"ERROR#=7"}},
        // Places that hold no digit, channels 0 and 9, and words of no setting change nothing.
        {"MUTEIX1", {}, {}}, {"MUTEI3X", {{"Input3Mute", "True"}}, {}}, {"GAINI3x", {{"Input3Gain", "0"}}, {}},
        {"MUTEI01", {}, {}}, {"MUTEI91", {}, {}}, {"PONG", {}, {}}, {"WHAT1", {}, {}},
    };
    for (const auto& r : replies) {
        SCOPED_TRACE(r.Line);
        const auto before = Dq3612Values(doc);
        mixer->Play(r.Line);
        Settle();
        for (const auto& [key, value] : r.Values) EXPECT_EQ(Text(doc, key), value) << key;
        EXPECT_EQ(view.Take(), r.Notes);
        // A reply must not be taken for a change by the user, or the document would send the value
        // back to the device.
        EXPECT_EQ(Sent("C09"), std::vector<std::string>{});
        // Lines with "*" are left out because they do change attributes although their Values are
        // empty. "SAVENV3" and "ERROR#007" stay in: they reach the view but may not alter the
        // document.
        if (r.Values.empty() && r.Line.find('*') == std::string::npos) {
            EXPECT_EQ(Dq3612Values(doc), before);
        }
    }
    // The end state of the whole sequence: the single-input lines changed only inputs 3 and 4, and
    // the malformed lines after them disturbed nothing.
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(Text(doc, "Input" + std::to_string(n) + "NoiseCancelLevel"), n == 3 ? "7" : "10");
        EXPECT_EQ(Text(doc, "Input" + std::to_string(n) + "Mute"), n == 4 ? "False" : "True");
    }
}

TEST_F(Dq3612CodecTest, ARecallOrFactoryResetIsAnnouncedAndReadBack) {
    auto doc = Attach<CDQ3612>("CDQ3612", "C09");
    // Both lines come from the device unasked. Either can change any setting there, so the
    // document has to query everything again.
    for (const char* line : {"RESTNV2", "RESETF"}) {
        SCOPED_TRACE(line);
        mixer->Play(line);
        Clock().Advance(5);
        Settle();
        // The announcement, then what the read-back reports ("Setup" among it).
        const auto notes = view.Take();
        // An assertion that stops here, since front() on an empty list is undefined.
        ASSERT_FALSE(notes.empty());
        // The std::string makes this a comparison of text; two const char pointers would be
        // compared by address.
        EXPECT_EQ(notes.front(), line == std::string("RESETF") ? "RESETF" : "RESTNV=2");
        const auto sent = Sent("C09");
        // The version query and one for each of the 61 settings. The size is asserted before the
        // elements are read.
        ASSERT_EQ(sent.size(), 62u);
        EXPECT_EQ(sent.front(), "SWVER?");
        EXPECT_EQ(sent[1], "SETUP?");
        EXPECT_EQ(sent.back(), "ERROR?");
    }
}

// A refused command has to leave the attribute at the value the device last had, not at the one
// the user tried to set.
TEST_F(Dq3612CodecTest, RefusalsRevertTheirAttributeAndTellTheViews) {
    auto doc = Attach<CDQ3612>("CDQ3612", "C09");
    link->Failures().Add(devsim::FailurePlan::ForWord("MUTEI", devsim::Failure::Error, 5));
    // Sets the value to fall back on. Without a known device value the "False" below would depend
    // on the default.
    Store(doc).SetDeviceValue("Input3Mute", vb::Variant(false));
    Store(doc).SetControlValue("Input3Mute", vb::Variant(true));
    Settle();
    EXPECT_EQ(Sent("C09"), std::vector<std::string>{"MUTEI31"});
    EXPECT_EQ(Text(doc, "Input3Mute"), "False");
    EXPECT_EQ(view.Take(), std::vector<std::string>{"ERROR#=5"});

    // The plan for MUTEI is removed first, so that only SETUP is refused from here on.
    link->Failures().Clear();
    link->Failures().Add(devsim::FailurePlan::ForWord("SETUP", devsim::Failure::Error, 3));
    doc->Setup(4);
    Settle();
    EXPECT_EQ(Text(doc, "Setup"), "0");
    // The first note comes from the local change and carries no value, unlike the "Setup=2" a
    // device reply gives; the refusal follows it.
    EXPECT_EQ(view.Take(), (std::vector<std::string>{"Setup", "ERROR#=3"}));
}

// The return value tells whether a key has a command, not whether a line went out: it is false for
// the keys listed here, yet true for Input3Gain while offline, when nothing is sent.
TEST_F(Dq3612CodecTest, KeysWithoutACommandAndOfflineSets) {
    auto doc = Attach<CDQ3612>("CDQ3612", "C09");
    for (const char* key : {"Name", "Address", "Input1RefInputGain", "RefInputGain", "Online", "Preset0Contents"})
        EXPECT_FALSE(doc->SendAttribute(key, vb::Variant("1"), false)) << key;
    EXPECT_FALSE(doc->QueryAttribute("Input1RefInputGain", false));
    Store(doc).SetControlValue("Online", vb::Variant(false));
    Settle();
    // Drops what was sent up to and including the change to offline, so the empty list at the end
    // speaks only for the calls below.
    bridge->TakeSent();
    EXPECT_TRUE(doc->SendAttribute("Input3Gain", vb::Integer(5), false));
    EXPECT_TRUE(doc->QueryAttribute("Input3Gain", false));
    Store(doc).SetControlValue("Input3Gain", vb::Integer(6));
    doc->ResetFactoryDefaults();
    doc->Setup(1);
    Settle();
    EXPECT_EQ(Sent("C09"), std::vector<std::string>{});
}

// Online, saving and restoring are commands to the device; offline, the same two calls work on the
// PresetNContents texts and send nothing.
TEST_F(Dq3612CodecTest, PresetsOnlineOnTheDeviceAndOfflineInTheDocument) {
    auto doc = Attach<CDQ3612>("CDQ3612", "C09");
    doc->SaveToNV(2);
    // Checked before Settle, while the answer is still outstanding. The view hears of the save
    // only once the device has answered.
    EXPECT_TRUE(Device(doc).WaitingForAck());
    EXPECT_EQ(Sent("C09"), std::vector<std::string>{"SAVENV2"});
    Settle();
    EXPECT_EQ(view.Take(), std::vector<std::string>{"SAVENV=2"});
    doc->RestoreFromNV(1);
    Clock().Advance(5);
    // Only the first line is compared, because a recall is followed by the queries that read the
    // settings back.
    EXPECT_EQ(Sent("C09").front(), "RESTNV1");
    Settle();
    EXPECT_EQ(view.Take().front(), "RESTNV=1");

    // Offline the document's settings become the preset's text, whatever the online state did to the
    // commands: 61 lines, the same a replay takes back.
    Store(doc).SetControlValue("Online", vb::Variant(false));
    Settle();
    bridge->TakeSent();
    Store(doc).SetDeviceValue("Input3Mute", vb::Variant(true));
    Store(doc).SetDeviceValue("Input5RefAssign", vb::Variant("B"));
    doc->SaveToNV(2);
    const auto lines = vb::Split(vb::CStr(Value(doc, "Preset2Contents")), "\r");
    // Each of the 61 lines ends with CR, so the split yields one more, empty, part.
    ASSERT_EQ(lines.size(), 62u);
    EXPECT_EQ(lines[0], "SETUP0");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "MUTEI31"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "REFASGN5B"), lines.end());

    // Only the first line is a setting. Obeyed as a device reply, "RESTNV1" would announce a
    // recall, "SWVER9" would change the version and "ERROR#002" would reach the view; the checks
    // below rule out all three.
    Store(doc).SetDeviceValue("Preset1Contents", vb::Variant("MUTEI41\rRESTNV1\rSWVER9\rERROR#002\r"));
    const std::string version = Text(doc, "Version");
    doc->RestoreFromNV(1);
    EXPECT_EQ(Text(doc, "Input4Mute"), "True");
    // The device value follows too, so a replayed line counts as a reported value and not as a
    // user's change waiting to be sent.
    EXPECT_EQ(vb::CStr(Store(doc).Store()->GetAttribute("Input4Mute")->DeviceValue()), "True");
    EXPECT_EQ(Text(doc, "Version"), version);
    EXPECT_EQ(view.Take(), std::vector<std::string>{});
    const auto before = Dq3612Values(doc);
    // Preset 0 was given no text here, and restoring from it must leave the document's values
    // alone instead of resetting them.
    doc->RestoreFromNV(0);
    EXPECT_EQ(Dq3612Values(doc), before);
    Settle();
    EXPECT_EQ(Sent("C09"), std::vector<std::string>{});
}

// CR ends a command. Passed on unchanged, this one value would become two commands, the second a
// factory reset; the CR goes out as a space instead.
TEST_F(Dq3612CodecTest, TextValuesWithLineEndsStayOneLine) {
    auto doc = Attach<CDQ3612>("CDQ3612", "C09");
    Store(doc).SetControlValue("RemoteSignalMeter", vb::Variant(std::string("A\rC09RESETF")));
    Settle();
    EXPECT_EQ(Sent("C09"), std::vector<std::string>{"SELECTRA C09RESETF"});
    EXPECT_TRUE(mixer->Recalled().empty());
    EXPECT_EQ(link->Counters().ByWord().count("RESETF"), 0u);
}

} // namespace
} // namespace mwtest

namespace mwtest {
namespace {

// The lines are handed straight to the document. The two settings are kept, each with a CR, while
// "SWVER1.02" and "RESTNV1" are dropped: a recall in the text would be replayed with it, and one
// acted on here would start a read-back.
TEST_F(Dq3612CodecTest, WhileCapturingARepliesGoIntoThePresetTextAndChangeNothing) {
    auto doc = Attach<CDQ3612>("CDQ3612", "C09");
    doc->SetCaptureReplies(true);
    for (const char* line : {"MUTEI31", "SWVER1.02", "RESTNV1", "GAINI3-4"}) doc->HandleMessage("C09", line);
    EXPECT_EQ(doc->CapturedReplies(), "MUTEI31\rGAINI3-4\r");
    EXPECT_EQ(Text(doc, "Input3Mute"), "False");
    EXPECT_EQ(Text(doc, "Input3Gain"), "0");
    EXPECT_EQ(view.Take(), std::vector<std::string>{});
    doc->SetCaptureReplies(false);
    // Runs after the capture is off, so that a read-back merely put off until then would show in
    // the sent lines.
    Settle();
    EXPECT_EQ(Sent("C09"), std::vector<std::string>{});
}

// Building the text walks the same attributes as a transfer, but it must not take the cancel as
// its own: all 61 lines are there, the document stays online and no progress is reported.
TEST_F(Dq3612CodecTest, TheSettingsTextIsAPlainWalkThatLeavesAPendingCancelAlone) {
    auto doc = Attach<CDQ3612>("CDQ3612", "C09");
    chain->listen = {"AutoscanDeviceCount", "AutoscanDevicePosition", "AutoscanStatus", "AutoscanEnding"};
    chain->heard.clear();
    CAttribute& cancel = *GetApplication()->Store()->GetAttribute("AutoscanCancel");
    cancel.SetValue(vb::Variant(true));
    const std::string text = doc->SaveSettingsToString();
    // The attribute belongs to the application, not to this document, so it is put back as soon as
    // the call is over.
    cancel.SetValue(vb::Variant(false));
    EXPECT_EQ(vb::Split(text, "\r").size(), 62u);
    EXPECT_EQ(Text(doc, "Online"), "True");
    EXPECT_EQ(chain->heard, std::vector<std::string>{});
    Settle();
    EXPECT_EQ(Sent("C09"), std::vector<std::string>{});
}

} // namespace
} // namespace mwtest
