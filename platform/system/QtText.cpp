#include "platform/system/QtText.h"

#include "platform/runtime/Text1252.h"

namespace platform {

QString ToQString(const std::string& text) {
    QString result;
    result.reserve(static_cast<qsizetype>(text.size()));
    // Every 1252 character lies in the basic plane: one UTF-16 unit each.
    for (unsigned char c : text) result.append(QChar(static_cast<char16_t>(vb::CodePointOf1252(c))));
    return result;
}

std::string FromQString(const QString& text) {
    std::string result;
    result.reserve(static_cast<std::size_t>(text.size()));
    // toUcs4 joins surrogate pairs, so a character outside the basic plane becomes one "?", not two.
    for (char32_t cp : text.toUcs4()) result += static_cast<char>(vb::ByteOf1252(cp));
    return result;
}

} // namespace platform
