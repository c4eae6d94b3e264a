#pragma once
// Movable memory blocks handed between the file browser and its plug-ins (the dropped-file list travels
// in one). A block is reached through its handle and used between GlobalLock and GlobalUnlock. Handles
// describe themselves, so a block made by one module is locked and freed by another; a freed or
// discarded block cannot be locked.

#include <cstddef>

#include "platform/shell/ComTypes.h"

namespace platform {

struct GlobalBlock;
using HGLOBAL = GlobalBlock*;

// A zero-filled block of size bytes, or null.
HGLOBAL GlobalAlloc(std::size_t size);
// The block's memory (counting one lock more), or null for a null, foreign, freed or discarded handle.
void* GlobalLock(HGLOBAL block);
// Counts one lock less; TRUE while locks remain.
BOOL GlobalUnlock(HGLOBAL block);
// 0 for a handle that is no live block.
std::size_t GlobalSize(HGLOBAL block);
// Frees the block; null on success, else the handle.
HGLOBAL GlobalFree(HGLOBAL block);
// Gives the block's memory back but keeps the handle, which can then no longer be locked.
HGLOBAL GlobalDiscard(HGLOBAL block);

} // namespace platform
