/*
 * Converts texts in both directions between the program's code page and libxml2, and throws the
 * VBError exceptions that the XML code raises. Texts going into a tree are checked on the way;
 * texts coming out need only a null check and a conversion.
 */
#include "platform/xml/XmlText.h"

#include <libxml/tree.h>

#include "platform/runtime/Text1252.h"
#include "platform/runtime/VBError.h"

namespace platform::detail {

std::string Utf8(const xmlChar* text) { return text ? reinterpret_cast<const char*>(text) : ""; }

std::string FromXml(const xmlChar* text) {
    if (!text) return {};
    return vb::Cp1252FromUtf8(Utf8(text));
}

// Takes ownership of the text, so the caller must not use or free it afterwards.
std::string TakeFromXml(xmlChar* text) {
    std::string result = FromXml(text);
    xmlFree(text);
    return result;
}

std::string ToXmlContent(const std::string& text, const char* source) {
    for (char c : text) {
        // Without the cast, a plain char may be signed, and a letter such as 0xE9 would be
        // negative and count as a control character.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r')
            RaiseInvalid("The text holds the character code " + std::to_string(byte) +
                             ", which an XML document cannot hold.",
                         source);
    }
    return vb::Utf8From1252(text);
}

std::string ToXmlName(const std::string& name, const char* source) {
    std::string utf8 = vb::Utf8From1252(name);
    // The 0 forbids blanks around the name; a result other than 0 means the name is not valid.
    if (utf8.empty() || xmlValidateQName(BAD_CAST utf8.c_str(), 0) != 0)
        RaiseInvalid("\"" + name + "\" is not a valid XML name.", source);
    return utf8;
}

bool IsXmlWhitespace(const xmlChar* text) {
    if (!text) return true;
    for (; *text; ++text)
        if (*text != ' ' && *text != '\t' && *text != '\r' && *text != '\n') return false;
    return true;
}

void RaiseInvalid(const std::string& description, const char* source) {
    throw vb::VBError(vb::errInvalidCall, description, source);
}

void RaiseOutOfMemory(const char* source) {
    throw vb::VBError(vb::errOutOfMemory, vb::StandardErrorText(vb::errOutOfMemory), source);
}

void RaiseNothing(const char* source) {
    throw vb::VBError(91, vb::StandardErrorText(91), source);
}

} // namespace platform::detail
