#pragma once
// Schemas (XSD) filed under the namespace URI of the documents they describe. A document that has the
// cache as its schemas is checked against the schema of its root element's namespace.

#include <memory>
#include <string>
#include <utility>
#include <vector>

struct _xmlSchema;

namespace platform {

class XmlDocument;

class XmlSchemaCache {
public:
    XmlSchemaCache();
    ~XmlSchemaCache();
    XmlSchemaCache(const XmlSchemaCache&) = delete;
    XmlSchemaCache& operator=(const XmlSchemaCache&) = delete;

    // Compiles the schema that the document holds and files it under namespaceURI ("" for documents
    // without a namespace), replacing one filed there before. Raises error 5 with the reason when the
    // document is no usable schema or describes another namespace. Includes and imports are never
    // fetched: a schema must be whole in itself.
    void add(const std::string& namespaceURI, const XmlDocument& schema);

    int length() const { return static_cast<int>(mSchemas.size()); }
    bool contains(const std::string& namespaceURI) const;

private:
    friend class XmlDocument;
    _xmlSchema* Find(const std::string& namespaceUtf8) const;

    std::vector<std::pair<std::string, std::shared_ptr<_xmlSchema>>> mSchemas;  // namespace in UTF-8
};

} // namespace platform
