#include "platform/xml/XmlDocState.h"

#include <vector>

namespace platform::detail {

XmlDocState::XmlDocState(xmlDocPtr doc) : mDoc(doc) {}

XmlDocState::~XmlDocState() {
    // Decide what is detached before freeing anything: freeing a subtree frees nodes that are also listed.
    std::vector<xmlNodePtr> roots;
    for (xmlNodePtr node : mDetached)
        if (node->parent == nullptr) roots.push_back(node);
    for (xmlNodePtr node : roots) xmlFreeNode(node);
    xmlFreeDoc(mDoc);
    // Nodes only point at these; none of them owns one.
    for (auto& entry : mNamespaces) xmlFreeNs(entry.second);
}

void XmlDocState::Adopt(xmlNodePtr node) {
    if (node) mDetached.insert(node);
}

xmlNsPtr XmlDocState::Namespace(const std::string& prefixUtf8, const std::string& hrefUtf8) {
    if (hrefUtf8.empty()) return nullptr;
    auto key = std::make_pair(prefixUtf8, hrefUtf8);
    auto found = mNamespaces.find(key);
    if (found != mNamespaces.end()) return found->second;
    xmlNsPtr ns = xmlNewNs(nullptr, BAD_CAST hrefUtf8.c_str(),
                           prefixUtf8.empty() ? nullptr : BAD_CAST prefixUtf8.c_str());
    if (ns) mNamespaces.emplace(std::move(key), ns);
    return ns;
}

} // namespace platform::detail
