// The upload of all settings against the simulated device, on the virtual clock: the phases in their order,
// user presets, the three streams in their fast and their ordinary forms, refusals, the locks and their
// passwords, cancel and time-out, and what the simulator holds afterwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "CommandTestSupport.h"
#include "LogCapture.h"
#include "TransferFixture.h"
#include "app/CApplication.h"
#include "app/Global.h"
#include "comm/FProgress.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "pages/FPassword.h"
#include "platform/system/Prompts.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/TextBox.h"

namespace mwtest {
namespace {

const std::string kCrLf = "\r\n";

// The fixture places a recording hook between the document's outgoing chain and the simulated
// link. Each line is stored with the phase the document was in at that moment, then passed on, so
// a test can check what was sent, under which phase, and what the simulator holds at the end. The
// clock moves only when a test advances it, so an upload makes no progress between those calls.
class Upload : public TransferFixture {
protected:
    // Phase is the name read when the line leaves through the chain, not when the command was
    // queued.
    struct Outgoing {
        std::string Phase;
        std::string Text;
    };

    // The base SetUp has to run first, because the hook uses the chain and link. Lines that are
    // empty or hold only carriage returns are passed on but not recorded, so they don't appear in
    // the expected lists. A line is recorded before it is written, so the phase is read before the
    // simulator sees it.
    void SetUp() override {
        TransferFixture::SetUp();
        chain->onSend = [this](const TestChain::Line& line) {
            if (!line.Text.empty() && line.Text.find_first_not_of('\r') != std::string::npos)
                sent.push_back({watched ? watched->CommandSequencePhase() : std::string(), line.Text});
            link->Write(line.Wire() + "\r");
        };
    }

    // The fixture keeps only a plain pointer for reading the phase. The caller's shared_ptr owns
    // the document and has to outlive any sending through the default hook.
    std::shared_ptr<TestModelDocument> Document(Model model = Model::DQ5790) {
        auto doc = MakeTableDocument(model);
        watched = doc.get();
        return doc;
    }

    // Starts the upload and runs the clock until it ends and every command sent after it is answered.
    void RunUpload(TestModelDocument& doc, platform::Milliseconds limitMs = 600000) {
        watched = &doc;
        doc.StartCommandSequence("UploadAttributes");
        RunOn(doc, limitMs);
    }
    void RunOn(TestModelDocument& doc, platform::Milliseconds limitMs = 600000) {
        // The limit is virtual time: 600000 ms in steps of 50 gives at most 12000 steps. The loop
        // also ends quietly when the limit is reached, so a test learns that the upload finished
        // from `done` or the phase, not from this call returning.
        const platform::Milliseconds until = Clock().Now() + limitMs;
        while (doc.CommandSequenceRunning() && Clock().Now() < until) Clock().Advance(50);
        // Commands can still be queued when the sequence stops, such as the closing lines after a
        // cancel. Without this the checks on the simulator would run too early.
        Settle(doc);
    }

    Lines Texts() const {
        Lines out;
        for (const auto& s : sent) out.push_back(s.Text);
        return out;
    }
    // Lines keep their sending order, so the result can be compared with a whole expected stream.
    // A phase that sent nothing gives an empty list, the same as a phase that was not reached.
    Lines In(const std::string& phase) const {
        Lines out;
        for (const auto& s : sent)
            if (s.Phase == phase) out.push_back(s.Text);
        return out;
    }
    // The phases in which lines went out, each once, in order.
    Lines Phases() const {
        Lines out;
        // Only neighbouring repeats are merged: A, A, B, A gives A, B, A, so a return to an
        // earlier phase shows up as a second entry. A phase that sent no line is missing from the
        // result.
        for (const auto& s : sent)
            if (out.empty() || out.back() != s.Phase) out.push_back(s.Phase);
        return out;
    }
    bool SentLine(const std::string& text) const {
        const Lines all = Texts();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    static bool Begins(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }
    // Counts beginnings, not whole lines. "UMACROS" also counts "UMACROS5", so callers that mean
    // one number end the prefix with its comma: "ULABELAI1," does not match "ULABELAI10,".
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const auto& s : sent) n += Begins(s.Text, prefix) ? 1 : 0;
        return n;
    }

    // The document's settings text replayed into a fresh document, read back at the key.
    std::string ValueIn(Model model, const std::string& text, const std::string& key) {
        auto reference = MakeTableDocument(model, "F97");
        // The reference document is taken offline before the text is restored, because it serves
        // only to interpret the text and has no part in the upload under test.
        reference->SetOnline(false);
        reference->RestoreSettingsFromString(text);
        // The value is copied into a string before the document is destroyed.
        const std::string value = vb::CStr(reference->GetValue(key));
        reference->Destroy();
        return value;
    }

    // Starts an upload of a document whose preset 20 holds input 3 at -12 against its own -20, and runs the
    // clock (the link paced) until the preset's settings are going out.
    void StopInsidePreset20(TestModelDocument& doc) {
        Store(doc, "Input3Gain", vb::Integer(-12));
        // The preset text is a snapshot of all settings, so it has to be taken while the gain is
        // -12. The next line then gives the document its own -20, and from there the gain alone
        // shows whose settings are loaded.
        Store(doc, "Preset20Contents", doc.SaveSettingsToString());
        Store(doc, "Input3Gain", vb::Integer(-20));
        link->SetPacing(true);
        watched = &doc;
        doc.StartCommandSequence("UploadAttributes");
        // Steps of 10 ms catch the phase soon after it begins. The loop also ends at the time
        // limit, so callers assert the phase afterwards.
        const platform::Milliseconds until = Clock().Now() + 600000;
        while (doc.CommandSequencePhase() != "WritePreset20" && Clock().Now() < until) Clock().Advance(10);
        // A further 200 ms moves the upload from the start of the preset into its settings, so
        // that a cancel finds it half done.
        Clock().Advance(200);
    }

    // What the simulator holds against the document, by the values' texts (a value from a defaults file and
    // the same value read from the device may differ in type only).
    Lines TextDifferencesFromSim(TestModelDocument& doc, devsim::Dq57xxDevice& device, Model model) {
        Lines out;
        for (const std::string& difference : DifferencesFromSim(doc, device, model)) {
            // A difference reads like "Gain: 5 against 5". Here the colon is at 4 and " against "
            // at 7, so the left value is one character from 6 (7 - 4 - 2) and the right one starts
            // at 16 (7 + 9, the length of " against "). Equal texts are dropped; a line lacking
            // either mark is kept, so an unexpected format still fails the test.
            const std::size_t colon = difference.find(": ");
            const std::size_t against = difference.find(" against ");
            if (colon != std::string::npos && against != std::string::npos &&
                difference.substr(colon + 2, against - colon - 2) == difference.substr(against + 9))
                continue;
            out.push_back(difference);
        }
        return out;
    }

    // Grows over the whole test. Tests that upload more than once clear it between runs, or the
    // earlier lines would count again.
    std::vector<Outgoing> sent;
    TestModelDocument* watched = nullptr;
};

// The password box answered by a test: "Ok" with a password, or "Cancel"; every box shown is recorded.
class PasswordAnswers {
public:
    struct Shown {
        std::string Caption, Prompt;
    };
    // Answers are used up in order, one for each box. The hook is active for the lifetime of this
    // object, so it has to be created before the upload and kept in scope until the upload ends.
    explicit PasswordAnswers(std::vector<std::pair<std::string, std::string>> answers)
        : mAnswers(std::move(answers)), mHook([this](platform::Form& form) { Answer(form); }) {}

    std::vector<Shown> shown;

private:
    void Answer(platform::Form& form) {
        // Any other modal form fails the test by name. The assertion returns only from this
        // handler, not from the test that started the upload.
        auto* box = dynamic_cast<FPassword*>(&form);
        ASSERT_TRUE(box) << form.Name();
        // The box is recorded before the check for a remaining answer, so an unexpected box still
        // appears in `shown`. Answers left unused raise nothing here; tests notice a missing box
        // by comparing `shown`.
        shown.push_back({box->Caption(), box->Text()});
        ASSERT_LT(mNext, mAnswers.size()) << "unexpected password box " << box->Caption();
        const auto& [button, password] = mAnswers[mNext++];
        // The password has to be in the text box before the button is clicked. Any button name
        // other than "Ok" counts as cancel.
        box->tbPassword->SetText(password);
        (button == "Ok" ? box->cmdOk : box->cmdCancel)->Click();
    }

    std::vector<std::pair<std::string, std::string>> mAnswers;
    std::size_t mNext = 0;
    // Declared last so that the answers and the index are ready before the hook can call in, and
    // so that it is removed first on destruction.
    platform::ScopedModalHook mHook;
};

// --- The phases ---

TEST_F(Upload, WithoutPresetsEveryPhaseRunsInOrderAndTheSimulatorEndsHoldingTheDocument) {
    auto& device = AddSim(devsim::Model::DQ5790, 3);
    auto doc = Document();
    Store(*doc, "Input3Gain", vb::Integer(-20));
    Store(*doc, "Input3Label", std::string("Lectern"));
    Store(*doc, "Output2Mute", vb::Variant(true));
    // The carriage return separates macro lines, so this text is expected on the device as two
    // lines, while Macro 200 holds one.
    Store(*doc, "Macro5Contents", std::string("GAINI1-10\rMUTEI11"));
    Store(*doc, "Macro200Contents", std::string("MUTEO21"));
    Store(*doc, "LogicInput2Activated", std::string("MUTEI11"));
    Store(*doc, "LogicGroup3Value31Command", std::string("PRESETX16"));
    const std::int32_t count = static_cast<std::int32_t>(doc->Store()->Attributes().size());
    RunUpload(*doc);

    // One entry, and it is true: the end of the upload was reported once, and as a success.
    EXPECT_EQ(done, std::vector<bool>{true});
    EXPECT_EQ(doc->CommandSequencePhase(), "Stopped");
    // PrepareToUpload6 is not in the list because no line went out under that name. The list shows
    // sending phases only.
    EXPECT_EQ(Phases(), (Lines{"PrepareToUpload1", "PrepareToUpload2", "PrepareToUpload3", "PrepareToUpload4",
                               "PrepareToUpload5", "PrepareToUpload7", "WriteSettings48", "WriteLabels",
                               "WriteMacros", "WriteLogic", "FinishUpload"}));
    const Lines all = Texts();
    // The next check takes the first six lines by iterator and a later one the last line, so a
    // shorter list has to stop the test here.
    ASSERT_GE(all.size(), 7u);
    // The order matters: the lock is asked about before automatic writes are turned off with
    // NVAUTOW0, and both come before any setting. NVAUTOW1 turns them on again as the very last
    // line.
    EXPECT_EQ(Lines(all.begin(), all.begin() + 6),
              (Lines{"BLAUTO0", "GATEEN0", "CGATEEN0", "SWVER?", "NVLOCK?", "NVAUTOW0"}));
    EXPECT_EQ(all.back(), "NVAUTOW1");
    EXPECT_EQ(In("FinishUpload"), Lines{"NVAUTOW1"});
    EXPECT_EQ(doc->Transfer().UploadUnits, 4);
    EXPECT_EQ(doc->Transfer().UnitsDone, 4);

    const Lines notes = TakeNotes();
    ASSERT_FALSE(notes.empty());
    // The factor 4.0 equals the upload units checked above. With 500 attributes the first note
    // would be 4 * 500 / 10 = 200, and the progress still has to end at 100.
    EXPECT_EQ(notes.front(), "AutoscanDeviceCount=" + vb::CStr(vb::Variant(4.0 * count / 10.0)));
    EXPECT_EQ(notes.back(), "AutoscanDeviceCount=100");
    EXPECT_EQ(lastPosition, "100");
    EXPECT_EQ(TakeBoxes(), Lines{});

    // Compared by text, because values loaded from defaults and values read back can differ in
    // type while meaning the same.
    EXPECT_EQ(TextDifferencesFromSim(*doc, device, Model::DQ5790), Lines{});
    EXPECT_EQ(device.Get("LIA2,"), "MUTEI11");
    EXPECT_EQ(device.Get("LIN3,31,"), "PRESETX16");
    EXPECT_EQ(device.Macro(5), (Lines{"GAINI1-10", "MUTEI11"}));
    EXPECT_EQ(device.Get("NVAUTOW"), "1");
}

TEST_F(Upload, TheGateSwitchesGoOnlyToModelsWithNumberedMicInputs) {
    const struct {
        Model Doc;
        devsim::Model Sim;
        bool Gates;
    } cases[] = {{Model::DQ5790, devsim::Model::DQ5790, true}, {Model::DQ5705, devsim::Model::DQ5705, false}};
    // Each case gets a new simulator, an empty record and its own document, so a gate line sent
    // for the first model cannot satisfy or spoil the check for the second.
    for (const auto& c : cases) {
        NewSim();
        sent.clear();
        AddSim(c.Sim, 3);
        auto doc = Document(c.Doc);
        RunUpload(*doc);
        EXPECT_TRUE(SentLine("BLAUTO0")) << doc->FriendlyName();
        EXPECT_EQ(SentLine("GATEEN0"), c.Gates) << doc->FriendlyName();
        EXPECT_EQ(SentLine("CGATEEN0"), c.Gates) << doc->FriendlyName();
        EXPECT_EQ(Texts().back(), "NVAUTOW1") << doc->FriendlyName();
        doc->Destroy();
    }
}

// --- User presets ---

TEST_F(Upload, EveryStoredPresetIsWrittenAndStoredWhileTheDocumentShowsItThenItsOwnSettingsReturn) {
    auto& device = AddSim(devsim::Model::DQ5790, 3);
    auto doc = Document();
    // Each preset's text as the document keeps it: its settings, made on the document itself.
    Store(*doc, "Input3Gain", vb::Integer(-12));
    // Both preset texts are snapshots of the document at a different gain, taken before it gets
    // its own value. With -12, -6 and -20 all distinct, a gain seen later belongs to exactly one
    // of the three sets.
    const std::string preset16 = doc->SaveSettingsToString();
    Store(*doc, "Input3Gain", vb::Integer(-6));
    const std::string preset20 = doc->SaveSettingsToString();
    Store(*doc, "Input3Gain", vb::Integer(-20));
    Store(*doc, "Preset16Contents", preset16);
    Store(*doc, "Preset20Contents", preset20);

    std::vector<std::pair<std::string, std::string>> shown;  // phase, the document's gain while it sends
    // Replaces the fixture's hook in order to record the document's gain at the moment of sending.
    // It captures a plain pointer, so the hook does not share ownership of the document.
    chain->onSend = [this, &shown, doc = doc.get()](const TestChain::Line& line) {
        if (line.Text.find_first_not_of('\r') != std::string::npos) {
            sent.push_back({doc->CommandSequencePhase(), line.Text});
            shown.emplace_back(doc->CommandSequencePhase(), vb::CStr(doc->GetValue("Input3Gain")));
        }
        link->Write(line.Wire() + "\r");
    };
    RunUpload(*doc);

    EXPECT_EQ(Phases(), (Lines{"PrepareToUpload1", "PrepareToUpload2", "PrepareToUpload3", "PrepareToUpload4",
                               "PrepareToUpload5", "PrepareToUpload7", "WritePreset16", "SavePreset16",
                               "WritePreset20", "SavePreset20", "WriteSettings48", "WriteLabels", "WriteMacros",
                               "WriteLogic", "FinishUpload"}));
    EXPECT_EQ(In("SavePreset16"), Lines{"PRESETW16"});
    EXPECT_EQ(In("SavePreset20"), Lines{"PRESETW20"});
    // Six units: the four of an upload without presets plus one for each of the two stored
    // presets.
    EXPECT_EQ(doc->Transfer().UploadUnits, 6);
    for (const auto& [phase, gain] : shown) {
        // The write and save phases of a preset both end in its name, so one test covers them.
        // Phases with no expectation compare the gain with itself and pass, so only the preset
        // phases and WriteSettings48 are really checked.
        const std::string expected = phase.ends_with("Preset16") ? "-12"
                                     : phase.ends_with("Preset20") ? "-6"
                                     : phase == "WriteSettings48"   ? "-20"
                                                                    : gain;
        EXPECT_EQ(gain, expected) << phase;
    }
    // The parser read each "PRESETW" after the step had moved on: the stored contents stay what was written.
    EXPECT_EQ(vb::CStr(doc->GetValue("Preset16Contents")), preset16);
    EXPECT_EQ(vb::CStr(doc->GetValue("Preset20Contents")), preset20);
    // The device keeps a preset as lines, so they are replayed into a fresh document and the gain
    // is read there. This checks what was stored, not just that the store command was sent.
    EXPECT_EQ(ValueIn(Model::DQ5790, PresetText(device.Preset(16)), "Input3Gain"), "-12");
    EXPECT_EQ(ValueIn(Model::DQ5790, PresetText(device.Preset(20)), "Input3Gain"), "-6");
    EXPECT_EQ(device.Get("GAINI3"), "-20");
    EXPECT_EQ(vb::CStr(doc->GetValue("Input3Gain")), "-20");
}

// The device being written tells its live mute before the presets go: a preset whose mute differs from it is
// stored with its own and the live one put back. A device that refuses the question, or sends another line
// first, does not end the upload.
struct MuteQuestionCase {
    // Arrange adds its failure rule to the link before the upload starts. An empty function leaves
    // the simulator to answer normally.
    const char* Name;
    std::function<void(devsim::SimLink&)> Arrange;
    const char* PresetMute;  // what preset 16 holds on the device afterwards
};

std::vector<MuteQuestionCase> MuteQuestionCases() {
    return {
        {"answered", [](devsim::SimLink&) {}, "0"},
        {"another line first",
         [](devsim::SimLink& l) {
             // The rule matches the question with its address in front and puts another line ahead
             // of the answer. The upload has to skip that line and still read the mute, so the
             // expected preset value equals that of the undisturbed case.
             auto rule = devsim::FailurePlan::ForLine("F03GMUTEO?", devsim::Failure::UnsolicitedBefore);
             rule.Text = "F03GATE*00000000";
             l.Failures().Add(rule);
         },
         "0"},
        // Measured against the document's mute, the preset is stored with the device's live one.
        {"refused",
         [](devsim::SimLink& l) {
             l.Failures().Add(devsim::FailurePlan::ForLine("F03GMUTEO?", devsim::Failure::Error, 2));
         },
         "1"},
    };
}

// The parameter is an index into MuteQuestionCases. The trace set in the test gives the case its
// readable name on failure.
class UploadMuteQuestion : public Upload, public ::testing::WithParamInterface<int> {};

TEST_P(UploadMuteQuestion, MeasuresThePresetsMuteAgainstTheLiveMuteTheDeviceTells) {
    const MuteQuestionCase c = MuteQuestionCases().at(static_cast<std::size_t>(GetParam()));
    SCOPED_TRACE(c.Name);
    auto& device = AddSim(devsim::Model::DQ5790, 3);
    // The live mute is the opposite of the document's, so the stored preset shows what the mute
    // was measured against. Against the device's 1, the preset's own 0 is written and stored. If
    // the question is refused, the document's 0 equals the preset's, and the live 1 ends up in the
    // preset.
    device.Set("GMUTEO", "1");
    auto doc = Document();
    Store(*doc, "Preset16Contents", doc->SaveSettingsToString());  // the outputs not muted
    c.Arrange(*link);
    RunUpload(*doc);
    EXPECT_EQ(Phases().back(), "FinishUpload");
    EXPECT_EQ(device.Get("GMUTEO"), "1") << "the live mute stays the device's";
    std::string stored;
    // "GMUTEO" has six characters, so "GMUTEO1" leaves "1". If the preset holds no such line the
    // text stays empty and the comparison below fails.
    for (const auto& line : device.Preset(16))
        if (line.rfind("GMUTEO", 0) == 0) stored = line.substr(6);
    EXPECT_EQ(stored, c.PresetMute);
    EXPECT_FALSE(vb::CBool(doc->GetValue("GlobalMute"))) << "the document keeps its own";
}

// The range excludes its upper end, so three cases run as 0, 1 and 2, and a case added to the
// table is run without a change here.
INSTANTIATE_TEST_SUITE_P(Answers, UploadMuteQuestion, ::testing::Range(0, static_cast<int>(MuteQuestionCases().size())));

// --- The label stream ---

TEST_F(Upload, LabelsGoAsTheirStreamCommandsWithTheTextUnchanged) {
    AddSim(devsim::Model::DQ5790, 3);
    auto doc = Document();
    Store(*doc, "Input3Label", std::string("Lectern"));
    // An empty label still has to go out, as a line ending right after the comma. Otherwise the
    // device would keep whatever label it had before.
    Store(*doc, "Input4Label", std::string(""));
    // A comma inside the label must survive: only the first comma separates the command from the
    // text.
    Store(*doc, "Input5Label", std::string("Desk, left"));
    RunUpload(*doc);
    const Lines labels = In("WriteLabels");
    ASSERT_GE(labels.size(), 2u);
    EXPECT_EQ(labels.front(), "ULABELS");
    EXPECT_EQ(labels.back(), "ULABELW");
    for (const char* line : {"ULABELAI3,Lectern", "ULABELAI4,", "ULABELAI5,Desk, left"})
        EXPECT_NE(std::find(labels.begin(), labels.end(), line), labels.end()) << line;
    // One line of each kind is checked, with the comma closing the number so that 1 is not
    // mistaken for 10 or 16. A count of exactly 1 catches a label that is sent twice as well as
    // one left out.
    for (const char* command : {"ULABELAPB0,", "ULABELAZM2,", "ULABELAG0,", "ULABELAP16,", "ULABELAM0,",
                                "ULABELAM255,", "ULABELALI1,", "ULABELALO1,", "ULABELAO1,", "ULABELAW,",
                                "ULABELASG,", "ULABELAR1,"})
        EXPECT_EQ(Count(command), 1) << command;
    for (const auto& label : labels) {
        // Preset labels start at 16, as checked above; no label line may go out for presets 0 to
        // 15.
        for (int n = 0; n < 16; ++n) EXPECT_FALSE(Begins(label, "ULABELAP" + std::to_string(n) + ",")) << label;
        EXPECT_EQ(label.find("Halvin"), std::string::npos) << "the device label is no stream label";
    }
}

TEST_F(Upload, TheLabelStreamTakesOneCallPerLabelAndThreeMore) {
    struct Case {
        Model Doc;
        const char* Expected;
    };
    for (const Case c : {Case{Model::DQ5746e, "ULABELAOL,"}, Case{Model::DQ5746e, "ULABELAW,"},
                         Case{Model::DQ5790, "ULABELAI1,"}}) {
        // This document runs without a simulator: its sends are only collected, and the test calls
        // the upload step by step itself.
        auto doc = MakeDocument(c.Doc, "", TestModelDocument::ModelSettingsTable);
        doc->sends.clear();
        std::int32_t step = 1;
        // Starts at 1 because the final call, the one returning false, ends the loop without being
        // counted in its body.
        int calls = 1;
        // Nothing answers: each command waits behind the first, and the calls run as the sequence would.
        while (doc->UploadLabels("", "", "", "UploadAttributes", step, false, true, 0)) {
            ++step;
            ++calls;
        }
        const auto sends = doc->TakeSends();
        ASSERT_GE(sends.size(), 3u);
        EXPECT_EQ(sends.front().Command, "ULABELS");
        EXPECT_EQ(sends.back().Command, "ULABELW");
        // The opening and closing commands are taken off and three calls added: 102 sends mean 100
        // labels and 103 calls. A change in how many steps the stream takes breaks this count.
        EXPECT_EQ(static_cast<int>(sends.size()) - 2 + 3, calls) << doc->FriendlyName();
        EXPECT_TRUE(std::any_of(sends.begin(), sends.end(), [&](const auto& s) { return s.Command == c.Expected; }))
            << c.Expected;
        // Each command of the stream has to wait for its acknowledgement, and none may be marked
        // to stay queued.
        for (const auto& s : sends) EXPECT_TRUE(!s.KeepQueued && s.WaitForAck) << s.Command;
        doc->Destroy();
    }
}

// --- Macros and logic ---

TEST_F(Upload, MacrosGoAsOneStreamAndTheirLinesAsTheOrdinaryMacroCommandSplitsThem) {
    // An empty set of macros still opens and closes the stream. A carriage return at the very end
    // yields an empty last line, "UMACROA5,", while a carriage return with a line feed counts as
    // one break and adds no empty line.
    const struct {
        std::string Contents;
        Lines Stream;
    } cases[] = {
        {"", {"UMACS", "UMACW"}},
        {"GAINI1-10\rMUTEI11", {"UMACS", "UMACROS5", "UMACROA5,GAINI1-10", "UMACROA5,MUTEI11", "UMACROW5", "UMACW"}},
        {"MUTEI11\r", {"UMACS", "UMACROS5", "UMACROA5,MUTEI11", "UMACROA5,", "UMACROW5", "UMACW"}},
        {"GAINI1-10\r\nMUTEI11", {"UMACS", "UMACROS5", "UMACROA5,GAINI1-10", "UMACROA5,MUTEI11", "UMACROW5", "UMACW"}},
    };
    for (const auto& c : cases) {
        NewSim();
        sent.clear();
        AddSim(devsim::Model::DQ5790, 3);
        auto doc = Document();
        Store(*doc, "Macro5Contents", c.Contents);
        RunUpload(*doc);
        EXPECT_EQ(In("WriteMacros"), c.Stream) << Printable(c.Contents);
        if (!c.Contents.empty()) {
            // The ordinary command sends the same lines.
            doc->sends.clear();
            // Sends the same contents by the ordinary route on the same document, so the two ways
            // of splitting are compared directly and not only with the table.
            doc->SendAttribute("Macro5Contents", vb::Variant(), false);
            Lines ordinary;
            for (const auto& s : doc->TakeSends())
                if (s.Command == "MACROA5,") ordinary.push_back("UMACROA5," + s.Parameter);
            Lines fast;
            for (const auto& line : c.Stream)
                if (Begins(line, "UMACROA5,")) fast.push_back(line);
            EXPECT_EQ(ordinary, fast) << Printable(c.Contents);
            // The ordinary send has left commands under way; they are answered before the document
            // is destroyed.
            Settle(*doc);
        }
        doc->Destroy();
    }
}

TEST_F(Upload, EmptyLogicSendsThePolaritiesAndGroupSelectionsAndAGroupCommandCarriesBothNumbers) {
    AddSim(devsim::Model::DQ5790, 3);
    auto doc = Document();
    RunUpload(*doc);
    const Lines logic = In("WriteLogic");
    // Eight lines: the opening, the LIP and LOP lines, four more, and the closing. The lines are
    // indexed below, so a different count has to stop the test here.
    ASSERT_EQ(logic.size(), 8u) << testing::PrintToString(logic);
    EXPECT_EQ(logic.front(), "ULOGICS");
    EXPECT_TRUE(Begins(logic[1], "LIP"));
    // Three letters and one character for each of 24 inputs make 27. The LOP line has 20 outputs
    // and so 23 characters.
    EXPECT_EQ(logic[1].size(), 3u + 24u);
    EXPECT_TRUE(Begins(logic[2], "LOP"));
    EXPECT_EQ(logic[2].size(), 3u + 20u);
    EXPECT_EQ(logic.back(), "ULOGICW");

    sent.clear();
    Store(*doc, "LogicGroup3Value31Command", std::string("PRESETX16"));
    Store(*doc, "LogicInput24Held", std::string("MUTEI11"));
    Store(*doc, "LogicOutput20Deactivated", std::string("I1G"));
    RunUpload(*doc);
    const Lines second = In("WriteLogic");
    for (const char* line : {"ULIN3,31,PRESETX16", "ULIH24,MUTEI11", "ULOD20,I1G"})
        EXPECT_NE(std::find(second.begin(), second.end(), line), second.end()) << line;
    // The eight lines of empty logic plus one for each of the three commands stored above.
    // Commands that are empty add no line.
    EXPECT_EQ(second.size(), 11u);
}

TEST_F(Upload, OlderFirmwareGetsTheOrdinaryMacroAndLogicCommandsAfterThePBusQuestion) {
    // The question asks whether to cancel, so Yes stops the upload and No lets it go on.
    const struct {
        int Answer;
        bool GoesOn;
    } cases[] = {{platform::vbYes, false}, {platform::vbNo, true}};
    for (const auto& c : cases) {
        NewSim();
        sent.clear();
        auto& device = AddSim(devsim::Model::DQ5790, 3, "1.99.0.20");
        auto doc = Document();
        Store(*doc, "Macro5Contents", std::string("MUTEI11"));
        Store(*doc, "LogicInput2Activated", std::string("MUTEI11"));
        // The answer has to be registered before the upload starts, because the box opens while
        // the clock is being run.
        Prompter().ExpectMsgBox("does not support the P-Bus", c.Answer);
        RunUpload(*doc);
        EXPECT_EQ(TakeBoxes(), Lines{"P-Bus not supported|The device at F03 does not support the P-Bus." + kCrLf +
                                     "Would you like to cancel this upload and update your firmware?"});
        EXPECT_EQ(done, std::vector<bool>{c.GoesOn}) << "an upload stopped at the question is no success";
        // `done` belongs to the fixture and not to the case, so it is emptied for the next round
        // to find a single entry again.
        done.clear();
        if (!c.GoesOn) {
            // The upload stops right after the version question. NVAUTOW0 has not been sent yet,
            // so there are no automatic writes to turn back on.
            EXPECT_EQ(Texts(), (Lines{"BLAUTO0", "GATEEN0", "CGATEEN0", "SWVER?"}));
            doc->Destroy();
            continue;
        }
        for (const char* word : {"UMACS", "UMACROS", "UMACROA", "UMACROW", "UMACW", "ULOGICS", "ULOGICW", "ULIA"})
            EXPECT_EQ(Count(word), 0) << word;
        // The ordinary form opens and closes each macro but has no pair around all of them, so no
        // UMACS or UMACW may appear.
        EXPECT_EQ(In("WriteMacros"), (Lines{"MACROS5", "MACROA5,MUTEI11", "MACROW5"}));
        EXPECT_TRUE(SentLine("LIA2,MUTEI11"));
        EXPECT_EQ(device.Macro(5), Lines{"MUTEI11"});
        EXPECT_EQ(device.Get("LIA2,"), "MUTEI11");
        EXPECT_EQ(Texts().back(), "NVAUTOW1");
        doc->Destroy();
    }
}

// --- Refusals ---

TEST_F(Upload, ARefusedItemCostsThatItemAloneAndEveryStreamIsClosed) {
    const struct {
        const char* Refused;  // the line the simulator refuses
        const char* Next;     // the beginning of a line that must still go out after it
    } cases[] = {
        {"UMACROS5", "UMACROS6"},
        {"ULABELAI3,Lectern", "ULABELAI4,"},
        {"ULIA2,MUTEI11", "ULIA3,MUTEI12"},
    };
    for (const auto& c : cases) {
        NewSim();
        sent.clear();
        auto& device = AddSim(devsim::Model::DQ5790, 3);
        // The rule names the complete line with its address. Refusing "F03UMACROS5" therefore
        // leaves the opening lines of macros 6 and 7 untouched.
        link->Failures().Add(devsim::FailurePlan::ForLine(std::string("F03") + c.Refused, devsim::Failure::Error, 2));
        auto doc = Document();
        Store(*doc, "Input3Label", std::string("Lectern"));
        for (int m = 5; m <= 7; ++m) Store(*doc, "Macro" + std::to_string(m) + "Contents", std::string("MUTEI11"));
        Store(*doc, "LogicInput2Activated", std::string("MUTEI11"));
        Store(*doc, "LogicInput3Activated", std::string("MUTEI12"));
        LogCapture log;
        RunUpload(*doc);
        EXPECT_TRUE(SentLine(c.Refused)) << c.Refused;
        EXPECT_EQ(Count(c.Next), 1) << c.Refused;
        // A stream left open would affect whatever follows, so every closing line is required
        // whichever item was refused.
        for (const char* end : {"ULABELW", "UMACW", "ULOGICW", "NVAUTOW1"}) EXPECT_TRUE(SentLine(end)) << c.Refused;
        EXPECT_EQ(Texts().back(), "NVAUTOW1") << c.Refused;
        if (std::string(c.Refused) == "UMACROS5") {
            // With its opening refused, macro 5 stays empty on the device, and its contents must
            // not spill into macros 6 and 7, which arrive whole. The log names the macro that was
            // lost.
            EXPECT_TRUE(device.Macro(5).empty());
            EXPECT_EQ(device.Macro(6), Lines{"MUTEI11"});
            EXPECT_EQ(device.Macro(7), Lines{"MUTEI11"});
            EXPECT_NE(log.Text().find("Macro 5 refused"), std::string::npos) << log.Text();
        }
        doc->Destroy();
    }
}

// --- Locks and passwords ---

TEST_F(Upload, LocksAreOpenedWithTheRightPasswordsAndPutBackAfterwards) {
    // Each case sets the lock and password on the device against those in the document, lists the
    // answers for the boxes, and states which boxes appear and how the device ends.
    struct Case {
        const char* Name;
        bool SimNVLocked;
        std::string SimNVPassword;
        bool DocNVLock;
        std::string DocNVPassword;
        bool SimFrontLocked;
        std::string SimFrontPassword;
        std::string DocFrontPassword;
        std::vector<std::pair<std::string, std::string>> Answers;
        std::vector<std::string> Boxes;  // caption|prompt
        bool Completes;
        // The document's passwords are the device's after an upload ("New password will be set after
        // upload"): the settings walk sends them while the locks are open.
        std::string EndNVLock, EndNVPassword, EndFrontLock, EndFrontPassword;
    };
    const std::string prompt = "Enter current password below. New password will be set after upload.";
    // A box the upload gives no prompt of its own keeps the box's own text.
    const std::string boxText = "Please enter the password in the box below.  New password will be set after upload.";
    // In the wrong-password case the document holds "old" and the device "nv1". The box asks for
    // the current one, "nv1" opens the lock, and the device ends locked with "old". On cancel
    // nothing was opened, so "nv1" stays.
    const Case cases[] = {
        {"locked, no stored password", true, "nv1", true, "", false, "", "", {{"Ok", "nv1"}},
         {"Enter Current NV Password|" + prompt}, true, "1", "nv1", "0", ""},
        {"locked, stored password", true, "nv1", true, "nv1", false, "", "", {}, {}, true, "1", "nv1", "0", ""},
        {"locked, wrong stored password", true, "nv1", true, "old", false, "", "", {{"Ok", "nv1"}},
         {"Enter NV Password|" + boxText}, true, "1", "old", "0", ""},
        {"locked, dialog cancelled", true, "nv1", true, "", false, "", "", {{"Cancel", ""}},
         {"Enter Current NV Password|" + prompt}, false, "1", "nv1", "0", ""},
        {"document unlocked, device locked", true, "nv1", false, "nv1", false, "", "", {}, {}, true, "0", "nv1", "0",
         ""},
        {"front panel locked", false, "", false, "", true, "fp1", "fp1", {}, {}, true, "0", "", "1", "fp1"},
        {"front panel, wrong password", false, "", false, "", true, "fp1", "old", {{"Ok", "fp1"}},
         {"Enter Front Panel Password|" + prompt}, true, "0", "", "1", "old"},
    };
    for (const Case& c : cases) {
        NewSim();
        sent.clear();
        auto& device = AddSim(devsim::Model::DQ5790, 3);
        device.Set("NVPSWD", c.SimNVPassword);
        device.Set("FPPSWD", c.SimFrontPassword);
        device.Set("FPLOCK", c.SimFrontLocked ? "1" : "0");
        device.Set("NVLOCK", c.SimNVLocked ? "1" : "0");
        auto doc = Document();
        Store(*doc, "NVLock", vb::Variant(c.DocNVLock));
        Store(*doc, "NVPassword", c.DocNVPassword);
        Store(*doc, "FrontLock", vb::Variant(c.SimFrontLocked));
        Store(*doc, "FrontPassword", c.DocFrontPassword);
        Store(*doc, "Input3Gain", vb::Integer(-20));
        std::vector<std::string> boxes;
        {
            // The inner block limits the answers to this one upload. Their hook is gone before the
            // next case, and `shown` has to be read before the block ends.
            PasswordAnswers answers(c.Answers);
            RunUpload(*doc);
            for (const auto& s : answers.shown) boxes.push_back(s.Caption + "|" + s.Prompt);
        }
        EXPECT_EQ(boxes, c.Boxes) << c.Name;
        EXPECT_EQ(done, std::vector<bool>{c.Completes}) << c.Name << ": the chain hears whether the upload is whole";
        done.clear();
        // Compares two truth values: the gain must reach the device when the upload completes, and
        // must not when it was cancelled. The document likewise stays online only after a complete
        // upload.
        EXPECT_EQ(device.Get("GAINI3") == "-20", c.Completes) << c.Name;
        EXPECT_EQ(doc->Online(), c.Completes) << c.Name;
        EXPECT_EQ(device.Get("NVLOCK"), c.EndNVLock) << c.Name;
        EXPECT_EQ(device.Get("NVPSWD"), c.EndNVPassword) << c.Name;
        EXPECT_EQ(device.Get("FPLOCK"), c.EndFrontLock) << c.Name;
        EXPECT_EQ(device.Get("FPPSWD"), c.EndFrontPassword) << c.Name;
        // The front panel lock is asked about only if the document holds a front panel password.
        EXPECT_EQ(SentLine("FPLOCK?"), !c.DocFrontPassword.empty()) << c.Name;
        if (std::string(c.Name) == "document unlocked, device locked") {
            const Lines five = In("PrepareToUpload5");
            // The device is locked but the document wants it open. After the question the lock is
            // set once more without a password and then opened with "nv1"; it ends at 0 because
            // the document's own lock is off.
            EXPECT_EQ(five, (Lines{"NVLOCK?", "NVLOCK1", "NVLOCK0,nv1"})) << c.Name;
        }
        doc->Destroy();
    }
}

// A lock's answer cut short on the way ("NVLOCK" without its 0 or 1) tells nothing of the lock: it is asked
// again, and the upload goes on whole, instead of stopping half-way without a word.
TEST_F(Upload, ALocksAnswerCutShortIsAskedAgain) {
    for (const char* lock : {"NVLOCK", "FPLOCK"}) {
        SCOPED_TRACE(lock);
        NewSim();
        sent.clear();
        done.clear();
        auto& device = AddSim(devsim::Model::DQ5790, 3);
        // Nine characters are the address and the word, "F03" and "NVLOCK" or "FPLOCK", so the
        // digit after them is lost. The rule applies to the first match only, so the repeated
        // question gets a whole answer.
        link->Failures().Add(devsim::FailurePlan::ForWord(lock, devsim::Failure::CutAfter, 9) | devsim::First(1));
        auto doc = Document();
        // Without a front panel password the FPLOCK question would not be sent, and the second
        // round would have no answer to cut.
        Store(*doc, "FrontPassword", std::string("1234"));
        Store(*doc, "Input3Gain", vb::Integer(-20));
        RunUpload(*doc);
        EXPECT_EQ(done, std::vector<bool>{true});
        EXPECT_EQ(Count(std::string(lock) + "?"), 2);
        EXPECT_EQ(Texts().back(), "NVAUTOW1");
        EXPECT_EQ(TakeBoxes(), Lines{});
        EXPECT_EQ(device.Get("GAINI3"), "-20");
        doc->Destroy();
    }
}

TEST_F(Upload, AnUploadWithoutAFrontPanelPasswordAfterOneThatOpenedThePanelRelocksNothing) {
    auto& device = AddSim(devsim::Model::DQ5790, 3);
    device.Set("FPPSWD", "fp1");
    device.Set("FPLOCK", "1");
    auto doc = Document();
    Store(*doc, "FrontLock", vb::Variant(true));
    Store(*doc, "FrontPassword", std::string("fp1"));
    // The first upload opens the panel and locks it again at the end. That makes the second one
    // meaningful: the memory of having opened the panel must not carry over to it.
    RunUpload(*doc);
    EXPECT_EQ(In("FinishUpload"), (Lines{"NVAUTOW1", "FPLOCK1"}));
    EXPECT_EQ(device.Get("FPLOCK"), "1");

    // The user clears the password, and opens the panel on the device.
    Store(*doc, "FrontPassword", std::string(""));
    Store(*doc, "FrontLock", vb::Variant(false));
    // The panel is now open on the device as well, so an FPLOCK1 left over from the first upload
    // would show in the final state and not only in the lines sent.
    device.Set("FPLOCK", "0");
    sent.clear();
    RunUpload(*doc);
    EXPECT_EQ(In("FinishUpload"), Lines{"NVAUTOW1"});
    EXPECT_EQ(device.Get("FPLOCK"), "0");
    // An empty password in the document does not clear the one on the device.
    EXPECT_EQ(device.Get("FPPSWD"), "fp1");
}

// --- Cancel and time-out ---

TEST_F(Upload, ACancelInAPresetPutsTheDocumentsOwnValuesBackAndTheDeviceAsItWas) {
    auto& device = AddSim(devsim::Model::DQ5790, 3);
    device.Set("NVPSWD", "nv1");
    device.Set("NVLOCK", "1");
    auto doc = Document();
    Store(*doc, "NVLock", vb::Variant(true));
    Store(*doc, "NVPassword", std::string("nv1"));
    // The progress window has to exist before the upload, because the cancel below is given
    // through it.
    doc->StartProgress(100, "Uploading");
    StopInsidePreset20(*doc);
    ASSERT_EQ(doc->CommandSequencePhase(), "WritePreset20");
    // The document must be showing the preset's gain at this point. Otherwise finding -20 after
    // the cancel would not prove that anything was put back.
    EXPECT_EQ(vb::CStr(doc->GetValue("Input3Gain")), "-12");
    ASSERT_TRUE(doc->ProgressWindow());
    LogCapture log;
    sent.clear();
    doc->ProgressWindow()->Cancel();
    // Checked before the clock moves again: the cancel stops the sequence at once, while the lines
    // that restore the device go out during the Settle that follows.
    EXPECT_FALSE(doc->CommandSequenceRunning());
    Settle(*doc);
    EXPECT_EQ(vb::CStr(doc->GetValue("Input3Gain")), "-20");
    EXPECT_TRUE(SentLine("NVAUTOW1"));
    EXPECT_EQ(device.Get("NVAUTOW"), "1");
    EXPECT_EQ(device.Get("NVLOCK"), "1");
    EXPECT_EQ(device.Get("NVPSWD"), "nv1");
    EXPECT_NE(log.Text().find("put back"), std::string::npos) << log.Text();
}

TEST_F(Upload, TheStatusWindowsCancelInAPresetTakesTheDocumentOfflineWithItsOwnValuesAndSendsNothingMore) {
    auto& device = AddSim(devsim::Model::DQ5790, 3);
    auto doc = Document();
    StopInsidePreset20(*doc);
    ASSERT_EQ(doc->CommandSequencePhase(), "WritePreset20");
    LogCapture log;
    sent.clear();
    TakeNotes();
    // This attribute belongs to the application, not to the document, so it outlives the upload.
    // It is set back to false after the run so that it does not cancel a later one.
    CAttribute& cancel = *GetApplication()->Store()->GetAttribute("AutoscanCancel");
    cancel.SetValue(vb::Variant(true));
    // Continues the sequence already running. RunUpload would start a new one.
    RunOn(*doc);
    cancel.SetValue(vb::Variant(false));
    EXPECT_FALSE(doc->CommandSequenceRunning());
    EXPECT_FALSE(doc->Online());
    EXPECT_EQ(vb::CStr(doc->GetValue("Input3Gain")), "-20");
    EXPECT_FALSE(SentLine("NVAUTOW1"));
    // Automatic writes stay off, as NVAUTOW0 left them: this cancel sends nothing more, unlike the
    // progress window's, which turns them on again.
    EXPECT_EQ(device.Get("NVAUTOW"), "0");
    const Lines notes = TakeNotes();
    EXPECT_NE(std::find(notes.begin(), notes.end(), "AutoscanEnding=True"), notes.end());
    EXPECT_NE(log.Text().find("automatic writes and locks left as they were"), std::string::npos) << log.Text();
}

TEST_F(Upload, AbortAfterAStallLeavesTheDeviceAloneAndTheDocumentWithItsOwnValues) {
    auto& device = AddSim(devsim::Model::DQ5790, 3);
    auto doc = Document();
    Store(*doc, "Input3Gain", vb::Integer(-12));
    Store(*doc, "Preset16Contents", doc->SaveSettingsToString());
    Store(*doc, "Input3Gain", vb::Integer(-20));
    // The device goes silent once the preset's first setting reaches it.
    bool silent = false;
    // The flag is set before the test that guards the write, so the first line of WritePreset16 is
    // recorded but already gets no answer. It stays set, so anything sent later is lost too.
    // Earlier phases are answered normally.
    chain->onSend = [&](const TestChain::Line& line) {
        if (line.Text.find_first_not_of('\r') != std::string::npos) sent.push_back({doc->CommandSequencePhase(), line.Text});
        if (doc->CommandSequencePhase() == "WritePreset16") silent = true;
        if (!silent) link->Write(line.Wire() + "\r");
    };
    Prompter().ExpectMsgBox("No response from device.", platform::vbAbort);
    LogCapture log;
    RunUpload(*doc);
    // Only the number of reports is checked: the end must be announced exactly once, even after an
    // abort.
    EXPECT_EQ(done.size(), 1u);
    EXPECT_EQ(doc->CommandSequencePhase(), "Stopped");
    EXPECT_EQ(vb::CStr(doc->GetValue("Input3Gain")), "-20");
    EXPECT_FALSE(SentLine("NVAUTOW1"));
    EXPECT_EQ(device.Get("NVAUTOW"), "0");
    EXPECT_NE(log.Text().find("automatic writes and locks left as they were"), std::string::npos) << log.Text();
}

// --- What reaches the log and the wire ---

TEST_F(Upload, NoLogLineHoldsAPasswordAndALabelStaysOneLine) {
    auto& device = AddSim(devsim::Model::DQ5790, 3);
    device.Set("NVPSWD", "secretnv");
    device.Set("NVLOCK", "1");
    device.Set("FPPSWD", "secretfp");
    device.Set("FPLOCK", "1");
    auto doc = Document();
    Store(*doc, "NVLock", vb::Variant(true));
    Store(*doc, "FrontLock", vb::Variant(true));
    Store(*doc, "FrontPassword", std::string("secretfp"));
    // Sent unchanged, the carriage return would end the label command and put "***NVINIT" on the
    // wire as a command of its own. It has to arrive as a space inside the one label.
    Store(*doc, "Input3Label", std::string("x\r***NVINIT"));
    Store(*doc, "Macro5Contents", std::string("MUTEI11\r\nMUTEI10"));
    LogCapture log;
    // Sets every bit but the sign, so that the search for passwords covers as much log output as
    // the level can let through.
    SetLogLevel(0x7FFFFFFF);
    {
        // The document holds no NV password, so one is typed into the box. The other comes from
        // the document, so both ways a password can enter the upload are covered.
        PasswordAnswers answers({std::pair<std::string, std::string>("Ok", "secretnv")});
        RunUpload(*doc);
    }
    const std::string text = log.Text();
    EXPECT_EQ(text.find("secretnv"), std::string::npos) << text;
    EXPECT_EQ(text.find("secretfp"), std::string::npos) << text;
    EXPECT_TRUE(SentLine("ULABELAI3,x ***NVINIT"));
    EXPECT_EQ(device.Get("LABELI3,"), "x ***NVINIT");
    EXPECT_EQ(Count("***"), 0);
    EXPECT_EQ(In("WriteMacros"), (Lines{"UMACS", "UMACROS5", "UMACROA5,MUTEI11", "UMACROA5,MUTEI10", "UMACROW5",
                                       "UMACW"}));
    // Macro text may contain line feeds, but no recorded line may carry one to the device.
    for (const auto& s : sent) EXPECT_EQ(s.Text.find('\n'), std::string::npos) << Printable(s.Text);
    EXPECT_EQ(device.Get("NVLOCK"), "1");
    EXPECT_EQ(device.Get("FPLOCK"), "1");
}

TEST_F(Upload, ARefusedUnlockOutsideAnUploadShowsItsCommandWithoutThePassword) {
    auto& device = AddSim(devsim::Model::DQ5790, 3);
    device.Set("NVPSWD", "nv1");
    device.Set("NVLOCK", "1");
    auto doc = Document();
    Store(*doc, "NVLock", vb::Variant(true));
    Store(*doc, "NVPassword", std::string("wrongpw"));
    Lines errors;
    // Collects the document's error notices for the rest of the test. The subscription ends with
    // this scoped object, which is declared after the list it fills and so goes first.
    vb::Event<const DocumentRef&, const std::string&, const vb::Variant&>::Scoped listen(
        line->factory->DocumentNotify, [&](const DocumentRef&, const std::string& name, const vb::Variant& value) {
            if (name == "DeviceError") errors.push_back(vb::CStr(value));
        });
    LogCapture log;
    SetLogLevel(0x7FFFFFFF);
    // Changes the lock as a single control, outside an upload. The stored password, which is the
    // wrong one, is used for the unlock command that the device refuses.
    doc->SetControlValue("NVLock", vb::Variant(false));
    Settle(*doc);
    ASSERT_EQ(errors.size(), 1u);
    // The notice has to name the refused command so that a user can tell what failed, yet neither
    // it nor the log may contain the password that was sent along.
    EXPECT_NE(errors[0].find("NVLOCK"), std::string::npos) << errors[0];
    EXPECT_EQ(errors[0].find("wrongpw"), std::string::npos) << errors[0];
    EXPECT_EQ(log.Text().find("wrongpw"), std::string::npos) << log.Text();
    EXPECT_EQ(device.Get("NVLOCK"), "1");
}

} // namespace
} // namespace mwtest
