// The status bar: panels by position and by key, their texts and tool tips on screen, the errors of a
// missing or doubled panel, and its place along the bottom of a form.

#include <gtest/gtest.h>

#include <QLabel>

#include "platform/ui/Form.h"
#include "platform/ui/StatusBar.h"
#include "tests/support/VBErrors.h"

namespace mwtest {
namespace {

TEST(StatusBarTest, PanelsByPositionAndKey) {
    platform::Form form;
    auto* bar = new platform::StatusBar(&form);
    bar->AddPanel("Status", "", "Communications Port Status");
    bar->AddPanel("Settings", "Settings:", "Communications Port Settings");
    bar->AddPanel("ConnectTime", "", "Connect Time");
    EXPECT_EQ(bar->PanelCount(), 3);
    EXPECT_EQ(bar->Panels(2).Key(), "Settings");
    EXPECT_EQ(bar->Panels(2).Text(), "Settings:");
    EXPECT_EQ(&bar->Panels("connecttime"), &bar->Panels(3)) << "keys in any case";
    bar->Panels("Settings").SetText("9600,n,8,1");
    bar->Panels(3).SetToolTipText("Port");

    std::vector<std::string> shown, tips;
    for (QLabel* label : bar->findChildren<QLabel*>()) {
        shown.push_back(label->text().toStdString());
        tips.push_back(label->toolTip().toStdString());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"", "9600,n,8,1", ""}));
    EXPECT_EQ(tips, (std::vector<std::string>{"Communications Port Status", "Communications Port Settings", "Port"}));

    EXPECT_EQ(ErrorNumber([&] { bar->Panels(0); }), 9);
    EXPECT_EQ(ErrorNumber([&] { bar->Panels(4); }), 9);
    EXPECT_EQ(ErrorNumber([&] { bar->Panels("Handshaking"); }), 5);
    EXPECT_EQ(ErrorNumber([&] { bar->AddPanel("STATUS"); }), 457);
    EXPECT_EQ(bar->PanelCount(), 3);

    bar->PlaceAtBottom(6000, 4000);
    EXPECT_EQ(bar->Top(), 4000 - platform::StatusBar::kHeight);
    EXPECT_EQ(bar->Width(), 6000);
    EXPECT_EQ(bar->Height(), platform::StatusBar::kHeight);
}

} // namespace
} // namespace mwtest
