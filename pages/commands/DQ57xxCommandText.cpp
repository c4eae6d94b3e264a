/*
 * Converts commands between their raw bytes and an editable text, and cuts clipboard text into
 * lines. Escaping writes the backslash and bytes outside 32 to 127 as decimal codes, and
 * unescaping reads them back, so the two must agree on how many digits a code takes.
 */
#include "pages/commands/DQ57xxCommandText.h"

namespace {

unsigned CommandTextByte(char c) { return static_cast<unsigned char>(c); }
bool CommandTextDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

std::string EscapeCommand(const std::string& stored) {
    std::string out;
    out.reserve(stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const unsigned code = CommandTextByte(stored[i]);
        if (code >= 32 && code < 128 && stored[i] != '\\') {
            out += stored[i];
            continue;
        }
        std::string digits = std::to_string(code);
        // Padding keeps a following digit out of the code: byte 1 before "5" becomes "\0015",
        // while "\15" would read back as byte 15.
        if (i + 1 < stored.size() && CommandTextDigit(stored[i + 1]))
            digits.insert(0, 3 - digits.size(), '0');
        out += '\\';
        out += digits;
    }
    return out;
}

std::string UnescapeCommand(const std::string& typed) {
    std::string out;
    out.reserve(typed.size());
    const std::size_t n = typed.size();
    std::size_t i = 0;
    while (i < n) {
        if (typed[i] != '\\') {
            out += typed[i++];
            continue;
        }
        if (i + 1 < n && typed[i + 1] == '\\') {
            out += '\\';
            i += 2;
            continue;
        }
        std::size_t at = i + 1;
        int sign = 0;
        if (at < n && (typed[at] == '+' || typed[at] == '-')) {
            sign = typed[at] == '-' ? -1 : 1;
            ++at;
        }
        int number = 0;
        std::size_t taken = 0;
        while (taken < 3 && at + taken < n && CommandTextDigit(typed[at + taken])) {
            number = number * 10 + (typed[at + taken] - '0');
            ++taken;
        }
        // A signed number counts from 132: "\+5" gives 137 and "\-132" gives 0, while "\+124"
        // gives 256 and is refused.
        const int code = sign == 0 ? number : 132 + sign * number;
        if (taken == 0 || code < 0 || code > 255) {
            // Only the backslash is copied here; the characters behind it then go through the loop
            // as ordinary text.
            out += typed[i++];
            continue;
        }
        out += static_cast<char>(code);
        i = at + taken;
    }
    return out;
}

std::vector<std::string> SplitClipboardLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            // Steps over the second half of a CR LF pair, which would otherwise add an empty line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}
