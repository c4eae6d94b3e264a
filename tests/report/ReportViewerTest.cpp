// The viewer control on the offscreen platform: page turning by buttons, keys, the page box and the
// wheel, zoom, and printing what it shows.

#include <gtest/gtest.h>

#include <filesystem>

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include "support/ProcessRunner.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"
#include "platform/report/ActiveReport.h"
#include "platform/report/ReportViewer.h"

namespace {

// Source for the viewer tests: four records, each on its own page, as two details of 12000 twips
// do not fit one Letter page. The page count of 4 is built into the expected texts below, such as
// "1 of 4".
class ReportViewerFourPages : public platform::ActiveReport {
public:
    ReportViewerFourPages() {
        auto& detail = AddSection(platform::ReportSectionKind::Detail, "Detail", 12000);
        auto& text = detail.Add(platform::ReportControlKind::TextBox, "txtItem");
        text.DataField = "Item", text.Width = 9000, text.Height = 600;
        text.Font = {"Arial Black", 22, true, false};
        auto& line = detail.Add(platform::ReportControlKind::Line, "linUnder");
        line.Top = 700, line.Width = 10800;
    }

protected:
    void DataInitialize() override { AddField("Item"); }
    void FetchData(bool& eof) override {
        // After the fourth record eof keeps the true it came in with, which ends the run.
        if (mNext == 4) return;
        SetField("Item", "Viewer page " + std::to_string(++mNext));
        eof = false;
    }

private:
    int mNext = 0;
};

// The report is run before it is handed over, so its pages are there when the viewer takes it. The
// shared pointer lets the viewer hold it after the caller's own reference is gone.
std::shared_ptr<platform::ActiveReport> ReportViewerSource() {
    auto r = std::make_shared<ReportViewerFourPages>();
    r->Run();
    return r;
}

// Finds the button by its object name, so renaming one in the viewer breaks these tests. A failed
// ASSERT leaves this helper only, and the calling test goes on. Qt's click() does nothing on a
// disabled button.
void ReportViewerClick(platform::ReportViewer& v, const char* name) {
    auto* b = v.findChild<QToolButton*>(name);
    ASSERT_NE(b, nullptr) << name;
    b->click();
}

} // namespace

TEST(ReportViewer, TurnsPagesByButtonsKeysAndThePageBox) {
    platform::ReportViewer v;
    v.resize(900, 700);
    v.show();
    // Without a source the viewer stands on page 0. Setting one moves it to page 1.
    EXPECT_EQ(v.CurrentPage(), 0);
    EXPECT_EQ(v.PageBoxText(), "0 of 0");
    v.SetReportSource(ReportViewerSource());
    EXPECT_EQ(v.PageBoxText(), "1 of 4");
    EXPECT_FALSE(v.findChild<QToolButton*>("cmdPrevious")->isEnabled());

    // Two clicks from page 1 lead to page 3.
    ReportViewerClick(v, "cmdNext");
    ReportViewerClick(v, "cmdNext");
    EXPECT_EQ(v.CurrentPage(), 3);
    ReportViewerClick(v, "cmdLast");
    EXPECT_EQ(v.PageBoxText(), "4 of 4");
    EXPECT_FALSE(v.findChild<QToolButton*>("cmdNext")->isEnabled());
    ReportViewerClick(v, "cmdFirst");
    EXPECT_EQ(v.CurrentPage(), 1);

    struct KeyCase {
        Qt::Key key;
        int page;
    };
    // Each key starts from the page the one before left, so the order matters: 1 to 4, 3, 1, 2, 1.
    // The last Page Up finds page 1 already showing and must stay there.
    for (const KeyCase& k : {KeyCase{Qt::Key_End, 4}, KeyCase{Qt::Key_PageUp, 3}, KeyCase{Qt::Key_Home, 1},
                             KeyCase{Qt::Key_PageDown, 2}, KeyCase{Qt::Key_PageUp, 1}, KeyCase{Qt::Key_PageUp, 1}}) {
        QTest::keyClick(&v, k.key);
        EXPECT_EQ(v.CurrentPage(), k.page) << k.key;
    }

    auto* box = v.findChild<QLineEdit*>("txtPage");
    struct BoxCase {
        const char* typed;
        int page;
    };
    // These cases build on each other too. "2 of 4" is taken by its leading number, 99 is held to
    // the last page, and text without a number leaves page 4 as it was.
    for (const BoxCase& b : {BoxCase{"3", 3}, BoxCase{"2 of 4", 2}, BoxCase{"99", 4}, BoxCase{"nonsense", 4}}) {
        box->setText(b.typed);
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(v.CurrentPage(), b.page) << b.typed;
        // After Return the box shows the viewer's own wording again, so a typed "99" becomes "4 of
        // 4".
        EXPECT_EQ(box->text().toStdString(), v.PageBoxText());
    }
}

TEST(ReportViewer, TheWheelTurnsThePageAtItsEndAndZoomsWithControl) {
    platform::ReportViewer v;
    v.resize(900, 700);
    v.show();
    v.SetReportSource(ReportViewerSource());
    v.WholePage();  // nothing to scroll: the wheel turns pages at once
    // A scroll area gets its wheel events through the viewport, so they are sent there and not to
    // the viewer.
    auto* viewport = v.findChild<QScrollArea*>()->viewport();
    auto wheel = [&](int delta, Qt::KeyboardModifiers mods) {
        // A delta of 120 is one notch of a common wheel, and a negative one rolls towards the
        // user, which goes forward. sendEvent delivers before it returns, so the page can be
        // checked straight after.
        QWheelEvent e(QPointF(50, 50), viewport->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, mods, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &e);
    };
    wheel(-120, Qt::NoModifier);
    EXPECT_EQ(v.CurrentPage(), 2);
    wheel(120, Qt::NoModifier);
    EXPECT_EQ(v.CurrentPage(), 1);
    const double zoom = v.Zoom();
    // With Control held the same notch changes the zoom and leaves the page alone.
    wheel(120, Qt::ControlModifier);
    EXPECT_GT(v.Zoom(), zoom);
    EXPECT_EQ(v.CurrentPage(), 1);
}

TEST(ReportViewer, ZoomsInOutToTheWidthAndToTheWholePage) {
    platform::ReportViewer v;
    v.resize(900, 700);
    v.show();
    v.SetReportSource(ReportViewerSource());
    auto* page = v.findChild<QScrollArea*>()->widget();
    EXPECT_EQ(page->width(), 816);  // 8.5 inches at 96 dpi
    ReportViewerClick(v, "cmdZoomIn");
    // One step multiplies or divides by 1.25: from 1 in to 1.25, then out twice to 1 and 0.8.
    EXPECT_DOUBLE_EQ(v.Zoom(), 1.25);
    ReportViewerClick(v, "cmdZoomOut");
    ReportViewerClick(v, "cmdZoomOut");
    EXPECT_DOUBLE_EQ(v.Zoom(), 0.8);
    // Forty more steps would take 0.8 down to about 0.0001, so this shows the lower limit of 0.1.
    for (int i = 0; i < 40; ++i) v.ZoomOut();
    EXPECT_DOUBLE_EQ(v.Zoom(), 0.1);
    const int viewportWidth = v.findChild<QScrollArea*>()->viewport()->width();
    ReportViewerClick(v, "cmdFitWidth");
    EXPECT_NEAR(page->width(), viewportWidth - 2, 1);
    ReportViewerClick(v, "cmdWholePage");
    // Measured after the click, because scroll bars that come or go with the zoom change the size
    // of the viewport.
    const QSize area = v.findChild<QScrollArea*>()->viewport()->size();
    EXPECT_LE(page->width(), area.width());
    EXPECT_LE(page->height(), area.height());
    // In this window the height is what limits an upright page, so the height nearly fills the
    // viewport, with about 2 pixels to spare.
    EXPECT_NEAR(page->height(), area.height() - 2, 2);

    // The folder must exist before the save below, as QPixmap does not create it and would return
    // false.
    std::filesystem::create_directories(MW_BUILD_DIR "/screenshots");
    v.SetZoom(0.6);
    QApplication::processEvents();
    EXPECT_TRUE(v.grab().save(MW_BUILD_DIR "/screenshots/report-viewer.png"));
}

TEST(ReportViewer, PrintsItsPagesThroughThePrintPrompt) {
    mwtest::TempFolders temp;
    platform::ReportViewer v;
    v.SetReportSource(ReportViewerSource());
    const auto out = temp.Root() / "printed.pdf";
    mwtest::Prompter().ExpectPrint(out.string());
    std::string error;
    EXPECT_TRUE(v.Print(&error)) << error;
    // The second print is cancelled by the empty path, and Print then returns false.
    mwtest::Prompter().ExpectPrint("");
    EXPECT_FALSE(v.Print(&error));
    mwtest::Prompter().VerifyAndReset();
    // The file is from the first print and still holds all four pages after the cancelled one.
    const auto info = mwtest::RunProcess("pdfinfo", {out.string()}, mwtest::kProcessLimitMs);
    EXPECT_NE(info.Output.find("Pages:           4"), std::string::npos) << info.Output;
}
