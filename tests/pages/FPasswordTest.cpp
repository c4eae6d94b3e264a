// The password box: its result by the way it closes, the typed password, and the prompt.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "pages/FPassword.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

namespace mwtest {
namespace {

// Opens a fresh password box for each way of closing it, types a password from inside the modal
// hook and closes it there. The checks follow once the modal Show has returned, so they read an
// object that has been closed but still exists.
TEST(PasswordBox, ResultByTheWayItClosesAndThePasswordTyped) {
    struct Case {
        const char* How;
        std::string Result;
    };
    for (const Case& c : std::vector<Case>{{"ok", "Ok"}, {"enter", "Ok"}, {"cancel", "Cancel"}, {"escape", "Cancel"},
                                           {"titlebar", "Cancel"}}) {
        auto* box = new FPassword();
        platform::Load(*box);
        // Cancel stands before the user does anything, so a box that is merely dismissed gives the
        // same answer.
        EXPECT_EQ(box->Result(), "Cancel") << "loaded";
        box->SetCaption("Enter NV Password");
        box->SetText("Enter current password below.");
        std::string prompt;
        // The hook lives for one pass of the loop and refers to prompt, which is declared before
        // it and so outlives it.
        platform::ScopedModalHook hook([&](platform::Form& form) {
            QApplication::processEvents();
            auto& shown = dynamic_cast<FPassword&>(form);
            prompt = shown.lbText->Caption();
            shown.tbPassword->SetFocus();
            QTest::keyClicks(&shown.tbPassword->Editor(), "s3cret");
            const std::string how = c.How;
            if (how == "ok") shown.cmdOk->Click();
            else if (how == "cancel") shown.cmdCancel->Click();
            else if (how == "enter") QTest::keyClick(&shown.tbPassword->Editor(), Qt::Key_Return);
            else if (how == "escape") QTest::keyClick(&shown.tbPassword->Editor(), Qt::Key_Escape);
            else shown.close();
            QApplication::processEvents();
        });
        box->Show(platform::vbModal);
        EXPECT_EQ(box->Result(), c.Result) << c.How;
        // The typed text stays readable however the box was closed, Cancel included, so a caller
        // has to look at Result first.
        EXPECT_EQ(box->Password(), "s3cret") << c.How;
        EXPECT_EQ(prompt, "Enter current password below.");
        EXPECT_EQ(box->Caption(), "Enter NV Password");
        EXPECT_FALSE(box->tbPassword->PasswordChar().empty()) << "typed characters are not shown";
        // Unloads the box only if closing has left it loaded.
        if (box->Loaded()) platform::Unload(*box);
    }
}

} // namespace
} // namespace mwtest
