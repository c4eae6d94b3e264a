#pragma once
// The outcome of the last load, parse or validation of a document. errorCode 0 means success.

#include <cstdint>
#include <string>

namespace platform {

// The code of a load whose file does not exist; every other failure has another non-zero code
// (the parser's or the validator's own number).
inline constexpr std::int32_t kXmlFileNotFound = static_cast<std::int32_t>(0x800C0006u);

struct XmlParseError {
    std::int32_t errorCode = 0;
    std::int32_t line = 0;     // 1-based; 0 when the failure has no place in a text
    std::int32_t linepos = 0;  // 1-based character position in the line; 0 when unknown
    std::string reason;        // the library's reason text, in the program's 8-bit code page
    std::string srcText;       // the text of the line that holds the error, without its line end
};

} // namespace platform
