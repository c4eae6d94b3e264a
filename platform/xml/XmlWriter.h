#pragma once
// Internal: writes a tree as text, node by node as it stands: whitespace text nodes are written as they
// are and nothing is indented or merged. Namespace declarations are written where a node needs one that
// is not yet in scope, so nodes made in a namespace and appended anywhere come out right.

#include <libxml/tree.h>

#include <string>
#include <utility>
#include <vector>

namespace platform::detail {

enum class XmlOutputEncoding {
    Utf8,
    Windows1252,
    Latin1,
    Ascii,
    ProgramText,  // the program's own 8-bit texts: what a 1252 byte holds, as that byte
};

class XmlWriter {
public:
    explicit XmlWriter(XmlOutputEncoding encoding) : mEncoding(encoding) {}

    // Every top-level node followed by CR LF; without the XML declaration when withDeclaration is false.
    std::string Document(xmlDocPtr doc, bool withDeclaration = true);
    // One node with its subtree, with the declarations it needs to stand on its own.
    std::string Node(xmlNodePtr node);

    // The encoding named in the data of an XML declaration; UTF-8 when it names none. Raises error 5
    // for an encoding this writer does not produce.
    static XmlOutputEncoding EncodingOfDeclaration(const std::string& dataUtf8);

private:
    enum class Part { Text, Attribute, Markup };

    void WriteNode(std::string& out, xmlNodePtr node);
    void WriteElement(std::string& out, xmlNodePtr element);
    void WriteAttribute(std::string& out, xmlNodePtr attr);
    void Declare(std::string& out, xmlNodePtr element, xmlNsPtr ns);
    void Append(std::string& out, const xmlChar* text, Part part, bool keepCarriageReturns = false);
    bool Encode(std::string& out, unsigned codePoint, const xmlChar* bytes, int length) const;

    XmlOutputEncoding mEncoding;
    std::vector<std::pair<std::string, std::string>> mScope;  // prefix ("" for the default) and URI
};

} // namespace platform::detail
