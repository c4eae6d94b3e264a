// What the block diagram asks of the platform's shape and label: a shape with a transparent inside draws its
// outline only, border changes and a label's colour and weight show at once.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>

#include "ControlsFixture.h"
#include "platform/shapes/RotatedText.h"
#include "platform/shapes/ShapeControl.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"

namespace {

class ShapeAndLabelLook : public ::testing::Test {
protected:
    ShapeAndLabelLook() {
        ground = new platform::PictureBox(&host);
        ground->Move(0, 0, 6000, 4500);
        ground->SetBackColor(0x00FF00);  // green
        host.ShowActive();
    }
    static QColor At(QWidget& w, QPoint p) { return w.grab().toImage().pixelColor(p); }

    mwtest::Host host;
    platform::PictureBox* ground;
};

TEST_F(ShapeAndLabelLook, ATransparentShapeDrawsItsOutlineOverWhatLiesBelow) {
    auto* shape = new platform::ShapeControl(ground);
    shape->Move(300, 300, 1500, 900);
    shape->SetShape(platform::ShapeControl::fxRectangle);
    shape->SetBackColor(0xFFFFFF);
    shape->SetBorderColor(0x000000);
    shape->show();
    EXPECT_EQ(shape->BackStyle(), 1);
    const QPoint middle = shape->geometry().center();
    EXPECT_EQ(At(*ground, middle).name(), "#ffffff");
    shape->SetBackStyle(0);
    EXPECT_EQ(At(*ground, middle).name(), "#00ff00");
    // The border, now red and two pixels wide, shows on the outline at once.
    shape->SetBorderColor(0x0000FF);
    shape->SetBorderWidth(2);
    const QColor edge = At(*ground, QPoint(middle.x(), shape->geometry().top() + 1));
    EXPECT_GT(edge.red(), 200);
    EXPECT_LT(edge.green(), 80);
}

TEST_F(ShapeAndLabelLook, ALabelTakesItsTextColourAndWeightAtOnce) {
    auto* label = new platform::Label(ground);
    label->Move(300, 300, 1500, 300);
    label->SetCaption("WWWW");
    label->show();
    EXPECT_EQ(label->ForeColor(), platform::vbWindowText);
    label->SetForeColor(0x0000FF);
    EXPECT_EQ(label->ForeColor(), 0x0000FFu);
    const QImage picture = label->grab().toImage();
    bool red = false;
    for (int y = 0; y < picture.height() && !red; ++y)
        for (int x = 0; x < picture.width() && !red; ++x) {
            const QColor c = picture.pixelColor(x, y);
            red = c.red() > 200 && c.green() < 80 && c.blue() < 80;
        }
    EXPECT_TRUE(red);
    label->SetFontBold(true);
    EXPECT_TRUE(label->FontBold());
    EXPECT_TRUE(label->font().bold());
    label->SetFontBold(false);
    EXPECT_FALSE(label->FontBold());
}

} // namespace

// The zone gains page turns its column captions upwards in 81 pixels: "Balcony Seats 10" needs more in Arial.
TEST_F(ShapeAndLabelLook, ATurnedCaptionLongerThanItsControlIsDrawnInANarrowerFaceThatFits) {
    auto* caption = new platform::RotatedText(ground);
    caption->setGeometry(10, 10, 21, 81);
    caption->SetFontName("Arial");
    caption->SetAngle(90);
    caption->SetCaption("Zone 1");
    EXPECT_EQ(caption->CaptionFont(), caption->font()) << "a caption that fits keeps the control's face";
    caption->SetCaption("Balcony Seats 10");
    ASSERT_GT(QFontMetrics(caption->font()).horizontalAdvance("Balcony Seats 10"), 81);
    EXPECT_LE(caption->CaptionLength(), caption->height());
    const std::vector<platform::DrawnText> texts = caption->DrawnTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Font, caption->CaptionFont());
    EXPECT_EQ(texts[0].Turns, 1) << "read upwards";
}
