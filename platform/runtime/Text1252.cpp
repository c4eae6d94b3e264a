#include "platform/runtime/Text1252.h"

#include <array>

namespace vb {

namespace {

// Code points of 0x80..0x9F. The five bytes the code page leaves unassigned map to the C1 control of the
// same number, so that no byte is lost on its way through the UI.
constexpr std::array<char32_t, 32> kHighTable{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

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

// Decodes one code point at i; on a malformed sequence returns false and advances past the lead byte and
// the continuation bytes that were still valid, so one bad sequence becomes one "?".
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
        if ((b & 0xC0) != 0x80) return false;
        const char32_t next = (cp << 6) | (b & 0x3F);
        // Reject overlong forms, surrogates and values past U+10FFFF as soon as the second byte shows them.
        if (k == 0 && more >= 2) {
            const char32_t top = next << (6 * (more - 1));
            if (top < min || (top >= 0xD800 && top <= 0xDFFF) || top > 0x10FFFF) return false;
        }
        cp = next;
        ++i;
    }
    return true;
}

} // namespace

char32_t CodePointOf1252(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kHighTable[byte - 0x80];
    return byte;
}

unsigned char ByteOf1252(char32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) return static_cast<unsigned char>(codePoint);
    for (std::size_t i = 0; i < kHighTable.size(); ++i)
        if (kHighTable[i] == codePoint) return static_cast<unsigned char>(0x80 + i);
    return '?';
}

std::string Utf8From1252(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (char c : text) AppendUtf8(out, CodePointOf1252(static_cast<unsigned char>(c)));
    return out;
}

std::string Cp1252FromUtf8(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp = 0;
        out += DecodeUtf8(utf8, i, cp) ? static_cast<char>(ByteOf1252(cp)) : '?';
    }
    return out;
}

} // namespace vb
