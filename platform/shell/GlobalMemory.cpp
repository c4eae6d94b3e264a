/*
 * Keeps each block as a small header, which is the handle, plus separately allocated bytes. Every
 * function first checks the header's Magic, and the split lets the bytes go while the handle stays
 * valid.
 */
#include "platform/shell/GlobalMemory.h"

#include <cstdlib>
#include <cstring>

namespace platform {

struct GlobalBlock {
    std::uint32_t Magic;
    std::uint32_t Locks;
    std::size_t Size;
    unsigned char* Data;  // null once discarded
};

namespace {

constexpr std::uint32_t kGlobalMemoryLive = 0x474D454Du;  // "GMEM"
constexpr std::uint32_t kDead = 0x44454144u;

bool IsLive(HGLOBAL block) { return block && block->Magic == kGlobalMemoryLive; }

} // namespace

HGLOBAL GlobalAlloc(std::size_t size) {
    auto* block = static_cast<GlobalBlock*>(std::malloc(sizeof(GlobalBlock)));
    if (!block) return nullptr;
    // Even an empty block has memory, so that locking it succeeds.
    block->Data = static_cast<unsigned char*>(std::calloc(size ? size : 1, 1));
    if (!block->Data) {
        std::free(block);
        return nullptr;
    }
    block->Magic = kGlobalMemoryLive;
    block->Locks = 0;
    block->Size = size;
    return block;
}

void* GlobalLock(HGLOBAL block) {
    if (!IsLive(block) || !block->Data) return nullptr;
    ++block->Locks;
    return block->Data;
}

BOOL GlobalUnlock(HGLOBAL block) {
    if (!IsLive(block) || block->Locks == 0) return FALSE;
    --block->Locks;
    // After two locks the first unlock answers TRUE and the second FALSE; a further one also
    // answers FALSE and leaves the count at 0.
    return block->Locks > 0 ? TRUE : FALSE;
}

std::size_t GlobalSize(HGLOBAL block) { return IsLive(block) && block->Data ? block->Size : 0; }

HGLOBAL GlobalFree(HGLOBAL block) {
    if (!block) return nullptr;
    if (!IsLive(block)) return block;
    std::free(block->Data);
    block->Magic = kDead;
    std::free(block);
    return nullptr;
}

HGLOBAL GlobalDiscard(HGLOBAL block) {
    if (!IsLive(block)) return nullptr;
    // Outstanding locks do not prevent this, so pointers from GlobalLock end here. Magic stays
    // live, so GlobalFree must still be called for the header.
    std::free(block->Data);
    block->Data = nullptr;
    block->Size = 0;
    block->Locks = 0;
    return block;
}

} // namespace platform
