#pragma once
// The program's 8-bit texts (Windows-1252) at the Qt edge. A character with no 1252 byte becomes "?".

#include <QString>
#include <string>

namespace platform {

QString ToQString(const std::string& text);
std::string FromQString(const QString& text);

} // namespace platform
