#pragma once
// A window of its own that lists items in columns, as a file manager's details view does.

#include <optional>
#include <string>
#include <vector>

namespace platform {

struct DetailsRow {
    std::vector<std::string> Cells;      // one per column, from the first
    std::optional<std::string> ToolTip;  // plain text, its CR LF pairs as line breaks
};

// Shows the rows under the column titles in a new window of that title and size in pixels, each column as
// wide as its texts; the window goes when it is closed.
void ShowDetailsWindow(const std::string& title, const std::vector<std::string>& columns,
                       const std::vector<DetailsRow>& rows, int width, int height);

} // namespace platform
