#pragma once
// The shell's memory allocator: texts a plug-in hands back to the file browser (an info tip) are
// allocated here and freed by the browser. Blocks come from the C heap behind a marked header, so any
// module's allocator frees any module's block.

#include <cstddef>

#include "platform/shell/IUnknown.h"

namespace platform {

class IMalloc : public IUnknown {
public:
    virtual void* Alloc(std::size_t size) = 0;
    virtual void* Realloc(void* block, std::size_t size) = 0;
    virtual void Free(void* block) = 0;
    // The size asked for when the block was made.
    virtual std::size_t GetSize(void* block) = 0;
    // 1 for a live block of this allocator (of any module). It reads the header just before the block, so
    // it is for checking memory handed over as shell memory, not for telling arbitrary pointers apart.
    virtual int DidAlloc(void* block) = 0;
};

inline constexpr IID IID_IMalloc = MakeGuid("{2C337556-4A27-475F-864E-95CAC3299C36}");

// The one allocator (with a reference, which costs nothing).
HRESULT SHGetMalloc(IMalloc** allocator);
void* CoTaskMemAlloc(std::size_t size);
void CoTaskMemFree(void* block);

} // namespace platform
