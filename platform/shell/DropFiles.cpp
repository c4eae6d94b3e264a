#include "platform/shell/DropFiles.h"

#include <algorithm>
#include <cstring>

#include "platform/shell/WideText.h"

namespace platform {

namespace {

// The paths of a list, as UTF-8.
std::vector<std::string> PathsOf(HDROP drop) {
    std::vector<std::string> paths;
    if (!drop) return paths;
    const auto* base = reinterpret_cast<const unsigned char*>(drop) + drop->pFiles;
    if (drop->fWide) {
        const auto* p = reinterpret_cast<const char16_t*>(base);
        while (*p) {
            std::u16string wide(p);
            p += wide.size() + 1;
            paths.push_back(Utf8FromWide(wide));
        }
    } else {
        const char* p = reinterpret_cast<const char*>(base);
        while (*p) {
            std::string path(p);
            p += path.size() + 1;
            paths.push_back(std::move(path));
        }
    }
    return paths;
}

} // namespace

HGLOBAL MakeDropFiles(const std::vector<std::string>& paths) {
    std::size_t size = sizeof(DROPFILES) + 1;
    for (const auto& p : paths) size += p.size() + 1;
    HGLOBAL block = GlobalAlloc(size);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
    if (!bytes) {
        GlobalFree(block);
        return nullptr;
    }
    DROPFILES header{};
    header.pFiles = sizeof(DROPFILES);
    std::memcpy(bytes, &header, sizeof header);
    std::size_t at = sizeof(DROPFILES);
    // An empty path would end the list early; it names nothing anyway.
    for (const auto& p : paths) {
        if (p.empty()) continue;
        std::memcpy(bytes + at, p.c_str(), p.size() + 1);
        at += p.size() + 1;
    }
    GlobalUnlock(block);
    return block;
}

UINT DragQueryFile(HDROP drop, UINT index, char* buffer, UINT size) {
    const auto paths = PathsOf(drop);
    if (index == kDragQueryCount) return static_cast<UINT>(paths.size());
    if (index >= paths.size()) return 0;
    const std::string& path = paths[index];
    if (!buffer) return static_cast<UINT>(path.size());
    if (size == 0) return 0;
    const std::size_t n = std::min<std::size_t>(path.size(), size - 1);
    std::memcpy(buffer, path.data(), n);
    buffer[n] = '\0';
    return static_cast<UINT>(n);
}

} // namespace platform
