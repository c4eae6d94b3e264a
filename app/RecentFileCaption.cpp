/*
 * Shortens a path to fit the File menu by splitting it at "/" and putting folders back from the
 * right until the limit is reached.
 */
#include "app/RecentFileCaption.h"

#include <vector>

std::string CompactPathForMenu(const std::string& path) {
    const std::size_t limit = kRecentFileCaptionLength;
    if (path.size() <= limit) return path;
    const std::string ellipsis = "...";
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    const std::string& file = parts.back();
    // Three dots, a slash and the name must fit in 39, so a 50-character name keeps its first 36
    // characters plus the dots.
    if (ellipsis.size() + 1 + file.size() > limit) return file.substr(0, limit - ellipsis.size()) + ellipsis;
    std::string tail = "/" + file;
    for (std::size_t i = parts.size() - 1; i-- > 0;) {
        const std::string longer = "/" + parts[i] + tail;
        if (ellipsis.size() + longer.size() > limit) break;
        tail = longer;
    }
    return ellipsis + tail;
}
