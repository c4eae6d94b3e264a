// The name and number boxes of the device pages: the rich-text box's limit, colours and focus events, the
// masked edit box, and the line shape that decorates a page without taking its clicks.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QImage>
#include <QStyle>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/Colors.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Line.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/RichTextBox.h"

using namespace platform;

// The limit holds back keys and the clipboard but not SetText. A paste that is too long is cut to
// what fits and not refused as a whole.
TEST(RichTextBoxNames, TypingAndPastingStopAtMaxLengthWhileCodeMaySetMore) {
    mwtest::FormHolder form;
    auto* box = new RichTextBox(form.get());
    box->Move(0, 0, 2000, 400);
    form.ShowActive();
    box->SetMaxLength(5);
    box->setFocus();
    QTest::keyClicks(box, "abcdefg");
    EXPECT_EQ(box->Text(), "abcde");

    box->SetText("");
    QApplication::clipboard()->setText("1234567");
    box->paste();
    EXPECT_EQ(box->Text(), "12345");

    // Over a selection the selected characters make room.
    box->SetSelStart(1);
    box->SetSelLength(2);
    QApplication::clipboard()->setText("xyz");
    box->paste();
    // Positions 1 and 2, "23", are replaced. The three characters that stay leave room for two
    // under the limit of 5, so "xy" goes in and "z" is dropped.
    EXPECT_EQ(box->Text(), "1xy45");

    box->SetText("a name of twenty chr");
    EXPECT_EQ(box->Text(), "a name of twenty chr");
    // The caret goes behind the 20 characters that code has set. The text is over the limit, so
    // typing adds nothing, yet Backspace can still shorten it.
    box->SetSelStart(20);
    QTest::keyClicks(box, "q");
    EXPECT_EQ(box->Text(), "a name of twenty chr");
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->Text(), "a name of twenty ch");

    EXPECT_THROW(box->SetMaxLength(-1), vb::VBError);
    // A MaxLength of 0 means no limit, so the 19 characters left take four more.
    box->SetMaxLength(0);
    QTest::keyClicks(box, "more");
    EXPECT_EQ(box->Text(), "a name of twenty chmore");
}

TEST(RichTextBoxNames, EnterReachesKeyDownFirstAndAClearedKeyPressKeepsTheCharacterOut) {
    // Before the form: the boxes' handlers write to it until the boxes are gone.
    mwtest::EventLog log;
    mwtest::FormHolder form;
    auto* box = new RichTextBox(form.get());
    box->Move(0, 0, 2000, 400);
    form.ShowActive();
    box->setFocus();
    // KeyDown runs before the key acts on the text, which is why the entry for Return still shows
    // "ab".
    box->KeyDown.Connect([&](int& code, int) {
        log.Add("down " + std::to_string(code) + " text=" + box->Text());
    });
    box->KeyPress.Connect([&](int& ascii) {
        // The handler gets the character by reference, and 0 in it drops the key: "x" never
        // arrives, and Return, 13, adds no line break.
        if (ascii == 13 || ascii == 'x') ascii = 0;
    });
    QTest::keyClicks(box, "axb");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->Text(), "ab");
    ASSERT_FALSE(log.Entries.empty());
    // The letters log a KeyDown each as well, so only the last entry is compared.
    EXPECT_EQ(log.Entries.back(), "down 13 text=ab");
}

TEST(RichTextBoxNames, FocusAndDoubleClickEventsAndTheBackColour) {
    // Before the form: the boxes' handlers write to it until the boxes are gone.
    mwtest::EventLog log;
    mwtest::FormHolder form;
    auto* box = new RichTextBox(form.get());
    auto* other = new CommandButton(form.get());
    box->Move(0, 0, 2000, 400);
    other->Move(0, 600, 1000, 400);
    form.ShowActive();
    // The focus goes to the button, and the events are worked off, before the handlers are
    // connected. Otherwise focus changes from showing the form could end up in the log.
    other->setFocus();
    QApplication::processEvents();
    box->GotFocus.Connect(log.Record("got"));
    box->LostFocus.Connect(log.Record("lost"));
    box->DblClick.Connect(log.Record("double"));
    box->setFocus();
    QApplication::processEvents();
    other->setFocus();
    QApplication::processEvents();
    // The double click also brings the focus back to the box, hence the second "got" ahead of
    // "double".
    QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(log.Entries, (std::vector<std::string>{"got", "lost", "got", "double"}));

    box->SetBackColor(0);
    EXPECT_EQ(box->BackColor(), 0u);
    EXPECT_EQ(box->palette().color(QPalette::Base), QColor(0, 0, 0));
    box->SetSelColor(8454016);
    box->SetSelText("Lobby");
    EXPECT_EQ(box->property("BackColor").toUInt(), 0u);
}

TEST(MaskEdBoxTest, MaskAndLengthLimitTheUserButNotTheCode) {
    // Before the form: the boxes' handlers write to it until the boxes are gone.
    mwtest::EventLog log;
    mwtest::FormHolder form;
    auto* box = new MaskEdBox(form.get());
    box->Move(0, 0, 2000, 300);
    form.ShowActive();
    box->setFocus();
    box->Change.Connect([&] { log.Add(box->Text()); });

    // An empty mask takes any character, up to MaxLength.
    box->SetMaxLength(4);
    QTest::keyClicks(box, "a-9 xyz");
    EXPECT_EQ(box->Text(), "a-9 ");
    box->SetText("");
    QApplication::clipboard()->setText("123456");
    box->paste();
    EXPECT_EQ(box->Text(), "1234");

    box->SetText("");
    // Without a length limit only the mask is left to stop the typing. In "##" the "a" is refused
    // and uses up no place, so 1 and 2 fill both, and the 3 finds none.
    box->SetMaxLength(0);
    box->SetMask("##");
    QTest::keyClicks(box, "1a23");
    EXPECT_EQ(box->Text(), "12");
    box->SetText("abcdef");  // code is not checked
    EXPECT_EQ(box->Text(), "abcdef");
    EXPECT_EQ(log.Entries.back(), "abcdef");
    box->SetText("abcdef");  // the same text: no Change
    EXPECT_EQ(log.Entries.back(), "abcdef");
    const auto count = log.Entries.size();
    box->SetText("abcdef");
    EXPECT_EQ(log.Entries.size(), count);

    EXPECT_TRUE(box->Fits('7', 0));
    // The mask has the places 0 and 1 only, so even a digit does not fit at 2.
    EXPECT_FALSE(box->Fits('7', 2));
    // By place: ? takes a letter but no digit, A takes a digit as well as & takes a space, and the
    // hyphen stands for itself and takes no other character.
    box->SetMask("?A&-");
    EXPECT_TRUE(box->Fits('z', 0));
    EXPECT_FALSE(box->Fits('1', 0));
    EXPECT_TRUE(box->Fits('1', 1));
    EXPECT_TRUE(box->Fits(' ', 2));
    EXPECT_TRUE(box->Fits('-', 3));
    EXPECT_FALSE(box->Fits('x', 3));

    box->SetSelStart(1);
    box->SetSelLength(3);
    EXPECT_EQ(box->SelStart(), 1);
    EXPECT_EQ(box->SelLength(), 3);
    EXPECT_THROW(box->SetSelStart(-1), vb::VBError);
    EXPECT_THROW(box->SetAppearance(2), vb::VBError);
    box->SetAppearance(0);
    EXPECT_FALSE(box->hasFrame());
    // The colour number keeps red in its lowest byte, so 255 is pure red.
    box->SetForeColor(255);
    EXPECT_EQ(box->palette().color(QPalette::Text), QColor(255, 0, 0));
    box->SetFontName("DejaVu Sans");
    box->SetFontSize(7);
    EXPECT_EQ(box->FontSize(), 7);
    EXPECT_EQ(box->property("Text").value<std::string>(), "abcdef");
}

TEST(MaskEdBoxTest, KeyPressValidateAndFocusEvents) {
    // Before the form: the boxes' handlers write to it until the boxes are gone.
    mwtest::EventLog log;
    mwtest::FormHolder form;
    auto* box = new MaskEdBox(form.get());
    auto* other = new MaskEdBox(form.get());
    box->Move(0, 0, 2000, 300);
    other->Move(0, 400, 2000, 300);
    form.ShowActive();
    // Clearing the character drops the "!" while the letters around it go in, so "ab!c" leaves
    // "abc".
    box->KeyPress.Connect([&](int& ascii) {
        if (ascii == '!') ascii = 0;
    });
    // The other box has the focus before the handlers are connected, so the log starts with the
    // move into the box under test.
    other->setFocus();
    QApplication::processEvents();
    box->GotFocus.Connect(log.Record("got"));
    box->LostFocus.Connect(log.Record("lost"));
    box->Validate.Connect([&](bool&) { log.Add("validate " + box->Text()); });
    box->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(box, "ab!c");
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(box->Text(), "abc");
    // Exactly three events are expected, but only "got" has a fixed place; the order of Validate
    // and LostFocus is left open.
    ASSERT_EQ(log.Entries.size(), 3u);
    EXPECT_EQ(log.Entries[0], "got");
    EXPECT_NE(std::find(log.Entries.begin(), log.Entries.end(), "validate abc"), log.Entries.end());
    EXPECT_NE(std::find(log.Entries.begin(), log.Entries.end(), "lost"), log.Entries.end());
}

// The bus automixer's device name boxes are 110 pixels wide: "Conference Rm 1A" needs more in the page's face.
TEST(MaskEdBoxTest, AFittedBoxShowsALongTextWholeInANarrowerFaceAndAShortOneInItsOwn) {
    mwtest::FormHolder form;
    auto* box = new MaskEdBox(form.get());
    box->Move(0, 0, 1650, 345);
    form.ShowActive();
    const QFont design = box->font();
    box->SetFitsTextToBox(true);
    box->SetText("Conference Rm 1A");
    // The room for the text is the width without the frame on both sides and without 4 more
    // pixels.
    const int room = box->width() - 2 * box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box) - 4;
    EXPECT_LE(QFontMetrics(box->font()).horizontalAdvance(box->displayText()), room);
    // The text is made to fit by a change of font family on the widget, while FontName goes on
    // giving the family that was set. Code that reads FontName therefore never sees the narrower
    // face.
    EXPECT_NE(box->font().family(), design.family());
    EXPECT_EQ(box->FontName(), design.family().toStdString()) << "the box's own face stays what was set";
    // A short text must bring the first font back exactly, so each fit has to start from the box's
    // own face and not from the one used last.
    box->SetText("Lobby");
    EXPECT_EQ(box->font(), design);
    box->SetFitsTextToBox(false);
    box->SetText("Conference Rm 1A");
    EXPECT_EQ(box->font(), design);
}

TEST(LineShape, SpansItsEndPointsAndLetsTheMouseThrough) {
    mwtest::FormHolder form;
    form->Move(0, 0, 3000, 3000);
    auto* button = new CommandButton(form.get());
    button->Move(0, 0, 3000, 3000);
    auto* line = new Line(form.get());
    // At 15 twips a pixel the line runs from x = 10 to x = 190 at y = 100, which the pixel checks
    // below use.
    line->Place(150, 1500, 2850, 1500);
    line->SetBorderWidth(2);
    line->SetBorderColor(255);
    form.ShowActive();
    EXPECT_TRUE(line->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_LE(line->geometry().left(), 10);
    EXPECT_GE(line->geometry().right(), 190);
    EXPECT_EQ(line->X2(), 2850);

    // The mouse finds the button under the line.
    EXPECT_EQ(form->childAt(QPoint(100, 100)), button);

    const QImage image = line->grab().toImage();
    // The grabbed image starts at the corner of the line's widget, so the point on the form is
    // shifted by the widget's position.
    const QPoint mid = QPoint(100, 100) - line->pos();
    EXPECT_EQ(image.pixelColor(mid), QColor(255, 0, 0));
    line->SetBorderStyle(vbBorderDot);
    EXPECT_THROW(line->SetBorderStyle(7), vb::VBError);
    EXPECT_THROW(line->SetBorderWidth(0), vb::VBError);
    line->SetVisible(false);
    EXPECT_FALSE(line->Visible());
    line->Place(0, 0, 0, 1500);  // vertical
    // A line without any width still needs a widget to draw in, but it has to stay narrow around
    // the line.
    EXPECT_LE(line->width(), 5);
}
