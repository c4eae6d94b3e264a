#pragma once
// Windows-1252, the code page of the program's texts, device lines and files, against Unicode at the UI edge.

#include <string>

namespace vb {

// The Unicode code point of a 1252 byte (the five unassigned bytes map to themselves, as the system codec does).
char32_t CodePointOf1252(unsigned char byte);
// The 1252 byte of a code point; '?' when it has none. Every byte survives 1252 -> Unicode -> 1252.
unsigned char ByteOf1252(char32_t codePoint);

std::string Utf8From1252(const std::string& text);
// Invalid UTF-8 sequences and unmappable characters become "?".
std::string Cp1252FromUtf8(const std::string& utf8);

} // namespace vb
