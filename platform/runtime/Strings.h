#pragma once
// The string functions with VB's meanings on 8-bit texts (every character one byte). Positions are 1-based.
// Case folding covers ASCII and the letters of Windows-1252.

#include <string>
#include <string_view>
#include <vector>

namespace vb {

enum CompareMethod : int { vbBinaryCompare = 0, vbTextCompare = 1 };

inline int Len(const std::string& s) { return static_cast<int>(s.size()); }
// Mid(s, start[, length]): start < 1 raises 5; a start past the end gives "".
std::string Mid(const std::string& s, int start, int length = -1);
std::string Left(const std::string& s, int length);   // length < 0 raises 5
std::string Right(const std::string& s, int length);  // length < 0 raises 5
// InStr([start,] s, find): 0 when not found or start past the end; an empty find gives start.
int InStr(int start, const std::string& s, const std::string& find, int compare = vbBinaryCompare);
inline int InStr(const std::string& s, const std::string& find) { return InStr(1, s, find); }
// InStrRev(s, find[, start]): searches backward from start (-1: the end).
int InStrRev(const std::string& s, const std::string& find, int start = -1, int compare = vbBinaryCompare);
// Replace(s, find, with[, start[, count]]): the result begins at start, as VB's does.
std::string Replace(const std::string& s, const std::string& find, const std::string& with, int start = 1,
                    int count = -1, int compare = vbBinaryCompare);
// Split("", ...) gives no elements; an empty delimiter gives the whole text as one element.
std::vector<std::string> Split(const std::string& s, const std::string& delimiter = " ", int limit = -1,
                               int compare = vbBinaryCompare);
std::string Join(const std::vector<std::string>& parts, const std::string& delimiter = " ");
inline bool StartsWith(std::string_view text, std::string_view start) { return text.starts_with(start); }
inline bool EndsWith(std::string_view text, std::string_view end) { return text.ends_with(end); }
// The run time's text of a Boolean, for log lines.
inline const char* TrueFalse(bool value) { return value ? "True" : "False"; }
inline bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

std::string Trim(const std::string& s);  // blanks only, as VB
std::string LTrim(const std::string& s);
std::string RTrim(const std::string& s);
std::string TrimBlanksAndTabs(const std::string& s);  // file formats that allow both around their fields
std::string UCase(const std::string& s);
std::string LCase(const std::string& s);
std::string Chr(int code);  // 0..255, else raises 5
int Asc(const std::string& s);  // the first byte, 0..255; "" raises 5
std::string Space(int n);
std::string String(int n, char ch);
std::string String(int n, const std::string& first);  // the first character of the text, n times
// -1, 0, 1.
int StrComp(const std::string& a, const std::string& b, int compare = vbBinaryCompare);
inline bool EqualsText(const std::string& a, const std::string& b) { return StrComp(a, b, vbTextCompare) == 0; }
std::string StrReverse(const std::string& s);
// VB's Like is not used; the program's patterns are explicit.

// Format for the patterns the program uses: numbers ("0", "00", "0.0", "0.00", "#", "#,##0", "#0.0") and dates and
// times ("h:mm:ss", "hh:mm:ss", "hh:nn:ss", "yyyy-mm-dd", "dd/mm/yyyy", "mm/dd/yyyy", "Short Date", "Long Time").
// Number patterns may also hold literal text, "%", a thousands-scaling "," and up to three ";" sections; numbers
// round half away from zero on their 15 significant digits, and a value that rounds to zero shows no "-".
// Named forms: "General Number", "Fixed", "Standard", "Percent", "Yes/No", "True/False", "On/Off";
// "General Date" (as CStr writes a date), "Long Date", "Medium Date", "Medium Time", "Short Time".
// United States conventions whatever the locale: "M/d/yyyy", "h:mm:ss AM/PM", English names.
std::string Format(double value, const std::string& pattern);
struct DateTime;
std::string Format(const DateTime& value, const std::string& pattern);

} // namespace vb
