// The instrument stand-ins: what the custom controls rely on.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QTest>

#include "ControlsFixture.h"
#include "platform/instruments/iKnobX.h"
#include "platform/instruments/iLedBarX.h"
#include "platform/instruments/iLedMatrixX.h"
#include "platform/instruments/iLedRectangleX.h"
#include "platform/instruments/iSliderX.h"
#include "platform/instruments/iSwitchLedX.h"
#include "platform/instruments/iSwitchSliderX.h"
#include "platform/runtime/VBError.h"
#include "platform/ui/FitFont.h"

using namespace platform;

TEST(Instruments, WrittenPositionsAreHeldAtTheLimitsAndReportedBeforeTheWriteReturns) {
    iKnobX knob;
    iSliderX slider;
    knob.SetPositionMin(0);
    knob.SetPositionMax(100);
    slider.SetPositionMin(30);
    slider.SetPositionMax(60);
    slider.SetPosition(45);
    // The handlers read the position back from the control, so this records what a listener finds
    // at the moment it is told.
    std::vector<double> seen;
    knob.OnPositionChange.Connect([&] { seen.push_back(knob.Position()); });
    slider.OnPositionChange.Connect([&] { seen.push_back(slider.Position()); });

    // 150 is held at the upper limit 100, and 10 at the lower limit 30. No event loop runs before
    // the check, so a queued notification would come too late.
    knob.SetPosition(150);
    slider.SetPosition(10);
    EXPECT_EQ(seen, (std::vector<double>{100, 30}));
    // An unchanged position reports nothing.
    knob.SetPosition(100);
    EXPECT_EQ(seen.size(), 2u);
    // Narrowing the limits moves the position in and reports it.
    knob.SetPositionMax(80);
    EXPECT_EQ(knob.Position(), 80);
    EXPECT_EQ(seen.back(), 80);
}

TEST(Instruments, SwitchLampTogglesOnAClickAndSetsSilentlyFromCode) {
    mwtest::Host host;
    // The host is the Qt parent and deletes the lamp, hence no delete here.
    auto* lamp = new iSwitchLedX(&host);
    lamp->Move(0, 0, 1035, 375);
    host.ShowActive();
    int changes = 0;
    lamp->OnChange.Connect([&] { ++changes; });

    QTest::mouseClick(lamp, Qt::LeftButton, {}, lamp->rect().center());
    EXPECT_TRUE(lamp->Active());
    EXPECT_EQ(changes, 1);

    // Changes the state like SetActive, but leaves the count at 1; the SetActive(true) that
    // follows does raise OnChange.
    lamp->SetActiveNoEvent(false);
    EXPECT_FALSE(lamp->Active());
    EXPECT_EQ(changes, 1);
    lamp->SetActive(true);
    EXPECT_EQ(changes, 2);

    // A disabled lamp ignores the mouse.
    lamp->SetEnabled(false);
    QTest::mouseClick(lamp, Qt::LeftButton, {}, lamp->rect().center());
    EXPECT_TRUE(lamp->Active());
    EXPECT_EQ(changes, 2);
}

TEST(Instruments, SwitchSliderCountsItsLabelsAndFollowsClicks) {
    mwtest::Host host;
    auto* sw = new iSwitchSliderX(&host);
    sw->Move(0, 0, 990, 615);
    sw->SetPositionLabels("Low,Med,High");
    host.ShowActive();
    EXPECT_EQ(sw->PositionCount(), 3);
    // Positions count from 0, so label 2 is the third. Position 3 is one past the end and is
    // answered without an error.
    EXPECT_EQ(sw->PositionLabel(2), "High");
    EXPECT_EQ(sw->PositionLabel(3), "");

    // The positions are stacked from the top in three bands, and 5/6 of the height is the middle
    // of the lowest one, position 2. At 15 twips a pixel the control is 41 pixels high and the
    // click lands at y = 34.
    QTest::mouseClick(sw, Qt::LeftButton, {}, QPoint(30, sw->height() * 5 / 6));
    EXPECT_EQ(sw->Position(), 2);
    // Up goes towards the top, which is the lower number.
    QTest::keyClick(sw, Qt::Key_Up);
    EXPECT_EQ(sw->Position(), 1);

    // Fewer labels pull the position in.
    sw->SetPosition(2);
    // Two labels leave positions 0 and 1, so position 2 drops to 1.
    sw->SetPositionLabels("A,B");
    EXPECT_EQ(sw->Position(), 1);
    sw->SetPositionLabels("");
    EXPECT_EQ(sw->PositionCount(), 0);
}

// The automixer's gate switch, 1125 twips wide, labels a position " Force Off": too wide for its box in the
// face the pitch gives.
TEST(Instruments, ASwitchSliderLabelTooWideForItsBoxIsDrawnSmallerToShowWhole) {
    mwtest::Host host;
    auto* sw = new iSwitchSliderX(&host);
    sw->Move(0, 0, 1125, 615);
    sw->SetPositionLabels("Auto,Force On, Force Off");
    host.ShowActive();
    const std::vector<DrawnText> texts = sw->DrawnTexts();
    ASSERT_EQ(texts.size(), 3u);
    // Each label is measured in the font it was really drawn with, against its own area.
    for (const DrawnText& t : texts)
        EXPECT_LE(QFontMetrics(t.Font).horizontalAdvance(t.Text), t.Area.width()) << t.Text.toStdString();
    // The size is chosen label by label: if all three shrank together, the strict comparison would
    // fail.
    EXPECT_LT(platform::TypePixels(texts[2].Font), platform::TypePixels(texts[0].Font))
        << "a label that fits keeps the face of the pitch";
    // Shrinking has a floor. The 0.01 allows for rounding in the fractional font size.
    for (const DrawnText& t : texts) EXPECT_GE(platform::TypePixels(t.Font), platform::kSmallestTypePixels - 0.01);
}

TEST(Instruments, LedMatrixSizesItselfToItsRowsAndRefusesCellsOutside) {
    iLedMatrixX matrix;
    matrix.SetIndicatorSize(7, 11);
    matrix.SetOuterMargin(1);
    matrix.SetSpacing(1, 1);
    matrix.SetRowCount(7);
    // Two outer margins of 1, seven indicators of 11 and six gaps of 1 make 85 pixels, at 15 twips
    // each 1275. The single column needs no gap, so the width is 2 + 7 = 9 pixels.
    EXPECT_EQ(matrix.Height(), (2 + 7 * 11 + 6) * 15);
    EXPECT_EQ(matrix.Width(), (2 + 7) * 15);
    matrix.SetIndicatorActive(0, 0, true);
    matrix.SetIndicatorActiveColor(6, 0, vbYellow);
    // Going from 7 rows to 3 keeps the state of the rows that remain. Row 3 is then the first one
    // outside, and with one column so is column 1.
    matrix.SetRowCount(3);
    EXPECT_TRUE(matrix.IndicatorActive(0, 0));
    EXPECT_THROW(matrix.IndicatorActive(3, 0), vb::VBError);
    EXPECT_THROW(matrix.SetIndicatorActive(0, 1, true), vb::VBError);
}

TEST(Instruments, LedBarLightsSegmentsByPositionAndColoursThemBySection) {
    iLedBarX bar;
    bar.Move(0, 0, 255, 1815);  // 17 x 121 pixels
    bar.SetPositionMin(0);
    bar.SetPositionMax(25);
    bar.SetSegmentMargin(2);
    bar.SetSegmentSize(5);
    bar.SetSegmentSpacing(2);
    bar.SetSectionEnd1(9);
    bar.SetSectionEnd2(19);
    const int n = bar.SegmentCount();
    // Margins of 2 at both ends leave 117 of the 121 pixels. Segments of 5 with gaps of 2 take 7
    // each, the last without its gap, so (117 + 2) / 7 = 17 fit.
    EXPECT_EQ(n, (121 - 4 + 2) / 7);

    struct Case {
        double position;
        int lit;
    };
    // Positions past the limits count as the limit: 40 lights as many as 25, and -5 none. 12.5 is
    // half the range, and half of 17 segments is 8.5, which rounds up to 9.
    for (const Case& c : {Case{0, 0}, Case{25, n}, Case{40, n}, Case{-5, 0}, Case{12.5, (n + 1) / 2}}) {
        bar.SetPosition(c.position);
        EXPECT_EQ(bar.LitSegmentCount(), c.lit) << c.position;
    }
    // With sections ending at 9 and 19, the first segment lies in the first section, segment 8
    // near position 12 in the second, and the last one near 25 in the third.
    EXPECT_EQ(bar.SegmentColor(0), vbGreen);
    EXPECT_EQ(bar.SegmentColor(n / 2), vbYellow);
    EXPECT_EQ(bar.SegmentColor(n - 1), vbRed);
    // A single section gives the whole bar the first section's colour, section ends or not.
    bar.SetSectionCount(1);
    EXPECT_EQ(bar.SegmentColor(n - 1), vbGreen);
}

TEST(Instruments, SuspendedUpdatingNestsAndKeepsTheLastPicture) {
    iLedRectangleX led;
    led.Move(0, 0, 165, 165);
    led.SetActiveColor(vbRed);
    // Two suspends need two resumes: after the first resume below, updating is still suspended.
    led.SuspendUpdating();
    led.SuspendUpdating();
    led.SetActive(true);
    // Taken after SetActive(true) but while suspended, so it must still show the unlit lamp. The
    // comparison at the end fails if this picture already had the new state, or if resuming did
    // not bring it in.
    const QImage frozen = led.grab().toImage();
    led.ResumeUpdating();
    EXPECT_TRUE(led.UpdatingSuspended());
    led.ResumeUpdating();
    led.ResumeUpdating();  // one resume too many does nothing
    EXPECT_FALSE(led.UpdatingSuspended());
    const QImage live = led.grab().toImage();
    EXPECT_NE(frozen, live);
}
