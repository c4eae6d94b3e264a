#pragma once
// An open document file: the handle that the Load, Save, Dump and Compare members of documents, stores and
// attributes receive. Reading works on the whole file held in memory, byte by byte, so the old attribute
// records (texts that run over several lines) can be read the way they were written. Writing collects the
// text and puts it on disk only at Close, through a temporary file and a rename, so a failed save never
// leaves a truncated file behind.
//
// Record lines: fields separated by commas, CR LF at the end of the record; texts between double quotes
// (written as they are), numbers with "." whatever the locale, flags "#TRUE#"/"#FALSE#", an empty value as
// nothing. Bytes are kept as they are: a text is 8-bit and never passes through any character conversion.

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/runtime/Variant.h"

class CRecordFile {
public:
    enum class Mode { Input, Output };

    // An in-memory file: Input reads the given bytes, Output starts empty (Text() then gives what was written).
    explicit CRecordFile(Mode mode = Mode::Output, std::string contents = {});
    ~CRecordFile() = default;
    CRecordFile(const CRecordFile&) = delete;
    CRecordFile& operator=(const CRecordFile&) = delete;
    CRecordFile(CRecordFile&&) = default;
    CRecordFile& operator=(CRecordFile&&) = default;

    // No record line of a document file comes near this; a longer one is refused before it is read into
    // memory.
    static constexpr std::size_t kMaxLineLength = 1024 * 1024;

    // Opens a file on disk for reading (the whole file is read at once). A missing file raises 53, one that
    // cannot be read 75, one with a line longer than kMaxLineLength 75 with that line's number in the
    // description; the reading stops at that line.
    static CRecordFile OpenInput(const std::filesystem::path& path);
    // Opens a file on disk for writing; nothing reaches the disk before Close.
    static CRecordFile OpenOutput(const std::filesystem::path& path);

    // An output file bound to a path is written to disk here (a failure raises 75 and the old file stays whole).
    // A second Close does nothing.
    void Close();

    Mode FileMode() const { return mMode; }
    const std::filesystem::path& Path() const { return mPath; }
    // Everything the file holds: for input the bytes read from disk, for output what was written so far.
    const std::string& Text() const { return mText; }

    // --- reading ---
    bool EndOfFile() const { return mPos >= mText.size(); }
    // The line (1 for the first) on which the reading position stands.
    std::int32_t LineNumber() const { return mLine; }
    // The line on which the last field read began (1 before any): a field that ends its line has moved the
    // reading position to the next one, so this is the line that file-error messages quote.
    std::int32_t FieldLineNumber() const { return mFieldLine; }
    // True at the start of the file and right after a line end (the last field read ended its line).
    bool AtLineStart() const;

    // A place in the file to come back to: the comparison of files looks ahead for a record and returns.
    struct Place {
        std::size_t Offset = 0;
        std::int32_t Line = 1;
    };
    Place Position() const { return {mPos, mLine}; }
    void SetPosition(const Place& place);

    // Reads one field (blanks before it skipped; the comma or line end after it consumed): a quoted text as
    // text, "#TRUE#"/"#FALSE#" as flags, "#NULL#" as Null, "#yyyy-mm-dd hh:mm:ss#" as a date, a decimal number
    // as a number (Integer or Long when whole and in range, else Double), nothing as Empty, anything else as
    // text. Reading at the end of the file raises 62.
    vb::Variant InputField();
    // Reads one field as a text variable receives it: the text inside the quotes, or an unquoted field's
    // characters as they stand.
    std::string InputText();
    // Reads fields until one is not empty or the file ends (empty lines between records); "" at the end.
    std::string InputTag();

    // The first thing found wrong while reading, kept with its line (0: none yet). Readers that go on past
    // what they cannot read, as the record readers do, note it here, so that whoever opened the file can
    // refuse a file that was not read whole and say why. Later notes are dropped.
    void NoteProblem(const std::string& what) { NoteProblem(what, mFieldLine); }
    void NoteProblem(const std::string& what, std::int32_t line);
    const std::string& Problem() const { return mProblem; }
    std::int32_t ProblemLine() const { return mProblemLine; }

    // One byte of the file; false at the end of the file.
    bool ReadByte(unsigned char& byte);
    // The byte at the reading position, without moving; false at the end of the file.
    bool PeekByte(unsigned char& byte) const;

    // --- writing (Output only; writing to an input file raises 54) ---
    // Writes one field; then a comma when more fields of the record follow, else CR LF. Texts are quoted and
    // not escaped. An object cannot be written (13).
    void WriteField(const vb::Variant& value, bool moreFollows);
    // Writes the text and CR LF, as it stands (readable dump lines, not records).
    void PrintLine(const std::string& text);

private:
    struct RawField {
        std::string Text;
        bool Quoted = false;
    };
    RawField ReadRawField();
    void SkipBlanks();
    void SkipLineEnd();
    void Advance();
    void CheckWritable() const;

    Mode mMode;
    std::filesystem::path mPath;
    std::string mText;
    std::size_t mPos = 0;
    std::int32_t mLine = 1;
    std::int32_t mFieldLine = 1;
    bool mClosed = false;
    std::string mProblem;
    std::int32_t mProblemLine = 0;
};
