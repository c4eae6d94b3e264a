#pragma once
// A reference to one node of a document: element, attribute, text, processing instruction, comment or the
// document itself. Copies refer to the same node and compare equal; a default-made reference is Nothing,
// and using it raises error 91. A reference keeps its document's tree alive, so it stays usable after the
// XmlDocument that made it is gone, and a removed node stays whole for as long as it is referred to.
// Texts are the program's 8-bit texts; a text that XML cannot carry raises error 5, as does an operation
// that does not fit the node (an attribute of a text node, a second root element).

#include <memory>
#include <optional>
#include <string>

#include "platform/xml/XmlNodeType.h"

struct _xmlNode;

namespace platform {

namespace detail {
class XmlDocState;
struct XmlNodeAccess;
} // namespace detail

class XmlNodeList;
class XmlNamedNodeMap;

class XmlNode {
public:
    XmlNode() = default;

    explicit operator bool() const { return mNode != nullptr; }
    bool isNothing() const { return mNode == nullptr; }
    friend bool operator==(const XmlNode& a, const XmlNode& b) { return a.mNode == b.mNode; }

    XmlNodeType nodeType() const;
    // The qualified name as written ("usersig:signal"); "#text", "#comment", "#cdata-section" and
    // "#document" for those kinds; a processing instruction's target.
    std::string nodeName() const;
    std::string baseName() const;  // the name without its prefix
    std::string prefix() const;
    std::string namespaceURI() const;
    // The line of the file or text on which an element's start tag ends (the parser sees the element
    // there), for messages; 0 for a node that was made in memory or is no element.
    int line() const;

    // The text of a text node, comment or processing instruction, and an attribute's value; "" for an
    // element or a document, which have no value of their own (setting one raises error 5).
    std::string nodeValue() const;
    void setNodeValue(const std::string& value) const;

    // All text below an element, as it stands (nothing trimmed); setting it replaces the element's
    // children by one text node. For the other kinds the same as nodeValue.
    std::string text() const;
    void setText(const std::string& value) const;

    // The node and its subtree as XML text.
    std::string xml() const;

    XmlNode parentNode() const;  // Nothing for an attribute
    XmlNode firstChild() const;
    XmlNode lastChild() const;
    XmlNode nextSibling() const;
    XmlNode previousSibling() const;
    // A snapshot in document order: removing nodes while walking it is safe.
    XmlNodeList childNodes() const;
    bool hasChildNodes() const;

    // Moves the node (with its subtree) to the end of this node's children and returns it. Text nodes
    // stay separate nodes: appending "\r\n" and then "\t" gives two nodes and writes both.
    XmlNode appendChild(const XmlNode& child) const;
    XmlNode removeChild(const XmlNode& child) const;

    // Elements only: the attribute map; empty (false) for every other kind.
    XmlNamedNodeMap attributes() const;
    // Elements only. A name may carry a prefix; "xmlns" and "xmlns:p" read and write the element's own
    // namespace declarations.
    std::optional<std::string> getAttribute(const std::string& name) const;
    void setAttribute(const std::string& name, const std::string& value) const;
    void removeAttribute(const std::string& name) const;
    XmlNode getAttributeNode(const std::string& name) const;
    // Sets an attribute made by the document (not yet on any element); returns the one of the same name
    // that it replaced, or Nothing.
    XmlNode setAttributeNode(const XmlNode& attribute) const;

    // Simple location paths: names (qualified, as written, letter case counting) and "*" separated by
    // "/", "." and "..", a leading "/" from the document, "//" for any depth. Anything else raises error 5.
    XmlNode selectSingleNode(const std::string& path) const;
    XmlNodeList selectNodes(const std::string& path) const;

private:
    friend struct detail::XmlNodeAccess;
    XmlNode(std::shared_ptr<detail::XmlDocState> state, _xmlNode* node);
    _xmlNode* Require() const;
    _xmlNode* RequireElement() const;
    XmlNode Wrap(_xmlNode* node) const;

    std::shared_ptr<detail::XmlDocState> mState;
    _xmlNode* mNode = nullptr;
};

} // namespace platform
