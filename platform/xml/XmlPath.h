#pragma once
// Internal: the location paths of selectNodes and selectSingleNode. Names match the qualified name as
// written in the document, whatever namespace it stands for, as the program's readers expect.

#include <libxml/tree.h>

#include <string>
#include <vector>

namespace platform::detail {

// The nodes the path reaches from context, in document order, each once. Raises error 5 for a path
// this does not understand.
std::vector<xmlNodePtr> SelectPath(xmlNodePtr context, const std::string& pathUtf8, const char* source);

} // namespace platform::detail
