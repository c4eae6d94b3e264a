#pragma once
// The factory contents of a device's IR-remote macros 180 to 255, one per key of the remote: the keys with a
// name carry that name as their label and one command line; the centre key and the user keys are empty.
// "IRREST" puts them back.

#include <string>
#include <vector>

namespace devsim {

struct IRMacroDefault {
    std::string Label;
    std::vector<std::string> Lines;
};

constexpr int kFirstIRMacro = 180;
constexpr int kIRMacroCount = 76;

// Key index 0 to 75 (macro 180 + key); an empty label means the device's plain "Macro n" label.
IRMacroDefault IRMacroDefaultOf(int key);

} // namespace devsim
