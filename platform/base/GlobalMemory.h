#pragma once
// Global memory blocks, the currency of clipboard and drag-and-drop data. A block is reached
// through its handle only: GlobalLock gives its address until the matching GlobalUnlock. Every
// block is movable, whatever the flags say; fixed blocks also need GlobalLock. GlobalSize is
// the size that was asked for.

#include "platform/base/WinTypes.h"

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_SHARE = 0x2000;
constexpr UINT GMEM_DDESHARE = 0x2000;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

constexpr LONG ERROR_DISCARDED = 157;
constexpr LONG ERROR_NOT_LOCKED = 158;

// Null when the memory cannot be had (ERROR_NOT_ENOUGH_MEMORY). Blocks are always zero-filled.
HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes);
// Resizes an unlocked block, keeping its handle and its contents up to the smaller size;
// new bytes are zero. Null on failure, and for a locked block.
HGLOBAL GlobalReAlloc(HGLOBAL hMem, SIZE_T dwBytes, UINT uFlags);
// The block's address and one more lock; null for an unknown handle or a block of 0 bytes.
LPVOID GlobalLock(HGLOBAL hMem);
// Nonzero while the block stays locked; 0 with ERROR_SUCCESS when it is unlocked now, 0 with
// ERROR_NOT_LOCKED when it was not locked.
BOOL GlobalUnlock(HGLOBAL hMem);
// 0 for an unknown handle.
SIZE_T GlobalSize(HGLOBAL hMem);
// Null on success, the handle itself for an unknown one.
HGLOBAL GlobalFree(HGLOBAL hMem);
