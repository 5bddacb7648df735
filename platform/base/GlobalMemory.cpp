/*
 * Keeps memory blocks in one process-wide table, keyed by handle, each with a count of its locks.
 * The table's mutex guards the lookups and the counts, but not the bytes behind an address that
 * GlobalLock has given out. The lock count protects that address: while it is above zero,
 * GlobalReAlloc refuses to resize the block.
 */
#include "platform/base/GlobalMemory.h"

#include "platform/base/KernelObject.h"
#include "platform/base/LastError.h"

#include <mutex>
#include <new>
#include <unordered_map>
#include <vector>

namespace {

// The bytes sit in a vector, whose resize fills new elements with zero; that is why the allocation
// flags can be ignored.
struct Block {
    std::vector<BYTE> bytes;
    int locks = 0;
};

struct Blocks {
    std::mutex lock;
    std::unordered_map<HGLOBAL, Block> blocks;
};

Blocks& AllBlocks() {
    // Never destroyed: a global object of the program may use it while the process ends.
    static auto* blocks = new Blocks;
    return *blocks;
}

// Looks the handle up with the table locked; sets ERROR_INVALID_HANDLE when it is unknown.
Block* Find(Blocks& table, HGLOBAL hMem) {
    // The returned pointer is good only while the caller holds the table's mutex, since another
    // thread could otherwise erase the entry.
    const auto found = table.blocks.find(hMem);
    if (found == table.blocks.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return &found->second;
}

} // namespace

// A size of 0 still yields a valid handle, though GlobalLock will not give an address for it until
// GlobalReAlloc makes it larger.
HGLOBAL GlobalAlloc(UINT, SIZE_T dwBytes) {
    Block block;
    try {
        block.bytes.resize(dwBytes);
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    } catch (const std::length_error&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    const HGLOBAL handle = platform::NewHandleValue();
    Blocks& table = AllBlocks();
    std::lock_guard guard(table.lock);
    table.blocks.emplace(handle, std::move(block));
    return handle;
}

HGLOBAL GlobalReAlloc(HGLOBAL hMem, SIZE_T dwBytes, UINT) {
    Blocks& table = AllBlocks();
    std::lock_guard guard(table.lock);
    Block* block = Find(table, hMem);
    if (!block) {
        return nullptr;
    }
    // Resizing may move the bytes, which would leave the holder of a locked address pointing at
    // freed memory.
    if (block->locks > 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    try {
        // A resize that throws leaves the vector as it was, so after a null result the old handle
        // and contents still stand.
        block->bytes.resize(dwBytes);
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    } catch (const std::length_error&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return hMem;
}

LPVOID GlobalLock(HGLOBAL hMem) {
    Blocks& table = AllBlocks();
    std::lock_guard guard(table.lock);
    Block* block = Find(table, hMem);
    if (!block) {
        return nullptr;
    }
    if (block->bytes.empty()) {
        SetLastError(ERROR_DISCARDED);
        return nullptr;
    }
    ++block->locks;
    return block->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL hMem) {
    Blocks& table = AllBlocks();
    std::lock_guard guard(table.lock);
    Block* block = Find(table, hMem);
    if (!block) {
        return FALSE;
    }
    if (block->locks == 0) {
        SetLastError(ERROR_NOT_LOCKED);
        return FALSE;
    }
    // The last unlock returns FALSE just as a failure does, and only the error code tells them
    // apart. After two locks, the first call returns TRUE, the second FALSE with ERROR_SUCCESS,
    // and a third FALSE with ERROR_NOT_LOCKED.
    if (--block->locks == 0) {
        SetLastError(ERROR_SUCCESS);
        return FALSE;
    }
    return TRUE;
}

SIZE_T GlobalSize(HGLOBAL hMem) {
    Blocks& table = AllBlocks();
    std::lock_guard guard(table.lock);
    const Block* block = Find(table, hMem);
    return block ? block->bytes.size() : 0;
}

// The lock count is not consulted: freeing a locked block ends the life of its address too.
HGLOBAL GlobalFree(HGLOBAL hMem) {
    Blocks& table = AllBlocks();
    std::lock_guard guard(table.lock);
    if (table.blocks.erase(hMem) == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return hMem;
    }
    return nullptr;
}
