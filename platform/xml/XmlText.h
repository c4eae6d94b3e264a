#pragma once
// Internal: the edge between the program's 8-bit Windows-1252 texts and libxml2's UTF-8.

#include <libxml/xmlstring.h>

#include <string>

namespace platform::detail {

// A libxml2 text as it is (UTF-8); nullptr gives "".
std::string Utf8(const xmlChar* text);

// A libxml2 text in the program's code page; characters it lacks become "?". nullptr gives "".
std::string FromXml(const xmlChar* text);
// Same for a text that libxml2 allocated; frees it.
std::string TakeFromXml(xmlChar* text);

// A text for a node's content or an attribute's value. Raises error 5 for a character that no XML
// document can carry (the control characters other than tab, line feed and carriage return), so that a
// document never saves into a file that cannot be read again.
std::string ToXmlContent(const std::string& text, const char* source);

// A qualified name ("name" or "prefix:name"); raises error 5 when it is no valid XML name.
std::string ToXmlName(const std::string& name, const char* source);

// Space, tab, carriage return and line feed only (an empty text counts too).
bool IsXmlWhitespace(const xmlChar* text);

[[noreturn]] void RaiseInvalid(const std::string& description, const char* source);
[[noreturn]] void RaiseNothing(const char* source);
[[noreturn]] void RaiseOutOfMemory(const char* source);

} // namespace platform::detail
