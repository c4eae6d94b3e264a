#pragma once
// A list of nodes in document order, as it was when it was taken.

#include <utility>
#include <vector>

#include "platform/xml/XmlNode.h"

namespace platform {

class XmlNodeList {
public:
    XmlNodeList() = default;
    explicit XmlNodeList(std::vector<XmlNode> nodes) : mNodes(std::move(nodes)) {}

    int length() const { return static_cast<int>(mNodes.size()); }
    // 0-based; Nothing past either end.
    XmlNode item(int index) const {
        return index >= 0 && index < length() ? mNodes[static_cast<std::size_t>(index)] : XmlNode();
    }

    auto begin() const { return mNodes.begin(); }
    auto end() const { return mNodes.end(); }

private:
    std::vector<XmlNode> mNodes;
};

} // namespace platform
