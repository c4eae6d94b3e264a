// Create Zones: microphones and amplifiers moved between the three trees by real presses, moves and releases
// (and by the buttons where the drag has no way of its own), with the model's zones and crosspoint cells read
// back after each change; the drag pictures, the threshold, and the scrolling of tvZones near its edges.

#include "ZonePagesFixture.h"

#include <QScrollBar>
#include <functional>

#include "platform/system/Timer.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/MouseButtons.h"

namespace mwtest {
namespace {

using namespace platform;
using FW = FProjectWizard;

class WizardZoneDrag : public ZonePagesTest {
public:
    // Presses on a node and moves far enough for a drag (8 pixels down).
    static void StartDrag(TreeView& tree, const std::string& text) {
        PressOnNode(tree, text);
        MoveOnNode(tree, text, QPoint(0, 8));
    }
    // The picture the tree shows while it drags, by its IconList key.
    std::string DragPicture(const TreeView& tree) {
        const QImage shown = tree.DragIcon().toImage();
        for (const char* key : {"Drag", "NoDrag"})
            if (shown == Dialog().IconList->Picture(key).toImage()) return key;
        return "none";
    }
    // A point of the tree's list area below every node.
    static QPoint EmptySpace(const TreeView& tree) {
        return QPoint(tree.viewport()->width() / 2, tree.viewport()->height() - 4);
    }
    bool NoDragState() {
        FProjectWizard& d = Dialog();
        return !d.MicDragging && !d.AmpDragging && !d.ZoneDragging && !d.tvMics->Dragging() &&
               !d.tvAmps->Dragging() && !d.tvZones->Dragging() && !d.MicDropNode && !d.AmpDropNode &&
               !d.ZoneDropNode && !d.tvZones->DropHighlight() && !d.ScrollTimer->Enabled();
    }
};

// Each row: the zones made (the design is Mic 1 to Mic 4, Ceiling 1 and Amp 1 to Amp 3), what the user does,
// and the model afterwards: the zones' members and the crosspoint cells that ZoneUpdated made or removed.
TEST_F(WizardZoneDrag, MembershipChanges) {
    using Design = std::function<void(WizardZoneDrag&)>;
    using Action = std::function<void(WizardZoneDrag&, FProjectWizard&)>;
    struct Row {
        const char* Case;
        Design Zones;
        Action Do;
        std::string Model;
        std::string Trees; // tvZones, then tvMics and tvAmps after a line "--"
    };
    // Zones A (Mic 1, Amp 1) and B (Mic 2, with or without Amp 2).
    const auto twoZones = [](bool secondAmp) {
        return [secondAmp](WizardZoneDrag& t) {
            t.MakeZone("A", {t.InputNamed("Mic 1")}, t.OutputNamed("Amp 1"));
            t.MakeZone("B", {t.InputNamed("Mic 2")}, secondAmp ? t.OutputNamed("Amp 2") : nullptr);
        };
    };
    const Row rows[] = {
        {"an amplifier replaced by the button", twoZones(true),
         [](WizardZoneDrag& t, FProjectWizard& d) {
             t.ClickNode(*d.tvZones, "Amplifier: Amp 1");
             t.ClickNode(*d.tvAmps, "Amp 3");
             Click(d.bnAddToZone);
         },
         "A [Amp 3]: Mic 1\nB [Amp 2]: Mic 2\nA>A off, A>B, B>A, B>B off",
         "- A\n  Amplifier: Amp 3\n  - Microphones (1)\n    Mic 1\n"
         "- B\n  Amplifier: Amp 2\n  - Microphones (1)\n    Mic 2\n"
         "--\n- Microphone, Ceiling (1)\n  Ceiling 1\n- Microphone, Table (2)\n  Mic 3\n  Mic 4\n"
         "- External Audio Amplifier Channel, Mono (1)\n  Amp 1\n"},
        {"two zones' amplifiers swapped", twoZones(true),
         [](WizardZoneDrag&, FProjectWizard& d) {
             DragNode(*d.tvZones, "Amplifier: Amp 1", *d.tvZones, "Amplifier: Amp 2");
         },
         "A [Amp 2]: Mic 1\nB [Amp 1]: Mic 2\nA>A off, A>B, B>A, B>B off",
         "- A\n  Amplifier: Amp 2\n  - Microphones (1)\n    Mic 1\n"
         "- B\n  Amplifier: Amp 1\n  - Microphones (1)\n    Mic 2\n"
         "--\n- Microphone, Ceiling (1)\n  Ceiling 1\n- Microphone, Table (2)\n  Mic 3\n  Mic 4\n"
         "- External Audio Amplifier Channel, Mono (1)\n  Amp 3\n"},
        {"an amplifier moved onto a zone without one", twoZones(false),
         [](WizardZoneDrag&, FProjectWizard& d) {
             DragNode(*d.tvZones, "Amplifier: Amp 1", *d.tvZones, "B");
         },
         "A []: Mic 1\nB [Amp 1]: Mic 2\nA>B, B>B off",
         "- A\n  Amplifier: <none>\n  - Microphones (1)\n    Mic 1\n"
         "- B\n  Amplifier: Amp 1\n  - Microphones (1)\n    Mic 2\n"
         "--\n- Microphone, Ceiling (1)\n  Ceiling 1\n- Microphone, Table (2)\n  Mic 3\n  Mic 4\n"
         "- External Audio Amplifier Channel, Mono (2)\n  Amp 2\n  Amp 3\n"},
        {"a microphone onto its own zone and onto a microphone of its own zone",
         [](WizardZoneDrag& t) {
             t.MakeZone("A", {t.InputNamed("Mic 1"), t.InputNamed("Mic 2")}, t.OutputNamed("Amp 1"));
         },
         [](WizardZoneDrag&, FProjectWizard& d) {
             DragNode(*d.tvZones, "Mic 1", *d.tvZones, "A");
             DragNode(*d.tvZones, "Mic 2", *d.tvZones, "Mic 1");
         },
         "A [Amp 1]: Mic 1 Mic 2\nA>A off",
         "- A\n  Amplifier: Amp 1\n  - Microphones (2)\n    Mic 1\n    Mic 2\n"
         "--\n- Microphone, Ceiling (1)\n  Ceiling 1\n- Microphone, Table (2)\n  Mic 3\n  Mic 4\n"
         "- External Audio Amplifier Channel, Mono (2)\n  Amp 2\n  Amp 3\n"},
        {"a microphone onto a microphone of another zone", twoZones(true),
         [](WizardZoneDrag&, FProjectWizard& d) { DragNode(*d.tvZones, "Mic 1", *d.tvZones, "Mic 2"); },
         "A [Amp 1]:\nB [Amp 2]: Mic 2 Mic 1\nB>A, B>B off",
         "- A\n  Amplifier: Amp 1\n  Microphones (0)\n"
         "- B\n  Amplifier: Amp 2\n  - Microphones (2)\n    Mic 1\n    Mic 2\n"
         "--\n- Microphone, Ceiling (1)\n  Ceiling 1\n- Microphone, Table (2)\n  Mic 3\n  Mic 4\n"
         "- External Audio Amplifier Channel, Mono (1)\n  Amp 3\n"},
        {"the last of a tvMics group into a zone", twoZones(false),
         [](WizardZoneDrag&, FProjectWizard& d) { DragNode(*d.tvMics, "Ceiling 1", *d.tvZones, "B"); },
         "A [Amp 1]: Mic 1\nB []: Mic 2 Ceiling 1\nA>A off, B>A",
         "- A\n  Amplifier: Amp 1\n  - Microphones (1)\n    Mic 1\n"
         "- B\n  Amplifier: <none>\n  - Microphones (2)\n    Ceiling 1\n    Mic 2\n"
         "--\n- Microphone, Table (2)\n  Mic 3\n  Mic 4\n"
         "- External Audio Amplifier Channel, Mono (2)\n  Amp 2\n  Amp 3\n"},
        {"the only microphone and the amplifier taken out", twoZones(true),
         [](WizardZoneDrag&, FProjectWizard& d) {
             DragNode(*d.tvZones, "Mic 1", *d.tvMics, "Mic 3");
             DragNode(*d.tvZones, "Amplifier: Amp 2", *d.tvAmps, "Amp 3");
         },
         "A [Amp 1]:\nB []: Mic 2\nB>A",
         "- A\n  Amplifier: Amp 1\n  Microphones (0)\n"
         "- B\n  Amplifier: <none>\n  - Microphones (1)\n    Mic 2\n"
         "--\n- Microphone, Ceiling (1)\n  Ceiling 1\n- Microphone, Table (3)\n  Mic 1\n  Mic 3\n  Mic 4\n"
         "- External Audio Amplifier Channel, Mono (2)\n  Amp 2\n  Amp 3\n"},
        {"an amplifier from tvAmps onto a zone's slot, a microphone onto a folder", twoZones(false),
         [](WizardZoneDrag&, FProjectWizard& d) {
             DragNode(*d.tvAmps, "Amp 3", *d.tvZones, "Amplifier: <none>");
             DragNode(*d.tvMics, "Mic 4", *d.tvZones, "Microphones (1)");
         },
         "A [Amp 1]: Mic 1 Mic 4\nB [Amp 3]: Mic 2\nA>A off, A>B, B>A, B>B off",
         "- A\n  Amplifier: Amp 1\n  - Microphones (2)\n    Mic 1\n    Mic 4\n"
         "- B\n  Amplifier: Amp 3\n  - Microphones (1)\n    Mic 2\n"
         "--\n- Microphone, Ceiling (1)\n  Ceiling 1\n- Microphone, Table (1)\n  Mic 3\n"
         "- External Audio Amplifier Channel, Mono (1)\n  Amp 2\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Case);
        FProjectWizard& d = Open();
        AddMics(4);
        AddMics(1, "Ceiling", kCeilingMic);
        AddAmps(3);
        row.Zones(*this);
        EnterManualZones();
        row.Do(*this, d);
        EXPECT_EQ(ModelText(), row.Model);
        EXPECT_EQ(TreeText(*d.tvZones) + "--\n" + TreeText(*d.tvMics) + TreeText(*d.tvAmps), row.Trees);
        EXPECT_TRUE(NoDragState());
        EXPECT_EQ(d.lbFreeMicZones->Caption(), std::to_string(Model().FreeMicZones()));
        EXPECT_EQ(d.lbFreeAmpZones->Caption(), std::to_string(Model().FreeAmpZones()));
        Model().UpdateZoneCounts();
        EXPECT_EQ(d.lbFreeMicZones->Caption(), std::to_string(Model().FreeMicZones())) << "as last counted";
        EXPECT_TRUE(Prompter().History().empty()) << "no drop shows a box";
    }
}

TEST_F(WizardZoneDrag, NoDragWithAutomaticZonesAndOnlyPastFifteenTwips) {
    FProjectWizard& d = Open();
    const auto mics = AddMics(2);
    AddAmps(1);
    EnterAutomaticZones();
    // Automatic zones: a press still selects, a move drags nothing.
    StartDrag(*d.tvZones, "Mic 2");
    EXPECT_EQ(d.tvZones->SelectedItem()->Text(), "Mic 2");
    EXPECT_TRUE(NoDragState());
    ReleaseOnNode(*d.tvZones, "Mic 2");
    // tvMics checks the mode itself (the page hides it with automatic zones).
    ZoneNamed("Zone 1")->RemoveMicrophone(mics[1]->Key());
    d.RefreshMicTree();
    d.tvMics->SetVisible(true);
    d.tvMics->SetEnabled(true);
    StartDrag(*d.tvMics, "Mic 2");
    EXPECT_EQ(d.tvMics->SelectedItem()->Text(), "Mic 2");
    EXPECT_TRUE(NoDragState());
    ReleaseOnNode(*d.tvMics, "Mic 2");

    // Manual zones: one pixel (15 twips) is no drag, two are; and 16 twips by the handler itself.
    d.obDefineZones(1).SetValue(true);
    PressOnNode(*d.tvMics, "Mic 2");
    MoveOnNode(*d.tvMics, "Mic 2", QPoint(1, 1));
    EXPECT_FALSE(d.tvMics->Dragging());
    MoveOnNode(*d.tvMics, "Mic 2", QPoint(-1, -1));
    EXPECT_FALSE(d.tvMics->Dragging());
    MoveOnNode(*d.tvMics, "Mic 2", QPoint(0, 2));
    EXPECT_TRUE(d.tvMics->Dragging());
    EXPECT_TRUE(d.MicDragging);
    ReleaseAt(*d.tvMics, EmptySpace(*d.tvMics));
    EXPECT_TRUE(NoDragState());

    PressOnNode(*d.tvMics, "Mic 2");
    const double x = d.MicDragStartX, y = d.MicDragStartY;
    d.tvMics->MouseMove.Raise(vbLeftButton, 0, x + 15, y - 15);
    EXPECT_FALSE(d.tvMics->Dragging());
    d.tvMics->MouseMove.Raise(vbLeftButton | vbRightButton, 0, x + 16, y);
    EXPECT_FALSE(d.tvMics->Dragging()) << "the left button alone";
    d.tvMics->MouseMove.Raise(vbLeftButton, 0, x, y + 16);
    EXPECT_TRUE(d.tvMics->Dragging());
    d.tvMics->Drag(vbCancelDrag);
    d.MicDragging = false;
    ReleaseOnNode(*d.tvMics, "Mic 2");
}

TEST_F(WizardZoneDrag, WhatStartsADragAndTheDragPictures) {
    FProjectWizard& d = Open();
    AddMics(3);
    AddAmps(2);
    MakeZone("A", {InputNamed("Mic 1")}, OutputNamed("Amp 1"));
    MakeZone("B", {InputNamed("Mic 2")});
    EnterManualZones();
    const std::string trees = TreeText(*d.tvZones) + TreeText(*d.tvMics) + TreeText(*d.tvAmps);
    const std::string model = ModelText();

    // A zone node, a microphones folder and an empty amplifier slot stay where they are.
    for (const char* text : {"A", "Microphones (1)", "Amplifier: <none>"}) {
        SCOPED_TRACE(text);
        StartDrag(*d.tvZones, text);
        EXPECT_FALSE(d.tvZones->Dragging());
        EXPECT_FALSE(d.ZoneDragging);
        ReleaseOnNode(*d.tvZones, text);
    }

    // A group node of tvMics drags, shows "NoDrag" over its tree and over the zones, and adds nothing.
    StartDrag(*d.tvMics, "Microphone, Table (1)");
    ASSERT_TRUE(d.MicDragging);
    MoveOnNode(*d.tvMics, "Mic 3");
    EXPECT_EQ(DragPicture(*d.tvMics), "NoDrag");
    MoveOnNode(*d.tvZones, "B");
    EXPECT_EQ(DragPicture(*d.tvMics), "NoDrag");
    ReleaseOnNode(*d.tvZones, "B");
    EXPECT_TRUE(NoDragState());

    // A microphone of tvMics: "Drag" over its own tree and over a zone, "NoDrag" over tvAmps and over an
    // amplifier slot; dropped on tvAmps it stays where it was.
    StartDrag(*d.tvMics, "Mic 3");
    MoveOnNode(*d.tvMics, "Mic 3");
    EXPECT_EQ(DragPicture(*d.tvMics), "Drag");
    MoveOnNode(*d.tvAmps, "Amp 2");
    EXPECT_EQ(DragPicture(*d.tvMics), "NoDrag");
    MoveOnNode(*d.tvZones, "A");
    EXPECT_EQ(DragPicture(*d.tvMics), "Drag");
    EXPECT_EQ(d.tvZones->DropHighlight(), FindNode(*d.tvZones, "A"));
    MoveOnNode(*d.tvZones, "Amplifier: Amp 1");
    EXPECT_EQ(DragPicture(*d.tvMics), "NoDrag");
    EXPECT_EQ(d.tvZones->DropHighlight(), FindNode(*d.tvZones, "Amplifier: Amp 1"));
    MoveOnNode(*d.tvAmps, "Amp 2");
    ReleaseOnNode(*d.tvAmps, "Amp 2");
    EXPECT_TRUE(NoDragState());
    EXPECT_EQ(DragPicture(*d.tvMics), "Drag") << "set back after a drop on tvAmps";

    // An amplifier of tvAmps: "Drag" over a zone and over its slot, full or empty; "NoDrag" over a folder
    // and a microphone, and over tvMics.
    StartDrag(*d.tvAmps, "Amp 2");
    for (const auto& [text, picture] :
         std::vector<std::pair<std::string, std::string>>{{"A", "Drag"},
                                                          {"Amplifier: Amp 1", "Drag"},
                                                          {"Amplifier: <none>", "Drag"},
                                                          {"Microphones (1)", "NoDrag"},
                                                          {"Mic 2", "NoDrag"}}) {
        MoveOnNode(*d.tvZones, text);
        EXPECT_EQ(DragPicture(*d.tvAmps), picture) << text;
    }
    MoveTo(*d.tvZones, EmptySpace(*d.tvZones));
    EXPECT_EQ(DragPicture(*d.tvAmps), "NoDrag") << "no node under the pointer";
    MoveOnNode(*d.tvMics, "Mic 3");
    EXPECT_EQ(DragPicture(*d.tvAmps), "NoDrag");
    ReleaseOnNode(*d.tvMics, "Mic 3");
    EXPECT_EQ(DragPicture(*d.tvAmps), "Drag");

    // A microphone of a zone: "Drag" over tvMics wherever the pointer is, "NoDrag" over tvAmps; within
    // tvZones "Drag" over another zone's microphone and "NoDrag" over an amplifier slot.
    StartDrag(*d.tvZones, "Mic 1");
    ASSERT_TRUE(d.ZoneDragging);
    MoveTo(*d.tvMics, EmptySpace(*d.tvMics));
    EXPECT_EQ(DragPicture(*d.tvZones), "Drag");
    MoveOnNode(*d.tvAmps, "Amp 2");
    EXPECT_EQ(DragPicture(*d.tvZones), "NoDrag");
    EXPECT_EQ(d.tvAmps->DropHighlight(), FindNode(*d.tvAmps, "Amp 2"));
    MoveOnNode(*d.tvZones, "Mic 2");
    EXPECT_EQ(DragPicture(*d.tvZones), "Drag");
    EXPECT_FALSE(d.tvAmps->DropHighlight()) << "a drag highlights in one tree at a time";
    MoveOnNode(*d.tvZones, "Amplifier: <none>");
    EXPECT_EQ(DragPicture(*d.tvZones), "NoDrag");
    ReleaseOnNode(*d.tvZones, "Amplifier: <none>");
    EXPECT_TRUE(NoDragState());
    EXPECT_EQ(TreeText(*d.tvZones) + TreeText(*d.tvMics) + TreeText(*d.tvAmps), trees) << "nothing moved";
    EXPECT_EQ(ModelText(), model);

    // The same microphone dropped on tvAmps changes nothing; on empty space of tvMics it leaves its zone.
    DragNode(*d.tvZones, "Mic 1", *d.tvAmps, "Amp 2");
    EXPECT_EQ(ModelText(), model);
    StartDrag(*d.tvZones, "Mic 1");
    MoveTo(*d.tvMics, EmptySpace(*d.tvMics));
    ReleaseAt(*d.tvMics, EmptySpace(*d.tvMics));
    EXPECT_EQ(ModelText(), "A [Amp 1]:\nB []: Mic 2\nB>A");
    EXPECT_EQ(TreeText(*d.tvMics), "- Microphone, Table (2)\n  Mic 1\n  Mic 3\n");
    EXPECT_TRUE(NoDragState());

    // A drag that ends over the dialog outside the trees leaves nothing behind either.
    StartDrag(*d.tvMics, "Mic 3");
    MoveOnNode(*d.tvZones, "A");
    QTest::mouseMove(d.bnCancel, d.bnCancel->rect().center());
    QTest::mouseRelease(d.bnCancel, Qt::LeftButton, {}, d.bnCancel->rect().center());
    Settle();
    EXPECT_TRUE(NoDragState());
    EXPECT_EQ(ModelText(), "A [Amp 1]:\nB []: Mic 2\nB>A");
}

TEST_F(WizardZoneDrag, AtTheLimitADropOnAZoneWithoutMicrophonesAddsNothingSilently) {
    FProjectWizard& d = Open();
    const auto mics = AddMics(18);
    for (int i = 0; i < 16; ++i)
        MakeZone("Zone " + std::to_string(i + 1), {mics[static_cast<std::size_t>(i)]});
    ZoneNamed("Zone 1")->AddMicrophone(mics[16]);
    MakeZone("Empty");
    EnterManualZones();
    const std::string model = ModelText();
    DragNode(*d.tvMics, "Mic 18", *d.tvZones, "Empty");
    DragNode(*d.tvZones, "Mic 17", *d.tvZones, "Empty");
    EXPECT_EQ(ModelText(), model);
    EXPECT_TRUE(Prompter().History().empty());
    EXPECT_EQ(TreeText(*d.tvMics), "- Microphone, Table (1)\n  Mic 18\n");
    // A zone with microphones takes more.
    DragNode(*d.tvMics, "Mic 18", *d.tvZones, "Zone 2");
    EXPECT_EQ(ZoneNamed("Zone 2")->Microphones().Count(), 2);
    EXPECT_TRUE(NoDragState());
}

TEST_F(WizardZoneDrag, TvZonesScrollsNearItsEdgesWhileADragIsThere) {
    FProjectWizard& d = Open();
    const auto mics = AddMics(16);
    for (int i = 0; i < 16; ++i)
        MakeZone("Zone " + std::to_string(i + 1), {mics[static_cast<std::size_t>(i)]});
    AddMics(1, "Spare");
    EnterManualZones();
    QScrollBar& bar = *d.tvZones->verticalScrollBar();
    Settle();
    ASSERT_GT(bar.maximum(), 4) << "more zones than the tree shows";
    const double height = d.tvZones->Height();
    const int x = d.tvZones->viewport()->width() / 2;

    StartDrag(*d.tvMics, "Spare 1");
    // 150 twips above the bottom: down, one line each 200 ms.
    MoveTo(*d.tvZones, TwipsPoint(x * 15.0, height - 150));
    EXPECT_EQ(d.ScrollDirection, 1);
    const int top = bar.value();
    Advance(199);
    EXPECT_EQ(bar.value(), top);
    Advance(1);
    EXPECT_EQ(bar.value(), top + 1);
    Advance(400);
    EXPECT_EQ(bar.value(), top + 3);
    // Between the bands it stops.
    MoveTo(*d.tvZones, TwipsPoint(x * 15.0, height / 2));
    Advance(600);
    EXPECT_EQ(bar.value(), top + 3);
    // 50 twips below the top: up.
    MoveTo(*d.tvZones, TwipsPoint(x * 15.0, 50));
    EXPECT_EQ(d.ScrollDirection, -1);
    Advance(400);
    EXPECT_EQ(bar.value(), top + 1);
    // A drop stops it.
    ReleaseAt(*d.tvZones, TwipsPoint(x * 15.0, 50));
    EXPECT_FALSE(d.ScrollTimer->Enabled());
    Advance(600);
    EXPECT_EQ(bar.value(), top + 1);

    // A release without a drag stops it too.
    d.ScrollTimer->SetEnabled(true);
    PressOnNode(*d.tvZones, "Zone 1");
    ReleaseOnNode(*d.tvZones, "Zone 1");
    EXPECT_FALSE(d.ScrollTimer->Enabled());
}

// Zones made by hand, with a microphone dragged from the free ones over a zone: the zone it would join is
// highlighted while the drag lasts.
TEST_F(WizardZoneDrag, PictureOfADragOverAZone) {
    FProjectWizard& d = Open();
    const auto table = AddMics(5, "Table Mic");
    const auto ceiling = AddMics(3, "Ceiling Mic", kCeilingMic);
    const auto amps = AddAmps(4, "Room Amp");
    MakeZone("Stage", {table[0], table[1]}, amps[0]);
    MakeZone("Lectern", {table[2]}, amps[1]);
    MakeZone("Audience", {ceiling[0], ceiling[1]});
    EnterManualZones();
    StartDrag(*d.tvMics, "Table Mic 4");
    MoveOnNode(*d.tvZones, "Lectern");
    EXPECT_EQ(d.tvZones->DropHighlight(), FindNode(*d.tvZones, "Lectern"));
    EXPECT_EQ(DragPicture(*d.tvMics), "Drag");
    EXPECT_TRUE(Screenshot("wizard-setzones-manual"));
    ReleaseOnNode(*d.tvZones, "Lectern");
    EXPECT_TRUE(NoDragState());
    EXPECT_EQ(ZoneNamed("Lectern")->Microphones().Count(), 2);
}

} // namespace
} // namespace mwtest
