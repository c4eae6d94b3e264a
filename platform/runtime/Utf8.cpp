/*
 * Packs a code point into one to four UTF-8 bytes and unpacks it again, one code point per call.
 * The decoder reads its first byte unchecked, so the index must lie inside the text. It moves the
 * index by at least one byte even on failure, which lets a caller loop over broken input and still
 * reach the end.
 */
#include "platform/runtime/Utf8.h"

namespace vb {

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool DecodeUtf8(const std::string& s, std::size_t& i, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        cp = b0;
        ++i;
        return true;
    }
    int more = 0;
    char32_t min = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) more = 1, min = 0x80, cp = b0 & 0x1F;
    else if (b0 >= 0xE0 && b0 <= 0xEF) more = 2, min = 0x800, cp = b0 & 0x0F;
    else if (b0 >= 0xF0 && b0 <= 0xF4) more = 3, min = 0x10000, cp = b0 & 0x07;
    else {
        ++i;  // a stray continuation byte or a lead byte that no valid sequence has
        return false;
    }
    ++i;
    for (int k = 0; k < more; ++k) {
        if (i >= s.size()) return false;
        const auto b = static_cast<unsigned char>(s[i]);
        // The byte that breaks the sequence is not consumed, so the next call starts on it.
        if ((b & 0xC0) != 0x80) return false;
        const char32_t next = (cp << 6) | (b & 0x3F);
        // Reject overlong forms, surrogates and values past U+10FFFF as soon as the second byte shows them.
        if (k == 0 && more >= 2) {
            // Zeros stand in for the bytes still to come: E0 80 gives 0 (below 0x800), ED A0 gives
            // 0xD800, F4 90 gives 0x110000, and all three are refused.
            const char32_t top = next << (6 * (more - 1));
            if (top < min || (top >= 0xD800 && top <= 0xDFFF) || top > 0x10FFFF) return false;
        }
        cp = next;
        ++i;
    }
    return true;
}

} // namespace vb
