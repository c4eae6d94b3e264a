#pragma once
// UTF-8 coding for the edges where the program's 8-bit texts meet Unicode.

#include <cstddef>
#include <string>

namespace vb {

void AppendUtf8(std::string& out, char32_t codePoint);
// Decodes one code point at i. On a malformed sequence (overlong, surrogate, past U+10FFFF, truncated,
// stray continuation byte) returns false and moves i past the lead byte and the continuation bytes that
// were still valid, so one bad sequence counts once.
bool DecodeUtf8(const std::string& s, std::size_t& i, char32_t& codePoint);

} // namespace vb
