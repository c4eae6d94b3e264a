#pragma once
// The prompter of the windowed program: Qt message boxes, input dialog and file dialogs, each modal over
// the active window, which does not own them: closing that window while a prompt is up leaves the prompt.

#include "platform/system/Prompts.h"

namespace platform {

class QtPrompter : public Prompter {
public:
    int MsgBox(const std::string& prompt, int style, const std::string& title) override;
    bool InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText,
                  std::string& text) override;
    bool ShowOpen(FileDialog& dialog) override;
    bool ShowSave(FileDialog& dialog) override;
    bool ShowPrinter(PrintDialog& dialog) override;
};

} // namespace platform
