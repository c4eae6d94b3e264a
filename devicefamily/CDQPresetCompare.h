#pragma once
// Whether the document's stored contents of a user preset and the contents the device lists for it hold the
// same settings. The document keeps a preset the user saved as its own rendering of all its settings; the
// device lists what a preset holds in its own form (all-channel lines, its own grouping and order). The two
// texts then differ while the preset is the same, so they are compared by the settings they set: every
// setting that both set must have the same value.
//
// A compare download appends the device's listing line by line, and each step asks again: each side keeps
// what it read, and a text that grows is read only where it grew.

#include <string>

#include "devicefamily/CDQReplyParser.h"
#include "platform/runtime/Variant.h"

class IDQ57xx;

class CDQPresetCompare {
public:
    explicit CDQPresetCompare(IDQ57xx& engine) : mEngine(&engine) {}

    // The rule of CAttribute::SetSameContentRule for a preset's stored contents.
    bool operator()(const vb::Variant& value, const vb::Variant& compareValue);

private:
    struct Read {
        std::string Text;
        CDQReplyParser::Captured Values;
    };
    const CDQReplyParser::Captured& Settings(Read& read, const std::string& text) const;

    IDQ57xx* mEngine;
    Read mValue;
    Read mCompare;
};
