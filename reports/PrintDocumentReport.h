#pragma once
// The report printer: a document's master report, without preset contents, run and printed through the
// print prompt. A report that cannot be created or printed says why; nothing prints then.

#include "framework/IDocument.h"

namespace reports {

// False when the document has no report, the user cancelled or printing failed.
bool PrintDocumentReport(const DocumentRef& document);

} // namespace reports
