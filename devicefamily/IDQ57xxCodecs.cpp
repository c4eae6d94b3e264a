// The value codecs and field parsers of the command language. They keep no state; the parsers leave their
// out-arguments alone unless the whole parse succeeds.

#include <array>
#include <string_view>

#include "devicefamily/IDQ57xx.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VBError.h"

namespace {

// A coded number travels as the character whose code is the value plus this.
constexpr int kCodeOffset = 132;

bool IsMatrixWord(std::string_view line) {
    return vb::StartsWith(line, "MMUTE") || vb::StartsWith(line, "MGATE") || vb::StartsWith(line, "MGAIN");
}

// Characters from a 1-based position; past the end of the text nothing.
std::string Mid(const std::string& text, std::size_t position, std::size_t length = std::string::npos) {
    if (position < 1 || position > text.size()) return {};
    return text.substr(position - 1, length);
}

bool IsBusLetter(const std::string& c) {
    return c == "W" || c == "P" || c == "X" || c == "Y" || c == "Z";
}

bool IsSubMixName(const std::string& name) {
    static constexpr std::array<std::string_view, 14> kNames = {
        "PM1", "PM0", "WM0", "WM1", "WM2", "XM0", "XM1", "XM2", "YM0", "YM1", "YM2", "ZM0", "ZM1", "ZM2"};
    for (auto n : kNames)
        if (name == n) return true;
    return false;
}

// Two fields, each closed by a comma, from a 0-based start, and the rest after the second comma. A line
// without those commas is no line of that form.
void ScanTwoFields(const std::string& line, std::size_t start, const char* source, std::string& first,
                   std::string& second, std::string& rest) {
    const std::size_t comma1 = line.find(',', start);
    if (comma1 == std::string::npos) vb::Raise(vb::errInvalidCall, source);
    const std::size_t comma2 = line.find(',', comma1 + 1);
    if (comma2 == std::string::npos) vb::Raise(vb::errInvalidCall, source);
    // Taken out before any is assigned: an out-argument may be the line itself.
    std::string a = line.substr(start, comma1 - start);
    std::string b = line.substr(comma1 + 1, comma2 - comma1 - 1);
    std::string r = line.substr(comma2 + 1);
    first = std::move(a);
    second = std::move(b);
    rest = std::move(r);
}

} // namespace

// --- Codecs ---

std::int16_t IDQ57xx::CharToInteger(const std::string& text) {
    const int code = text.empty() ? 0 : static_cast<unsigned char>(text[0]);
    return static_cast<std::int16_t>(code - kCodeOffset);
}

std::string IDQ57xx::IntegerToChar(std::int16_t value) {
    int code = static_cast<int>(value) + kCodeOffset;
    if (code < 0) code = 0;
    if (code > 255) code = 255;
    return std::string(1, static_cast<char>(static_cast<unsigned char>(code)));
}

bool IDQ57xx::CharToBoolean(const std::string& text) {
    return text == "1";
}

std::string IDQ57xx::BooleanToChar(bool value) {
    return value ? "1" : "0";
}

// --- Parsers ---

void IDQ57xx::ParseMatrixFieldName(const std::string& key, std::string& input, std::string& output,
                                   std::string& property) {
    if (!vb::StartsWith(key, "Matrix")) return;

    // The input: the signal generator "SG", a bus slot ("WB3"), or one character.
    std::string in;
    std::size_t p = 0;
    const std::string c = Mid(key, 7, 1);
    if (c == "S") {
        in = Mid(key, 7, 2);
        p = 9;
    } else if (IsBusLetter(c)) {
        in = Mid(key, 7, 3);
        p = 10;
    } else {
        in = c;
        p = 8;
    }

    // The output: a reference ("R1"), a sub-mix input ("WM1"), or one character (also a sub-mix output "W").
    std::string out;
    std::size_t q = 0;
    const std::string d = Mid(key, p, 1);
    if (d == "R") {
        out = Mid(key, p, 2);
        q = p + 2;
    } else if (IsBusLetter(d) && IsSubMixName(Mid(key, p, 3))) {
        out = Mid(key, p, 3);
        q = p + 3;
    } else {
        out = d;
        q = p + 1;
    }

    input = std::move(in);
    output = std::move(out);
    property = Mid(key, q);
}

void IDQ57xx::ParseMatrixCommand(const std::string& line, std::string& input, std::string& output,
                                 std::string& value) {
    if (!IsMatrixWord(line)) return;
    ScanTwoFields(line, 5, "IDQ57xx.ParseMatrixCommand", input, output, value);
}

void IDQ57xx::ParseTwoParameterCommand(const std::string& line, std::string& first, std::string& second,
                                       std::string& rest) {
    std::size_t start = 0;
    if (IsMatrixWord(line))
        start = 5;
    else if (vb::StartsWith(line, "LIN"))
        start = 3;
    else
        return;
    ScanTwoFields(line, start, "IDQ57xx.ParseTwoParameterCommand", first, second, rest);
}

void IDQ57xx::ParseLabelCommand(const std::string& line, std::string& name, std::string& label) {
    if (!vb::StartsWith(line, "LABEL")) return;
    const std::size_t comma = line.find(',', 5);
    std::string n = line.substr(5, comma == std::string::npos ? std::string::npos : comma - 5);
    std::string l = comma == std::string::npos ? std::string() : line.substr(comma + 1);
    name = std::move(n);
    label = std::move(l);
}
