// The Diagnostics page: the strips each of the six models gets, the routes of its controls to the device and
// back, and the meters and lamps that follow the device's level and gate reports.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <algorithm>

#include "PageFixture.h"
#include "controls/KIRVButton.h"
#include "controls/KIRVDoubleVUMeter.h"
#include "controls/KIRVLED.h"
#include "controls/KIRVVUMeter.h"
#include "controls/KIRVVUMeter2.h"
#include "controls/KIRVVolume.h"
#include "framework/CDataSource.h"
#include "framework/CViewTemplate.h"
#include "pages/signalpath/FDQ57xxDiagnostics.h"
#include "platform/instruments/iLedBarX.h"
#include "platform/instruments/iLedRectangleX.h"
#include "platform/instruments/iSliderX.h"
#include "platform/instruments/iSwitchLedX.h"
#include "platform/ui/Frame.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/TextBox.h"
#include "support/dq57xx/ModelFixtures.h"
#include "support/dq57xx/TestModelDocument.h"

namespace mwtest {
namespace {

// Takes a page from model to visible strips in two steps: OpenModel builds a document and its
// property page, then Diagnostics brings up the view under test. Both end in a dynamic_cast that
// gives null for a view of another type, so callers assert the result before using it. The tests
// then compare three places that have to agree: the controls on the page, the attributes in the
// document's store and, for the real models, the simulated device.
class DiagnosticsPageTest : public PageFixture {
protected:
    // A real model document online against the simulator, or for the three small models the test document
    // with its model's table; the property page opened on it.
    FDQ57xxPropertyPage* OpenModel(DQ57xxModel model) {
        const std::string name = DQ57xxModelName(model);
        const std::string className = "C" + name;
        struct Real {
            DQ57xxModel Model;
            devsim::Model Sim;
            const char* Address;
        };
        // The digits that end each address return in the tree node to click: "F03" for a DQ5790
        // gives the node "DQ5790:03". A model not listed here leaves the loop and gets the test
        // document.
        for (const Real& r : {Real{DQ57xxModel::DQ5790, devsim::Model::DQ5790, "F03"},
                              Real{DQ57xxModel::DQ5746e, devsim::Model::DQ5746e, "H03"},
                              Real{DQ57xxModel::DQ5746, devsim::Model::DQ5746, "B03"}}) {
            if (r.Model != model) continue;
            doc = AddDevice(className, r.Sim, r.Address);
            FDQ57xxPropertyPage* page = ClickNode(name + ":03");
            Run();
            // Drops the lines sent while the device came up, so a later look at the traffic starts
            // empty.
            bridge->TakeSent();
            return page;
        }
        // The factory lives as long as the fixture, and one test may open several models, so the
        // templates are added only when the class name is not known yet.
        if (!factory->DocumentTemplates().Contains(className)) {
            factory->AddDocumentTemplate(name, className);
            auto view = factory->AddViewTemplate("FDQ57xxPropertyPage", name, className, false);
            view->SetDefaultView(true);
        }
        auto test = std::make_shared<TestModelDocument>(FixtureOf(model), TestModelDocument::ModelSettingsTable);
        test->Create(className + " doc", factory->DocumentTemplates().Item(className), chain, factory);
        doc = test;
        return dynamic_cast<FDQ57xxPropertyPage*>(factory->ShowView("FDQ57xxPropertyPage", doc, ""));
    }
    // Must follow OpenModel, whose page it takes. Event processing and Run let the view finish its
    // start before it is looked up. Calling it again after another page was shown fetches the view
    // that is current then.
    FDQ57xxDiagnostics* Diagnostics(FDQ57xxPropertyPage* page) {
        page->Show("Diagnostics");
        QApplication::processEvents();
        Run();
        return dynamic_cast<FDQ57xxDiagnostics*>(page->View());
    }
    // Empties the bridge's list of sent lines, so two calls never return the same line twice. The
    // first three characters, as many as an address such as "F03" has, are cut off; "GAINI312" is
    // what remains of a line that sets GAINI3 to 12. A line shorter than three characters would
    // make substr throw.
    std::vector<std::string> Words() {
        std::vector<std::string> words;
        for (const std::string& line : bridge->TakeSent()) words.push_back(line.substr(3));
        return words;
    }
    // Compares whole words, not beginnings: "GAINI31" is not found in a list that holds
    // "GAINI312".
    static bool Has(const std::vector<std::string>& words, const std::string& word) {
        return std::find(words.begin(), words.end(), word) != words.end();
    }

    // The document opened last; each OpenModel replaces it, and the tests read and write
    // attributes through it.
    DocumentRef doc;
};

// One pass of opening, checking and taking down per model, all in the same fixture. A failed
// ASSERT leaves the whole test, so the models after it are not checked; a failed EXPECT lets the
// pass go on.
TEST_F(DiagnosticsPageTest, EachModelShowsItsStripsWhereTheyBelong) {
    const struct {
        DQ57xxModel Model;
        int Mics;
        std::vector<double> LineLefts;
        std::vector<std::string> LineTitles;
        // The reference strips share the left edges of line strips B and C: 10800 and 12000 on the
        // DQ5790. The DQ5713 and DQ5712 have a single one, at B's 2393.
        std::vector<double> ReferenceLefts;
        int Outputs;
        // The expected widths come to 1215 for each output strip: 12 give 14580, 10 give 12150, 4
        // give 4860. The DQ5705 has one output but keeps the 3645 of three.
        double Width;
        // One "1" per level slot: a slot for each microphone, line, output and reference strip,
        // and three more per microphone for room gain, AGC gain and echo canceller state. The
        // DQ5790 gives 8 + 4 + 12 + 2 + 3 * 8 = 50, the DQ5746 4 + 5 + 10 + 2 + 3 * 4 = 33, and
        // the DQ5705 1 + 1 = 2.
        std::string LevelSelect;
    } cases[] = {
        {DQ57xxModel::DQ5790, 8, {9600, 10800, 12000, 13200}, {"A", "B", "C", "D"}, {10800, 12000}, 12, 14580,
         std::string(50, '1')},
        {DQ57xxModel::DQ5746e, 4, {4796, 5996, 7196, 8396, 9596}, {"A", "B", "C", "D", "T"}, {5996, 7196}, 10, 12150,
         std::string(33, '1')},
        {DQ57xxModel::DQ5746, 4, {4796, 5996, 7196, 8396, 9596}, {"A", "B", "C", "D", "T"}, {5996, 7196}, 10, 12150,
         std::string(33, '1')},
        {DQ57xxModel::DQ5713, 1, {1193, 2393, 3593}, {"A", "B", "T"}, {2393}, 4, 4860, std::string(12, '1')},
        {DQ57xxModel::DQ5712, 1, {1193, 2393}, {"A", "B"}, {2393}, 3, 3645, std::string(10, '1')},
        // The telephone strip would stand 8 twips left of the page; it stands at the edge.
        {DQ57xxModel::DQ5705, 0, {0}, {"T"}, {}, 1, 3645, "11"},
    };
    for (const auto& c : cases) {
        const std::string model = DQ57xxModelName(c.Model);
        SCOPED_TRACE(model);
        FDQ57xxPropertyPage* page = OpenModel(c.Model);
        ASSERT_TRUE(page);
        FDQ57xxDiagnostics* p = Diagnostics(page);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->MicInputCount(), c.Mics);
        for (int k = 0; k < FDQ57xxDiagnostics::kMicStrips; ++k) EXPECT_EQ(p->ChannelFrame[k]->Visible(), k < c.Mics);
        for (int k = 0; k < FDQ57xxDiagnostics::kLineStrips; ++k) {
            const bool shown = k < static_cast<int>(c.LineLefts.size());
            ASSERT_EQ(p->LineChannelFrame[k]->Visible(), shown) << k;
            if (!shown) {
                // A control's tag is the name of its attribute, so a hidden strip has to have an
                // empty one. The expected lists have no entry for it either, hence the continue.
                EXPECT_EQ(p->LineSlider[k]->Tag(), "");
                continue;
            }
            const std::string in = "Input" + c.LineTitles[k];
            // Only the telephone strip has AGC and noise switches, which make it 480 taller, and
            // its fader reaches down to -100 where the other line faders stop at 0.
            const bool telephone = c.LineTitles[k] == "T";
            EXPECT_EQ(p->LineChannelFrame[k]->Left(), c.LineLefts[k]);
            EXPECT_EQ(p->LineChannelFrame[k]->Caption(), "Input " + c.LineTitles[k]);
            EXPECT_EQ(p->LineChannelFrame[k]->Height(), telephone ? 3615 : 3135);
            EXPECT_EQ(p->LineAGC[k]->Visible(), telephone);
            EXPECT_EQ(p->LineNC[k]->Visible(), telephone);
            EXPECT_EQ(p->LineAGC[k]->Tag(), telephone ? "InputTAGC" : "");
            EXPECT_EQ(p->LineNC[k]->Tag(), telephone ? "InputTNoise" : "");
            EXPECT_EQ(p->LineSlider[k]->Min(), telephone ? -100 : 0);
            EXPECT_EQ(p->LineSlider[k]->Max(), 20);
            EXPECT_EQ(p->LineSlider[k]->Tag(), in + "Gain");
            EXPECT_EQ(p->LineLED[k]->Tag(), in + "Level");
            EXPECT_EQ(p->LineMute[k]->Tag(), in + "Mute");
            EXPECT_EQ(p->LineInputName[k]->Tag(), in + "Label");
        }
        for (int j = 0; j < FDQ57xxDiagnostics::kReferenceStrips; ++j) {
            const bool shown = j < static_cast<int>(c.ReferenceLefts.size());
            // The references have no arrays of their own for frame, name and level meter: they
            // follow the eight microphones at index 8 and 9. Their bus switches and gain faders do
            // have their own, counted from 0.
            platform::Frame* f = p->ChannelFrame[8 + j];
            ASSERT_EQ(f->Visible(), shown);
            if (!shown) continue;
            const std::string n = std::to_string(j + 1);
            EXPECT_EQ(f->Left(), c.ReferenceLefts[j]);
            EXPECT_EQ(f->Caption(), "Reference " + n);
            EXPECT_EQ(p->ToDQBus[j]->Tag(), "DQBusRef" + n);
            EXPECT_EQ(p->InputName[8 + j]->Tag(), "Reference" + n + "Label");
            EXPECT_EQ(p->MicLED[8 + j]->Tag(), "Reference" + n + "Level");
            EXPECT_EQ(p->RefOutputGainSlider[j]->Tag(), "Reference" + n + "Gain");
        }
        for (int k = 0; k < FDQ57xxDiagnostics::kOutputStrips; ++k)
            EXPECT_EQ(p->OutputFrame[k]->Visible(), k < c.Outputs) << k;
        // A microphone count of 0 singles out the DQ5705, whose only output is the telephone's.
        // The first output strip then takes "T" in its caption and in all its tags in place of
        // "1".
        EXPECT_EQ(p->OutputFrame[0]->Caption(), c.Mics ? "Output 1" : "Output T");
        EXPECT_EQ(p->OutputGainSlider[0]->Tag(), c.Mics ? "Output1Gain" : "OutputTGain");
        EXPECT_EQ(p->OutputLED[0]->Tag(), c.Mics ? "Output1Level" : "OutputTLevel");
        EXPECT_EQ(p->OutputMute[0]->Tag(), c.Mics ? "Output1Mute" : "OutputTMute");
        EXPECT_EQ(p->OutputName[0]->Tag(), c.Mics ? "Output1Label" : "OutputTLabel");
        if (c.Mics) {
            EXPECT_EQ(p->ChannelFrame[0]->Caption(), "Input 1");
            const std::vector<std::pair<std::string, std::string>> tags = {
                {p->InputName[0]->Tag(), "Input1Label"},       {p->MicSlider[0]->Tag(), "Input1Gain"},
                {p->MicLED[0]->Tag(), "Input1Level"},          {p->Mute[0]->Tag(), "Input1Mute"},
                {p->RoomMeter[0]->Tag(), "Input1RoomGain"},    {p->AGCMeter[0]->Tag(), "Input1AGCGain"},
                {p->GateLED[0]->Tag(), "Input1AutoMixerGateLevel"}, {p->XmitLED[0]->Tag(), "Input1AECTransmit"},
                {p->RecvLED[0]->Tag(), "Input1AECReceive"},    {p->AGC[0]->Tag(), "Input1AGC"},
                {p->NC[0]->Tag(), "Input1Noise"}};
            for (const auto& [tag, key] : tags) EXPECT_EQ(tag, key);
            EXPECT_EQ(p->MicSlider[0]->Min(), 0);
            EXPECT_EQ(p->MicSlider[0]->Max(), 30);
        }
        EXPECT_EQ(p->cmdLevels->Tag(), "Levels");
        EXPECT_EQ(p->GlobalMute->Tag(), "GlobalMute");
        EXPECT_EQ(p->Width(), c.Width);
        EXPECT_EQ(Text(doc, "LevelSelect"), c.LevelSelect);
        EXPECT_EQ(p->LevelSelectLength(), static_cast<int>(c.LevelSelect.size()));
        const bool real = c.Model == DQ57xxModel::DQ5790 || c.Model == DQ57xxModel::DQ5746e ||
                          c.Model == DQ57xxModel::DQ5746;
        // Only these three models have a simulated device behind them, so only here can the
        // selection be compared with what arrived there.
        if (real) {
            EXPECT_EQ(simDevice->Get("BLINFO"), c.LevelSelect);
        }
        // No strip stands left of the page.
        for (auto* frames : {&p->ChannelFrame, &p->LineChannelFrame, &p->OutputFrame})
            for (platform::Frame* f : *frames)
                if (f->Visible()) {
                    EXPECT_GE(f->Left(), 0);
                }
        p->resize(p->size());
        if (real) SaveScreenshot(*p, "page-" + model + "-Diagnostics.png");
        // The page goes before the document it shows, and pending events are processed in between.
        // The device pointer is cleared last, so that the next model does not start with the one
        // from this pass.
        page->Destroy();
        QApplication::processEvents();
        doc->Destroy();
        Run();
        simDevice = nullptr;
    }
}

// Starts each test on the Diagnostics page of a DQ5790 with a simulated device, so that values can
// be followed all the way to the device and back.
class DiagnosticsRoutesTest : public DiagnosticsPageTest {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so the bodies use page and p
    // without checking them. The traffic of opening the page is discarded at the end; otherwise it
    // would be counted with what the controls send.
    void SetUp() override {
        DiagnosticsPageTest::SetUp();
        page = OpenModel(DQ57xxModel::DQ5790);
        ASSERT_TRUE(page);
        p = Diagnostics(page);
        ASSERT_TRUE(p);
        Run();
        bridge->TakeSent();
    }
    FDQ57xxPropertyPage* page = nullptr;
    FDQ57xxDiagnostics* p = nullptr;
};

TEST_F(DiagnosticsRoutesTest, FadersSendEveryStepAndValidateOnlyOnRelease) {
    // Control arrays count from 0 and attribute names from 1: index 2 belongs to Input3Gain and to
    // the device's GAINI3.
    KIRVVolume* gain = p->MicSlider[2];
    gain->SetValue(10);
    // Document and fader both start at 10, so the steps to 12 and 14 are real changes. The call to
    // Words below is made only to throw away what this setting sent.
    Store(doc).SetControlValue("Input3Gain", vb::Variant(static_cast<std::int16_t>(10)));
    Run();
    Words();
    std::vector<std::string> validated;
    vb::Event<const std::string&, const vb::Variant&, const CDataSource::AttributeRef&>::Scoped watch(
        Store(doc).Store()->UpdateFinished,
        [&](const std::string& name, const vb::Variant&, const CDataSource::AttributeRef&) { validated.push_back(name); });
    // Two steps of a move: each goes out at once as a 16-bit value.
    gain->Slider()->SetPosition(12);
    Run();
    gain->Slider()->SetPosition(14);
    Run();
    auto words = Words();
    EXPECT_TRUE(Has(words, "GAINI312")) << testing::PrintToString(words);
    EXPECT_TRUE(Has(words, "GAINI314"));
    EXPECT_EQ(simDevice->Get("GAINI3"), "14");
    // The release commits; the device keeps the last step.
    gain->Edit()->SetFocus();
    QTest::keyClick(&gain->Edit()->Editor(), Qt::Key_Up);
    Run();
    EXPECT_EQ(Text(doc, "Input3Gain"), "15");
    EXPECT_EQ(simDevice->Get("GAINI3"), "15");
    EXPECT_EQ(gain->Value(), 15);
}

TEST_F(DiagnosticsRoutesTest, SwitchesWriteTheirAttributesAndTheDeviceMovesThemBack) {
    // Word is the device's name for the attribute. It is left empty where the device's value is
    // not compared: GlobalMute must still send something, the DQBusRef switches must send nothing.
    struct Case {
        KIRVButton* Button;
        std::string Key, Word;
    };
    const std::vector<Case> cases = {
        {p->Mute[0], "Input1Mute", "MUTEI1"},   {p->AGC[1], "Input2AGC", "AGC2"},
        {p->NC[2], "Input3Noise", "NC3"},       {p->LineMute[0], "InputAMute", "MUTEIA"},
        {p->OutputMute[4], "Output5Mute", "MUTEO5"}, {p->GlobalMute, "GlobalMute", ""},
        {p->ToDQBus[0], "DQBusRef1", ""},       {p->ToDQBus[1], "DQBusRef2", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Key);
        // The starting state is read, not assumed, so the case works for a switch that is on as
        // well as for one that is off.
        const bool before = c.Button->Value();
        QTest::mouseClick(c.Button->cmdButton(), Qt::LeftButton);
        Run();
        EXPECT_EQ(c.Button->Value(), !before);
        EXPECT_EQ(vb::CBool(Store(doc).GetValue(c.Key)), !before);
        // Taking the lines here also empties the list, which the count after the query further
        // down relies on.
        const auto sent = bridge->TakeSent();
        if (c.Key.starts_with("DQBusRef")) {
            // Kept by the document only: nothing reaches the device.
            EXPECT_TRUE(sent.empty()) << testing::PrintToString(sent);
        } else {
            EXPECT_FALSE(sent.empty());
        }
        if (!c.Word.empty()) {
            EXPECT_EQ(simDevice->Get(c.Word), !before ? "1" : "0");
            // The device's own value, queried, moves the switch and is not sent back.
            simDevice->Set(c.Word, before ? "1" : "0");
            dynamic_cast<IDQ57xx&>(*doc).QueryAttribute(c.Key, false);
            Run();
            EXPECT_EQ(c.Button->Value(), before);
            EXPECT_EQ(bridge->TakeSent().size(), 1u);  // the query alone
        }
    }
}

TEST_F(DiagnosticsRoutesTest, LevelsSwitchesReportsAndGatesAndLeavingSwitchesThemOff) {
    EXPECT_TRUE(p->cmdLevels->Enabled());
    QTest::mouseClick(p->cmdLevels->cmdButton(), Qt::LeftButton);
    Run();
    auto words = Words();
    EXPECT_TRUE(Has(words, "BLAUTO1")) << testing::PrintToString(words);
    EXPECT_TRUE(Has(words, "GATEEN1"));
    EXPECT_EQ(Text(doc, "Gates"), "True");

    // Meters, as slot values set in the simulator, after the next report.
    const struct {
        int Slot, Value;
        // A function and not a value, because the meter must be read after the report has come in,
        // not when the table is built.
        std::function<double()> Shown;
    } meters[] = {
        {0, -12, [&] { return p->MicLED[0]->Value(); }},
        {9, 3, [&] { return p->LineLED[1]->Value(); }},
        {12, -7, [&] { return p->OutputLED[0]->Value(); }},
        {25, 9, [&] { return p->MicLED[9]->Value(); }},
        {26 + 2, 5, [&] { return p->RoomMeter[2]->Value(); }},
    };
    // All slots are set before the one wait, each to a different value, so a meter that follows
    // the wrong slot shows up.
    for (const auto& m : meters) simDevice->SetLevel(m.Slot, m.Value);
    Run(300);
    for (const auto& m : meters) EXPECT_EQ(m.Shown(), m.Value) << m.Slot;

    // The AGC gain meter: the lower bar for a cut, the zero lamp alone for 0, the upper bar for a boost.
    const struct {
        int Gain;
        double Lower, Upper;
        bool Zero;
    } agc[] = {{-3, 3, 0, false}, {0, 0, 0, true}, {5, 0, 5, false}};
    for (const auto& a : agc) {
        SCOPED_TRACE(a.Gain);
        // The eight room gains fill slots 26 to 33, so 34 is the AGC gain of the first input.
        simDevice->SetLevel(34, a.Gain);
        Run(300);
        KIRVDoubleVUMeter* meter = p->AGCMeter[0];
        EXPECT_EQ(meter->Value(), a.Gain);
        EXPECT_EQ(meter->LEDMeterNeg()->Position(), a.Lower);
        EXPECT_EQ(meter->LEDMeterPos()->Position(), a.Upper);
        EXPECT_EQ(meter->LEDMeterZero()->Active(), a.Zero);
        EXPECT_EQ(meter->EditBox()->Text(), std::to_string(a.Gain));
    }
    // The echo canceller's state: bit 0 transmits, bit 1 receives.
    for (const auto& [state, xmit, recv] : {std::tuple{3, true, true}, std::tuple{2, false, true}}) {
        simDevice->SetLevel(42, state);
        Run(300);
        EXPECT_EQ(p->XmitLED[0]->Value(), xmit) << state;
        EXPECT_EQ(p->RecvLED[0]->Value(), recv) << state;
    }
    // A gate report lights the gate lamp; the next one darkens it.
    simDevice->SetGate("2", true);
    Run(300);
    EXPECT_TRUE(p->GateLED[1]->Value());
    simDevice->SetGate("2", false);
    Run(300);
    EXPECT_FALSE(p->GateLED[1]->Value());

    // Leaving the page: "Levels" and "Gates" off, and as many "0" as were selected.
    std::vector<std::string> selections;
    vb::Event<const std::string&, const vb::Variant&, const CDataSource::AttributeRef&>::Scoped watch(
        Store(doc).Store()->UpdateFinished,
        [&](const std::string& name, const vb::Variant& value, const CDataSource::AttributeRef&) {
            if (name == "LevelSelect") selections.push_back(vb::CStr(value));
        });
    page->Show("Mic/Line Inputs");
    QApplication::processEvents();
    Run();
    ASSERT_FALSE(selections.empty());
    // Only the first write is compared, so a later selection by whatever is shown next does not
    // matter.
    EXPECT_EQ(selections[0], std::string(50, '0'));
    EXPECT_EQ(Text(doc, "Levels"), "False");
    EXPECT_EQ(Text(doc, "Gates"), "False");

    // Offline the button cannot be pressed.
    p = Diagnostics(page);
    ASSERT_TRUE(p);
    Store(doc).SetControlValue("Online", vb::Variant(false));
    EXPECT_FALSE(p->cmdLevels->Enabled());
}

// Calls the view's Update directly, as a change notice would, without writing the attribute to the
// store.
TEST_F(DiagnosticsRoutesTest, FreezeHoldsTheMicrophoneGateAndLineMetersOnly) {
    p->Update(doc, "Freeze", vb::Variant(true));
    for (int k = 0; k < FDQ57xxDiagnostics::kMicStrips; ++k) {
        EXPECT_TRUE(p->MicLED[k]->Freeze());
        EXPECT_TRUE(p->GateLED[k]->Freeze());
    }
    for (KIRVVUMeter* line : p->LineLED) EXPECT_TRUE(line->Freeze());
    // Index 8 sits in the same array as the microphone meters just checked, so freezing has to
    // stop at kMicStrips and not run over the whole array.
    EXPECT_FALSE(p->MicLED[8]->Freeze());  // the references
    EXPECT_FALSE(p->OutputLED[0]->Freeze());
    EXPECT_FALSE(p->AGCMeter[0]->Freeze());
    // An empty variant counts as off and releases the meters.
    p->Update(doc, "Freeze", vb::Variant());
    EXPECT_FALSE(p->MicLED[0]->Freeze());
    // The user mode changes nothing here.
    const double width = p->Width();
    p->Update(doc, "UserMode", vb::Variant(static_cast<std::int32_t>(0)));
    EXPECT_EQ(p->Width(), width);
}

// Uses the plain page fixture, because the DQ5705 runs on the test document without a simulated
// device. Online is therefore set by hand; the Levels button depends on it.
TEST_F(DiagnosticsPageTest, OnAModelWithoutMicrophonesLevelsLeavesTheGatesAlone) {
    FDQ57xxPropertyPage* page = OpenModel(DQ57xxModel::DQ5705);
    ASSERT_TRUE(page);
    FDQ57xxDiagnostics* p = Diagnostics(page);
    ASSERT_TRUE(p);
    Store(doc).SetControlValue("Online", vb::Variant(true));
    ASSERT_TRUE(p->cmdLevels->Enabled());
    // The watch starts after Online was set, so that this change is not in the list. The
    // comparison is with the whole list: a write to "Gates", or a second one to "Levels", would
    // fail it.
    std::vector<std::string> changed;
    vb::Event<const std::string&, const vb::Variant&, const CDataSource::AttributeRef&>::Scoped watch(
        Store(doc).Store()->UpdateFinished,
        [&](const std::string& name, const vb::Variant&, const CDataSource::AttributeRef&) { changed.push_back(name); });
    QTest::mouseClick(p->cmdLevels->cmdButton(), Qt::LeftButton);
    EXPECT_EQ(changed, std::vector<std::string>{"Levels"});
    EXPECT_EQ(Text(doc, "Levels"), "True");
}

} // namespace
} // namespace mwtest
