#pragma once
// Key codes and shift states as the key events of forms and controls report them: the virtual-key numbers
// (letters are their upper-case codes, F1 is 112) and the shift bits 1 Shift, 2 Ctrl, 4 Alt.

#include <Qt>

class QKeyEvent;

namespace platform {

enum ShiftConstants : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

enum KeyCodeConstants : int {
    vbKeyBack = 8,
    vbKeyTab = 9,
    vbKeyReturn = 13,
    vbKeyShift = 16,
    vbKeyControl = 17,
    vbKeyMenu = 18,
    vbKeyPause = 19,
    vbKeyCapital = 20,
    vbKeyEscape = 27,
    vbKeySpace = 32,
    vbKeyPageUp = 33,
    vbKeyPageDown = 34,
    vbKeyEnd = 35,
    vbKeyHome = 36,
    vbKeyLeft = 37,
    vbKeyUp = 38,
    vbKeyRight = 39,
    vbKeyDown = 40,
    vbKeyInsert = 45,
    vbKeyDelete = 46,
    vbKey0 = 48,
    vbKeyA = 65,
    vbKeyNumpad0 = 96,
    vbKeyMultiply = 106,
    vbKeyAdd = 107,
    vbKeySubtract = 109,
    vbKeyDecimal = 110,
    vbKeyDivide = 111,
    vbKeyF1 = 112,
    vbKeyF12 = 123,
    vbKeyNumlock = 144,
};

// The key code of a Qt key (0 for a key that has none).
int KeyCodeOf(int qtKey, Qt::KeyboardModifiers modifiers);
int KeyCodeOf(const QKeyEvent& event);
int ShiftStateOf(Qt::KeyboardModifiers modifiers);

// The character code a key press types (the 8-bit character; Ctrl with a letter gives 1 to 26), or 0 when
// the key types no character.
int KeyAsciiOf(const QKeyEvent& event);

} // namespace platform
