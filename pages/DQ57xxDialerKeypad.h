#pragma once
// The telephone keypad and line readout that every dialer page shares (the six-model line's and the
// DQ310's): the twelve picture keys laid out as a telephone's, the character each dials, typed keys, and the
// readout with the last call's number that the hook steps keep.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/ControlArray.h"

namespace platform {
class CommandButton;
class StdPicture;
} // namespace platform

// The character key index dials: "0" to "9", 10 "*", 11 "#".
char DialerKeyChar(int index);
// The key index a typed character presses, -1 for any other character.
int DialerKeyIndex(int ascii);
// A picture of the program's pictures folder, empty when it cannot be read.
std::shared_ptr<platform::StdPicture> DialerPicture(const std::string& file);
// The twelve keys into the container at (left, top), each side by side with gap between; a key reports its
// index on click and hands typed characters to keyPress.
void AddDialerKeypad(QWidget* container, platform::ControlArray<platform::CommandButton>& keypad, double left,
                     double top, double side, double gap, const std::function<void(int)>& click,
                     const std::function<void(int&)>& keyPress);

// What the line shows: the digits dialled in this call and the number of the last call.
struct DialerLineState {
    std::string Readout;
    std::string LastNumber;

    // The hook went on (true) or off: on hook, a dialled number becomes the last number and the readout
    // clears. Whether "Redial" may run afterwards.
    bool HookChanged(bool onHook) {
        if (onHook) {
            if (!Readout.empty()) LastNumber = Readout;
            Readout.clear();
        }
        return !LastNumber.empty();
    }
};
