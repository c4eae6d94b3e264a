#pragma once
// How the command builders turn attribute values into parameter texts. A value that does not convert raises
// the run time's error (13 type mismatch, 6 overflow, 94 for Null) with the key in its description, so a
// caller that logs it can tell which attribute held it.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/Variant.h"

namespace dq57xx {

// The parameter forms of one value.
enum class Encoding {
    Text,          // the value as text, numbers in decimal
    Flag,          // "1" or "0"
    FlagNullFalse, // "1" or "0", with Null as "0"
    Coded,         // one character: the value + 132, clamped, never a line end (SendableCode)
    ValueText,     // in a list: the value's own text (single digits)
};

// No value given: Null, Empty or the empty text. The all-channel forms build their list then.
bool IsNoValue(const vb::Variant& value);

std::string TextOf(const vb::Variant& value, const std::string& key);
bool BooleanOf(const vb::Variant& value, const std::string& key);
std::int16_t IntegerOf(const vb::Variant& value, const std::string& key);

// The value in that form; the key names the attribute in a conversion error.
std::string Encode(const vb::Variant& value, Encoding encoding, const std::string& key);

// The character of a coded number as a command carries it: IDQ57xx::IntegerToChar, except that the codes of
// NUL, LF and CR (-132 and below, -122, -119) go out as the next code up (-131, -121, -118). The exit of a
// command would make a blank of them, the code of -100, and the device's echo would then put -100 into the
// document; the next value up is the nearest the device can hold and report.
std::string SendableCode(std::int16_t value);

// The text with every CR, LF and NUL replaced by a blank.
std::string OneLine(std::string text);

// The lines of a text whose lines end in CR LF, CR or LF (each one line end). A line end at the end gives a
// last, empty line; the empty text gives no lines.
std::vector<std::string> SplitLines(const std::string& text);

} // namespace dq57xx
