/*
 * Implements the string functions on single bytes, with 1-based positions turned into 0-based
 * offsets on entry. Arguments out of range are raised as errors before any conversion to an
 * unsigned size. Searches go through FindFrom or SameChar, which share the case tables with UCase,
 * LCase and StrComp, so that folding is the same throughout and does not depend on the locale.
 */
#include "platform/runtime/Strings.h"

#include <algorithm>

#include "platform/runtime/VBError.h"

namespace vb {

namespace {

// char may be signed; without the cast, bytes from 0x80 up could be negative and miss the ranges
// below.
unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

// Windows-1252 letters: A-Z, the Latin-1 block (without the multiplication and division signs), and the four
// pairs the code page adds in 0x80..0x9F. Sharp s, y with diaeresis in lower case only, and micro have no
// other case in the code page except where listed.
unsigned char LowerByte(unsigned char b) {
    if (b >= 'A' && b <= 'Z') return static_cast<unsigned char>(b + 32);
    if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<unsigned char>(b + 32);
    switch (b) {
    case 0x8A: return 0x9A;  // S caron
    case 0x8C: return 0x9C;  // OE
    case 0x8E: return 0x9E;  // Z caron
    case 0x9F: return 0xFF;  // Y diaeresis
    default: return b;
    }
}

// The reverse of LowerByte: 0xE9 becomes 0xC9. 0xDF lies just below the range and stays as it is.
unsigned char UpperByte(unsigned char b) {
    if (b >= 'a' && b <= 'z') return static_cast<unsigned char>(b - 32);
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<unsigned char>(b - 32);
    switch (b) {
    case 0x9A: return 0x8A;
    case 0x9C: return 0x8C;
    case 0x9E: return 0x8E;
    case 0xFF: return 0x9F;
    default: return b;
    }
}

bool SameChar(char a, char b, int compare) {
    // Equal bytes match in either mode, so the tables are read only when the bytes differ.
    if (a == b) return true;
    return compare == vbTextCompare && LowerByte(Byte(a)) == LowerByte(Byte(b));
}

// 0-based position of find in s at or after from, or npos.
std::size_t FindFrom(const std::string& s, const std::string& find, std::size_t from, int compare) {
    // find must not be empty. InStr, Replace and Split deal with that case first; an empty match
    // would leave the loops of the last two standing still.
    if (compare != vbTextCompare) return s.find(find, from);
    if (find.size() > s.size()) return std::string::npos;
    for (std::size_t i = from; i + find.size() <= s.size(); ++i) {
        std::size_t k = 0;
        while (k < find.size() && SameChar(s[i + k], find[k], compare)) ++k;
        if (k == find.size()) return i;
    }
    return std::string::npos;
}

void CheckNotNegative(int n, const char* source) {
    // Has to run before the cast to size_t, which would make -1 a huge length.
    if (n < 0) Raise(errInvalidCall, source);
}

} // namespace

std::string Mid(const std::string& s, int start, int length) {
    if (start < 1 || length < -1) Raise(errInvalidCall, "Mid");
    const auto from = static_cast<std::size_t>(start - 1);
    // Tested before substr, which throws when the offset is past the end. Mid("abcdef", 3, 2)
    // starts at offset 2 and gives "cd"; a length beyond the end is cut to what is there.
    if (from >= s.size()) return {};
    if (length == -1) return s.substr(from);
    return s.substr(from, static_cast<std::size_t>(length));
}

std::string Left(const std::string& s, int length) {
    CheckNotNegative(length, "Left");
    return s.substr(0, static_cast<std::size_t>(length));
}

std::string Right(const std::string& s, int length) {
    CheckNotNegative(length, "Right");
    // Limiting n to the size keeps the subtraction below from wrapping round.
    const auto n = std::min(s.size(), static_cast<std::size_t>(length));
    return s.substr(s.size() - n);
}

int InStr(int start, const std::string& s, const std::string& find, int compare) {
    if (start < 1) Raise(errInvalidCall, "InStr");
    // Comes before the test for an empty find, so searching an empty text gives 0 even for an
    // empty find.
    if (s.empty()) return 0;
    const auto from = static_cast<std::size_t>(start - 1);
    if (find.empty()) return from <= s.size() ? start : 0;
    if (from >= s.size()) return 0;
    const auto pos = FindFrom(s, find, from, compare);
    return pos == std::string::npos ? 0 : static_cast<int>(pos) + 1;
}

int InStrRev(const std::string& s, const std::string& find, int start, int compare) {
    if (start == 0 || start < -1) Raise(errInvalidCall, "InStrRev");
    if (s.empty()) return 0;
    if (start == -1) start = Len(s);
    if (start > Len(s)) return 0;
    if (find.empty()) return start;
    // The match must end at or before start.
    for (int pos = start - Len(find) + 1; pos >= 1; --pos) {
        std::size_t k = 0;
        while (k < find.size() && SameChar(s[pos - 1 + k], find[k], compare)) ++k;
        if (k == find.size()) return pos;
    }
    return 0;
}

std::string Replace(const std::string& s, const std::string& find, const std::string& with, int start, int count,
                    int compare) {
    if (start < 1 || count < -1) Raise(errInvalidCall, "Replace");
    const auto from = static_cast<std::size_t>(start - 1);
    if (from >= s.size()) return {};
    if (find.empty() || count == 0) return s.substr(from);
    std::string out;
    std::size_t pos = from;
    int done = 0;
    while (count == -1 || done < count) {
        const auto hit = FindFrom(s, find, pos, compare);
        if (hit == std::string::npos) break;
        out.append(s, pos, hit - pos);
        out += with;
        // The search goes on behind the match in s, so text put in by with is not searched again.
        // Replace("banana", "a", "o", 3, 1) works on "nana" and gives "nona".
        pos = hit + find.size();
        ++done;
    }
    out.append(s, pos, std::string::npos);
    return out;
}

std::vector<std::string> Split(const std::string& s, const std::string& delimiter, int limit, int compare) {
    if (limit < -1) Raise(errInvalidCall, "Split");
    std::vector<std::string> parts;
    if (s.empty() || limit == 0) return parts;
    if (delimiter.empty()) {
        parts.push_back(s);
        return parts;
    }
    std::size_t pos = 0;
    // Stops one part short of limit, since the rest is added below as the last part: "a,b,c" with
    // limit 2 gives "a" and "b,c". A delimiter at the very end leaves an empty last part.
    while (limit == -1 || static_cast<int>(parts.size()) < limit - 1) {
        const auto hit = FindFrom(s, delimiter, pos, compare);
        if (hit == std::string::npos) break;
        parts.push_back(s.substr(pos, hit - pos));
        pos = hit + delimiter.size();
    }
    parts.push_back(s.substr(pos));
    return parts;
}

std::string Join(const std::vector<std::string>& parts, const std::string& delimiter) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += delimiter;
        out += parts[i];
    }
    return out;
}

std::string LTrim(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first);
}

std::string RTrim(const std::string& s) {
    const auto last = s.find_last_not_of(' ');
    return last == std::string::npos ? std::string() : s.substr(0, last + 1);
}

std::string Trim(const std::string& s) { return LTrim(RTrim(s)); }

std::string TrimBlanksAndTabs(const std::string& s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    // b was found, so there is a last such character too and the length is at least 1.
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

std::string UCase(const std::string& s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(UpperByte(Byte(c)));
    return out;
}

std::string LCase(const std::string& s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(LowerByte(Byte(c)));
    return out;
}

std::string Chr(int code) {
    if (code < 0 || code > 255) Raise(errInvalidCall, "Chr");
    // Code 0 gives a text of one zero byte, not an empty one.
    return std::string(1, static_cast<char>(code));
}

int Asc(const std::string& s) {
    if (s.empty()) Raise(errInvalidCall, "Asc");
    // Through Byte, so that 0xE9 gives 233 and not a negative number.
    return Byte(s[0]);
}

std::string Space(int n) {
    CheckNotNegative(n, "Space");
    return std::string(static_cast<std::size_t>(n), ' ');
}

std::string String(int n, char ch) {
    CheckNotNegative(n, "String");
    return std::string(static_cast<std::size_t>(n), ch);
}

std::string String(int n, const std::string& first) {
    // Raised even when n is 0; a negative n is left to the other overload.
    if (first.empty()) Raise(errInvalidCall, "String");
    return String(n, first[0]);
}

int StrComp(const std::string& a, const std::string& b, int compare) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char x = Byte(a[i]);
        unsigned char y = Byte(b[i]);
        // Both sides are folded to lower case, which also affects the order: "_" (0x5F) comes
        // after "A" (0x41) in a binary comparison but before it here, where "A" counts as 0x61.
        if (compare == vbTextCompare) {
            x = LowerByte(x);
            y = LowerByte(y);
        }
        if (x != y) return x < y ? -1 : 1;
    }
    // With all shared bytes equal, the shorter text comes first: "ab" against "abc" gives -1.
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

std::string StrReverse(const std::string& s) { return std::string(s.rbegin(), s.rend()); }

} // namespace vb
