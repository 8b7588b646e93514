// Local memory blocks, the currency in which the clipboard takes and hands out text.
#pragma once

#include "platform/base/win_types.h"

#include <cstddef>

using SIZE_T = std::size_t;

constexpr UINT LMEM_FIXED = 0x0000;
constexpr UINT LMEM_ZEROINIT = 0x0040;
constexpr UINT LPTR = LMEM_FIXED | LMEM_ZEROINIT;

// A fixed block: the handle is the address of its bytes. Null when the memory is not there or
// for movable blocks, which the program never asks for.
HLOCAL LocalAlloc(UINT flags, SIZE_T bytes);
// Null when the block was freed; the handle itself when it is not a live block.
HLOCAL LocalFree(HLOCAL block);
// The size the block was made with; 0 for a handle that is not a live block.
SIZE_T LocalSize(HLOCAL block);
