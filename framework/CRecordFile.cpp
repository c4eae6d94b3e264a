/*
 * Reads and writes records of comma-separated fields, with the whole text held in memory. Opening
 * for input loads the file up front, and the read methods then move one position through the text,
 * with the line number kept in step by Advance. Output gathers in the same text member and reaches
 * the disk only in Close. InputField turns the field forms that WriteField produces back into
 * typed values.
 */
#include "framework/CRecordFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>

#include "platform/runtime/Strings.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Files.h"

namespace {

constexpr int errBadFileMode = 54;
constexpr int errInputPastEnd = 62;
constexpr int errPathFileAccess = 75;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// A decimal number as the record writer produces it: sign, digits with an optional "." part, optional
// exponent. Nothing else (no blanks, no "&H"), so a text that merely starts with digits stays a text.
bool IsDecimalNumber(const std::string& s, bool& whole) {
    std::size_t i = 0, n = s.size();
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < n && vb::IsAsciiDigit(s[i])) ++i, ++digits;
    whole = true;
    if (i < n && s[i] == '.') {
        whole = false;
        ++i;
        while (i < n && vb::IsAsciiDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        whole = false;
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < n && vb::IsAsciiDigit(s[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == n;
}

// Picks the narrowest type that holds the value: "42" becomes a 16-bit integer, "40000" a 32-bit
// one, "3000000000" a double. A point or an exponent always gives a double, so "1.0" does not come
// back as an integer. A number that a double cannot hold, such as "1e999", stays text.
vb::Variant NumberFromText(const std::string& text) {
    bool whole = false;
    if (!IsDecimalNumber(text, whole)) return vb::Variant(text);
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // std::from_chars accepts a leading minus but not a leading plus. The check above guarantees
    // at least one digit, so there is a first character to look at.
    if (*first == '+') ++first;
    if (whole) {
        long long ll = 0;
        auto [p, ec] = std::from_chars(first, last, ll);
        if (ec == std::errc() && p == last) {
            if (ll >= std::numeric_limits<std::int16_t>::min() && ll <= std::numeric_limits<std::int16_t>::max())
                return vb::Variant(static_cast<std::int16_t>(ll));
            if (ll >= std::numeric_limits<std::int32_t>::min() && ll <= std::numeric_limits<std::int32_t>::max())
                return vb::Variant(static_cast<std::int32_t>(ll));
        }
    }
    double d = 0;
    auto [p, ec] = std::from_chars(first, last, d);
    if (ec != std::errc() || p != last) return vb::Variant(text);
    return vb::Variant(d);
}

// "#yyyy-mm-dd hh:mm:ss#", "#yyyy-mm-dd#" or "#hh:mm:ss#", the forms the writer gives a date.
bool ParseDate(const std::string& s, vb::DateValue& out) {
    // The length test also rejects "#" and "##", which would otherwise pass as an opening and
    // closing mark with nothing between them.
    if (s.size() < 3 || s.front() != '#' || s.back() != '#') return false;
    std::string inner = s.substr(1, s.size() - 2);
    vb::DateTime dt;
    int consumed = 0;
    // The %n count must equal the full length, since sscanf by itself would accept a date followed
    // by other text.
    if (std::sscanf(inner.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &dt.Year, &dt.Month, &dt.Day, &dt.Hour, &dt.Minute,
                    &dt.Second, &consumed) == 6 &&
        consumed == static_cast<int>(inner.size())) {
    } else if (std::sscanf(inner.c_str(), "%4d-%2d-%2d%n", &dt.Year, &dt.Month, &dt.Day, &consumed) == 3 &&
               consumed == static_cast<int>(inner.size())) {
        dt.Hour = dt.Minute = dt.Second = 0;
    } else if (std::sscanf(inner.c_str(), "%2d:%2d:%2d%n", &dt.Hour, &dt.Minute, &dt.Second, &consumed) == 3 &&
               consumed == static_cast<int>(inner.size())) {
        // 30 December 1899 is day zero of the OLE date scale, so a time alone becomes a pure
        // fraction of a day: "#06:00:00#" gives 0.25.
        dt.Year = 1899, dt.Month = 12, dt.Day = 30;
    } else {
        return false;
    }
    if (dt.Month < 1 || dt.Month > 12 || dt.Day < 1 || dt.Day > 31 || dt.Hour > 23 || dt.Minute > 59 ||
        dt.Second > 59)
        return false;
    out.OADate = vb::ToOADate(dt);
    return true;
}

std::string DateText(vb::DateValue value) {
    vb::DateTime dt = vb::FromOADate(value.OADate);
    char buf[32];
    // Day zero at midnight has neither a date nor a time part to show; it takes the date form and
    // is written "#1899-12-30#".
    bool noTime = dt.Hour == 0 && dt.Minute == 0 && dt.Second == 0;
    bool noDate = dt.Year == 1899 && dt.Month == 12 && dt.Day == 30;
    if (noDate && !noTime)
        std::snprintf(buf, sizeof buf, "#%02d:%02d:%02d#", dt.Hour, dt.Minute, dt.Second);
    else if (noTime)
        std::snprintf(buf, sizeof buf, "#%04d-%02d-%02d#", dt.Year, dt.Month, dt.Day);
    else
        std::snprintf(buf, sizeof buf, "#%04d-%02d-%02d %02d:%02d:%02d#", dt.Year, dt.Month, dt.Day, dt.Hour,
                      dt.Minute, dt.Second);
    return buf;
}

} // namespace

CRecordFile::CRecordFile(Mode mode, std::string contents) : mMode(mode), mText(std::move(contents)) {}

CRecordFile CRecordFile::OpenInput(const std::filesystem::path& path) {
    if (!platform::FileExists(path)) vb::Raise(vb::errFileNotFound, "CRecordFile");
    CRecordFile file(Mode::Input);
    std::string error;
    // The length of the line being read so far and its number, across the pieces the file comes in.
    std::size_t run = 0;
    std::int32_t line = 1;
    // Kept outside the callback, so a CR at the end of one piece and the LF at the start of the
    // next still count as one line end.
    bool afterCR = false;
    bool tooLong = false;
    bool read = platform::ReadFileInPieces(
        path,
        [&](std::string_view piece) {
            for (char c : piece) {
                if (c == '\r' || c == '\n') {
                    // CR LF ends one line: the LF of the pair starts no new one.
                    if (c == '\r' || !afterCR) ++line;
                    afterCR = c == '\r';
                    run = 0;
                    continue;
                }
                afterCR = false;
                // The length is checked before the piece is appended, and returning false ends the
                // reading. The flag is tested ahead of the general read result, so the error names
                // the line that is too long.
                if (++run > kMaxLineLength) {
                    tooLong = true;
                    return false;
                }
            }
            file.mText.append(piece);
            return true;
        },
        &error);
    if (tooLong)
        throw vb::VBError(errPathFileAccess,
                          "Line " + std::to_string(line) + " is longer than " +
                              std::to_string(kMaxLineLength) + " bytes",
                          "CRecordFile");
    if (!read) throw vb::VBError(errPathFileAccess, "Path/File access error: " + error, "CRecordFile");
    file.mPath = path;
    return file;
}

CRecordFile CRecordFile::OpenOutput(const std::filesystem::path& path) {
    CRecordFile file(Mode::Output);
    file.mPath = path;
    return file;
}

void CRecordFile::Close() {
    if (mClosed) return;
    // Set before the write, so a second call does nothing, even after a write that threw.
    mClosed = true;
    // Text without a path stays in memory, and a file opened for input has nothing to write.
    if (mMode != Mode::Output || mPath.empty()) return;
    std::string error;
    if (!platform::AtomicWriteFile(mPath, mText, &error))
        throw vb::VBError(errPathFileAccess, "Path/File access error: " + error, "CRecordFile");
}

// --- reading ---

void CRecordFile::Advance() {
    char c = mText[mPos++];
    if (c == '\n' || (c == '\r' && (mPos >= mText.size() || mText[mPos] != '\n'))) ++mLine;
}

void CRecordFile::SkipBlanks() {
    while (!EndOfFile() && IsBlank(mText[mPos])) Advance();
}

void CRecordFile::SkipLineEnd() {
    if (EndOfFile()) return;
    if (mText[mPos] == '\r') {
        Advance();
        if (!EndOfFile() && mText[mPos] == '\n') Advance();
    } else if (mText[mPos] == '\n') {
        Advance();
    }
}

CRecordFile::RawField CRecordFile::ReadRawField() {
    // For the text "a," the first read stops at offset 2. The second sees the comma behind it,
    // returns an empty field and moves to offset 3. There the size test makes this false, so the
    // third read raises.
    bool afterComma = mPos > 0 && mPos <= mText.size() && mText[mPos - 1] == ',';
    SkipBlanks();
    // Taken before the field is scanned, because a quoted text may span lines and the line end
    // after the field moves mLine on.
    mFieldLine = mLine;
    RawField field;
    if (EndOfFile()) {
        // "a," at the very end still holds an empty last field; anything more is past the end.
        if (afterComma) {
            ++mPos;  // past the end: the next read raises
            return field;
        }
        throw vb::VBError(errInputPastEnd, "Input past end of file", "CRecordFile");
    }
    // Commas, blanks and line ends inside the quotes belong to the text, and whatever stands
    // between the closing quote and the next separator is dropped. An unquoted field loses its
    // surrounding blanks.
    if (mText[mPos] == '"') {
        field.Quoted = true;
        Advance();
        std::size_t start = mPos;
        while (!EndOfFile() && mText[mPos] != '"') Advance();
        field.Text.assign(mText, start, mPos - start);
        if (EndOfFile())
            NoteProblem("a text that begins with a double quote is not closed");
        else
            Advance();
        while (!EndOfFile() && mText[mPos] != ',' && !IsLineEnd(mText[mPos])) Advance();
    } else {
        std::size_t start = mPos;
        while (!EndOfFile() && mText[mPos] != ',' && !IsLineEnd(mText[mPos])) Advance();
        std::size_t end = mPos;
        while (end > start && IsBlank(mText[end - 1])) --end;
        field.Text.assign(mText, start, end - start);
    }
    // Just one separator is consumed, so "a,,b" gives an empty middle field and a blank line reads
    // as one empty field.
    if (!EndOfFile()) {
        if (mText[mPos] == ',')
            Advance();
        else
            SkipLineEnd();
    }
    return field;
}

vb::Variant CRecordFile::InputField() {
    RawField field = ReadRawField();
    // Tested first, so that quoted text such as "12" or "#TRUE#" stays a string and is not
    // converted.
    if (field.Quoted) return vb::Variant(std::move(field.Text));
    const std::string& t = field.Text;
    if (t.empty()) return vb::Variant();
    if (t == "#TRUE#") return vb::Variant(true);
    if (t == "#FALSE#") return vb::Variant(false);
    if (t == "#NULL#") return vb::Variant(vb::Null);
    if (t.front() == '#') {
        vb::DateValue date;
        if (ParseDate(t, date)) return vb::Variant(date);
        return vb::Variant(std::move(field.Text));
    }
    return NumberFromText(t);
}

std::string CRecordFile::InputText() { return ReadRawField().Text; }

// Passes over empty fields, blank lines included. An empty result means the text ran out.
std::string CRecordFile::InputTag() {
    std::string tag;
    while (tag.empty() && !EndOfFile()) tag = InputText();
    return tag;
}

void CRecordFile::NoteProblem(const std::string& what, std::int32_t line) {
    // The first problem noted is the one kept, together with its line.
    if (!mProblem.empty()) return;
    mProblem = what;
    mProblemLine = line;
}

bool CRecordFile::AtLineStart() const {
    if (mPos == 0) return true;
    // One past the end is where an empty last field leaves the position, which follows a comma and
    // not a line end.
    if (mPos > mText.size()) return false;
    return IsLineEnd(mText[mPos - 1]);
}

void CRecordFile::SetPosition(const Place& place) {
    // The limit is one more than the size, so that the position after an empty last field can be
    // restored. The line is taken as given and must belong to the offset.
    mPos = std::min(place.Offset, mText.size() + 1);
    mLine = place.Line;
}

bool CRecordFile::ReadByte(unsigned char& byte) {
    if (EndOfFile()) return false;
    byte = static_cast<unsigned char>(mText[mPos]);
    Advance();
    return true;
}

bool CRecordFile::PeekByte(unsigned char& byte) const {
    if (EndOfFile()) return false;
    byte = static_cast<unsigned char>(mText[mPos]);
    return true;
}

// --- writing ---

void CRecordFile::CheckWritable() const {
    if (mMode != Mode::Output) throw vb::VBError(errBadFileMode, "Bad file mode", "CRecordFile");
}

// Each value is followed by a comma or, for the last of a record, CR LF. Integer 5, Empty and the
// string x come out as 5,,"x". Empty writes nothing between its separators, and InputField reads
// that back as Empty.
void CRecordFile::WriteField(const vb::Variant& value, bool moreFollows) {
    CheckWritable();
    switch (value.Type()) {
    case vb::VarType::Empty:
        break;
    case vb::VarType::Null:
        mText += "#NULL#";
        break;
    case vb::VarType::Boolean:
        mText += value.GetBoolean() ? "#TRUE#" : "#FALSE#";
        break;
    case vb::VarType::String:
        mText += '"';
        mText += value.GetString();
        mText += '"';
        break;
    case vb::VarType::Date:
        mText += DateText(value.GetDate());
        break;
    // Raised before anything is added for this value; fields already written for the record stay
    // in the text.
    case vb::VarType::Object:
        vb::Raise(vb::errTypeMismatch, "CRecordFile");
    default:
        mText += vb::CStr(value);
        break;
    }
    mText += moreFollows ? "," : "\r\n";
}

void CRecordFile::PrintLine(const std::string& text) {
    CheckWritable();
    mText += text;
    mText += "\r\n";
}
