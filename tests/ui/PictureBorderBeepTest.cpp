// Picture boxes with a picture and a click, the fixed borders of forms, and the bell counted by its hook.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "UiTestSupport.h"
#include "platform/ui/Beep.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/StdPicture.h"
#include "platform/ui/Twips.h"

namespace mwtest {
namespace {

// Checks three small pieces of the user interface by what can be seen from outside: pixels grabbed
// from a picture box, the window flags and size limits of a form, and the count kept by a beep
// hook. Each test builds its own objects and lets them go at its end, so the order of the tests
// does not matter. Values that must be refused are checked together with the state they must leave
// unchanged.
TEST(PictureBoxPicture, DrawsThePictureAndClicksOnlyOnAPressAndReleaseInside) {
    QTemporaryDir dir;
    const QString svg = dir.filePath("mark.svg");
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\">"
               "<rect width=\"20\" height=\"10\" fill=\"#ff0000\"/></svg>");
    // Closing writes out the buffered text; loading the picture before that could find an empty or
    // cut file.
    file.close();

    FormHolder form;
    auto* box = new platform::PictureBox(form.get());
    // 600 twips are 40 pixels, so (30, 30) is still inside the box but beyond the 20 by 10
    // picture, and (100, 100) is outside both.
    box->Move(0, 0, 600, 600);
    box->SetPicture(platform::LoadPicture(svg.toStdString()));
    ASSERT_TRUE(box->Picture());
    EXPECT_EQ(box->Picture()->Pixmap().size(), QSize(20, 10));
    int clicks = 0;
    box->Click.Connect([&] { ++clicks; });
    form.ShowActive();

    const QImage drawn = box->grab().toImage();
    EXPECT_EQ(drawn.pixelColor(5, 5), QColor(Qt::red)) << "the picture at the top left";
    EXPECT_NE(drawn.pixelColor(30, 30), QColor(Qt::red)) << "nothing beyond it";

    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks, 1);
    QTest::mouseClick(box, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks, 1) << "the right button is no click";
    // Pressed inside, released outside: the user took the click back.
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(clicks, 1);

    box->SetPicture(nullptr);
    EXPECT_NE(box->grab().toImage().pixelColor(5, 5), QColor(Qt::red));
}

TEST(FormBorder, FixedBordersKeepTheSizeAndHaveNoMinimizeMaximizeOrTaskbarEntry) {
    struct Case {
        int Style;
        bool Fixed;
    };
    // A fresh form for each style, so that no flag or size limit carries over from the one before.
    for (const Case& c : {Case{platform::vbSizable, false}, Case{platform::vbFixedSingle, true},
                          Case{platform::vbFixedDialog, true}}) {
        FormHolder form;
        form->SetBorderStyle(c.Style);
        form->Move(300, 300, 3000, 2000);
        form.ShowActive();
        EXPECT_EQ(form->BorderStyle(), c.Style);
        const Qt::WindowFlags flags = form->windowFlags();
        // A window is fixed by making its smallest and largest size equal.
        EXPECT_EQ(form->minimumSize() == form->maximumSize(), c.Fixed) << c.Style;
        // Qt::Tool is made of several bits that other window types share, so the whole type is
        // compared under the mask; testing for single bits could match a dialog or a popup.
        EXPECT_EQ((flags & Qt::WindowType_Mask) == Qt::Tool, c.Fixed) << "no task-bar entry";
        if (c.Fixed) {
            EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
            EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
            EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
            EXPECT_EQ(form->Width(), 3000) << "the size code gave it";
            EXPECT_EQ(form->Height(), 2000);
            // Code may still size a fixed window; the user cannot.
            form->Move(300, 300, 4500, 2400);
            EXPECT_EQ(form->Width(), 4500);
            EXPECT_EQ(form->Height(), 2400);
            EXPECT_EQ(form->minimumSize(), form->maximumSize());
        }
        EXPECT_TRUE(form->isVisible()) << "changing the border keeps a shown window shown";
    }
    FormHolder form;
    // A refused style, whether a named constant or an unknown number, leaves the border as it was.
    EXPECT_EQ(ErrorNumber([&] { form->SetBorderStyle(platform::vbBSNone); }), 380);
    EXPECT_EQ(ErrorNumber([&] { form->SetBorderStyle(7); }), 380);
    EXPECT_EQ(form->BorderStyle(), platform::vbSizable);
}

TEST(Bell, TheHookCountsBeepsAndPutsTheBellBack) {
    {
        // The counters nest and must end in reverse order, as the scopes ensure. The outer one
        // hears the beep before the inner scope and the one after it, which makes 2 of the 4.
        platform::ScopedBeepCounter outer;
        platform::Beep();
        {
            platform::ScopedBeepCounter inner;
            platform::Beep();
            platform::Beep();
            EXPECT_EQ(inner.Count(), 2);
        }
        platform::Beep();
        EXPECT_EQ(outer.Count(), 2) << "the inner counter's beeps are its own";
    }
    // No hook left: the bell itself (silent on the offscreen platform).
    EXPECT_FALSE(platform::SetBeepHook({}));
}

} // namespace
} // namespace mwtest
