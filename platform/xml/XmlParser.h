#pragma once
// Internal: turns bytes into a libxml2 document the way the program's DOM loads them, and checks a tree
// against a schema. Entities stay references, no DTD is loaded and nothing is fetched from outside.

#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <functional>
#include <string>

#include "platform/xml/XmlParseError.h"

namespace platform::detail {

struct XmlParseOptions {
    bool preserveWhiteSpace = false;
    // The bytes are the UTF-8 form of a program text: whatever encoding a declaration names is not theirs.
    bool textInput = false;
    // When set, the schema for a root element's namespace URI (UTF-8), or nullptr when there is none;
    // a document with a schema is checked against it while it is parsed.
    std::function<xmlSchemaPtr(const std::string&)> schemaFor;
};

// A new document, or nullptr with the error filled in.
xmlDocPtr ParseXml(const std::string& bytes, const XmlParseOptions& options, XmlParseError& error);

// Checks a tree; false with the error filled in (the line of the node at fault, no position).
bool ValidateTree(xmlDocPtr doc, xmlSchemaPtr schema, XmlParseError& error);

} // namespace platform::detail
