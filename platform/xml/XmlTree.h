#pragma once
// Internal: tree operations on libxml2 nodes that keep every node where the DOM says it is. libxml2's own
// helpers merge adjacent text nodes (freeing the one added) and parse entity references in attribute
// values; neither may happen to a node a caller holds or to a value a caller set.

#include <libxml/tree.h>

#include <string>

namespace platform::detail {

std::string NodeNameUtf8(xmlNodePtr node);  // "prefix:name", "#text", "#document", a PI's target ...
bool IsDeclaration(xmlNodePtr node);        // the XML declaration, kept as a PI named "xml"

// Links a node that has no parent as the last (first) child of an element or document.
void LinkLastChild(xmlNodePtr parent, xmlNodePtr child);
void LinkFirstChild(xmlNodePtr parent, xmlNodePtr child);

// Replaces an attribute's value by exactly this text.
void SetAttributeValue(xmlAttrPtr attr, const std::string& valueUtf8);
// Links an attribute that has no element into the element's list, before another (or at the end).
void LinkAttribute(xmlNodePtr element, xmlAttrPtr attr, xmlAttrPtr before);
// The element's attribute of that qualified name, or nullptr.
xmlAttrPtr FindAttribute(xmlNodePtr element, const std::string& nameUtf8);

} // namespace platform::detail
