/*
 * Routes message boxes, input boxes and dialogs to one shared prompter and works out which button
 * a style gives as its answer. The free functions fetch the prompter anew on each call, so a newly
 * installed one serves the next prompt. The fallback made on first use never waits for input: it
 * answers message and input boxes with their defaults and reports file dialogs as cancelled.
 */
#include "platform/system/Prompts.h"

#include <cstdio>

#include "platform/runtime/VBError.h"

namespace platform {

namespace {

struct ButtonSet {
    int Count;
    // Shorter sets leave the remaining slots zero; Count keeps them from being picked.
    int Results[3];
};

// The buttons of each button style, left to right.
ButtonSet ButtonsOf(int style) {
    switch (style & kMsgBoxButtonsMask) {
    case vbOKCancel: return {2, {vbOK, vbCancel}};
    case vbAbortRetryIgnore: return {3, {vbAbort, vbRetry, vbIgnore}};
    case vbYesNoCancel: return {3, {vbYes, vbNo, vbCancel}};
    case vbYesNo: return {2, {vbYes, vbNo}};
    case vbRetryCancel: return {2, {vbRetry, vbCancel}};
    default: return {1, {vbOK}};
    }
}

void WriteToStandardError(const std::string& prompt, const std::string& title) {
    std::fprintf(stderr, "%s%s%s\n", title.c_str(), title.empty() ? "" : ": ", PromptForTerminal(prompt).c_str());
}

// Without a user interface nobody can answer: the prompt is shown on standard error and the default taken.
class ConsolePrompter : public Prompter {
public:
    int MsgBox(const std::string& prompt, int style, const std::string& title) override {
        WriteToStandardError(prompt, title);
        return DefaultButtonResult(style);
    }
    bool InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText,
                  std::string& text) override {
        WriteToStandardError(prompt, title);
        text = defaultText;
        return true;
    }
    // False counts as a cancel, so the caller gets errCancel if the dialog's CancelError is set.
    bool ShowOpen(FileDialog&) override { return false; }
    bool ShowSave(FileDialog&) override { return false; }
};

std::shared_ptr<Prompter> gPrompter;

} // namespace

Prompter& GetPrompter() {
    if (!gPrompter) gPrompter = std::make_shared<ConsolePrompter>();
    return *gPrompter;
}

// Installing null brings the console fallback back at the next prompt. The old prompter is
// destroyed if the caller drops the returned pointer and nothing else owns it.
std::shared_ptr<Prompter> SetPrompter(std::shared_ptr<Prompter> prompter) {
    auto previous = std::move(gPrompter);
    gPrompter = std::move(prompter);
    return previous;
}

std::string PromptForTerminal(const std::string& prompt) {
    std::string lines;
    lines.reserve(prompt.size());
    for (std::size_t i = 0; i < prompt.size(); ++i) {
        if (prompt[i] != '\r') {
            lines += prompt[i];
            continue;
        }
        lines += '\n';
        // Skips the LF of a CR LF pair, so "a\r\nb" gives one line break, not two.
        if (i + 1 < prompt.size() && prompt[i + 1] == '\n') ++i;
    }
    return lines;
}

int DefaultButtonResult(int style) {
    const ButtonSet buttons = ButtonsOf(style);
    // Style 260 (vbYesNo + vbDefaultButton2) gives index 1, vbNo; style 516 gives index 2, past
    // the two buttons, so vbYes.
    const int index = (style & kMsgBoxDefaultMask) >> 8;
    // A default button the box does not have falls back to the first, as the system's box does.
    return buttons.Results[index < buttons.Count ? index : 0];
}

int CancelButtonResult(int style) {
    switch (style & kMsgBoxButtonsMask) {
    case vbOKCancel:
    case vbYesNoCancel:
    case vbRetryCancel: return vbCancel;
    case vbAbortRetryIgnore:
    case vbYesNo: return 0;
    default: return vbOK;
    }
}

int MsgBox(const std::string& prompt, int style, const std::string& title) {
    return GetPrompter().MsgBox(prompt, style, title);
}

std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) {
    std::string text;
    // A cancel discards whatever the prompter left in text; the caller cannot tell it from an
    // empty entry.
    if (!GetPrompter().InputBox(prompt, title, defaultText, text)) return {};
    return text;
}

namespace {

bool Finish(bool chosen, const FileDialog& dialog) {
    if (!chosen && dialog.CancelError) throw vb::VBError(vb::errCancel, "Cancel was selected.", "CommonDialog");
    return chosen;
}

} // namespace

bool ShowOpen(FileDialog& dialog) { return Finish(GetPrompter().ShowOpen(dialog), dialog); }
bool ShowSave(FileDialog& dialog) { return Finish(GetPrompter().ShowSave(dialog), dialog); }
// PrintDialog has no CancelError, so a cancel here is only ever the false result.
bool ShowPrinter(PrintDialog& dialog) { return GetPrompter().ShowPrinter(dialog); }

} // namespace platform
