#pragma once
// One command of a device: the text that goes to the device is always Command followed directly by Parameter.

#include <string>

#include "platform/runtime/Variant.h"

class CCommand : public vb::CObject {
public:
    std::string ClassName() const override { return "CCommand"; }

    // The command word with its channel or index, for example "DUMP*".
    std::string Command;
    // "?" for a query, the value, or empty.
    std::string Parameter;
    // The sender waits for the device to acknowledge this command.
    bool Ack = false;
    // Never replaced by a later command with the same Command, nor culled as a repeat of an acknowledged one.
    bool KeepMatches = false;

    std::string Text() const { return Command + Parameter; }
};
