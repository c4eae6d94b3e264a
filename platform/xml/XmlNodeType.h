#pragma once
// The kinds of node, numbered as the DOM numbers them (createNode takes 1 for an element, 2 for an attribute).

namespace platform {

enum class XmlNodeType : int {
    Invalid = 0,  // an empty node reference
    Element = 1,
    Attribute = 2,
    Text = 3,
    CDataSection = 4,
    EntityReference = 5,
    ProcessingInstruction = 7,
    Comment = 8,
    Document = 9,
    DocumentType = 10,
};

} // namespace platform
