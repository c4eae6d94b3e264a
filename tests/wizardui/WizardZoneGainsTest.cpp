// Set Zone Gains: the matrix filled from the model, selections by clicks and drags on the grid, the fader and
// the mute button writing through to the model, renames in the row captions, the tool tips, the page's
// arithmetic in twips; and the two template faults (zones of a template with automatic definition, more
// zones than the matrix holds).

#include "ZonePagesFixture.h"

#include <QHelpEvent>
#include <QLineEdit>
#include <QToolTip>

#include "controls/ControlSupport.h"
#include "controls/KIRVButton.h"
#include "controls/KIRVGrid.h"
#include "controls/KIRVVolume.h"
#include "platform/instruments/iSliderX.h"
#include "platform/instruments/iSwitchLedX.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/SSTab.h"
#include "support/TempFolders.h"

namespace mwtest {
namespace {

using namespace platform;
using FW = FProjectWizard;

class WizardZoneGains : public ZonePagesTest {
public:
    // A left drag over a range of cells.
    void DragCells(int row1, int col1, int row2, int col2) {
        QTest::mousePress(GridViewport(), Qt::LeftButton, {}, CellPoint(row1, col1));
        const QPoint to = CellPoint(row2, col2);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), GridViewport()->mapToGlobal(QPointF(to)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(GridViewport(), &move);
        QTest::mouseRelease(GridViewport(), Qt::LeftButton, {}, to);
        Settle();
    }
    // A move to the same point again is no move at all: nudge tells one point of the cell from the other.
    void HoverCell(int row, int col, int nudge = 0) {
        QTest::mouseMove(GridViewport(), CellPoint(row, col) + QPoint(nudge, nudge));
        Settle();
    }
    std::string Labels() {
        FProjectWizard& d = Dialog();
        return d.ZoneGainLabel1->Caption() + "|" + d.ZoneGainLabel2->Caption() + "|" +
               d.ZoneGainLabel3->Caption();
    }
    bool ControlsEnabled() { return Dialog().ZoneGainSlider->Enabled() && Dialog().bnZoneMute->Enabled(); }
    std::int16_t Gain(const std::string& row, const std::string& col) {
        return Model().zoneGain(ZoneNamed(row)->Key(), ZoneNamed(col)->Key());
    }
    bool Mute(const std::string& row, const std::string& col) {
        return Model().zoneMute(ZoneNamed(row)->Key(), ZoneNamed(col)->Key());
    }
    std::string CellName(const std::string& row, const std::string& col) {
        return ZoneNamed(row)->Key() + "," + ZoneNamed(col)->Key();
    }
    // n zones "Zone 1" ... each with a microphone and an amplifier.
    void MakeFullZones(int n) {
        const auto mics = AddMics(n);
        const auto amps = AddAmps(n);
        for (int i = 0; i < n; ++i)
            MakeZone("Zone " + std::to_string(i + 1), {mics[static_cast<std::size_t>(i)]},
                     amps[static_cast<std::size_t>(i)]);
    }
    void EnterZoneGains() {
        EnterManualZones();
        Dialog().GoToPage(FW::TabZoneGains);
    }
    std::vector<std::string> Shown(bool rows) {
        FProjectWizard& d = Dialog();
        std::vector<std::string> texts;
        for (int i = 0; i < 16; ++i) {
            const bool visible = rows ? d.ZoneGainGrid->RowVisible(i) : d.ZoneGainGrid->ColVisible(i);
            const bool captionShown = rows ? d.lbZone(i).Visible() : d.lbZoneOut(i).Visible();
            EXPECT_EQ(visible, captionShown) << (rows ? "row " : "column ") << i;
            if (visible) texts.push_back(rows ? d.lbZone(i).Text() : d.lbZoneOut(i).Caption());
        }
        return texts;
    }
};

TEST_F(WizardZoneGains, RowsForMicrophoneZonesColumnsForAmplifierZones) {
    FProjectWizard& d = Open();
    const auto mics = AddMics(3);
    const auto amps = AddAmps(2);
    MakeZone("A", {mics[0], mics[1]});
    MakeZone("B", {}, amps[0]);
    MakeZone("C", {mics[2]}, amps[1]);
    MakeZone("Nothing");
    Model().SetZoneGain(ZoneNamed("A")->Key(), ZoneNamed("C")->Key(), -12);
    Model().SetZoneMute(ZoneNamed("C")->Key(), ZoneNamed("B")->Key(), true);
    EnterZoneGains();
    EXPECT_EQ(Shown(true), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(Shown(false), (std::vector<std::string>{"B", "C"}));
    KIRVGrid& grid = *d.ZoneGainGrid;
    EXPECT_EQ(grid.CellNameByMatrix(0, 1), CellName("A", "C"));
    EXPECT_EQ(grid.CellNameByMatrix(1, 0), CellName("C", "B"));
    EXPECT_EQ(grid.CellTypeByMatrix(1, 1), 0) << "a zone's own crosspoint is not in use";
    EXPECT_FALSE(grid.CellEnabledByMatrix(1, 1));
    EXPECT_EQ(grid.Cell(0, 1).Gain, -12);
    EXPECT_TRUE(grid.Cell(1, 0).Mute);
    EXPECT_EQ(grid.Width(), 2 * grid.ColWidth());
    EXPECT_EQ(grid.Height(), 2 * grid.RowHeight());
    EXPECT_EQ(d.lbZone(0).Tag(), ZoneNamed("A")->Key());
    EXPECT_EQ(d.lbZoneOut(1).Tag(), ZoneNamed("C")->Key());
    EXPECT_EQ(Labels(), "||None Selected");
    EXPECT_FALSE(d.ZoneGainSlider->Enabled());
    EXPECT_FALSE(d.bnZoneMute->Enabled());

    // A crosspoint in use is selected by a click: its zones, gain and mute, the fader focused.
    ClickCell(0, 1);
    EXPECT_EQ(d.SelectedZoneCrosspoints, std::vector<std::string>{CellName("A", "C")});
    EXPECT_EQ(Labels(), "A|to:|C");
    EXPECT_EQ(d.ZoneGainSlider->Value(), -12);
    EXPECT_TRUE(ControlsEnabled());
    EXPECT_TRUE(d.ZoneGainSlider->hasFocus() || d.ZoneGainSlider->isAncestorOf(QApplication::focusWidget()));
    // The zone's own cell is not: the grid passes a click on a blank cell by, and the page stays as it was.
    ClickCell(1, 1);
    EXPECT_EQ(Labels(), "A|to:|C");
    // Told of a blank cell, the page names its zones and leaves the controls off.
    bool enabled = false;
    grid.CellClick.Raise("", "", CellName("C", "C"), 0, enabled);
    EXPECT_EQ(Labels(), "C|to:|C");
    EXPECT_FALSE(ControlsEnabled());
    EXPECT_TRUE(d.SelectedZoneCrosspoints.empty());

    // Marked in use by the model, the cell is a crosspoint the next time the page is entered.
    const auto c = ZoneNamed("C")->Key();
    Model().SetZoneEnabled(c, c, true);
    Back();
    Next();
    EXPECT_EQ(grid.CellTypeByMatrix(1, 1), 1);
    EXPECT_EQ(Labels(), "||None Selected") << "the selection does not survive";
    ClickCell(1, 1);
    EXPECT_EQ(Labels(), "C|to:|C");
    EXPECT_TRUE(ControlsEnabled());
}

TEST_F(WizardZoneGains, WithoutMicrophoneZonesEveryRowIsHiddenAndComesBackLater) {
    FProjectWizard& d = Open();
    const auto mics = AddMics(1);
    const auto amps = AddAmps(2);
    MakeZone("B1", {}, amps[0]);
    MakeZone("B2", {}, amps[1]);
    EnterZoneGains();
    EXPECT_TRUE(Shown(true).empty());
    EXPECT_EQ(Shown(false), (std::vector<std::string>{"B1", "B2"}));
    EXPECT_EQ(d.ZoneGainGrid->Height(), 0);
    EXPECT_TRUE(Prompter().History().empty());
    // A microphone zone made since: the rows come back on the next visit.
    ZoneNamed("B1")->AddMicrophone(mics[0]);
    Model().ZoneUpdated(ZoneNamed("B1"));
    Back();
    Next();
    EXPECT_EQ(Shown(true), std::vector<std::string>{"B1"});
    EXPECT_EQ(d.ZoneGainGrid->RowHeight(), 255);
    EXPECT_EQ(d.ZoneGainGrid->ColWidth(), 300);
    EXPECT_TRUE(Prompter().History().empty()) << "no error box";
}

TEST_F(WizardZoneGains, AFaderDragChangesTheSelectedCrosspointsAtEveryStep) {
    FProjectWizard& d = Open();
    MakeFullZones(3);
    Model().SetZoneGain(ZoneNamed("Zone 2")->Key(), ZoneNamed("Zone 1")->Key(), -12);
    Model().SetZoneGain(ZoneNamed("Zone 3")->Key(), ZoneNamed("Zone 1")->Key(), -5);
    EnterZoneGains();
    // Three cells of the first column, the first of them the zone's own blank one.
    DragCells(0, 0, 2, 0);
    EXPECT_EQ(d.SelectedZoneCrosspoints,
              (std::vector<std::string>{CellName("Zone 2", "Zone 1"), CellName("Zone 3", "Zone 1")}));
    EXPECT_EQ(Labels(), "||Multiple Crosspoints");
    EXPECT_EQ(d.ZoneGainSlider->Value(), -12) << "from the first selected cell";
    EXPECT_TRUE(ControlsEnabled());

    // The model follows at every step of a drag of the fader's pointer, not only at its release.
    iSliderX& slider = *d.ZoneGainSlider->Slider();
    int steps = 0;
    bool followed = true;
    d.ZoneGainSlider->Scroll.Connect([&] {
        ++steps;
        const int value = d.ZoneGainSlider->Value();
        followed = followed && Gain("Zone 2", "Zone 1") == value && Gain("Zone 3", "Zone 1") == value;
    });
    const int x = slider.width() / 2;
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(x, static_cast<int>(slider.PixelOf(-12))));
    for (int y = static_cast<int>(slider.PixelOf(-12)); y <= static_cast<int>(slider.PixelOf(-100)) + 2;
         ++y) {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y), slider.mapToGlobal(QPointF(x, y)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&slider, &move);
    }
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(x, static_cast<int>(slider.PixelOf(-100)) + 2));
    EXPECT_GT(steps, 20);
    EXPECT_TRUE(followed);
    EXPECT_EQ(Gain("Zone 2", "Zone 1"), -100);

    // From -100 to 20 by the arrow key: every value reaches the model.
    std::vector<int> seen;
    d.ZoneGainSlider->Scroll.Connect([&] { seen.push_back(Gain("Zone 3", "Zone 1")); });
    for (int i = 0; i < 125; ++i)
        QTest::keyClick(&slider, Qt::Key_Up);
    std::vector<int> expected;
    for (int v = -99; v <= 20; ++v)
        expected.push_back(v);
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(followed);
    EXPECT_EQ(d.ZoneGainGrid->CellGainByName(CellName("Zone 2", "Zone 1")), 20);
    EXPECT_EQ(Gain("Zone 1", "Zone 2"), -30) << "the other crosspoints keep theirs";
    EXPECT_EQ(Gain("Zone 3", "Zone 2"), -30);
}

TEST_F(WizardZoneGains, MuteByRightClickAndByTheButton) {
    FProjectWizard& d = Open();
    MakeFullZones(2);
    EnterZoneGains();
    ClickCell(0, 1, Qt::RightButton);
    EXPECT_TRUE(Mute("Zone 1", "Zone 2"));
    EXPECT_TRUE(d.ZoneGainGrid->CellMuteByName(CellName("Zone 1", "Zone 2")));
    EXPECT_EQ(d.SelectedZoneCrosspoints, std::vector<std::string>{CellName("Zone 1", "Zone 2")});
    EXPECT_EQ(Labels(), "Zone 1|to:|Zone 2");
    EXPECT_TRUE(d.bnZoneMute->Value());
    EXPECT_EQ(d.ZoneGainSlider->Value(), -30);
    EXPECT_TRUE(ControlsEnabled());
    ClickCell(0, 1, Qt::RightButton);
    EXPECT_FALSE(Mute("Zone 1", "Zone 2"));
    EXPECT_FALSE(d.bnZoneMute->Value());
    // A right click on a blank cell does nothing.
    const bool ownCellMuted = Mute("Zone 1", "Zone 1");
    ClickCell(0, 0, Qt::RightButton);
    EXPECT_EQ(Mute("Zone 1", "Zone 1"), ownCellMuted);
    EXPECT_EQ(Labels(), "Zone 1|to:|Zone 2");

    // The lamp button mutes the selected crosspoints, lit in the control's own colour (a page that gave it
    // no defaults lit it black).
    ClickCell(1, 0);
    Click(d.bnZoneMute->cmdButton());
    EXPECT_TRUE(d.bnZoneMute->Value());
    EXPECT_EQ(d.bnZoneMute->cmdButton()->ActiveColor(), controls::kDefaultLampColor);
    EXPECT_TRUE(Mute("Zone 2", "Zone 1"));
    EXPECT_TRUE(d.ZoneGainGrid->CellMuteByName(CellName("Zone 2", "Zone 1")));
    EXPECT_FALSE(Mute("Zone 1", "Zone 2"));
    Click(d.bnZoneMute->cmdButton());
    EXPECT_FALSE(Mute("Zone 2", "Zone 1"));
}

TEST_F(WizardZoneGains, RowCaptionsRenameTheirZoneOnEnterAndOnLeaving) {
    FProjectWizard& d = Open();
    const auto mics = AddMics(2);
    const auto amps = AddAmps(2);
    MakeZone("Mics only", {mics[0]});
    MakeZone("Both", {mics[1]}, amps[0]);
    MakeZone("Amp only", {}, amps[1]);
    EnterZoneGains();
    TextBox& both = d.lbZone(1);
    auto& editor = static_cast<QLineEdit&>(both.Editor());
    d.lbZone(0).SetFocus();
    Key(d.lbZone(0).Editor(), Qt::Key_Tab);
    ASSERT_TRUE(editor.hasFocus());
    EXPECT_EQ(both.SelLength(), 4) << "the whole text selected";
    QTest::keyClicks(&editor, "Stage");
    Key(editor, Qt::Key_Return);
    EXPECT_EQ(ZoneNamed("Stage")->Microphones().Item(1)->Name, "Mic 2");
    EXPECT_EQ(d.lbZoneOut(0).Caption(), "Stage");
    EXPECT_EQ(d.CurrentTab(), FW::TabZoneGains) << "Enter stays with the caption";
    EXPECT_EQ(d.lbZoneOut(1).Caption(), "Amp only");

    // Leaving the caption renames too, also to an empty name.
    QTest::keyClick(&editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&editor, Qt::Key_Backspace);
    Key(editor, Qt::Key_Tab);
    EXPECT_FALSE(editor.hasFocus());
    EXPECT_EQ(Model().UserZoneList.Item(2)->Name, "");
    EXPECT_EQ(d.lbZoneOut(0).Caption(), "");
    // A row whose zone has no column renames the zone alone.
    TypeInto(d.lbZone(0), "Lectern");
    Key(static_cast<QLineEdit&>(d.lbZone(0).Editor()), Qt::Key_Return);
    EXPECT_EQ(Model().UserZoneList.Item(1)->Name, "Lectern");
    EXPECT_EQ(d.lbZoneOut(1).Caption(), "Amp only");
}

TEST_F(WizardZoneGains, TheToolTipsOfCaptionsAndCells) {
    FProjectWizard& d = Open();
    const auto mics = AddMics(3);
    const auto amps = AddAmps(2);
    MakeZone("A", {mics[0], mics[1]}, amps[0]);
    MakeZone("B", {mics[2]}, amps[1]);
    EnterZoneGains();
    EXPECT_EQ(d.lbZone(0).ToolTipText(), "Mic 1, Mic 2");
    EXPECT_EQ(d.lbZone(1).ToolTipText(), "Mic 3");
    EXPECT_EQ(d.lbZoneOut(0).ToolTipText(), "Amp 1");

    // A column caption lets the mouse through and still shows its tip where the pointer rests on it.
    QWidget* page = d.SSTab1->Container(FW::TabZoneGains);
    RotatedText& caption = d.lbZoneOut(1);
    const QPoint over = caption.geometry().center();
    EXPECT_EQ(page->childAt(over), nullptr) << "nothing of ours takes the mouse there";
    QHelpEvent help(QEvent::ToolTip, over, page->mapToGlobal(over));
    QApplication::sendEvent(page, &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "Amp 2");
    QToolTip::hideText();

    // Over a cell in use: its microphones, "   To:   " and the amplifier; over a blank cell none.
    HoverCell(0, 1);
    EXPECT_EQ(d.ZoneGainGrid->ToolTipText(), "Mic 1, Mic 2   To:   Amp 2");
    HoverCell(1, 1);
    EXPECT_EQ(d.ZoneGainGrid->ToolTipText(), "");
    HoverCell(1, 0);
    HoverCell(1, 0, 2);
    EXPECT_EQ(d.ZoneGainGrid->ToolTipText(), "Mic 3   To:   Amp 1");
    QHelpEvent cellHelp(QEvent::ToolTip, CellPoint(1, 0), GridViewport()->mapToGlobal(CellPoint(1, 0)));
    QApplication::sendEvent(GridViewport(), &cellHelp);
    EXPECT_EQ(QToolTip::text(), "Mic 3   To:   Amp 1");
    QToolTip::hideText();
    // Zones emptied since the page was filled read "<empty>".
    ZoneNamed("B")->Microphones().Clear();
    ZoneNamed("A")->Amplifiers().Clear();
    HoverCell(1, 0, 4);
    EXPECT_EQ(d.ZoneGainGrid->ToolTipText(), "<empty>   To:   <empty>");
}

TEST_F(WizardZoneGains, ThePagesArithmeticInTwips) {
    FProjectWizard& d = Open();
    MakeFullZones(3);
    EnterZoneGains();
    KIRVGrid& grid = *d.ZoneGainGrid;
    // Centred between the help text's right edge (3420) and the tab's (11400); below the title area (765)
    // with the column captions (1215), their title (255) and 90 to spare.
    EXPECT_EQ(grid.Width(), 900);
    EXPECT_EQ(grid.Height(), 765);
    EXPECT_EQ(grid.Left(), (3420 + 11400) / 2.0 - 450);
    EXPECT_EQ(grid.Top(), 765 + (6480 - 765) / 2.0 - (765 + 1215 + 255 + 90) / 2.0 + 1215 + 255);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(d.lbZone(i).Left(), grid.Left() - d.lbZone(i).Width() + 15);
        EXPECT_EQ(d.lbZone(i).Top(), grid.Top() + i * (d.lbZone(i).Height() - 30));
        EXPECT_EQ(d.lbZoneOut(i).Left(), grid.Left() + i * (d.lbZoneOut(i).Width() - 15));
        EXPECT_EQ(d.lbZoneOut(i).Top(), grid.Top() - d.lbZoneOut(i).Height() + 15);
    }
    EXPECT_EQ(d.ZoneAmpsCaption->Top(), grid.Top() - 1215 - 20 - d.ZoneAmpsCaption->Height());
    EXPECT_EQ(d.ZoneMicsCaption->Left(), d.lbZone(0).Left());
    EXPECT_EQ(d.ZoneMicsCaption->Top(), d.lbZone(0).Top() - d.ZoneMicsCaption->Height());
    EXPECT_EQ(d.ZoneGainFrame->Left(), d.lbZone(0).Left() - d.ZoneGainFrame->Width() - 390);
    EXPECT_TRUE(Screenshot("wizard-zonegains-3"));

    // With 16 zones the grid has its fixed place, whatever the page's size.
    Open();
    MakeFullZones(16);
    EnterZoneGains();
    EXPECT_EQ(Dialog().ZoneGainGrid->Left(), 3570);
    EXPECT_EQ(Dialog().ZoneGainGrid->Top(), 2235);
    EXPECT_EQ(Shown(true).size(), 16u);
    EXPECT_EQ(Shown(false).size(), 16u);
    EXPECT_TRUE(Screenshot("wizard-zonegains-16"));
}

TEST_F(WizardZoneGains, ATemplateWithMoreThanSixteenZonesIsShownInPartAndRefusedByNext) {
    struct Row {
        bool Microphones;
        const char* Text;
    };
    for (const Row& row : {Row{true, "No more than 16 zones in a project may contain microphones."},
                           Row{false, "No more than 16 zones in a project may contain amplifiers."}}) {
        SCOPED_TRACE(row.Text);
        Open();
        const auto mics = AddMics(17);
        const auto amps = AddAmps(17);
        // Seventeen zones of the one kind; the first holds both, so that the other kind has one to show.
        for (std::size_t i = 0; i < 17; ++i) {
            const std::string name = "Zone " + std::to_string(i + 1);
            if (i == 0)
                MakeZone(name, {mics[i]}, amps[i]);
            else if (row.Microphones)
                MakeZone(name, {mics[i]});
            else
                MakeZone(name, {}, amps[i]);
        }
        Model().SetMappingType(1);
        Model().ZoneSelection = 1;
        const std::string path = (Folders().Root() / "seventeen.pmt").string();
        ASSERT_TRUE(Model().SaveToFile(path));

        FProjectWizard& d = Open(path);
        ASSERT_EQ(Model().UserZoneList.Count(), 17);
        d.GoToPage(FW::TabZoneGains);
        EXPECT_EQ(Shown(row.Microphones).size(), 16u) << "at most 16";
        EXPECT_TRUE(Prompter().History().empty());
        d.GoToPage(FW::TabSetZones);
        Prompter().ExpectMsgBox(row.Text, vbOK);
        Next();
        EXPECT_EQ(Prompter().History().back().Title, "Plansmith");
        EXPECT_EQ(d.CurrentTab(), FW::TabSetZones);
        Prompter().VerifyAndReset();
    }
}

TEST_F(WizardZoneGains, ATemplatesAutomaticZonesOpenAsSavedWithoutAQuestion) {
    const std::string path = (Folders().Root() / "zones.pmt").string();
    {
        Open();
        AddMics(4);
        AddAmps(2);
        AddDevice("DQ5790");
        std::string message;
        ASSERT_TRUE(Model().AutoSelectZones(message));
        Model().SetZoneGain(ZoneNamed("Zone 1")->Key(), ZoneNamed("Zone 2")->Key(), -8);
        Model().SetZoneMute(ZoneNamed("Zone 2")->Key(), ZoneNamed("Zone 1")->Key(), true);
        Model().SetMappingType(1);
        Model().ZoneSelection = 0;
        ASSERT_TRUE(Model().SaveToFile(path));
    }
    const std::string saved = ModelText();
    const auto gainsOf = [this] {
        return std::to_string(Gain("Zone 1", "Zone 2")) + (Mute("Zone 2", "Zone 1") ? " muted" : " open");
    };

    // Given to a new dialog, as the main window opens a template.
    FProjectWizard& d = Open(path);
    EXPECT_TRUE(Prompter().History().empty());
    EXPECT_EQ(ModelText(), saved);
    EXPECT_EQ(gainsOf(), "-8 muted");
    EXPECT_TRUE(d.obDefineZones(0).Value());
    d.GoToPage(FW::TabUseZones);
    d.GoToPage(FW::TabSetZones);
    d.GoToPage(FW::TabZoneGains);
    EXPECT_EQ(ModelText(), saved);
    EXPECT_EQ(d.ZoneGainGrid->CellGainByName(CellName("Zone 1", "Zone 2")), -8);

    // Opened with Ctrl+O while the zones were defined by hand: the automatic option is selected without a
    // question, and the template's zones and gains stay as they are.
    Open();
    MakeZone("Mine");
    EnterManualZones();
    Prompter().ExpectOpen(path);
    Key(Dialog().tvZones, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(Prompter().History().size(), 1u) << "the file dialog only";
    Prompter().VerifyAndReset();
    EXPECT_TRUE(Dialog().obDefineZones(0).Value());
    EXPECT_EQ(Model().ZoneSelection, 0);
    EXPECT_TRUE(Dialog().ZoneLayout->isVisibleTo(Dialog().SSTab1->Container(FW::TabSetZones)));
    EXPECT_FALSE(Dialog().tvMics->Visible());
    EXPECT_EQ(ModelText(), saved);
    EXPECT_EQ(gainsOf(), "-8 muted");
}

// The reports page reached through the zone pages, with gains set: both reports offered.
TEST_F(WizardZoneGains, PictureOfTheReportsAfterTheZones) {
    FProjectWizard& d = Open();
    MakeFullZones(4);
    EnterZoneGains();
    ClickCell(0, 1);
    d.GoToPage(FW::TabReports);
    EXPECT_TRUE(d.cbCreateZonesReport->Visible());
    EXPECT_TRUE(d.cbCreateZonesReport->Enabled());
    EXPECT_TRUE(d.ZonesReportWanted);
    EXPECT_TRUE(Screenshot("wizard-reports"));
}

} // namespace
} // namespace mwtest
