/*
 * Converts attribute values to and from record fields through CRecordFile, and device lines to and
 * from a readable form. Writing escapes a text before it goes out as a field and reading reverses
 * that, so the two escape functions must change together. Old records bypass field parsing: they
 * are read a byte at a time, and the first significant byte decides the type. The display escape
 * shares the digit helpers but follows looser rules, so the output of one escape must not be given
 * to the reverse of the other.
 */
#include "framework/RecordValues.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/runtime/Strings.h"
#include "framework/CRecordFile.h"
#include "framework/Global.h"
#include "platform/runtime/VBError.h"

namespace {

// Where char is signed, byte 233 reads as -23; going through unsigned char keeps the range tests
// and digit arithmetic on 0 .. 255.
unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

// Callers pass 0 .. 255, so three digits fit the buffer. Code 7 gives "\7", or "\007" with
// threeDigits set.
void AppendCode(std::string& out, unsigned code, bool threeDigits) {
    char buf[4];
    int n = 0;
    if (threeDigits || code >= 100) buf[n++] = static_cast<char>('0' + code / 100);
    if (threeDigits || code >= 10) buf[n++] = static_cast<char>('0' + code / 10 % 10);
    buf[n++] = static_cast<char>('0' + code % 10);
    out += '\\';
    out.append(buf, n);
}

// Up to three digits from position i; returns how many were taken.
int TakeDigits(const std::string& s, std::size_t i, int& number) {
    // The cap of three keeps number at 999 or less, so it cannot overflow; the range is left to
    // the caller. From "2334" it takes 233 and leaves the 4 as text.
    int taken = 0;
    number = 0;
    while (taken < 3 && i + taken < s.size() && vb::IsAsciiDigit(s[i + taken])) {
        number = number * 10 + (s[i + taken] - '0');
        ++taken;
    }
    return taken;
}

// The whole number of an old record: the text converted and rounded half to even, Integer when it fits.
vb::Variant OldNumber(const std::string& collected) {
    std::size_t b = 0, e = collected.size();
    while (b < e && Byte(collected[b]) <= ' ') ++b;
    while (e > b && Byte(collected[e - 1]) <= ' ') --e;
    const char* first = collected.data() + b;
    const char* last = collected.data() + e;
    // from_chars accepts a leading minus but no plus.
    if (first < last && *first == '+') ++first;
    double d = 0;
    auto [p, ec] = std::from_chars(first, last, d);
    // Leftover characters count as a mismatch too, so "12x" raises instead of giving 12.
    if (first == last || ec == std::errc::invalid_argument || p != last)
        vb::Raise(vb::errTypeMismatch, "ReadRecordValue");
    if (ec == std::errc::result_out_of_range) vb::Raise(vb::errOverflow, "ReadRecordValue");
    double r = std::nearbyint(d);  // the default rounding mode rounds halves to the even neighbour
    // The range is tested after rounding: 2.5 becomes 2 and 3.5 becomes 4, while 32767.5 rounds to
    // 32768 and moves on to the 32-bit type.
    if (r >= std::numeric_limits<std::int16_t>::min() && r <= std::numeric_limits<std::int16_t>::max())
        return vb::Variant(static_cast<std::int16_t>(r));
    if (r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max())
        return vb::Variant(static_cast<std::int32_t>(r));
    vb::Raise(vb::errOverflow, "ReadRecordValue");
}

// The LF of a CR LF pair; a lone CR leaves the next byte for the next read.
void SkipLineFeed(CRecordFile& file) {
    unsigned char b = 0;
    if (file.PeekByte(b) && b == '\n') file.ReadByte(b);
}

} // namespace

std::string EscapeRecordText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        unsigned code = Byte(c);
        // A raw quote would end the quoted field early. The fixed three digits keep a following
        // digit apart: byte 13 before a "5" becomes "\0135".
        if (code < 32 || code > 127 || code == '"')
            AppendCode(out, code, true);
        else if (c == '\\')
            out += "\\\\";
        else
            out += c;
    }
    return out;
}

std::string UnescapeRecordText(const std::string& text) {
    if (text.find('\\') == std::string::npos) return text;
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0, n = text.size();
    while (i < n) {
        if (text[i] != '\\') {
            out += text[i++];
            continue;
        }
        // Tested before the digits, so that a doubled backslash is consumed as a pair: "\\013"
        // gives a backslash and the text 013, not byte 13.
        if (i + 1 < n && text[i + 1] == '\\') {
            out += '\\';
            i += 2;
            continue;
        }
        int code = 0;
        // All three digits are required: "\34" and "\999" stay as text, backslash included.
        if (TakeDigits(text, i + 1, code) == 3 && code <= 255) {
            out += static_cast<char>(code);
            i += 4;
            continue;
        }
        out += text[i++];
    }
    return out;
}

void WriteRecordValue(CRecordFile& file, const vb::Variant& value, bool moreFollows) {
    if (value.IsString())
        file.WriteField(vb::Variant(EscapeRecordText(value.GetString())), moreFollows);
    else
        file.WriteField(value, moreFollows);
}

void InputRecordValue(CRecordFile& file, vb::Variant& value) {
    // The caller's value is replaced only once the field is read and unescaped, so an exception on
    // the way leaves it alone.
    vb::Variant read = file.InputField();
    if (read.IsString()) read = vb::Variant(UnescapeRecordText(read.GetString()));
    value = std::move(read);
}

bool ReadRecordValue(CRecordFile& file, vb::Variant& value) {
    enum class Kind { Text, Flag, Number } kind;
    unsigned char b = 0;
    std::string collected;
    // Skips separators and anything else until a byte that can open a value. The opening quote is
    // dropped, while "#" and the first digit or sign belong to the collected text.
    for (;;) {
        if (!file.ReadByte(b)) return false;
        if (b == '"') {
            kind = Kind::Text;
            break;
        }
        if (b == '#') {
            kind = Kind::Flag;
            collected += '#';
            break;
        }
        if (vb::IsAsciiDigit(static_cast<char>(b)) || b == '-' || b == '+') {
            kind = Kind::Number;
            collected += static_cast<char>(b);
            break;
        }
    }
    switch (kind) {
    case Kind::Text: {
        bool closed = false;
        while (file.ReadByte(b)) {
            if (b == '"') {
                closed = true;
                break;
            }
            collected += static_cast<char>(b);
        }
        // An unclosed text is reported but still delivered, with everything up to the end of the
        // file, and the result stays true.
        if (!closed) file.NoteProblem("a text that begins with a double quote is not closed");
        // Uses up the one byte after the closing quote, a comma or a CR with its LF, so the next
        // call starts at the next value.
        if (closed && file.ReadByte(b) && b == '\r') SkipLineFeed(file);
        value = vb::Variant(std::move(collected));
        break;
    }
    case Kind::Flag: {
        bool closed = false;
        while (file.ReadByte(b)) {
            collected += static_cast<char>(b);
            if (b == '#') {
                closed = true;
                break;
            }
        }
        if (closed && file.ReadByte(b) && b == '\r') SkipLineFeed(file);
        // The comparison is exact: any other wording between the marks, or a missing closing mark,
        // reads as False.
        value = vb::Variant(collected == "#TRUE#");
        break;
    }
    case Kind::Number:
        // The end of the file ends a number just as a comma or CR does. From "12,7" this collects
        // 12 and uses up the comma.
        while (file.ReadByte(b)) {
            if (b == ',') break;
            if (b == '\r') {
                SkipLineFeed(file);
                break;
            }
            collected += static_cast<char>(b);
        }
        value = OldNumber(collected);
        break;
    }
    return true;
}

std::string EscapeString(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned code = Byte(text[i]);
        if (code < 32 || code >= 128) {
            // Byte 7 before "A" shows as "\7A", but before "5" as "\0075", since "\75" would read
            // back as byte 75.
            bool digitFollows = i + 1 < text.size() && vb::IsAsciiDigit(text[i + 1]);
            AppendCode(out, code, digitFollows);
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string UnescapeString(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0, n = text.size();
    while (i < n) {
        if (text[i] != '\\') {
            out += text[i++];
            continue;
        }
        if (i + 1 < n && text[i + 1] == '\\') {
            out += '\\';
            i += 2;
            continue;
        }
        int number = 0;
        if (i + 1 < n && (text[i + 1] == '+' || text[i + 1] == '-')) {
            int taken = TakeDigits(text, i + 2, number);
            if (taken > 0) {
                // With a sign the digits are an offset: "\-32" is byte 100 and "\+10" byte 142. A
                // sign without digits falls through and keeps its backslash.
                int code = 132 + (text[i + 1] == '-' ? -number : number);
                out += CodeToChar(static_cast<std::int16_t>(code));
                i += 2 + taken;
                continue;
            }
        } else if (int taken = TakeDigits(text, i + 1, number); taken > 0) {
            // "\65B" gives "AB", while "\300" raises overflow in CodeToChar.
            out += CodeToChar(static_cast<std::int16_t>(number));
            i += 1 + taken;
            continue;
        }
        out += text[i++];
    }
    return out;
}

std::int16_t AscByte(const std::string& text) { return text.empty() ? 0 : Byte(text[0]); }

std::string CodeToChar(std::int16_t code) {
    // Checked before the narrowing cast, which would turn 256 into 0 unnoticed.
    if (code < 0 || code > 255) vb::Raise(vb::errOverflow, "CodeToChar");
    return ByteToChar(static_cast<std::uint8_t>(code));
}
