#pragma once
// Message boxes, the input box and the file dialogs. Every prompt of the program goes through the prompter
// installed here: the Qt one in the program, a scripted one in tests. Texts are the program's 8-bit texts.

#include <memory>
#include <string>

namespace platform {

// The program's title: a message box without a title of its own shows it.
inline constexpr const char* kProgramTitle = "MixWeaver";

// Style bits of MsgBox: buttons | icon | default button.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
    vbApplicationModal = 0,
    vbSystemModal = 4096,
};
constexpr int kMsgBoxButtonsMask = 0x7;
constexpr int kMsgBoxIconMask = 0x70;
constexpr int kMsgBoxDefaultMask = 0x300;

enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// Flags of the file dialogs.
enum FileDialogFlags : int {
    cdlOFNReadOnly = 0x1,
    cdlOFNOverwritePrompt = 0x2,
    cdlOFNHideReadOnly = 0x4,
    cdlOFNNoChangeDir = 0x8,
    cdlOFNPathMustExist = 0x800,
    cdlOFNFileMustExist = 0x1000,
    cdlOFNCreatePrompt = 0x2000,
};

// The common dialog's members. Filter uses "Description (*.x)|*.x|..." pairs; FilterIndex is 1-based.
// On success FileName holds the full path chosen and FilterIndex the filter in use.
struct FileDialog {
    std::string DialogTitle;
    std::string Filter;
    int FilterIndex = 1;
    std::string InitDir;
    std::string FileName;
    std::string DefaultExt;
    int Flags = 0;
    bool CancelError = false;  // cancel raises VBError errCancel instead of returning false
};

// The print dialog's choices. FromPage and ToPage are 1-based and 0 for all pages; OutputFile, when set, is
// a PDF file that takes the printer's place (a printer that prints to file).
struct PrintDialog {
    std::string DialogTitle;
    int MinPage = 1, MaxPage = 1;
    int FromPage = 0, ToPage = 0;
    int Copies = 1;
    std::string PrinterName;
    std::string OutputFile;
};

class Prompter {
public:
    virtual ~Prompter() = default;
    virtual int MsgBox(const std::string& prompt, int style, const std::string& title) = 0;
    // Returns false when cancelled (text then empty).
    virtual bool InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText,
                          std::string& text) = 0;
    // Return false when cancelled.
    virtual bool ShowOpen(FileDialog& dialog) = 0;
    virtual bool ShowSave(FileDialog& dialog) = 0;
    // Returns false when cancelled; a prompter with no printers cancels.
    virtual bool ShowPrinter(PrintDialog& dialog) {
        (void)dialog;
        return false;
    }
};

// The prompter in use, and installing one (returns the previous). Until one is installed, prompts
// are written to standard error and answered with the default button.
Prompter& GetPrompter();
std::shared_ptr<Prompter> SetPrompter(std::shared_ptr<Prompter> prompter);

// The button that a style makes the default answer (Enter) and the one that Escape gives; 0 when Escape
// does nothing (Yes/No and Abort/Retry/Ignore boxes must be answered with a button).
int DefaultButtonResult(int style);
int CancelButtonResult(int style);

// A prompt as a terminal shows it: each line end of the prompt (CR LF, CR or LF) a new line. A bare CR would
// send the terminal back to the line's start, and the next line would overwrite the one before.
std::string PromptForTerminal(const std::string& prompt);

int MsgBox(const std::string& prompt, int style = vbOKOnly, const std::string& title = {});
// VB's InputBox: the text typed, or "" when cancelled.
std::string InputBox(const std::string& prompt, const std::string& title = {}, const std::string& defaultText = {});
// Return false on cancel, or raise errCancel when the dialog's CancelError is set.
bool ShowOpen(FileDialog& dialog);
bool ShowSave(FileDialog& dialog);
bool ShowPrinter(PrintDialog& dialog);

} // namespace platform
