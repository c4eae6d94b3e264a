#pragma once
// The value codecs of the command language as the device uses them: coded numbers (the character whose code
// is the value plus 132), flags and decimal fields.

#include <cstdint>
#include <string>

namespace devsim {

// The character for a coded number; values outside -132..123 are clamped as the device clamps them.
char IntegerToChar(int value);
// The value of a coded character.
int CharToInteger(char c);
// True when the value can travel as one character of a list without ending or breaking the line:
// within -132..123 and none of the codes 0, 10 and 13.
bool CodedSafe(int value);

// A plain decimal field: an optional sign and at least one digit, nothing else.
bool ParseDecimal(const std::string& text, std::int64_t& value);
// True when every character is a decimal digit and there is at least one.
bool AllDigits(const std::string& text);

// "ERROR#" and the number, in three digits ("ERROR#004") or plain ("ERROR#4").
std::string ErrorReply(int number, bool threeDigits);

} // namespace devsim
