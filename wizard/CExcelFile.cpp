#include "wizard/CExcelFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <random>

#include "platform/runtime/VBError.h"

namespace {

constexpr std::int16_t kOverflow = 6;
constexpr std::int16_t kBadFile = 52;
constexpr std::int16_t kDiskFull = 61;
constexpr std::int16_t kPermissionDenied = 70;
constexpr std::int16_t kAccessError = 75;

constexpr std::uint16_t kBof = 9, kEof = 10, kFormatCount = 31, kFormat = 30, kInteger = 2, kNumber = 3, kText = 4,
                        kColumnWidth = 36, kFont = 49, kHeader = 20, kFooter = 21, kPassword = 47, kGridLines = 43,
                        kProtect = 18, kDefaultRowHeight = 37, kRowRecord = 8, kPageBreaks = 27;
// Version 2, a worksheet.
constexpr std::uint16_t kBiffVersion = 2, kWorksheet = 16;
// The texts' code page, so that a reader decodes their bytes without being told.
constexpr std::uint16_t kCodePage = 66, kWindows1252 = 1252;

// The number formats in index order; backslashes and quotes are characters of the format strings.
const char* const kFormats[] = {
    "General",
    "0",
    "0.00",
    "#,##0",
    "#,##0.00",
    "#,##0\\ \"$\";\\-#,##0\\ \"$\"",
    "#,##0\\ \"$\";[Red]\\-#,##0\\ \"$\"",
    "#,##0.00\\ \"$\";\\-#,##0.00\\ \"$\"",
    "#,##0.00\\ \"$\";[Red]\\-#,##0.00\\ \"$\"",
    "0%",
    "0.00%",
    "0.00E+00",
    "dd/mm/yy",
    "dd/\\ mmm\\ yy",
    "dd/\\ mmm",
    "mmm\\ yy",
    "h:mm\\ AM/PM",
    "h:mm:ss\\ AM/PM",
    "hh:mm",
    "hh:mm:ss",
    "dd/mm/yy\\ hh:mm",
    "##0.0E+0",
    "mm:ss",
    "@",
};

// The count record has always said 23, one less than the formats that follow; readers take the records.
constexpr std::uint16_t kFormatCountValue = 23;

std::string U16(std::uint16_t value) {
    return std::string{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}
std::string U8(std::uint8_t value) { return std::string(1, static_cast<char>(value)); }
std::string Double(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    std::string out;
    for (int i = 0; i < 8; ++i) out += static_cast<char>((bits >> (8 * i)) & 0xFF);
    return out;
}
bool TextFits(const std::string& text) { return text.size() <= 255; }
std::string TextField(const std::string& text) { return U8(static_cast<std::uint8_t>(text.size())) + text; }
bool RowOrColumnFits(std::int32_t n) { return n >= 1 && n <= 65536; }
bool ByteFits(std::int32_t n) { return n >= 0 && n <= 255; }

std::int16_t FileErrorOf(int err) {
    switch (err) {
    case ENOSPC:
    case EDQUOT: return kDiskFull;
    case EACCES:
    case EPERM:
    case EROFS: return kPermissionDenied;
    default: return kAccessError;
    }
}

std::string RandomSuffix() {
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device source;
    std::string out;
    for (int i = 0; i < 8; ++i) out += kChars[source() % (sizeof kChars - 1)];
    return out;
}

constexpr std::uint16_t kInitialCode[15] = {0xE1F0, 0x1D0F, 0xCC9C, 0x84C0, 0x110C, 0x0E10, 0xF1CE, 0x313E,
                                            0x1872, 0xE139, 0xD40F, 0x84F9, 0x280C, 0xA96A, 0x4EC3};
constexpr std::uint16_t kXorMatrix[105] = {
    0xAEFC, 0x4DD9, 0x9BB2, 0x2745, 0x4E8A, 0x9D14, 0x2A09, 0x7B61, 0xF6C2, 0xFDA5, 0xEB6B, 0xC6F7, 0x9DCF, 0x2BBF,
    0x4563, 0x8AC6, 0x05AD, 0x0B5A, 0x16B4, 0x2D68, 0x5AD0, 0x0375, 0x06EA, 0x0DD4, 0x1BA8, 0x3750, 0x6EA0, 0xDD40,
    0xD849, 0xA0B3, 0x5147, 0xA28E, 0x553D, 0xAA7A, 0x44D5, 0x6F45, 0xDE8A, 0xAD35, 0x4A4B, 0x9496, 0x390D, 0x721A,
    0xEB23, 0xC667, 0x9CEF, 0x29FF, 0x53FE, 0xA7FC, 0x5FD9, 0x47D3, 0x8FA6, 0x0F6D, 0x1EDA, 0x3DB4, 0x7B68, 0xF6D0,
    0xB861, 0x60E3, 0xC1C6, 0x93AD, 0x377B, 0x6EF6, 0xDDEC, 0x45A0, 0x8B40, 0x06A1, 0x0D42, 0x1A84, 0x3508, 0x6A10,
    0xAA51, 0x4483, 0x8906, 0x022D, 0x045A, 0x08B4, 0x1168, 0x76B4, 0xED68, 0xCAF1, 0x85C3, 0x1BA7, 0x374E, 0x6E9C,
    0x3730, 0x6E60, 0xDCC0, 0xA9A1, 0x4363, 0x86C6, 0x1DAD, 0x3331, 0x6662, 0xCCC4, 0x89A9, 0x0373, 0x06E6, 0x0DCC,
    0x1021, 0x2042, 0x4084, 0x8108, 0x1231, 0x2462, 0x48C4};

// The readers take at most 15 characters of a password.
std::string PasswordBytes(const std::string& password) { return password.substr(0, 15); }

}  // namespace

CExcelFile::~CExcelFile() { Discard(); }

void CExcelFile::Discard() {
    if (mFd < 0) return;
    ::close(mFd);
    ::unlink(mTemp.c_str());
    mFd = -1;
}

std::int16_t CExcelFile::CreateFile(const std::string& fileName) {
    Discard();
    mEverOpened = true;
    mPageBreaks.clear();
    mTarget = fileName;
    std::filesystem::path folder = mTarget.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    if (std::filesystem::is_directory(mTarget, ec)) return kAccessError;
    for (int attempt = 0; attempt < 100 && mFd < 0; ++attempt) {
        mTemp = folder / ("." + mTarget.filename().string().substr(0, 120) + ".tmp-" + RandomSuffix());
        mFd = ::open(mTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (mFd < 0 && errno != EEXIST) break;
    }
    if (mFd < 0) return FileErrorOf(errno);
    if (const std::int16_t code = WriteRecord(kBof, U16(kBiffVersion) + U16(kWorksheet))) return code;
    if (const std::int16_t code = WriteRecord(kCodePage, U16(kWindows1252))) return code;
    if (const std::int16_t code = WriteDefaultFormats()) return code;
    return 0;
}

std::int16_t CExcelFile::CloseFile() {
    if (!mEverOpened) return 0;
    if (mFd < 0) return kBadFile;
    if (!mPageBreaks.empty()) {
        std::vector<std::uint16_t> rows = mPageBreaks;
        std::sort(rows.begin(), rows.end());
        std::string body = U16(static_cast<std::uint16_t>(rows.size()));
        for (std::uint16_t row : rows) body += MKI(static_cast<std::int16_t>(row));
        if (const std::int16_t code = WriteRecord(kPageBreaks, body)) return code;
    }
    if (const std::int16_t code = WriteRecord(kEof, {})) return code;
    if (::fsync(mFd) != 0 || ::close(mFd) != 0) {
        const int err = errno;
        mFd = -1;
        ::unlink(mTemp.c_str());
        return FileErrorOf(err);
    }
    mFd = -1;
    if (::rename(mTemp.c_str(), mTarget.c_str()) != 0) {
        const int err = errno;
        ::unlink(mTemp.c_str());
        return FileErrorOf(err);
    }
    return 0;
}

std::int16_t CExcelFile::WriteRecord(std::uint16_t type, const std::string& body) {
    if (mFd < 0) return kBadFile;
    if (body.size() > 0xFFFF) return kOverflow;
    const std::string record = U16(type) + U16(static_cast<std::uint16_t>(body.size())) + body;
    std::size_t done = 0;
    while (done < record.size()) {
        const ssize_t n = ::write(mFd, record.data() + done, record.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return FileErrorOf(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

std::int16_t CExcelFile::TextRecord(std::uint16_t type, const std::string& text) {
    if (!TextFits(text)) return kOverflow;
    return WriteRecord(type, TextField(text));
}

std::int16_t CExcelFile::InsertHorizPageBreak(std::int32_t lrow) {
    if (!RowOrColumnFits(lrow)) return kOverflow;
    mPageBreaks.push_back(static_cast<std::uint16_t>(lrow - 1));
    return 0;
}

std::int16_t CExcelFile::WriteValue(std::int32_t ValueType, std::int32_t CellFontUsed, std::int32_t Alignment,
                                    std::int32_t HiddenLocked, std::int32_t lrow, std::int32_t lcol,
                                    const vb::Variant& Value, std::int32_t CellFormat) {
    if (ValueType < 0 || ValueType > 2) return 0;
    if (!RowOrColumnFits(lrow) || !RowOrColumnFits(lcol)) return kOverflow;
    if (!ByteFits(HiddenLocked) || !ByteFits(Alignment) || !ByteFits(CellFontUsed) || !ByteFits(CellFormat) ||
        !ByteFits(CellFontUsed + CellFormat))
        return kOverflow;
    const std::string head = U16(static_cast<std::uint16_t>(lrow - 1)) + U16(static_cast<std::uint16_t>(lcol - 1)) +
                             U8(static_cast<std::uint8_t>(HiddenLocked)) +
                             U8(static_cast<std::uint8_t>(CellFontUsed + CellFormat)) +
                             U8(static_cast<std::uint8_t>(Alignment));
    try {
        if (ValueType == 0) {
            const std::int16_t value = vb::CInt(Value);
            // The format's integer cell holds 0 to 65535, so a negative value would read back as a large one.
            if (value < 0) return WriteRecord(kNumber, head + Double(value));
            return WriteRecord(kInteger, head + U16(static_cast<std::uint16_t>(value)));
        }
        if (ValueType == 1) return WriteRecord(kNumber, head + Double(vb::CDbl(Value)));
        const std::string text = vb::CStr(Value);
        if (!TextFits(text)) return kOverflow;
        return WriteRecord(kText, head + TextField(text));
    } catch (const vb::VBError& error) {
        return static_cast<std::int16_t>(error.Number);
    }
}

std::int16_t CExcelFile::SetMargin(std::int32_t Margin, double MarginValue) {
    if (Margin < 0 || Margin > 0xFFFF) return kOverflow;
    return WriteRecord(static_cast<std::uint16_t>(Margin), Double(MarginValue));
}

std::int16_t CExcelFile::SetColumnWidth(std::int32_t FirstColumn, std::int32_t LastColumn, std::int32_t WidthValue) {
    if (FirstColumn < 1 || FirstColumn > 255 || LastColumn < 1 || LastColumn > 255) return kOverflow;
    if (WidthValue < 0 || WidthValue > 127) return kOverflow;
    return WriteRecord(kColumnWidth, U8(static_cast<std::uint8_t>(FirstColumn - 1)) +
                                         U8(static_cast<std::uint8_t>(LastColumn - 1)) +
                                         U16(static_cast<std::uint16_t>(WidthValue * 256)));
}

std::int16_t CExcelFile::SetFont(const std::string& FontName, std::int32_t FontHeight, std::int32_t FontFormat) {
    if (FontHeight < 0 || FontHeight > 1638 || !ByteFits(FontFormat) || !TextFits(FontName)) return kOverflow;
    return WriteRecord(kFont, U16(static_cast<std::uint16_t>(FontHeight * 20)) +
                                  U16(static_cast<std::uint16_t>(FontFormat)) + TextField(FontName));
}

std::int16_t CExcelFile::SetHeader(const std::string& HeaderText) { return TextRecord(kHeader, HeaderText); }

std::int16_t CExcelFile::SetFooter(const std::string& FooterText) { return TextRecord(kFooter, FooterText); }

std::uint16_t CExcelFile::PasswordVerifier(const std::string& password) {
    const std::string bytes = PasswordBytes(password);
    std::uint16_t verifier = 0;
    auto take = [&verifier](std::uint8_t byte) {
        const std::uint16_t carried = (verifier & 0x4000) ? 1 : 0;
        verifier = static_cast<std::uint16_t>((((verifier << 1) & 0x7FFF) | carried) ^ byte);
    };
    for (auto it = bytes.rbegin(); it != bytes.rend(); ++it) take(static_cast<std::uint8_t>(*it));
    take(static_cast<std::uint8_t>(bytes.size()));
    return static_cast<std::uint16_t>(verifier ^ 0xCE4B);
}

std::uint16_t CExcelFile::PasswordKey(const std::string& password) {
    const std::string bytes = PasswordBytes(password);
    if (bytes.empty()) return 0;
    std::uint16_t key = kInitialCode[bytes.size() - 1];
    int element = 104;
    for (auto it = bytes.rbegin(); it != bytes.rend(); ++it) {
        std::uint8_t c = static_cast<std::uint8_t>(*it);
        for (int bit = 0; bit < 7; ++bit, --element) {
            if (c & 0x40) key ^= kXorMatrix[element];
            c = static_cast<std::uint8_t>(c << 1);
        }
    }
    return key;
}

std::int16_t CExcelFile::SetFilePassword(const std::string& PasswordText) {
    return WriteRecord(kPassword, U16(PasswordKey(PasswordText)) + U16(PasswordVerifier(PasswordText)));
}

void CExcelFile::SetPrintGridLines(bool on) { WriteRecord(kGridLines, U16(on ? 1 : 0)); }

void CExcelFile::SetProtectSpreadsheet(bool on) { WriteRecord(kProtect, U16(on ? 1 : 0)); }

std::int16_t CExcelFile::WriteDefaultFormats() {
    if (const std::int16_t code = WriteRecord(kFormatCount, U16(kFormatCountValue))) return code;
    for (const char* format : kFormats)
        if (const std::int16_t code = TextRecord(kFormat, format)) return code;
    return 0;
}

std::string CExcelFile::MKI(std::int16_t value) { return U16(static_cast<std::uint16_t>(value)); }

std::int16_t CExcelFile::SetDefaultRowHeight(std::int32_t HeightValue) {
    if (HeightValue < 0 || HeightValue > 1638) return kOverflow;
    return WriteRecord(kDefaultRowHeight, U16(static_cast<std::uint16_t>(HeightValue * 20)));
}

std::int16_t CExcelFile::SetRowHeight(std::int32_t lrow, std::int32_t HeightValue) {
    if (!RowOrColumnFits(lrow) || HeightValue < 0 || HeightValue > 1638) return kOverflow;
    const std::string body = U16(static_cast<std::uint16_t>(lrow - 1)) + U16(0) + U16(256) +
                             U16(static_cast<std::uint16_t>(HeightValue * 20)) + U16(0) + U8(0) + U16(0) + U8(0) +
                             U8(0) + U8(0);
    return WriteRecord(kRowRecord, body);
}
