// Names too long for their boxes: wrapped between words only, in the design face, a narrow one or a smaller
// one down to the smallest type and never below, and at last cut short with an ellipsis while the whole
// name shows in the tool tip; boxes side by side in one face; a list's chosen entry cut short the same way;
// a picture box's pixels; a double click on a text box handled after the editor's own.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/FitFont.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/StdPicture.h"
#include "platform/ui/TextBox.h"

using namespace platform;

namespace {

// Every word of the text stands whole on some line, or on a line cut short with an ellipsis.
void ExpectNoWordBroken(const WrappedText& wrapped, const QString& text) {
    const QString shown = wrapped.Lines.join(' ');
    for (const QString& word : text.simplified().split(' ', Qt::SkipEmptyParts)) {
        bool whole = false;
        for (const QString& line : wrapped.Lines)
            whole = whole || line.split(' ').contains(word);
        EXPECT_TRUE(whole || !wrapped.Whole) << word.toStdString() << " in " << shown.toStdString();
    }
    for (const QString& line : wrapped.Lines) {
        // A part of a word ends a line only with the ellipsis.
        const QStringList words = line.split(' ', Qt::SkipEmptyParts);
        for (int i = 0; i + 1 < words.size(); ++i)
            EXPECT_TRUE(text.split(' ').contains(words[i])) << line.toStdString();
    }
}

} // namespace

TEST(FittedTexts, WrappingBreaksBetweenWordsAndCutsShortWithAnEllipsisOnly) {
    QFont font = QApplication::font();
    SetReadablePixelSize(font, kSmallestTypePixels);
    const QFontMetrics metrics(font);
    struct Case {
        const char* Text;
        const char* Room;  // the line is as wide as this text
        int Lines;
        bool Whole;
    };
    const Case cases[] = {
        {"Lectern Mic Left", "Lectern Mic Left", 1, true}, {"Lectern Mic Left", "Lectern Mic", 2, true},
        {"Lectern Mic Left", "Lectern", 3, true},          {"Lectern Mic Left", "Lectern", 1, false},
        {"WWWWWWWWWWWWWWWW", "WWWW", 3, false},            {"WWWWW WWWWW WWWW", "WWWWW", 3, true},
        {"WWWWW WWWWW WWWW", "WWWWW", 2, false},           {"Reference 1", "Refer", 3, false},
        {"A", "A", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Text) + " as wide as \"" + c.Room + "\", " + std::to_string(c.Lines) + " lines");
        const int width = metrics.horizontalAdvance(c.Room) + 1;
        const WrappedText wrapped = WrapBetweenWords(font, c.Text, width, c.Lines);
        EXPECT_EQ(wrapped.Whole, c.Whole);
        EXPECT_LE(wrapped.Lines.size(), c.Lines);
        for (const QString& line : wrapped.Lines) EXPECT_LE(metrics.horizontalAdvance(line), width) << line.toStdString();
        if (c.Whole) EXPECT_EQ(wrapped.Lines.join(' '), QString(c.Text));
        else EXPECT_TRUE(wrapped.Lines.join(' ').contains(QChar(0x2026)));
        ExpectNoWordBroken(wrapped, c.Text);
    }
    // A word wider than a line has a line of its own: "Reference" cut short, the "1" that tells the two
    // references apart still shown.
    const WrappedText reference = WrapBetweenWords(font, "Reference 1", metrics.horizontalAdvance("Refer"), 3);
    ASSERT_EQ(reference.Lines.size(), 2);
    EXPECT_EQ(reference.Lines[1], "1");
}

TEST(FittedTexts, TheFacesTriedEndAtTheSmallestTypeAndNoneIsSmaller) {
    QFont design = QApplication::font();
    design.setPointSizeF(8.25);
    const std::vector<QFont> faces = FittingFaces(design);
    ASSERT_GE(faces.size(), 2u);
    EXPECT_EQ(faces.front(), design);
    EXPECT_NEAR(TypePixels(faces.back()), kSmallestTypePixels, 0.01);
    for (const QFont& f : faces) EXPECT_GE(TypePixels(f) + 0.01, kSmallestTypePixels);
    // Asked for less than the smallest, a face is the smallest.
    QFont tiny = design;
    SetReadablePixelSize(tiny, 5);
    EXPECT_NEAR(TypePixels(tiny), kSmallestTypePixels, 0.01);
    EXPECT_EQ(ReadableSizesFrom(6), std::vector<double>{kSmallestTypePixels});
}

// Three name boxes side by side, 600 twips each, with no margin, as a page's row of channel names.
static std::vector<RichTextBox*> ThreeNameBoxesInARow(mwtest::FormHolder& form) {
    std::vector<RichTextBox*> boxes;
    for (int i = 0; i < 3; ++i) {
        auto* box = new RichTextBox(form.get());
        box->Move(600.0 * i, 0, 600, 645);
        box->SetTextMargin(0);
        boxes.push_back(box);
    }
    return boxes;
}

TEST(FittedTexts, NameBoxesSideBySideShareOneFaceAndCutShortOnlyWhatCannotFit) {
    mwtest::FormHolder form;
    std::vector<RichTextBox*> boxes = ThreeNameBoxesInARow(form);
    form.ShowActive();
    const QFont design = boxes[0]->font();
    RichTextBox::FitTextsTogether(boxes);
    boxes[0]->SetText("Out 1");
    boxes[1]->SetText("Out 2");
    boxes[2]->SetText("Out 3");
    for (RichTextBox* box : boxes) {
        EXPECT_EQ(box->font(), design) << "short names keep the design face";
        EXPECT_FALSE(box->Shortened());
    }
    // One long word makes all three smaller, and is itself cut short with its whole text in the tool tip.
    boxes[1]->SetText("WWWWWWWWWWWWWWWW");
    for (RichTextBox* box : boxes) {
        EXPECT_EQ(box->font(), boxes[0]->font());
        EXPECT_NEAR(TypePixels(box->font()), kSmallestTypePixels, 0.01);
    }
    EXPECT_FALSE(boxes[0]->Shortened());
    ASSERT_TRUE(boxes[1]->Shortened());
    const std::vector<DrawnText> drawn = boxes[1]->DrawnTexts();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front().Whole, QString("WWWWWWWWWWWWWWWW"));
    EXPECT_TRUE(drawn.front().Text.endsWith(QChar(0x2026)));
    EXPECT_EQ(boxes[1]->Text(), "WWWWWWWWWWWWWWWW") << "the text itself stays whole";
    // While the user edits it, the box shows its text itself.
    boxes[1]->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(boxes[1]->DrawnTexts().empty());
    // Hidden, the long one no longer decides the face.
    boxes[0]->setFocus();
    boxes[1]->SetVisible(false);
    EXPECT_EQ(boxes[0]->font(), design);
}

// A row keeps what it measured: the same words in the same face at another width, or again after other
// texts, must wrap as they do measured afresh.
TEST(FittedTexts, AFaceThatKeepsItsMeasuresWrapsAsTheFaceItself) {
    QFont font = QApplication::font();
    SetReadablePixelSize(font, kSmallestTypePixels + 2);
    const MeasuredFace kept(font);
    const QFontMetrics metrics(font);
    const char* texts[] = {"Lectern Mic Left", "Lectern Mic", "WWWWWWWWWWWWWWWW", "WWWWW WWWWW WWWW",
                           "Reference 1", "Mic 1", "", "A B C D E F G H"};
    const char* rooms[] = {"W", "Refer", "Lectern", "Lectern Mic", "WWWWWWWWWWWWWWWWW"};
    for (int pass = 0; pass < 2; ++pass)
        for (const char* room : rooms)
            for (const char* text : texts)
                for (int lines : {1, 3}) {
                    const int width = metrics.horizontalAdvance(room) + pass;
                    SCOPED_TRACE(std::string(text) + " in " + std::to_string(width) + " px, " +
                                 std::to_string(lines) + " lines, pass " + std::to_string(pass));
                    const WrappedText fresh = WrapBetweenWords(font, text, width, lines);
                    const WrappedText measured = WrapBetweenWords(kept, text, width, lines);
                    EXPECT_EQ(measured.Lines, fresh.Lines);
                    EXPECT_EQ(measured.Whole, fresh.Whole);
                }
}

// The boxes of a row keep their own fits; the row's face must still follow whichever box decides it.
TEST(FittedTexts, ARowsFaceFollowsTheBoxThatDecidesItBackAndForth) {
    mwtest::FormHolder form;
    std::vector<RichTextBox*> boxes = ThreeNameBoxesInARow(form);
    form.ShowActive();
    const QFont design = boxes[0]->font();
    RichTextBox::FitTextsTogether(boxes);
    for (int i = 0; i < 3; ++i) boxes[static_cast<std::size_t>(i)]->SetText("Out " + std::to_string(i + 1));
    const auto expectRow = [&](const char* when, bool designFace) {
        SCOPED_TRACE(when);
        for (RichTextBox* box : boxes) EXPECT_EQ(box->font(), boxes[0]->font());
        EXPECT_EQ(boxes[0]->font() == design, designFace);
    };
    boxes[1]->SetText("WWWWWWWWWWWWWWWW");
    expectRow("one long name", false);
    boxes[1]->SetText("Out 2");
    expectRow("the long name gone", true);
    for (RichTextBox* box : boxes) EXPECT_FALSE(box->Shortened());
    // A box too narrow for its words in the design face decides the row, and gives it back when widened.
    boxes[2]->Move(1200, 0, 150, 645);
    expectRow("one box narrowed", false);
    boxes[2]->Move(1200, 0, 600, 645);
    expectRow("the box widened again", true);
    // A margin takes room as a narrower box does, the text unchanged.
    boxes[0]->SetText("Lectern Mic Left");
    const QFont before = boxes[0]->font();
    ASSERT_FALSE(boxes[0]->Shortened());
    boxes[0]->SetTextMargin(12);
    EXPECT_TRUE(boxes[0]->Shortened()) << "15 pixels of room";
    boxes[0]->SetTextMargin(0);
    EXPECT_FALSE(boxes[0]->Shortened());
    EXPECT_EQ(boxes[0]->font(), before);
    // A box fitted on its own leaves the row: the row's long name no longer reaches it, nor its the row.
    boxes[0]->SetText("Out 1");
    boxes[0]->SetFitsTextToBox(true);
    boxes[1]->SetText("WWWWWWWWWWWWWWWW");
    EXPECT_EQ(boxes[0]->font(), design);
    EXPECT_EQ(boxes[2]->font(), boxes[1]->font());
    EXPECT_NE(boxes[2]->font(), design);
    boxes[1]->SetText("Out 2");
    boxes[0]->SetText("WWWWWWWWWWWWWWWW");
    EXPECT_EQ(boxes[2]->font(), design);
}

TEST(FittedTexts, AFittedLineBoxCutsShortOnlyWhatEvenTheSmallestTypeCannotHold) {
    mwtest::FormHolder form;
    auto* box = new MaskEdBox(form.get());
    box->Move(0, 0, 1275, 300);
    auto* other = new MaskEdBox(form.get());
    other->Move(0, 600, 1275, 300);
    form.ShowActive();
    other->setFocus();
    box->SetFitsTextToBox(true);
    box->SetText("Lectern");
    EXPECT_FALSE(box->Shortened());
    box->SetText("WWWWWWWWWWWWWWWW");
    ASSERT_TRUE(box->Shortened());
    EXPECT_NEAR(TypePixels(box->font()), kSmallestTypePixels, 0.01);
    const std::vector<DrawnText> drawn = box->DrawnTexts();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].Whole, QString("WWWWWWWWWWWWWWWW"));
    EXPECT_LE(QFontMetrics(drawn[0].Font).horizontalAdvance(drawn[0].Text), drawn[0].Area.width());
    EXPECT_EQ(box->Text(), "WWWWWWWWWWWWWWWW");
    box->SetText("Lobby");
    EXPECT_FALSE(box->Shortened());
}

TEST(FittedTexts, AListOfNamesCutsItsChosenEntryShortAndAFixedListDoesNot) {
    mwtest::FormHolder form;
    auto* names = new ComboBox(form.get(), vbComboDropdownList);
    names->Move(0, 0, 1500, 315);
    auto* fixed = new ComboBox(form.get(), vbComboDropdownList);
    fixed->Move(0, 600, 1500, 315);
    for (ComboBox* c : {names, fixed}) {
        c->AddItem("User Preset 47: WWWWWWWWWWWWWWWW");
        c->SetListIndex(0);
    }
    names->SetShortensEntries(true);
    form.ShowActive();
    const std::vector<DrawnText> drawn = names->DrawnTexts();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].Whole, QString("User Preset 47: WWWWWWWWWWWWWWWW"));
    EXPECT_TRUE(drawn[0].Text.endsWith(QChar(0x2026)));
    EXPECT_LE(QFontMetrics(names->font()).horizontalAdvance(drawn[0].Text), drawn[0].Area.width());
    EXPECT_TRUE(fixed->DrawnTexts().empty());
    EXPECT_EQ(names->Text(), "User Preset 47: WWWWWWWWWWWWWWWW");
}

TEST(FittedTexts, APictureBoxTellsTheColourOfItsPictureAtAPoint) {
    mwtest::FormHolder form;
    auto* box = new PictureBox(form.get());
    box->Move(0, 0, 600, 600);
    box->SetBackColor(RGB(1, 2, 3));
    QPixmap pixmap(20, 10);
    pixmap.fill(QColor(200, 100, 50));
    box->SetPicture(std::make_shared<StdPicture>(pixmap));
    form.ShowActive();
    EXPECT_EQ(box->Point(5 * 15, 5 * 15), RGB(200, 100, 50));
    EXPECT_EQ(box->Point(30 * 15, 5 * 15), RGB(1, 2, 3)) << "beside the picture, the back colour";
    EXPECT_EQ(box->Point(-15, 0), -1);
    EXPECT_EQ(box->Point(600, 5 * 15), -1) << "outside the box";
}

TEST(FittedTexts, ADoubleClickOnATextBoxReachesItsHandlerAfterTheEditorSelectedTheWord) {
    mwtest::FormHolder form;
    auto* box = new TextBox(form.get());
    box->Move(0, 0, 3000, 315);
    form.ShowActive();
    box->SetText("Lectern Mic Left");
    int clicks = 0;
    std::string selectedThen;
    box->DblClick.Connect([&] {
        ++clicks;
        selectedThen = box->SelLength() > 0 ? box->Text().substr(box->SelStart(), box->SelLength()) : "";
        box->SetSelStart(0);
        box->SetSelLength(static_cast<int>(box->Text().size()));
    });
    auto& line = static_cast<QLineEdit&>(box->Editor());
    QTest::mouseDClick(&line, Qt::LeftButton, Qt::NoModifier,
                       QPoint(4 + line.fontMetrics().horizontalAdvance("Lectern M"), line.height() / 2));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(selectedThen, "Mic") << "the editor's own word selection came first";
    EXPECT_EQ(box->SelLength(), 16) << "and the handler's whole selection stays";
}
