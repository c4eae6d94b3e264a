#pragma once
// Writes a report's pages to a PDF file: one twip per PDF unit (1440 an inch), text kept as text with its
// fonts embedded. The file is written beside the target and renamed over it, so a failure leaves an old
// file of that name as it was and no partial file behind.
//
// A long report is written in parts side by side, one writer to a part on threads of their own, and the
// parts joined into the one file: most of a writer's time goes to drawing and compressing each page, which
// one writer does page after page.

#include <filesystem>
#include <string>

#include "platform/report/ReportPage.h"

namespace platform {

class PdfExport {
public:
    std::string FileName;  // used unchanged: no extension is added
    // How many parts to write side by side; 0 chooses from the pages and the processors.
    int Parts = 0;

    // False with the reason in *error when the file could not be written.
    bool Export(const ReportPages& pages, std::string* error = nullptr) const;
};

} // namespace platform
