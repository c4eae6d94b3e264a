// Renders every control in its main states into PNG files for a person to look at. The checks here only
// make sure every sheet was written and is not blank; the looking is done by eye.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>

#include "ControlsFixture.h"
#include "Gallery.h"
#include "controls/KIRVButton.h"
#include "controls/KIRVRadioButtons.h"
#include "controls/KIRVShape.h"
#include "controls/KIRVSwitchSlider.h"
#include "platform/instruments/iSwitchLedX.h"
#include "platform/shapes/ShapeControl.h"

using mwtest::GallerySheet;

namespace {

void ExpectPicture(const std::string& path) {
    QImage image(QString::fromStdString(path));
    ASSERT_FALSE(image.isNull()) << path;
    // Not a flat picture: the controls drew something on the panel.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
    EXPECT_GT(colours.size(), 50) << path;
}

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
    mwtest::VClock().Advance(KIRVButton::kFlashInterval);
    sheet.Place(Lamp("AGC", true, false), 5650, 600, "disabled");

    auto* row = new KIRVRadioButtons;
    row->InitProperties();
    row->SetWidth(3300);
    sheet.Place(row, 450, 1650, "radio group, row");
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
    const Case cases[] = {{"Low,Med,High", 0, true, false, "top"},
                          {"Low,Med,High", 1, true, false, "middle"},
                          {"Off,Fast,Medium,Slow,Fixed", 4, true, false, "five positions"},
                          {"Low,Med,High", 2, false, false, "disabled"},
                          {"Mic,Line", 1, true, true, "highlighted"}};
    double left = 450;
    for (const Case& c : cases) {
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
    const Case cases[] = {{4, true, false, true, "AEC", "on"},          {4, false, false, true, "AEC", "off"},
                          {4, true, true, true, "AGC", "highlighted"}, {4, true, false, false, "NC", "disabled"},
                          {0, true, false, true, "EQ", "rectangle"},   {2, false, false, true, "NOM", "oval"},
                          {13, true, false, true, "MUTE", "diamond"},  {15, false, true, true, "DLY", "hexagon"}};
    int i = 0;
    for (const Case& c : cases) {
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
