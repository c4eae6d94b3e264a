/*
 * Turns a key press on a page into help or a main window command.
 */
#include "framework/ShortcutKeys.h"

#include "framework/IMainWindow.h"
#include "framework/IView.h"
#include "framework/MHTMLHelp.h"
#include "platform/ui/KeyCodes.h"

void HandleShortcutKey(IView* mainWindow, std::int16_t keyCode, std::int16_t shift) {
    if (keyCode == platform::vbKeyF1) {
        ShowHelp("finder");
        return;
    }
    if ((shift & platform::vbCtrlMask) == 0) return;
    if (keyCode < 'A' || keyCode > 'Z') return;
    // A null pointer or a view that is no IMainWindow fails the cast, and the key is ignored.
    if (auto* window = dynamic_cast<IMainWindow*>(mainWindow)) window->RunShortcutCommand(static_cast<char>(keyCode));
}
