#pragma once
// Internal: owns one libxml2 document together with every node that was made for it or taken out of it.
// libxml2 frees only what hangs in the tree, and the DOM lets a caller keep a removed node or one it never
// appended; so such nodes are kept here until the document goes, and never freed while a handle may
// still point at them.

#include <libxml/tree.h>

#include <map>
#include <string>
#include <unordered_set>
#include <utility>

namespace platform::detail {

class XmlDocState {
public:
    explicit XmlDocState(xmlDocPtr doc);  // takes ownership
    ~XmlDocState();
    XmlDocState(const XmlDocState&) = delete;
    XmlDocState& operator=(const XmlDocState&) = delete;

    xmlDocPtr Doc() const { return mDoc; }

    // A node outside the tree: freed with the document unless it is back in a tree by then.
    void Adopt(xmlNodePtr node);

    // A namespace for a node made here; not declared anywhere, the writer declares it where it is needed.
    // An empty href means no namespace (nullptr).
    xmlNsPtr Namespace(const std::string& prefixUtf8, const std::string& hrefUtf8);

private:
    xmlDocPtr mDoc;
    std::unordered_set<xmlNodePtr> mDetached;
    std::map<std::pair<std::string, std::string>, xmlNsPtr> mNamespaces;
};

} // namespace platform::detail
