#pragma once
// The dropped-file list: a header followed by the paths, each ended by a NUL, the list ended by one more
// NUL, all in one global memory block. Paths are UTF-8 here, or UTF-16 when the header says wide.

#include <string>
#include <vector>

#include "platform/shell/GlobalMemory.h"

namespace platform {

struct DROPFILES {
    DWORD pFiles;  // offset of the first path from the start of the header
    std::int32_t x;
    std::int32_t y;
    BOOL fNC;
    BOOL fWide;
};
// The list as it lies in a locked block.
using HDROP = const DROPFILES*;

// Asks for the number of paths instead of one of them.
constexpr UINT kDragQueryCount = 0xFFFFFFFFu;

// A block holding paths as a dropped-file list; null when memory runs out.
HGLOBAL MakeDropFiles(const std::vector<std::string>& paths);

// With kDragQueryCount: the number of paths. Otherwise the length of path number index without its NUL
// when buffer is null; else copies as much of it as fits with a NUL into buffer (size bytes) and answers
// the bytes copied. 0 for an index beyond the list.
UINT DragQueryFile(HDROP drop, UINT index, char* buffer, UINT size);

} // namespace platform
