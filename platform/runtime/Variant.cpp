/*
 * Converts, prints and compares the values a Variant can hold. A text becomes a number in two
 * steps: a scanner finds where the number ends and writes a cleaned copy, then std::from_chars
 * computes the value. Conversions to numeric types go through NumberOf, which reduces a variant to
 * a double or raises, and then apply the range and rounding of their target. Dates are tried as
 * texts first and as numbers second. Comparisons sort both sides into a few kinds before they look
 * at the values.
 */
#include "platform/runtime/Variant.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Strings.h"

namespace vb {

namespace {

// --- Reading numbers from texts ---
// Only our own scanner and std::from_chars are used, so the decimal point is "." whatever the locale.

enum class ParseResult { Ok, NotNumber, Overflow };

// Line breaks are not blanks here, so ParseNumber refuses "5\n", whereas Val drops the line feed
// itself.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Returns 0 to 15, or -1 for no digit. ReadRadix uses it for octal too and compares the result
// with the radix, so an 8 ends an octal number.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A hexadecimal or octal number takes the type its literal would have: up to &HFFFF a 16-bit Integer
// (so &HFFFF is -1), up to &HFFFFFFFF a 32-bit Long (&HFFFFFFFF is -1).
ParseResult RadixValue(std::uint64_t u, double& out) {
    // The cast keeps the bit pattern and lets the top bit become the sign: &H7FFF is 32767, &H8000
    // is -32768, and &H10000 is 65536 because it takes the 32-bit branch.
    if (u <= 0xFFFF) {
        out = static_cast<std::int16_t>(static_cast<std::uint16_t>(u));
    } else if (u <= 0xFFFFFFFFull) {
        out = static_cast<std::int32_t>(static_cast<std::uint32_t>(u));
    } else {
        return ParseResult::Overflow;
    }
    return ParseResult::Ok;
}

// Reads the digits of a "&H" or "&O" number from pos; stops at the first character that is no digit of the
// radix. count receives the number of digits read.
ParseResult ReadRadix(const std::string& s, std::size_t& pos, int radix, double& out, int& count) {
    std::uint64_t u = 0;
    count = 0;
    // The flag stays set once raised. With enough further digits the 64-bit value wraps round and
    // could look small again, so testing it after the loop would not do.
    bool overflow = false;
    while (pos < s.size()) {
        const int d = HexDigit(s[pos]);
        if (d < 0 || d >= radix) break;
        u = u * static_cast<unsigned>(radix) + static_cast<unsigned>(d);
        if (u > 0xFFFFFFFFull) overflow = true;  // keep reading so the caller sees where the number ends
        ++pos;
        ++count;
    }
    if (overflow) return ParseResult::Overflow;
    // Without any digit this still reports Ok with 0, so callers must look at count.
    return RadixValue(u, out);
}

// Reads "[sign]digits[.digits][(E|D)[sign]digits]" from pos as far as it forms a number. False when no
// mantissa digit was found (pos unchanged then).
bool ScanDecimal(const std::string& s, std::size_t& pos, std::string& clean, int& magnitude) {
    // Works on a copy of the position, which is written back only on success.
    std::size_t i = pos;
    clean.clear();
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        // A plus sign is dropped because std::from_chars does not accept one at the start.
        if (s[i] == '-') clean += '-';
        ++i;
    }
    int intDigits = 0;        // significant integer digits
    int fracLeadZeros = 0;    // zeros after the point before the first significant digit
    bool any = false;
    bool significant = false;
    while (i < s.size() && IsAsciiDigit(s[i])) {
        clean += s[i];
        // Leading zeros are copied but not counted, so "0012" has two integer digits and its
        // magnitude comes out as 1.
        if (s[i] != '0' || significant) {
            significant = true;
            ++intDigits;
        }
        any = true;
        ++i;
    }
    if (i < s.size() && s[i] == '.') {
        clean += '.';
        ++i;
        while (i < s.size() && IsAsciiDigit(s[i])) {
            if (!significant) {
                if (s[i] == '0') ++fracLeadZeros;
                else significant = true;
            }
            clean += s[i];
            any = true;
            ++i;
        }
    }
    if (!any) return false;
    long long exponent = 0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        std::size_t j = i + 1;
        bool negative = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            negative = s[j] == '-';
            ++j;
        }
        // The exponent letter belongs to the number only if a digit follows, directly or after a
        // sign. In "12E+" the scan ends after "12": Val returns 12, while ParseNumber sees text
        // left over and refuses it.
        if (j < s.size() && IsAsciiDigit(s[j])) {
            // Writes "e" for a D exponent as well, since std::from_chars knows only E.
            clean += 'e';
            if (negative) clean += '-';
            while (j < s.size() && IsAsciiDigit(s[j])) {
                clean += s[j];
                // Stops growing at six digits, so a long run of exponent digits cannot overflow;
                // the cleaned text still receives all of them.
                if (exponent < 100000) exponent = exponent * 10 + (s[j] - '0');
                ++j;
            }
            if (negative) exponent = -exponent;
            i = j;
        }
    }
    // Decimal exponent of the leading digit: enough to tell an overflow from an underflow.
    const long long lead = intDigits > 0 ? intDigits - 1 : -(fracLeadZeros + 1);
    // "1234.5" gives 3 and "0.0012" gives -3, to which the exponent is added. A mantissa of zeros
    // gives 0 whatever its exponent. The clamp keeps the result within an int.
    magnitude = significant ? static_cast<int>(std::clamp(lead + exponent, -1000000LL, 1000000LL)) : 0;
    pos = i;
    return true;
}

ParseResult DecimalValue(const std::string& clean, int magnitude, double& out) {
    double value = 0;
    const char* first = clean.data();
    const char* last = clean.data() + clean.size();
    const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    // std::from_chars reports too large and too small with the same code and leaves the value
    // alone, so the magnitude decides: "1E400" has 400 and overflows, "1E-400" has -400 and reads
    // as 0.
    if (ec == std::errc::result_out_of_range) {
        if (magnitude > 0) return ParseResult::Overflow;
        out = 0;  // too small for a Double: zero, as the original reads it
        return ParseResult::Ok;
    }
    if (ec != std::errc() || ptr != last) return ParseResult::NotNumber;
    out = value;
    return ParseResult::Ok;
}

// The prefix must stand at pos itself, so a signed "-&H10" is not taken as a radix number. radix
// is set only when the result is true.
bool StartsRadix(const std::string& s, std::size_t pos, int& radix) {
    if (pos + 1 >= s.size() || s[pos] != '&') return false;
    const char k = s[pos + 1];
    if (k == 'H' || k == 'h') radix = 16;
    else if (k == 'O' || k == 'o') radix = 8;
    else return false;
    return true;
}

// The whole text must be one number, blanks around allowed.
ParseResult ParseNumber(const std::string& s, double& out) {
    std::size_t begin = 0;
    std::size_t end = s.size();
    while (begin < end && IsBlank(s[begin])) ++begin;
    while (end > begin && IsBlank(s[end - 1])) --end;
    const std::string body = s.substr(begin, end - begin);
    std::size_t pos = 0;
    int radix = 0;
    if (StartsRadix(body, 0, radix)) {
        pos = 2;
        int count = 0;
        const auto r = ReadRadix(body, pos, radix, out, count);
        // Checked before r is returned, so "&H" alone, or an oversized number with other
        // characters after it, is reported as no number rather than as an overflow.
        if (count == 0 || pos != body.size()) return ParseResult::NotNumber;
        return r;
    }
    std::string clean;
    int magnitude = 0;
    if (!ScanDecimal(body, pos, clean, magnitude) || pos != body.size()) return ParseResult::NotNumber;
    return DecimalValue(clean, magnitude, out);
}

// --- Reading dates from texts ---

struct DateTokens {
    std::vector<int> Numbers;  // the numbers before any time part
    std::vector<int> Time;     // hour, minute, second
    int Meridiem = 0;          // 0 none, 1 AM, 2 PM
    bool FirstIsYear = false;  // written with four digits first: year-month-day
};

// Stops after nine digits, which always fit an int. A tenth digit is left in place for the caller
// to meet next.
bool ReadInt(const std::string& s, std::size_t& i, int& value, int& digits) {
    value = 0;
    digits = 0;
    while (i < s.size() && IsAsciiDigit(s[i]) && digits < 9) {
        value = value * 10 + (s[i] - '0');
        ++i;
        ++digits;
    }
    return digits > 0;
}

// Reads the date and time forms the program writes and reads back: "M/d/yyyy", "M-d-yyyy", "yyyy-mm-dd",
// either with a time "h:mm[:ss] [AM|PM]" after it, or the time alone. "." is no date separator, so that
// "1.5" stays a number.
bool TokenizeDate(const std::string& text, DateTokens& t) {
    const std::string s = UCase(Trim(text));
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] == ' ' || s[i] == ',') {
            ++i;
            continue;
        }
        // AM or PM is accepted once, and only after a time.
        if (s.compare(i, 2, "AM") == 0 || s.compare(i, 2, "PM") == 0) {
            if (t.Meridiem || t.Time.empty()) return false;
            t.Meridiem = s[i] == 'A' ? 1 : 2;
            i += 2;
            continue;
        }
        int value = 0;
        int digits = 0;
        if (!ReadInt(s, i, value, digits)) return false;
        if (i < s.size() && s[i] == ':') {
            if (!t.Time.empty() || t.Meridiem) return false;
            t.Time.push_back(value);
            while (i < s.size() && s[i] == ':') {
                ++i;
                // A colon must be followed by digits, and a fourth time part is refused.
                if (!ReadInt(s, i, value, digits) || t.Time.size() >= 3) return false;
                t.Time.push_back(value);
            }
            continue;
        }
        // Numbers of the date must come before the time, and there can be three at most.
        if (!t.Time.empty() || t.Numbers.size() >= 3) return false;
        if (t.Numbers.empty() && digits == 4) t.FirstIsYear = true;
        t.Numbers.push_back(value);
        if (i < s.size() && (s[i] == '/' || s[i] == '-')) ++i;
    }
    return !t.Numbers.empty() || !t.Time.empty();
}

// Two-digit years fall between 1930 and 2029: 29 becomes 2029, 30 becomes 1930. From 100 on the
// year stays as written.
int FullYear(int y) { return y < 30 ? 2000 + y : (y < 100 ? 1900 + y : y); }

bool DaysInRange(int y, int m, int d) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is checked before it indexes the table below.
    if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= kDays[m - 1] + (m == 2 && leap ? 1 : 0);
}

bool TryParseDate(const std::string& text, DateValue& out) {
    DateTokens t;
    if (!TokenizeDate(text, t)) return false;
    DateTime dt;
    if (!t.Numbers.empty()) {
        // One or two numbers make no date, so CDate goes on to read a text such as "12" as a plain
        // number.
        if (t.Numbers.size() != 3) return false;
        int y = 0, m = 0, d = 0;
        if (t.FirstIsYear) {
            y = t.Numbers[0], m = t.Numbers[1], d = t.Numbers[2];
        } else {
            m = t.Numbers[0], d = t.Numbers[1], y = FullYear(t.Numbers[2]);
            if (m > 12 && d <= 12) std::swap(m, d);  // a day first cannot be a month
        }
        if (!DaysInRange(y, m, d)) return false;
        dt.Year = y, dt.Month = m, dt.Day = d;
    }
    if (!t.Time.empty()) {
        int h = t.Time[0];
        const int mi = t.Time.size() > 1 ? t.Time[1] : 0;
        const int se = t.Time.size() > 2 ? t.Time[2] : 0;
        if (t.Meridiem) {
            if (h < 1 || h > 12) return false;
            // The remainder turns hour 12 into 0 before the afternoon is added: 12 AM is 0, 12 PM
            // is 12, 3 PM is 15.
            h = (h % 12) + (t.Meridiem == 2 ? 12 : 0);
        }
        if (h > 23 || mi > 59 || se > 59) return false;
        dt.Hour = h, dt.Minute = mi, dt.Second = se;
    }
    out.OADate = ToOADate(dt);
    return true;
}

// --- Number conversions ---

// Half to even, the rounding of every conversion to a whole number.
double RoundHalfEven(double d) {
    const double floor = std::floor(d);
    const double diff = d - floor;
    if (diff > 0.5) return floor + 1;
    if (diff < 0.5) return floor;
    // Exactly halfway, the even neighbour wins: 2.5 gives 2, 3.5 gives 4. For -2.5 the floor is
    // -3, which is odd, so the result is -2.
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

std::int64_t ToWhole(double d, std::int64_t lo, std::int64_t hi, const char* source) {
    // NaN has to be caught here: it would pass both range comparisons below, and casting it to an
    // integer is undefined.
    if (!std::isfinite(d)) Raise(errOverflow, source);
    const double r = RoundHalfEven(d);
    // The range applies to the rounded value. For CInt, 32767.4 passes as 32767, but 32767.5
    // rounds to 32768 and raises 6.
    if (r < static_cast<double>(lo) || r > static_cast<double>(hi)) Raise(errOverflow, source);
    return static_cast<std::int64_t>(r);
}

// The numeric value of any variant that has one; Null raises 94, objects and non-numeric texts 13.
double NumberOf(const Variant& v, const char* source) {
    switch (v.Type()) {
    case VarType::Empty: return 0;
    // Raise does not return, so control cannot run on into the next case.
    case VarType::Null: Raise(errInvalidUseOfNull, source);
    case VarType::Boolean: return v.GetBoolean() ? -1 : 0;
    case VarType::Integer: return v.GetInteger();
    case VarType::Long: return v.GetLong();
    case VarType::Single: return v.GetSingle();
    case VarType::Double: return v.GetDouble();
    case VarType::Date: return v.GetDate().OADate;
    case VarType::String: {
        double d = 0;
        switch (ParseNumber(v.GetString(), d)) {
        case ParseResult::Ok: return d;
        case ParseResult::Overflow: Raise(errOverflow, source);
        case ParseResult::NotNumber: Raise(errTypeMismatch, source);
        }
        break;
    }
    case VarType::Object: break;
    }
    Raise(errTypeMismatch, source);
}

std::string FloatText(double d, int precision) {
    if (d == 0) return "0";  // also for -0
    if (std::isnan(d)) return "-1.#IND";
    if (std::isinf(d)) return d > 0 ? "1.#INF" : "-1.#INF";
    char buf[64];
    // The general form switches to an exponent when the number needs more integer digits than the
    // precision, or lies below 0.0001. At 15 digits, 1e15 prints as "1E+15" and 0.00001 as
    // "1E-05".
    const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, precision);
    std::string out(buf, ec == std::errc() ? ptr : buf);
    for (auto& c : out)
        if (c == 'e') c = 'E';
    return out;
}

// The date text of CStr shows the nearest whole second; rounding the automation date itself lets
// 23:59:59.6 carry into the next day.
std::string DateText(double oaDate) {
    DateTime dt = FromOADate(std::round(oaDate * 86400.0) / 86400.0);
    dt.Millisecond = 0;
    return Format(dt, "General Date");
}

} // namespace

// --- Variant ---

VarType Variant::Type() const {
    // The order must match the alternatives of mValue, because the stored index picks the entry. A
    // new alternative needs its entry at the same place, or the switches on Type() would call the
    // wrong getter.
    static constexpr VarType kTypes[] = {VarType::Empty,  VarType::Null,   VarType::Boolean, VarType::Integer,
                                         VarType::Long,   VarType::Single, VarType::Double,  VarType::Date,
                                         VarType::String, VarType::Object};
    return kTypes[mValue.index()];
}

// Counts a Date as a number, which IsNumeric does not.
bool Variant::IsNumberType() const {
    switch (Type()) {
    case VarType::Boolean:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
    case VarType::Date: return true;
    default: return false;
    }
}

namespace {
// Does not convert: GetLong on a variant that holds an Integer raises 13. The result refers to the
// value inside the variant, so a reference from GetString or GetObject lasts only until that
// variant is changed or destroyed.
template <typename T>
const T& Get(const auto& value, const char* source) {
    if (auto p = std::get_if<T>(&value)) return *p;
    Raise(errTypeMismatch, source);
}
} // namespace

bool Variant::GetBoolean() const { return Get<bool>(mValue, "Variant.GetBoolean"); }
std::int16_t Variant::GetInteger() const { return Get<std::int16_t>(mValue, "Variant.GetInteger"); }
std::int32_t Variant::GetLong() const { return Get<std::int32_t>(mValue, "Variant.GetLong"); }
float Variant::GetSingle() const { return Get<float>(mValue, "Variant.GetSingle"); }
double Variant::GetDouble() const { return Get<double>(mValue, "Variant.GetDouble"); }
DateValue Variant::GetDate() const { return Get<DateValue>(mValue, "Variant.GetDate"); }
const std::string& Variant::GetString() const { return Get<std::string>(mValue, "Variant.GetString"); }
const ObjectRef& Variant::GetObject() const { return Get<ObjectRef>(mValue, "Variant.GetObject"); }

// --- Conversions ---

std::string NumberText(double d) { return FloatText(d, 15); }
// The float widens to a double first, and seven digits hide the difference: 0.1f widens to about
// 0.100000001490116 and still prints "0.1".
std::string NumberText(float f) { return FloatText(f, 7); }
std::string NumberText(std::int32_t l) { return std::to_string(l); }
std::string BooleanText(bool b) { return b ? "True" : "False"; }

std::string CStr(const Variant& v) {
    switch (v.Type()) {
    case VarType::Empty: return {};
    case VarType::Null: Raise(errInvalidUseOfNull, "CStr");
    case VarType::Boolean: return BooleanText(v.GetBoolean());
    case VarType::Integer: return NumberText(static_cast<std::int32_t>(v.GetInteger()));
    case VarType::Long: return NumberText(v.GetLong());
    case VarType::Single: return NumberText(v.GetSingle());
    case VarType::Double: return NumberText(v.GetDouble());
    case VarType::Date: return DateText(v.GetDate().OADate);
    case VarType::String: return v.GetString();
    case VarType::Object: break;
    }
    Raise(errTypeMismatch, "CStr");
}

std::int16_t CInt(const Variant& v) {
    return static_cast<std::int16_t>(ToWhole(NumberOf(v, "CInt"), -32768, 32767, "CInt"));
}

std::int32_t CLng(const Variant& v) {
    return static_cast<std::int32_t>(ToWhole(NumberOf(v, "CLng"), std::numeric_limits<std::int32_t>::min(),
                                             std::numeric_limits<std::int32_t>::max(), "CLng"));
}

float CSng(const Variant& v) {
    const double d = NumberOf(v, "CSng");
    // Tested before the cast, since a double outside the range of float has no defined result.
    // Values too small for a float raise nothing and end up as 0.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) Raise(errOverflow, "CSng");
    return static_cast<float>(d);
}

double CDbl(const Variant& v) {
    const double d = NumberOf(v, "CDbl");
    // Only an infinity or NaN already stored in the variant gets this far; a text that is too
    // large has raised 6 in NumberOf.
    if (!std::isfinite(d)) Raise(errOverflow, "CDbl");
    return d;
}

bool CBool(const Variant& v) {
    // The two words are tried before the numeric reading. Other texts must hold a number: "0" is
    // False, "2.5" is True, and "yes" raises 13.
    if (v.IsString()) {
        const std::string t = Trim(v.GetString());
        if (EqualsText(t, "True")) return true;
        if (EqualsText(t, "False")) return false;
    }
    return NumberOf(v, "CBool") != 0;
}

DateValue CDate(const Variant& v) {
    if (v.Type() == VarType::Date) return v.GetDate();
    // The date forms go first. "1.5" fails there at the point and is then read as the number 1.5,
    // noon on 1899-12-31.
    if (v.IsString()) {
        DateValue d;
        if (TryParseDate(v.GetString(), d)) return d;
    }
    // Numbers are automation dates already; a text that is neither a date nor a number raises 13.
    const double d = NumberOf(v, "CDate");
    // The limits match the years 100 to 9999 that DaysInRange allows. The upper bound is exclusive
    // so that times during the last day still pass.
    if (!std::isfinite(d) || d < -657434.0 || d >= 2958466.0) Raise(errOverflow, "CDate");
    return DateValue{d};
}

double Val(const std::string& s) {
    std::string compact;
    compact.reserve(s.size());
    // Blanks go from the whole text, not just its ends, so "12 34abc" becomes "1234abc" and yields
    // 1234.
    for (char c : s)
        if (c != ' ' && c != '\t' && c != '\n') compact += c;
    std::size_t pos = 0;
    int radix = 0;
    double out = 0;
    if (StartsRadix(compact, 0, radix)) {
        pos = 2;
        int count = 0;
        if (ReadRadix(compact, pos, radix, out, count) == ParseResult::Overflow) Raise(errOverflow, "Val");
        return count ? out : 0;
    }
    std::string clean;
    int magnitude = 0;
    if (!ScanDecimal(compact, pos, clean, magnitude)) return 0;
    if (DecimalValue(clean, magnitude, out) == ParseResult::Overflow) Raise(errOverflow, "Val");
    return out;
}

// The type follows the value, not the spelling: "007" and "1.0" become Integers, "40000" a Long,
// "3000000000" and "2.5" Doubles. "1E400" overflows and so stays a text.
Variant CVar(const std::string& text) {
    double d = 0;
    if (ParseNumber(text, d) != ParseResult::Ok) return Variant(text);
    if (d == std::floor(d)) {
        if (d >= -32768 && d <= 32767) return Variant(static_cast<std::int16_t>(d));
        if (d >= std::numeric_limits<std::int32_t>::min() && d <= std::numeric_limits<std::int32_t>::max())
            return Variant(static_cast<std::int32_t>(d));
    }
    return Variant(d);
}

// An overflow also counts as failure here, so IsNumeric("1E400") is false. out keeps its old value
// unless the result is true.
bool TryParseNumber(const std::string& s, double& out) {
    double d = 0;
    if (ParseNumber(s, d) != ParseResult::Ok) return false;
    out = d;
    return true;
}

bool IsNumeric(const Variant& v) {
    switch (v.Type()) {
    case VarType::Empty:
    case VarType::Boolean:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double: return true;
    case VarType::String: {
        double d = 0;
        return TryParseNumber(v.GetString(), d);
    }
    default: return false;  // Null, objects, and dates: a date is no number to the original either
    }
}

std::string TypeName(const Variant& v) {
    switch (v.Type()) {
    case VarType::Empty: return "Empty";
    case VarType::Null: return "Null";
    case VarType::Boolean: return "Boolean";
    case VarType::Integer: return "Integer";
    case VarType::Long: return "Long";
    case VarType::Single: return "Single";
    case VarType::Double: return "Double";
    case VarType::Date: return "Date";
    case VarType::String: return "String";
    case VarType::Object: {
        const auto& o = v.GetObject();
        // A variant can hold an empty reference, so it is tested before the virtual call.
        return o ? o->ClassName() : "Nothing";
    }
    }
    return "Unknown";
}

// --- Comparisons ---

namespace {

// Booleans and Dates fall under Number, so a Date compares equal to its plain day count.
enum class Kind { Empty, Null, Number, Text, Object };

Kind KindOf(const Variant& v) {
    if (v.IsEmpty()) return Kind::Empty;
    if (v.IsNull()) return Kind::Null;
    if (v.IsString()) return Kind::Text;
    if (v.IsObject()) return Kind::Object;
    return Kind::Number;
}

int Order(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }

} // namespace

bool VarEquals(const Variant& a, const Variant& b) {
    const Kind ka = KindOf(a);
    const Kind kb = KindOf(b);
    if (ka == Kind::Null || kb == Kind::Null) return false;
    // Comparing the kinds first matters: GetObject raises 13 on anything but an object, and a
    // mixed pair must give false instead.
    if (ka == Kind::Object || kb == Kind::Object)
        return ka == kb && a.GetObject() == b.GetObject();
    if (ka == Kind::Empty && kb == Kind::Empty) return true;
    if (ka == Kind::Text || kb == Kind::Text) {
        // No text is converted here, so 5 and "5" differ. What remains below is two texts, or a
        // text and Empty.
        if (ka == Kind::Number || kb == Kind::Number) return false;
        const std::string& ta = ka == Kind::Text ? a.GetString() : std::string();
        const std::string& tb = kb == Kind::Text ? b.GetString() : std::string();
        return ta == tb;
    }
    // Neither call can raise: only numbers and Empty are left, and Empty reads as 0.
    return NumberOf(a, "VarEquals") == NumberOf(b, "VarEquals");
}

int VarCompare(const Variant& a, const Variant& b) {
    const Kind ka = KindOf(a);
    const Kind kb = KindOf(b);
    if (ka == Kind::Null || kb == Kind::Null) Raise(errInvalidUseOfNull, "VarCompare");
    if (ka == Kind::Object || kb == Kind::Object) Raise(errTypeMismatch, "VarCompare");
    if (ka == Kind::Empty && kb == Kind::Empty) return 0;
    if (ka == Kind::Text || kb == Kind::Text) {
        // Holds whatever the values are, so 100 sorts before "5". Empty takes neither branch and
        // is compared as "".
        if (ka == Kind::Number) return -1;
        if (kb == Kind::Number) return 1;
        // A named empty string lets both branches refer to existing strings, so no text is copied
        // for the comparison.
        static const std::string kNone;
        return StrComp(ka == Kind::Text ? a.GetString() : kNone, kb == Kind::Text ? b.GetString() : kNone);
    }
    return Order(NumberOf(a, "VarCompare"), NumberOf(b, "VarCompare"));
}

// Compares what CStr prints, so its answers can differ from VarEquals. The number 5 equals "5"
// here, and so do a Single and a Double of 0.1, whose stored values differ. Null equals Empty, as
// both give an empty text.
bool TextEquals(const Variant& a, const Variant& b) {
    const std::string ta = a.IsNull() ? std::string() : CStr(a);
    const std::string tb = b.IsNull() ? std::string() : CStr(b);
    return ta == tb;
}

} // namespace vb
