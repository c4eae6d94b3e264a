// The DQ3612's transfer of all settings with its four presets, against the simulated DQ3612 at C09 whose
// live settings and presets all differ: the download with and without presets, the compare, the uploads,
// and the ways a transfer ends early.

#include <gtest/gtest.h>

#include <map>

#include "OlderModelFixture.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "platform/runtime/Strings.h"

namespace mwtest {
namespace {

// Each test begins with the document attached but offline and with the record of sent lines and
// notes empty, so the lists compared later belong to the transfer alone.
class Dq3612TransferTest : public OlderModelFixture {
protected:
    // The base class goes first, since mixer, bridge and chain are used right after it. The change
    // to offline is settled before the sent lines and notes are dropped, or its traffic would be
    // counted with the transfer.
    void SetUp() override {
        OlderModelFixture::SetUp();
        mixer->LoadProfile();
        doc = Attach<CDQ3612>("CDQ3612", "C09");
        Store(doc).SetControlValue("Online", vb::Variant(false));
        Settle();
        bridge->TakeSent();
        chain->listen = {"AutoscanDeviceCount", "AutoscanDevicePosition", "AutoscanStatus", "AutoscanEnding"};
        chain->heard.clear();
    }
    // Lets go of this reference before the base class ends, so that it does not keep the document
    // alive beyond the rest of the fixture.
    void TearDown() override {
        doc.reset();
        OlderModelFixture::TearDown();
    }

    // Reply lines that give a document the values of the device's live settings or of one of its presets.
    std::string LiveText() const {
        // Key and value are joined just as the device replies, so "GAINI3" holding "17" becomes
        // "GAINI317" and a CR. The version is left out because it is no setting.
        std::string text;
        for (const auto& key : mixer->Keys())
            if (key != "SWVER") text += key + mixer->Get(key) + "\r";
        return text;
    }
    // Walks the live keys and skips those the preset does not hold; the count() check comes before
    // at(), which throws for an absent key.
    std::string PresetText(int p) const {
        std::string text;
        for (const auto& key : mixer->Keys())
            if (mixer->Preset(p).count(key)) text += key + mixer->Preset(p).at(key) + "\r";
        return text;
    }
    // The settings (hardware attributes but the version) in which two documents differ, as
    // "key: a against b"; the ones a preset does not hold are left out when presetOnly.
    static std::vector<std::string> Differences(const DocumentRef& a, const DocumentRef& b, bool presetOnly = false) {
        // Walks the attributes of a and looks each up by name in b, so both documents must be of
        // the same model. An empty result means they agree.
        std::vector<std::string> out;
        for (const auto& attribute : a->AttributeStore()->Store()->Attributes()) {
            const std::string& name = attribute->Name();
            // The PresetNContents texts are skipped as well; tests that care about them load the
            // text into a document and compare that.
            if (!attribute->Hardware() || name == "Version" || vb::Left(name, 6) == "Preset") continue;
            // These three are not part of a preset. A captured text does have lines for them, so
            // comparing them with the preset itself would report differences that mean nothing.
            if (presetOnly && (name == "Setup" || name == "ACKMode" || name == "ErrorReporting")) continue;
            const std::string mine = vb::CStr(attribute->Value());
            const std::string theirs = vb::CStr(b->AttributeStore()->GetValue(name));
            if (mine != theirs) out.push_back(name + ": " + mine + " against " + theirs);
        }
        return out;
    }
    // A fresh document that holds what the text gives.
    DocumentRef Holding(const std::string& text) {
        // The text goes through the document's own replay, so comparisons are made between
        // attribute values; the order of lines or the way a number is written plays no part.
        auto fresh = Make("CDQ3612");
        Device(fresh).RestoreSettingsFromString(text);
        return fresh;
    }
    // A snapshot for before and after a transfer. It leaves out the attributes that start the
    // transfer or change in its course, but includes the preset texts, so damage to those shows
    // too.
    std::vector<std::string> Values() const {
        std::vector<std::string> out;
        for (const auto& a : Store(doc).Store()->Attributes())
            if (a->Name() != "Online" && a->Name() != "Offline" && a->Name() != "Synchronize" &&
                a->Name() != "SynchronizeDirection" && a->Name() != "Version")
                out.push_back(a->Name() + "=" + vb::CStr(a->Value()));
        return out;
    }
    // The "=" is part of the prefix, so a longer name that begins the same does not match:
    // "AutoscanDeviceCount=87" gives "87". The values stay in the order in which they were heard.
    std::vector<std::string> Notes(const std::string& name) const {
        std::vector<std::string> out;
        for (const auto& note : chain->heard)
            if (note.rfind(name + "=", 0) == 0) out.push_back(note.substr(name.size() + 1));
        return out;
    }

    std::shared_ptr<CDQ3612> doc;
};

TEST_F(Dq3612TransferTest, DownloadWithoutPresetsReadsTheLiveSettingsOnly) {
    // The answer has to be lined up before the transfer starts, because the question comes up
    // while it runs.
    Prompter().ExpectMsgBox("Download DQ3612 presets?", platform::vbNo);
    Synchronise(doc, "Download");
    EXPECT_EQ(Prompter().History().back().Title, "Downloading " + doc->InstanceName() + " at C09");
    const auto queries = Sent("C09");
    ASSERT_EQ(queries.size(), 62u);
    // In table order: the version, then every setting that has a query.
    std::vector<std::string> expected = {"SWVER?"};
    // The expected queries are derived from the attribute table, so a setting added there is
    // expected here as well. An attribute without a command leaves the string empty and is passed
    // over. The version is queried by its own word and therefore stands in the list from the
    // start.
    for (const auto& a : Store(doc).Store()->Attributes()) {
        std::string command, parameter;
        Device(doc).GenerateCommandAndParameter(a->Name(), command, parameter);
        if (!command.empty()) expected.push_back(command + "?");
    }
    EXPECT_EQ(queries, expected);
    EXPECT_EQ(Notes("AutoscanDeviceCount"), std::vector<std::string>{"87"});
    const auto positions = Notes("AutoscanDevicePosition");
    // One position for each of the 62 queries, then the final one that equals the count.
    ASSERT_EQ(positions.size(), 63u);
    int step = 0;
    // The last position has no query of its own and is left out. Writing i + 1 < size() avoids the
    // wrap-around that size() - 1 would give on an empty list.
    for (std::size_t i = 0; i + 1 < positions.size(); ++i) {
        const int position = std::stoi(positions[i]);
        // Positions rise but may jump, since attributes without a query take up a place in the
        // table and are skipped.
        EXPECT_GT(position, step);
        step = position;
        std::string command, parameter;
        // Positions count from 1 and the table from 0, so position 1 is element 0.
        const auto& name = Store(doc).Store()->Attributes()[static_cast<std::size_t>(position - 1)]->Name();
        Device(doc).GenerateCommandAndParameter(name, command, parameter);
        EXPECT_EQ((name == "Version" ? "SWVER" : command) + "?", queries[i]);
    }
    EXPECT_EQ(positions.back(), "87");
    EXPECT_EQ(Notes("AutoscanStatus").front(), "Downloading DQ3612 at C09 on Comm #1");
    for (int p = 0; p < 4; ++p) EXPECT_EQ(Text(doc, "Preset" + std::to_string(p) + "Contents"), "");
    EXPECT_EQ(Differences(doc, Holding(LiveText())), std::vector<std::string>{});
    EXPECT_TRUE(mixer->Recalled().empty());
    EXPECT_EQ(chain->sequencesDone, std::vector<bool>{true});
}

// Reading a preset means recalling it, which overwrites the device's live settings. The document
// therefore reads the live settings first, captures each preset's replies as text, and writes the
// live settings back at the end.
TEST_F(Dq3612TransferTest, DownloadWithPresetsKeepsEachPresetInItsTextAndTheDeviceLive) {
    const std::string live = LiveText();
    Prompter().ExpectMsgBox("Download DQ3612 presets?", platform::vbYes);
    Synchronise(doc, "Download");
    const auto sent = Sent("C09");
    // Five passes of 62 queries (live and four presets), four recalls and 61 commands that write
    // the live settings back: 310 + 4 + 61 = 375 lines.
    ASSERT_EQ(sent.size(), 5u * 62 + 4 + 61);
    for (int p = 0; p < 4; ++p) {
        // The live pass fills 0 to 61, and each preset takes a recall and 62 queries. For preset 2
        // this is 62 + 126 = 188: the recall is at 188, its queries at 189 to 250.
        const std::size_t at = 62 + static_cast<std::size_t>(p) * 63;
        EXPECT_EQ(sent[at], "RESTNV" + std::to_string(p));
        EXPECT_EQ(sent[at + 1], "SWVER?");
        EXPECT_EQ(sent[at + 62], "ERROR?");
    }
    EXPECT_EQ(mixer->Recalled(), (std::vector<int>{0, 1, 2, 3}));
    for (int p = 0; p < 4; ++p) {
        SCOPED_TRACE(p);
        const std::string text = Text(doc, "Preset" + std::to_string(p) + "Contents");
        EXPECT_EQ(vb::Split(text, "\r").size(), 62u);  // 61 lines, each ended by CR
        EXPECT_EQ(text.find("RESTNV"), std::string::npos);
        EXPECT_EQ(text.find("SWVER"), std::string::npos);
        EXPECT_EQ(Differences(Holding(text), Holding(PresetText(p)), true), std::vector<std::string>{});
    }
    // The document holds the live settings, and so does the device again.
    EXPECT_EQ(Differences(doc, Holding(live)), std::vector<std::string>{});
    // Holds only because of the write-back; after the last recall the device was playing preset 3.
    EXPECT_EQ(LiveText(), live);
    // Six times the 87 of a download without presets, in step with the six passes: live, four
    // presets and the write-back.
    EXPECT_EQ(Notes("AutoscanDeviceCount"), std::vector<std::string>{"522"});
    EXPECT_EQ(Notes("AutoscanDevicePosition").back(), "522");
    EXPECT_EQ(chain->sequencesDone, std::vector<bool>{true});
    EXPECT_FALSE(doc->CaptureReplies());
}

// The device is recalled through its presets as in a download and must end as it began, while the
// values read go into the compare values and leave the document's own alone.
TEST_F(Dq3612TransferTest, ACompareWithPresetsChangesNeitherTheDeviceNorTheDocument) {
    const std::string live = LiveText();
    const auto before = Values();
    Prompter().ExpectMsgBox("Download DQ3612 presets?", platform::vbYes);
    Synchronise(doc, "Compare");
    EXPECT_EQ(LiveText(), live);
    EXPECT_EQ(Values(), before);
    const auto reference = Holding(live);
    int different = 0;
    for (const auto& a : Store(doc).Store()->Attributes()) {
        if (!a->Hardware() || a->Name() == "Version" || vb::Left(a->Name(), 6) == "Preset") continue;
        EXPECT_EQ(vb::CStr(a->CompareValue()), vb::CStr(reference->AttributeStore()->GetValue(a->Name()))) << a->Name();
        // A bool adds 0 or 1, so this counts the settings found different.
        different += a->CompareDifferent();
    }
    // Keeps the checks above from passing emptily: if the profile matched the document, a compare
    // that read nothing could look right.
    EXPECT_GT(different, 50);
    EXPECT_EQ(Differences(Holding(vb::CStr(Store(doc).Store()->GetAttribute("Preset2Contents")->CompareValue())),
                          Holding(PresetText(2)), true),
              std::vector<std::string>{});
}

TEST_F(Dq3612TransferTest, ACompareWithoutPresetsFindsNoPresetDifferent) {
    // The texts give each preset something to lose: a compare that took an unread preset for an
    // empty one would report it as different.
    for (int p = 0; p < 4; ++p) Store(doc).SetDeviceValue("Preset" + std::to_string(p) + "Contents", vb::Variant("GAINI31\r"));
    // The qualified name calls IAttributeStore's own version directly, without virtual dispatch.
    Store(doc).IAttributeStore::ResetCompare();
    Prompter().ExpectMsgBox("Download DQ3612 presets?", platform::vbNo);
    Synchronise(doc, "Compare");
    for (int p = 0; p < 4; ++p) {
        const auto& preset = *Store(doc).Store()->GetAttribute("Preset" + std::to_string(p) + "Contents");
        EXPECT_FALSE(preset.CompareDifferent()) << p;
        EXPECT_EQ(vb::CStr(preset.Value()), "GAINI31\r") << p;
    }
    // Shows that the compare did take place and found the live settings different, so the result
    // for the presets is not just that of a transfer that never ran.
    EXPECT_TRUE(Store(doc).Store()->GetAttribute("Input3Gain")->CompareDifferent());
}

// A document without the presets' texts (a download that left them out) never read them: the device keeps
// its four presets, and only the live settings are written.
TEST_F(Dq3612TransferTest, UploadOfEmptyTextsLeavesTheDevicesPresetsAsTheyWere) {
    // Two values away from their defaults, one a number and one the text "*", to see that the
    // user's own settings arrive.
    Store(doc).SetControlValue("Input3Gain", vb::Integer(17));
    Store(doc).SetControlValue("RemoteSignalMeter", vb::Variant("*"));
    const auto before = Values();
    std::vector<std::map<std::string, std::string>> presets;
    // Copies taken before the upload, because the simulated device's presets are the very thing
    // that might change.
    for (int p = 0; p < 4; ++p) presets.push_back(mixer->Preset(p));
    Synchronise(doc, "Upload");
    const auto sent = Sent("C09");
    // One command for each setting. Nothing is queried and no preset is saved, so neither "SWVER?"
    // nor a SAVENV line adds to the 61.
    EXPECT_EQ(sent.size(), 61u);
    for (const auto& line : sent) EXPECT_NE(vb::Left(line, 6), "SAVENV") << line;
    EXPECT_EQ(Values(), before);
    EXPECT_EQ(mixer->Get("GAINI3"), "17");
    for (int p = 0; p < 4; ++p) EXPECT_EQ(mixer->Preset(p), presets[static_cast<std::size_t>(p)]) << p;
    EXPECT_EQ(Differences(doc, Holding(LiveText())), std::vector<std::string>{});
    // The count still covers the preset passes although they send nothing, and the position must
    // reach its end all the same.
    EXPECT_EQ(Notes("AutoscanDeviceCount"), std::vector<std::string>{"522"});
    EXPECT_EQ(Notes("AutoscanDevicePosition").back(), "522");
}

// To store a preset, its values pass through the live settings before they are saved, so the
// document and the device both have to be brought back to the document's own settings afterwards.
TEST_F(Dq3612TransferTest, UploadOfTextsLeavesThemInThePresetsAndTheDocumentAsItBegan) {
    // Each text differs in gain and in the input it mutes, so a mix-up of presets shows. For
    // preset 2 it is "GAINI33", "MUTEI31" and the recall line.
    for (int p = 0; p < 4; ++p)
        Store(doc).SetControlValue("Preset" + std::to_string(p) + "Contents",
                                   vb::Variant("GAINI3" + std::to_string(p + 1) + "\rMUTEI" + std::to_string(p + 1) + "1\rRESTNV3\r"));
    Store(doc).SetControlValue("Input3Gain", vb::Integer(9));
    const auto before = Values();
    Synchronise(doc, "Upload");
    EXPECT_EQ(Values(), before);
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(mixer->Preset(p).at("GAINI3"), std::to_string(p + 1)) << p;
        EXPECT_EQ(mixer->Preset(p).at("MUTEI" + std::to_string(p + 1)), "1") << p;
    }
    // The document's own 9 and not the 4 of the last preset: the live settings are written after
    // the presets.
    EXPECT_EQ(mixer->Get("GAINI3"), "9");
    EXPECT_EQ(Differences(doc, Holding(LiveText())), std::vector<std::string>{});
    // The stored recall in a text is no line of its settings: it recalled nothing on the device.
    EXPECT_TRUE(mixer->Recalled().empty());
    EXPECT_EQ(Notes("AutoscanDeviceCount"), std::vector<std::string>{"522"});
}

// The presets read from the device, one saved again on the device while online, then an upload: a compare
// with the presets right after finds nothing different.
TEST_F(Dq3612TransferTest, UploadThenCompareWithStoredPresetsFindsNothingDifferent) {
    Prompter().ExpectMsgBox("Download DQ3612 presets?", platform::vbYes);
    Synchronise(doc, "Download");
    for (int p = 0; p < 4; ++p) ASSERT_FALSE(Text(doc, "Preset" + std::to_string(p) + "Contents").empty()) << p;
    Store(doc).SetControlValue("Online", vb::Variant(true));
    Settle();
    // Picks a gain the device does not have already, so the save that follows stores a preset with
    // a real change in it.
    Store(doc).SetControlValue("Input3Gain", vb::Integer(mixer->Get("GAINI3") == "11" ? 12 : 11));
    Settle();
    doc->SaveToNV(2);
    Settle();
    Store(doc).SetControlValue("Online", vb::Variant(false));
    Settle();

    Synchronise(doc, "Upload");
    // Clears what earlier steps left in the compare state, so that differences found below come
    // from this compare.
    Store(doc).IAttributeStore::ResetCompare();
    Prompter().ExpectMsgBox("Download DQ3612 presets?", platform::vbYes);
    Synchronise(doc, "Compare");
    std::vector<std::string> different;
    for (const auto& a : Store(doc).Store()->Attributes())
        if (a->CompareDifferent() && a->Hardware()) different.push_back(a->Name());
    EXPECT_EQ(different, std::vector<std::string>{});
}

TEST_F(Dq3612TransferTest, SilenceInAPresetPassIsSentAgainThenAskedAndAbortEndsWithTheCaptureOff) {
    // The line is asked once in the live pass and again for each preset. Starting with the second
    // time lets the live pass through and brings the silence while preset 0 is read.
    link->Failures().Add(devsim::FailurePlan::ForLine("C09MUTEI3?", devsim::Failure::NoAnswer) | devsim::From(2));
    const std::string live = LiveText();
    Prompter().ExpectMsgBox("Download DQ3612 presets?", platform::vbYes);
    // Started by hand and not through Synchronise, because the clock has to stop in the middle of
    // the transfer.
    Store(doc).SetControlValue("SynchronizeDirection", vb::Variant("Download"));
    Store(doc).SetControlValue("Synchronize", vb::Variant(true));
    chain->SetControlValue("Online", vb::Variant(true));
    Store(doc).SetControlValue("Online", vb::Variant(true));
    Clock().Advance(100);
    // Makes sure that the silence falls in the preset pass; if the transfer were still in the live
    // pass, the checks on the capture below would prove nothing.
    ASSERT_TRUE(doc->CaptureReplies());
    ASSERT_EQ(doc->CommandSequencePhase(), "ReadSettings0");
    bridge->TakeSent();
    // Each re-send clears the device's line with a bare line end first.
    Clock().Advance(10000);
    EXPECT_EQ(Sent("C09"), (std::vector<std::string>{"", "MUTEI3?"}));
    Clock().Advance(10000);
    EXPECT_EQ(Sent("C09"), (std::vector<std::string>{"", "MUTEI3?"}));
    // Two re-sends have gone unanswered by now, so the next wait to run out puts the question to
    // the user. The answer must be ready before the clock moves.
    Prompter().ExpectMsgBox("No response from device.", platform::vbAbort);
    Clock().Advance(10000);
    EXPECT_FALSE(Device(doc).CommandSequenceRunning());
    Settle();
    EXPECT_EQ(Sent("C09"), std::vector<std::string>{});
    EXPECT_EQ(Notes("AutoscanEnding"), std::vector<std::string>{"True"});
    EXPECT_FALSE(doc->CaptureReplies());
    // The replies of the interrupted pass went into the capture, so the document still has the
    // live values from the first pass.
    EXPECT_EQ(Differences(doc, Holding(live)), std::vector<std::string>{});
    // Replies reach the document again: the device plays preset 0 since the recall, and says so.
    mixer->Play("GAINI3" + mixer->Get("GAINI3"));
    Settle();
    EXPECT_EQ(Text(doc, "Input3Gain"), mixer->Get("GAINI3"));
    EXPECT_EQ(chain->sequencesDone, std::vector<bool>{false});
}

TEST_F(Dq3612TransferTest, ACancelInAnUploadTakesTheDeviceOfflineWithTheDocumentsOwnValues) {
    Store(doc).SetControlValue("Preset1Contents", vb::Variant("GAINI328\rNCL12\r"));
    Store(doc).SetControlValue("Input3Gain", vb::Integer(4));
    const auto before = Values();
    // Holds the upload at the preset's second line: the answer takes 5000, so the clock at 1000
    // finds the transfer still writing preset 1.
    link->Failures().Add(devsim::FailurePlan::ForLine("C09NCL12", devsim::Failure::Late, 5000));
    Store(doc).SetControlValue("SynchronizeDirection", vb::Variant("Upload"));
    Store(doc).SetControlValue("Synchronize", vb::Variant(true));
    chain->SetControlValue("Online", vb::Variant(true));
    Store(doc).SetControlValue("Online", vb::Variant(true));
    Clock().Advance(1000);
    ASSERT_EQ(doc->CommandSequencePhase(), "WritePreset1");
    // The preset's values stand in the document while it is written.
    EXPECT_EQ(Text(doc, "Input3Gain"), "28");
    CAttribute& cancel = *GetApplication()->Store()->GetAttribute("AutoscanCancel");
    cancel.SetValue(vb::Variant(true));
    // Drops the lines sent before the cancel, so the empty list further down shows that none
    // followed it, not even when the late answer came in.
    bridge->TakeSent();
    Clock().Advance(5000);
    Settle();
    cancel.SetValue(vb::Variant(false));
    EXPECT_FALSE(Device(doc).CommandSequenceRunning());
    EXPECT_EQ(Text(doc, "Online"), "False");
    EXPECT_EQ(Sent("C09"), std::vector<std::string>{});
    EXPECT_EQ(Notes("AutoscanEnding"), std::vector<std::string>{"True"});
    // The interrupted write had put 28 into Input3Gain; the document must return to its own 4
    // although the upload never reached its end.
    EXPECT_EQ(Values(), before);
    EXPECT_EQ(chain->sequencesDone, std::vector<bool>{false});
}

TEST_F(Dq3612TransferTest, ACancelInAPresetReadLeavesTheCaptureOffAndTheLiveSettings) {
    // As the line is late only from its second time on, the live pass runs through and the delay
    // falls in the read of preset 0.
    link->Failures().Add(devsim::FailurePlan::ForLine("C09GAINI3?", devsim::Failure::Late, 5000) | devsim::From(2));
    const std::string live = LiveText();
    Prompter().ExpectMsgBox("Download DQ3612 presets?", platform::vbYes);
    Store(doc).SetControlValue("SynchronizeDirection", vb::Variant("Download"));
    Store(doc).SetControlValue("Synchronize", vb::Variant(true));
    chain->SetControlValue("Online", vb::Variant(true));
    Store(doc).SetControlValue("Online", vb::Variant(true));
    Clock().Advance(1000);
    ASSERT_EQ(doc->CommandSequencePhase(), "ReadSettings0");
    ASSERT_TRUE(doc->CaptureReplies());
    CAttribute& cancel = *GetApplication()->Store()->GetAttribute("AutoscanCancel");
    cancel.SetValue(vb::Variant(true));
    // Taken after the cancel is set and before the late answer arrives, so a query sent on that
    // answer would be noticed.
    bridge->TakeSent();
    Clock().Advance(5000);
    Settle();
    cancel.SetValue(vb::Variant(false));
    EXPECT_FALSE(Device(doc).CommandSequenceRunning());
    EXPECT_EQ(Text(doc, "Online"), "False");
    EXPECT_FALSE(doc->CaptureReplies());
    EXPECT_EQ(Sent("C09"), std::vector<std::string>{});
    EXPECT_EQ(Notes("AutoscanEnding"), std::vector<std::string>{"True"});
    // Neither the captured replies nor the late one may reach the attributes, so the values from
    // the live pass are still there.
    EXPECT_EQ(Differences(doc, Holding(live)), std::vector<std::string>{});
}

// An error reply during a capture is no setting: it goes to the view as usual, and the pass
// carries on with the next query.
TEST_F(Dq3612TransferTest, ARefusedQueryInAPresetPassStaysOutOfItsTextAndReachesTheViews) {
    link->Failures().Add(devsim::FailurePlan::ForLine("C09NCL5?", devsim::Failure::Error, 4) | devsim::From(2));
    Prompter().ExpectMsgBox("Download DQ3612 presets?", platform::vbYes);
    Synchronise(doc, "Download");
    for (int p = 0; p < 4; ++p) {
        const std::string text = Text(doc, "Preset" + std::to_string(p) + "Contents");
        // The refused query leaves 60 lines, and the CR after the last of them makes the 61st,
        // empty, part.
        EXPECT_EQ(vb::Split(text, "\r").size(), 61u) << p;
        EXPECT_EQ(text.find("ERROR#"), std::string::npos) << p;
        EXPECT_EQ(text.find("NCL5"), std::string::npos) << p;
    }
    const auto notes = view.Take();
    // One refusal for each preset; the live pass asked the same line first and got its answer.
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "ERROR#=4"), 4);
    EXPECT_EQ(Text(doc, "Input5NoiseCancelLevel"), mixer->Get("NCL5"));
}

TEST_F(Dq3612TransferTest, ARefusedQueryMovesThePassOnAndTheAttributeKeepsItsValue) {
    link->Failures().Add(devsim::FailurePlan::ForLine("C09GAINI3?", devsim::Failure::Error, 2));
    // A value other than the default, so that an attribute kept as it was can be told from one
    // that was reset.
    Store(doc).SetDeviceValue("Input3Gain", vb::Integer(6));
    Prompter().ExpectMsgBox("Download DQ3612 presets?", platform::vbNo);
    Synchronise(doc, "Download");
    const auto sent = Sent("C09");
    const auto at = std::find(sent.begin(), sent.end(), "GAINI3?");
    // Stops before the iterator is used, since reading past end() is undefined.
    ASSERT_NE(at, sent.end());
    // The next query follows at once: a refusal counts as an answer, so the line is not sent again
    // as it would be after silence, and the total stays at 62.
    EXPECT_EQ(*(at + 1), "NC3?");
    EXPECT_EQ(sent.size(), 62u);
    EXPECT_EQ(Text(doc, "Input3Gain"), "6");
    EXPECT_EQ(view.Take().back(), "ERROR#=2");
}

} // namespace
} // namespace mwtest
