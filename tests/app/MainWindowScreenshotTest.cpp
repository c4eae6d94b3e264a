// Pictures of the main window at its smallest size and at 1600 by 1000 pixels, each top-level menu open in
// turn, kept for a look: separators draw as lines with no text of their own, and the status bar's panels stay
// apart however narrow the window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/PictureBox.h"

namespace mwtest {
namespace {

class MainWindowScreenshotTest : public ProgramWindowFixture {
protected:
    // The visible panels of the status bar in the bar's pixels.
    std::vector<std::pair<std::string, QRect>> ShownStatusPanels() {
        std::vector<std::pair<std::string, QRect>> shown;
        for (platform::PictureBox* panel :
             {frame->pbStatusComm, frame->pbDSPLoad, frame->pbStatusText, frame->pbStatusText2})
            if (panel->isVisible()) shown.emplace_back(panel->Name(), panel->geometry());
        return shown;
    }

    // The window with one menu dropped below its title in the bar; the picture is as tall as both need.
    QPixmap WithMenuOpen(QAction& title) {
        QMenu* menu = title.menu();
        const QPixmap window = frame->grab();
        if (!menu) return window;
        menu->ensurePolished();
        menu->adjustSize();
        const QPixmap dropped = menu->grab();
        // Placed where it drops down, without the screen's edge moving it: the offscreen screen is smaller
        // than the large window.
        const QPoint at = frame->MenuBar->mapTo(frame, frame->MenuBar->actionGeometry(&title).bottomLeft());
        QPixmap canvas(std::max(window.width(), at.x() + dropped.width()),
                       std::max(window.height(), at.y() + dropped.height()));
        canvas.fill(Qt::darkGray);
        QPainter painter(&canvas);
        painter.drawPixmap(0, 0, window);
        painter.drawPixmap(at, dropped);
        return canvas;
    }
};

std::string MenuFileName(const std::string& caption) {
    std::string name;
    for (char c : caption) {
        if (c == '&') continue;
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        else if (!name.empty() && name.back() != '-')
            name += '-';
    }
    while (!name.empty() && name.back() == '-')
        name.pop_back();
    return name;
}

// Below twice the dock's smallest width the dock's two limits cross: it keeps its smallest width, and
// resizing ends instead of running its handler without end (which overflowed the stack).
TEST_F(MainWindowScreenshotTest, AWindowNarrowerThanTwiceTheDocksSmallestWidthKeepsTheDockAtIt) {
    frame->Show();
    // The dock as the first start fits it to the tree's names: within half of the first window below.
    const double loaded = frame->NavigationDock->Width();
    ASSERT_LT(loaded, 3000);
    const struct {
        double window, dock;
    } steps[] = {{6000, loaded}, {3600, 1800}, {2985, 1500}, {2000, 1500}, {900, 1500}, {4000, 1500}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.window);
        // The dock's handler runs when the dock itself resizes: a new height resizes it.
        frame->SetWidth(step.window);
        frame->SetHeight(frame->Height() + 150);
        QApplication::processEvents();
        EXPECT_DOUBLE_EQ(frame->NavigationDock->Width(), step.dock);
    }
}

TEST_F(MainWindowScreenshotTest, SmallestAndLargeWindowsWithEachMenuOpen) {
    app->SetControlValue("StatusText", "Ready");
    app->SetControlValue("SendQueueCount", vb::Integer(3));
    app->SetControlValue("DSPLoad", vb::Integer(42));
    app->SetControlValue("DSPLoadDevice", "DQ5790:03");
    frame->Show();
    QApplication::processEvents();

    // The window sets no minimum of its own, so its smallest is what the window system allows.
    const QSize smallest = frame->minimumSize().expandedTo(frame->minimumSizeHint()).expandedTo(QSize(1, 1));
    const struct {
        const char* name;
        QSize size;
    } sizes[] = {{"smallest", smallest}, {"1600x1000", QSize(1600, 1000)}};

    for (const auto& size : sizes) {
        SCOPED_TRACE(size.name);
        frame->resize(size.size);
        QApplication::processEvents();
        EXPECT_EQ(frame->size(), size.size.expandedTo(frame->minimumSize()));

        // However narrow, the panels never draw over one another (neighbours share their one-pixel border).
        const auto panels = ShownStatusPanels();
        for (std::size_t i = 0; i < panels.size(); ++i)
            for (std::size_t j = i + 1; j < panels.size(); ++j) {
                const QRect both = panels[i].second.intersected(panels[j].second);
                EXPECT_LE(both.isEmpty() ? 0 : both.width(), 1)
                    << panels[i].first << " and " << panels[j].first << " overlap";
            }

        int pictures = 0;
        for (platform::Menu* top : frame->MenuBar->Menus()) {
            QAction& title = top->Action();
            if (!title.isVisible() || !title.menu()) continue;
            SCOPED_TRACE(top->Name());
            for (QAction* entry : title.menu()->actions()) {
                if (!entry->isSeparator()) continue;
                EXPECT_TRUE(entry->text().isEmpty())
                    << "a separator with the text \"" << entry->text().toStdString() << "\"";
            }
            const std::string file =
                std::string("mainwindow-") + size.name + "-" + MenuFileName(top->Caption());
            EXPECT_TRUE(SaveScreenshot(file, WithMenuOpen(title))) << file;
            ++pictures;
        }
        EXPECT_GT(pictures, 0);
    }
}

} // namespace
} // namespace mwtest
