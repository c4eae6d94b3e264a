/*
 * Allocates C heap blocks with a 16-byte header in front that holds a mark and the requested size.
 * Callers see only the address after the header; the other methods step back to it and check the
 * mark before they act on a block. A single static object serves both the IMalloc interface and
 * the CoTaskMem functions.
 */
#include "platform/shell/ShellMalloc.h"

#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

constexpr std::uint64_t kMark = 0x5348454C4C4D454Dull;  // "SHELLMEM"

// Kept 16 bytes long so the memory after it is aligned for anything.
struct Header {
    std::uint64_t Mark;
    std::uint64_t Size;
};
static_assert(sizeof(Header) == 16);

Header* HeaderOf(void* block) { return static_cast<Header*>(block) - 1; }

class ShellAllocator final : public IMalloc {
public:
    HRESULT QueryInterface(const IID& iid, void** object) override {
        if (!object) return E_POINTER;
        // No reference is counted here, because the counts are fixed.
        if (iid == IID_IUnknown || iid == IID_IMalloc) {
            *object = static_cast<IMalloc*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The allocator lives as long as the module.
    ULONG AddRef() override { return 2; }
    // Never reaches zero, so no number of Release calls destroys the static object.
    ULONG Release() override { return 1; }

    void* Alloc(std::size_t size) override {
        auto* h = static_cast<Header*>(std::malloc(sizeof(Header) + size));
        if (!h) return nullptr;
        h->Mark = kMark;
        h->Size = size;
        // Adding one to the header pointer skips its 16 bytes; HeaderOf takes the same step back.
        return h + 1;
    }
    void* Realloc(void* block, std::size_t size) override {
        if (!block) return Alloc(size);
        if (size == 0) {
            Free(block);
            return nullptr;
        }
        if (!DidAlloc(block)) return nullptr;
        // If this fails, the old block is untouched and still belongs to the caller. If it
        // succeeds, the header has moved with the contents, so the mark is already there and only
        // the size changes.
        auto* h = static_cast<Header*>(std::realloc(HeaderOf(block), sizeof(Header) + size));
        if (!h) return nullptr;
        h->Size = size;
        return h + 1;
    }
    void Free(void* block) override {
        // A block without the mark is left alone and not passed to the C heap.
        if (!block || !DidAlloc(block)) return;
        Header* h = HeaderOf(block);
        h->Mark = 0;
        std::free(h);
    }
    std::size_t GetSize(void* block) override { return block && DidAlloc(block) ? HeaderOf(block)->Size : 0; }
    int DidAlloc(void* block) override {
        if (!block) return 0;
        Header h;
        // The 16 bytes before the block must be readable, whoever allocated it.
        std::memcpy(&h, HeaderOf(block), sizeof h);
        return h.Mark == kMark ? 1 : 0;
    }
};

ShellAllocator gAllocator;

} // namespace

HRESULT SHGetMalloc(IMalloc** allocator) {
    if (!allocator) return E_INVALIDARG;
    *allocator = &gAllocator;
    return S_OK;
}

void* CoTaskMemAlloc(std::size_t size) { return gAllocator.Alloc(size); }
void CoTaskMemFree(void* block) { gAllocator.Free(block); }

} // namespace platform
