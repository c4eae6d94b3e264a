#pragma once
// The attributes of one element, found by qualified name. An empty map (false) stands for a node that has
// no attributes at all, that is any node but an element.

#include <string>

#include "platform/xml/XmlNode.h"

namespace platform {

class XmlNamedNodeMap {
public:
    XmlNamedNodeMap() = default;
    explicit XmlNamedNodeMap(XmlNode element) : mElement(std::move(element)) {}

    explicit operator bool() const { return static_cast<bool>(mElement); }

    int length() const;
    XmlNode item(int index) const;  // 0-based, in document order; Nothing past either end
    XmlNode getNamedItem(const std::string& name) const;
    // Sets an attribute node made by the document; returns the one of the same name it replaced, or Nothing.
    XmlNode setNamedItem(const XmlNode& attribute) const;
    XmlNode removeNamedItem(const std::string& name) const;

private:
    XmlNode mElement;
};

} // namespace platform
