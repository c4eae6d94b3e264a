// Picture boxes aligned to the edges of a form, as the main window docks its status bar, its navigation
// panel and its view area; and the progress bar.

#include <gtest/gtest.h>

#include <QEvent>
#include <QImage>
#include <QObject>
#include <QScreen>

#include "UiTestSupport.h"
#include "platform/system/QtClock.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Twips.h"

using namespace platform;
using mwtest::ErrorNumber;

namespace {

struct Box {
    double Left, Top, Width, Height;
    bool operator==(const Box&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << b.Left << ", " << b.Top << ", " << b.Width << " x " << b.Height;
}

Box PlacementOf(const PictureBox& box) {
    return {box.Left(), box.Top(), box.Width(), box.Height()};
}

class AlignedPictureBoxTest : public ::testing::Test {
protected:
    PictureBox* Aligned(int align, double width, double height) {
        auto* box = new PictureBox(form.get());
        box->Move(0, 0, width, height);
        box->SetAlign(align);
        return box;
    }

    mwtest::FormHolder form;
};

TEST_F(AlignedPictureBoxTest, BoxesTakeTheirEdgesInTheOrderTheyWereAligned) {
    form->Move(540, 1000, 11000, 6800);
    PictureBox* status = Aligned(vbAlignBottom, 1000, 375);
    PictureBox* dock = Aligned(vbAlignLeft, 2500, 100);
    PictureBox* frame = Aligned(vbAlignRight, 3000, 100);
    form.ShowActive();
    const double w = form->ScaleWidth();
    const double h = form->ScaleHeight();
    EXPECT_EQ(PlacementOf(*status), (Box{0, h - 375, w, 375}));
    EXPECT_EQ(PlacementOf(*dock), (Box{0, 0, 2500, h - 375}));
    EXPECT_EQ(PlacementOf(*frame), (Box{w - 3000, 0, 3000, h - 375}));

    // The form's width in twips reaches the bar exactly, whole pixels or not.
    form->SetWidth(12007);
    EXPECT_EQ(status->Width(), form->ScaleWidth());
    EXPECT_EQ(frame->Left(), form->ScaleWidth() - 3000);

    // Code sets the free side only; a box keeps to its edge.
    frame->SetWidth(5000);
    EXPECT_EQ(PlacementOf(*frame), (Box{form->ScaleWidth() - 5000, 0, 5000, form->ScaleHeight() - 375}));
    dock->SetTop(700);
    dock->SetHeight(10);
    EXPECT_EQ(PlacementOf(*dock), (Box{0, 0, 2500, form->ScaleHeight() - 375}));
    // Hidden, a box is still laid out, so that it can show again at the right size.
    dock->SetVisible(false);
    form->SetHeight(5000);
    EXPECT_EQ(dock->Height(), form->ScaleHeight() - 375);

    EXPECT_EQ(ErrorNumber([&] { status->SetAlign(5); }), 380);
}

TEST_F(AlignedPictureBoxTest, ABoxThatResizesItselfMovesTheBoxesAfterIt) {
    form->Move(0, 0, 9000, 6000);
    PictureBox* dock = Aligned(vbAlignLeft, 2500, 100);
    PictureBox* next = Aligned(vbAlignLeft, 1000, 100);
    int resizes = 0;
    // As the navigation panel keeps its width within its limits.
    dock->Resize.Connect([&] {
        ++resizes;
        if (dock->Width() < 1500) dock->SetWidth(1500);
    });
    form.ShowActive();
    resizes = 0;
    dock->SetWidth(1000);
    EXPECT_EQ(dock->Width(), 1500);
    EXPECT_EQ(next->Left(), 1500);
    EXPECT_EQ(next->Height(), form->ScaleHeight());
    EXPECT_LE(resizes, 3);
}

TEST_F(AlignedPictureBoxTest, BoxesLieInTheClientAreaBelowTheMenuBar) {
    form->Move(0, 0, 9000, 6000);
    auto* bar = new MenuBar(*form);
    bar->Add("mnuFile", "&File");
    PictureBox* top = Aligned(vbAlignTop, 100, 300);
    PictureBox* bottom = Aligned(vbAlignBottom, 100, 375);
    form.ShowActive();
    EXPECT_EQ(top->Top(), 0);
    EXPECT_EQ(top->Widget().y(), bar->height());
    EXPECT_EQ(bottom->Top() + bottom->Height(), form->ScaleHeight());
    EXPECT_EQ(bottom->Widget().geometry().bottom() + 1, form->height());
}

TEST(ProgressBarTest, TheValueStaysInItsRange) {
    mwtest::FormHolder form;
    auto* bar = new ProgressBar(form.get());
    EXPECT_EQ(bar->Min(), 0);
    EXPECT_EQ(bar->Max(), 100);
    bar->SetValue(25);
    EXPECT_EQ(bar->value() * 4, bar->maximum()); // a quarter drawn
    EXPECT_EQ(ErrorNumber([&] { bar->SetValue(101); }), 380);
    EXPECT_EQ(ErrorNumber([&] { bar->SetValue(-1); }), 380);
    EXPECT_EQ(bar->Value(), 25);

    // A smaller range takes the value into it.
    bar->SetMax(10);
    EXPECT_EQ(bar->Value(), 10);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(ErrorNumber([&] { bar->SetMax(0); }), 380); // not above Min
    EXPECT_EQ(ErrorNumber([&] { bar->SetMin(10); }), 380);
    bar->SetMax(1);
    bar->SetValue(0);
    EXPECT_EQ(bar->value(), 0); // nothing drawn

    // The properties go by name, as bindings set them.
    EXPECT_TRUE(bar->setProperty("Max", 40.0));
    EXPECT_TRUE(bar->setProperty("Value", 30.0));
    EXPECT_EQ(bar->Value(), 30);
}

// A bar of many steps on the screen after each one of them, once the window's pending paints are done: Qt
// alone would repaint it only after it had moved by a chunk's width.
TEST(ProgressBarTest, TheScreenShowsEveryStep) {
    mwtest::FormHolder form;
    form->Move(0, 0, 6000, 1500);
    auto* bar = new ProgressBar(form.get());
    bar->Move(0, 0, 6000, 375);
    form.ShowActive();
    bar->SetMax(1000);
    const int row = bar->height() / 2;
    for (int step = 1; step <= 40; ++step) {
        bar->SetValue(step);
        platform::PaintPendingWindows();
        const QImage screen = form->screen()->grabWindow(form->winId()).toImage();
        const QImage now = bar->grab().toImage().convertToFormat(screen.format());
        ASSERT_EQ(screen.copy(3, row, bar->width() - 6, 1), now.copy(3, row, bar->width() - 6, 1)) << step;
    }
}

// A transfer moves its bar a step a line, thousands of times, mostly by less than a pixel: the bar is painted
// only when it looks different, and the screen still matches what it would paint now after every step, across
// widths and a resize under way.
TEST(ProgressBarTest, ABarIsPaintedOnlyWhenItLooksDifferent) {
    struct PaintCounter : QObject {
        int Paints = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++Paints;
            return false;
        }
    };
    for (const int pixels : {37, 250, 611}) {
        SCOPED_TRACE(pixels);
        mwtest::FormHolder form;
        form->Move(0, 0, (pixels + 40) * 15, 1500);
        auto* bar = new ProgressBar(form.get());
        bar->Move(0, 0, pixels * 15, 375);
        form.ShowActive();
        constexpr int kLines = 3366;
        bar->SetMax(kLines);
        platform::PaintPendingWindows();
        PaintCounter counter;
        bar->installEventFilter(&counter);
        const int row = bar->height() / 2;
        for (int line = 1; line <= kLines; ++line) {
            if (line == kLines / 2) bar->Move(0, 0, (pixels + 17) * 15, 375);
            bar->SetValue(line);
            platform::PaintPendingWindows();
            if (line % 7 != 0 && line < kLines - 2) continue;
            const int paints = counter.Paints; // the grab below paints too
            const QImage screen = form->screen()->grabWindow(form->winId()).toImage();
            const QImage now = bar->grab().toImage().convertToFormat(screen.format());
            counter.Paints = paints;
            ASSERT_EQ(screen.copy(0, row, bar->width(), 1), now.copy(0, row, bar->width(), 1)) << "line " << line;
        }
        EXPECT_GE(counter.Paints, pixels / 2);
        EXPECT_LE(counter.Paints, pixels + 17 + 4) << "about once a pixel, not once a line";
    }
}

} // namespace
