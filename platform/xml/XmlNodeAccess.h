#pragma once
// Internal: what the other classes of this folder need of a node reference.

#include <libxml/tree.h>

#include <memory>

#include "platform/xml/XmlNode.h"

namespace platform::detail {

struct XmlNodeAccess {
    static XmlNode Make(const std::shared_ptr<XmlDocState>& state, xmlNodePtr node) {
        return node ? XmlNode(state, node) : XmlNode();
    }
    static xmlNodePtr Raw(const XmlNode& node) { return node.mNode; }
    static const std::shared_ptr<XmlDocState>& State(const XmlNode& node) { return node.mState; }
};

} // namespace platform::detail
