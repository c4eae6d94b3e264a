// The progress window: the percentage of the caller's count, its text, the window's start and its Cancel;
// and a picture of it during a transfer, saved under the build folder for a person to look at.

#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>
#include <QTest>
#include <cstdlib>

#include "comm/FProgress.h"
#include "framework/MHTMLHelp.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "support/device/DeviceFixture.h"

namespace mwtest {
namespace {

// Checks the progress window on its own and then in the hands of a device. LoadedWindow loads a
// form and unloads it when the scope ends, also after a failed assertion, so the raw window
// pointer may be used only within that scope. The last test lets the device drive the window and
// saves a picture of it.
struct LoadedWindow {
    LoadedWindow() : window(new FProgress()) { platform::Load(*window); }
    ~LoadedWindow() { platform::Unload(*window); }
    FProgress* window;
};

TEST(ProgressWindowTest, PercentageOfTheTotalRoundedHalfToEven) {
    struct Case {
        std::int32_t Total;
        std::int32_t Value;
        int Bar;
        const char* Text;
    };
    // A half goes to the even neighbour: 1 of 8 is 12.5 and gives 12, 3 of 8 is 37.5 and gives 38,
    // 1 of 200 is 0.5 and gives 0, 3 of 200 is 1.5 and gives 2. A total of 0 gives 0 instead of a
    // division by zero.
    const Case cases[] = {
        {200, 50, 25, "25%"},  {3, 1, 33, "33%"},   {8, 1, 12, "12%"},     {8, 3, 38, "38%"},
        {200, 1, 0, "0%"},     {200, 3, 2, "2%"},   {5, 5, 100, "100%"},   {0, 7, 0, "0%"},
        {40000, 20000, 50, "50%"},  // more than a 16-bit count
        {5, 6, 100, "100%"},   {5, -1, 0, "0%"},    // outside the total the bar stays in its range
    };
    for (const auto& c : cases) {
        LoadedWindow loaded;
        loaded.window->SetTotal(c.Total);
        loaded.window->SetValue(c.Value);
        EXPECT_EQ(loaded.window->ProgressBar1->Value(), c.Bar) << c.Value << " of " << c.Total;
        EXPECT_EQ(loaded.window->lblProgress->Caption(), c.Text) << c.Value << " of " << c.Total;
    }
}

TEST(ProgressWindowTest, FreshWindowAndWritingTheTotalAfterTheValue) {
    LoadedWindow loaded;
    FProgress& window = *loaded.window;
    EXPECT_EQ(window.Caption(), "Progress");
    EXPECT_EQ(window.lblProgress->Caption(), "0%");
    EXPECT_EQ(window.Status(), "");
    EXPECT_EQ(window.ProgressBar1->Min(), 0);
    EXPECT_EQ(window.ProgressBar1->Max(), 100);
    EXPECT_EQ(window.cbCancel->Caption(), "Cancel");

    window.SetValue(3);  // no total yet: nothing to divide by
    EXPECT_EQ(window.ProgressBar1->Value(), 0);
    // The window keeps the 3 it could not show, so writing the total works out the bar again: 3 of
    // 4 is 75.
    window.SetTotal(4);
    EXPECT_EQ(window.ProgressBar1->Value(), 75) << "the total written last still moves the bar";
    window.SetStatus("Gain");
    EXPECT_EQ(window.lblStatus->Caption(), "Gain");

    int cancels = 0;
    window.Cancel.Connect([&] { ++cancels; });
    window.cbCancel->Click.Raise();
    EXPECT_EQ(cancels, 1);
}

TEST(ProgressWindowTest, F1OpensTheHelpContents) {
    std::vector<std::string> opened;
    // The opener is set for more than this one window, so the old one is kept and put back. Until
    // then the lambda refers to the local list opened, which must outlive its use.
    auto previous = SetHelpOpener([&](const std::filesystem::path& page) {
        opened.push_back(page.filename().string());
        return true;
    });
    {
        LoadedWindow loaded;
        loaded.window->Show();
        QTest::keyClick(loaded.window->cbCancel, Qt::Key_F1);  // wherever the focus is in the window
        // F2 must open nothing, which the count of 1 below confirms.
        QTest::keyClick(loaded.window->cbCancel, Qt::Key_F2);
    }
    SetHelpOpener(previous);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(HelpPage("finder").filename().string(), opened[0]);
}

class ProgressPictureTest : public DeviceFixture {};

TEST_F(ProgressPictureTest, WindowDuringATransfer) {
    device->StartProgress(5, "Uploading Test Device at F00");
    device->StartCommandSequence("UploadAttributes");
    Reply("AddressF00");
    Reply("OnlineTrue");
    // 2 of the 5 steps given to StartProgress make the 40% expected below.
    device->UpdateProgress(2, "Uploading Gain");
    FProgress* window = device->ProgressWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->lblProgress->Caption(), "40%");
    EXPECT_EQ(window->Status(), "Uploading Gain");

    // MW_SCREENSHOT_DIR, if set, replaces the folder under the build directory.
    const char* folder = std::getenv("MW_SCREENSHOT_DIR");
    const std::string dir = folder ? folder : MW_BUILD_DIR "/screenshots";
    QDir().mkpath(QString::fromStdString(dir));
    const std::string path = dir + "/progress-window.png";
    const QPixmap picture = window->grab();
    EXPECT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(QString::fromStdString(path))) << path;
}

} // namespace
} // namespace mwtest
