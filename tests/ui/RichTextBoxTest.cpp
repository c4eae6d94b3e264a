// The rich-text box: coloured appends and the hand-over of the coloured content to another box, selection
// arithmetic with CR LF line breaks, forward search, cutting the start of a long log, and edits in a batch.

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <cctype>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VBError.h"
#include "platform/ui/Colors.h"
#include "platform/ui/RichTextBox.h"
#include "support/RichTextRuns.h"
#include "support/VBErrors.h"

using namespace platform;

namespace {

// Appends as a log does: caret past the end, colour, then the text.
void Append(RichTextBox& box, const std::string& text, OleColor color) {
    box.SetSelStart(box.Length() + 10);
    box.SetSelColor(color);
    box.SetSelText(text);
}

OleColor ColourAt(RichTextBox& box, int position) {
    box.SetSelStart(position);
    box.SetSelLength(1);
    return box.SelColor();
}

} // namespace

TEST(RichTextBoxTest, ColouredAppendsKeepTheirColoursInTheHandedOutContent) {
    mwtest::FormHolder form;
    auto* log = new RichTextBox(form.get());
    const struct {
        std::string Text;
        OleColor Color;
    } entries[] = {
        {"A00PONG\r\n", RGB(255, 0, 0)},
        {"***PING\r\n", RGB(0, 0, 255)},
        // Markup, entities, runs of blanks, a tab and 8-bit characters are text, nothing else.
        {"  <b>bold?</b> &amp; \\200 \xE9\x80\xA0  \tend  \r\n", 0},
        {"\r\n", RGB(0, 128, 0)}, // an empty line
        {"F01GAINI 1 10", RGB(255, 0, 255)},
    };
    std::string expected;
    for (const auto& e : entries) {
        Append(*log, e.Text, e.Color);
        expected += e.Text;
    }
    ASSERT_EQ(log->Text(), expected);
    ASSERT_EQ(log->Length(), static_cast<int>(expected.size()));

    auto* console = new RichTextBox(form.get());
    console->SetText("older content");
    console->SetRichText(log->RichText());
    EXPECT_EQ(console->Text(), expected);
    EXPECT_EQ(console->Length(), log->Length());

    int position = 0;
    for (const auto& e : entries) {
        for (int i = 0; i < static_cast<int>(e.Text.size()); ++i) {
            if (e.Text[static_cast<std::size_t>(i)] == '\r' || e.Text[static_cast<std::size_t>(i)] == '\n')
                continue;
            EXPECT_EQ(ColourAt(*log, position + i), e.Color) << "log at " << position + i;
            EXPECT_EQ(ColourAt(*console, position + i), e.Color) << "console at " << position + i;
        }
        position += static_cast<int>(e.Text.size());
    }

    // The console goes on appending after the content it took over.
    Append(*console, "\r\nnext", RGB(0, 0, 255));
    EXPECT_EQ(console->Text(), expected + "\r\nnext");
    EXPECT_EQ(ColourAt(*console, console->Length() - 1), RGB(0, 0, 255));
}

TEST(RichTextBoxTest, SelectionPositionsCountALineBreakAsTwoCharacters) {
    mwtest::FormHolder form;
    auto* box = new RichTextBox(form.get());
    box->SetText("ab\r\ncd\r\n\r\nef");
    ASSERT_EQ(box->Length(), 12);
    const struct {
        int Start, Length;
        const char* Selected;
    } cases[] = {
        {0, 2, "ab"},  {2, 2, "\r\n"},   {4, 2, "cd"},  {6, 4, "\r\n\r\n"},
        {10, 2, "ef"}, {1, 4, "b\r\nc"}, {11, 50, "f"}, {40, 3, ""},
    };
    for (const auto& c : cases) {
        box->SetSelStart(c.Start);
        box->SetSelLength(c.Length);
        EXPECT_EQ(box->SelText(), c.Selected) << c.Start << "+" << c.Length;
        EXPECT_EQ(box->SelStart(), std::min(c.Start, 12)) << c.Start << "+" << c.Length;
        EXPECT_EQ(box->SelLength(), static_cast<int>(std::string(c.Selected).size()))
            << c.Start << "+" << c.Length;
    }
    EXPECT_EQ(mwtest::ErrorNumber([&] { box->SetSelStart(-1); }), 380);
    EXPECT_EQ(mwtest::ErrorNumber([&] { box->SetSelLength(-1); }), 380);

    // Setting SelStart drops the selection; replacing one across a break joins the lines.
    box->SetSelStart(1);
    box->SetSelLength(4);
    box->SetSelStart(2);
    EXPECT_EQ(box->SelLength(), 0);
    box->SetSelLength(3);
    box->SetSelText("X");
    EXPECT_EQ(box->Text(), "abXd\r\n\r\nef");
    EXPECT_EQ(box->SelStart(), 3);
    EXPECT_EQ(box->SelLength(), 0);
    // Selecting the last character and replacing it, as a backspace in the log does.
    box->SetSelStart(box->Length() - 1);
    box->SetSelLength(1);
    box->SetSelText("F!");
    EXPECT_EQ(box->Text(), "abXd\r\n\r\neF!");

    // Any line break given comes back as CR LF.
    box->SetText("a\rb\nc\r\n");
    EXPECT_EQ(box->Text(), "a\r\nb\r\nc\r\n");
    EXPECT_EQ(box->Length(), 9);
    EXPECT_EQ(box->SelStart(), 0);
    box->SetText("");
    EXPECT_EQ(box->Length(), 0);
    EXPECT_EQ(box->SelText(), "");
}

TEST(RichTextBoxTest, FindSearchesForwardFromAPosition) {
    mwtest::FormHolder form;
    auto* box = new RichTextBox(form.get());
    box->SetText("Alpha\r\nbeta\r\nALPHA betamax beta\r\n");
    // The line feeds are at 6, 12 and 32; "betamax" begins at 19, the last "beta" at 27.
    const struct {
        const char* Text;
        int Start, End, Options, Found;
    } cases[] = {
        {"alpha", 0, -1, 0, 0},
        {"alpha", 1, -1, 0, 13},
        {"alpha", 1, -1, rtfMatchCase, -1},
        {"ALPHA", 0, -1, rtfMatchCase, 13},
        {"\n", 0, -1, 0, 6},
        {"\n", 6, -1, 0, 6},
        {"\n", 7, -1, 0, 12},
        {"\r\n", 13, -1, 0, 31},
        {"beta", 8, -1, 0, 19},
        {"beta", 8, -1, rtfWholeWord, 27},
        {"bet", 0, -1, rtfWholeWord, -1},
        {"beta", 8, 22, 0, -1}, // a match must end by End
        {"beta", 8, 23, 0, 19},
        {"gamma", 0, -1, 0, -1},
        {"a", 33, -1, 0, -1},
        {"", 0, -1, 0, -1},
    };
    for (const auto& c : cases) {
        box->SetSelStart(0);
        EXPECT_EQ(box->Find(c.Text, c.Start, c.End, c.Options | rtfNoHighlight), c.Found)
            << c.Text << " from " << c.Start;
        EXPECT_EQ(box->SelStart(), 0);
        EXPECT_EQ(box->SelLength(), 0);
    }
    // Without rtfNoHighlight the match is selected.
    EXPECT_EQ(box->Find("betamax", 0), 19);
    EXPECT_EQ(box->SelStart(), 19);
    EXPECT_EQ(box->SelText(), "betamax");
    EXPECT_EQ(mwtest::ErrorNumber([&] { box->Find("a", -1); }), 380);
}

// The log cuts its start each time it passes its limit: up to and including the first line feed from
// position 4,096 on, or 4,097 characters when there is none.
TEST(RichTextBoxTest, CuttingTheStartOfALongColouredLogLeavesWholeLines) {
    mwtest::FormHolder form;
    form->Move(0, 0, 9000, 6000);
    auto* log = new RichTextBox(form.get());
    log->Move(0, 0, 8000, 5000);
    log->SetLocked(true);
    form.ShowActive(); // a console shows its log: laying it out is part of the cost

    std::string first(4999, 'x');
    first += "\r\n"; // its line feed is at 5,000
    Append(*log, first, RGB(0, 0, 255));
    const std::string line = "F01GAINI 1 " + std::string(36, 'y') + "\r\n"; // 49 characters
    int lines = 0;
    while (log->Length() < 200000) {
        Append(*log, line, lines % 2 ? RGB(255, 0, 0) : RGB(0, 0, 255));
        ++lines;
    }
    QApplication::processEvents();
    const int before = log->Length();

    auto cut = [&] {
        log->SetSelStart(0);
        const int p = log->Find("\n", 4096, -1, rtfNoHighlight);
        log->SetSelStart(0);
        log->SetSelLength(p >= 0 ? p + 1 : 4097);
        log->SetSelText("");
        return p >= 0 ? p + 1 : 4097;
    };
    EXPECT_EQ(cut(), 5001);
    EXPECT_EQ(log->Length(), before - 5001);
    EXPECT_EQ(log->Text().substr(0, line.size()), line);
    int removed = 5001;
    const int rounds = 60;
    for (int round = 0; round < rounds; ++round) {
        removed += cut();
        for (int i = 0; i < 85; ++i)
            Append(*log, line, RGB(255, 0, 0));
        QApplication::processEvents();
    }
    // Each cut ends at a line's end, so every cut leaves whole lines.
    EXPECT_EQ(log->Length(), before - removed + rounds * 85 * static_cast<int>(line.size()));
    EXPECT_EQ(log->Text().substr(0, line.size()), line);
    EXPECT_EQ(ColourAt(*log, log->Length() - 3), RGB(255, 0, 0));

    // Without any line feed past 4,096, exactly 4,097 characters go.
    log->SetText(std::string(6000, 'z'));
    EXPECT_EQ(cut(), 4097);
    EXPECT_EQ(log->Length(), 6000 - 4097);
}

// A batch changes when the document lays itself out and the caret moves, nothing of what the steps do: the
// same steps with and without one leave the same text, colours, selection and insert colour, and every read
// inside the batch sees the edits made so far.
TEST(RichTextBoxTest, EditsInABatchEndAsTheSameEditsOneByOne) {
    mwtest::FormHolder form;
    form->Move(0, 0, 9000, 6000);
    const std::string line = "F01LEVELI1 -23 " + std::string(24, 'x') + "\r\n";
    // The steps of a busy log: appends, a cut at the start, a backspace over a plain character and over a
    // line break, a recoloured selection, a deletion; what each read returns goes into `reads`.
    auto steps = [&](RichTextBox& box, std::vector<std::string>& reads) {
        auto read = [&](const std::string& what) {
            reads.push_back(what + " " + std::to_string(box.SelStart()) + "+" +
                            std::to_string(box.SelLength()) + " len " + std::to_string(box.Length()) +
                            " colour " + std::to_string(box.SelColor()));
        };
        for (int i = 0; i < 300; ++i)
            Append(box, line, i % 3 ? RGB(255, 0, 0) : RGB(0, 0, 255));
        read("filled");
        box.SetSelStart(0);
        const int p = box.Find("\n", 4096, -1, rtfNoHighlight);
        reads.push_back("found " + std::to_string(p));
        box.SetSelStart(0);
        box.SetSelLength(p + 1);
        reads.push_back("cut " + box.SelText().substr(0, 20));
        box.SetSelText("");
        read("cut");
        Append(box, "abc", RGB(0, 128, 0));
        box.SetSelStart(box.Length() - 1);
        box.SetSelLength(1);
        read("last character");
        box.SetSelColor(RGB(0, 0, 0));
        box.SetSelText("X\r\n");
        read("replaced");
        box.SetSelStart(box.Length() - 1); // between the CR and the LF
        box.SetSelLength(1);
        box.SetSelColor(RGB(255, 0, 255));
        box.SetSelText("Y");
        read("joined");
        box.SetSelStart(10);
        box.SetSelLength(30);
        box.SetSelColor(RGB(0, 255, 255)); // recolours the selection, keeps it
        read("recoloured");
        box.SetSelStart(50);
        box.SetSelLength(5);
        box.SetSelText("");
        read("deleted");
        reads.push_back(box.Text().substr(box.Text().size() - 60));
        Append(box, line, RGB(255, 0, 0));
        box.SetSelStart(box.Length() + 10);
        read("end");
        box.SetSelColor(RGB(1, 2, 3)); // the colour the next text would take
    };

    auto* plain = new RichTextBox(form.get());
    plain->Move(0, 0, 8000, 5000);
    auto* batched = new RichTextBox(form.get());
    batched->Move(0, 0, 8000, 5000);
    form.ShowActive();
    std::vector<std::string> plainReads, batchedReads;
    steps(*plain, plainReads);
    {
        RichTextBox::Batch outer(batched);
        RichTextBox::Batch inner(batched); // a batch inside another closes with it
        steps(*batched, batchedReads);
    }
    QApplication::processEvents();

    EXPECT_EQ(batchedReads, plainReads);
    EXPECT_EQ(batched->Text(), plain->Text());
    EXPECT_EQ(mwtest::ColourRuns(*batched), mwtest::ColourRuns(*plain));
    EXPECT_EQ(batched->SelStart(), plain->SelStart());
    EXPECT_EQ(batched->SelLength(), 0);
    EXPECT_EQ(batched->SelColor(), plain->SelColor());
    // Once closed, the caret is where the last step put it, shown: the log is scrolled to its last line.
    EXPECT_EQ(batched->textCursor().position(), batched->document()->characterCount() - 1);
    const QScrollBar* bar = batched->verticalScrollBar();
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    // After it the box edits as before.
    Append(*batched, "after", RGB(0, 0, 255));
    Append(*plain, "after", RGB(0, 0, 255));
    EXPECT_EQ(mwtest::ColourRuns(*batched), mwtest::ColourRuns(*plain));
    RichTextBox::Batch none(nullptr);
}

// Find reads the text in growing windows from the line of its start: every match, in every window and across
// their edges, is the one a search of the whole text finds.
TEST(RichTextBoxTest, FindAgreesWithASearchOfTheWholeText) {
    mwtest::FormHolder form;
    auto* box = new RichTextBox(form.get());
    // The first window is the first line, exactly 4,096 characters; the next line begins with "b".
    std::string text = std::string(4094, 'y') + "\r\n";
    for (int i = 0; i < 90; ++i)
        text += "beta Alpha " + std::to_string(i) + " betamax\r\n";
    text += std::string(5000, 'y') + "beta\r\n\r\n"; // a line longer than the first window
    text += "BETA" + std::string(9000, 'z') + "x\r\nAlpha\r\n";
    for (int i = 0; i < 40; ++i)
        text += "gamma beta\r\n";
    text += "last beta";
    box->SetText(text);
    ASSERT_EQ(box->Text(), text);

    // The search as it reads in one piece: the text from start to end, folded unless the case must match.
    auto reference = [&](const std::string& needle, int start, int end, int options) {
        const int limit =
            end < 0 ? static_cast<int>(text.size()) : std::min(end, static_cast<int>(text.size()));
        if (needle.empty() || start >= limit) return -1;
        auto fold = [&](std::string s) { return options & rtfMatchCase ? s : vb::LCase(s); };
        const std::string hay = fold(text.substr(0, static_cast<std::size_t>(limit)));
        const std::string n = fold(needle);
        auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
        for (std::size_t at = hay.find(n, static_cast<std::size_t>(start)); at != std::string::npos;
             at = hay.find(n, at + 1)) {
            const std::size_t after = at + n.size();
            if ((options & rtfWholeWord) &&
                ((at > 0 && word(hay[at - 1])) || (after < hay.size() && word(hay[after]))))
                continue;
            return static_cast<int>(at);
        }
        return -1;
    };
    const std::string needles[] = {
        "\n",       "\r\n",       "\nb",          "\r\nb", "beta",           "BETA",
        "beta\r\n", "x\r\nalpha", "\r\n\r\nBETA", "zzzx",  "gamma beta\r\ng"};
    const int options[] = {0, rtfMatchCase, rtfWholeWord, rtfWholeWord | rtfMatchCase};
    const int size = static_cast<int>(text.size());
    std::vector<int> starts = {0, 1, 4095, 4096, 4097, 8191, 8192, size - 12, size - 1};
    for (int s = 3; s < size; s += 997)
        starts.push_back(s);
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2500))
        starts.push_back(static_cast<int>(at) + 1); // between a CR and its LF
    for (const std::string& needle : needles) {
        for (int option : options) {
            for (int start : starts) {
                for (int end : {-1, start + 4, start + 6000, size - 3}) {
                    EXPECT_EQ(box->Find(needle, start, end, option | rtfNoHighlight),
                              reference(needle, start, end, option))
                        << "\"" << needle << "\" from " << start << " to " << end << " options " << option;
                }
            }
        }
    }
}
