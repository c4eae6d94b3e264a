#include "devicefamily/DQ57xxValues.h"

#include "devicefamily/IDQ57xx.h"
#include "platform/runtime/VBError.h"

namespace dq57xx {

namespace {

constexpr const char* kSource = "IDQ57xx.SendAttribute";

// Runs one conversion and puts the key into the description of its error.
template <typename Conversion>
auto Converted(const std::string& key, Conversion conversion) -> decltype(conversion()) {
    try {
        return conversion();
    } catch (const vb::VBError& e) {
        throw vb::VBError(e.Number, e.Description + " (" + key + ")", kSource);
    }
}

} // namespace

bool IsNoValue(const vb::Variant& value) {
    return value.IsNull() || value.IsEmpty() || (value.IsString() && value.GetString().empty());
}

std::string TextOf(const vb::Variant& value, const std::string& key) {
    if (value.IsString()) return value.GetString();
    return Converted(key, [&] { return vb::CStr(value); });
}

bool BooleanOf(const vb::Variant& value, const std::string& key) {
    return Converted(key, [&] { return vb::CBool(value); });
}

std::int16_t IntegerOf(const vb::Variant& value, const std::string& key) {
    return Converted(key, [&] { return vb::CInt(value); });
}

std::string Encode(const vb::Variant& value, Encoding encoding, const std::string& key) {
    switch (encoding) {
    case Encoding::Text:
    case Encoding::ValueText:
        return TextOf(value, key);
    case Encoding::Flag:
        return IDQ57xx::BooleanToChar(BooleanOf(value, key));
    case Encoding::FlagNullFalse:
        return IDQ57xx::BooleanToChar(!value.IsNull() && BooleanOf(value, key));
    case Encoding::Coded:
        return SendableCode(IntegerOf(value, key));
    }
    return {};
}

std::string SendableCode(std::int16_t value) {
    std::string code = IDQ57xx::IntegerToChar(value);
    const char c = code[0];
    if (c == '\0' || c == '\n' || c == '\r') code[0] = static_cast<char>(c + 1);
    return code;
}

std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n' || c == '\0') c = ' ';
    return text;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        lines.push_back(std::move(line));
        line.clear();
    }
    lines.push_back(std::move(line));
    return lines;
}

} // namespace dq57xx
