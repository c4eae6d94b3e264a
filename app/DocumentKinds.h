#pragma once
// Which kind of workspace document a document is, told by its template's class and by the interfaces the
// framework knows: the main window and its document tree treat projects, device chains and devices apart,
// and neither may depend on the classes themselves.

#include <memory>
#include <string>

class IDocument;

// The document's template class; "" without document or template.
std::string DocumentClass(const std::shared_ptr<IDocument>& document);

bool IsProject(const std::shared_ptr<IDocument>& document);
bool IsDeviceChain(const std::shared_ptr<IDocument>& document);
// A document of one of the device models (the accessory documents of a chain are none).
bool IsDevice(const std::shared_ptr<IDocument>& document);

// The document's "Online" attribute as a truth value; false when it has none or it is no truth value.
bool DocumentOnline(const std::shared_ptr<IDocument>& document);
