// The two password boxes as the user meets them: FChangePassword's result by what was typed and how it was
// closed, its mismatch message and its keys; FPassword's texts, keys and default button; both pictures.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTest>
#include <filesystem>

#include "framework/MHTMLHelp.h"
#include "pages/FPassword.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"
#include "support/ScriptedPrompter.h"

namespace mwtest {
namespace {

// Grabs the widget as it is drawn now and writes it below the build directory. The folder is made
// first because QPixmap's save creates no directories; mkpath also succeeds when the folder is
// already there. A failed save fails the test but does not stop it.
void SavePasswordPicture(QWidget& widget, const std::string& name) {
    const QString folder = QStringLiteral(MW_BUILD_DIR "/screenshots");
    QDir().mkpath(folder);
    EXPECT_TRUE(widget.grab().save(folder + "/" + QString::fromStdString(name)));
}

// Puts a recording help opener in place for the life of the object and puts the previous one back
// at the end. The installed lambda holds this object's address, so the scope must stay where it
// was constructed.
class PasswordHelpScope {
public:
    PasswordHelpScope()
        : mPrevious(SetHelpOpener([this](const std::filesystem::path& page) {
              // Just the file name is kept, so a check does not depend on where the help folder
              // lies.
              pages.push_back(page.filename().string());
              return true;
          })) {}
    ~PasswordHelpScope() { SetHelpOpener(mPrevious); }
    std::vector<std::string> pages;

private:
    HelpOpener mPrevious;
};

// Runs one modal box per row. Show blocks until the box closes, so the typing and closing happen
// in the hook, which leaves its findings in locals that are checked after Show returns.
TEST(ChangePasswordBox, ResultByWhatWasTypedAndHowItClosed) {
    struct Case {
        std::string First, Second;
        // Any value other than "ok", "escape" and "enter" falls to the last branch and closes the
        // window.
        const char* How;  // "ok", "escape", "close", "enter"
        std::string Result, Password;
        bool Mismatch;
    };
    // Result and Password are read after the hook has cancelled a box left open. So "abc"/"ABC",
    // which differ in case alone, and the matching pair with Enter both end as "Cancel" with an
    // empty password.
    for (const Case& c : std::vector<Case>{{"", "", "ok", "Ok", "", false},
                                           {"s3cret", "s3cret", "ok", "Ok", "s3cret", false},
                                           {"abc", "ABC", "ok", "Cancel", "", true},
                                           {"abc", "abcd", "ok", "Cancel", "", true},
                                           {"s3cret", "s3cret", "escape", "Cancel", "", false},
                                           {"s3cret", "s3cret", "close", "Cancel", "", false},
                                           {"s3cret", "s3cret", "enter", "Cancel", "", false}}) {
        SCOPED_TRACE(c.First + "/" + c.Second + " " + c.How);
        auto* box = new FChangePassword();
        platform::Load(*box);
        box->SetText("Change the NV password.");
        bool stillOpen = false, emptied = false, focusOnCancel = false;
        // Must be set before Show, since the message comes up while Show is still blocking.
        if (c.Mismatch) Prompter().ExpectMsgBox("Passwords do not match.  Please re-enter.", platform::vbOK);
        platform::ScopedModalHook hook([&](platform::Form& form) {
            auto& shown = dynamic_cast<FChangePassword&>(form);
            shown.activateWindow();
            QApplication::processEvents();
            // Read before the typing below, which moves the focus into the password boxes.
            focusOnCancel = QApplication::focusWidget() == shown.cmdCancel || shown.cmdCancel->hasFocus();
            for (int i : {0, 1}) {
                shown.tbPassword(i).SetFocus();
                QTest::keyClicks(&shown.tbPassword(i).Editor(), QString::fromStdString(i == 0 ? c.First : c.Second));
            }
            const std::string how = c.How;
            if (how == "ok") QTest::mouseClick(shown.cmdOk, Qt::LeftButton);
            else if (how == "escape") QTest::keyClick(&shown.tbPassword(1).Editor(), Qt::Key_Escape);
            else if (how == "enter") QTest::keyClick(&shown.tbPassword(1).Editor(), Qt::Key_Return);
            else shown.close();
            // Both states are taken before the Cancel click below, which would close the box and
            // hide whether the tried way had done so.
            stillOpen = shown.Loaded();
            emptied = shown.tbPassword(0).Text().empty() && shown.tbPassword(1).Text().empty();
            // A mismatch or Enter leaves the box open; without this click the modal Show would not
            // return.
            if (stillOpen) shown.cmdCancel->Click();
        });
        box->Show(platform::vbModal);
        EXPECT_EQ(box->Result(), c.Result);
        EXPECT_EQ(box->Password(), c.Password);
        EXPECT_TRUE(focusOnCancel);
        if (c.Mismatch) {
            EXPECT_TRUE(stillOpen);
            EXPECT_TRUE(emptied);
            const auto& history = Prompter().History();
            ASSERT_FALSE(history.empty());
            EXPECT_EQ(history.back().Title, "Entry Error");
            // The message carries no icon: none of the icon bits is set in its style.
            EXPECT_EQ(history.back().Style & platform::kMsgBoxIconMask, 0);
        }
        // Holds for each row: with Enter the box is open without a mismatch, true on both sides;
        // for "abc"/"abcd" it is open too, but the mismatch makes the right side false, as the
        // left is.
        EXPECT_EQ(std::string(c.How) == "enter", stillOpen && !c.Mismatch) << "Enter closes nothing";
        Prompter().VerifyAndReset();
        if (box->Loaded()) platform::Unload(*box);
    }
}

// Texts are read straight after Load, before SetText replaces the default one. Both boxes are
// shown modeless so that the test itself can go on to send keys and take the pictures.
TEST(ChangePasswordBox, TextsHelpAndPicture) {
    PasswordHelpScope help;
    auto* box = new FChangePassword();
    platform::Load(*box);
    EXPECT_EQ(box->Caption(), "Change Password");
    EXPECT_EQ(box->Text(), "Please enter the password in the box below.  New password will be set after upload.");
    EXPECT_EQ(box->cmdOk->Caption(), "Ok");
    // No default button here, in contrast to FPassword below, whose Ok is the default.
    EXPECT_FALSE(box->cmdOk->Default());
    EXPECT_EQ(box->tbPassword(0).PasswordChar(), "*");
    EXPECT_EQ(box->tbPassword(1).PasswordChar(), "*");
    box->SetText("Change the Front Panel password.");
    box->Show(platform::vbModeless);
    QApplication::processEvents();
    box->tbPassword(0).SetText("s3cret");
    QTest::keyClick(&box->tbPassword(0).Editor(), Qt::Key_F1);
    EXPECT_EQ(help.pages.size(), 1u);
    SavePasswordPicture(*box, "FChangePassword.png");
    platform::Unload(*box);

    auto* once = new FPassword();
    platform::Load(*once);
    EXPECT_EQ(once->Caption(), "Enter Password");
    EXPECT_EQ(once->Text(), "Please enter the password in the box below.  New password will be set after upload.");
    EXPECT_EQ(once->cmdOk->Caption(), "Ok");
    EXPECT_TRUE(once->cmdOk->Default());
    once->Show(platform::vbModeless);
    QApplication::processEvents();
    once->tbPassword->SetFocus();
    QTest::keyClicks(&once->tbPassword->Editor(), "ab");
    // Ok has not been pressed: the password is readable while the box is still open.
    EXPECT_EQ(once->Password(), "ab") << "follows the box";
    QTest::keyClick(&once->tbPassword->Editor(), Qt::Key_F1);
    // The count runs on from the first box, as one help scope serves both: one page each makes
    // two.
    EXPECT_EQ(help.pages.size(), 2u);
    SavePasswordPicture(*once, "FPassword.png");
    platform::Unload(*once);
    QApplication::processEvents();
}

} // namespace
} // namespace mwtest
