/*
 * Converts field values between numbers and the text of the device's lines. The functions are free
 * of shared state.
 */
#include "Codec.h"

#include <cstdio>

namespace devsim {

char IntegerToChar(int value) {
    // 0 becomes code 132. A value of 200 would be 332 and is held at 255, which reads back as 123.
    int code = value + 132;
    if (code < 0) code = 0;
    if (code > 255) code = 255;
    return static_cast<char>(static_cast<unsigned char>(code));
}

int CharToInteger(char c) { return static_cast<int>(static_cast<unsigned char>(c)) - 132; }

// Within the range, the values refused are -132 (code 0), -122 (line feed) and -119 (carriage
// return).
bool CodedSafe(int value) {
    const int code = value + 132;
    return code >= 0 && code <= 255 && code != 0 && code != 10 && code != 13;
}

bool AllDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// On failure the caller's value stays untouched. "-12" gives -12, while "-" and an empty text fail
// because no digits remain.
bool ParseDecimal(const std::string& text, std::int64_t& value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    const std::string digits = text.substr(i);
    // Eighteen digits keep the sum inside 64 bits; no field of the device comes near that.
    if (!AllDigits(digits) || digits.size() > 18) return false;
    std::int64_t v = 0;
    for (char c : digits) v = v * 10 + (c - '0');
    value = negative ? -v : v;
    return true;
}

std::string ErrorReply(int number, bool threeDigits) {
    char buf[32];
    if (threeDigits && number >= 0 && number < 1000)
        std::snprintf(buf, sizeof buf, "ERROR#%03d", number);
    else
        std::snprintf(buf, sizeof buf, "ERROR#%d", number);
    return buf;
}

} // namespace devsim
