// The System page: the block diagram each model gets and its bindings, the switch and navigation blocks, the
// DXF drawing, the highlighted paths under the pointer on the hover timer's ticks, and the name boxes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <functional>

#include "PageFixture.h"
#include "PageStandIns.h"
#include "controls/KIRVButton.h"
#include "controls/KIRVLED.h"
#include "controls/KIRVShape.h"
#include "framework/CDataSource.h"
#include "framework/CViewTemplate.h"
#include "pages/DQ57xxTabs.h"
#include "pages/signalpath/FDQ57xxMicLine.h"
#include "pages/signalpath/FDQ57xxOutputs.h"
#include "pages/signalpath/FDQ57xxSystem.h"
#include "platform/instruments/iSwitchLedX.h"
#include "platform/shapes/ShapeControl.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/TabStrip.h"
#include "support/ScriptedPrompter.h"
#include "support/dq57xx/ModelFixtures.h"
#include "support/dq57xx/TestModelDocument.h"

namespace mwtest {
namespace {

// The drawing view as far as the System page meets it: it is shown and hears the document's notifications.
class SystemTestDrawingView : public QObject, public IView {
public:
    // Registers itself as the newest view, since the factory creates it and the test never
    // receives a pointer from that call.
    SystemTestDrawingView() { Last() = this; }
    ~SystemTestDrawingView() override {
        // Deletion is deferred, so an older view can die after a newer one has registered.
        // Clearing without this check would wipe the newer view's entry.
        if (Last() == this) Last() = nullptr;
    }
    void Show(const std::string&) override { ++shown; }
    // Keeps the names and drops the values, so a test can look up which notifications arrived and
    // in what order.
    void Update(const std::shared_ptr<IDocument>&, const std::string& name, const vb::Variant&) override {
        heard.push_back(name);
    }
    void Destroy() override {
        IView::Destroy();
        // The object outlives this call until the event loop deletes it, so Last() can still
        // return a destroyed view until then.
        deleteLater();
    }
    // A function-local static returned by reference, which lets the constructor and destructor
    // assign through the same slot that the test reads.
    static SystemTestDrawingView*& Last() {
        static SystemTestDrawingView* last = nullptr;
        return last;
    }
    int shown = 0;
    std::vector<std::string> heard;
};

// Shared helpers for the tests of this page: opening a model through a simulated device or a test
// document, setting crosspoints, moving the pointer and reading back what is lit. The document is
// held here because the page and the checks both work on it.
class SystemPageTest : public PageFixture {
protected:
    // Derives the tree node from the other arguments: the class name loses its leading C and the
    // address its first character, so "CDQ5790" and "F03" give "DQ5790:03". Both strings must
    // therefore have at least one character.
    FDQ57xxPropertyPage* OpenReal(const std::string& className, devsim::Model model, const std::string& address) {
        doc = AddDevice(className, model, address);
        FDQ57xxPropertyPage* page = ClickNode(className.substr(1) + ":" + address.substr(1));
        Run();
        return page;
    }
    // Opens a model on a test document, with no simulated device behind it. The result is null if
    // the view shown is of another type, which callers have to assert.
    FDQ57xxPropertyPage* OpenSmall(DQ57xxModel model) {
        const std::string name = DQ57xxModelName(model);
        const std::string className = "C" + name;
        // The templates are added just where the factory lacks them, so a model that is registered
        // already is not registered a second time.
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
    // Gives null when another tab is showing. The result belongs to the present showing of the
    // tab, so tests fetch it again after they switch away and back.
    static FDQ57xxSystem* System(FDQ57xxPropertyPage* page) { return dynamic_cast<FDQ57xxSystem*>(page->View()); }
    // Takes the lines sent so far and cuts the first three characters from each, leaving the
    // command word and what follows. A line shorter than three characters would make substr throw.
    std::vector<std::string> Words() {
        std::vector<std::string> words;
        for (const std::string& line : bridge->TakeSent()) words.push_back(line.substr(3));
        return words;
    }
    // The attribute is a mute, so the flag is inverted: Route("3", "1") writes False to
    // "Matrix31Mute", and passing false as the last argument writes True.
    void Route(const std::string& from, const std::string& to, bool routed = true) {
        Store(doc).SetControlValue("Matrix" + from + to + "Mute", vb::Variant(!routed));
    }
    // Places the pointer at a point of the page (twips) and lets the hover timer tick.
    void Hover(FDQ57xxSystem& p, double x, double y) {
        // Fifteen twips make one pixel, and the cast drops the remainder: x = 3000 becomes pixel
        // 200 and x = 3015 pixel 201. Points less than 15 twips apart can land on the same pixel.
        platform::MovePointer(p, static_cast<int>(x / 15), static_cast<int>(y / 15));
        // The highlight is worked out on a timer tick and not in the move itself, so a full
        // interval has to pass before anything can be checked.
        Run(FDQ57xxSystem::kHoverInterval);
    }
    // A point of the bus section (twips inside it).
    void HoverBus(FDQ57xxSystem& p, double x, double y) {
        // The coordinates are relative to SubMixFrame, unlike those of Hover, so the positions of
        // the bus lines, labels and name boxes can be passed as they are.
        platform::MovePointer(*p.SubMixFrame, static_cast<int>(x / 15), static_cast<int>(y / 15));
        Run(FDQ57xxSystem::kHoverInterval);
    }
    // The result is in page coordinates, as Hover expects, because the row frames are placed
    // directly on the page.
    static double RowMiddle(const platform::PictureBox* row) { return row->Top() + 195; }
    // Colours hold red in the lowest byte, so 255 is pure red. Colour and width are tested
    // together: a line that changed just one of them counts as neither red nor black.
    static bool Red(const platform::Line* line) { return line->BorderColor() == 255 && line->BorderWidth() == 2; }
    static bool Black(const platform::Line* line) { return line->BorderColor() == 0 && line->BorderWidth() == 1; }
    // The entries come out in ascending order, so a test can compare the whole list and thereby
    // also prove that nothing else is lit.
    static std::vector<int> LitOutputs(const FDQ57xxSystem& p) {
        std::vector<int> lit;
        for (int k = 0; k < FDQ57xxSystem::kOutputEntries; ++k)
            if (p.OutputLit(k)) lit.push_back(k);
        return lit;
    }
    static std::vector<int> LitBusSubmixes(const FDQ57xxSystem& p) {
        std::vector<int> lit;
        for (int k = 0; k < FDQ57xxSystem::kBusSubmixEntries; ++k)
            if (p.BusSubmixLit(k)) lit.push_back(k);
        return lit;
    }

    DocumentRef doc;
};

// Runs the whole layout for five models of different size. The expected positions are literal
// numbers, so a change to the row height or to the gap between sections shows up here for each
// model.
TEST_F(SystemPageTest, EachModelDrawsItsRowsAndClosesUpTheSections) {
    const struct {
        DQ57xxModel Model;
        // The order is the row order on the page: microphones first, then line inputs, then the
        // telephone. The checks below rely on it when they tell a microphone row by its index.
        std::vector<std::string> Inputs, Outputs, Submixes;
        // Both depend on the number of input rows, at 420 twips a row. The generator is at 225 +
        // 420 * rows, so 12 rows give 5265 and 1 row gives 645; the bus section lies 550 below it.
        double Generator, Bus;
        // The submix rows follow the outputs, not the inputs: the first is at 725 + 420 * outputs.
        // DQ5746 has 9 inputs but 10 outputs, so its submixes start at 4925, which is below the
        // top of the bus section at 4555.
        std::vector<double> SubmixTops;
        // The buttons lie 855 below the last submix row, as in 7025 + 855 = 7880. The matrix
        // block's height is the bus position plus 7155, as in 5815 + 7155 = 12970, and the page is
        // 300 higher than that.
        double Buttons, Matrix, Height;
    } cases[] = {
        {DQ57xxModel::DQ5790,
         {"1", "2", "3", "4", "5", "6", "7", "8", "A", "B", "C", "D"},
         {"1", "2", "3", "4", "5", "6", "7", "8", "A", "B", "C", "D"},
         {"W", "X", "Y", "Z"}, 5265, 5815, {5765, 6185, 6605, 7025}, 7880, 12970, 13270},
        {DQ57xxModel::DQ5746e,
         {"1", "2", "3", "4", "A", "B", "C", "D", "T"},
         {"1", "2", "3", "4", "A", "B", "C", "D", "T", "L"},
         {"P", "W", "X", "Y", "Z"}, 4005, 4555, {4925, 5345, 5765, 6185, 6605}, 7460, 11710, 12010},
        {DQ57xxModel::DQ5746,
         {"1", "2", "3", "4", "A", "B", "C", "D", "T"},
         {"1", "2", "3", "4", "A", "B", "C", "D", "T", "L"},
         {"P", "W", "X", "Y", "Z"}, 4005, 4555, {4925, 5345, 5765, 6185, 6605}, 7460, 11710, 12010},
        {DQ57xxModel::DQ5712, {"1", "A", "B"}, {"1", "A", "B"}, {"W", "X", "Y", "Z"}, 1485, 2035,
         {1985, 2405, 2825, 3245}, 4100, 9190, 9490},
        {DQ57xxModel::DQ5705, {"T"}, {"T"}, {"P"}, 645, 1195, {1145}, 2000, 8350, 8650},
    };
    for (const auto& c : cases) {
        const std::string model = DQ57xxModelName(c.Model);
        SCOPED_TRACE(model);
        // These models open through a simulated device and also get a screenshot; the other two
        // run on a test document.
        const bool real = c.Model == DQ57xxModel::DQ5790 || c.Model == DQ57xxModel::DQ5746e ||
                          c.Model == DQ57xxModel::DQ5746;
        FDQ57xxPropertyPage* page = nullptr;
        if (c.Model == DQ57xxModel::DQ5790) page = OpenReal("CDQ5790", devsim::Model::DQ5790, "F03");
        else if (c.Model == DQ57xxModel::DQ5746e) page = OpenReal("CDQ5746e", devsim::Model::DQ5746e, "H03");
        else if (c.Model == DQ57xxModel::DQ5746) page = OpenReal("CDQ5746", devsim::Model::DQ5746, "B03");
        else page = OpenSmall(c.Model);
        ASSERT_TRUE(page);
        FDQ57xxSystem* p = System(page);
        ASSERT_TRUE(p);  // the page a device opens on
        const std::size_t mics = p->MicInputSignals().size();
        for (int r = 0; r < FDQ57xxSystem::kInputRows; ++r) {
            const bool shown = r < static_cast<int>(c.Inputs.size());
            // Rows are filled from the top, so the first Inputs.size() frames show and the rest
            // stay hidden. The check is fatal because the row's other controls mean nothing if its
            // visibility is wrong.
            ASSERT_EQ(p->InputFrame[r]->Visible(), shown) << r;
            if (!shown) continue;
            const std::string& T = c.Inputs[r];
            const std::string in = "Input" + T;
            // Microphone rows come first, so the index alone decides. On DQ5790, rows 0 to 7 are
            // microphones and row 8 is line input A.
            const bool mic = r < static_cast<int>(mics);
            const bool telephone = T == "T";
            EXPECT_EQ(p->InputLabel[r]->Caption(), T);
            EXPECT_EQ(p->InputName[r]->Tag(), in + "Label");
            EXPECT_EQ(p->AEC[r]->Visible(), mic);
            // A block that does not apply to the row must also have no tag, so that it is bound to
            // no attribute while it is hidden.
            EXPECT_EQ(p->AEC[r]->Tag(), mic ? in + "AEC" : "");
            EXPECT_EQ(p->Gate[r]->Visible(), mic);
            EXPECT_EQ(p->InputNoGateLine[r]->Visible(), mic);
            EXPECT_EQ(p->NC[r]->Visible(), mic || telephone);
            EXPECT_EQ(p->NC[r]->Tag(), mic || telephone ? in + "Noise" : "");
            // Microphones and the telephone share one attribute suffix and line inputs use
            // another: rows "1" and "T" give "Input1AGC" and "InputTAGC", row "A" gives
            // "InputALAGC".
            EXPECT_EQ(p->AGC[r]->Tag(), mic || telephone ? in + "AGC" : in + "LAGC");
            EXPECT_EQ(p->InputMute[r]->Tag(), in + "Mute");
            EXPECT_EQ(p->InputActivity[r]->Tag(), in + "Activity");
            EXPECT_EQ(p->EQ[r]->Tag(), in + "FiltersEnable");
        }
        for (int r = 0; r < FDQ57xxSystem::kOutputEntries; ++r) {
            const std::size_t outputs = c.Outputs.size();
            // Submixes start at entry 12 however many outputs there are. DQ5746 has 10 outputs, so
            // entries 10 and 11 stay hidden and entry 12 is P; on DQ5790, without a P submix,
            // entry 12 is W.
            const bool submix = r >= 12 && r - 12 < static_cast<int>(c.Submixes.size());
            const bool shown = r < static_cast<int>(outputs) || submix;
            ASSERT_EQ(p->OutputFrame[r]->Visible(), shown) << r;
            if (!shown) continue;
            const std::string& T = submix ? c.Submixes[r - 12] : c.Outputs[r];
            EXPECT_EQ(p->OutputLabel[r]->Caption(), T);
            EXPECT_EQ(p->OutputName[r]->Tag(), "Output" + T + "Label");
            if (submix) {
                EXPECT_EQ(p->OutputFrame[r]->Top(), c.SubmixTops[r - 12]);
                // Submix rows are checked for caption, name and position alone; the mute,
                // activity, filter and delay checks below are for real outputs.
                continue;
            }
            const std::string out = "Output" + T;
            // This attenuation block appears only on models that have microphones, so DQ5705 shows
            // none and binds none.
            EXPECT_EQ(p->NOM[r]->Visible(), mics > 0);
            EXPECT_EQ(p->NOM[r]->Tag(), mics > 0 ? out + "NOMAttenuation" : "");
            EXPECT_EQ(p->OutputMute[r]->Tag(), out + "Mute");
            EXPECT_EQ(p->OutputActivity[r]->Tag(), out + "Activity");
            EXPECT_EQ(p->OutputEQ[r]->Tag(), out + "FiltersEnable");
            EXPECT_EQ(p->OutputDelay[r]->Tag(), out + "DelayEnable");
        }
        // The generator keeps entry 12 on each model, even where few input rows are in use, so
        // code can address it by a fixed index.
        EXPECT_EQ(p->InputName[12]->Tag(), "SignalGeneratorLabel");
        EXPECT_EQ(p->InputMute[12]->Tag(), "SignalGeneratorMute");
        EXPECT_EQ(p->SignalGeneratorFrame->Top(), c.Generator);
        EXPECT_EQ(p->SubMixFrame->Top(), c.Bus);
        EXPECT_EQ(p->Levels->Top(), c.Buttons);
        EXPECT_EQ(p->DXFDrawing->Top(), c.Buttons);
        EXPECT_EQ(p->MatrixMixer->Height(), c.Matrix);
        EXPECT_EQ(p->MatrixMixer->Top(), 240);
        EXPECT_EQ(p->Height(), c.Height);
        EXPECT_EQ(p->Width(), 12435);
        EXPECT_EQ(p->Levels->Tag(), "Levels");
        // The bus names in the order of the bus inputs, the sub-matrix outputs in theirs.
        const char letters[] = {'P', 'W', 'X', 'Y', 'Z'};
        // Bus inputs follow the generator, from entry 13, in groups of eight per letter. For j = 9
        // the letter index is 1 and the number 1, so entry 22 is "WB1". All models here get the
        // same names, whichever submix rows they show.
        for (int j = 0; j < FDQ57xxSystem::kBusInputs; ++j) {
            const std::string title = std::string(1, letters[j / 8]) + "B" + std::to_string(j % 8);
            EXPECT_EQ(p->InputLabel[13 + j]->Caption(), title);
            EXPECT_EQ(p->InputName[13 + j]->Tag(), "DQBus" + title + "Label");
        }
        EXPECT_EQ(p->SubMatrixOutputName[0]->Tag(), "SubMixPM0Label");
        EXPECT_EQ(p->SubMatrixOutputName[13]->Tag(), "SubMixZM2Label");
        // Inputs and outputs report their levels; references, room and AGC gains and echo states do not.
        const std::size_t in = c.Inputs.size(), out = c.Outputs.size();
        // One flag per reported item. DQ5790 has 12 inputs and 12 outputs, hence 24 ones, then 2
        // references and 3 * 8 microphone items, hence 26 zeros. DQ5712 has a single microphone
        // and so one reference: 6 ones and 4 zeros.
        const std::size_t refs = c.Model == DQ57xxModel::DQ5705 ? 0 : (mics > 1 ? 2 : 1);
        const std::string selection = std::string(in + out, '1') + std::string(refs + 3 * mics, '0');
        EXPECT_EQ(Text(doc, "LevelSelect"), selection);
        if (c.Model == DQ57xxModel::DQ5790) {
            EXPECT_EQ(selection, std::string(24, '1') + std::string(26, '0'));
        }
        if (c.Model == DQ57xxModel::DQ5705) {
            EXPECT_EQ(selection, "11");
        }
        // The button serves only a model that has a drawing view.
        EXPECT_EQ(p->DXFDrawing->Enabled(),
                  factory->FindViewTemplate(doc->ClassName() + "_FDQ57xxDXF") != nullptr);
        for (platform::MaskEdBox* box : p->InputName) EXPECT_EQ(box->Appearance(), 1);
        if (real) {
            p->resize(p->size());
            SaveScreenshot(*p, "page-" + model + "-System.png");
        }
        // The page goes before the document it shows, and the events in between let its deferred
        // deletion proceed, so the next model starts without leftovers from this one.
        page->Destroy();
        QApplication::processEvents();
        doc->Destroy();
        Run();
    }
}

// Starts each test on the open System page of a DQ5790 with a simulated device. If an assertion in
// SetUp fails, the test body is skipped, so the bodies can use both pointers without checking them
// first.
class SystemOnlineTest : public SystemPageTest {
protected:
    void SetUp() override {
        SystemPageTest::SetUp();
        page = OpenReal("CDQ5790", devsim::Model::DQ5790, "F03");
        ASSERT_TRUE(page);
        p = System(page);
        ASSERT_TRUE(p);
        Run();
        // Drops the traffic caused by opening the page, so that what a test later takes from the
        // bridge is its own.
        bridge->TakeSent();
    }
    FDQ57xxPropertyPage* page = nullptr;
    FDQ57xxSystem* p = nullptr;
};

// Covers both ends of level reporting: switching it on must not start the gate reports, and
// leaving the page must switch it off without touching the gate setting.
TEST_F(SystemOnlineTest, LevelsReportsAloneAndLeavingSwitchesThemOffWithoutTheGates) {
    EXPECT_TRUE(p->Levels->Enabled());
    QTest::mouseClick(p->Levels->cmdButton(), Qt::LeftButton);
    Run();
    const auto words = Words();
    EXPECT_TRUE(std::find(words.begin(), words.end(), "BLAUTO1") != words.end()) << testing::PrintToString(words);
    // The whole group of words is excluded by its prefix, so a gate request for any channel fails
    // the check.
    EXPECT_TRUE(std::none_of(words.begin(), words.end(), [](const std::string& w) { return w.starts_with("GATEEN"); }));

    // An input's activity lamp follows its level against the threshold.
    const int threshold = vb::CInt(Store(doc).GetValue("ActivityThreshold"));
    // The comparison is strict: five above the threshold lights the lamp, and a level equal to the
    // threshold turns it off again.
    simDevice->SetLevel(2, threshold + 5);
    Run(300);
    EXPECT_TRUE(p->InputActivity[2]->Value());
    simDevice->SetLevel(2, threshold);
    Run(300);
    EXPECT_FALSE(p->InputActivity[2]->Value());

    std::vector<std::string> changed;
    // The subscription ends with the scope. It is declared after the vector it writes to, so it is
    // destroyed first and cannot write to a dead vector.
    vb::Event<const std::string&, const vb::Variant&, const CDataSource::AttributeRef&>::Scoped watch(
        Store(doc).Store()->UpdateFinished,
        [&](const std::string& name, const vb::Variant& value, const CDataSource::AttributeRef&) {
            // Other attributes may change while the tabs switch; keeping these three makes the
            // positions checked below meaningful.
            if (name == "LevelSelect" || name == "Levels" || name == "Gates") changed.push_back(name + "=" + vb::CStr(value));
        });
    page->Show("Outputs");
    QApplication::processEvents();
    // Fatal, because the next two lines index the first two elements.
    ASSERT_GE(changed.size(), 2u);
    EXPECT_EQ(changed[0], "Levels=False");
    // Reporting is switched off first and the selection cleared second. The 50 zeros match the
    // length of the selection for this model, 24 + 26.
    EXPECT_EQ(changed[1], "LevelSelect=" + std::string(50, '0'));
    EXPECT_TRUE(std::none_of(changed.begin(), changed.end(), [](const std::string& c) { return c.starts_with("Gates"); }));
}

// Takes each block through a full round trip: a click writes the attribute and reaches the device,
// a second click restores it, and a value changed on the device comes back to the block.
TEST_F(SystemOnlineTest, SwitchBlocksWriteTheirAttributesAndFollowTheDevice) {
    struct Case {
        KIRVShape* Block;
        // An empty Word means the case has no device word to compare; the attribute and the fact
        // that something was sent are still checked.
        std::string Key, Word;
    };
    const std::vector<Case> cases = {
        {p->AEC[0], "Input1AEC", "AEC1"},       {p->NC[1], "Input2Noise", "NC2"},
        {p->AGC[2], "Input3AGC", "AGC3"},       {p->AGC[8], "InputALAGC", ""},
        {p->EQ[3], "Input4FiltersEnable", ""},  {p->InputMute[4], "Input5Mute", "MUTEI5"},
        {p->InputMute[12], "SignalGeneratorMute", ""}, {p->NOM[0], "Output1NOMAttenuation", ""},
        {p->OutputMute[1], "Output2Mute", "MUTEO2"}, {p->OutputDelay[2], "Output3DelayEnable", ""},
        {p->OutputEQ[9], "OutputBFiltersEnable", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Key);
        const bool before = c.Block->Value();
        // The click goes to the inner shape, since that is the widget which receives the mouse.
        QTest::mouseClick(c.Block->FXShape(), Qt::LeftButton);
        Run();
        EXPECT_EQ(c.Block->Value(), !before);
        EXPECT_EQ(vb::CBool(Store(doc).GetValue(c.Key)), !before);
        EXPECT_FALSE(bridge->TakeSent().empty());
        if (!c.Word.empty()) {
            EXPECT_EQ(simDevice->Get(c.Word), !before ? "1" : "0");
        }
        // The second click proves that the block toggles and does not merely set, and it brings
        // the value back to its start before the device is changed.
        QTest::mouseClick(c.Block->FXShape(), Qt::LeftButton);
        Run();
        EXPECT_EQ(vb::CBool(Store(doc).GetValue(c.Key)), before);
        if (!c.Word.empty()) {
            EXPECT_EQ(simDevice->Get(c.Word), before ? "1" : "0");
            // The device's value, queried, moves the block and nothing goes back.
            bridge->TakeSent();
            // This changes the simulated device alone, so the document still holds the old value
            // until the query below fetches the new one.
            simDevice->Set(c.Word, !before ? "1" : "0");
            dynamic_cast<IDQ57xx&>(*doc).QueryAttribute(c.Key, false);
            Run();
            EXPECT_EQ(c.Block->Value(), !before);
            EXPECT_EQ(bridge->TakeSent().size(), 1u);  // the query alone
        }
    }
}

TEST_F(SystemOnlineTest, NavigationBlocksSelectTheirTabsAfterTheClickAndTheOthersDoNothing) {
    // Converters and the generator jump nowhere.
    for (platform::ShapeControl* block : {p->AD[0], p->DA[0], p->SG}) {
        // The click is aimed at the centre explicitly, well inside the block's own rectangle.
        QTest::mouseClick(block, Qt::LeftButton, {}, block->rect().center());
        // Jumps happen after the click has returned, so the view must be looked at once the event
        // loop has run. Checking at once would pass even for a block that does jump.
        Run();
        EXPECT_EQ(page->View(), static_cast<ISubView*>(p));
    }
    // The gate block's jump selects the automixer.
    QTest::mouseClick(p->Gate[0], Qt::LeftButton, {}, p->Gate[0]->rect().center());
    Run();
    EXPECT_EQ(page->Tabs->SelectedItem()->Caption(), "AutoMixer");
    page->Show("System");
    Run();
    // Returning to the tab builds the page anew, so the old pointer must not be used from here on.
    p = System(page);
    ASSERT_TRUE(p);
    QTest::mouseClick(p->InputGain[3], Qt::LeftButton, {}, p->InputGain[3]->rect().center());
    // Switching tabs inside the click would take the page away while one of its blocks is still
    // handling the mouse event, hence the jump is deferred.
    EXPECT_EQ(page->View(), static_cast<ISubView*>(p));  // not inside the click
    Run();
    EXPECT_TRUE(dynamic_cast<FDQ57xxMicLine*>(page->View()));
    page->Show("System");
    Run();
    p = System(page);
    ASSERT_TRUE(p);
    QTest::mouseClick(p->OutputGain[0], Qt::LeftButton, {}, p->OutputGain[0]->rect().center());
    Run();
    EXPECT_TRUE(dynamic_cast<FDQ57xxOutputs*>(page->View()));
    EXPECT_EQ(page->Tabs->SelectedItem()->Caption(), "Outputs");
    // The matrix block opens the real matrix page.
    page->Show("System");
    Run();
    p = System(page);
    ASSERT_TRUE(p);
    QTest::mouseClick(p->MatrixMixer, Qt::LeftButton, {}, p->MatrixMixer->rect().center());
    Run();
    EXPECT_EQ(page->Tabs->SelectedItem()->Caption(), "Matrix Mixer");
}

// With pages standing in for the tabs still to come, the Gate, Sub Matrix and Matrix Mixer blocks open them.
TEST_F(SystemPageTest, TheJumpsReachTabsThatExist) {
    std::vector<std::pair<std::string, std::function<ISubView*()>>> creators;
    // The lambda copies the pointer to a string literal, which lives as long as the program, so
    // the creators stay valid after the loop ends.
    for (const char* name : {"FDQ57xxMatrixMixer", "FDQ57xxBus", "FDQ57xxAutoMixer"})
        creators.emplace_back(name, [name] { return static_cast<ISubView*>(new FTabStandIn(name)); });
    UsePropertyPageTabs(creators);
    FDQ57xxPropertyPage* page = OpenReal("CDQ5746", devsim::Model::DQ5746, "B03");
    ASSERT_TRUE(page);
    const struct {
        // A function and not a pointer, because the System page is shown afresh for each jump and
        // its blocks have to be looked up on the present page.
        std::function<platform::ShapeControl*(FDQ57xxSystem&)> Block;
        std::string Tab;
    } jumps[] = {
        {[](FDQ57xxSystem& s) { return s.Gate[2]; }, "AutoMixer"},
        {[](FDQ57xxSystem& s) { return s.SubMatrixMixer; }, "DQ Bus"},
        {[](FDQ57xxSystem& s) { return s.MatrixMixer; }, "Matrix Mixer"},
    };
    for (const auto& j : jumps) {
        SCOPED_TRACE(j.Tab);
        page->Show("System");
        Run();
        FDQ57xxSystem* p = System(page);
        ASSERT_TRUE(p);
        platform::ShapeControl* block = j.Block(*p);
        QTest::mouseClick(block, Qt::LeftButton, {}, block->rect().center());
        // The view is still the old one directly after the click; the tab changes during the Run
        // that follows.
        EXPECT_EQ(page->View(), static_cast<ISubView*>(p));
        Run();
        EXPECT_EQ(page->Tabs->SelectedItem()->Caption(), j.Tab);
    }
}

// Answers the question with No and then with Yes, and checks that the view is created for Yes
// alone.
TEST_F(SystemOnlineTest, TheDrawingButtonAsksAndShowsTheDrawingView) {
    // The program's drawing view stands aside for a view that records what it is asked.
    factory->ReplaceViewClass("FDQ57xxDXF", []() -> IView* { return new SystemTestDrawingView(); });
    page->Show("Outputs");
    page->Show("System");
    p = System(page);
    ASSERT_TRUE(p);
    ASSERT_TRUE(p->DXFDrawing->Enabled());
    // The answer must be queued before the click, because the message box is answered while the
    // click is being handled.
    Prompter().ExpectMsgBox("Do you want to generate a DXF drawing for DQ5790:03?", platform::vbNo);
    QTest::mouseClick(p->DXFDrawing, Qt::LeftButton);
    // Last() is set by the view's constructor, so null proves that no drawing view was created at
    // all.
    EXPECT_EQ(SystemTestDrawingView::Last(), nullptr);
    ASSERT_FALSE(Prompter().History().empty());
    EXPECT_EQ(Prompter().History().back().Title, "Generate DXF Drawing");
    EXPECT_EQ(Prompter().History().back().Style, platform::vbYesNo);
    Prompter().ExpectMsgBox("Do you want to generate a DXF drawing for DQ5790:03?", platform::vbYes);
    QTest::mouseClick(p->DXFDrawing, Qt::LeftButton);
    SystemTestDrawingView* view = SystemTestDrawingView::Last();
    ASSERT_TRUE(view);
    // One showing in total, counted on the view that the second click created.
    EXPECT_EQ(view->shown, 1);
    // The view may hear other notifications as well, so the name is searched for and not expected
    // at a fixed position.
    EXPECT_TRUE(std::find(view->heard.begin(), view->heard.end(), "ShowSystem") != view->heard.end());
    Prompter().VerifyAndReset();
}

// Expected lists are exact, so they depend on the routes set here being the only open ones for the
// elements tested. Numbers map to entries by position: output 1 is entry 0, B is 9 and W is 12.
TEST_F(SystemOnlineTest, HoverLightsTheRoutedPathsOfTheElementUnderThePointer) {
    Route("3", "1");
    Route("3", "B");
    Route("3", "X");   // submix entry 13
    Route("5", "2");
    Route("SG", "4");
    Route("SG", "Y");  // entry 14
    Run();
    // Redraws() is a running count, so the test compares it before and after a step instead of
    // expecting a fixed number.
    const int idle = p->Redraws();
    // Still pointer: nothing is redrawn.
    Hover(*p, 9000, 12000);
    const int settled = p->Redraws();
    Run(FDQ57xxSystem::kHoverInterval);
    EXPECT_EQ(p->Redraws(), settled);
    EXPECT_EQ(settled, idle);

    // Input row 3 (entry 2).
    Hover(*p, 3000, RowMiddle(p->InputFrame[2]));
    EXPECT_EQ(p->HighlightedInput(), 2);
    EXPECT_TRUE(Red(p->InputLine[2]));
    EXPECT_EQ(p->InputLabel[2]->ForeColor(), 255u);
    EXPECT_EQ(p->InputNoGateLine[2]->BorderWidth(), 2);
    EXPECT_EQ(p->InputNoGateLine[2]->BorderColor(), 255u);
    // Input 3 was routed to 1, B and X, which are entries 0, 9 and 13. The list holds outputs and
    // submix rows alike.
    EXPECT_EQ(LitOutputs(*p), (std::vector<int>{0, 9, 13}));
    EXPECT_TRUE(Red(p->OutputLine[9]));
    EXPECT_TRUE(p->OutputLabel[9]->FontBold());
    EXPECT_EQ(p->OutputLabel[13]->ForeColor(), 255u);
    EXPECT_FALSE(p->OutputLabel[1]->FontBold());
    SaveScreenshot(*p, "page-DQ5790-System-highlight.png");
    // The pointer resting on the row redraws nothing more.
    const int lit = p->Redraws();
    // One pixel to the right is a real pointer move, yet it stays on the same element. Redrawing
    // depends on the element changing, not on the position.
    Hover(*p, 3015, RowMiddle(p->InputFrame[2]));
    EXPECT_EQ(p->Redraws(), lit);

    // A second row: the first goes back to black.
    Hover(*p, 3000, RowMiddle(p->InputFrame[4]));
    // Everything the first row lit has to be restored, widths and bold type included, before the
    // second row's paths are drawn.
    EXPECT_TRUE(Black(p->InputLine[2]));
    EXPECT_EQ(p->InputLabel[2]->ForeColor(), 0u);
    EXPECT_EQ(p->InputNoGateLine[2]->BorderWidth(), 1);
    EXPECT_TRUE(Black(p->OutputLine[9]));
    EXPECT_FALSE(p->OutputLabel[9]->FontBold());
    EXPECT_TRUE(Red(p->InputLine[4]));
    // Input 5 was routed to output 2 alone, which is entry 1.
    EXPECT_EQ(LitOutputs(*p), std::vector<int>{1});

    // The background and a bus point over no element keep the last highlight; so does a bus point where an
    // input row's name box would lie in its own row.
    Hover(*p, 9000, 12500);
    HoverBus(*p, 1755, 105);
    EXPECT_EQ(p->HighlightedInput(), 4);
    EXPECT_TRUE(Red(p->InputLine[4]));

    // The generator row lights entry 12 and what "SG" reaches.
    Hover(*p, 3500, p->SignalGeneratorFrame->Top() + 300);
    EXPECT_EQ(p->HighlightedInput(), 12);
    EXPECT_TRUE(Red(p->InputLine[12]));
    EXPECT_EQ(p->InputLabel[12]->ForeColor(), 255u);
    // The generator was routed to 4 and Y, which are entries 3 and 14.
    EXPECT_EQ(LitOutputs(*p), (std::vector<int>{3, 14}));

    // An output row lights what reaches it, never the generator.
    Hover(*p, 9000, RowMiddle(p->OutputFrame[3]));
    EXPECT_EQ(p->HighlightedOutput(), 3);
    // Output 4 is in fact fed by the generator here, so this shows that the generator is left out
    // on purpose when paths are traced back from an output.
    EXPECT_FALSE(p->InputLit(12));
    EXPECT_TRUE(Black(p->InputLine[12]));
    EXPECT_TRUE(Red(p->OutputLine[3]));

    // A crosspoint changed under a resting pointer shows once the pointer has left and come back.
    Hover(*p, 3000, RowMiddle(p->InputFrame[4]));
    // The paths are worked out when the pointer reaches an element. The new route to C, entry 10,
    // therefore stays unlit while the pointer keeps to this row.
    Route("5", "C");
    Hover(*p, 3015, RowMiddle(p->InputFrame[4]));
    EXPECT_EQ(LitOutputs(*p), std::vector<int>{1});
    // Row 2 serves as another element to visit, so that coming back to row 4 makes the page trace
    // its paths again.
    Hover(*p, 3000, RowMiddle(p->InputFrame[2]));
    Hover(*p, 3000, RowMiddle(p->InputFrame[4]));
    EXPECT_EQ(LitOutputs(*p), (std::vector<int>{1, 10}));
}

TEST_F(SystemOnlineTest, BusPathsLightThroughTheSubMatrixAndTheOwnBusInputsStayDotted) {
    // The device's address is 3: its own bus inputs are drawn dotted.
    for (int e = 13; e < FDQ57xxSystem::kInputEntries; ++e) {
        // The own bus inputs are told by the last character of their title, so one in each letter
        // group is dotted: PB3, WB3 and so on.
        const bool own = p->InputTitles()[e].back() == '3';
        EXPECT_EQ(p->InputLine[e]->BorderStyle(), own ? platform::vbBorderDot : platform::vbBorderSolid) << e;
    }
    EXPECT_EQ(p->OwnBusAddress(), 3);
    // Every crosspoint out of PM0 muted but the one into the submix Z in output entry 15.
    for (const std::string& out : p->OutputTitles())
        if (!out.empty()) Route("PM0", out, out == "Z");
    Route("PB1", "PM0");
    // Closing this crosspoint leaves PM0 as the one sub-matrix row that PB1 feeds, which the exact
    // list below requires.
    Route("PB1", "PM1", false);
    Run();
    // Bus input PB1 (entry 14): its line, PM0 and what PM0 reaches, the submix row in entry 15 included.
    const platform::Line* pb1 = p->InputLine[14];
    // The path has two stages: PB1 feeds PM0, and PM0 feeds Z. Lighting entry 15 proves that the
    // search goes through the sub-matrix and does not stop at it.
    HoverBus(*p, 600, pb1->Y1());  // on the line's exact y, left of the name boxes
    EXPECT_EQ(p->HighlightedInput(), 14);
    EXPECT_TRUE(Red(p->InputLine[14]));
    EXPECT_EQ(LitBusSubmixes(*p), std::vector<int>{0});
    EXPECT_TRUE(Red(p->SubMixLine[0]));
    EXPECT_EQ(LitOutputs(*p), std::vector<int>{15});
    // One twip off the line's y finds no line.
    HoverBus(*p, 3300, pb1->Y1() + 15);
    EXPECT_EQ(p->HighlightedInput(), 14);

    // PM0's own row lights its feed and the submix.
    const platform::MaskEdBox* pm0 = p->SubMatrixOutputName[0];
    HoverBus(*p, pm0->Left() + 300, pm0->Top() + 100);
    EXPECT_EQ(p->HighlightedBusSubmix(), 0);
    // From a sub-matrix row the search runs both ways: back to the bus inputs that feed it, here
    // PB1 in entry 14 but not PB0 in 13, and forward to the outputs it reaches.
    EXPECT_TRUE(p->InputLit(14));
    EXPECT_FALSE(p->InputLit(13));
    EXPECT_EQ(LitOutputs(*p), std::vector<int>{15});

    // The own bus input PB3 (entry 16): everything clears, nothing lights, it stays dotted.
    const platform::Label* pb3 = p->InputLabel[16];
    HoverBus(*p, 150, pb3->Top() + 60);
    // The element still counts as highlighted although nothing lights for it, so the page can tell
    // that the pointer rests there.
    EXPECT_EQ(p->HighlightedInput(), 16);
    EXPECT_TRUE(LitOutputs(*p).empty());
    EXPECT_TRUE(LitBusSubmixes(*p).empty());
    EXPECT_EQ(p->InputLine[16]->BorderStyle(), platform::vbBorderDot);
    EXPECT_TRUE(Black(p->InputLine[16]));
}

// Guards the lifetime of the hover timer: a tick after the page is left would work on a form that
// is about to be deleted or already gone.
TEST_F(SystemOnlineTest, NoTickRunsOnceThePageIsLeft) {
    platform::Timer* timer = p->Timer.get();
    EXPECT_TRUE(timer->Enabled());
    EXPECT_EQ(timer->Interval(), 200);
    // QPointer turns null when the form is destroyed, so it can be tested afterwards where the
    // plain pointer p would dangle.
    QPointer<FDQ57xxSystem> gone(p);
    page->Show("Outputs");
    QApplication::processEvents();
    // The form waits for its deletion with its timer stopped.
    if (gone) {
        EXPECT_FALSE(gone->Timer->Enabled());
    }
    platform::MovePointer(*page, 10, 10);
    // Five hover intervals of 200 ms, with the pointer moved beforehand so that a running timer
    // would have something to react to.
    Run(1000);
    // Forces the deferred deletions now, so that the second wait runs with the old form certainly
    // processed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Run(1000);
    EXPECT_TRUE(dynamic_cast<FDQ57xxOutputs*>(page->View()));
}

TEST_F(SystemOnlineTest, NamesFollowTheirAttributesAndTheBoxesCommitOnce) {
    // A name reported by the device shows at once, the sub-matrix names included.
    Store(doc).SetDeviceValue("Input1Label", vb::Variant(std::string("Lectern")));
    Store(doc).SetDeviceValue("SubMixWM1Label", vb::Variant(std::string("Hall feed")));
    EXPECT_EQ(p->InputName[0]->Text(), "Lectern");
    EXPECT_EQ(p->SubMatrixOutputName[3]->Text(), "Hall feed");
    // A 20-character name shows 16; passing through the box keeps all 20.
    Store(doc).SetDeviceValue("Output2Label", vb::Variant(std::string("Overflow room speak")));
    platform::MaskEdBox* box = p->OutputName[1];
    EXPECT_EQ(box->Text(), "Overflow room sp");
    box->setFocus();
    QApplication::processEvents();
    // Gaining focus selects the whole text, so the first key typed replaces the name.
    EXPECT_EQ(box->SelStart(), 0);
    EXPECT_EQ(box->SelLength(), 16);
    // Emptied just before focus moves on, so the check below sees what leaving the box sends and
    // nothing earlier.
    bridge->TakeSent();
    p->OutputName[2]->setFocus();
    QApplication::processEvents();
    Run();
    // The box holds a shortened text. Committing it without an edit would cut the stored name, so
    // leaving an untouched box must write nothing.
    EXPECT_EQ(Text(doc, "Output2Label"), "Overflow room speak");
    EXPECT_TRUE(bridge->TakeSent().empty());
    // Typing stops at 16; Enter commits once; focus loss commits.
    box->setFocus();
    QApplication::processEvents();
    // Selects all, so the typed text replaces the old name and the limit applies to the new text
    // from its first character.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, "Chairman desk mic A");
    EXPECT_EQ(box->Text(), "Chairman desk mi");
    std::vector<std::string> commits;
    // Counts updates of this one name, so a commit that ran twice for a single Enter would show as
    // 2.
    vb::Event<const std::string&, const vb::Variant&, const CDataSource::AttributeRef&>::Scoped watch(
        Store(doc).Store()->UpdateFinished,
        [&](const std::string& name, const vb::Variant&, const CDataSource::AttributeRef&) {
            if (name == "Output2Label") commits.push_back(name);
        });
    QTest::keyClick(box, Qt::Key_Return);
    Run();
    EXPECT_EQ(commits.size(), 1u);
    EXPECT_EQ(Text(doc, "Output2Label"), "Chairman desk mi");
    // After Enter the text is selected again, which is why "Podium" typed next replaces the name
    // instead of being refused at the full length.
    EXPECT_EQ(box->SelLength(), 16);
    QTest::keyClicks(box, "Podium");
    // No Enter this time: moving the focus to another box is what commits the edited name.
    p->OutputName[2]->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Text(doc, "Output2Label"), "Podium");

    // A name edited on the Mic/Line page shows here when the page opens again.
    page->Show("Mic/Line Inputs");
    auto* micLine = dynamic_cast<FDQ57xxMicLine*>(page->View());
    ASSERT_TRUE(micLine);
    // Columns count from 0, so this is input 2, the same input as InputName[1] on the System page.
    platform::RichTextBox* name = micLine->Columns[1].InputName;
    name->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(name, "Panel left");
    QTest::keyClick(name, Qt::Key_Return);
    page->Show("System");
    p = System(page);
    ASSERT_TRUE(p);
    // The page shown again has to read the present attribute values when it opens, since the
    // change was made while it was not showing.
    EXPECT_EQ(p->InputName[1]->Text(), "Panel left");
}

} // namespace
} // namespace mwtest
