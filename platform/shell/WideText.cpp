/*
 * Converts text between UTF-16 and the byte encodings UTF-8 and Windows-1252, and moves wide text
 * into and out of buffers of limited size. Code points and 1252 bytes are handled by the runtime's
 * functions, while surrogate pairs are joined and split here. The conversions replace what they
 * cannot represent; the buffer functions report failure through their result.
 */
#include "platform/shell/WideText.h"

#include "platform/runtime/Text1252.h"
#include "platform/runtime/Utf8.h"

namespace platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
    } else {
        // U+1F600 less 0x10000 is 0xF600; its upper bits 0x3D give 0xD83D and its lower ten bits
        // 0x200 give 0xDE00.
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
}

// One code point from UTF-8 at i, moving i past it; malformed input gives the replacement character.
char32_t NextUtf8(const std::string& s, std::size_t& i) {
    char32_t cp = 0;
    return vb::DecodeUtf8(s, i, cp) ? cp : kReplacement;
}

} // namespace

std::u16string WideFromUtf8(const std::string& utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    // The loop has no step of its own: NextUtf8 has to move i on, for malformed bytes too, or it
    // would not end.
    for (std::size_t i = 0; i < utf8.size();) AppendUtf16(out, NextUtf8(utf8, i));
    return out;
}

std::string Utf8FromWide(const std::u16string& wide) {
    std::string out;
    out.reserve(wide.size());
    for (std::size_t i = 0; i < wide.size(); ++i) {
        char32_t cp = wide[i];
        // A high surrogate counts only with a low one right after it; the length test keeps a high
        // surrogate at the end from reading past the text.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 && wide[i + 1] <= 0xDFFF) {
            // The reverse of AppendUtf16: 0xD83D and 0xDE00 give 0xF400 + 0x200 + 0x10000 =
            // 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
            // Skips the low half, which would otherwise be taken for an unpaired surrogate.
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;
        }
        vb::AppendUtf8(out, cp);
    }
    return out;
}

std::u16string WideFrom1252(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    // Every 1252 character lies in the basic plane: one UTF-16 unit each.
    for (unsigned char c : text) out += static_cast<char16_t>(vb::CodePointOf1252(c));
    return out;
}

std::string Cp1252FromWide(const std::u16string& wide) {
    std::string out;
    out.reserve(wide.size());
    // Works unit by unit, so a character stored as a surrogate pair yields two bytes.
    for (char16_t c : wide) out += static_cast<char>(vb::ByteOf1252(c));
    return out;
}

bool WideFromBuffer(const WCHAR* text, std::size_t limit, std::u16string& out) {
    // Cleared first, so out is empty whenever the result is false.
    out.clear();
    if (!text) return false;
    // The NUL must lie within the limit: with a limit of 4, "abc" is accepted and "abcd" is not.
    for (std::size_t n = 0; n < limit; ++n) {
        if (text[n] == 0) {
            out.assign(text, n);
            return true;
        }
    }
    return false;
}

bool CopyWide(WCHAR* buffer, std::size_t capacity, const std::u16string& text) {
    if (!buffer || capacity == 0) return false;
    // The NUL needs a place too: a capacity of 4 holds at most 3 characters.
    if (text.size() + 1 > capacity) {
        buffer[0] = 0;
        return false;
    }
    // copy writes no terminator, hence the next line.
    text.copy(buffer, text.size());
    buffer[text.size()] = 0;
    return true;
}

bool WideEqualsAsciiNoCase(const std::u16string& a, const std::u16string& b) {
    if (a.size() != b.size()) return false;
    // Letters outside A to Z are compared as they are, so "Ä" and "ä" differ.
    auto lower = [](char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

} // namespace platform
