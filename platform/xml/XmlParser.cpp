#include "platform/xml/XmlParser.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/SAX2.h>

#include <climits>
#include <memory>

#include "platform/runtime/Text1252.h"
#include "platform/xml/XmlErrorCapture.h"
#include "platform/xml/XmlText.h"
#include "platform/xml/XmlTree.h"

namespace platform::detail {

namespace {

// No XML_PARSE_NOENT (entities stay references), no XML_PARSE_DTDLOAD or DTDATTR (no external subset
// is read), XML_PARSE_NONET on top of the refusing entity loader.
constexpr int kParseFlags = XML_PARSE_NONET | XML_PARSE_BIG_LINES;

using ParserContext = std::unique_ptr<xmlParserCtxt, void (*)(xmlParserCtxtPtr)>;

bool IsValidUtf8(const std::string& text) {
    return xmlCheckUTF8(reinterpret_cast<const unsigned char*>(text.c_str())) != 0;
}

// The line of the source that holds an error, for showing it to the user.
std::string SourceLine(const std::string& bytes, int line) {
    if (line <= 0) return {};
    std::size_t start = 0;
    for (int i = 1; i < line; ++i) {
        start = bytes.find('\n', start);
        if (start == std::string::npos) return {};
        ++start;
    }
    std::size_t end = bytes.find('\n', start);
    std::string text = bytes.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!text.empty() && text.back() == '\r') text.pop_back();
    return IsValidUtf8(text) ? vb::Cp1252FromUtf8(text) : text;
}

void Fill(XmlParseError& error, const XmlErrorCapture& capture, const std::string& bytes) {
    if (capture.HasError()) {
        error.errorCode = capture.First().code;
        error.line = capture.First().line;
        error.linepos = capture.First().column;
        error.reason = vb::Cp1252FromUtf8(capture.First().message);
    } else {
        error.errorCode = XML_ERR_INTERNAL_ERROR;
        error.reason = "The document could not be read.";
    }
    error.srcText = SourceLine(bytes, error.line);
}

// Validation errors during parsing carry no place of their own; the parser's position at that moment is
// just after the markup at fault.
struct StreamCheck {
    XmlErrorCapture* capture;
    xmlParserCtxtPtr parser;
};

void StreamError(void* context, xmlErrorPtr error) {
    auto* check = static_cast<StreamCheck*>(context);
    if (!error) return;
    const xmlParserInputPtr input = check->parser ? check->parser->input : nullptr;
    check->capture->Record(*error, input ? input->line : 0, input ? input->col : 0);
}

bool ValidateWhileParsing(const std::string& bytes, int flags, const char* encoding, xmlSchemaPtr schema,
                          XmlParseError& error) {
    XmlErrorCapture capture;
    std::unique_ptr<xmlSchemaValidCtxt, void (*)(xmlSchemaValidCtxtPtr)> validator(xmlSchemaNewValidCtxt(schema),
                                                                                   xmlSchemaFreeValidCtxt);
    ParserContext parser(xmlNewParserCtxt(), xmlFreeParserCtxt);
    if (!validator || !parser) {
        Fill(error, capture, bytes);
        return false;
    }
    StreamCheck check{&capture, parser.get()};
    xmlSchemaSetValidStructuredErrors(validator.get(), &StreamError, &check);
    xmlSchemaSAXPlugPtr plug = xmlSchemaSAXPlug(validator.get(), &parser->sax, &parser->userData);
    if (!plug) {
        Fill(error, capture, bytes);
        return false;
    }
    xmlDocPtr doc = xmlCtxtReadMemory(parser.get(), bytes.data(), static_cast<int>(bytes.size()), nullptr,
                                      encoding, flags);
    xmlSchemaSAXUnplug(plug);
    xmlFreeDoc(doc);
    if (!capture.HasError() && xmlSchemaIsValid(validator.get()) == 1) return true;
    Fill(error, capture, bytes);
    return false;
}

// libxml2 keeps an element's line but not its column. The column at which the parser made the element (its
// start tag's end, where a check during parsing reports it) goes into the element's spare field, so that
// a check of the tree later can name the place as well as the line.
void StartElementKeepingColumn(void* context, const xmlChar* localname, const xmlChar* prefix, const xmlChar* uri,
                               int namespaceCount, const xmlChar** namespaces, int attributeCount, int defaulted,
                               const xmlChar** attributes) {
    xmlSAX2StartElementNs(context, localname, prefix, uri, namespaceCount, namespaces, attributeCount, defaulted,
                          attributes);
    auto* parser = static_cast<xmlParserCtxtPtr>(context);
    if (parser->node && parser->input && parser->input->col > 0)
        parser->node->extra = static_cast<unsigned short>(parser->input->col < 65535 ? parser->input->col : 65535);
}

void TreeCheckError(void* context, xmlErrorPtr error) {
    if (!context || !error) return;
    const auto* node = static_cast<const xmlNode*>(error->node);
    const int column = node && node->type == XML_ELEMENT_NODE ? node->extra : 0;
    static_cast<XmlErrorCapture*>(context)->Record(*error, 0, column);
}

void StripWhitespace(xmlNodePtr parent) {
    xmlNodePtr child = parent->children;
    while (child) {
        xmlNodePtr next = child->next;
        if (child->type == XML_TEXT_NODE && IsXmlWhitespace(child->content) &&
            xmlNodeGetSpacePreserve(parent) != 1) {
            xmlUnlinkNode(child);
            xmlFreeNode(child);
        } else if (child->type == XML_ELEMENT_NODE) {
            StripWhitespace(child);
        }
        child = next;
    }
}

// libxml2 keeps the declaration in fields of the document; the DOM shows it as the first node, and
// saving writes that node, so a document read from a file is written back in the encoding it names.
void KeepDeclaration(xmlDocPtr doc, const std::string& bytes) {
    std::size_t at = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    if (bytes.compare(at, 5, "<?xml") != 0 || at + 5 >= bytes.size()) return;
    const char after = bytes[at + 5];
    if (after != ' ' && after != '\t' && after != '\r' && after != '\n') return;
    const std::size_t end = bytes.find("?>", at + 5);
    if (end == std::string::npos) return;
    std::string data = bytes.substr(at + 5, end - at - 5);
    const auto first = data.find_first_not_of(" \t\r\n");
    const auto last = data.find_last_not_of(" \t\r\n");
    data = first == std::string::npos ? std::string() : data.substr(first, last - first + 1);
    xmlNodePtr declaration = xmlNewDocPI(doc, BAD_CAST "xml", BAD_CAST data.c_str());
    if (declaration) LinkFirstChild(reinterpret_cast<xmlNodePtr>(doc), declaration);
}

} // namespace

xmlDocPtr ParseXml(const std::string& bytes, const XmlParseOptions& options, XmlParseError& error) {
    error = {};
    XmlErrorCapture capture;
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error.errorCode = XML_ERR_NO_MEMORY;
        error.reason = "The document is too large.";
        return nullptr;
    }
    ParserContext parser(xmlNewParserCtxt(), xmlFreeParserCtxt);
    if (!parser) {
        Fill(error, capture, bytes);
        return nullptr;
    }
    if (parser->sax) parser->sax->startElementNs = &StartElementKeepingColumn;
    const int flags = kParseFlags | (options.textInput ? XML_PARSE_IGNORE_ENC : 0);
    const char* encoding = options.textInput ? "UTF-8" : nullptr;
    xmlDocPtr doc =
        xmlCtxtReadMemory(parser.get(), bytes.data(), static_cast<int>(bytes.size()), nullptr, encoding, flags);
    // A prefix nobody declared is only an error to libxml2, not a failure; to the program's readers the
    // document is broken all the same.
    if (!doc || !parser->wellFormed || !parser->nsWellFormed || capture.HasError()) {
        Fill(error, capture, bytes);
        xmlFreeDoc(doc);
        return nullptr;
    }
    if (options.schemaFor) {
        xmlNodePtr root = xmlDocGetRootElement(doc);
        const std::string ns = root && root->ns ? Utf8(root->ns->href) : "";
        if (xmlSchemaPtr schema = options.schemaFor(ns)) {
            if (!ValidateWhileParsing(bytes, flags, encoding, schema, error)) {
                xmlFreeDoc(doc);
                return nullptr;
            }
        }
    }
    if (!options.preserveWhiteSpace) StripWhitespace(reinterpret_cast<xmlNodePtr>(doc));
    KeepDeclaration(doc, bytes);
    return doc;
}

bool ValidateTree(xmlDocPtr doc, xmlSchemaPtr schema, XmlParseError& error) {
    error = {};
    XmlErrorCapture capture;
    std::unique_ptr<xmlSchemaValidCtxt, void (*)(xmlSchemaValidCtxtPtr)> validator(xmlSchemaNewValidCtxt(schema),
                                                                                   xmlSchemaFreeValidCtxt);
    if (validator) {
        xmlSchemaSetValidStructuredErrors(validator.get(), &TreeCheckError, &capture);
        if (xmlSchemaValidateDoc(validator.get(), doc) == 0 && !capture.HasError()) return true;
    }
    Fill(error, capture, std::string());
    return false;
}

} // namespace platform::detail
