// Create Zones: the zone definition, the three trees and their commands, renaming and deleting zones, and
// the membership changes read back from the model, all by clicks and keys on the real dialog.

#include "ZonePagesFixture.h"

#include <functional>

#include "platform/system/Timer.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/SSTab.h"
#include "platform/ui/StdPicture.h"

namespace mwtest {
namespace {

using namespace platform;
using FW = FProjectWizard;

// The whole text of the question asked when manual zones are given up for automatic ones. It is
// passed to ExpectMsgBox before the click, because the box opens and has to be answered while the
// click is still being handled.
const char* const kEraseQuestion =
    "You have zones manually defined.  Selecting \"Automatically Define\" will erase your zones and "
    "crosspoints.  Are you sure you want to do this?";

// Adds two readings to the shared fixture: the titles of the boxes that were shown, and whether
// the page stands in manual mode. The tests act through the dialog's controls and then compare the
// trees and the model as text.
class WizardZoneTrees : public ZonePagesTest {
public:
    // Every title of the boxes shown since the last call.
    std::vector<std::string> BoxTitles() {
        // The titles are copied out before the reset below, which empties the history. Tests rely
        // on that emptying: after a call they can expect an empty history to mean that no further
        // box was shown.
        std::vector<std::string> titles;
        for (const PromptRecord& r : Prompter().History())
            titles.push_back(r.Title);
        Prompter().VerifyAndReset();
        return titles;
    }
    // True only when the three manual controls are visible and the layout picture is hidden. A
    // page that mixes the two modes gives false, so a false result alone does not prove a complete
    // automatic page.
    bool ManualControlsShown() {
        FProjectWizard& d = Dialog();
        return d.tvMics->Visible() && d.tvAmps->Visible() && d.bnAddZone->Visible() &&
               !d.ZoneLayout->Visible();
    }
};

// Each row opens a new dialog, enters manual mode, clicks the automatic option and answers the
// question. No must leave zones, selection and controls as they were; Yes switches the mode even
// when no zones can be made.
TEST_F(WizardZoneTrees, ZoneDefinition) {
    // Zones is written as ModelText gives it: one line for each zone with its amplifier in
    // brackets and its microphones, then the crosspoints as row>column. A crosspoint appears only
    // where the row zone has a microphone and the column zone an amplifier. Boxes holds the titles
    // in the order shown. Selection is 0 for automatic and 1 for manual definition.
    struct Row {
        const char* Case;
        int Amps;
        bool HandMadeZone;
        int Answer;
        std::string Zones;
        std::vector<std::string> Boxes;
        std::int16_t Selection;
        bool Manual;
    };
    const Row rows[] = {
        {"no zones at all, No", 0, false, vbNo, "", {"Erase manually defined zones?"}, 1, true},
        {"no external mono amplifier, Yes",
         0,
         false,
         vbYes,
         "",
         {"Erase manually defined zones?", "Zone Creation Error"},
         0,
         false},
        {"a zone made by hand, No",
         2,
         true,
         vbNo,
         "Mine [Amp 2]: Mic 1\nMine>Mine off",
         {"Erase manually defined zones?"},
         1,
         true},
        {"a zone made by hand, Yes",
         2,
         true,
         vbYes,
         "Zone 1 [Amp 1]: Mic 1\nZone 2 [Amp 2]: Mic 2\nZone 1>Zone 1 off, Zone 1>Zone 2, Zone 2>Zone 1, "
         "Zone 2>Zone 2 off",
         {"Erase manually defined zones?"},
         0,
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Case);
        FProjectWizard& d = Open();
        const auto mics = AddMics(2);
        const auto amps = AddAmps(row.Amps);
        // In the rows without mono amplifiers this is the only output added, so the creation error
        // after Yes shows that a stereo output does not count.
        AddOutput(0x4000000A, "Stereo Amp"); // never a zone's
        // Needs a row with at least two amplifiers. Mic 1 is paired with Amp 2 on purpose:
        // automatic definition pairs it with Amp 1, so kept zones and newly made ones cannot be
        // mistaken for each other.
        if (row.HandMadeZone) MakeZone("Mine", {mics[0]}, amps[1]);
        EnterManualZones();
        ASSERT_TRUE(ManualControlsShown());

        Prompter().ExpectMsgBox(kEraseQuestion, row.Answer);
        // The second box belongs to the Yes answer without a mono amplifier. It must be announced
        // only for that row, since the others show a single box.
        if (row.Boxes.size() > 1)
            Prompter().ExpectMsgBox("Only external mono amplifiers can be used for sound reinforcement.",
                                    vbOK);
        Click(d.obDefineZones(0));
        // Read first, because this call also verifies and clears the announced boxes before the
        // next row begins.
        EXPECT_EQ(BoxTitles(), row.Boxes);
        EXPECT_EQ(ModelText(), row.Zones);
        EXPECT_EQ(Model().ZoneSelection, row.Selection);
        EXPECT_EQ(ManualControlsShown(), row.Manual);
        // The option's index equals the model's ZoneSelection: button 1 is on exactly when the
        // selection is 1.
        EXPECT_EQ(d.obDefineZones(1).Value(), row.Manual);
        // The trees show what the model holds, in both modes.
        if (!row.Manual && row.Amps > 0) {
            // Two microphones over two amplifiers give one to each zone, in the order they were
            // added.
            EXPECT_EQ(TreeText(*d.tvZones), "- Zone 1\n  Amplifier: Amp 1\n  - Microphones (1)\n    Mic 1\n"
                                            "- Zone 2\n  Amplifier: Amp 2\n  - Microphones (1)\n    Mic 2\n");
        }
        // The zones tree and the count of free zones belong to both modes, so they are expected in
        // every row, whatever the answer.
        EXPECT_TRUE(d.tvZones->Visible());
        EXPECT_TRUE(d.lbFreeMicZones->Visible());
    }
}

// Follows one project through three visits to the page: zones made automatically, a return with
// nothing changed, and a return after a microphone was added. The switch to manual definition
// comes last, because it must take over whatever the automatic zones then are.
TEST_F(WizardZoneTrees, ManualDefinitionKeepsTheAutomaticZonesAndEnteringMakesThemAnewOnlyAfterChanges) {
    FProjectWizard& d = Open();
    const auto mics = AddMics(4);
    AddAmps(2);
    EnterAutomaticZones();
    // Four microphones over two amplifiers: the first two go to Zone 1, the next two to Zone 2.
    const std::string made = "Zone 1 [Amp 1]: Mic 1 Mic 2\nZone 2 [Amp 2]: Mic 3 Mic 4\n"
                             "Zone 1>Zone 1 off, Zone 1>Zone 2, Zone 2>Zone 1, Zone 2>Zone 2 off";
    EXPECT_EQ(ModelText(), made);
    EXPECT_FALSE(ManualControlsShown());
    EXPECT_TRUE(d.ZoneLayout->Picture() && !d.ZoneLayout->Picture()->IsEmpty());
    // The caption counts zones, not microphones: 16 less the 2 zones that hold microphones is 14,
    // although 4 microphones are placed.
    EXPECT_EQ(d.lbFreeMicZones->Caption(), "14");
    EXPECT_EQ(d.lbFreeAmpZones->Caption(), "14");

    // Unchanged inputs (the devices page took them in) keep the zones as they stand.
    Model().SetZoneGain(ZoneNamed("Zone 1")->Key(), ZoneNamed("Zone 2")->Key(), -7);
    // Moving Mic 4 makes an uneven split of 3 and 1. Sharing out anew would give 2 and 2, so the
    // count of 3 after the return proves that the zones were left alone, as the gain of -7 does
    // for the crosspoints.
    ZoneNamed("Zone 2")->RemoveMicrophone(mics[3]->Key());
    ZoneNamed("Zone 1")->AddMicrophone(mics[3]);
    // With the flag cleared, Back and Next find no changed inputs or outputs and have no reason to
    // make the zones anew.
    Model().SetHaveModifiedInputsOrOutputs(false);
    Back();
    Next();
    EXPECT_EQ(ZoneNamed("Zone 1")->Microphones().Count(), 3);
    EXPECT_EQ(Model().zoneGain(ZoneNamed("Zone 1")->Key(), ZoneNamed("Zone 2")->Key()), -7);

    // A microphone added since: the microphones are shared out anew.
    AddInput(kTableMic, "Mic 5");
    Back();
    Next();
    // Five microphones over two amplifiers are split 3 and 2, the odd one going to the first zone.
    // Mic 4, moved by hand before, is back in Zone 2, so the earlier split is not kept.
    EXPECT_EQ(ModelText(), "Zone 1 [Amp 1]: Mic 1 Mic 2 Mic 3\nZone 2 [Amp 2]: Mic 4 Mic 5\n"
                           "Zone 1>Zone 1 off, Zone 1>Zone 2, Zone 2>Zone 1, Zone 2>Zone 2 off");

    // Manual definition keeps them, to be edited now.
    const std::string before = ModelText();
    // The question is asked only on the way from manual to automatic; this direction erases
    // nothing and must show no box.
    Click(d.obDefineZones(1));
    EXPECT_TRUE(Prompter().History().empty());
    EXPECT_EQ(ModelText(), before);
    EXPECT_EQ(Model().ZoneSelection, 1);
    EXPECT_TRUE(ManualControlsShown());
    // Both source trees list free members only, and here all five microphones and both amplifiers
    // are in zones.
    EXPECT_EQ(TreeText(*d.tvMics), "");
    EXPECT_EQ(TreeText(*d.tvAmps), "");
}

TEST_F(WizardZoneTrees, RenamesTakeAnyTextAndTheTreeSortsOnTheNextTick) {
    FProjectWizard& d = Open();
    MakeZone("Zone 1");
    MakeZone("Zone 2");
    MakeZone("Zone 3");
    EnterManualZones();
    EXPECT_EQ(TreeText(*d.tvZones), "- Zone 1\n  Amplifier: <none>\n  Microphones (0)\n"
                                    "- Zone 2\n  Amplifier: <none>\n  Microphones (0)\n"
                                    "- Zone 3\n  Amplifier: <none>\n  Microphones (0)\n");
    struct Row {
        const char* From;
        const char* To;
        const char* Before; // the zone nodes right after the edit
        const char* Order;  // and after the tick
    };
    // The rows build on each other, each starting from the order the last one left. Numbers sort
    // by value, so Zone 10 comes after Zone 3; an empty name sorts first; and two zones may share
    // a name. For example, Zone 3 renamed to nothing keeps its middle place until the tick and
    // then moves to the front.
    const Row rows[] = {
        {"Zone 1", "Zone 10", "Zone 10|Zone 2|Zone 3", "Zone 2|Zone 3|Zone 10"},
        {"Zone 3", "", "Zone 2||Zone 10", "|Zone 2|Zone 10"},
        {"Zone 2", "Zone 10", "|Zone 10|Zone 10", "|Zone 10|Zone 10"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.To);
        // The zone is fetched before the edit, because afterwards its old name no longer finds it,
        // and in the last row the new name would fit two zones.
        const auto zone = ZoneNamed(row.From);
        ClickNode(*d.tvZones, row.From);
        Click(d.bnRenameZone);
        TypeIntoLabelEditor(*d.tvZones, row.To);
        EXPECT_EQ(zone->Name, row.To);
        EXPECT_TRUE(d.sortTimer->Enabled());
        EXPECT_EQ(TopLevelTexts(*d.tvZones), row.Before) << "sorted only after the edit has ended";
        // Sorting is left to the timer. One tick is enough to run it, and until then the renamed
        // node keeps its place.
        Advance(1);
        EXPECT_EQ(TopLevelTexts(*d.tvZones), row.Order);
        EXPECT_EQ(Model().UserZoneList.Count(), 3) << "a rename makes and loses no zone";
    }
}

TEST_F(WizardZoneTrees, OnlyZoneNamesAreEditedAndDeleteRemovesOnlyZones) {
    FProjectWizard& d = Open();
    const auto mics = AddMics(2);
    const auto amps = AddAmps(1);
    MakeZone("Front", {mics[0]}, amps[0]);
    MakeZone("Back");
    EnterManualZones();
    // The first text occurs only under Back and the other three only under Front, so each names
    // exactly one node.
    for (const char* text : {"Amplifier: <none>", "Microphones (1)", "Mic 1", "Amplifier: Amp 1"}) {
        SCOPED_TRACE(text);
        ClickNode(*d.tvZones, text);
        Key(d.tvZones, Qt::Key_F2);
        EXPECT_FALSE(d.tvZones->LabelEditor()) << "refused before it begins";
    }
    ClickNode(*d.tvZones, "Back");
    Key(d.tvZones, Qt::Key_F2);
    ASSERT_TRUE(d.tvZones->LabelEditor());
    // Escape closes the editor without renaming; the model text at the end of the test still reads
    // Back.
    Key(*d.tvZones->LabelEditor(), Qt::Key_Escape);

    // Delete on a microphone or an amplifier removes nothing; the tree keeps the focus and the buttons
    // follow.
    for (const char* text : {"Mic 1", "Amplifier: Amp 1"}) {
        SCOPED_TRACE(text);
        ClickNode(*d.tvZones, text);
        // The button is switched off by hand and the focus sent elsewhere, so that the checks
        // after the key do not merely find the state left by the click.
        d.bnDeleteZone->SetEnabled(false);
        d.bnNext->setFocus();
        d.tvZones->SetFocus();
        Key(d.tvZones, Qt::Key_Delete);
        EXPECT_EQ(Model().UserZoneList.Count(), 2);
        EXPECT_TRUE(d.tvZones->hasFocus());
        EXPECT_TRUE(d.bnDeleteZone->Enabled()) << "UpdateZoneButtons ran";
        EXPECT_EQ(d.tvZones->SelectedItem()->Text(), text);
    }
    // On a zone it deletes the zone at once, and its members are free again.
    ClickNode(*d.tvZones, "Front");
    Key(d.tvZones, Qt::Key_Delete);
    // The crosspoint of Front with itself goes with the zone. Back has neither microphone nor
    // amplifier, so the text ends without any crosspoints.
    EXPECT_EQ(ModelText(), "Back []:\n");
    EXPECT_EQ(TreeText(*d.tvZones), "- Back\n  Amplifier: <none>\n  Microphones (0)\n");
    EXPECT_EQ(TreeText(*d.tvMics), "- Microphone, Table (2)\n  Mic 1\n  Mic 2\n");
    EXPECT_EQ(TreeText(*d.tvAmps), "- External Audio Amplifier Channel, Mono (1)\n  Amp 1\n");
    EXPECT_EQ(d.lbFreeMicZones->Caption(), "16");
}

TEST_F(WizardZoneTrees, TheSourceTreesListFreeMicrophonesAndExternalMonoAmplifiersByType) {
    FProjectWizard& d = Open();
    const auto table = AddMics(3, "Table");
    AddMics(1, "Ceiling", kCeilingMic);
    AddInput(2002, "Wireless"); // a wireless microphone is one too
    AddInput(2, "Program");     // a line input is not
    const auto amps = AddAmps(2);
    std::shared_ptr<COutputSpec> left, right, added;
    // These three outputs must stay out of the amplifier tree: a stereo pair and two mono outputs
    // of other types. Amp 2 is missing there as well, but because Zone 1 uses it.
    Model().AddStereoOutput(0x4000000A, "Stereo", "", left, right);
    Model().AddMonoOutput(2, "Internal", "", added);
    Model().AddMonoOutput(3, "ALS", "", added);
    MakeZone("Zone 1", {table[2]}, amps[1]);
    EnterManualZones();
    EXPECT_EQ(TreeText(*d.tvMics),
              "- Microphone, Ceiling (1)\n  Ceiling 1\n- Microphone, Table (2)\n  Table 1\n"
              "  Table 2\n- Microphone, Wireless (Line Level) (1)\n  Wireless\n");
    EXPECT_EQ(TreeText(*d.tvAmps), "- External Audio Amplifier Channel, Mono (1)\n  Amp 1\n");
    const NodeRef group = FindNode(*d.tvMics, "Microphone, Table (2)");
    // A tag is a kind character followed by fields separated by carriage returns: 0 for a folder,
    // 2 for a microphone, 3 for an amplifier, 6 for a zone. The kind is built as a one-character
    // string because a plain literal beginning with a zero character would be taken as empty.
    EXPECT_EQ(group->Tag(), std::string(1, '\0') + "\r2000\rMicrophone, Table");
    EXPECT_EQ(group->Image(), "FolderOpen");
    const NodeRef mic = FindNode(*d.tvMics, "Table 1");
    EXPECT_EQ(mic->Tag(), std::string(1, '\2') + "\r" + table[0]->Key());
    EXPECT_EQ(FindNode(*d.tvAmps, "Amp 1")->Tag(), std::string(1, '\3') + "\r" + amps[0]->Key());
    EXPECT_EQ(FindNode(*d.tvAmps, "Amp 1")->Image(), "Out");

    // The zone's nodes and their tags.
    const auto zone = ZoneNamed("Zone 1");
    EXPECT_EQ(FindNode(*d.tvZones, "Zone 1")->Tag(), std::string(1, '\6') + "\r" + zone->Key());
    EXPECT_EQ(FindNode(*d.tvZones, "Zone 1")->Image(), "Zone");
    // Inside a zone the amplifier's tag has an extra field, so its key comes third, not second as
    // in the source tree.
    EXPECT_EQ(FindNode(*d.tvZones, "Amplifier: Amp 2")->Tag(),
              std::string(1, '\3') + "\rAmplifier\r" + amps[1]->Key());
    EXPECT_EQ(FindNode(*d.tvZones, "Microphones (1)")->Tag(), std::string(1, '\0') + "\r\rMicrophones");
    EXPECT_EQ(FindNode(*d.tvZones, "Microphones (1)")->Image(), "Folder");

    // Folder pictures follow the user's collapse (Left) and expand (Right); a zone keeps its own.
    ClickNode(*d.tvMics, "Microphone, Table (2)");
    Key(d.tvMics, Qt::Key_Left);
    EXPECT_EQ(group->Image(), "Folder");
    EXPECT_EQ(group->SelectedImage(), "Folder");
    Key(d.tvMics, Qt::Key_Right);
    EXPECT_EQ(group->Image(), "FolderOpen");
    ClickNode(*d.tvZones, "Zone 1");
    Key(d.tvZones, Qt::Key_Left);
    // The plus sign marks the collapsed zone. TreeText lists the children of a collapsed node too,
    // so the rest of the text is unchanged.
    EXPECT_EQ(TreeText(*d.tvZones), "+ Zone 1\n  Amplifier: Amp 2\n  - Microphones (1)\n    Table 3\n");
    EXPECT_EQ(FindNode(*d.tvZones, "Zone 1")->Image(), "Zone");
    // The zone is opened again first, so that its microphone folder can be clicked.
    Key(d.tvZones, Qt::Key_Right);
    ClickNode(*d.tvZones, "Microphones (1)");
    Key(d.tvZones, Qt::Key_Left);
    EXPECT_EQ(FindNode(*d.tvZones, "Microphones (1)")->Image(), "Folder");
    Key(d.tvZones, Qt::Key_Right);
    EXPECT_EQ(FindNode(*d.tvZones, "Microphones (1)")->Image(), "FolderOpen");

    // A click in one source tree leaves the other without a selection.
    ClickNode(*d.tvAmps, "Amp 1");
    ClickNode(*d.tvMics, "Table 1");
    EXPECT_FALSE(d.tvAmps->SelectedItem());
    ClickNode(*d.tvAmps, "Amp 1");
    EXPECT_FALSE(d.tvMics->SelectedItem());
}

// Takes a single zone through its whole life by the buttons: added, named, filled, emptied and
// deleted. Each step starts from the state the last one left, so their order matters.
TEST_F(WizardZoneTrees, ZoneCommands) {
    FProjectWizard& d = Open();
    const auto mics = AddMics(3);
    const auto amps = AddAmps(2);
    EnterManualZones();
    EXPECT_FALSE(d.bnDeleteZone->Enabled());
    EXPECT_FALSE(d.bnRenameZone->Enabled());

    // A new zone: its two children, the zone open, the empty folder not, the name ready to be typed.
    Click(d.bnAddZone);
    EXPECT_EQ(TreeText(*d.tvZones), "- New Zone\n  Amplifier: <none>\n  Microphones (0)\n");
    ASSERT_TRUE(d.tvZones->LabelEditor());
    EXPECT_EQ(d.tvZones->SelectedItem()->Text(), "New Zone");
    TypeIntoLabelEditor(*d.tvZones, "Stage");
    // Lets the sort that follows the rename run before the tree is used again.
    Advance(1);
    EXPECT_EQ(ModelText(), "Stage []:\n");
    EXPECT_TRUE(d.bnDeleteZone->Enabled());

    // Add To Zone: a microphone, then an amplifier, then another amplifier that replaces it.
    ClickNode(*d.tvZones, "Amplifier: <none>");
    ClickNode(*d.tvMics, "Mic 2");
    EXPECT_FALSE(d.bnAddToZone->Enabled()) << "a microphone goes to a zone, its folder or a microphone";
    ClickNode(*d.tvZones, "Stage");
    ClickNode(*d.tvMics, "Mic 2");
    EXPECT_TRUE(d.bnAddToZone->Enabled());
    Click(d.bnAddToZone);
    ClickNode(*d.tvZones, "Amplifier: <none>");
    ClickNode(*d.tvAmps, "Amp 1");
    Click(d.bnAddToZone);
    // The crosspoint appears now that the zone holds both a microphone and an amplifier.
    EXPECT_EQ(ModelText(), "Stage [Amp 1]: Mic 2\nStage>Stage off");
    ClickNode(*d.tvAmps, "Amp 2");
    ClickNode(*d.tvZones, "Stage");
    ClickNode(*d.tvAmps, "Amp 2");
    Click(d.bnAddToZone);
    // A zone holds one amplifier: adding Amp 2 puts Amp 1 back among the free ones, while the
    // microphone and the crosspoint stay.
    EXPECT_EQ(ModelText(), "Stage [Amp 2]: Mic 2\nStage>Stage off");
    EXPECT_EQ(TreeText(*d.tvAmps), "- External Audio Amplifier Channel, Mono (1)\n  Amp 1\n")
        << "the old one";
    EXPECT_EQ(TreeText(*d.tvZones), "- Stage\n  Amplifier: Amp 2\n  - Microphones (1)\n    Mic 2\n");
    EXPECT_EQ(d.lbFreeMicZones->Caption(), "15");
    EXPECT_EQ(d.lbFreeAmpZones->Caption(), "15");

    // Remove From Zone on the microphone, then on the amplifier: the slot stays, empty.
    ClickNode(*d.tvZones, "Mic 2");
    EXPECT_TRUE(d.bnRemoveFromZone->Enabled());
    Click(d.bnRemoveFromZone);
    ClickNode(*d.tvZones, "Amplifier: Amp 2");
    Click(d.bnRemoveFromZone);
    EXPECT_EQ(TreeText(*d.tvZones), "- Stage\n  Amplifier: <none>\n  Microphones (0)\n");
    // With the empty slot selected there is nothing to take out, so the button is off.
    ClickNode(*d.tvZones, "Amplifier: <none>");
    EXPECT_FALSE(d.bnRemoveFromZone->Enabled());
    EXPECT_EQ(ModelText(), "Stage []:\n");
    EXPECT_EQ(TreeText(*d.tvMics), "- Microphone, Table (3)\n  Mic 1\n  Mic 2\n  Mic 3\n");
    EXPECT_EQ(d.lbFreeMicZones->Caption(), "16");

    // Delete Zone with one of its microphones selected deletes the whole zone, without a question.
    ClickNode(*d.tvZones, "Stage");
    ClickNode(*d.tvMics, "Mic 3");
    Click(d.bnAddToZone);
    // The button acts on the zone that owns the selected node. The Delete key differs: on a
    // microphone or an amplifier it removes nothing.
    ClickNode(*d.tvZones, "Mic 3");
    Click(d.bnDeleteZone);
    EXPECT_EQ(ModelText(), "");
    EXPECT_EQ(TreeText(*d.tvZones), "");
    EXPECT_EQ(TreeText(*d.tvMics), "- Microphone, Table (3)\n  Mic 1\n  Mic 2\n  Mic 3\n");
    EXPECT_FALSE(d.bnDeleteZone->Enabled());
}

TEST_F(WizardZoneTrees, TheSixteenZoneLimits) {
    FProjectWizard& d = Open();
    const auto mics = AddMics(18);
    const auto amps = AddAmps(17);
    // Sixteen zones get a microphone but only the first fifteen an amplifier. That leaves Zone 16
    // without an amplifier, Mic 17 and 18 and Amp 16 and 17 free, and Empty as a seventeenth zone
    // to run into both limits.
    for (int i = 0; i < 16; ++i)
        MakeZone("Zone " + std::to_string(i + 1), {mics[static_cast<std::size_t>(i)]},
                 i < 15 ? amps[static_cast<std::size_t>(i)] : nullptr);
    MakeZone("Empty");
    EnterManualZones();
    EXPECT_EQ(d.lbFreeMicZones->Caption(), "0");
    EXPECT_EQ(d.lbFreeAmpZones->Caption(), "1");
    // Zones can be added while either kind has a place left; the button goes off only when both
    // counts are used up.
    EXPECT_TRUE(d.bnAddZone->Enabled()) << "16 microphone zones, 15 amplifier zones";

    // A zone with microphones takes more; one without is refused with the limit's box.
    ClickNode(*d.tvZones, "Zone 3");
    ClickNode(*d.tvMics, "Mic 17");
    Click(d.bnAddToZone);
    // The limit is on zones that hold microphones, not on microphones: the 17th goes into Zone 3,
    // which is already counted.
    EXPECT_EQ(ZoneNamed("Zone 3")->Microphones().Count(), 2);
    ClickNode(*d.tvZones, "Empty");
    ClickNode(*d.tvMics, "Mic 18");
    Prompter().ExpectMsgBox("No more than 16 zones in a project may contain microphones.", vbOK);
    Click(d.bnAddToZone);
    EXPECT_EQ(BoxTitles(), std::vector<std::string>{"Maximum 16 Microphone Zones"});
    EXPECT_EQ(ZoneNamed("Empty")->Microphones().Count(), 0);
    // The refused microphone stays free and can still be put into another zone.
    EXPECT_EQ(TreeText(*d.tvMics), "- Microphone, Table (1)\n  Mic 18\n");

    // The 16th amplifier zone, then the limit for a 17th.
    ClickNode(*d.tvZones, "Zone 16");
    ClickNode(*d.tvAmps, "Amp 16");
    Click(d.bnAddToZone);
    EXPECT_EQ(d.lbFreeAmpZones->Caption(), "0");
    ClickNode(*d.tvZones, "Empty");
    EXPECT_FALSE(d.bnAddZone->Enabled()) << "16 and 16";
    ClickNode(*d.tvAmps, "Amp 17");
    Prompter().ExpectMsgBox("No more than 16 zones in a project may contain amplifiers.", vbOK);
    Click(d.bnAddToZone);
    EXPECT_EQ(BoxTitles(), std::vector<std::string>{"Maximum 16 Amplifier Zones"});
    // An amplifier replaced in a zone that has one needs no free zone.
    ClickNode(*d.tvZones, "Zone 1");
    ClickNode(*d.tvAmps, "Amp 17");
    Click(d.bnAddToZone);
    // Amp 17 takes the place of Amp 1, so the number of amplifier zones stays at 16 and the limit
    // is not touched.
    EXPECT_EQ(ZoneNamed("Zone 1")->Amplifiers().Item(1)->Name, "Amp 17");
    EXPECT_TRUE(Prompter().History().empty());
}

TEST_F(WizardZoneTrees, RemoveAllAsksAndEmptiesEveryZone) {
    FProjectWizard& d = Open();
    const auto mics = AddMics(3);
    const auto amps = AddAmps(2);
    MakeZone("A", {mics[0], mics[1]}, amps[0]);
    MakeZone("B", {mics[2]}, amps[1]);
    EnterManualZones();
    const std::string before = ModelText();
    struct Row {
        CommandButton* Button;
        const char* Title;
        const char* Question;
    };
    // First both commands are answered No, which must leave the model exactly as it was.
    for (const Row& row : {Row{d.bnRemoveAllMics, "Remove All Microphones From Zones",
                               "Are you sure you want to remove all microphones from the zones?"},
                           Row{d.bnRemoveAllAmps, "Remove All Amplifiers From Zones",
                               "Are you sure you want to remove all amplifiers from the zones?"}}) {
        Prompter().ExpectMsgBox(row.Question, vbNo);
        Click(row.Button);
        EXPECT_EQ(BoxTitles(), std::vector<std::string>{row.Title});
        EXPECT_EQ(ModelText(), before);
    }
    // One word of the question is enough here, as its full text was checked in the loop above.
    Prompter().ExpectMsgBox("microphones", vbYes);
    Click(d.bnRemoveAllMics);
    // Without microphones no zone has a row, so every crosspoint is gone although both amplifiers
    // stay.
    EXPECT_EQ(ModelText(), "A [Amp 1]:\nB [Amp 2]:\n") << "the rows' cells go with the microphones";
    EXPECT_EQ(TreeText(*d.tvZones), "- A\n  Amplifier: Amp 1\n  Microphones (0)\n"
                                    "- B\n  Amplifier: Amp 2\n  Microphones (0)\n");
    EXPECT_EQ(d.lbFreeMicZones->Caption(), "16");
    EXPECT_EQ(TreeText(*d.tvMics), "- Microphone, Table (3)\n  Mic 1\n  Mic 2\n  Mic 3\n");
    Prompter().ExpectMsgBox("amplifiers", vbYes);
    Click(d.bnRemoveAllAmps);
    EXPECT_EQ(ModelText(), "A []:\nB []:\n");
    EXPECT_EQ(TreeText(*d.tvZones), "- A\n  Amplifier: <none>\n  Microphones (0)\n"
                                    "- B\n  Amplifier: <none>\n  Microphones (0)\n");
    EXPECT_EQ(d.lbFreeAmpZones->Caption(), "16");
    EXPECT_EQ(TreeText(*d.tvAmps), "- External Audio Amplifier Channel, Mono (2)\n  Amp 1\n  Amp 2\n");
}

// The zone choice made, and Create Zones with the zones made from the amplifiers: the layout picture beside
// the zones, and no source trees.
TEST_F(WizardZoneTrees, PicturesOfTheZoneChoiceAndOfAutomaticZones) {
    FProjectWizard& d = Open();
    AddMics(6, "Table Mic");
    AddMics(2, "Ceiling Mic", kCeilingMic);
    AddAmps(3, "Room Amp");
    ChooseZones();
    EXPECT_TRUE(d.obUseZones->Value());
    EXPECT_TRUE(Screenshot("wizard-usezones-zones"));
    d.GoToPage(FW::TabSetZones);
    EXPECT_TRUE(d.obDefineZones(0).Value());
    // Fails to hold as soon as one manual control is hidden; the next line checks for the layout
    // picture itself.
    EXPECT_FALSE(ManualControlsShown());
    // Asks whether the picture would show within its page, so the answer does not depend on the
    // page itself being on screen.
    EXPECT_TRUE(d.ZoneLayout->isVisibleTo(d.SSTab1->Container(FW::TabSetZones)));
    // One zone for each of the three amplifiers; the eight microphones are shared among them and
    // do not affect the number.
    EXPECT_EQ(Model().UserZoneList.Count(), 3);
    EXPECT_TRUE(Screenshot("wizard-setzones-automatic"));
}

} // namespace
} // namespace mwtest
