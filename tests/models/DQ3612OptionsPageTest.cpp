// The DQ3612's "Options" tab on a document online against the simulator: its bindings, the input strips the
// lamps put on view, both routes of the faders and switches, the ID check and the fader ranges, and a device
// reply that moves a switch while another control holds an edit.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "OlderPageFixture.h"
#include "controls/KIRVButton.h"
#include "controls/KIRVSwitchSlider.h"
#include "controls/KIRVVolume.h"
#include "framework/BindingCollection.h"
#include "framework/CDataBinding.h"
#include "models/pages/FDQ3612Options.h"
#include "platform/instruments/iSliderX.h"
#include "platform/instruments/iSwitchLedX.h"
#include "platform/instruments/iSwitchSliderX.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Frame.h"
#include "platform/ui/TextBox.h"

namespace mwtest {
namespace {

// Checks the Options page of the mixer through its widgets, the document's attributes and the
// simulator's stored words. Key moves a control as a user would, FromDevice plays a report and
// returns what the page sent because of it, and Text and Get read the two ends. Open must come
// first: it sets doc and page and discards the traffic of opening.
class DQ3612OptionsPageTest : public OlderPageFixture {
protected:
    // Takes the last of the model list. No tab is chosen, because this device's node opens on
    // Options.
    FDQ3612Options* Open() {
        doc = AddOlder(OlderPageModels().back());
        page = ClickOlderNode("DQ3612:09");
        if (!page) return nullptr;
        Run();
        SentWords();
        return dynamic_cast<FDQ3612Options*>(page->View());
    }
    std::vector<std::string> FromDevice(const std::string& line) {
        SentWords();
        mixer->Play(line);
        Run();
        return SentWords();
    }
    // Focus is given first, so that the control is in the state it has when a user presses a key
    // in it.
    static void Key(QWidget* w, Qt::Key key) {
        w->setFocus();
        QTest::keyClick(w, key);
    }

    DocumentRef doc;
    FOlderModelPropertyPage* page = nullptr;
};

TEST_F(DQ3612OptionsPageTest, TheBindingsInTheirOrderAndTheDesign) {
    FDQ3612Options* p = Open();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->SubViewName(), "Options");
    // Has a name because rows is a vector that the loop below extends.
    struct Row {
        QObject* Control;
        std::string Property, Attribute;
    };
    std::vector<Row> rows = {
        {p->Online, "Value", "Online"},
        {p->Address, "Text", "NumericalAddress"},
        {p->Address, "Enabled", "Offline"},
        {p->tbVersion, "Text", "Version"},
        {p->OperatingMode, "Value", "OperatingMode"},
        {p->InputMeterSlider, "Value", "InputSignalMeter"},
        {p->RemoteMeter, "Value", "RemoteSignalMeter"},
        {p->ZoneASlider, "Value", "ZoneAVol"},
        {p->ZoneBSlider, "Value", "ZoneBVol"},
        {p->PlaybackSlider, "Value", "PlaybackVol"},
        {p->MicCodecSlider, "Value", "CodecVol"},
        {p->RefASlider, "Value", "RefernceAVol"},
        {p->RefBSlider, "Value", "RefernceBVol"},
        {p->FrontPanelLock, "Value", "FrontLock"},
    };
    // Adds five rows per strip to the 14 fixed ones, 54 in all, strip by strip and not kind by
    // kind. Index 0 is Input1, and MicAECRef is bound to the NoiseCancelLevel attribute.
    for (int k = 0; k < 8; ++k) {
        const std::string n = "Input" + std::to_string(k + 1);
        rows.push_back({p->MicSlider[k], "Value", n + "Gain"});
        rows.push_back({p->MicMute[k], "Value", n + "Mute"});
        rows.push_back({p->MicAEC[k], "Value", n + "AEC"});
        rows.push_back({p->MicAECRef[k], "Value", n + "NoiseCancelLevel"});
        rows.push_back({p->NCEnable[k], "Value", n + "Noise"});
    }
    auto bindings = p->BindingCollection();
    ASSERT_TRUE(bindings);
    ASSERT_EQ(bindings->Count(), static_cast<int>(rows.size()));
    // Items count from 1 and rows from 0. The equal counts asserted above keep the index within
    // the vector.
    for (int i = 1; i <= bindings->Count(); ++i) {
        const Row& row = rows[static_cast<std::size_t>(i - 1)];
        SCOPED_TRACE(row.Attribute);
        auto b = bindings->Item(i);
        EXPECT_EQ(b->Control(), row.Control);
        EXPECT_EQ(b->PropertyName(), row.Property);
        EXPECT_EQ(b->fieldName(), row.Attribute);
    }
    EXPECT_EQ(p->InputStripCount(), 8);
    for (int k = 0; k < 8; ++k) {
        EXPECT_TRUE(p->InputChoose[k]->Value());
        // As designed the strips stand 1230 apart, so the eighth starts at 8610. The 1200 step
        // applies only after a lamp has been clicked.
        EXPECT_EQ(p->inputframes[k]->Left(), 1230 * k);
        EXPECT_EQ(p->inputframes[k]->Top(), 780);
        EXPECT_EQ(p->inputframes[k]->Caption(), std::to_string(k + 1));
    }
    // One entry for each ID from 0 to 15.
    EXPECT_EQ(p->Address->ListCount(), 16);
    SaveScreenshot(*page, "FDQ3612PropertyPage2-Options.png");
    SaveScreenshot(*frame, "mainwindow-DQ3612-page.png");
    const std::vector<std::string> problems = OlderLayoutProblems(*p);
    EXPECT_EQ(problems, std::vector<std::string>{});
    EXPECT_LE(p->Width(), page->pbScrollContainer->Width());
    EXPECT_LE(p->Height(), page->pbScrollContainer->Height());
}

TEST_F(DQ3612OptionsPageTest, TheLampsPutTheChosenStripsSideBySide1200Apart) {
    FDQ3612Options* p = Open();
    ASSERT_TRUE(p);
    // The cases build on each other, since a click toggles and all eight lamps start lit. Clicking
    // 2, 3 and 5 leaves 1, 4, 6, 7 and 8; clicking 5 again brings it back between 4 and 6; the
    // third case hides the six that remain, and the fourth shows 8 alone at the left edge.
    const struct {
        std::vector<int> Clicks;               // lamps clicked, 1 to 8, in order
        std::vector<std::pair<int, double>> Shown;  // strip and its left, in order; every other strip hidden
    } cases[] = {
        {{2, 3, 5}, {{1, 0}, {4, 1200}, {6, 2400}, {7, 3600}, {8, 4800}}},
        {{5}, {{1, 0}, {4, 1200}, {5, 2400}, {6, 3600}, {7, 4800}, {8, 6000}}},
        {{1, 4, 5, 6, 7, 8}, {}},
        {{8}, {{8, 0}}},
    };
    for (const auto& c : cases) {
        for (int lamp : c.Clicks) QTest::mouseClick(p->InputChoose[lamp - 1]->cmdButton(), Qt::LeftButton);
        QApplication::processEvents();
        std::vector<std::pair<int, double>> shown;
        for (int k = 0; k < 8; ++k) {
            // A hidden strip's position is not checked; only those on view must close up from 0 in
            // steps of 1200.
            if (!p->inputframes[k]->Visible()) continue;
            EXPECT_EQ(p->inputframes[k]->Top(), 780);
            shown.emplace_back(k + 1, p->inputframes[k]->Left());
        }
        EXPECT_EQ(shown, c.Shown);
        if (c.Clicks == std::vector<int>{2, 3, 5}) {
            SaveScreenshot(*page, "FDQ3612PropertyPage2-Options-3hidden.png");
            // Neighbours close up with the 15 twips of overlap the 1200 step gives, and no more.
            const std::vector<std::string> problems = OlderLayoutProblems(*p, 1);
            EXPECT_EQ(problems, std::vector<std::string>{});
        }
    }
    // The lamps are the page's own: nothing went to the device.
    Run();
    EXPECT_EQ(SentWords(), std::vector<std::string>{});
}

TEST_F(DQ3612OptionsPageTest, FadersAndSwitchesOnBothRoutes) {
    FDQ3612Options* p = Open();
    ASSERT_TRUE(p);
    // Strip 4's fader: every step reaches the document, the release commits the last value once more.
    KIRVVolume* fader = p->MicSlider[3];
    // Home puts the fader at its lowest value, 0, so the single Up that follows has to raise it.
    // The words of this step are dropped.
    Key(fader->Slider(), Qt::Key_Home);
    Run();
    SentWords();
    QTest::keyClick(fader->Slider(), Qt::Key_Up);
    Run();
    // The size of one step is left to the fader; document and device only have to agree with it.
    const int moved = fader->Value();
    EXPECT_GT(moved, 0);
    EXPECT_EQ(Text(doc, "Input4Gain"), std::to_string(moved));
    EXPECT_EQ(mixer->Get("GAINI4"), std::to_string(moved));
    // Index 3 is Input4. The neighbour's untouched 0 shows that the binding is not off by one.
    EXPECT_EQ(Text(doc, "Input3Gain"), "0");
    // The input's digit belongs to the word: GAINI412 is GAINI4 with the value 12, not GAINI with
    // 412.
    EXPECT_EQ(FromDevice("GAINI412"), std::vector<std::string>{});
    EXPECT_EQ(fader->Value(), 12);

    // The faders stop at their ranges' ends.
    const struct {
        KIRVVolume* Fader;
        std::string Key, Word;
        int Max;
    } ranges[] = {{p->PlaybackSlider, "PlaybackVol", "GAINP", 15}, {p->ZoneASlider, "ZoneAVol", "GAINZA", 20},
                  {p->ZoneBSlider, "ZoneBVol", "GAINZB", 20},      {p->MicCodecSlider, "CodecVol", "GAINC", 20},
                  {p->RefASlider, "RefernceAVol", "GAINRA", 20},   {p->RefBSlider, "RefernceBVol", "GAINRB", 20},
                  {p->MicSlider[0], "Input1Gain", "GAINI1", 31}};
    for (const auto& r : ranges) {
        SCOPED_TRACE(r.Key);
        EXPECT_EQ(r.Fader->Min(), 0);
        EXPECT_EQ(r.Fader->Max(), r.Max);
        Key(r.Fader->Slider(), Qt::Key_End);
        // One more Up at the top must change nothing: for the playback fader, document and device
        // stay at 15.
        QTest::keyClick(r.Fader->Slider(), Qt::Key_Up);
        Run();
        EXPECT_EQ(Text(doc, r.Key), std::to_string(r.Max));
        EXPECT_EQ(mixer->Get(r.Word), std::to_string(r.Max));
    }

    // The switches write their values; the device's report moves them and nothing goes back.
    const struct {
        KIRVSwitchSlider* Switch;
        std::string Key, Word, First, Last;
    } switches[] = {{p->OperatingMode, "OperatingMode", "SR", "16", "48"},
                    {p->MicAECRef[2], "Input3NoiseCancelLevel", "NCL3", "6", "10"},
                    {p->RemoteMeter, "RemoteSignalMeter", "SELECTR", "B", "A"},
                    {p->InputMeterSlider, "InputSignalMeter", "SELECTI", "8", "1"}};
    for (const auto& s : switches) {
        SCOPED_TRACE(s.Key);
        // End is pressed before Home, so the switch finishes on First. The device's report of Last
        // is then a real change: OperatingMode rests on 16 when SR48 arrives.
        for (const auto& [key, value] : {std::pair{Qt::Key_End, s.Last}, std::pair{Qt::Key_Home, s.First}}) {
            Key(s.Switch->Slider(), key);
            Run();
            EXPECT_EQ(Text(doc, s.Key), value);
            EXPECT_EQ(mixer->Get(s.Word), value);
        }
        EXPECT_EQ(FromDevice(s.Word + s.Last), std::vector<std::string>{});
        // Compared as text, since some switches hold numbers and RemoteMeter holds the letters A
        // and B.
        EXPECT_EQ(vb::CStr(s.Switch->Value()), s.Last);
    }

    // A lamp of a strip.
    QTest::mouseClick(p->MicMute[5]->cmdButton(), Qt::LeftButton);
    Run();
    EXPECT_EQ(mixer->Get("MUTEI6"), "1");
    EXPECT_EQ(FromDevice("MUTEI60"), std::vector<std::string>{});
    EXPECT_FALSE(p->MicMute[5]->Value());
}

TEST_F(DQ3612OptionsPageTest, AReplyThatMovesASwitchCommitsNothingTheFocusedControlHolds) {
    FDQ3612Options* p = Open();
    ASSERT_TRUE(p);
    // Starts at 16, so the SR48 below really moves the switch.
    ASSERT_EQ(Text(doc, "OperatingMode"), "16");
    // A number typed into a fader's box and not yet entered.
    QLineEdit* edit = p->ZoneASlider->Edit()->findChild<QLineEdit*>();
    ASSERT_TRUE(edit);
    edit->setFocus();
    edit->selectAll();
    // No Enter and no change of focus follows, so the 7 exists in the box only.
    QTest::keyClicks(edit, "7");
    // Had moving the switch committed the focused box, ZoneAVol would become 7 and a GAINZA word
    // would be among those returned.
    EXPECT_EQ(FromDevice("SR48"), std::vector<std::string>{});
    EXPECT_EQ(vb::CStr(p->OperatingMode->Value()), "48");
    EXPECT_EQ(Text(doc, "OperatingMode"), "48");
    EXPECT_EQ(Text(doc, "ZoneAVol"), "0");
    EXPECT_EQ(mixer->Get("GAINZA"), "0");
    // The same from a reply that moves a lamp.
    EXPECT_EQ(FromDevice("LOCKFP1"), std::vector<std::string>{});
    EXPECT_TRUE(p->FrontPanelLock->Value());
    EXPECT_EQ(Text(doc, "ZoneAVol"), "0");
}

TEST_F(DQ3612OptionsPageTest, TheIDBoxTakesOnlyZeroToFifteenInFewerThanFiveCharacters) {
    FDQ3612Options* p = Open();
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->Address->Enabled());
    // The box is locked while online, as checked above, so typing needs the document offline.
    Store(doc).SetControlValue("Online", vb::Variant(false));
    Run();
    ASSERT_TRUE(p->Address->Enabled());
    // Kept is 5 where the entry is refused. 0015 fits in four characters and gives 15, while 00015
    // is too long; 16 is the first number past the range, and an empty box or a partly numeric 1a
    // also brings the stored value back.
    const struct {
        std::string Typed, Kept;
    } cases[] = {{"7", "7"},      {"15", "15"}, {"16", "5"}, {"-1", "5"}, {"0015", "15"},
                 {"00015", "5"}, {"ab", "5"},  {"1a", "5"}, {"", "5"},   {"0", "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        // Restores 5 before each entry. None of the entries is 5 itself, so a 5 afterwards marks a
        // refusal.
        Store(doc).SetControlValue("NumericalAddress", vb::Variant(std::int16_t(5)));
        p->Address->setFocus();
        p->Address->SetText(c.Typed);
        QApplication::processEvents();
        EXPECT_EQ(Text(doc, "NumericalAddress"), c.Kept);
        EXPECT_EQ(p->Address->Text(), c.Kept);
    }
    // Index and number agree because the list starts at 0; the address of this model then reads
    // C12.
    p->Address->SetListIndex(12);
    QApplication::processEvents();
    EXPECT_EQ(dynamic_cast<IDevice&>(*doc).Address(), "C12");
}

} // namespace
} // namespace mwtest
