// The window helpers on real widgets.

#include <gtest/gtest.h>

#include <QWidget>

#include "framework/WindowHelpers.h"
#include "platform/runtime/VBError.h"

namespace mwtest {
namespace {

TEST(WindowHelpers, ScreenToClientTwipsConvertsIntoTheWindowsClientArea) {
    QWidget window;
    window.setGeometry(100, 50, 200, 100);
    // Asking the window for its origin keeps the test independent of where it really ends up on
    // the screen.
    QPoint origin = window.mapToGlobal(QPoint(0, 0));
    std::int32_t x = origin.x() + 10;
    std::int32_t y = origin.y() + 4;
    EXPECT_TRUE(ScreenToClientTwips(&window, x, y));
    // 10 pixels become 150 and 4 become 60: 15 twips a pixel, from 1440 twips and 96 pixels an
    // inch.
    EXPECT_EQ(x, 150);
    EXPECT_EQ(y, 60);

    std::int32_t keptX = 7, keptY = 8;
    EXPECT_FALSE(ScreenToClientTwips(nullptr, keptX, keptY));
    EXPECT_EQ(keptX, 7);
    EXPECT_EQ(keptY, 8);
}

TEST(WindowHelpers, RemoveCloseMenuTakesTheCloseButtonAway) {
    QWidget form;
    form.show();
    EXPECT_TRUE(RemoveCloseMenu(&form));
    EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);
    // Qt hides a widget when its window flags change, so the helper has to show it again.
    EXPECT_TRUE(form.isVisible());
    EXPECT_THROW(RemoveCloseMenu(nullptr), vb::VBError);
    EXPECT_THROW(SetClipChildren(nullptr), vb::VBError);
    SetClipChildren(&form);
}

} // namespace
} // namespace mwtest
