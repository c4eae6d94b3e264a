// Format for numbers and dates. The program runs with the original's United States conventions whatever the
// user's locale: "." as decimal point, "," between thousands, "/" between date parts, ":" between time parts,
// month before day, and English month and day names.

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/Variant.h"

namespace vb {

namespace {

// --- Numbers ---

struct NumberToken {
    // Zero and Hash are the digit placeholders "0" and "#"; Literal is the one kind that fills
    // Text.
    enum Kind { Zero, Hash, Point, Comma, Percent, Literal } Type;
    std::string Text;  // for literals
};

// Splits a pattern at ";" (outside quotes and escapes) into its sections.
std::vector<std::string> Sections(const std::string& pattern) {
    // Starts with one section, so the result is never empty and Format can read sections[0]
    // unchecked. "0;;" gives "0" and two empty texts.
    std::vector<std::string> out(1);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '\\' && i + 1 < pattern.size()) {
            // Escapes and quotes are copied along with the text they guard, because TokenizeNumber
            // parses each section again. Dropping them here would turn an escaped "0" into a
            // placeholder.
            out.back() += pattern.substr(i, 2);
            ++i;
        } else if (c == '"') {
            const auto end = pattern.find('"', i + 1);
            // An unclosed quote runs to the end of the pattern, so a ";" after it does not split.
            const auto stop = end == std::string::npos ? pattern.size() : end + 1;
            out.back() += pattern.substr(i, stop - i);
            i = stop - 1;
        } else if (c == ';') {
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return out;
}

// Turns one section into tokens for FormatSection. Neighbouring literal characters, whether plain,
// escaped or quoted, are merged, so " kg" becomes a single Literal.
std::vector<NumberToken> TokenizeNumber(const std::string& section) {
    std::vector<NumberToken> out;
    auto literal = [&out](const std::string& text) {
        if (!out.empty() && out.back().Type == NumberToken::Literal) out.back().Text += text;
        else out.push_back({NumberToken::Literal, text});
    };
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        switch (c) {
        case '0': out.push_back({NumberToken::Zero, {}}); break;
        case '#': out.push_back({NumberToken::Hash, {}}); break;
        case '.': out.push_back({NumberToken::Point, {}}); break;
        case ',': out.push_back({NumberToken::Comma, {}}); break;
        case '%': out.push_back({NumberToken::Percent, {}}); break;
        case '\\':
            // A backslash at the very end has nothing to escape and yields no token.
            if (i + 1 < section.size()) literal(section.substr(++i, 1));
            break;
        case '"': {
            const auto end = section.find('"', i + 1);
            const auto stop = end == std::string::npos ? section.size() : end;
            literal(section.substr(i + 1, stop - i - 1));
            // Leaves i on the closing quote, or at the section's end if there is none; the loop's
            // own step then moves past it.
            i = stop;
            break;
        }
        default: literal(std::string(1, c));
        }
    }
    return out;
}

bool IsPlaceholder(const NumberToken& t) { return t.Type == NumberToken::Zero || t.Type == NumberToken::Hash; }

// The value rounded half away from zero to `decimals` places, taken from its 15 significant digits as the
// original does (so 1.005 shows as "1.01"). intDigits has no leading zeros ("" for zero), fraction has
// exactly `decimals` digits.
void DecimalDigits(double value, int decimals, std::string& intDigits, std::string& fraction) {
    char buf[64];
    // For a finite value this form is one digit, a point, 14 digits and an exponent, so the pieces
    // can be cut out by position. 1.005 gives the digits "100500000000000".
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    const std::string sci(buf, res.ptr);
    const auto e = sci.find('e');
    std::string digits = sci.substr(0, 1) + sci.substr(2, e - 2);
    // point counts the digits ahead of the decimal point: 123.4 has exponent 2 and gives 3, 0.5
    // gives 0. 0.05 gives -1, which the next step turns into one more leading zero and a point of
    // 0.
    int point = std::stoi(sci.substr(e + 1)) + 1;
    if (point < 0) {
        digits.insert(0, static_cast<std::size_t>(-point), '0');
        point = 0;
    }
    // A large value has more integer digits than the 15 kept: 1e20 needs 21, so six zeros are
    // added.
    if (static_cast<int>(digits.size()) < point) digits.append(point - digits.size(), '0');
    // cut is the index of the first digit to drop. For 1.005 at two places it is 3; the digit
    // there is "5", so "100" is raised to "101".
    const std::size_t cut = static_cast<std::size_t>(point + decimals);
    if (cut < digits.size()) {
        const bool up = digits[cut] >= '5';
        digits.resize(cut);
        if (up) {
            // The carry runs left through the nines. 9.996 at two places keeps "999", which turns
            // into "000"; i reaches 0, a "1" goes in front and point moves from 1 to 2, giving
            // "10" and "00".
            std::size_t i = cut;
            while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
            if (i == 0) {
                digits.insert(digits.begin(), '1');
                ++point;
            } else {
                ++digits[i - 1];
            }
        }
    } else {
        digits.append(cut - digits.size(), '0');
    }
    intDigits = digits.substr(0, static_cast<std::size_t>(point));
    fraction = digits.substr(static_cast<std::size_t>(point));
    // Leading zeros go from the integer part alone; in the fraction they hold the places of the
    // digits after them.
    const auto first = intDigits.find_first_not_of('0');
    intDigits = first == std::string::npos ? std::string() : intDigits.substr(first);
}

std::string Grouped(const std::string& digits) {
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three. Without the test
        // of i, "123456" would begin with one.
        if (i && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// Formats the magnitude of a value with one section; withSign asks for a leading "-".
std::string FormatSection(double value, const std::vector<NumberToken>& tokens, bool withSign) {
    // firstPh and lastPh bound the number within the tokens, and a point counts as part of it, so
    // ".00" starts at its point. tokens.size() means "none" for firstPh and pointAt; lastPh has a
    // meaning only once firstPh is set.
    std::size_t firstPh = tokens.size(), lastPh = 0, pointAt = tokens.size();
    bool percent = false;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (IsPlaceholder(tokens[i]) || tokens[i].Type == NumberToken::Point) {
            firstPh = std::min(firstPh, i);
            lastPh = i;
        }
        // The first point is the decimal point; a later one falls into the fraction tokens, where
        // it prints nothing.
        if (tokens[i].Type == NumberToken::Point && pointAt == tokens.size()) pointAt = i;
        if (tokens[i].Type == NumberToken::Percent) percent = true;
    }
    // Scales once, however many "%" the section holds, and ahead of the rounding: 0.125 with "0%"
    // becomes 12.5 and shows as "13%".
    if (percent) value *= 100;

    // Commas right after the last digit placeholder (with no point) or right before the point scale the
    // value down by 1000 each.
    std::size_t scaleEnd = lastPh + 1;
    // "#,##0,," divides 12345678 by 1000 twice and shows "12". With a point in the section this is
    // skipped, and the commas before the point are taken off intPart further down.
    if (pointAt == tokens.size() && firstPh < tokens.size()) {
        while (scaleEnd < tokens.size() && tokens[scaleEnd].Type == NumberToken::Comma) {
            value /= 1000;
            ++scaleEnd;
        }
    }

    std::string prefix, suffix;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        // Tokens from firstPh up to scaleEnd are the number itself or scaling commas and are left
        // out here. A comma outside that range is plain text.
        const bool before = i < firstPh;
        const bool after = firstPh < tokens.size() && i >= scaleEnd;
        if (!before && !after) continue;
        std::string& side = before ? prefix : suffix;
        if (tokens[i].Type == NumberToken::Literal) side += tokens[i].Text;
        else if (tokens[i].Type == NumberToken::Percent) side += '%';
        else if (tokens[i].Type == NumberToken::Comma) side += ',';
    }
    // A section of text alone rounds nothing, so the sign depends on the value itself.
    if (firstPh == tokens.size()) return (withSign && value != 0 ? "-" : "") + prefix;  // no digits at all

    // The integer part: placeholders, inner literals and thousands separators.
    std::vector<NumberToken> intPart(tokens.begin() + firstPh, tokens.begin() + std::min(pointAt, lastPh + 1));
    std::vector<NumberToken> fracPart;
    // lastPh is at or after pointAt because the point counts towards it, so "0." gives an empty
    // range and not a reversed one.
    if (pointAt < tokens.size()) fracPart.assign(tokens.begin() + pointAt + 1, tokens.begin() + lastPh + 1);
    // "0,.0" shows 1234 as "1.2". These commas are removed before the scan below, which would
    // otherwise take them for a request to group thousands.
    while (!intPart.empty() && intPart.back().Type == NumberToken::Comma) {
        value /= 1000;
        intPart.pop_back();
    }
    bool grouping = false, innerLiteral = false, seenZero = false;
    int forcedInt = 0;  // every placeholder from the first "0" on shows a digit
    for (const auto& t : intPart) {
        if (t.Type == NumberToken::Comma) grouping = true;
        if (t.Type == NumberToken::Literal || t.Type == NumberToken::Percent) innerLiteral = true;
        if (t.Type == NumberToken::Zero) seenZero = true;
        // "#0#" counts two, so 5 shows as "05".
        if (seenZero && IsPlaceholder(t)) ++forcedInt;
    }
    int decimals = 0, forcedDecimals = 0;
    for (const auto& t : fracPart) {
        if (!IsPlaceholder(t)) continue;
        ++decimals;
        // Holds the place of the last "0", not the number of zeros: "0.#0" forces both decimals.
        if (t.Type == NumberToken::Zero) forcedDecimals = decimals;
    }

    std::string intDigits, fraction;
    DecimalDigits(value, decimals, intDigits, fraction);
    // Looks at the rounded digits, not at value: -0.04 with "0.0" leaves "" and "0", so the sign
    // is dropped at the end.
    const bool nonZero = intDigits.find_first_not_of('0') != std::string::npos ||
                         fraction.find_first_not_of('0') != std::string::npos;
    if (static_cast<int>(intDigits.size()) < forcedInt) intDigits.insert(0, forcedInt - intDigits.size(), '0');

    std::string number;
    if (!innerLiteral) {
        number = grouping ? Grouped(intDigits) : intDigits;
    } else {
        // Digits fill the placeholders from the right; extra digits go ahead of the leftmost one.
        int remaining = static_cast<int>(intDigits.size());
        // One cell for each token of the integer part. With "000-0000" and 5551234 the walk from
        // the right places 4, 3, 2 and 1, then the "-", then the three fives: "555-1234".
        std::vector<std::string> cells(intPart.size());
        for (std::size_t k = intPart.size(); k-- > 0;) {
            const auto& t = intPart[k];
            if (t.Type == NumberToken::Literal) cells[k] = t.Text;
            else if (t.Type == NumberToken::Percent) cells[k] = "%";
            else if (IsPlaceholder(t) && remaining > 0) cells[k] = intDigits[static_cast<std::size_t>(--remaining)];
        }
        // remaining now counts the digits that found no placeholder. "0-0" with 1234 puts 4 and 3
        // into cells and leaves "12" to go in front: "123-4".
        number = intDigits.substr(0, static_cast<std::size_t>(std::max(remaining, 0)));
        for (auto& p : cells) number += p;
    }
    if (pointAt < tokens.size()) {
        // The point is written even if no decimal follows: 2 with "0.##" shows as "2.".
        number += '.';
        std::size_t shown = fraction.find_last_not_of('0');
        shown = shown == std::string::npos ? 0 : shown + 1;
        // Trailing zeros are dropped back to the last forced place. "0.0##" has the fraction "500"
        // for 2.5 and shows one digit; for 2 it still shows "2.0".
        shown = std::max(shown, static_cast<std::size_t>(forcedDecimals));
        std::size_t d = 0;
        for (const auto& t : fracPart) {
            if (IsPlaceholder(t)) {
                if (d < shown) number += fraction[d];
                // Counts suppressed places too, while literals among the decimals are still
                // written.
                ++d;
            } else if (t.Type == NumberToken::Literal) {
                number += t.Text;
            } else if (t.Type == NumberToken::Percent) {
                number += '%';
            }
        }
    }
    // A value that rounds to zero shows no sign: "-0.0" would read as a real negative reading.
    return (withSign && nonZero ? "-" : "") + prefix + number + suffix;
}

struct NamedNumber {
    const char* Name;
    const char* Pattern;
};
// Format looks a name up here and calls itself with the pattern. No pattern in the table is itself
// a name, so that goes one level deep.
constexpr std::array kNamedNumbers{
    NamedNumber{"Fixed", "0.00"},
    NamedNumber{"Standard", "#,##0.00"},
    NamedNumber{"Percent", "0.00%"},
};

// --- Dates ---

constexpr std::array<const char*, 12> kMonths{"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};
// The order must match Weekday, which gives 0 for Sunday.
constexpr std::array<const char*, 7> kDays{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                           "Thursday", "Friday", "Saturday"};

struct NamedDate {
    const char* Name;
    const char* Pattern;
};
// The "mm" in the time patterns comes out as minutes because TokenizeDate finds an "h" before it.
constexpr std::array kNamedDates{
    NamedDate{"Short Date", "m/d/yyyy"},
    NamedDate{"Long Date", "dddd, mmmm d, yyyy"},
    NamedDate{"Medium Date", "dd-mmm-yy"},
    NamedDate{"Long Time", "h:mm:ss AM/PM"},
    NamedDate{"Medium Time", "hh:mm AM/PM"},
    NamedDate{"Short Time", "hh:mm"},
};

// One piece of a date pattern. Count is the length of a run of the same letter and selects the
// form, as "d" against "dddd". Literals and AM/PM marks both have Letter 0, and Meridiem tells
// them apart.
struct DateToken {
    char Letter = 0;  // d, m, y, h, n, s; 'm' turned into 'n' where it means minutes; 0 for literals and AM/PM
    int Count = 0;
    std::string Text;  // literal text, or the AM/PM pattern as written
    bool Meridiem = false;
};

bool StartsWithNoCase(const std::string& s, std::size_t i, const char* what) {
    const std::string w(what);
    // i must not be past the end of s, or the unsigned subtraction would wrap round to a huge
    // length.
    return s.size() - i >= w.size() && EqualsText(s.substr(i, w.size()), w);
}

std::vector<DateToken> TokenizeDate(const std::string& pattern) {
    std::vector<DateToken> out;
    auto literal = [&out](const std::string& text) {
        // Text is not added to an AM/PM token, because FormatDatePattern reads the form of the
        // mark from the length of its Text.
        if (!out.empty() && out.back().Letter == 0 && !out.back().Meridiem) out.back().Text += text;
        else out.push_back({0, 0, text, false});
    };
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        const char lower = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        // Without this test the "A" would be a literal and the "M" after it a month.
        if (StartsWithNoCase(pattern, i, "AM/PM") || StartsWithNoCase(pattern, i, "A/P")) {
            const std::size_t n = StartsWithNoCase(pattern, i, "AM/PM") ? 5 : 3;
            out.push_back({0, 0, pattern.substr(i, n), true});
            i += n;
        } else if (StartsWithNoCase(pattern, i, "AMPM")) {
            // Stored with the slash so that its length of 5 selects the two-letter marks.
            out.push_back({0, 0, "AM/PM", true});
            i += 4;
        } else if (lower == 'd' || lower == 'm' || lower == 'y' || lower == 'h' || lower == 'n' || lower == 's') {
            // The run ignores case, so "Dd" counts as "dd".
            std::size_t j = i;
            while (j < pattern.size() && (pattern[j] == c || pattern[j] == lower || pattern[j] == lower - 32)) ++j;
            out.push_back({lower, static_cast<int>(j - i), {}, false});
            i = j;
        } else if (c == '\\' && i + 1 < pattern.size()) {
            literal(pattern.substr(i + 1, 1));
            i += 2;
        } else if (c == '"') {
            const auto end = pattern.find('"', i + 1);
            const auto stop = end == std::string::npos ? pattern.size() : end;
            literal(pattern.substr(i + 1, stop - i - 1));
            // May step past the end after an unclosed quote; the loop's test stops there.
            i = stop + 1;
        } else {
            literal(std::string(1, c));
            ++i;
        }
    }
    // "m" right after an hour or right before a second means minutes (literals in between do not count).
    for (std::size_t k = 0; k < out.size(); ++k) {
        // Three or more letters ask for a month's name and are left as they are.
        if (out[k].Letter != 'm' || out[k].Count > 2) continue;
        // Gives the letter of the nearest date or time field in one direction, or 0 if there is
        // none. The index is signed so that stepping left of 0 ends the loop.
        auto neighbour = [&out](std::size_t from, int step) -> char {
            for (auto j = static_cast<long>(from) + step; j >= 0 && j < static_cast<long>(out.size()); j += step)
                if (out[static_cast<std::size_t>(j)].Letter) return out[static_cast<std::size_t>(j)].Letter;
            return 0;
        };
        // In "yyyy-mm-dd hh:mm" the first "mm" stands between "y" and "d" and stays the month; the
        // second follows "h" and becomes minutes. The change is made in place, so in "h:mm:mm" the
        // last run sees "n" before it and stays a month.
        if (neighbour(k, -1) == 'h' || neighbour(k, 1) == 's') out[k].Letter = 'n';
    }
    return out;
}

std::string Padded(int value, int width) {
    std::string s = std::to_string(value);
    // Adds zeros but never cuts: a value wider than width is returned whole.
    if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), '0');
    return s;
}

int Weekday(const DateTime& dt) {  // 0 = Sunday
    DateTime day = dt;
    // The time is cleared first, since lround would carry an afternoon into the next day.
    day.Hour = day.Minute = day.Second = day.Millisecond = 0;
    const long days = std::lround(ToOADate(day));  // day 0 (1899-12-30) was a Saturday
    // Day 0 gives 6, Saturday, and day 1 gives 0. The added 7 keeps dates before day 0 in range,
    // where % yields negative results: day -7 gives -1, then 6.
    return static_cast<int>(((days + 6) % 7 + 7) % 7);
}

int DayOfYear(const DateTime& dt) {
    const DateTime first{dt.Year, 1, 1, 0, 0, 0, 0};
    DateTime day = dt;
    day.Hour = day.Minute = day.Second = day.Millisecond = 0;
    // A difference of whole days, plus one so that January 1 is day 1 and February 1 is day 32.
    return static_cast<int>(std::lround(ToOADate(day) - ToOADate(first))) + 1;
}

// Declared ahead because DateField calls back into it for runs of five or more "d". Those two
// patterns hold shorter runs, so the recursion ends there.
std::string FormatDatePattern(const DateTime& dt, const std::string& pattern);

std::string DateField(const DateTime& dt, const DateToken& t, bool twelveHour) {
    const int n = t.Count;
    switch (t.Letter) {
    case 'd':
        if (n <= 2) return Padded(dt.Day, n);
        if (n == 3) return std::string(kDays[Weekday(dt)]).substr(0, 3);
        if (n == 4) return kDays[Weekday(dt)];
        if (n == 5) return FormatDatePattern(dt, "m/d/yyyy");
        return FormatDatePattern(dt, "dddd, mmmm d, yyyy");
    case 'm': {
        // Keeps the index within kMonths; the numeric forms print Month as it is.
        const int month = std::clamp(dt.Month, 1, 12);
        if (n <= 2) return Padded(dt.Month, n);
        if (n == 3) return std::string(kMonths[month - 1]).substr(0, 3);
        return kMonths[month - 1];
    }
    case 'y':
        // A single "y" is the day of the year, not a short year. Two or three give the last two
        // digits, so 2005 shows as "05".
        if (n == 1) return std::to_string(DayOfYear(dt));
        if (n <= 3) return Padded(dt.Year % 100, 2);
        return Padded(dt.Year, 4);
    case 'h': {
        int h = dt.Hour;
        // Midnight and noon both show as 12, and 13 shows as 1.
        if (twelveHour) h = h % 12 == 0 ? 12 : h % 12;
        return Padded(h, std::min(n, 2));
    }
    case 'n': return Padded(dt.Minute, std::min(n, 2));
    case 's': return Padded(dt.Second, std::min(n, 2));
    default: return {};
    }
}

std::string FormatDatePattern(const DateTime& dt, const std::string& pattern) {
    const auto tokens = TokenizeDate(pattern);
    bool twelveHour = false;
    // The whole pattern is scanned before anything is written, because the hour usually stands
    // ahead of the AM/PM mark that changes it.
    for (const auto& t : tokens) twelveHour = twelveHour || t.Meridiem;
    std::string out;
    for (const auto& t : tokens) {
        if (t.Meridiem) {
            const bool pm = dt.Hour >= 12;
            const bool full = t.Text.size() == 5;
            const char first = t.Text[0];
            const bool upper = first == 'A' || first == 'P';
            std::string mark = full ? (pm ? "PM" : "AM") : (pm ? "P" : "A");
            // The case of the pattern's first letter decides: "am/pm" writes "am" or "pm".
            out += upper ? mark : LCase(mark);
        } else if (t.Letter) {
            out += DateField(dt, t, twelveHour);
        } else {
            out += t.Text;
        }
    }
    return out;
}

} // namespace

std::string Format(double value, const std::string& pattern) {
    if (pattern.empty() || EqualsText(pattern, "General Number")) return NumberText(value);
    if (EqualsText(pattern, "Yes/No")) return value != 0 ? "Yes" : "No";
    if (EqualsText(pattern, "True/False")) return value != 0 ? "True" : "False";
    if (EqualsText(pattern, "On/Off")) return value != 0 ? "On" : "Off";
    for (const auto& named : kNamedNumbers)
        if (EqualsText(pattern, named.Name)) return Format(value, named.Pattern);
    // DecimalDigits looks for the exponent, which to_chars writes for finite numbers only.
    if (!std::isfinite(value)) return NumberText(value);

    const auto sections = Sections(pattern);
    // The second section supplies its own sign, so -5 with "0;(0)" gives "(5)". If it is empty,
    // the first section is used with a "-". The choice is made before rounding: -0.04 with
    // "0.0;(0.0)" gives "(0.0)".
    if (value < 0 && sections.size() >= 2 && !sections[1].empty())
        return FormatSection(-value, TokenizeNumber(sections[1]), false);
    if (value == 0 && sections.size() >= 3 && !sections[2].empty())
        return FormatSection(0, TokenizeNumber(sections[2]), false);
    return FormatSection(std::fabs(value), TokenizeNumber(sections[0]), value < 0);
}

std::string Format(const DateTime& value, const std::string& pattern) {
    if (pattern.empty() || EqualsText(pattern, "General Date")) {
        // 1899-12-30 is day zero, the date part of a bare time. It is tested before noTime, so day
        // zero at midnight shows "12:00:00 AM" and not a date.
        const bool noDate = value.Year == 1899 && value.Month == 12 && value.Day == 30;
        const bool noTime = value.Hour == 0 && value.Minute == 0 && value.Second == 0;
        if (noDate) return FormatDatePattern(value, "h:mm:ss AM/PM");
        if (noTime) return FormatDatePattern(value, "m/d/yyyy");
        return FormatDatePattern(value, "m/d/yyyy h:mm:ss AM/PM");
    }
    for (const auto& named : kNamedDates)
        if (EqualsText(pattern, named.Name)) return FormatDatePattern(value, named.Pattern);
    return FormatDatePattern(value, pattern);
}

} // namespace vb
