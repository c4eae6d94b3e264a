#pragma once
// The file dialogs' filter text: "Description (*.x)|*.x|Other|*.y;*.z", description and pattern list in turns.

#include <string>
#include <vector>

namespace platform {

struct FileFilter {
    std::string Description;
    std::vector<std::string> Patterns;  // "*.*" is given as "*": every file, with or without an extension
};

// A description without its pattern list at the end is left out.
std::vector<FileFilter> ParseFileFilter(const std::string& filter);

} // namespace platform
