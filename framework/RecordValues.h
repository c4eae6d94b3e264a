#pragma once
// Typed attribute values in record files, and the readable escape of device lines.
//
// In a file an attribute text is escaped before it is quoted, so that any 8-bit text survives a record line:
// a byte below 32, above 127 or the double quote becomes "\" and exactly three decimal digits ("\013",
// "\034", "\233"), a backslash becomes "\\". That escape is the only transformation; the bytes are otherwise
// kept as they are.
//
// The display escape (EscapeString/UnescapeString) is another matter: it shows device lines with control and
// 8-bit characters as text a user can read and edit, and is never used in files.

#include <cstdint>
#include <string>

#include "platform/runtime/Variant.h"

class CRecordFile;

// Writes one typed value as one field: a text escaped and quoted, anything else as the record writer writes
// it. A comma follows when moreFollows is set, else the record ends.
void WriteRecordValue(CRecordFile& file, const vb::Variant& value, bool moreFollows);
// Reads one field; a text comes back with its escapes undone, other kinds as read.
void InputRecordValue(CRecordFile& file, vb::Variant& value);
// Reads one value of the old attribute records (versions 1.0 and 1.1) byte by byte: an unescaped quoted text
// that may run over lines, a "#...#" flag, or a whole number (rounded half to even into Integer, or Long when
// it does not fit). At the end of the file before a value begins the value is left as it was and the result
// is false; otherwise true.
bool ReadRecordValue(CRecordFile& file, vb::Variant& value);

// The display escape: a byte below 32 or from 128 up shows as "\" and its decimal code, with three digits when
// a digit follows so the two cannot run together. A backslash is not doubled.
std::string EscapeString(const std::string& text);
// Undoes the display escape: "\\" is one backslash, "\" and one to three digits the byte of that code,
// "\+n"/"\-n" the byte 132 plus or minus n (the device's own number encoding), any other "\" stays. A code
// outside 0 .. 255 raises overflow (6).
std::string UnescapeString(const std::string& text);

// The low eight bits of the first character's code; 0 for "".
std::int16_t AscByte(const std::string& text);
// The one-character text of a code 0 .. 255; any other code raises overflow (6).
std::string CodeToChar(std::int16_t code);

// The typed-value escape of a text, and its reverse (a "\" that starts neither "\\" nor three digits giving
// a code up to 255 is kept as it stands).
std::string EscapeRecordText(const std::string& text);
std::string UnescapeRecordText(const std::string& text);
