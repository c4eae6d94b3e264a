/*
 * Turns a dialog's filter text into description and pattern-list pairs by splitting on '|' and
 * then splitting each list on ';'.
 */
#include "platform/system/FileFilter.h"

#include "platform/runtime/Strings.h"

namespace platform {

namespace {

// Empty pieces are kept, so n separators give n + 1 parts; dropping them would shift descriptions
// into the place of pattern lists.
std::vector<std::string> SplitOn(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        auto end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

} // namespace

std::vector<FileFilter> ParseFileFilter(const std::string& filter) {
    std::vector<FileFilter> result;
    if (filter.empty()) return result;
    const auto parts = SplitOn(filter, '|');
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        FileFilter f;
        f.Description = parts[i];
        for (const auto& raw : SplitOn(parts[i + 1], ';')) {
            std::string pattern = vb::TrimBlanksAndTabs(raw);
            if (pattern.empty()) continue;
            // On the original system "*.*" also matches names without a dot.
            if (pattern == "*.*") pattern = "*";
            f.Patterns.push_back(pattern);
        }
        // A list with no usable pattern, such as the one in "All|;", matches every file, so no
        // filter comes out without patterns.
        if (f.Patterns.empty()) f.Patterns.push_back("*");
        result.push_back(std::move(f));
    }
    return result;
}

} // namespace platform
