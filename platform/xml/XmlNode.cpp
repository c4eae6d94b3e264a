/*
 * Gives a DOM-like view of a libxml2 tree, in which each reference pairs a raw node pointer with
 * the shared state of its document. Operations other than nodeType begin with Require or
 * RequireElement, which raise for an empty reference or the wrong kind, and Wrap passes the same
 * state on to nodes reached from there. Text is converted to UTF-8 on the way in and back on the
 * way out. Input is checked before the tree is touched. A node taken out for good is unlinked and
 * then handed to the state with Adopt instead of being freed, because other references may still
 * point at it.
 */
#include "platform/xml/XmlNode.h"

#include <libxml/tree.h>

#include <utility>
#include <vector>

#include "platform/runtime/Text1252.h"
#include "platform/xml/XmlDocState.h"
#include "platform/xml/XmlNamedNodeMap.h"
#include "platform/xml/XmlNodeList.h"
#include "platform/xml/XmlPath.h"
#include "platform/xml/XmlText.h"
#include "platform/xml/XmlTree.h"
#include "platform/xml/XmlWriter.h"

namespace platform {

namespace {

constexpr const char* kXmlNodeSource = "XmlNode";
using detail::RaiseInvalid;

bool IsDocument(xmlNodePtr node) {
    return node->type == XML_DOCUMENT_NODE || node->type == XML_HTML_DOCUMENT_NODE;
}

bool IsContainer(xmlNodePtr node) { return node->type == XML_ELEMENT_NODE || IsDocument(node); }

bool HasName(xmlNodePtr node) { return node->type == XML_ELEMENT_NODE || node->type == XML_ATTRIBUTE_NODE; }

// An attribute's text, an entity reference's replacement and a DTD's declarations are not nodes a caller
// may walk into or change.
bool HidesChildren(xmlNodePtr node) {
    // An entity reference's children pointer leads to the entity's declaration, which belongs to
    // the DTD, so following it would leave this branch of the tree.
    return node->type == XML_ATTRIBUTE_NODE || node->type == XML_ENTITY_REF_NODE || node->type == XML_DTD_NODE;
}

// Cuts at the first colon: "p:a" gives "p" and "a", "a:b:c" gives "a" and "b:c", and a name
// without a colon gets an empty prefix.
std::pair<std::string, std::string> SplitName(const std::string& qname) {
    const std::size_t colon = qname.find(':');
    if (colon == std::string::npos) return {"", qname};
    return {qname.substr(0, colon), qname.substr(colon + 1)};
}

// These kinds are written between fixed delimiters with no way to escape their content, so text
// holding the closing delimiter would end the node early and the rest would be read as markup.
// Plain text nodes need no such check, because their special characters can be escaped.
void CheckMarkupText(xmlNodePtr node, const std::string& utf8) {
    if (node->type == XML_CDATA_SECTION_NODE && utf8.find("]]>") != std::string::npos)
        RaiseInvalid("A CDATA section cannot hold \"]]>\".", kXmlNodeSource);
    // A final "-" is refused because the closing delimiter follows directly: "a-" would be written
    // as "<!--a--->".
    if (node->type == XML_COMMENT_NODE &&
        (utf8.find("--") != std::string::npos || (!utf8.empty() && utf8.back() == '-')))
        RaiseInvalid("A comment cannot hold \"--\" or end with \"-\".", kXmlNodeSource);
    if (node->type == XML_PI_NODE && utf8.find("?>") != std::string::npos)
        RaiseInvalid("A processing instruction cannot hold \"?>\".", kXmlNodeSource);
    // The declaration sits in the tree as a processing instruction, so the "?>" test above has
    // covered it too.
    if (detail::IsDeclaration(node)) {
        if (utf8.find("version") == std::string::npos)
            RaiseInvalid("The XML declaration must name the version.", kXmlNodeSource);
        detail::XmlWriter::EncodingOfDeclaration(utf8);  // raises for an encoding that cannot be saved
    }
}

} // namespace

XmlNode::XmlNode(std::shared_ptr<detail::XmlDocState> state, _xmlNode* node)
    : mState(std::move(state)), mNode(node) {}

xmlNodePtr XmlNode::Require() const {
    if (!mNode) detail::RaiseNothing(kXmlNodeSource);
    return mNode;
}

xmlNodePtr XmlNode::RequireElement() const {
    xmlNodePtr node = Require();
    if (node->type != XML_ELEMENT_NODE) RaiseInvalid("The node is not an element.", kXmlNodeSource);
    return node;
}

// Null becomes Nothing, so libxml2's links can be passed in unchecked, such as the next pointer of
// a last sibling.
XmlNode XmlNode::Wrap(xmlNodePtr node) const { return node ? XmlNode(mState, node) : XmlNode(); }

// Unlike the other methods, this one answers for an empty reference instead of raising.
XmlNodeType XmlNode::nodeType() const {
    if (!mNode) return XmlNodeType::Invalid;
    switch (mNode->type) {
    case XML_ELEMENT_NODE: return XmlNodeType::Element;
    case XML_ATTRIBUTE_NODE: return XmlNodeType::Attribute;
    case XML_TEXT_NODE: return XmlNodeType::Text;
    case XML_CDATA_SECTION_NODE: return XmlNodeType::CDataSection;
    case XML_ENTITY_REF_NODE: return XmlNodeType::EntityReference;
    case XML_PI_NODE: return XmlNodeType::ProcessingInstruction;
    case XML_COMMENT_NODE: return XmlNodeType::Comment;
    case XML_DOCUMENT_NODE:
    case XML_HTML_DOCUMENT_NODE: return XmlNodeType::Document;
    case XML_DTD_NODE: return XmlNodeType::DocumentType;
    default: return XmlNodeType::Invalid;
    }
}

int XmlNode::line() const {
    xmlNodePtr node = Require();
    if (node->type != XML_ELEMENT_NODE) return 0;
    // Asked through xmlGetLineNo because the node's own line field has only 16 bits. Its -1 for an
    // unknown line is turned into 0 below.
    const long line = xmlGetLineNo(node);
    return line > 0 ? static_cast<int>(line) : 0;
}

std::string XmlNode::nodeName() const { return vb::Cp1252FromUtf8(detail::NodeNameUtf8(Require())); }

std::string XmlNode::baseName() const {
    xmlNodePtr node = Require();
    // libxml2 keeps only the local part in name; the prefix is in the namespace record that ns
    // points to.
    return HasName(node) ? detail::FromXml(node->name) : std::string();
}

std::string XmlNode::prefix() const {
    xmlNodePtr node = Require();
    // HasName must be tested first: a document is a different structure that has no ns field, so
    // reading one there would misread other data.
    return HasName(node) && node->ns ? detail::FromXml(node->ns->prefix) : std::string();
}

std::string XmlNode::namespaceURI() const {
    xmlNodePtr node = Require();
    return HasName(node) && node->ns ? detail::FromXml(node->ns->href) : std::string();
}

std::string XmlNode::nodeValue() const {
    xmlNodePtr node = Require();
    switch (node->type) {
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE: return detail::FromXml(node->content);
    // An attribute's value may be spread over several child nodes, which xmlNodeGetContent joins
    // into a newly allocated string. Hence TakeFromXml here, and FromXml above for text that the
    // node still owns.
    case XML_ATTRIBUTE_NODE: return detail::TakeFromXml(xmlNodeGetContent(node));
    default: return {};
    }
}

void XmlNode::setNodeValue(const std::string& value) const {
    xmlNodePtr node = Require();
    const std::string utf8 = detail::ToXmlContent(value, kXmlNodeSource);
    switch (node->type) {
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
        CheckMarkupText(node, utf8);
        // For these four kinds xmlNodeSetContent stores the text literally. For an element it
        // would read entity references in it, which is why setText builds a text node instead.
        xmlNodeSetContent(node, BAD_CAST utf8.c_str());
        break;
    case XML_ATTRIBUTE_NODE:
        detail::SetAttributeValue(reinterpret_cast<xmlAttrPtr>(node), utf8);
        break;
    default:
        RaiseInvalid("This node has no value of its own.", kXmlNodeSource);
    }
}

std::string XmlNode::text() const {
    xmlNodePtr node = Require();
    if (IsContainer(node)) return detail::TakeFromXml(xmlNodeGetContent(node));
    return nodeValue();
}

void XmlNode::setText(const std::string& value) const {
    xmlNodePtr node = Require();
    if (IsDocument(node)) RaiseInvalid("The text of a document cannot be set.", kXmlNodeSource);
    if (node->type != XML_ELEMENT_NODE) {
        setNodeValue(value);
        return;
    }
    // Converted before any child is removed, so text that XML cannot carry raises while the
    // element is still intact.
    const std::string utf8 = detail::ToXmlContent(value, kXmlNodeSource);
    // Unlinking moves the children pointer on to the next child, so the loop takes the first one
    // each time until none is left.
    while (xmlNodePtr child = node->children) {
        xmlUnlinkNode(child);
        mState->Adopt(child);
    }
    // Empty text leaves the element with no children at all, not with an empty text node.
    if (utf8.empty()) return;
    xmlNodePtr text = xmlNewDocText(node->doc, BAD_CAST utf8.c_str());
    if (!text) detail::RaiseOutOfMemory(kXmlNodeSource);
    detail::LinkLastChild(node, text);
}

std::string XmlNode::xml() const {
    return detail::XmlWriter(detail::XmlOutputEncoding::ProgramText).Node(Require());
}

XmlNode XmlNode::parentNode() const {
    xmlNodePtr node = Require();
    // libxml2 does link an attribute to its element through parent, but the DOM gives attributes
    // no parent. For the root element the result is the document node.
    return node->type == XML_ATTRIBUTE_NODE ? XmlNode() : Wrap(node->parent);
}

XmlNode XmlNode::firstChild() const {
    xmlNodePtr node = Require();
    return HidesChildren(node) ? XmlNode() : Wrap(node->children);
}

XmlNode XmlNode::lastChild() const {
    xmlNodePtr node = Require();
    return HidesChildren(node) ? XmlNode() : Wrap(node->last);
}

XmlNode XmlNode::nextSibling() const {
    xmlNodePtr node = Require();
    // Attributes are chained through the same next field, so without this test a walk from one
    // would run through the element's other attributes.
    return node->type == XML_ATTRIBUTE_NODE || IsDocument(node) ? XmlNode() : Wrap(node->next);
}

XmlNode XmlNode::previousSibling() const {
    xmlNodePtr node = Require();
    return node->type == XML_ATTRIBUTE_NODE || IsDocument(node) ? XmlNode() : Wrap(node->prev);
}

XmlNodeList XmlNode::childNodes() const {
    xmlNodePtr node = Require();
    std::vector<XmlNode> children;
    if (!HidesChildren(node))
        for (xmlNodePtr child = node->children; child; child = child->next) children.push_back(Wrap(child));
    return XmlNodeList(std::move(children));
}

bool XmlNode::hasChildNodes() const {
    xmlNodePtr node = Require();
    return !HidesChildren(node) && node->children != nullptr;
}

// All checks come before the unlinking, so a refused call leaves both the child and its old parent
// as they were.
XmlNode XmlNode::appendChild(const XmlNode& childRef) const {
    xmlNodePtr parent = Require();
    xmlNodePtr child = childRef.Require();
    if (childRef.mState != mState) RaiseInvalid("The node belongs to another document.", kXmlNodeSource);
    if (!IsContainer(parent)) RaiseInvalid("This node cannot hold other nodes.", kXmlNodeSource);
    if (child->type == XML_ATTRIBUTE_NODE || IsDocument(child) || child->type == XML_DTD_NODE)
        RaiseInvalid("This kind of node cannot be appended as a child.", kXmlNodeSource);
    // Climbs from the new parent to the top. If a holds b and b holds c, appending a to c visits
    // c, b and a, and raises there; without this the tree would become a cycle. Starting at the
    // parent itself covers appending a node to itself.
    for (xmlNodePtr up = parent; up; up = up->parent)
        if (up == child) RaiseInvalid("A node cannot be appended to itself or below itself.", kXmlNodeSource);
    if (IsDocument(parent)) {
        if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE ||
            child->type == XML_ENTITY_REF_NODE)
            RaiseInvalid("Text cannot stand outside the root element.", kXmlNodeSource);
        xmlNodePtr root = xmlDocGetRootElement(reinterpret_cast<xmlDocPtr>(parent));
        // The comparison with child lets the present root be moved to the end of its own document.
        if (child->type == XML_ELEMENT_NODE && root && root != child)
            RaiseInvalid("The document already has a root element.", kXmlNodeSource);
        if (detail::IsDeclaration(child) && parent->children && parent->children != child)
            RaiseInvalid("The XML declaration must be the first node of the document.", kXmlNodeSource);
    } else if (detail::IsDeclaration(child)) {
        RaiseInvalid("The XML declaration can only stand at the start of a document.", kXmlNodeSource);
    }
    // A newly made or removed node has no parent and needs no unlinking.
    if (child->parent) xmlUnlinkNode(child);
    // xmlAddChild would merge a text node into a neighbouring one and free it, leaving the
    // caller's reference pointing at freed memory.
    detail::LinkLastChild(parent, child);
    return childRef;
}

XmlNode XmlNode::removeChild(const XmlNode& childRef) const {
    xmlNodePtr parent = Require();
    xmlNodePtr child = childRef.Require();
    // An attribute's parent is its element too, so the parent test alone would let one through;
    // attributes are removed with removeAttribute.
    if (child->parent != parent || child->type == XML_ATTRIBUTE_NODE || HidesChildren(parent))
        RaiseInvalid("The node is not a child of this node.", kXmlNodeSource);
    xmlUnlinkNode(child);
    mState->Adopt(child);
    return childRef;
}

XmlNamedNodeMap XmlNode::attributes() const {
    xmlNodePtr node = Require();
    return node->type == XML_ELEMENT_NODE ? XmlNamedNodeMap(*this) : XmlNamedNodeMap();
}

std::optional<std::string> XmlNode::getAttribute(const std::string& name) const {
    xmlNodePtr element = RequireElement();
    const std::string qname = vb::Utf8From1252(name);
    const auto [prefix, local] = SplitName(qname);
    // libxml2 keeps namespace declarations in the nsDef list, apart from the attributes. "xmlns:p"
    // looks for the prefix "p" and "xmlns" for the empty one. Only this element's list is read, so
    // a declaration inherited from an ancestor gives nullopt.
    if (qname == "xmlns" || prefix == "xmlns") {
        const std::string declared = qname == "xmlns" ? "" : local;
        for (xmlNsPtr def = element->nsDef; def; def = def->next)
            if (detail::Utf8(def->prefix) == declared) return detail::FromXml(def->href);
        return std::nullopt;
    }
    xmlAttrPtr attr = detail::FindAttribute(element, qname);
    if (!attr) return std::nullopt;
    return detail::TakeFromXml(xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(attr)));
}

void XmlNode::setAttribute(const std::string& name, const std::string& value) const {
    xmlNodePtr element = RequireElement();
    const std::string qname = detail::ToXmlName(name, kXmlNodeSource);
    const std::string utf8 = detail::ToXmlContent(value, kXmlNodeSource);
    const auto [prefix, local] = SplitName(qname);
    if (qname == "xmlns" || prefix == "xmlns") {
        // A declaration, not an attribute: it changes what the element's text says when written.
        const std::string declared = qname == "xmlns" ? "" : local;
        // The prefixes "xml" and "xmlns" are reserved, and a prefix cannot be bound to an empty
        // address: xmlns:p="" is refused, while xmlns="" passes, since it cancels an inherited
        // default namespace.
        if (declared == "xml" || declared == "xmlns" || (!declared.empty() && utf8.empty()))
            RaiseInvalid("\"" + name + "\" cannot be declared so.", kXmlNodeSource);
        // Nodes in a namespace point at its record, so a changed address applies to all nodes that
        // use this one.
        for (xmlNsPtr def = element->nsDef; def; def = def->next) {
            if (detail::Utf8(def->prefix) == declared) {
                xmlFree(const_cast<xmlChar*>(def->href));
                def->href = xmlStrdup(BAD_CAST utf8.c_str());
                return;
            }
        }
        // This only adds a record to the element's list; the ns pointers that nodes already hold
        // stay as they are.
        xmlNewNs(element, BAD_CAST utf8.c_str(), declared.empty() ? nullptr : BAD_CAST declared.c_str());
        return;
    }
    if (xmlAttrPtr attr = detail::FindAttribute(element, qname)) {
        detail::SetAttributeValue(attr, utf8);
        return;
    }
    // An attribute without a prefix belongs to no namespace, even where a default one is in force,
    // so ns stays null for it.
    xmlNsPtr ns = nullptr;
    if (!prefix.empty()) {
        // Searches the element and then its ancestors; "xml" is found without being declared.
        ns = xmlSearchNs(element->doc, element, BAD_CAST prefix.c_str());
        // The element may carry a namespace that no declaration on it or above it supplies. If the
        // prefix matches, that record serves.
        if (!ns && element->ns && detail::Utf8(element->ns->prefix) == prefix) ns = element->ns;
        if (!ns) RaiseInvalid("The prefix of \"" + name + "\" is not declared.", kXmlNodeSource);
    }
    // The name is not split by xmlNewDocProp, so "p:a" is passed as "a" and its namespace set by
    // hand. The value is left out because xmlNewDocProp would read entity references in it.
    xmlAttrPtr attr = xmlNewDocProp(element->doc, BAD_CAST local.c_str(), nullptr);
    if (!attr) detail::RaiseOutOfMemory(kXmlNodeSource);
    attr->ns = ns;
    detail::SetAttributeValue(attr, utf8);
    detail::LinkAttribute(element, attr, nullptr);
}

void XmlNode::removeAttribute(const std::string& name) const {
    xmlNodePtr element = RequireElement();
    const std::string qname = vb::Utf8From1252(name);
    // Nodes may still point at a declaration's record, which would dangle if it were removed.
    if (qname == "xmlns" || SplitName(qname).first == "xmlns")
        RaiseInvalid("Namespace declarations cannot be removed.", kXmlNodeSource);
    // A name the element does not have is no error; nothing happens.
    if (xmlAttrPtr attr = detail::FindAttribute(element, qname)) {
        xmlUnlinkNode(reinterpret_cast<xmlNodePtr>(attr));
        mState->Adopt(reinterpret_cast<xmlNodePtr>(attr));
    }
}

XmlNode XmlNode::getAttributeNode(const std::string& name) const {
    xmlNodePtr element = RequireElement();
    return Wrap(reinterpret_cast<xmlNodePtr>(detail::FindAttribute(element, vb::Utf8From1252(name))));
}

XmlNode XmlNode::setAttributeNode(const XmlNode& attributeRef) const {
    xmlNodePtr element = RequireElement();
    xmlNodePtr node = attributeRef.Require();
    if (attributeRef.mState != mState) RaiseInvalid("The attribute belongs to another document.", kXmlNodeSource);
    if (node->type != XML_ATTRIBUTE_NODE) RaiseInvalid("The node is not an attribute.", kXmlNodeSource);
    // Already in place here, so nothing is replaced.
    if (node->parent == element) return XmlNode();
    if (node->parent) RaiseInvalid("The attribute is already set on another element.", kXmlNodeSource);
    auto attr = reinterpret_cast<xmlAttrPtr>(node);
    // The match is by qualified name, prefix included.
    xmlAttrPtr old = detail::FindAttribute(element, detail::NodeNameUtf8(node));
    if (!old) {
        detail::LinkAttribute(element, attr, nullptr);
        return XmlNode();
    }
    // Noted before the unlinking, which clears the old attribute's links. Replacing b in a, b, c
    // keeps c here, so that the new attribute takes b's place; null means that the old one was
    // last.
    xmlAttrPtr next = old->next;
    xmlUnlinkNode(reinterpret_cast<xmlNodePtr>(old));
    mState->Adopt(reinterpret_cast<xmlNodePtr>(old));
    detail::LinkAttribute(element, attr, next);
    return Wrap(reinterpret_cast<xmlNodePtr>(old));
}

XmlNode XmlNode::selectSingleNode(const std::string& path) const {
    // The full result is built even though only its first node is used.
    const auto nodes = detail::SelectPath(Require(), vb::Utf8From1252(path), kXmlNodeSource);
    return nodes.empty() ? XmlNode() : Wrap(nodes.front());
}

XmlNodeList XmlNode::selectNodes(const std::string& path) const {
    const auto nodes = detail::SelectPath(Require(), vb::Utf8From1252(path), kXmlNodeSource);
    std::vector<XmlNode> result;
    result.reserve(nodes.size());
    for (xmlNodePtr node : nodes) result.push_back(Wrap(node));
    return XmlNodeList(std::move(result));
}

} // namespace platform
