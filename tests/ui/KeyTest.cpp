// Keys: key codes, key preview order, handlers that change or swallow keys, default and cancel buttons.

#include <gtest/gtest.h>

#include <QApplication>
#include <dlfcn.h>
#include <QKeyEvent>
#include <QTest>

#include "UiTestSupport.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/TextBox.h"

using platform::CommandButton;
using platform::TextBox;

TEST(KeyCodes, QtKeysMapToTheProgramsCodes) {
    // The modifiers matter to the code: keypad 5 gives 101 while the 0 of the main row gives 48.
    // An exclamation mark gives 49, the code of the 1 key that carries it, and both Enter keys
    // give 13. A key without a code gives 0.
    const struct {
        int Key;
        Qt::KeyboardModifiers Modifiers;
        int Code;
    } cases[] = {
        {Qt::Key_F1, Qt::NoModifier, 112},       {Qt::Key_F12, Qt::NoModifier, 123},
        {Qt::Key_A, Qt::NoModifier, 65},         {Qt::Key_S, Qt::ControlModifier, 83},
        {Qt::Key_0, Qt::NoModifier, 48},         {Qt::Key_5, Qt::KeypadModifier, 101},
        {Qt::Key_Return, Qt::NoModifier, 13},    {Qt::Key_Enter, Qt::KeypadModifier, 13},
        {Qt::Key_Escape, Qt::NoModifier, 27},    {Qt::Key_Delete, Qt::NoModifier, 46},
        {Qt::Key_Down, Qt::NoModifier, 40},      {Qt::Key_Comma, Qt::NoModifier, 188},
        {Qt::Key_Exclam, Qt::ShiftModifier, 49}, {Qt::Key_Shift, Qt::ShiftModifier, 16},
        {Qt::Key_unknown, Qt::NoModifier, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::KeyCodeOf(c.Key, c.Modifiers), c.Code) << c.Key;
    // The shift state is a sum of bits, Shift 1, Ctrl 2 and Alt 4, so Ctrl with Shift gives 3.
    EXPECT_EQ(platform::ShiftStateOf(Qt::ControlModifier | Qt::ShiftModifier), 3);
    EXPECT_EQ(platform::ShiftStateOf(Qt::AltModifier), 4);
}

TEST(KeyCodes, TypedCharactersAreThe8BitCodes) {
    // The result is not just the event's text. Ctrl+A carries the text a but gives 1, and Delete
    // carries character 127 but gives 0, meaning no character was typed.
    const struct {
        int Key;
        Qt::KeyboardModifiers Modifiers;
        QString Text;
        int Ascii;
    } cases[] = {
        {Qt::Key_A, Qt::NoModifier, "a", 97},
        {Qt::Key_A, Qt::ShiftModifier, "A", 65},
        {Qt::Key_A, Qt::ControlModifier, "a", 1},
        {Qt::Key_Return, Qt::NoModifier, "\r", 13},
        {Qt::Key_Backspace, Qt::NoModifier, "\b", 8},
        {Qt::Key_Eacute, Qt::NoModifier, QString::fromUtf8("\u00e9"), 233},
        {Qt::Key_Delete, Qt::NoModifier, QString(QChar(127)), 0},
        {Qt::Key_F1, Qt::NoModifier, "", 0},
    };
    for (const auto& c : cases) {
        // The event is built by hand with its text, so the outcome does not depend on a keyboard
        // layout.
        QKeyEvent e(QEvent::KeyPress, c.Key, c.Modifiers, c.Text);
        EXPECT_EQ(platform::KeyAsciiOf(e), c.Ascii) << c.Text.toStdString();
    }
}

namespace {

// A form with one text box that has the focus, every key event logged.
class KeyFixture : public ::testing::Test {
protected:
    // Each handler logs the code before it calls the test's own function, so the log shows what
    // arrived even when that function changes or clears it. The handlers take codes by reference,
    // which is how a change gets back to the sender.
    void SetUp() override {
        box = new TextBox(form.get());
        box->Move(0, 0, 2000, 300);
        other = new TextBox(form.get());
        other->Move(0, 400, 2000, 300);
        form->KeyDown.Connect([this](int& code, int shift) {
            log.Add("form down " + std::to_string(code) + "/" + std::to_string(shift));
            if (formDown) formDown(code);
        });
        form->KeyPress.Connect([this](int& ascii) {
            log.Add("form press " + std::to_string(ascii));
            if (formPress) formPress(ascii);
        });
        form->KeyUp.Connect([this](int& code, int) { log.Add("form up " + std::to_string(code)); });
        box->KeyDown.Connect([this](int& code, int) { log.Add("box down " + std::to_string(code)); });
        box->KeyPress.Connect([this](int& ascii) {
            log.Add("box press " + std::to_string(ascii));
            if (boxPress) boxPress(ascii);
        });
        box->KeyUp.Connect([this](int& code, int) { log.Add("box up " + std::to_string(code)); });
        box->Change.Connect(log.Record("box change"));
        form.ShowActive();
        box->SetFocus();
        // The focus lies on the editor inside the text box, not on the box itself, so the tests
        // send their keys to Editor(). A failure here skips the test body.
        ASSERT_EQ(QApplication::focusWidget(), &box->Editor());
    }

    mwtest::FormHolder form;
    // Both boxes are children of the form, which deletes them with itself.
    TextBox* box = nullptr;
    TextBox* other = nullptr;
    mwtest::EventLog log;
    // These are optional and start empty; an empty one leaves the key as it is. A test may replace
    // them between keys without connecting again.
    std::function<void(int&)> formDown;
    std::function<void(int&)> formPress;
    std::function<void(int&)> boxPress;
};

} // namespace

TEST_F(KeyFixture, WithKeyPreviewTheFormSeesEachKeyBeforeTheControl) {
    form->SetKeyPreview(true);
    // Given as a character, the key carries the text A, so the key code and the typed character
    // are both 65 here.
    QTest::keyClick(&box->Editor(), 'A');
    EXPECT_EQ(log.Entries, (std::vector<std::string>{"form down 65/0", "box down 65", "form press 65", "box press 65",
                                                     "box change", "form up 65", "box up 65"}));
    EXPECT_EQ(box->Text(), "A");
}

TEST_F(KeyFixture, ALibraryWithItsOwnCopyOfTheLayerLeavesEachKeyToOneRouter) {
    // The firmware upload library brings a router of its own; two routers once handed every key back and forth
    // until the stack ran out.
    void* library = dlopen(MW_SECOND_UI_LAYER, RTLD_NOW | RTLD_LOCAL);
    ASSERT_TRUE(library) << dlerror();
    auto install = reinterpret_cast<void (*)()>(dlsym(library, "InstallSecondKeyRouter"));
    ASSERT_TRUE(install);
    // The fixture's form and boxes already work with the first router, so from here on two are
    // present in one application.
    install();
    form->SetKeyPreview(true);
    QTest::keyClick(&box->Editor(), 'A');
    // The log must match the one a single router produces. A key handled twice would show up as
    // repeated entries.
    EXPECT_EQ(log.Entries, (std::vector<std::string>{"form down 65/0", "box down 65", "form press 65", "box press 65",
                                                     "box change", "form up 65", "box up 65"}));
    EXPECT_EQ(box->Text(), "A");
    // Leaving the box validates it once, not once per router.
    int validations = 0;
    box->Validate.Connect([&](bool&) { ++validations; });
    QTest::keyClick(&box->Editor(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &other->Editor());
    EXPECT_EQ(validations, 1);
}

TEST_F(KeyFixture, WithoutKeyPreviewOnlyTheControlSeesTheKey) {
    // Given as a key without Shift, this types a small b: code 66 on the way down and up,
    // character 98 between them.
    QTest::keyClick(&box->Editor(), Qt::Key_B);
    EXPECT_EQ(log.Entries,
              (std::vector<std::string>{"box down 66", "box press 98", "box change", "box up 66"}));
}

TEST_F(KeyFixture, HandlersChangeOrSwallowTheKey) {
    form->SetKeyPreview(true);
    // Each case sets one function and leaves the others empty, so the resulting text can be put
    // down to that handler alone.
    const struct {
        const char* Name;
        std::function<void(int&)> FormDown, FormPress, BoxPress;
        std::string Text;
    } cases[] = {
        {"form swallows the character", {}, [](int& a) { a = 0; }, {}, ""},
        {"form upper-cases", {}, [](int& a) { a = 'X'; }, {}, "X"},
        {"form swallows the key", [](int& c) { c = 0; }, {}, {}, ""},
        {"control swallows the character", {}, {}, [](int& a) { a = 0; }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        box->SetText("");
        // All three are assigned in every round, which also removes the function left by the case
        // before.
        formDown = c.FormDown;
        formPress = c.FormPress;
        boxPress = c.BoxPress;
        // The key types a small x, so a capital X in the box can come only from the handler's
        // replacement.
        QTest::keyClick(&box->Editor(), Qt::Key_X);
        EXPECT_EQ(box->Text(), c.Text);
    }
    // A swallowed key down reaches neither KeyPress.
    log.Clear();
    formDown = [](int& c) { c = 0; };
    // Only the press is sent, because a full click would add the key-up entries. The log then also
    // shows that the box gets no KeyDown once the form has cleared the code.
    QTest::keyPress(&box->Editor(), Qt::Key_Y);
    EXPECT_EQ(log.Entries, std::vector<std::string>{"form down 89/0"});
}

TEST_F(KeyFixture, TabStillMovesTheFocus) {
    form->SetKeyPreview(true);
    // Tab leads to the box created next, and the form's handlers for previewed keys must not use
    // it up.
    QTest::keyClick(&box->Editor(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &other->Editor());
}

TEST_F(KeyFixture, EnterAndEscapeClickTheDefaultAndCancelButtons) {
    auto* ok = new CommandButton(form.get());
    auto* cancel = new CommandButton(form.get());
    auto* third = new CommandButton(form.get());
    // The form is already on the screen, and Qt keeps a child added to a visible parent hidden
    // until it is shown.
    for (auto* b : {ok, cancel, third}) b->show();
    mwtest::EventLog clicks;
    ok->Click.Connect(clicks.Record("ok"));
    cancel->Click.Connect(clicks.Record("cancel"));
    third->Click.Connect(clicks.Record("third"));
    third->SetDefault(true);
    ok->SetDefault(true);  // takes the role from the third button
    cancel->SetCancel(true);
    EXPECT_FALSE(third->Default());
    form->SetKeyPreview(true);

    // The buttons take the key before the form's preview and the control see it go down.
    log.Clear();
    QTest::keyClick(&box->Editor(), Qt::Key_Return);
    QTest::keyClick(&box->Editor(), Qt::Key_Escape);
    EXPECT_EQ(clicks.Entries, (std::vector<std::string>{"ok", "cancel"}));
    // Only the presses are taken by the buttons. The releases still travel the usual way, form
    // first and then box.
    EXPECT_EQ(log.Entries, (std::vector<std::string>{"form up 13", "box up 13", "form up 27", "box up 27"}));

    // Enter on a focused button clicks that button.
    clicks.Clear();
    third->setFocus();
    QTest::keyClick(third, Qt::Key_Return);
    // The focused button wins over the default one, so ok is not clicked as well.
    EXPECT_EQ(clicks.Entries, std::vector<std::string>{"third"});

    // A disabled default button takes no Enter: the key goes to the control.
    clicks.Clear();
    log.Clear();
    ok->SetEnabled(false);
    // The focus was moved to the third button above and has to return to the box, or that button
    // would take the Enter.
    box->SetFocus();
    QTest::keyClick(&box->Editor(), Qt::Key_Return);
    EXPECT_TRUE(clicks.Entries.empty());
    // There is no change entry: Enter reaches the box as an ordinary key, but a one-line box
    // inserts nothing for it.
    EXPECT_EQ(log.Entries, (std::vector<std::string>{"form down 13/0", "box down 13", "form press 13", "box press 13",
                                                     "form up 13", "box up 13"}));
}

TEST(KeyMultiLine, EnterBreaksTheLineInsteadOfClickingTheDefaultButton) {
    mwtest::FormHolder form;
    // The second argument makes the box multi-line, which alone decides that Enter stays with it.
    // WantsReturn is not set in this test.
    auto* box = new TextBox(form.get(), true);
    box->Move(0, 0, 3000, 1500);
    auto* ok = new CommandButton(form.get());
    ok->SetDefault(true);
    int clicks = 0;
    ok->Click.Connect([&] { ++clicks; });
    form.ShowActive();
    box->SetFocus();
    QTest::keyClicks(&box->Editor(), "a");
    QTest::keyClick(&box->Editor(), Qt::Key_Return);
    QTest::keyClicks(&box->Editor(), "b");
    EXPECT_EQ(clicks, 0);
    // The one Enter reads back as a carriage return and a line feed between the two letters.
    EXPECT_EQ(box->Text(), "a\r\nb");
}

TEST(KeyWantsReturn, AOneLineBoxThatWantsEnterGetsItAndTheDefaultButtonDoesNot) {
    mwtest::FormHolder form;
    auto* box = new TextBox(form.get());
    box->Move(0, 0, 3000, 300);
    auto* ok = new CommandButton(form.get());
    ok->SetDefault(true);
    int clicks = 0;
    ok->Click.Connect([&] { ++clicks; });
    std::vector<int> ups;
    box->KeyUp.Connect([&](int& code, int) { ups.push_back(code); });
    form.ShowActive();
    box->SetFocus();

    box->SetWantsReturn(true);
    QTest::keyClick(&box->Editor(), Qt::Key_Return);
    EXPECT_EQ(clicks, 0);
    // The box sees the release of Enter once, and its text stays empty, so wanting Enter is about
    // the key events and not about line breaks.
    EXPECT_EQ(ups, std::vector<int>{13});
    EXPECT_EQ(box->Text(), "") << "still one line";

    box->SetWantsReturn(false);
    QTest::keyClick(&box->Editor(), Qt::Key_Return);
    // The first Enter left the count at 0, so this single click comes from the second one, after
    // the box gave the key up again.
    EXPECT_EQ(clicks, 1);
}
