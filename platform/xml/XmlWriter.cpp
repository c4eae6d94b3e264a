/*
 * Turns a libxml2 tree into text in one chosen encoding. WriteNode recurses through the tree, and
 * names, content and values all pass through Append, which escapes them and asks Encode for the
 * bytes. Alongside runs mScope, a stack of the namespace declarations open at the current point;
 * Declare consults it to write only those still needed. Both public entry points reset it, so a
 * writer can be used again.
 */
#include "platform/xml/XmlWriter.h"

#include <libxml/xmlstring.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/runtime/Text1252.h"
#include "platform/xml/XmlText.h"
#include "platform/xml/XmlTree.h"

namespace platform::detail {

namespace {

constexpr const char* kXmlWriterSource = "XmlDocument";

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The value of a pseudo-attribute of a declaration ("encoding" in `version="1.0" encoding="x"`).
std::string PseudoAttribute(const std::string& data, const std::string& name) {
    std::size_t at = 0;
    // Tries each occurrence of the name until one is followed by "=" and a quoted value, with
    // blanks allowed around the "=". From encoding = 'x' it returns x; a missing closing quote
    // counts as no match.
    while ((at = data.find(name, at)) != std::string::npos) {
        std::size_t i = at + name.size();
        while (i < data.size() && std::isspace(static_cast<unsigned char>(data[i]))) ++i;
        if (i < data.size() && data[i] == '=') {
            ++i;
            while (i < data.size() && std::isspace(static_cast<unsigned char>(data[i]))) ++i;
            if (i < data.size() && (data[i] == '"' || data[i] == '\'')) {
                const std::size_t end = data.find(data[i], i + 1);
                if (end != std::string::npos) return data.substr(i + 1, end - i - 1);
            }
        }
        at += name.size();
    }
    return {};
}

} // namespace

// The name is lowered first, so "UTF-8" and "utf-8" are the same.
XmlOutputEncoding XmlWriter::EncodingOfDeclaration(const std::string& dataUtf8) {
    const std::string name = Lower(PseudoAttribute(dataUtf8, "encoding"));
    if (name.empty() || name == "utf-8" || name == "utf8") return XmlOutputEncoding::Utf8;
    if (name == "windows-1252" || name == "cp1252" || name == "x-cp1252") return XmlOutputEncoding::Windows1252;
    if (name == "iso-8859-1" || name == "iso_8859-1" || name == "iso8859-1" || name == "latin1" || name == "l1")
        return XmlOutputEncoding::Latin1;
    if (name == "us-ascii" || name == "ascii") return XmlOutputEncoding::Ascii;
    RaiseInvalid("A document cannot be saved in the encoding \"" + vb::Cp1252FromUtf8(name) + "\".", kXmlWriterSource);
}

// The XML declaration is written as it stands and does not select the encoding: the caller must
// construct the writer with the one the declaration names, or the two will disagree.
std::string XmlWriter::Document(xmlDocPtr doc, bool withDeclaration) {
    std::string out;
    mScope.clear();
    for (xmlNodePtr child = doc->children; child; child = child->next) {
        if (!withDeclaration && IsDeclaration(child)) continue;
        WriteNode(out, child);
        out += "\r\n";
    }
    return out;
}

std::string XmlWriter::Node(xmlNodePtr node) {
    std::string out;
    // An error raised inside an element skips the resize at that element's end, so entries may
    // remain from an earlier call.
    mScope.clear();
    if (node->type == XML_DOCUMENT_NODE) return Document(reinterpret_cast<xmlDocPtr>(node));
    WriteNode(out, node);
    return out;
}

void XmlWriter::WriteNode(std::string& out, xmlNodePtr node) {
    switch (node->type) {
    case XML_ELEMENT_NODE:
        WriteElement(out, node);
        break;
    case XML_TEXT_NODE:
        // Layout must come out byte for byte; in a value a carriage return would be read back as a
        // line feed, so it goes out as a reference there.
        Append(out, node->content, Part::Text, IsXmlWhitespace(node->content));
        break;
    case XML_CDATA_SECTION_NODE:
        out += "<![CDATA[";
        Append(out, node->content, Part::Markup);
        out += "]]>";
        break;
    case XML_COMMENT_NODE:
        out += "<!--";
        Append(out, node->content, Part::Markup);
        out += "-->";
        break;
    case XML_PI_NODE:
        out += "<?";
        Append(out, node->name, Part::Markup);
        // Without data there is no blank after the target: <?target?>.
        if (node->content && *node->content) {
            out += ' ';
            Append(out, node->content, Part::Markup);
        }
        out += "?>";
        break;
    // Written back by name, not expanded, so the reference survives a save.
    case XML_ENTITY_REF_NODE:
        out += '&';
        Append(out, node->name, Part::Markup);
        out += ';';
        break;
    // libxml2 serialises the DTD itself, as UTF-8; passing the result through Append brings it
    // into the output encoding. If the dump fails, nothing is written for the DTD.
    case XML_DTD_NODE: {
        std::unique_ptr<xmlBuffer, void (*)(xmlBufferPtr)> buffer(xmlBufferCreate(), xmlBufferFree);
        if (buffer && xmlNodeDump(buffer.get(), node->doc, node, 0, 0) >= 0)
            Append(out, xmlBufferContent(buffer.get()), Part::Markup);
        break;
    }
    case XML_ATTRIBUTE_NODE:  // on its own only: an element writes its attributes itself
        WriteAttribute(out, node);
        break;
    default:
        break;  // no other kind of node stands in a document's tree
    }
}

// All namespace declarations come before the ordinary attributes: first the element's own, then
// whatever its name and its prefixed attributes still lack. For an element p:a in urn:x with no
// declaration of its own, Declare adds xmlns:p="urn:x"; a child using the same prefix and URI then
// adds nothing.
void XmlWriter::WriteElement(std::string& out, xmlNodePtr element) {
    const std::size_t scopeMark = mScope.size();
    const std::string name = NodeNameUtf8(element);
    out += '<';
    Append(out, BAD_CAST name.c_str(), Part::Markup);
    for (xmlNsPtr def = element->nsDef; def; def = def->next) {
        out += def->prefix ? " xmlns:" + Utf8(def->prefix) : std::string(" xmlns");
        out += "=\"";
        Append(out, def->href, Part::Attribute);
        out += '"';
        mScope.emplace_back(Utf8(def->prefix), Utf8(def->href));
    }
    // Called even when ns is nullptr: an element in no namespace needs xmlns="" if an ancestor has
    // set a default.
    Declare(out, element, element->ns);
    // An attribute without a prefix is in no namespace whatever the default is, so it needs no
    // declaration.
    for (xmlAttrPtr attr = element->properties; attr; attr = attr->next)
        if (attr->ns && attr->ns->prefix) Declare(out, element, attr->ns);
    for (xmlAttrPtr attr = element->properties; attr; attr = attr->next) {
        out += ' ';
        WriteAttribute(out, reinterpret_cast<xmlNodePtr>(attr));
    }
    if (!element->children) {
        out += "/>";
    } else {
        out += '>';
        for (xmlNodePtr child = element->children; child; child = child->next) WriteNode(out, child);
        out += "</";
        Append(out, BAD_CAST name.c_str(), Part::Markup);
        out += '>';
    }
    // Drops what this element declared, so that a following sibling declares again what it needs.
    mScope.resize(scopeMark);
}

void XmlWriter::WriteAttribute(std::string& out, xmlNodePtr attr) {
    const std::string name = NodeNameUtf8(attr);
    Append(out, BAD_CAST name.c_str(), Part::Markup);
    out += "=\"";
    // Joins the attribute's child nodes into one newly allocated string, with entity references
    // replaced by their text; it has to be freed here.
    xmlChar* value = xmlNodeGetContent(attr);
    Append(out, value, Part::Attribute);
    xmlFree(value);
    out += '"';
}

void XmlWriter::Declare(std::string& out, xmlNodePtr element, xmlNsPtr ns) {
    const std::string prefix = ns ? Utf8(ns->prefix) : "";
    const std::string href = ns ? Utf8(ns->href) : "";
    // This prefix is bound by the XML standard itself and needs no declaration.
    if (prefix == "xml") return;
    // A declaration the element carries itself wins over what its node was made with.
    for (xmlNsPtr def = element->nsDef; def; def = def->next)
        if (Utf8(def->prefix) == prefix) return;
    // Searched from the back, so the innermost declaration of a prefix hides outer ones.
    const auto inScope = std::find_if(mScope.rbegin(), mScope.rend(),
                                      [&](const auto& entry) { return entry.first == prefix; });
    const std::string current = inScope != mScope.rend() ? inScope->second : "";
    if (current == href) return;  // also: no namespace wanted and no default in scope
    out += prefix.empty() ? std::string(" xmlns") : " xmlns:" + prefix;
    out += "=\"";
    Append(out, BAD_CAST href.c_str(), Part::Attribute);
    out += '"';
    // Recorded at once, so a second attribute with the same prefix and URI on this element does
    // not repeat the declaration.
    mScope.emplace_back(prefix, href);
}

// Text and attribute values can carry any character, since one the encoding lacks becomes a
// numeric reference. Names and other markup have no such way out: there it becomes "?" in
// ProgramText and raises an error in the file encodings. With Latin1, a euro sign in text comes
// out as &#8364;, while in an element name it stops the save.
void XmlWriter::Append(std::string& out, const xmlChar* text, Part part, bool keepCarriageReturns) {
    if (!text) return;
    const xmlChar* p = text;
    while (*p) {
        // Goes in as the most bytes a character may take and comes back as the number it did take.
        int length = 4;
        int codePoint = xmlGetUTF8Char(p, &length);
        if (codePoint < 0 || length <= 0) {  // libxml2 holds valid UTF-8; be safe all the same
            codePoint = 0xFFFD;
            length = 1;
        }
        const char* escape = nullptr;
        if (part != Part::Markup) {
            switch (codePoint) {
            case '&': escape = "&amp;"; break;
            case '<': escape = "&lt;"; break;
            // Escaped everywhere in text, so that "]]>", which XML forbids there, cannot arise.
            case '>': escape = "&gt;"; break;
            case '"': escape = part == Part::Attribute ? "&quot;" : nullptr; break;
            // An attribute value's tabs and line ends would be read back as blanks.
            case '\t': escape = part == Part::Attribute ? "&#9;" : nullptr; break;
            case '\n': escape = part == Part::Attribute ? "&#10;" : nullptr; break;
            // A whitespace-only text node keeps CR LF as it is, while "a", CR, LF, "b" is written
            // as a&#13; followed by the line feed and b.
            case '\r': escape = part == Part::Attribute || !keepCarriageReturns ? "&#13;" : nullptr; break;
            default: break;
            }
        }
        if (escape) {
            out += escape;
        } else if (!Encode(out, static_cast<unsigned>(codePoint), p, length)) {
            if (part != Part::Markup) {
                out += "&#" + std::to_string(codePoint) + ";";
            } else if (mEncoding == XmlOutputEncoding::ProgramText) {
                out += '?';
            } else {
                RaiseInvalid("The name or markup \"" + vb::Cp1252FromUtf8(Utf8(text)) +
                                 "\" cannot be written in the document's encoding.",
                             kXmlWriterSource);
            }
        }
        p += length;
    }
}

// Returns false, with nothing added to out, when the encoding has no byte for the character;
// Append then chooses the substitute.
bool XmlWriter::Encode(std::string& out, unsigned codePoint, const xmlChar* bytes, int length) const {
    switch (mEncoding) {
    // Copies the source bytes, so this encoding never leads to a numeric reference.
    case XmlOutputEncoding::Utf8:
        out.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
        return true;
    case XmlOutputEncoding::Ascii:
        if (codePoint >= 0x80) return false;
        out += static_cast<char>(codePoint);
        return true;
    // Code points up to 0xFF equal their Latin-1 bytes: U+00E9 is written as E9.
    case XmlOutputEncoding::Latin1:
        if (codePoint > 0xFF) return false;
        out += static_cast<char>(codePoint);
        return true;
    case XmlOutputEncoding::Windows1252: {
        // The five bytes the code page leaves unassigned cannot be read back from a 1252 file.
        if (codePoint >= 0x80 && codePoint <= 0x9F) return false;
        const unsigned char byte = vb::ByteOf1252(codePoint);
        // A "?" for any other character means that the code page lacks it; only a real question
        // mark may pass as one.
        if (byte == '?' && codePoint != '?') return false;
        out += static_cast<char>(byte);
        return true;
    }
    // Unlike Windows1252, does not refuse 0x80 to 0x9F beforehand but lets ByteOf1252 decide, as
    // this text stays inside the program.
    case XmlOutputEncoding::ProgramText: {
        const unsigned char byte = vb::ByteOf1252(codePoint);
        if (byte == '?' && codePoint != '?') return false;
        out += static_cast<char>(byte);
        return true;
    }
    }
    return false;
}

} // namespace platform::detail
