/*
 * Works directly on the links of libxml2's structures: sibling chains, the parent's first and last
 * pointers, and an element's attribute list. The linking functions change only these links, not a
 * node's document or namespace, and do not detach a node from an old place first.
 */
#include "platform/xml/XmlTree.h"

#include "platform/xml/XmlText.h"

namespace platform::detail {

// Only elements and attributes have their ns read, because DTD and entity structures hold other
// fields at that place.
std::string NodeNameUtf8(xmlNodePtr node) {
    switch (node->type) {
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE:
        if (node->ns && node->ns->prefix) return Utf8(node->ns->prefix) + ":" + Utf8(node->name);
        return Utf8(node->name);
    case XML_TEXT_NODE: return "#text";
    case XML_CDATA_SECTION_NODE: return "#cdata-section";
    case XML_COMMENT_NODE: return "#comment";
    case XML_DOCUMENT_NODE:
    case XML_HTML_DOCUMENT_NODE: return "#document";
    default: return Utf8(node->name);  // PI target, entity or document type name
    }
}

bool IsDeclaration(xmlNodePtr node) {
    return node && node->type == XML_PI_NODE && xmlStrEqual(node->name, BAD_CAST "xml");
}

void LinkLastChild(xmlNodePtr parent, xmlNodePtr child) {
    child->parent = parent;
    child->next = nullptr;
    // Must be read before parent->last is moved to the child below.
    child->prev = parent->last;
    if (parent->last) parent->last->next = child;
    else parent->children = child;
    parent->last = child;
}

void LinkFirstChild(xmlNodePtr parent, xmlNodePtr child) {
    child->parent = parent;
    child->prev = nullptr;
    child->next = parent->children;
    if (parent->children) parent->children->prev = child;
    else parent->last = child;
    parent->children = child;
}

void SetAttributeValue(xmlAttrPtr attr, const std::string& valueUtf8) {
    if (attr->children) xmlFreeNodeList(attr->children);
    // Cleared before the allocation, so that a failure leaves an empty attribute and no pointer to
    // freed nodes.
    attr->children = attr->last = nullptr;
    // Stores the characters unparsed: the value "a&amp;b" stays those seven characters, and the
    // writer escapes the ampersand again.
    xmlNodePtr text = xmlNewDocText(attr->doc, BAD_CAST valueUtf8.c_str());
    if (!text) return;
    text->parent = reinterpret_cast<xmlNodePtr>(attr);
    attr->children = attr->last = text;
}

void LinkAttribute(xmlNodePtr element, xmlAttrPtr attr, xmlAttrPtr before) {
    attr->parent = element;
    if (!before) {
        attr->next = nullptr;
        // An element keeps no pointer to its last attribute, so the end has to be found by
        // walking.
        xmlAttrPtr last = element->properties;
        while (last && last->next) last = last->next;
        attr->prev = last;
        if (last) last->next = attr;
        else element->properties = attr;
        return;
    }
    // The attribute given as before must already be in this element's list; if it was the first,
    // the list head moves to the new one.
    attr->next = before;
    attr->prev = before->prev;
    if (before->prev) before->prev->next = attr;
    else element->properties = attr;
    before->prev = attr;
}

xmlAttrPtr FindAttribute(xmlNodePtr element, const std::string& nameUtf8) {
    for (xmlAttrPtr attr = element->properties; attr; attr = attr->next)
        if (NodeNameUtf8(reinterpret_cast<xmlNodePtr>(attr)) == nameUtf8) return attr;
    return nullptr;
}

} // namespace platform::detail
