#pragma once
// Wide (UTF-16) texts of the interfaces against the program's texts: file paths are UTF-8, the texts of
// firmware files are Windows-1252.

#include <string>

#include "platform/shell/ComTypes.h"

namespace platform {

std::u16string WideFromUtf8(const std::string& utf8);  // invalid sequences become U+FFFD
std::string Utf8FromWide(const std::u16string& wide);  // unpaired surrogates become U+FFFD
std::u16string WideFrom1252(const std::string& text);
std::string Cp1252FromWide(const std::u16string& wide);  // characters without a 1252 byte become "?"

// The text of a NUL-terminated wide string; at most limit characters are looked at, and a text that
// has no NUL within them is no text (nothing is read beyond the limit).
bool WideFromBuffer(const WCHAR* text, std::size_t limit, std::u16string& out);
// Copies text and a NUL into a buffer of capacity characters; false (and an empty buffer) when it does not fit.
bool CopyWide(WCHAR* buffer, std::size_t capacity, const std::u16string& text);
// Equal when they differ at most in the case of ASCII letters.
bool WideEqualsAsciiNoCase(const std::u16string& a, const std::u16string& b);

} // namespace platform
