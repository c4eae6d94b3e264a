// The about box and splash screen, the "New Project" start-up dialog, the tips window and the pictures they
// show, worked with real clicks and keys; each saves a screenshot under the build folder.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTest>

#include "MainWindowFixture.h"
#include "app/FAbout.h"
#include "app/FSetCountryDialog.h"
#include "app/FStartupWizard.h"
#include "app/FTips.h"
#include "controls/KIRVCheckBox.h"
#include "platform/system/Folders.h"
#include "platform/system/Settings.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/StdPicture.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"

namespace mwtest {
namespace {

// Saves a picture of the window under the build folder. The assertion on an empty picture leaves
// this helper alone; the calling test goes on and is marked failed.
void AboutShot(QWidget& window, const char* name) {
    QApplication::processEvents();
    const QPixmap picture = window.grab();
    ASSERT_FALSE(picture.isNull());
    const QString folder = QStringLiteral(MW_BUILD_DIR "/screenshots");
    QDir().mkpath(folder);
    EXPECT_TRUE(picture.save(folder + "/" + name + ".png")) << name;
}

// Clicks the middle of the widget and then lets the events it caused run, so the caller can check
// the result at once.
void AboutClick(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    QApplication::processEvents();
}

void AboutKey(QWidget* widget, Qt::Key key) {
    QTest::keyClick(widget, key);
    QApplication::processEvents();
}

// Carries out pending deleteLater() calls. processEvents() does not reliably do so, so tests call
// this before checking that a closed window is gone.
void AboutDeferredDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// AboutBoxPlacement works in twips while Qt reports screens in pixels, so the tests convert
// position and size alike.
platform::TwipsRectangle AboutTwips(const QRect& r) {
    return {platform::PixelsToTwips(r.left()), platform::PixelsToTwips(r.top()),
            platform::PixelsToTwips(r.width()), platform::PixelsToTwips(r.height())};
}

// The exact text of the details box, with its tabs, trailing spaces and CR LF line ends. The caret
// check also uses its length, so the text must match to the character.
const std::string kAboutDetails = "Quorvix MixWeaver\r\n"
                                  "  Version \t3.0.2\r\n"
                                  " \r\n"
                                  "Firmware supported: \r\n"
                                  "  DQ310 \t1.0.0.3\r\n"
                                  "  DQ3612 \t1.0.0.1\r\n"
                                  "  DQ5790 \t2.0.0.0\r\n"
                                  "  DQ5746 \t2.0.0.0\r\n"
                                  "  DQ5705 \t2.2.0.0\r\n"
                                  "  DQ5713 \t2.3.0.0\r\n"
                                  "  DQ5712 \t2.3.0.0\r\n";

using AboutBox = MainWindowFixture;

// Opens the about box three times from the menu and closes it by Enter, by Escape and by a click
// on OK. Key_unknown is no key press here but marks the pass that uses the mouse.
TEST_F(AboutBox, TheLogoGivesWayToTheDetailsAndOkEnterAndEscapeClose) {
    for (const Qt::Key closeWith : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_unknown}) {
        bool ran = false;
        // The hook works the dialog while the menu handler is inside its modal Show, so it has to
        // exist before mnuAbout_Click is called.
        platform::ScopedModalHook hook([&](platform::Form& form) {
            // Shows that the hook was reached; without this flag the checks inside it could be
            // skipped and the test would still pass.
            ran = true;
            auto& about = dynamic_cast<FAbout&>(form);
            QApplication::processEvents();
            EXPECT_EQ(about.Caption(), "About MixWeaver");
            EXPECT_EQ(about.parentWidget(), frame) << "owned by the main window";
            EXPECT_TRUE(about.cmdOk->isVisible());
            EXPECT_FALSE(about.lblStatus->isVisible());
            EXPECT_TRUE(about.pbLogo->isVisible());
            EXPECT_FALSE(about.tbDetails->isVisible());
            EXPECT_EQ(about.tbVersion->Text(), "Version 3.0.2") << "no comments: no \"-\"";
            EXPECT_FALSE(about.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            // The screenshots are taken in the Enter pass, so the later passes do not write the
            // same files again.
            if (closeWith == Qt::Key_Return) AboutShot(about, "about-logo");

            AboutClick(about.pbLogo);
            EXPECT_FALSE(about.pbLogo->isVisible());
            EXPECT_TRUE(about.tbDetails->isVisible());
            EXPECT_EQ(about.tbDetails->Text(), kAboutDetails);
            // The caret stands behind the last character, which is how the test tells that the box
            // has scrolled to its end.
            EXPECT_EQ(about.tbDetails->SelStart(), static_cast<int>(kAboutDetails.size()))
                << "the last line in view";
            // F1 opens the help and leaves the details where they are.
            AboutKey(about.cmdOk, Qt::Key_F1);
            EXPECT_TRUE(about.tbDetails->isVisible());
            if (closeWith == Qt::Key_Return) AboutShot(about, "about-details");

            if (closeWith == Qt::Key_unknown)
                AboutClick(about.cmdOk);
            else
                AboutKey(about.cmdOk, closeWith);
            // The form is unloaded at this point but the object still exists, as its deletion
            // waits for AboutDeferredDeletes below.
            EXPECT_FALSE(about.Loaded());
        });
        frame->mnuAbout_Click();
        EXPECT_TRUE(ran);
        AboutDeferredDeletes();
        EXPECT_FALSE(FAbout::Exists()) << "closing unloads the window";
    }
    // One F1 press in each of the three passes gives three help pages.
    EXPECT_EQ(helpPages.size(), 3u);
    EXPECT_NE(helpPages.front().find("MWHelp"), std::string::npos);
}

// Runs the same window as a splash screen, modeless and without an owner, and checks what differs
// from the about box: caption, status line, hidden OK button, staying on top and a logo that does
// not react to clicks.
TEST_F(AboutBox, TheSplashScreenShowsItsStatusStaysOnTopAndIgnoresTheLogo) {
    FAbout& splash = FAbout::Instance();
    // The mode is chosen before Show, so the window first appears as a splash screen.
    splash.SetShowAsSplash(true);
    std::vector<std::string> shown;
    // Collects the texts signalled from here on. The list is compared after SetStatus and must
    // hold that one text, so the initial status is not expected in it.
    splash.StatusShown.Connect([&](const std::string& text) { shown.push_back(text); });
    splash.Show(platform::vbModeless);
    QApplication::processEvents();
    EXPECT_EQ(splash.Caption(), "MixWeaver");
    EXPECT_EQ(splash.parentWidget(), nullptr) << "no owner";
    EXPECT_FALSE(splash.cmdOk->isVisible());
    EXPECT_TRUE(splash.lblStatus->isVisible());
    EXPECT_EQ(splash.lblStatus->Caption(), "Initializing application. Please wait...");
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(splash.BorderStyle(), platform::vbFixedSingle);
    AboutClick(splash.pbLogo);
    EXPECT_TRUE(splash.pbLogo->isVisible()) << "the details belong to the about box";
    EXPECT_FALSE(splash.tbDetails->isVisible());
    AboutKey(splash.pbLogo, Qt::Key_F1);
    EXPECT_EQ(helpPages.size(), 1u);
    // Enter and Escape belong to the hidden OK button: the splash stays.
    AboutKey(splash.pbLogo, Qt::Key_Escape);
    EXPECT_TRUE(splash.Loaded());

    splash.SetStatus("Analyzing communications ports...");
    EXPECT_EQ(splash.lblStatus->Caption(), "Analyzing communications ports...");
    EXPECT_EQ(shown, (std::vector<std::string>{"Analyzing communications ports..."}));
    AboutShot(splash, "splash");

    // Centred and 500 twips above the middle on the tests' screen, which is high enough for it.
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const auto place =
        AboutBoxPlacement(AboutTwips(screen->geometry()), AboutTwips(screen->availableGeometry()),
                          splash.Width(), splash.Height());
    // The window lies on whole pixels.
    EXPECT_NEAR(splash.Left(), place.Left, platform::kTwipsPerPixel);
    // A pixel is several twips wide, so the real position may differ from the computed one by up
    // to a pixel's worth.
    EXPECT_NEAR(splash.Top(), place.Top, platform::kTwipsPerPixel);
    // The height difference is rounded to a whole number before the integer division, which drops
    // a remainder: 9855 gives 4927, and less 500 that is 4427.
    EXPECT_EQ(place.Top, static_cast<double>(
                             std::lround(AboutTwips(screen->geometry()).Height - splash.Height()) / 2 - 500));
    // Ends the shared instance, so the next test does not meet a window still set up as a splash
    // screen.
    platform::Unload(splash);
}

// Checks the placement arithmetic with made-up screens, so the result does not depend on the
// machine's display. Screen gives the centring, Available the limits.
TEST(AboutBoxPlacement, CentredAboveTheMiddleButAlwaysInsideTheAvailableArea) {
    struct Case {
        const char* What;
        platform::TwipsRectangle Screen, Available;
        double Width, Height;
        double Left, Top;
    };
    // On this screen the left edge is (19200 - 4695) / 2 = 7252 after dropping the half, and the
    // top is (15360 - 5505) / 2 - 500 = 4427.
    const platform::TwipsRectangle wide{0, 0, 19200, 15360};
    // The low screens reach the limits. At height 6000 the formula gives 247 - 500 = -253, so the
    // top becomes 0, or 450 under a panel. With the bottom panel it gives 347, but the window must
    // end at 5700, hence 5700 - 5505 = 195. Where the window is larger than the area, the top or
    // left limit wins over the opposite one.
    for (const Case& c : std::vector<Case>{
             {"a screen high enough keeps the formula", wide, wide, 4695, 5505, 7252, 4427},
             {"odd differences divide as whole twips",
              {0, 0, 19201, 15361},
              {0, 0, 19201, 15361},
              4695,
              5505,
              7253,
              4428},
             {"a low screen puts the title bar at its top",
              {0, 0, 9600, 6000},
              {0, 0, 9600, 6000},
              4695,
              5505,
              2452,
              0},
             {"a panel along the top pushes it below the panel",
              {0, 0, 9600, 6000},
              {0, 450, 9600, 5550},
              4695,
              5505,
              2452,
              450},
             {"a window higher than the area keeps its top in it",
              {0, 0, 9600, 4500},
              {0, 300, 9600, 4200},
              4695,
              5505,
              2452,
              300},
             {"a window wider than the area keeps its left in it",
              {0, 0, 3000, 9000},
              {600, 0, 2400, 9000},
              4695,
              5505,
              600,
              1247},
             {"a panel along the bottom lifts it",
              {0, 0, 9600, 7200},
              {0, 0, 9600, 5700},
              4695,
              5505,
              2452,
              195},
         }) {
        const auto place = AboutBoxPlacement(c.Screen, c.Available, c.Width, c.Height);
        EXPECT_EQ(place.Left, c.Left) << c.What;
        EXPECT_EQ(place.Top, c.Top) << c.What;
        // Placement moves the window but must not resize it, even when it is larger than the
        // available area.
        EXPECT_EQ(place.Width, c.Width);
        EXPECT_EQ(place.Height, c.Height);
    }
}

// --- The start-up dialog ---

class StartupDialog : public MainWindowFixture {
protected:
    // The default "<absent>" lets a test tell a missing setting from a stored one.
    std::string Setting() {
        return platform::GetSetting("MixWeaver", "Application", "StartupWizard", "<absent>");
    }
    // Tells which pictures have a border, in the order autoscan, wizard, open, which is also the
    // order of options 0 to 2.
    std::vector<bool> Borders(FStartupWizard& d) {
        return {d.ImageAutoscan->BorderStyle() == platform::vbFixedSingle,
                d.ImageWizard->BorderStyle() == platform::vbFixedSingle,
                d.ImageLoad->BorderStyle() == platform::vbFixedSingle};
    }
};

// Runs the dialog through a table of starting settings and user actions, then compares the box at
// load, the returned choice and the setting left behind. The setting says whether to show the
// dialog, so it is the opposite of the checked box: checked writes "False".
TEST_F(StartupDialog, ChoicesByClickAndKeyAndTheSettingWrittenHoweverItCloses) {
    struct Case {
        const char* What;
        const char* Stored; // nullptr: absent
        // The action has to close the dialog as its last step, since the modal Show does not
        // return before that.
        std::function<void(FStartupWizard&)> Work;
        bool CheckedAtLoad;
        // The chosen option, 0 for autoscan and 2 for open, or -1 when the dialog was left without
        // a choice.
        int Result;
        std::string Written;
    };
    const std::vector<Case> cases = {
        {"absent: the box unchecked, autoscan chosen, Enter is OK", nullptr,
         [](FStartupWizard& d) { AboutKey(&d.obOptions(0), Qt::Key_Return); }, false, 0, "True"},
        {"the box checked and Cancel: not shown next time", nullptr,
         [](FStartupWizard& d) {
             // The click goes to the inner check box, the part of the control that takes the
             // mouse.
             AboutClick(d.obDontShow->check());
             EXPECT_TRUE(d.obDontShow->Value());
             AboutClick(d.bnCancel);
         },
         false, -1, "False"},
        {"the close box: no choice, the setting still written", nullptr, [](FStartupWizard& d) { d.close(); },
         false, -1, "True"},
        {"Escape is Cancel", nullptr, [](FStartupWizard& d) { AboutKey(d.bnOK, Qt::Key_Escape); }, false, -1,
         "True"},
        {"the open picture chooses the open option", nullptr,
         [](FStartupWizard& d) {
             AboutClick(d.ImageLoad);
             EXPECT_TRUE(d.obOptions(2).Value());
             AboutClick(d.bnOK);
         },
         false, 2, "True"},
        {"the autoscan picture after the open option", nullptr,
         [](FStartupWizard& d) {
             // Choosing another option first shows that the picture really moves the choice;
             // autoscan is the default and would otherwise prove nothing.
             AboutClick(&d.obOptions(2));
             AboutClick(d.ImageAutoscan);
             AboutClick(d.bnOK);
         },
         false, 0, "True"},
        {"\"False\" stored: the box checked at load", "False", [](FStartupWizard& d) { AboutClick(d.bnOK); },
         true, 0, "False"},
        {"a stored value that is no truth value leaves the box unchecked", "maybe",
         [](FStartupWizard& d) { AboutClick(d.bnOK); }, false, 0, "True"},
        {"\"false\" is a truth value too", "false", [](FStartupWizard& d) { AboutClick(d.bnCancel); }, true,
         -1, "False"},
    };
    for (const Case& c : cases) {
        // Each case leaves a setting behind, so the next one must store its own or remove the old
        // one. The deletion is skipped when there is nothing to delete.
        if (c.Stored)
            platform::SaveSetting("MixWeaver", "Application", "StartupWizard", c.Stored);
        else if (Setting() != "<absent>")
            platform::DeleteSetting("MixWeaver", "Application", "StartupWizard");
        auto* dialog = new FStartupWizard();
        // Becomes null when the dialog is deleted, which lets the test see whether the object
        // still exists after it closes.
        QPointer<FStartupWizard> guard(dialog);
        bool ran = false;
        {
            // The inner block limits the hook to this one Show, so it is gone before the results
            // are checked.
            platform::ScopedModalHook hook([&](platform::Form& form) {
                ran = true;
                auto& d = dynamic_cast<FStartupWizard&>(form);
                QApplication::processEvents();
                EXPECT_EQ(d.Caption(), "New Project");
                EXPECT_EQ(d.BorderStyle(), platform::vbFixedDialog);
                EXPECT_EQ(d.obDontShow->Value(), c.CheckedAtLoad) << c.What;
                // Autoscan is chosen at load whatever the setting holds; the setting affects the
                // check box alone.
                EXPECT_TRUE(d.obOptions(0).Value());
                EXPECT_EQ(Borders(d), (std::vector<bool>{true, false, false})) << c.What;
                EXPECT_EQ(d.obOptions(1).Caption(), "Create Project with Plansmith");
                c.Work(d);
            });
            dialog->Show(platform::vbModal, frame);
        }
        EXPECT_TRUE(ran);
        // The dialog is read only while it still exists, and one that was merely hidden is
        // unloaded here so that its deletion can follow.
        if (guard) {
            EXPECT_EQ(dialog->ReturnValue(), c.Result) << c.What;
            if (dialog->Loaded()) platform::Unload(*dialog);
        }
        AboutDeferredDeletes();
        EXPECT_TRUE(guard.isNull()) << c.What;
        // Checked after the dialog is gone, so a setting written during unloading counts as well.
        EXPECT_EQ(Setting(), c.Written) << c.What;
    }
}

// Moves the choice by option and by picture and checks that one border follows it. The dialog ends
// on the wizard, the choice the table above does not cover.
TEST_F(StartupDialog, EachPictureTakesTheBorderOfItsOption) {
    auto* dialog = new FStartupWizard();
    platform::ScopedModalHook hook([&](platform::Form& form) {
        auto& d = dynamic_cast<FStartupWizard&>(form);
        QApplication::processEvents();
        AboutClick(&d.obOptions(2));
        EXPECT_EQ(Borders(d), (std::vector<bool>{false, false, true}))
            << "the option's click moves the border";
        AboutClick(d.ImageAutoscan);
        EXPECT_EQ(Borders(d), (std::vector<bool>{true, false, false}));
        EXPECT_TRUE(d.obOptions(0).Value());
        EXPECT_TRUE(d.obOptions(1).isEnabled());
        AboutClick(d.ImageWizard);
        EXPECT_TRUE(d.obOptions(1).Value()) << "the wizard's picture chooses the wizard";
        EXPECT_EQ(Borders(d), (std::vector<bool>{false, true, false}));
        AboutKey(d.bnOK, Qt::Key_F1);
        EXPECT_EQ(helpPages.size(), 1u);
        AboutShot(d, "startup");
        AboutClick(d.bnOK);
    });
    dialog->Show(platform::vbModal, frame);
    // Read before the deferred deletes run, because the dialog may not outlive them.
    EXPECT_EQ(dialog->ReturnValue(), 1);
    AboutDeferredDeletes();
}

// The picture is the purpose here; Cancel is clicked from the hook so that the modal Show returns.
TEST_F(StartupDialog, ScreenshotOfTheCountryQuestion) {
    auto* dialog = new FSetCountryDialog();
    platform::ScopedModalHook hook([&](platform::Form& form) {
        AboutShot(form, "country");
        dynamic_cast<FSetCountryDialog&>(form).CancelButton->click();
    });
    dialog->Show(platform::vbModal, frame);
    AboutDeferredDeletes();
}

// --- The tips window ---

using TipsWindow = MainWindowFixture;

// Follows the tips window from Create to its deletion. It is a view on the application document
// and is shown modeless, so the test works it directly and needs no modal hook.
TEST_F(TipsWindow, ShowsItsFixedTextOverTheMainWindowIgnoresNotificationsAndCloses) {
    auto* tips = new FTips();
    QPointer<FTips> guard(tips);
    // Create attaches the document before the window is shown; the check below expects the view to
    // return that same document.
    tips->Create(app, nullptr, factory, nullptr);
    EXPECT_EQ(tips->Document(), app);
    tips->Show(std::string());
    QApplication::processEvents();
    EXPECT_TRUE(tips->isVisible());
    EXPECT_EQ(tips->parentWidget(), frame) << "modeless, owned by the main window";
    EXPECT_FALSE(tips->isModal());
    EXPECT_EQ(tips->Caption(), "Tips and Tricks");
    EXPECT_EQ(tips->Label1->Caption(), "Tip #0:");
    EXPECT_EQ(tips->Text1->Text(), "");
    // Two notifications, one with an empty value and one with a Boolean, must leave the text box
    // empty.
    tips->Update(app, "Nothing", vb::Variant());
    tips->Update(app, "Online", true);
    EXPECT_EQ(tips->Text1->Text(), "");
    AboutKey(tips->cmdClose, Qt::Key_F1);
    EXPECT_EQ(helpPages.size(), 1u);
    AboutShot(*tips, "tips");
    AboutClick(tips->cmdClose);
    AboutDeferredDeletes();
    // The window deletes itself after Close, so the test must not touch tips from here on.
    EXPECT_TRUE(guard.isNull()) << "Close unloads the window and ends the view";
}

// --- The pictures ---

TEST(StartupPictures, EachPictureBesideTheProgramLoadsAtItsSize) {
    // Size is the expected size in pixels of the loaded picture, not a size to scale it to.
    struct Case {
        const char* File;
        QSize Size;
    };
    for (const Case& c : {Case{"Logo.svg", {296, 300}}, Case{"StartupAutoscan.svg", {48, 48}},
                          Case{"StartupWizard.svg", {48, 48}}, Case{"StartupOpen.svg", {48, 48}}}) {
        std::shared_ptr<platform::StdPicture> picture;
        // The ASSERT forms stop the test at a file that fails to load, before the picture is used
        // below.
        ASSERT_NO_THROW(picture = platform::LoadPicture(platform::ProgramFolder() / "pictures" / c.File))
            << c.File;
        ASSERT_FALSE(picture->IsEmpty()) << c.File;
        EXPECT_EQ(picture->Pixmap().size(), c.Size) << c.File;
        // Not a blank page: the picture draws something that differs from its corner.
        const QImage image = picture->Pixmap().toImage();
        // The corner stands for the background that the drawing has to differ from.
        const QColor corner = image.pixelColor(0, 0);
        bool drawn = false;
        // Sampling every third pixel in both directions is enough to find a drawing, and both
        // loops end at the first pixel that differs. For a 48 by 48 picture that is at most 16 x
        // 16 = 256 samples.
        for (int y = 0; y < image.height() && !drawn; y += 3)
            for (int x = 0; x < image.width() && !drawn; x += 3)
                drawn = image.pixelColor(x, y) != corner;
        EXPECT_TRUE(drawn) << c.File;
    }
}

} // namespace
} // namespace mwtest
