// Prompt results and the common dialog's rules, independent of any user interface.

#include <gtest/gtest.h>

#include "platform/runtime/VBError.h"
#include "platform/system/FileFilter.h"
#include "platform/system/Prompts.h"
#include "tests/support/ScriptedPrompter.h"

namespace {

using namespace platform;

TEST(SystemPrompts, DefaultAndEscapeResultsOfEachStyle) {
    struct Case {
        int Style;
        int Default;
        int Escape;
    };
    // Escape gives the Cancel button's result where the set has one and vbOK for a lone OK; 0
    // means that Escape answers nothing, as with Yes and No. A default button beyond the last
    // falls back to the first: Retry and Cancel have no fourth, so Retry is it.
    const Case cases[] = {
        {vbOKOnly, vbOK, vbOK},
        {vbOKOnly | vbDefaultButton2, vbOK, vbOK},  // no second button: the first
        {vbOKCancel | vbDefaultButton2, vbCancel, vbCancel},
        {vbAbortRetryIgnore | vbDefaultButton2 | vbCritical, vbRetry, 0},
        {vbAbortRetryIgnore | vbDefaultButton3, vbIgnore, 0},
        {vbYesNoCancel | vbQuestion, vbYes, vbCancel},
        {vbYesNoCancel | vbDefaultButton3, vbCancel, vbCancel},
        {vbYesNo | vbDefaultButton2 | vbExclamation, vbNo, 0},
        {vbRetryCancel | 768, vbRetry, vbCancel},  // a fourth default button
        {7, vbOK, vbOK},  // no such button set: a plain OK box
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Style);
        EXPECT_EQ(DefaultButtonResult(c.Style), c.Default);
        EXPECT_EQ(CancelButtonResult(c.Style), c.Escape);
    }
}

TEST(SystemPrompts, FilterTextSplitsIntoDescriptionsAndPatterns) {
    // The bars cut this into seven parts, which make three pairs; the last part has no pattern and
    // is dropped. Semicolons split patterns but not descriptions, blanks are trimmed and the empty
    // piece after "*.log ;" is left out. "*.*" becomes "*", which also matches names without a
    // dot.
    auto filters = ParseFileFilter("Projects (*.mwp)|*.mwp|Text; Log|*.txt; *.log ;|All Files (*.*)|*.*|Dangling");
    ASSERT_EQ(filters.size(), 3u);
    EXPECT_EQ(filters[0].Description, "Projects (*.mwp)");
    EXPECT_EQ(filters[0].Patterns, std::vector<std::string>{"*.mwp"});
    EXPECT_EQ(filters[1].Description, "Text; Log");
    EXPECT_EQ(filters[1].Patterns, (std::vector<std::string>{"*.txt", "*.log"}));
    EXPECT_EQ(filters[2].Patterns, std::vector<std::string>{"*"});
    EXPECT_TRUE(ParseFileFilter("").empty());
    // Here the bar is present and the pattern empty, so the pair is kept and matches everything.
    EXPECT_EQ(ParseFileFilter("Any|").at(0).Patterns, std::vector<std::string>{"*"});
}

TEST(SystemPrompts, CancelledFileDialogRaisesOnlyWhenAsked) {
    auto& prompter = mwtest::Prompter();
    FileDialog d;
    d.FileName = "before.mwp";
    // An empty choice stands for a cancelled dialog. Without CancelError that is just a false
    // result, and FileName keeps its old text.
    prompter.ExpectOpen("");
    EXPECT_FALSE(ShowOpen(d));
    EXPECT_EQ(d.FileName, "before.mwp");

    d.CancelError = true;
    prompter.ExpectSave("");
    try {
        ShowSave(d);
        ADD_FAILURE() << "no error raised";
    } catch (const vb::VBError& e) {
        EXPECT_EQ(e.Number, vb::errCancel);
        EXPECT_EQ(e.Description, "Cancel was selected.");
    }

    // CancelError is still set, but a choice was made, so nothing is raised and both the name and
    // the filter's number come back in d.
    prompter.ExpectSave("/tmp/chosen.mwp", 2);
    EXPECT_TRUE(ShowSave(d));
    EXPECT_EQ(d.FileName, "/tmp/chosen.mwp");
    EXPECT_EQ(d.FilterIndex, 2);
}

TEST(SystemPrompts, InputBoxGivesEmptyTextWhenCancelled) {
    auto& prompter = mwtest::Prompter();
    prompter.ExpectInputBox("Name", std::string("Room 1"));
    // Cancelling gives empty text, not the default "Chain", so a caller cannot tell it from an
    // emptied field.
    prompter.ExpectInputBox("Name", std::nullopt);
    EXPECT_EQ(InputBox("Name of the chain:", "New", "Chain"), "Room 1");
    EXPECT_EQ(InputBox("Name of the chain:", "New", "Chain"), "");
}

TEST(SystemPrompts, WithoutAUserInterfaceTheDefaultButtonAnswers) {
    // The prompter is shared by the whole process, so the old one is kept and put back at the end.
    // Until then a file dialog counts as cancelled.
    auto previous = SetPrompter(nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(MsgBox("No response from device.", vbAbortRetryIgnore | vbDefaultButton2, "Communications Problem"),
              vbRetry);
    EXPECT_EQ(InputBox("Value:", "", "7"), "7");
    FileDialog d;
    EXPECT_FALSE(ShowOpen(d));
    const std::string out = testing::internal::GetCapturedStderr();
    EXPECT_NE(out.find("Communications Problem: No response from device."), std::string::npos) << out;
    SetPrompter(previous);
}

// A message's line ends become new lines on a terminal, which a bare carriage return would overwrite.
TEST(SystemPrompts, OnStandardErrorEachLineEndOfAMessageIsANewLine) {
    // A carriage return with its line feed is one line end, and either alone is one too: "\r\n\r"
    // therefore gives two new lines, not three.
    const struct {
        const char* prompt;
        const char* shown;
    } cases[] = {
        {"/home/u/Small Room.pmt\rLine 5, element \"input\": bad", "/home/u/Small Room.pmt\nLine 5, element \"input\": bad"},
        {"first\r\rthird", "first\n\nthird"},
        {"first\r\nsecond\nthird\r", "first\nsecond\nthird\n"},
        {"\r\n\r", "\n\n"},
        {"one line", "one line"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(PromptForTerminal(c.prompt), c.shown) << c.prompt;

    auto previous = SetPrompter(nullptr);
    testing::internal::CaptureStderr();
    MsgBox("Could not open /tmp/a.pmt\rLine 3: no wizard element", vbOKOnly, "Plansmith");
    const std::string out = testing::internal::GetCapturedStderr();
    SetPrompter(previous);
    // Title, colon and blank go before the text, and one new line closes it.
    EXPECT_EQ(out, "Plansmith: Could not open /tmp/a.pmt\nLine 3: no wizard element\n");
}

} // namespace
