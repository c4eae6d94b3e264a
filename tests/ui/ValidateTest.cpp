// Validate before the focus leaves a control, its cancel, and ValidateControls.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "UiTestSupport.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/TextBox.h"

using platform::CommandButton;
using platform::TextBox;

namespace {

// Each test starts with "12" typed into the first text box and the focus in it. The first box logs
// its text when it validates and cancels while refuse is true; tests may change refuse at any
// time, as the handler reads it at each call.
class ValidateFixture : public ::testing::Test {
protected:
    void SetUp() override {
        first = new TextBox(form.get());
        first->Move(0, 0, 2000, 300);
        second = new TextBox(form.get());
        second->Move(0, 400, 2000, 300);
        button = new CommandButton(form.get());
        button->Move(0, 800, 1200, 400);
        first->Validate.Connect([this](bool& cancel) {
            log.Add("validate " + first->Text());
            cancel = refuse;
        });
        second->Validate.Connect([this](bool&) { log.Add("validate second"); });
        button->Click.Connect(log.Record("click"));
        form.ShowActive();
        first->SetFocus();
        // The focus sits on the box's inner editor, not on the box. A failure here ends SetUp, and
        // the test body does not run.
        ASSERT_EQ(QApplication::focusWidget(), &first->Editor());
        QTest::keyClicks(&first->Editor(), "12");
    }

    bool FirstHasFocus() const { return QApplication::focusWidget() == &first->Editor(); }

    mwtest::FormHolder form;
    TextBox* first = nullptr;
    TextBox* second = nullptr;
    CommandButton* button = nullptr;
    mwtest::EventLog log;
    bool refuse = false;
};

} // namespace

TEST_F(ValidateFixture, LeavingByTabValidatesOnce) {
    QTest::keyClick(&first->Editor(), Qt::Key_Tab);
    // Only the control being left validates, so the second box logs nothing.
    EXPECT_EQ(log.Entries, std::vector<std::string>{"validate 12"});
    EXPECT_EQ(QApplication::focusWidget(), &second->Editor());
}

TEST_F(ValidateFixture, ACancelKeepsTheFocus) {
    refuse = true;
    QTest::keyClick(&first->Editor(), Qt::Key_Tab);
    EXPECT_TRUE(FirstHasFocus());
    second->SetFocus();
    EXPECT_TRUE(FirstHasFocus());
    // Each attempt to leave asks again: one entry for Tab and one for SetFocus.
    EXPECT_EQ(log.Entries, (std::vector<std::string>{"validate 12", "validate 12"}));
}

TEST_F(ValidateFixture, AClickOnAButtonValidatesFirstAndACancelDropsTheClick) {
    refuse = true;
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(log.Entries, std::vector<std::string>{"validate 12"});
    EXPECT_TRUE(FirstHasFocus());

    log.Clear();
    refuse = false;
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(log.Entries, (std::vector<std::string>{"validate 12", "click"}));
    EXPECT_EQ(QApplication::focusWidget(), button);
}

TEST_F(ValidateFixture, AControlThatCausesNoValidationTakesTheFocusWithout) {
    // The setting counts on the control that receives the focus, not on the one that is left.
    second->SetCausesValidation(false);
    second->SetFocus();
    EXPECT_TRUE(log.Entries.empty());
    EXPECT_EQ(QApplication::focusWidget(), &second->Editor());
}

TEST_F(ValidateFixture, FocusMovingWithinOneControlValidatesNothing) {
    auto* combo = new platform::ComboBox(form.get());
    combo->Move(0, 1400, 2000, 300);
    combo->show();
    int validations = 0;
    combo->Validate.Connect([&](bool&) { ++validations; });
    combo->SetFocus();
    // Moving to the combo has just validated the first text box; that entry is dropped here. The
    // combo's own validations are counted separately.
    log.Clear();
    combo->lineEdit()->setFocus();  // the combo's own text part
    combo->setFocus();
    EXPECT_EQ(validations, 0);
}

TEST_F(ValidateFixture, ValidateControlsValidatesTheFocusedControl) {
    EXPECT_TRUE(form->ValidateControls());
    refuse = true;
    // The result is false when the handler cancels. The focus stays put after either call, so the
    // same box is validated twice.
    EXPECT_FALSE(form->ValidateControls());
    EXPECT_EQ(log.Entries, (std::vector<std::string>{"validate 12", "validate 12"}));
    EXPECT_TRUE(FirstHasFocus());

    // A form that does not hold the focus has nothing to validate.
    mwtest::FormHolder elsewhere;
    log.Clear();
    // Refuse is still true, so asking the first form's box by mistake would give false and a log
    // entry.
    EXPECT_TRUE(elsewhere->ValidateControls());
    EXPECT_TRUE(log.Entries.empty());
}
