#pragma once
// What a document asks of the compare results window, which lives with the project side: the names of the
// two compared sides and the document to list. The device-family code opens it by view name through the
// factory and reaches it through this interface.

#include <memory>
#include <string>

class IDocument;

class ICompareResultsView {
public:
    virtual ~ICompareResultsView() = default;
    virtual void SetLocalName(const std::string& name) = 0;
    virtual void SetRemoteName(const std::string& name) = 0;
    // Fills the window from the document's current and compare values, and those of its children.
    virtual void DisplayDocument(const std::shared_ptr<IDocument>& document) = 0;
};
