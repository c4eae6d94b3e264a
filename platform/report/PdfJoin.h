#pragma once
// Joins PDF files that the toolkit's PDF writer made, one after the other, into one file: their pages in
// order, each part keeping its own fonts and resources. A long report is written in parts side by side and
// joined, so its export takes a fraction of the time one writer needs.
//
// Only the simple files that writer makes are understood (one cross-reference table, a catalog that holds
// nothing but its page tree, a page tree of pages); for anything else the join fails and says why, and the
// caller writes the file in one part.

#include <string>
#include <vector>

#include <QByteArray>

namespace platform {

bool JoinPdfFiles(const std::vector<QByteArray>& parts, QByteArray& joined, std::string* error = nullptr);

} // namespace platform
