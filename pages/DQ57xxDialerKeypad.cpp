/*
 * Builds a telephone keypad and translates between a key's index and its character. The index, 0
 * to 11, ties the parts together: the layout table, the picture's name, the control array and the
 * number reported on click.
 */
#include "pages/DQ57xxDialerKeypad.h"

#include "platform/system/Folders.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/StdPicture.h"
#include "platform/ui/UiErrors.h"

using namespace platform;

namespace {

const char* DialerKeyName(int index) {
    static const char* const names[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Star", "Hash"};
    return names[index];
}

} // namespace

// Meant for 0 to 11: 7 gives '7', 10 gives '*', and a number above that gives '#'.
char DialerKeyChar(int index) { return index < 10 ? static_cast<char>('0' + index) : (index == 10 ? '*' : '#'); }

int DialerKeyIndex(int ascii) {
    if (ascii >= '0' && ascii <= '9') return ascii - '0';
    if (ascii == '*') return 10;
    if (ascii == '#') return 11;
    return -1;
}

std::shared_ptr<StdPicture> DialerPicture(const std::string& file) {
    try {
        return LoadPicture(ProgramFolder() / "pictures" / file);
    } catch (const vb::VBError&) {
        // Without its picture a key still works; its caption says which it is.
        return {};
    }
}

void AddDialerKeypad(QWidget* container, ControlArray<CommandButton>& keypad, double left, double top, double side,
                     double gap, const std::function<void(int)>& click, const std::function<void(int&)>& keyPress) {
    // Rows 1 2 3, 4 5 6, 7 8 9, * 0 #.
    static const int layout[4][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 0, 11}};
    // Key 0 sits in row 3, column 1, so its corner is one step of side + gap right of left and
    // three steps below top.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 3; ++column) {
            const int index = layout[row][column];
            auto* key = new CommandButton(container);
            key->Move(left + column * (side + gap), top + row * (side + gap), side, side);
            auto picture = DialerPicture(std::string("DialerKey") + DialerKeyName(index) + ".svg");
            if (picture && !picture->IsEmpty()) key->SetPicture(picture);
            else key->SetCaption(std::string(1, DialerKeyChar(index)));
            key->SetToolTipText(std::string(1, DialerKeyChar(index)));
            // Filed by index, not by order of creation: "0" is made eleventh but is element 0.
            keypad.Add(index, key);
            // The callbacks are copied, since the references passed in may end before the keys do.
            key->Click.Connect([click, index] { click(index); });
            key->KeyPress.Connect([keyPress](int& ascii) { keyPress(ascii); });
        }
}
