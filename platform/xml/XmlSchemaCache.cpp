/*
 * Compiles XSD documents with libxml2 and keeps the results in a short list searched by namespace.
 * Program texts arrive in Windows-1252 and are converted to UTF-8 before any comparison, since the
 * list and libxml2 both use UTF-8.
 */
#include "platform/xml/XmlSchemaCache.h"

#include <libxml/schemasInternals.h>
#include <libxml/xmlschemas.h>

#include "platform/runtime/Text1252.h"
#include "platform/xml/XmlDocState.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlErrorCapture.h"
#include "platform/xml/XmlText.h"
#include "platform/xml/XmlWriter.h"

namespace platform {

namespace {

constexpr const char* kXmlSchemaCacheSource = "XmlSchemaCache";

} // namespace

XmlSchemaCache::XmlSchemaCache() = default;
XmlSchemaCache::~XmlSchemaCache() = default;

// The text is written as UTF-8 without its XML declaration, because a declaration naming another
// encoding would contradict the bytes. The list changes only after all checks have passed, so a
// refused schema leaves an earlier one in place.
void XmlSchemaCache::add(const std::string& namespaceURI, const XmlDocument& schema) {
    const std::string ns = vb::Utf8From1252(namespaceURI);
    xmlDocPtr doc = schema.mState->Doc();
    if (!xmlDocGetRootElement(doc)) detail::RaiseInvalid("The schema document is empty.", kXmlSchemaCacheSource);

    // Compile from the document's text, so the schema owns everything it refers to and a schema built in
    // memory compiles the same as one read from a file.
    const std::string text = detail::XmlWriter(detail::XmlOutputEncoding::Utf8).Document(doc, false);
    // Must outlive the parser, which keeps a pointer to it; hence it is declared first.
    detail::XmlErrorCapture capture;
    std::unique_ptr<xmlSchemaParserCtxt, void (*)(xmlSchemaParserCtxtPtr)> parser(
        xmlSchemaNewMemParserCtxt(text.data(), static_cast<int>(text.size())), xmlSchemaFreeParserCtxt);
    if (!parser) detail::RaiseInvalid("The schema could not be read.", kXmlSchemaCacheSource);
    xmlSchemaSetParserStructuredErrors(parser.get(), &detail::XmlErrorCapture::Handler, &capture);
    std::shared_ptr<_xmlSchema> compiled(xmlSchemaParse(parser.get()), [](xmlSchemaPtr s) { xmlSchemaFree(s); });
    // A captured error refuses the schema even if libxml2 returned one.
    if (!compiled || capture.HasError()) {
        const std::string reason = capture.HasError() ? vb::Cp1252FromUtf8(capture.First().message) : "";
        detail::RaiseInvalid("The schema for \"" + namespaceURI + "\" was refused: " + reason, kXmlSchemaCacheSource);
    }
    // A schema without a target namespace has nullptr here, which becomes "" and so matches an
    // empty namespaceURI.
    const std::string target = detail::Utf8(compiled->targetNamespace);
    if (target != ns)
        detail::RaiseInvalid("The schema describes the namespace \"" + vb::Cp1252FromUtf8(target) + "\", not \"" +
                                 namespaceURI + "\".",
                             kXmlSchemaCacheSource);
    for (auto& entry : mSchemas) {
        if (entry.first == ns) {
            entry.second = std::move(compiled);
            return;
        }
    }
    mSchemas.emplace_back(ns, std::move(compiled));
}

bool XmlSchemaCache::contains(const std::string& namespaceURI) const {
    return Find(vb::Utf8From1252(namespaceURI)) != nullptr;
}

// The pointer still belongs to the cache: replacing the entry or destroying the cache can free the
// schema, so a caller must not keep it beyond that.
_xmlSchema* XmlSchemaCache::Find(const std::string& namespaceUtf8) const {
    for (const auto& entry : mSchemas)
        if (entry.first == namespaceUtf8) return entry.second.get();
    return nullptr;
}

} // namespace platform
