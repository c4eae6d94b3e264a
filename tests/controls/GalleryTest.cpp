// Renders every control in its main states into PNG files for a person to look at. The checks here only
// make sure every sheet was written and is not blank; the looking is done by eye.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>

#include "ControlsFixture.h"
#include "Gallery.h"
#include <QPainter>
#include <QPainterPath>

#include "controls/KIRVButton.h"
#include "controls/KIRVCheckBox.h"
#include "controls/KIRVComboBox.h"
#include "controls/KIRVDoubleVUMeter.h"
#include "controls/KIRVKnob.h"
#include "controls/KIRVLED.h"
#include "controls/KIRVPictureButton.h"
#include "controls/KIRVVUMeter.h"
#include "controls/KIRVVUMeter2.h"
#include "controls/KIRVVolume.h"
#include "platform/ui/PropertyBag.h"
#include "controls/KIRVRadioButtons.h"
#include "controls/KIRVShape.h"
#include "controls/KIRVSwitchSlider.h"
#include "platform/instruments/iSwitchLedX.h"
#include "platform/shapes/ShapeControl.h"

using mwtest::GallerySheet;

namespace {

// An ASSERT in a helper leaves only the helper, and needs it to return void; the calling test goes
// on but is marked as failed.
void ExpectPicture(const std::string& path) {
    QImage image(QString::fromStdString(path));
    ASSERT_FALSE(image.isNull()) << path;
    // Not a flat picture: the controls drew something on the panel.
    QSet<QRgb> colours;
    // Every third pixel in both directions is enough to count colours: a sheet of 520 by 300
    // pixels gives 174 by 100 samples instead of 156000.
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
    EXPECT_GT(colours.size(), 50) << path;
}

// The button is created without a parent, so the caller must hand it to Place, which makes the
// sheet its owner. Colours are OLE colours with red in the lowest byte: 0x00FF00 is green,
// 0x0000FF red and 0xFFFF00 cyan.
KIRVButton* Lamp(const std::string& caption, bool on, bool enabled = true) {
    auto* b = new KIRVButton;
    b->InitProperties();
    b->SetColor(0x00FF00);
    b->SetCaption(caption);
    b->SetValue(on);
    b->SetEnabled(enabled);
    return b;
}

} // namespace

TEST(Gallery, LampButtonsAndRadioGroups) {
    GallerySheet sheet("Lamp buttons and radio groups", 7800, 4500);
    sheet.Place(Lamp("MUTE", false), 450, 600, "off");
    sheet.Place(Lamp("MUTE", true), 1750, 600, "on");
    auto* red = sheet.Place(Lamp("GATE", true), 3050, 600, "on, red");
    red->SetColor(0x0000FF);
    auto* flash = sheet.Place(Lamp("ONLINE", true), 4350, 600, "flashing, dark phase");
    flash->SetColor(0xFFFF00);
    flash->SetFlash(true);
    // Flashing runs on the virtual clock, so moving it on by one interval after SetFlash brings
    // the lamp to its dark phase at once and the same way in each run.
    mwtest::VClock().Advance(KIRVButton::kFlashInterval);
    sheet.Place(Lamp("AGC", true, false), 5650, 600, "disabled");

    auto* row = new KIRVRadioButtons;
    row->InitProperties();
    // The width is set before Place, which reads it to centre the legend and keeps it when moving
    // the control.
    row->SetWidth(3300);
    sheet.Place(row, 450, 1650, "radio group, row");
    // Captions and values are comma lists matched by place, three of each here. Positions count
    // from zero, so 1 selects "16 - 31".
    row->SetCaptions("0 - 15,16 - 31,32 - 47");
    row->SetValues("0,1,2");
    row->SetPosition(1);
    auto* off = new KIRVRadioButtons;
    off->InitProperties();
    off->SetWidth(3300);
    sheet.Place(off, 4200, 1650, "disabled");
    off->SetPosition(2);
    off->SetEnabled(false);
    auto* eight = new KIRVRadioButtons;
    eight->InitProperties();
    eight->SetCaptions("1,2,3,4,5,6,7,8");
    eight->SetWidth(4200);
    eight->SetPosition(4);
    sheet.Place(eight, 450, 2550, "eight channels");
    auto* column = new KIRVRadioButtons;
    column->InitProperties();
    column->SetOrientation(1);
    // Only the size matters in this Move; Place later puts the column at its real position with
    // the same width and height.
    column->Move(0, 0, 1200, 1200);
    column->SetCaptions("Bank A,Bank B,Bank C");
    column->SetPosition(0);
    sheet.Place(column, 5400, 2550, "column");
    ExpectPicture(sheet.Save("lamp-buttons"));
}

TEST(Gallery, SwitchSliders) {
    GallerySheet sheet("Selector switches", 6600, 2700);
    struct Case {
        const char* captions;
        int position;
        bool enabled;
        bool highlight;
        const char* legend;
    };
    // Positions count from zero, so 4 is the last of the five captions, "Fixed".
    const Case cases[] = {{"Low,Med,High", 0, true, false, "top"},
                          {"Low,Med,High", 1, true, false, "middle"},
                          {"Off,Fast,Medium,Slow,Fixed", 4, true, false, "five positions"},
                          {"Low,Med,High", 2, false, false, "disabled"},
                          {"Mic,Line", 1, true, true, "highlighted"}};
    double left = 450;
    for (const Case& c : cases) {
        // The switch is placed before it is set up, so it gets an empty legend here. The real one
        // is written below, at a fixed 1100 twips under the top, which keeps all five legends on
        // one line.
        auto* s = sheet.Place(new KIRVSwitchSlider, left, 600, "");
        s->InitProperties();
        s->SetCaptions(c.captions);
        s->SetPosition(c.position);
        s->SetEnabled(c.enabled);
        s->SetHighlight(c.highlight);
        sheet.Legend(left, 600 + 1100, s->Width(), c.legend);
        left += 1200;
    }
    ExpectPicture(sheet.Save("switch-sliders"));
}

TEST(Gallery, BlocksOfTheBlockDiagram) {
    GallerySheet sheet("Block diagram blocks", 7800, 3300);
    struct Case {
        int shape;
        bool value;
        bool hilite;
        bool enabled;
        const char* caption;
        const char* legend;
    };
    // The first four cases keep shape 4 and change the state; the last four go through other
    // shapes.
    const Case cases[] = {{4, true, false, true, "AEC", "on"},          {4, false, false, true, "AEC", "off"},
                          {4, true, true, true, "AGC", "highlighted"}, {4, true, false, false, "NC", "disabled"},
                          {0, true, false, true, "EQ", "rectangle"},   {2, false, false, true, "NOM", "oval"},
                          {13, true, false, true, "MUTE", "diamond"},  {15, false, true, true, "DLY", "hexagon"}};
    int i = 0;
    for (const Case& c : cases) {
        // Four blocks to a row: the remainder gives the column and the integer quotient the row.
        // For i = 5 that is column 1, row 1, so left is 2250 and top 1850.
        const double left = 450 + (i % 4) * 1800;
        const double top = 600 + (i / 4) * 1250;
        auto* b = sheet.Place(new KIRVShape, left, top, c.legend);
        b->InitProperties();
        b->SetShape(c.shape);
        b->SetCaption(c.caption);
        b->SetValue(c.value);
        b->SetHilite(c.hilite);
        b->SetEnabled(c.enabled);
        ++i;
    }
    ExpectPicture(sheet.Save("shapes"));
}

namespace {

// The range is set before the value, so that a value such as 1000 for a range of 20 to 20000 never
// meets the default limits. As with the lamps, the knob has no owner until it is placed.
KIRVKnob* MakeKnob(const std::string& caption, double min, double max, double value) {
    auto* k = new KIRVKnob;
    k->InitProperties();
    k->SetCaption(caption);
    k->SetMin(min);
    k->SetMax(max);
    k->SetValue(value);
    return k;
}

KIRVVolume* MakeFader(double min, double max, int value) {
    auto* f = new KIRVVolume;
    f->InitProperties();
    f->SetMin(min);
    f->SetMax(max);
    f->SetValue(value);
    return f;
}

// The thresholds, the colour change at 0 and the clip point at 12 go in before the level, so the
// level is judged by them. A level of 20 is beyond the clip point, while 4 is past the colour
// change but below clipping.
KIRVVUMeter* MakeLedMeter(double level) {
    auto* m = new KIRVVUMeter;
    m->InitProperties();
    m->SetLEDValues("-20,-12,-7,-3,0,3,9");
    m->SetColorChangeValue(0);
    m->SetClipValue(12);
    m->SetValue(level);
    return m;
}

// A telephone handset, drawn for the picture button's two states.
std::shared_ptr<platform::StdPicture> Handset(bool offHook) {
    QPixmap pm(40, 40);
    // A new pixmap has undefined contents, so it is cleared first; transparent lets the button
    // face show around the handset.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(20, 20, 20), 2));
    p.setBrush(offHook ? QColor(60, 220, 90) : QColor(225, 60, 50));
    // The origin moves to the centre of the 40 pixel square before the rotation, so the handset
    // turns about its own middle. The outline spans -16 to 16 across, which lands on 4 to 36 when
    // not rotated.
    p.translate(20, 20);
    p.rotate(offHook ? -35 : 0);
    QPainterPath path;
    path.addRoundedRect(QRectF(-15, -5, 30, 8), 4, 4);
    path.addRoundedRect(QRectF(-16, -2, 9, 12), 3, 3);
    path.addRoundedRect(QRectF(7, -2, 9, 12), 3, 3);
    // The bar and the two end pieces overlap; simplified() merges them into one outline, so no
    // inner edges are drawn.
    p.drawPath(path.simplified());
    return std::make_shared<platform::StdPicture>(pm);
}

} // namespace

TEST(Gallery, Knobs) {
    GallerySheet sheet("Rotary controls", 7800, 2700);
    sheet.Place(MakeKnob("Gain", 0, 100, 0), 450, 600, "at minimum");
    sheet.Place(MakeKnob("Gain", 0, 100, 50), 2350, 600, "middle");
    sheet.Place(MakeKnob("Gain", 0, 100, 100), 4250, 600, "at maximum");
    auto* freq = MakeKnob("kHz", 20, 20000, 1000);
    freq->SetLogarithmic(true);
    // The knob works in the full range of 20 to 20000, and the divisor serves the display: 1000 /
    // 1000 with two decimals reads 1.00 under the caption "kHz".
    freq->SetDivisor(1000);
    freq->SetPrecision(2);
    sheet.Place(freq, 6100, 600, "frequency, divisor 1000");
    auto* off = sheet.Place(MakeKnob("Delay", 0, 24, 9), 450, 1650, "disabled");
    off->SetEnabled(false);
    auto* hi = sheet.Place(MakeKnob("Rate", 0, 24, 16), 2350, 1650, "highlighted");
    hi->SetHighlight(true);
    auto* focused = sheet.Place(MakeKnob("Level", -20, 20, -6), 4250, 1650, "focused");
    // This first Save also shows the sheet, so the knob is visible by the time it is given the
    // focus. It leaves a picture from before the focus change to compare with the second one.
    sheet.Save("knobs-unfocused");
    focused->setFocus();
    // Lets pending focus and paint events run before the second picture is taken.
    QCoreApplication::processEvents();
    ExpectPicture(sheet.Save("knobs"));
}

TEST(Gallery, Faders) {
    GallerySheet sheet("Faders", 6900, 3300);
    sheet.Place(MakeFader(30, 60, 30), 450, 600, "at minimum");
    sheet.Place(MakeFader(30, 60, 45), 1500, 600, "middle");
    sheet.Place(MakeFader(30, 60, 60), 2550, 600, "at maximum");
    auto* ticks = sheet.Place(MakeFader(-40, 12, 0), 3600, 600, "scale shown");
    // Widened after Place to make room for the scale, so the legend stays centred on the old
    // width. The right edge comes to 3600 + 900 = 4500, short of the next fader at 4800.
    ticks->SetWidth(900);
    ticks->SetShowTicksMajor(true);
    ticks->SetShowTicksMinor(true);
    ticks->SetShowTickLabels(true);
    auto* off = sheet.Place(MakeFader(30, 60, 40), 4800, 600, "disabled");
    off->SetEnabled(false);
    auto* hi = sheet.Place(MakeFader(30, 60, 52), 5850, 600, "highlighted");
    hi->SetHighlight(true);
    ExpectPicture(sheet.Save("faders"));
}

TEST(Gallery, Meters) {
    GallerySheet sheet("Level meters", 6000, 5400);
    // The levels fall on different sides of the meter's limits: -30 is below the lowest threshold
    // of -20, -8 lies between -12 and -7, 1 is just past the colour change at 0, and 20 is over
    // the clip point of 12.
    const double levels[] = {-30, -8, 1, 20};
    const char* legends[] = {"silent", "-8", "+1", "clipped"};
    for (int i = 0; i < 4; ++i) sheet.Place(MakeLedMeter(levels[i]), 450 + i * 900, 600, legends[i]);
    auto* held = sheet.Place(MakeLedMeter(20), 450 + 4 * 900, 600, "clip held");
    // The level drops from 20 to -12, so a clip light still lit in the picture comes from the hold
    // and not from the present level.
    held->SetValue(-12);
    auto* frozen = sheet.Place(MakeLedMeter(-3), 450 + 5 * 900, 600, "frozen");
    // Frozen before the new level arrives: the picture should still show -3, not 9.
    frozen->SetFreeze(true);
    frozen->SetValue(9);

    // Carried through both loops, so the second group goes on where the first ends: 450, 1200,
    // 1950, then 2700, 3450 and 4200.
    double left = 450;
    for (double v : {-10.0, 2.0, 14.0}) {
        auto* room = new KIRVVUMeter2;
        room->InitProperties();
        room->SetMin(-10);
        room->SetMax(15);
        room->SetSegmentSize(4);
        room->SetValue(v);
        // The cast drops the decimals; to_string of the double 2.0 would give "2.000000".
        sheet.Place(room, left, 2550, "room " + std::to_string(static_cast<int>(v)));
        left += 750;
    }
    for (int v : {-5, 0, 8}) {
        auto* agc = new KIRVDoubleVUMeter;
        agc->InitProperties();
        agc->SetMax(12);
        agc->SetSectionEnd1(4);
        agc->SetSectionEnd2(8);
        agc->SetSegmentSize(4);
        // Set before Place, which puts the legend 45 twips below the control: 2550 + 2220 + 45 =
        // 4815, inside the sheet's height of 5400.
        agc->SetHeight(2220);
        agc->SetValue(v);
        sheet.Place(agc, left, 2550, "agc " + std::to_string(v));
        left += 750;
    }
    ExpectPicture(sheet.Save("meters"));
}

TEST(Gallery, LampsChecksButtonsAndLists) {
    GallerySheet sheet("Lamps, check boxes, buttons and lists", 8400, 3300);
    struct LedCase {
        const char* caption;
        int alignment;
        bool on;
        bool enabled;
        platform::OleColor colour;
    };
    // The first four lamps go through alignments 0 to 3. "Busy" is switched on but disabled, to
    // show that state over a lit lamp.
    const LedCase leds[] = {{"Online", 0, true, true, 0x00FF00}, {"Gate", 1, false, true, 0x00FF00},
                            {"Clip", 2, true, true, 0x0000FF}, {"Found", 3, true, true, 0xFFFF00},
                            {"Busy", 1, true, false, 0x00FFFF}};
    double left = 450;
    for (const LedCase& c : leds) {
        auto* led = new KIRVLED;
        led->InitProperties();
        led->SetCaption(c.caption);
        led->SetAlignment(c.alignment);
        led->SetColor(c.colour);
        led->SetValue(c.on);
        led->SetEnabled(c.enabled);
        // Disabled is tested first, so "Busy" is not labelled "lit".
        sheet.Place(led, left, 600, c.enabled ? (c.on ? "lit" : "dark") : "disabled");
        left += 1500;
    }
    auto* check = new KIRVCheckBox;
    // The check boxes are loaded from a bag instead of InitProperties, which sets the caption in
    // one step; properties not in the bag take their load defaults.
    check->ReadProperties(platform::PropertyBag{{"Caption", "Front panel lock"}});
    check->SetValue(true);
    sheet.Place(check, 450, 1650, "checked");
    auto* unchecked = new KIRVCheckBox;
    unchecked->ReadProperties(platform::PropertyBag{{"Caption", "Screen saver"}, {"Enabled", false}});
    sheet.Place(unchecked, 2400, 1650, "disabled");

    auto* phone = new KIRVPictureButton;
    phone->InitProperties();
    phone->SetCaption("");
    phone->Move(0, 0, 900, 700);
    // The up picture belongs to value true, so it is the lifted handset. This button stays false
    // and shows the other picture, on hook.
    phone->SetUpPicture(Handset(true));
    phone->SetDownPicture(Handset(false));
    sheet.Place(phone, 4500, 1500, "on hook");
    auto* offHook = new KIRVPictureButton;
    offHook->InitProperties();
    offHook->SetCaption("");
    offHook->Move(0, 0, 900, 700);
    offHook->SetUpPicture(Handset(true));
    offHook->SetDownPicture(Handset(false));
    offHook->SetValue(true);
    sheet.Place(offHook, 5550, 1500, "off hook");

    auto* combo = new KIRVComboBox;
    for (const char* country : {"Germany", "France", "United States"}) combo->AddItem(country);
    // Item data is addressed by index, so the items must be added first. The selection below goes
    // by data and not by index: 33 belongs to index 1, "France".
    combo->SetItemData(0, 49);
    combo->SetItemData(1, 33);
    combo->SetItemData(2, 1);
    combo->SetCurrentItemData(33);
    sheet.Place(combo, 6750, 1650, "country");
    ExpectPicture(sheet.Save("lamps-and-lists"));
}

TEST(Gallery, ChannelStrip) {
    // The controls together, as an input page shows one channel.
    GallerySheet sheet("Input 3 - lectern mic", 6300, 5400);
    // Headings stand at 450 and the first controls at 750, which leaves 20 pixels for the heading
    // text at 15 twips a pixel.
    sheet.Heading(450, 450, "Input");
    auto* gain = sheet.Place(MakeFader(0, 66, 42), 450, 750, "mic gain");
    gain->SetShowTicksMajor(true);
    sheet.Place(MakeLedMeter(4), 1200, 750, "level");
    auto* mute = new KIRVButton;
    mute->InitProperties();
    mute->SetColor(0x0000FF);
    mute->SetCaption("MUTE");
    mute->SetValue(true);
    // An empty legend, here and further down, since the control already shows its own caption.
    sheet.Place(mute, 450, 3000, "");
    auto* agc = new KIRVButton;
    agc->InitProperties();
    agc->SetColor(0x00FF00);
    agc->SetCaption("AGC");
    agc->SetValue(true);
    sheet.Place(agc, 450, 3525, "");
    sheet.Heading(2550, 450, "Processing");
    sheet.Place(MakeKnob("Target", -30, 0, -18), 2550, 750, "");
    auto* rate = sheet.Place(MakeKnob("Rate", 0, 24, 12), 2550, 1350, "");
    rate->SetHighlight(true);
    sheet.Place(MakeKnob("Max gain", 0, 15, 12), 2550, 1950, "");
    auto* nc = new KIRVSwitchSlider;
    nc->InitProperties();
    nc->SetCaptions("Off,Low,Med,High");
    // Counted from zero, so 2 is "Med"; likewise 1 in the radio group below is "R2".
    nc->SetPosition(2);
    sheet.Place(nc, 4650, 750, "noise canceller");
    auto* ref = new KIRVRadioButtons;
    ref->InitProperties();
    ref->SetCaptions("R1,R2,Bus");
    ref->SetWidth(2400);
    ref->SetPosition(1);
    sheet.Place(ref, 2550, 2700, "AEC reference");
    auto* gate = new KIRVLED;
    gate->InitProperties();
    gate->SetCaption("Gate");
    gate->SetColor(0x00FF00);
    gate->SetValue(true);
    sheet.Place(gate, 1650, 3150, "");
    auto* block = new KIRVShape;
    block->InitProperties();
    block->SetCaption("AEC");
    block->SetValue(true);
    sheet.Place(block, 450, 4350, "");
    ExpectPicture(sheet.Save("channel-strip"));
}
