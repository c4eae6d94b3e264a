// The AutoMixer page on the model documents, online against the simulator: the load of each model, the user
// modes, the chooser and its arrangement, the copy of input 1's settings, the microphone-number boxes, the
// names, the enabling rules by either route, and the gate lamps.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "PageFixture.h"
#include "controls/KIRVButton.h"
#include "controls/KIRVKnob.h"
#include "controls/KIRVLED.h"
#include "controls/KIRVSwitchSlider.h"
#include "framework/CDataSource.h"
#include "framework/CSignal.h"
#include "framework/CViewTemplate.h"
#include "pages/FDQ57xxAutoMixer.h"
#include "platform/instruments/iSwitchLedX.h"
#include "platform/instruments/iSwitchSliderX.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/RichTextBox.h"
#include "support/dq57xx/ModelFixtures.h"
#include "support/dq57xx/TestModelDocument.h"

namespace mwtest {
namespace {

// Drives the AutoMixer page with real mouse and key events and checks three places: the controls
// on the page, the attributes in the document, and the commands sent over the bridge. The larger
// models run against the simulator through Open and AutoMixer, while the one-input models get a
// fixture document through OpenSmall. All three helpers leave their result in shared state: doc
// names the document that later checks read, and the record of sent commands is emptied once the
// page is up. Sent empties that record again on each call, so a test must call it before an action
// to see that action's traffic alone.
class AutoMixerPageTest : public PageFixture {
protected:
    // Adds the device, then clicks its tree node. The node text is built by dropping the first
    // letter of both arguments: "CDQ5790" at "F03" gives "DQ5790:03". The traffic of the load is
    // thrown away, so the caller starts with an empty record.
    FDQ57xxPropertyPage* Open(const std::string& className, devsim::Model model, const std::string& address) {
        doc = AddDevice(className, model, address);
        FDQ57xxPropertyPage* page = ClickNode(className.substr(1) + ":" + address.substr(1));
        Run();
        bridge->TakeSent();
        return page;
    }
    // Builds the document straight from the model's fixture settings, with no call to AddDevice.
    // The result is null if the view shown is not a property page, so callers assert on it first.
    FDQ57xxPropertyPage* OpenSmall(DQ57xxModel model) {
        const std::string className = std::string("C") + DQ57xxModelName(model);
        // The document template and its default view are registered just once per class name; a
        // later call for the same model finds the name and reuses them.
        if (!factory->DocumentTemplates().Contains(className)) {
            factory->AddDocumentTemplate(DQ57xxModelName(model), className);
            auto view =
                factory->AddViewTemplate("FDQ57xxPropertyPage", DQ57xxModelName(model), className, false);
            view->SetDefaultView(true);
        }
        auto test =
            std::make_shared<TestModelDocument>(FixtureOf(model), TestModelDocument::ModelSettingsTable);
        test->Create(className + " doc", factory->DocumentTemplates().Item(className), chain, factory);
        doc = test;
        return dynamic_cast<FDQ57xxPropertyPage*>(factory->ShowView("FDQ57xxPropertyPage", doc, ""));
    }
    // Shows the tab and lets its loading finish before emptying the sent record, so commands
    // caused by opening the page can't be mistaken for the effect of a test's later step. Gives
    // null if another view is showing.
    FDQ57xxAutoMixer* AutoMixer(FDQ57xxPropertyPage* page) {
        page->Show("AutoMixer");
        QApplication::processEvents();
        Run();
        bridge->TakeSent();
        return dynamic_cast<FDQ57xxAutoMixer*>(page->View());
    }
    static void SavePage(QWidget& form, const std::string& name) {
        form.resize(form.size());
        // The charts lay their axes out on the event loop's next turn.
        QApplication::processEvents();
        SaveScreenshot(form, name);
    }
    // Takes the record rather than peeking at it: a second call with nothing in between returns an
    // empty list.
    std::vector<std::string> Sent() { return bridge->TakeSent(); }
    static void Click(QWidget* w) {
        QTest::mouseClick(w, Qt::LeftButton);
        QApplication::processEvents();
    }
    static void ClickButton(KIRVButton* b) { Click(b->cmdButton()); }
    // Picks a slider position as a user would, by clicking on it. The caption is matched against
    // the trimmed labels, and the position is then turned into a place by trying each pixel row
    // from the top. A failed assertion leaves only this helper, so the calling test runs on.
    static void ChooseCaption(KIRVSwitchSlider* s, const std::string& caption) {
        platform::iSwitchSliderX* slider = s->Slider();
        int position = -1;
        for (int i = 0; i < slider->PositionCount(); ++i)
            if (vb::Trim(slider->PositionLabel(i)) == caption) position = i;
        ASSERT_GE(position, 0) << caption;
        for (int y = 0; y < slider->height(); ++y)
            if (slider->PositionAt(y) == position) {
                // The row found is the first one belonging to the position; two pixels further
                // down puts the click inside the area instead of on its edge.
                QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() / 2, y + 2));
                QApplication::processEvents();
                return;
            }
        FAIL() << "no place for " << caption;
    }

    // The document opened last. A test that opens several models in a loop sees the latest one
    // here.
    DocumentRef doc;
};

// Checks what depends on the number of inputs (captions, positions, limits, bindings and hidden
// strips) and then saves a picture per user mode. Each page is destroyed before the next model
// opens.
TEST_F(AutoMixerPageTest, TheLoadOfEachModel) {
    const struct {
        std::string ClassName;
        devsim::Model Model;
        std::string Address;
        // The expected numbers grow evenly with the inputs: going from 4 to 8 adds 40 bindings (68
        // to 108), ten per input, and 1500 to both the frame width and the copy button's left
        // edge, 375 per input.
        int N, Bindings;
        double FrameWidth, CopyLeft;
    } cases[] = {
        {"CDQ5790", devsim::Model::DQ5790, "F03", 8, 108, 3900, 4140},
        {"CDQ5746e", devsim::Model::DQ5746e, "H03", 4, 68, 2400, 2640},
        {"CDQ5746", devsim::Model::DQ5746, "B03", 4, 68, 2400, 2640},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ClassName);
        FDQ57xxPropertyPage* page = Open(c.ClassName, c.Model, c.Address);
        ASSERT_TRUE(page);
        FDQ57xxAutoMixer* p = AutoMixer(page);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->InputCount(), c.N);
        EXPECT_EQ(p->BindingCount(), c.Bindings);
        const std::string n = std::to_string(c.N);
        EXPECT_EQ(p->MixInputChooseAll->Caption(), "1-" + n);
        EXPECT_EQ(p->MicCopySettings->Caption(), "Copy Settings 1-" + n);
        EXPECT_EQ(p->MixerInputFrame->Width(), c.FrameWidth);
        EXPECT_EQ(p->MicCopySettings->Left(), c.CopyLeft);
        ASSERT_EQ(static_cast<int>(p->MixInputChoose.size()), c.N);
        for (int i = 0; i < c.N; ++i) {
            EXPECT_EQ(p->MixInputChoose[i]->Caption(), std::to_string(i + 1));
            // Chooser buttons stand 375 apart from 765 on, so the fourth is at 1890 and the eighth
            // at 3390.
            EXPECT_EQ(p->MixInputChoose[i]->Left(), 765 + 375.0 * i);
            EXPECT_EQ(p->Inputs[i].mixinputframes->Caption(), std::to_string(i + 1));
            // Tags count from zero while captions count from one: the strip captioned "1" has the
            // signal tagged "0".
            EXPECT_EQ(p->Signals()[i]->Tag(), std::to_string(i));
        }
        // The page has eight input strips whatever the model; those past the model's count must
        // stay hidden. With four inputs these are indexes 4 to 7.
        for (int i = c.N; i < 8; ++i)
            EXPECT_FALSE(p->Inputs[i].mixinputframes->Visible());
        // The chooser buttons follow one another in the tab order.
        auto nextTabStop = [](QWidget* w) {
            // The focus chain also holds widgets that the Tab key passes over, so the walk goes on
            // until one accepts Tab focus. The chain is a ring, so the loop ends as long as one
            // widget in it does.
            do
                w = w->nextInFocusChain();
            while (!(w->focusPolicy() & Qt::TabFocus));
            return w;
        };
        for (int i = 1; i < c.N; ++i) {
            EXPECT_EQ(nextTabStop(p->MixInputChoose[i - 1]->cmdButton()), p->MixInputChoose[i]->cmdButton())
                << i;
        }
        // The microphone limit can't go above the number of inputs, and both mixers follow the
        // same rule.
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(p->Mixers[k].MixMaxMics->Min(), 1);
            EXPECT_EQ(p->Mixers[k].MixMaxMics->Max(), c.N);
        }
        EXPECT_EQ(p->Mixers[1].AMRefBias->Tag(), "AutoMixer2ReferenceBias");
        EXPECT_EQ(p->Inputs[0].MixGroup->Tag(), "Input1AutoMixerAssign");
        EXPECT_EQ(p->Inputs[0].MixGroup->Captions(), "Mixer 2, Mixer 1, None");
        EXPECT_EQ(p->Levels->Tag(), "Gates");
        EXPECT_EQ(p->Mixers[0].MixGlobalMaxMics->Tag(), "AutoMixer1BusNOM");
        EXPECT_FALSE(p->Mixers[0].MixBusEnable->Visible());
        // Every name is light green.
        EXPECT_EQ(p->Inputs[0].InputName->SelColor(), 8454016u);
        // Mode 0 gets the "-basic" suffix. The loop ends in mode 2, so the next model in the list
        // is loaded in that mode and must pass the same checks there.
        for (int mode : {0, 2}) {
            app->SetUserMode(mode);
            QApplication::processEvents();
            SavePage(*p,
                     "page-" + c.ClassName.substr(1) + "-AutoMixer" + (mode == 0 ? "-basic" : "") + ".png");
        }
        page->Destroy();
        QApplication::processEvents();
    }
}

// With a single input and a single mixer, the page drops what needs a second one: the "choose all"
// and copy buttons, the second mixer's controls and the "Mixer 2" choice.
TEST_F(AutoMixerPageTest, TheOneMixerModels) {
    for (DQ57xxModel model : {DQ57xxModel::DQ5713, DQ57xxModel::DQ5712}) {
        SCOPED_TRACE(DQ57xxModelName(model));
        FDQ57xxPropertyPage* page = OpenSmall(model);
        ASSERT_TRUE(page);
        page->Show("AutoMixer");
        auto* p = dynamic_cast<FDQ57xxAutoMixer*>(page->View());
        ASSERT_TRUE(p);
        EXPECT_EQ(p->InputCount(), 1);
        EXPECT_EQ(p->BindingCount(), 27);
        EXPECT_FALSE(p->MixInputChooseAll->Visible());
        EXPECT_FALSE(p->MicCopySettings->Visible());
        EXPECT_EQ(p->MixInputChoose[0]->Left(), 135);
        EXPECT_EQ(p->MixerInputFrame->Width(), 1110);
        EXPECT_EQ(p->Inputs[0].MixGroup->Captions(), "Mixer 1, None");
        // Values pair with the captions by place: "Mixer 1" stores 1 and "None" stores 0.
        EXPECT_EQ(p->Inputs[0].MixGroup->Values(), "1,0");
        EXPECT_FALSE(p->Mixers[1].MixMaxMics->Visible());
        EXPECT_FALSE(p->Label17->Visible());
        EXPECT_EQ(p->Mixers[1].MixMaxMics->Tag(), "");
        EXPECT_EQ(p->Frame2->Height(), 870);
        EXPECT_EQ(p->Mixers[0].MixMaxMics->Max(), 1);
        for (int mode : {0, 2}) {
            app->SetUserMode(mode);
            QApplication::processEvents();
            SavePage(*p, std::string("page-") + DQ57xxModelName(model) + "-AutoMixer" +
                             (mode == 0 ? "-basic" : "") + ".png");
        }
        // One input: the copy changes nothing (it is hidden, and has no other input to write).
        page->Destroy();
        QApplication::processEvents();
    }
}

TEST_F(AutoMixerPageTest, UserModesChooserAndCopy) {
    FDQ57xxPropertyPage* page = Open("CDQ5790", devsim::Model::DQ5790, "F03");
    FDQ57xxAutoMixer* p = AutoMixer(page);
    ASSERT_TRUE(p);
    // Opening the page may already have asked for resizes, so later counts are taken relative to
    // this one.
    const int requests = p->ContainerResizeRequests();
    app->SetUserMode(0);
    QApplication::processEvents();
    // One mode change must ask the container for exactly one resize, not one for each of the eight
    // strips.
    EXPECT_EQ(p->ContainerResizeRequests(), requests + 1);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(p->Inputs[i].mixinputframes->Height(), 3000);
    EXPECT_EQ(p->Height(), p->Inputs[0].mixinputframes->Top() + 3000);
    app->SetUserMode(1);
    QApplication::processEvents();
    EXPECT_EQ(p->Inputs[0].mixinputframes->Height(), 6150);
    EXPECT_EQ(p->Height(), p->DesignedHeight());
    EXPECT_EQ(p->Width(), p->DesignedWidth());
    EXPECT_EQ(p->ContainerResizeRequests(), requests + 2);

    // Inputs 1, 3 and 4 shown, 2 not: side by side from the left.
    for (int i = 1; i <= 8; ++i)
        Store(doc).SetDeviceValue("Input" + std::to_string(i) + "Visible", vb::Variant(i != 2 && i <= 4));
    ClickButton(p->MixInputChoose[4]); // the user hides input 5 (already hidden: shows it)
    Run();
    EXPECT_EQ(Text(doc, "Input5Visible"), "True");
    // Shown strips are packed without gaps, 1200 apart. Input 5 has three shown strips before it
    // (1, 3 and 4), so it sits at 3600; it would be at 4800 if hidden input 2 kept its place.
    EXPECT_EQ(p->Inputs[0].mixinputframes->Left(), 0);
    EXPECT_FALSE(p->Inputs[1].mixinputframes->Visible());
    EXPECT_EQ(p->Inputs[2].mixinputframes->Left(), 1200);
    EXPECT_EQ(p->Inputs[3].mixinputframes->Left(), 2400);
    EXPECT_EQ(p->Inputs[4].mixinputframes->Left(), 3600);
    // "1-8" off hides every input.
    ClickButton(p->MixInputChooseAll);
    // Only four of the eight inputs were shown before the click, and a single click still hides
    // them all, in the stored attributes as well as on the page.
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(Text(doc, "Input" + std::to_string(i) + "Visible"), "False");
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(p->Inputs[i].mixinputframes->Visible());

    // Copy: 7 inputs x 6 settings, input by input, each that changes sent.
    Store(doc).SetDeviceValue("Input1AutoMixerAssign", vb::Variant(std::int16_t(2)));
    Store(doc).SetDeviceValue("Input1AutoMixerGateControl", vb::Variant(std::int16_t(1)));
    Store(doc).SetDeviceValue("Input1AutoMixerGateRatio", vb::Variant(42.0));
    Store(doc).SetDeviceValue("Input1AutoMixerAuto", vb::Variant(true));
    Store(doc).SetDeviceValue("Input1AutoMixerGateThreshold", vb::Variant(37.0));
    Store(doc).SetDeviceValue("Input1AutoMixerPriority", vb::Variant(2.0));
    Run();
    Sent();
    // Collects the names in the order the store reports them, so the test can check the sequence
    // of writes and not just the final values.
    std::vector<std::string> written;
    auto source = Store(doc).Store();
    const auto connection =
        source->ParameterChanged.Connect([&written](const std::string& name, const std::string&,
                                                    const vb::Variant&, const CDataSource::AttributeRef&) {
            if (name.find("AutoMixer") != std::string::npos) written.push_back(name);
        });
    // All inputs are hidden at this point, yet the copy must still reach inputs 2 to 8: it doesn't
    // depend on what the chooser shows.
    QTest::mouseClick(p->MicCopySettings, Qt::LeftButton);
    QApplication::processEvents();
    // The handler holds a reference to the local list, so it has to be disconnected before that
    // list goes out of scope. Doing it here also keeps later changes out of the comparison.
    source->ParameterChanged.Disconnect(connection);
    std::vector<std::string> expected;
    for (int i = 2; i <= 8; ++i)
        for (const char* s : {"AutoMixerAssign", "AutoMixerGateControl", "AutoMixerGateRatio",
                              "AutoMixerAuto", "AutoMixerGateThreshold", "AutoMixerPriority"})
            expected.push_back("Input" + std::to_string(i) + s);
    // Comparing whole lists also catches a repeated write, a write back to input 1, or settings
    // grouped the wrong way round.
    EXPECT_EQ(written, expected);
    Run();
    const auto sent = Sent();
    // 7 inputs times 6 settings gives 42 commands. It is a lower bound, so other traffic in the
    // same run does no harm.
    EXPECT_GE(sent.size(), 42u) << testing::PrintToString(sent);
    EXPECT_EQ(Text(doc, "Input8AutoMixerPriority"), "2");
    // Copied "Adaptive" moves input 8's knobs' enabling too.
    EXPECT_FALSE(p->Inputs[7].MixManThreshKnob->Enabled());
    EXPECT_TRUE(p->Inputs[7].MixGateRatioKnob->Enabled());
}

// Whatever is typed, the box must end up with a whole number from 0 to the input count, which is 4
// on this model.
TEST_F(AutoMixerPageTest, MicrophoneNumberBoxesKeepToZeroToN) {
    FDQ57xxPropertyPage* page = Open("CDQ5746", devsim::Model::DQ5746, "B03");
    // Set before the page opens, because the number box is enabled only in last-microphone mode 1
    // and a disabled box could not be typed into.
    Store(doc).SetDeviceValue("AutoMixer1LastMicMode", vb::Variant(std::int16_t(1)));
    FDQ57xxAutoMixer* p = AutoMixer(page);
    ASSERT_TRUE(p);
    platform::MaskEdBox* box = p->Mixers[0].MixLastMicManual;
    ASSERT_TRUE(box->Enabled());
    // Typed text and the value it becomes. Too large goes to 4, negative goes to 0, and text that
    // is no number, or nothing at all, counts as 0. "1e10" is read as a number with an exponent:
    // taken only up to the "e" it would give 1, not 4. "2.5" loses its fraction.
    const std::pair<std::string, std::string> cases[] = {
        {"3", "3"}, {"7", "4"},     {"0", "0"},     {"-2", "0"},   {"x", "0"},
        {"", "0"},  {"12345", "4"}, {"-1000", "0"}, {"1e10", "4"}, {"2.5", "2"},
    };
    for (const auto& [typed, stored] : cases) {
        SCOPED_TRACE(typed);
        box->setFocus();
        QApplication::processEvents();
        // Clearing the box first keeps the previous case's result out of the typed text, and makes
        // the empty case a Return pressed in an empty box.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        if (!typed.empty()) QTest::keyClicks(box, QString::fromStdString(typed));
        QTest::keyClick(box, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(box->Text(), stored);
        EXPECT_EQ(Text(doc, "AutoMixer1LastMicNumber"), stored);
        // After Return the whole corrected text is selected, so the next typing replaces it.
        EXPECT_EQ(box->SelLength(), static_cast<int>(stored.size()));
    }
}

// The same enabling rules are checked by each way a value can change: already set when the page
// loads, clicked by the user, reported by the device, and fetched from the simulator. An adaptive
// input opens its ratio knob and closes its threshold knob, a manual one the reverse; the mixer
// boxes follow their own switches.
TEST_F(AutoMixerPageTest, NamesAndTheEnablingRulesByEitherRoute) {
    FDQ57xxPropertyPage* page = Open("CDQ5790", devsim::Model::DQ5790, "F03");
    // These values are stored before the page is opened, so the checks after the load show that
    // the rules are applied at opening and not just on a later change.
    Store(doc).SetDeviceValue("Input2AutoMixerAuto", vb::Variant(true));
    Store(doc).SetDeviceValue("AutoMixer1LastMicMode", vb::Variant(std::int16_t(2)));
    Store(doc).SetDeviceValue("AutoMixer1Chairman", vb::Variant(true));
    Store(doc).SetDeviceValue("AutoMixer1ReferenceEnable", vb::Variant(true));
    Store(doc).SetDeviceValue("AutoMixer2BusEnable", vb::Variant(false));
    Store(doc).SetDeviceValue("AutoMixer1BusEnable", vb::Variant(true));
    FDQ57xxAutoMixer* p = AutoMixer(page);
    ASSERT_TRUE(p);
    // After the load.
    EXPECT_TRUE(p->Inputs[0].MixManThreshKnob->Enabled());
    EXPECT_FALSE(p->Inputs[0].MixGateRatioKnob->Enabled());
    EXPECT_FALSE(p->Inputs[1].MixManThreshKnob->Enabled());
    EXPECT_TRUE(p->Inputs[1].MixGateRatioKnob->Enabled());
    EXPECT_FALSE(p->Mixers[0].MixLastMicManual->Enabled());
    EXPECT_TRUE(p->Mixers[0].MixChairmanManual->Enabled());
    EXPECT_TRUE(p->Mixers[0].AMRefBias->Enabled());
    EXPECT_FALSE(p->Mixers[1].AMRefBias->Enabled());
    EXPECT_FALSE(p->Mixers[1].MixGlobalMaxMics->Enabled());
    EXPECT_TRUE(p->Mixers[0].MixGlobalMaxMics->Enabled());

    // The user's clicks: each reaches the device.
    ChooseCaption(p->Inputs[1].MixThreshold, "Manual");
    EXPECT_TRUE(p->Inputs[1].MixManThreshKnob->Enabled());
    ChooseCaption(p->Mixers[0].MixLastMic, "Default to");
    // Of the three modes used here, only 1 opens the number box: mode 2 kept it closed after the
    // load, and mode 0 closes it again below.
    EXPECT_TRUE(p->Mixers[0].MixLastMicManual->Enabled());
    Click(p->Mixers[0].MixChairmanMode);
    EXPECT_FALSE(p->Mixers[0].MixChairmanManual->Enabled());
    // The enabled states above are checked before this run, so they must follow the click itself.
    // The stored values are checked after it.
    Run();
    EXPECT_EQ(Text(doc, "Input2AutoMixerAuto"), "False");
    EXPECT_EQ(Text(doc, "AutoMixer1LastMicMode"), "1");
    EXPECT_EQ(Text(doc, "AutoMixer1Chairman"), "False");
    // This also empties the record, which the check for silence after the device replies relies
    // on.
    EXPECT_FALSE(Sent().empty());

    // A device reply moves the switches and their rules, and sends nothing back.
    Store(doc).SetDeviceValue("AutoMixer1LastMicMode", vb::Variant(std::int16_t(0)));
    Store(doc).SetDeviceValue("AutoMixer1ReferenceEnable", vb::Variant(false));
    Store(doc).SetDeviceValue("Input3AutoMixerAuto", vb::Variant(true));
    Store(doc).SetDeviceValue("AutoMixer2BusEnable", vb::Variant(true));
    Run();
    EXPECT_FALSE(p->Mixers[0].MixLastMicManual->Enabled());
    EXPECT_FALSE(p->Mixers[0].AMRefBias->Enabled());
    EXPECT_FALSE(p->Inputs[2].MixManThreshKnob->Enabled());
    EXPECT_TRUE(p->Mixers[1].MixGlobalMaxMics->Enabled());
    // If a control answered a device value by writing it back, the command would show up here.
    EXPECT_TRUE(Sent().empty());
    // The same from the simulator: input 4 turns adaptive there, the page asks, and its knobs follow.
    simDevice->Set("AMAUTO4", "1");
    dynamic_cast<IDQ57xx&>(*doc).QueryAttribute("Input4AutoMixerAuto", false);
    Run();
    EXPECT_EQ(p->Inputs[3].MixThreshold->Caption(), "Adaptive");
    EXPECT_FALSE(p->Inputs[3].MixManThreshKnob->Enabled());
    EXPECT_TRUE(p->Inputs[3].MixGateRatioKnob->Enabled());
    EXPECT_EQ(Sent().size(), 1u); // the query alone

    // Names: 16 characters at most, no line break; Enter stores and selects.
    platform::RichTextBox* name = p->Inputs[0].InputName;
    name->setFocus();
    QApplication::processEvents();
    // Selects the whole old name so that the typed text replaces it instead of being added to it.
    name->SetSelStart(0);
    name->SetSelLength(static_cast<int>(name->Text().size()));
    // Nineteen characters are typed; the first sixteen stay and the final "c A" is refused.
    QTest::keyClicks(name, "Chairman desk mic A");
    EXPECT_EQ(name->Text(), "Chairman desk mi");
    QTest::keyClick(name, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Text(doc, "Input1Label"), "Chairman desk mi");
    EXPECT_EQ(name->SelLength(), 16);
    name->SetText("Lectern\r\nleft");
    // The limit on line breaks holds for text set by code too: both break characters vanish and no
    // space takes their place.
    EXPECT_EQ(name->Text(), "Lecternleft");
    // A longer name from the device shows cut; passing through its box without an edit keeps it whole.
    Store(doc).SetDeviceValue("Input2Label", vb::Variant(std::string("Twenty character nam")));
    platform::RichTextBox* second = p->Inputs[1].InputName;
    EXPECT_EQ(second->Text(), "Twenty character");
    second->setFocus();
    QApplication::processEvents();
    // Return and the move to another box are both moments at which a name could be stored. If
    // either stored the sixteen characters shown, the twenty-character name in the device would be
    // cut.
    QTest::keyClick(second, Qt::Key_Return);
    p->Inputs[2].InputName->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Text(doc, "Input2Label"), "Twenty character nam");

    // "LockUI" changes nothing.
    const double left = p->Inputs[2].mixinputframes->Left();
    p->Update(doc, "LockUI", vb::Variant(true));
    EXPECT_EQ(p->Inputs[2].mixinputframes->Left(), left);
    EXPECT_TRUE(p->Mixers[0].MixGlobalMaxMics->Enabled());
}

// Follows the lamps through their whole life on the page: switched on by the button, driven by the
// simulator, disabled offline, frozen and released, and switched off on leaving the tab.
TEST_F(AutoMixerPageTest, TheGateLamps) {
    FDQ57xxPropertyPage* page = Open("CDQ5790", devsim::Model::DQ5790, "F03");
    FDQ57xxAutoMixer* p = AutoMixer(page);
    ASSERT_TRUE(p);
    ASSERT_TRUE(p->Levels->Enabled());
    // One click has to enable two separate reports, the microphone gates and the camera gates,
    // each with its own command.
    ClickButton(p->Levels);
    Run();
    auto sent = Sent();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "F03GATEEN1"), sent.end()) << testing::PrintToString(sent);
    EXPECT_NE(std::find(sent.begin(), sent.end(), "F03CGATEEN1"), sent.end()) << testing::PrintToString(sent);
    EXPECT_EQ(Text(doc, "CameraGates"), "True");

    // The simulator counts gates from one and the page's strips from zero: gate "3" lights strip 2
    // and camera gate "5" lights strip 4. Strip 2's camera lamp must stay dark, which shows that
    // the two kinds are kept apart.
    simDevice->SetGate("3", true);
    simDevice->SetCameraGate("5", true);
    Run(200);
    EXPECT_TRUE(p->Inputs[2].MicGateLight->Value());
    EXPECT_FALSE(p->Inputs[1].MicGateLight->Value());
    EXPECT_TRUE(p->Inputs[4].MicCameraGateLight->Value());
    EXPECT_FALSE(p->Inputs[2].MicCameraGateLight->Value());
    sent = Sent();
    // The lamps have changed while nothing was sent, so they follow the device's own reports
    // without the page asking for them.
    EXPECT_TRUE(sent.empty()) << testing::PrintToString(sent);
    SavePage(*p, "page-DQ5790-AutoMixer-gates.png");

    // Offline, no gate display.
    Store(doc).SetDeviceValue("Online", vb::Variant(false));
    EXPECT_FALSE(p->Levels->Enabled());
    Store(doc).SetDeviceValue("Online", vb::Variant(true));

    // "Freeze" with no value releases the lamps.
    p->Update(doc, "Freeze", vb::Variant(true));
    // The freeze is checked on the first strip's microphone lamp and the release on the last
    // strip's camera lamp, so both kinds and both ends of the row are touched.
    EXPECT_TRUE(p->Inputs[0].MicGateLight->Freeze());
    p->Update(doc, "Freeze", vb::Variant(vb::ObjectRef()));
    EXPECT_FALSE(p->Inputs[7].MicCameraGateLight->Freeze());

    page->Show("Outputs");
    QApplication::processEvents();
    // Leaving the tab must turn off the reports that the button turned on, or the device would go
    // on reporting gates to a page that no longer shows them.
    EXPECT_EQ(Text(doc, "Gates"), "False");
    EXPECT_EQ(Text(doc, "CameraGates"), "False");
    EXPECT_EQ(Text(doc, "Levels"), "False");
}

} // namespace
} // namespace mwtest
