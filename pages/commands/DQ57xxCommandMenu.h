#pragma once
// The right-button menu of the macro editors (a device's "Macros" tab and the IR remote's editor): the
// device's command catalogue under "Insert Command", then the editing entries, greyed where they cannot
// apply. Both editors show this one list and carry its choices out through their own operations.

#include <functional>
#include <string>

#include "framework/cPopupMenu.h"

class IDQ57xx;
class QWidget;
namespace platform {
class FlexGrid;
}

// The macro under the pointer, as the menu's greying needs it.
struct DQ57xxCommandMenuState {
    int Count = 0;           // commands of the macro
    int Item = 0;            // the current row's command, 1-based; 0 on a row without one
    bool CanExecute = true;  // whether the editor can run a macro at all (the tab only while online)
};

// The menu as cPopupMenu takes it.
cPopupMenuList DQ57xxCommandMenuList(IDQ57xx& device, const DQ57xxCommandMenuState& state);

// Shows the menu and resolves the entries that lead on: "Matrix..." and "Presets..." open the device's second
// catalogue, "Dial Telephone..." and "Broadcast..." ask for their value, and a PRESETQ command shows its
// warning first. The result is "" (nothing chosen), an editing entry's value or a command as stored.
// `beforeNextStep` runs before a second menu or a prompt opens, so the editor can repaint what the first menu
// covered.
std::string ChooseFromDQ57xxCommandMenu(QWidget* owner, IDQ57xx& device, const DQ57xxCommandMenuState& state,
                                        const std::function<void()>& beforeNextStep = {});

// What an editor does for the menu's entries, on the macro the menu was opened for.
struct DQ57xxCommandMenuActions {
    std::function<void(int item)> CopyCommands;  // item 0 copies every command
    std::function<void(int item)> PasteCommands;
    std::function<void(int item)> DeleteCommand;
    std::function<void()> ClearMacro;
    std::function<void()> ClearAllMacros;  // once the user has confirmed
    std::function<void()> RunMacro;
    std::function<void(int item)> MoveCommandUp;
    std::function<void(int item)> MoveCommandDown;
    std::function<void(int item, const std::string& command)> InsertCommand;  // after item
};

// Carries out a choice of the menu. The macro's number and name are those the questions show; `count` and
// `item` as in the state the menu was built from. "Delete All Commands" and "Clear All Macros" ask first.
void CarryOutDQ57xxCommandMenuChoice(const std::string& choice, int macroNumber, const std::string& macroLabel,
                                     int count, int item, const DQ57xxCommandMenuActions& actions);

// The right button on an editor's grid: its press makes the cell under the pointer current and opens the
// menu. The menu's own loop takes the release of that press, so only a release of its own opens the in-place
// editor.
class DQ57xxCommandMenuButton {
public:
    void Press(platform::FlexGrid& grid, int button, const std::function<void()>& showMenu);
    // A press that opens nothing (off the rows): its release is the editor's again.
    void Forget() { mMenuOnPress = false; }
    // Whether a release of that button opens the editor: the left or right button, and not the release of
    // the press that opened the menu.
    bool ReleaseOpensEditor(int button);

private:
    bool mMenuOnPress = false;
};
