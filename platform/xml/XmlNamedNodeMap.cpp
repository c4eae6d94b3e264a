/*
 * Reads and changes one element's attributes through the node reference the map holds. Nothing is
 * cached, so each call sees the element as it is at that moment. Counting and indexing walk
 * libxml2's linked attribute list, while work by name goes through XmlNode's own methods.
 */
#include "platform/xml/XmlNamedNodeMap.h"

#include <libxml/tree.h>

#include "platform/xml/XmlDocState.h"
#include "platform/xml/XmlNodeAccess.h"
#include "platform/xml/XmlText.h"

namespace platform {

namespace {

constexpr const char* kXmlNamedNodeMapSource = "XmlNamedNodeMap";

xmlNodePtr RequireElement(const XmlNode& element) {
    if (!element) detail::RaiseNothing(kXmlNamedNodeMapSource);
    return detail::XmlNodeAccess::Raw(element);
}

} // namespace

int XmlNamedNodeMap::length() const {
    int count = 0;
    for (xmlAttrPtr attr = RequireElement(mElement)->properties; attr; attr = attr->next) ++count;
    return count;
}

XmlNode XmlNamedNodeMap::item(int index) const {
    xmlAttrPtr attr = RequireElement(mElement)->properties;
    // The walk stops at the end of the list: with three attributes, index 2 takes two steps and
    // index 3 ends on null.
    for (int i = 0; attr && i < index; ++i) attr = attr->next;
    if (index < 0 || !attr) return XmlNode();
    return detail::XmlNodeAccess::Make(detail::XmlNodeAccess::State(mElement), reinterpret_cast<xmlNodePtr>(attr));
}

XmlNode XmlNamedNodeMap::getNamedItem(const std::string& name) const {
    RequireElement(mElement);
    return mElement.getAttributeNode(name);
}

XmlNode XmlNamedNodeMap::setNamedItem(const XmlNode& attribute) const {
    RequireElement(mElement);
    return mElement.setAttributeNode(attribute);
}

XmlNode XmlNamedNodeMap::removeNamedItem(const std::string& name) const {
    RequireElement(mElement);
    // Fetched before the removal, since afterwards the name no longer leads to the node.
    XmlNode removed = mElement.getAttributeNode(name);
    if (removed) mElement.removeAttribute(name);
    return removed;
}

} // namespace platform
