// Local memory blocks. Live blocks are tracked with their sizes, so a block is never read past
// its end and a stale or doubled free is refused rather than corrupting the heap.
#include "platform/services/local_memory.h"

#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace {

std::unordered_map<HLOCAL, SIZE_T>& live_blocks() {
    static std::unordered_map<HLOCAL, SIZE_T> blocks;
    return blocks;
}

}  // namespace

HLOCAL LocalAlloc(UINT flags, SIZE_T bytes) {
    if ((flags & ~LMEM_ZEROINIT) != LMEM_FIXED) return nullptr;
    // malloc(0) may give null; a zero-byte block is still a block.
    void* block = std::malloc(bytes == 0 ? 1 : bytes);
    if (block == nullptr) return nullptr;
    if (flags & LMEM_ZEROINIT) std::memset(block, 0, bytes);
    live_blocks()[block] = bytes;
    return block;
}

HLOCAL LocalFree(HLOCAL block) {
    if (block == nullptr) return nullptr;
    if (live_blocks().erase(block) == 0) return block;
    std::free(block);
    return nullptr;
}

SIZE_T LocalSize(HLOCAL block) {
    const auto found = live_blocks().find(block);
    return found != live_blocks().end() ? found->second : 0;
}
