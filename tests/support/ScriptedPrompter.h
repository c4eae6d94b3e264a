#pragma once
// The prompter of the tests: every prompt is recorded and answered from the test's script, in order.
// A prompt that the script does not expect fails the test with its text.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/Prompts.h"

namespace mwtest {

struct PromptRecord {
    std::string Kind;  // "MsgBox", "InputBox", "Open", "Save", "Print"
    std::string Title;
    std::string Text;
    int Style = 0;
    std::string Folder;  // the folder a file dialog starts in
};

class ScriptedPrompter : public platform::Prompter {
public:
    // The next message box must contain textPart in its prompt (empty matches any); it is answered with answer.
    ScriptedPrompter& ExpectMsgBox(const std::string& textPart, int answer);
    // The next message box is answered by fn, which runs while the box is "open" (re-entrancy tests).
    ScriptedPrompter& OnMsgBox(std::function<int(const PromptRecord&)> fn);
    // nullopt cancels.
    ScriptedPrompter& ExpectInputBox(const std::string& textPart, std::optional<std::string> answer);
    // An empty path cancels.
    ScriptedPrompter& ExpectOpen(const std::string& path, int filterIndex = 0);
    ScriptedPrompter& ExpectSave(const std::string& path, int filterIndex = 0);
    // The next print dialog prints to the PDF file at path, pages from to to (0 for all); an empty path cancels.
    ScriptedPrompter& ExpectPrint(const std::string& path, int fromPage = 0, int toPage = 0);
    // Every message box the script does not expect is answered by fn (fault runs that meet boxes in no fixed
    // order); History keeps them as usual.
    void AnswerEveryMsgBox(std::function<int(const PromptRecord&)> fn) { mEveryMsgBox = std::move(fn); }
    // Answer every message box with its default button instead of failing (for tests that do not care).
    void SetAnswerUnexpectedWithDefault(bool on) { mLenient = on; }

    const std::vector<PromptRecord>& History() const { return mHistory; }
    int PendingCount() const { return static_cast<int>(mScript.size()); }
    // The folder the last open or save dialog started in; "no dialog" when none was shown.
    std::string LastFileDialogFolder() const;
    // Fails the current test when expected prompts were not shown; clears script and history.
    void VerifyAndReset();

    int MsgBox(const std::string& prompt, int style, const std::string& title) override;
    bool InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText,
                  std::string& text) override;
    bool ShowOpen(platform::FileDialog& dialog) override;
    bool ShowSave(platform::FileDialog& dialog) override;
    bool ShowPrinter(platform::PrintDialog& dialog) override;

private:
    struct Step {
        std::string Kind;
        std::string TextPart;
        int Answer = 0;
        std::function<int(const PromptRecord&)> Fn;
        std::optional<std::string> Text;
        int FilterIndex = 0;
        int ToPage = 0;
    };
    std::optional<Step> Take(const PromptRecord& record);
    bool FileDialogStep(const char* kind, platform::FileDialog& dialog);

    std::deque<Step> mScript;
    std::vector<PromptRecord> mHistory;
    bool mLenient = false;
    std::function<int(const PromptRecord&)> mEveryMsgBox;
};

// The prompter installed for the running test.
ScriptedPrompter& Prompter();

// A picture of the message box as the user sees it, saved as build/screenshots/<name>.png; false when it could
// not be saved.
bool SaveMsgBoxPicture(const PromptRecord& box, const std::string& name);

} // namespace mwtest
