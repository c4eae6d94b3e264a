#pragma once
// What the reports read of the document tree: a document's data source and the names above it. A document
// without a store, or without the parent asked for, reads as nothing, never as an error.

#include <memory>
#include <string>

#include "framework/IDocument.h"
#include "platform/runtime/Variant.h"

class CDataSource;

namespace reports {

std::shared_ptr<CDataSource> ReportStore(const DocumentRef& document);
std::string ReportName(const DocumentRef& document);
// The document's class as its template names it (a test stand-in carries its template's class).
std::string ReportClassName(const DocumentRef& document);
// The attribute as text; empty when the store lacks it or its value has no text.
std::string ReportText(const std::shared_ptr<CDataSource>& store, const std::string& key);
// The attribute's value as stored; Empty when the store lacks it.
vb::Variant ReportValue(const std::shared_ptr<CDataSource>& store, const std::string& key);

} // namespace reports
