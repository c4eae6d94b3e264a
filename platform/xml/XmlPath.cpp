/*
 * Splits a location path into steps, then walks the tree one step at a time, each step turning the
 * current list of nodes into the next. The grammar is a small part of XPath: names, "*", "." and
 * "..", joined by "/" or "//", with no predicates, attributes, axes or functions. Anything else
 * raises an error before the tree is touched.
 */
#include "platform/xml/XmlPath.h"

#include <libxml/xpath.h>

#include <algorithm>
#include <unordered_set>

#include "platform/runtime/Text1252.h"
#include "platform/xml/XmlText.h"
#include "platform/xml/XmlTree.h"

namespace platform::detail {

namespace {

struct Step {
    bool anyDepth = false;  // reached through "//"
    std::string name;       // ".", "..", "*" or a qualified name
};

bool Matches(xmlNodePtr node, const std::string& name) {
    return node->type == XML_ELEMENT_NODE && (name == "*" || NodeNameUtf8(node) == name);
}

bool CanHoldElements(xmlNodePtr node) {
    return node->type == XML_ELEMENT_NODE || node->type == XML_DOCUMENT_NODE;
}

// Goes into an element whether or not it matched, so nested matches are found too, and adds a
// parent before its children, which gives document order. The starting node itself is never added.
void CollectDescendants(xmlNodePtr node, const std::string& name, std::vector<xmlNodePtr>& out) {
    for (xmlNodePtr child = node->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE) continue;
        if (Matches(child, name)) out.push_back(child);
        CollectDescendants(child, name, out);
    }
}

// "//a/b" gives {true, "a"}, {false, "b"} with absolute set. An empty name is refused, which
// covers "", "/" and "a///b".
std::vector<Step> ParsePath(const std::string& path, bool& absolute, const char* source) {
    auto refuse = [&] { RaiseInvalid("The path \"" + vb::Cp1252FromUtf8(path) + "\" is not supported.", source); };
    std::vector<Step> steps;
    std::size_t i = 0;
    absolute = !path.empty() && path[0] == '/';
    bool anyDepth = false;
    if (absolute) {
        i = 1;
        if (path.size() > 1 && path[1] == '/') anyDepth = true, i = 2;
    }
    while (true) {
        const std::size_t end = std::min(path.find('/', i), path.size());
        std::string name = path.substr(i, end - i);
        if (name.empty()) refuse();
        if (name.find_first_of("[]()@|=,'\" \t\r\n") != std::string::npos || name.find("::") != std::string::npos)
            refuse();
        if (anyDepth && (name == "." || name == "..")) refuse();
        steps.push_back({anyDepth, name});
        if (end == path.size()) break;
        i = end + 1;
        anyDepth = false;
        if (i < path.size() && path[i] == '/') anyDepth = true, ++i;
        // A trailing slash, as in "a/" or "a//", has no step after it.
        if (i >= path.size()) refuse();
    }
    return steps;
}

} // namespace

std::vector<xmlNodePtr> SelectPath(xmlNodePtr context, const std::string& pathUtf8, const char* source) {
    bool absolute = false;
    const std::vector<Step> steps = ParsePath(pathUtf8, absolute, source);
    if (absolute && !context->doc) return {};
    std::vector<xmlNodePtr> current{absolute ? reinterpret_cast<xmlNodePtr>(context->doc) : context};
    for (const Step& step : steps) {
        std::vector<xmlNodePtr> next;
        for (xmlNodePtr node : current) {
            if (step.name == ".") {
                next.push_back(node);
            } else if (step.name == "..") {
                // An attribute yields nothing here, although its parent field points to its
                // element. From the root element this reaches the document node, from which a
                // further name step can go down again.
                if (node->type != XML_ATTRIBUTE_NODE && node->parent) next.push_back(node->parent);
            } else if (!CanHoldElements(node)) {
                continue;
            } else if (step.anyDepth) {
                CollectDescendants(node, step.name, next);
            } else {
                for (xmlNodePtr child = node->children; child; child = child->next)
                    if (Matches(child, step.name)) next.push_back(child);
            }
        }
        // Several starting points can reach one node twice, or out of order.
        std::unordered_set<xmlNodePtr> seen;
        std::vector<xmlNodePtr> unique;
        for (xmlNodePtr node : next)
            if (seen.insert(node).second) unique.push_back(node);
        // One starting node already yields document order. With more, take <a><a><b/></a><b/></a>
        // and "//a/b": the outer a adds the last b before the inner a adds the first.
        // xmlXPathCmpNodes gives 1 when its first argument comes earlier.
        if (current.size() > 1)
            std::stable_sort(unique.begin(), unique.end(),
                             [](xmlNodePtr a, xmlNodePtr b) { return xmlXPathCmpNodes(a, b) == 1; });
        current = std::move(unique);
    }
    return current;
}

} // namespace platform::detail
