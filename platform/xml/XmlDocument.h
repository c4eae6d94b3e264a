#pragma once
// An XML document: load it from a file or parse it from a text, walk and change its nodes, make new ones,
// save it. Loads complete before they return; the outcome is in parseError (errorCode 0 for success,
// kXmlFileNotFound for a file that does not exist, another code with line, position and reason for a
// document that is not well-formed or not valid). A failed load leaves the document empty.
//
// Whitespace: with preserveWhiteSpace off (the default) a load drops the text nodes that hold nothing but
// blanks, tabs and line ends, except under xml:space="preserve"; with it on, every node is kept. Saving
// always writes exactly the nodes the document holds: layout is made by appending whitespace text nodes.
// XML itself reads a CR LF in a file as LF, so layout read back holds LF where CR LF was written.
//
// Encoding: texts are the program's Windows-1252 texts. A document is saved in the encoding its XML
// declaration names (a processing instruction "xml" as its first node: UTF-8, windows-1252, ISO-8859-1
// or US-ASCII), in UTF-8 without one; characters the encoding lacks are written as character references.
//
// Safety: entities are never expanded from outside, no DTD is loaded, nothing is fetched.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/xml/XmlNamedNodeMap.h"
#include "platform/xml/XmlNode.h"
#include "platform/xml/XmlNodeList.h"
#include "platform/xml/XmlParseError.h"
#include "platform/xml/XmlSchemaCache.h"

namespace platform {

class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Refuses, before reading a byte, what is not a regular file (a FIFO, a device, a folder, also behind a
    // symlink) and a file larger than maxFileSize: a load failure with line 0 and the reason, never
    // kXmlFileNotFound, so a reader cannot hang on a pipe or run out of memory on a huge file.
    bool load(const std::filesystem::path& path);
    // 0, the default, sets no limit.
    std::uintmax_t maxFileSize() const { return mMaxFileSize; }
    void setMaxFileSize(std::uintmax_t bytes) { mMaxFileSize = bytes; }
    bool loadXML(const std::string& text);  // a program text; an encoding its declaration names is ignored
    const XmlParseError& parseError() const { return mParseError; }

    bool preserveWhiteSpace() const { return mPreserveWhiteSpace; }
    void setPreserveWhiteSpace(bool preserve) { mPreserveWhiteSpace = preserve; }

    // With both set, a load checks a document whose root namespace has a schema in the cache against it.
    bool validateOnParse() const { return mValidateOnParse; }
    void setValidateOnParse(bool validate) { mValidateOnParse = validate; }
    const std::shared_ptr<XmlSchemaCache>& schemas() const { return mSchemas; }
    void setSchemas(std::shared_ptr<XmlSchemaCache> schemas) { mSchemas = std::move(schemas); }
    // Declares namespaceURI as the root's default namespace and moves into it every element without a
    // prefix that stood in the root's former default namespace or in none, as a reader that sets the
    // root's "xmlns" means it: a file written without its namespace (or under an older name of it) can
    // then be checked against the namespace's schema. Elements keep their lines. No root: error 5.
    void setDefaultNamespace(const std::string& namespaceURI);
    // Checks the tree as it stands against the schema of its root element's namespace; the outcome is
    // also the new parseError. A namespace without a schema is a failure here.
    const XmlParseError& validate();

    XmlNode node() const;  // the document node itself
    XmlNode documentElement() const;

    // A qualified name with a prefix needs a namespace URI. An attribute without a prefix is in no
    // namespace whatever URI it is made with, as XML namespaces have it.
    XmlNode createElement(const std::string& tagName);
    XmlNode createNode(XmlNodeType type, const std::string& name, const std::string& namespaceURI);
    XmlNode createAttribute(const std::string& name);
    XmlNode createTextNode(const std::string& data);
    // Target "xml" makes the XML declaration, which can only be appended as the document's first node.
    XmlNode createProcessingInstruction(const std::string& target, const std::string& data);

    XmlNode appendChild(const XmlNode& child) const { return node().appendChild(child); }
    XmlNode removeChild(const XmlNode& child) const { return node().removeChild(child); }
    XmlNodeList childNodes() const { return node().childNodes(); }
    XmlNode firstChild() const { return node().firstChild(); }
    XmlNode lastChild() const { return node().lastChild(); }
    XmlNode selectSingleNode(const std::string& path) const { return node().selectSingleNode(path); }
    XmlNodeList selectNodes(const std::string& path) const { return node().selectNodes(path); }

    // The whole document as a program text, each top-level node followed by CR LF.
    std::string xml() const;
    // Writes the document through a temporary file, so a failure leaves an existing file whole; an
    // existing file is replaced. Raises error 75 with the reason when it cannot be written, error 5 when
    // there is no root element or a name cannot be written in the document's encoding.
    void save(const std::filesystem::path& path) const;

private:
    friend class XmlSchemaCache;
    bool Parse(const std::string& bytes, bool textInput);
    XmlNode Adopted(_xmlNode* node);

    std::shared_ptr<detail::XmlDocState> mState;
    XmlParseError mParseError;
    bool mPreserveWhiteSpace = false;
    bool mValidateOnParse = true;
    std::uintmax_t mMaxFileSize = 0;
    std::shared_ptr<XmlSchemaCache> mSchemas;
};

} // namespace platform
