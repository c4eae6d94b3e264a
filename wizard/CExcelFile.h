#pragma once
// A spreadsheet file in the BIFF2 worksheet format, written record by record as the calls come: the zone
// reports' writer. Every operation answers a result code instead of raising: 0 when done, 6 when a value does
// not fit its field (nothing is written then), or the file error (52 no file open, 61 disk full, 70
// permission denied, 75 path or file access error).
//
// The records go to a temporary file beside the named one, which takes the name only in CloseFile; so a
// failure half-way, or a writer dropped without CloseFile, never leaves a truncated file that looks like a
// report, and an old file of that name stays as it was until the new one is whole.
//
// Texts are written as the program's own Windows-1252 bytes, one per character; a code-page record after
// the beginning of file says so, for readers that would otherwise not know how to decode them.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/runtime/Variant.h"

class CExcelFile {
public:
    CExcelFile() = default;
    ~CExcelFile();
    CExcelFile(const CExcelFile&) = delete;
    CExcelFile& operator=(const CExcelFile&) = delete;

    std::int16_t CreateFile(const std::string& fileName);
    std::int16_t CloseFile();
    std::int16_t InsertHorizPageBreak(std::int32_t lrow);
    // ValueType 0 integer (a negative value goes out as a number cell: BIFF2 integers are unsigned), 1
    // number, 2 text; any other type writes nothing.
    std::int16_t WriteValue(std::int32_t ValueType, std::int32_t CellFontUsed, std::int32_t Alignment,
                            std::int32_t HiddenLocked, std::int32_t lrow, std::int32_t lcol, const vb::Variant& Value,
                            std::int32_t CellFormat = 0);
    // Margin is the record type: 38 left, 39 right, 40 top, 41 bottom; the value in inches.
    std::int16_t SetMargin(std::int32_t Margin, double MarginValue);
    std::int16_t SetColumnWidth(std::int32_t FirstColumn, std::int32_t LastColumn, std::int32_t WidthValue);
    std::int16_t SetFont(const std::string& FontName, std::int32_t FontHeight, std::int32_t FontFormat);
    std::int16_t SetHeader(const std::string& HeaderText);
    std::int16_t SetFooter(const std::string& FooterText);
    // The file-password record of BIFF2 to BIFF5: a key and a verifier derived from the text, never the text.
    std::int16_t SetFilePassword(const std::string& PasswordText);
    void SetPrintGridLines(bool on);
    void SetProtectSpreadsheet(bool on);
    std::int16_t WriteDefaultFormats();
    static std::string MKI(std::int16_t value);
    std::int16_t SetDefaultRowHeight(std::int32_t HeightValue);
    std::int16_t SetRowHeight(std::int32_t lrow, std::int32_t HeightValue);

    // The two values of the password record, as the readers of the format derive them.
    static std::uint16_t PasswordVerifier(const std::string& password);
    static std::uint16_t PasswordKey(const std::string& password);

private:
    std::int16_t WriteRecord(std::uint16_t type, const std::string& body);
    std::int16_t TextRecord(std::uint16_t type, const std::string& text);
    void Discard();

    int mFd = -1;
    bool mEverOpened = false;
    std::filesystem::path mTarget;
    std::filesystem::path mTemp;
    std::vector<std::uint16_t> mPageBreaks;
};
