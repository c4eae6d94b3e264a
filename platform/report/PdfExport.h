#pragma once
// Writes a report's pages to a PDF file: one twip per PDF unit (1440 an inch), text kept as text with its
// fonts embedded. The file is written beside the target and renamed over it, so a failure leaves an old
// file of that name as it was and no partial file behind.

#include <filesystem>
#include <string>

#include "platform/report/ReportPage.h"

namespace platform {

class PdfExport {
public:
    std::string FileName;  // used unchanged: no extension is added

    // False with the reason in *error when the file could not be written.
    bool Export(const ReportPages& pages, std::string* error = nullptr) const;
};

} // namespace platform
