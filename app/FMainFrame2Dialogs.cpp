// The main window's file dialogs, apart from the rest of the window: the dialogs' constants and the tree
// control's share names.
#include "app/FMainFrame2.h"

#include "framework/UserFileFolder.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Prompts.h"

namespace {

// The file dialogs' flags: hide the read-only box, the file must exist, prompt before overwriting, long
// file names.
constexpr int kLongNames = 0x200000;
constexpr int kOpenFlags = platform::cdlOFNHideReadOnly | platform::cdlOFNFileMustExist | kLongNames;
constexpr int kSaveFlags = platform::cdlOFNOverwritePrompt | platform::cdlOFNHideReadOnly | kLongNames;

} // namespace

std::string FMainFrame2::SelectOpenFile(const std::string& title, const std::string& fileName,
                                        const std::string& filter) {
    platform::FileDialog dialog;
    dialog.Filter = filter;
    dialog.FilterIndex = 1;
    dialog.DialogTitle = title;
    dialog.Flags = kOpenFlags;
    dialog.FileName = fileName;
    dialog.CancelError = false;
    dialog.InitDir = UserFileFolder();
    if (platform::ShowOpen(dialog)) RememberUserFileFolder(dialog.FileName);
    return dialog.FileName;
}

std::string FMainFrame2::SelectSaveFile(const std::string& title, const std::string& fileName,
                                        const std::string& filter) {
    platform::FileDialog dialog;
    dialog.Filter = filter;
    dialog.FilterIndex = 1;
    dialog.DialogTitle = title;
    dialog.Flags = kSaveFlags;
    dialog.FileName = fileName;
    dialog.CancelError = true;
    dialog.InitDir = UserFileFolder();
    try {
        if (!platform::ShowSave(dialog)) return {};
        RememberUserFileFolder(dialog.FileName);
        return dialog.FileName;
    } catch (const vb::VBError&) {
        return {};
    }
}

