#pragma once
// Memory for the small records an undo history keeps by the ten thousand: the records of its
// objects, the blocks of its change log and the rows of views that follow it. A load or an
// import makes one of each per task, link and row, and the heap hands each out after a search
// through its free lists; here a block of the same size freed before is taken back at once,
// and new ones are carved one after the other out of large slabs, so the records of one load
// also lie together. A thread of the pool's own maps the next slabs and faults them in ahead
// of their use.
//
// Freed blocks stay with the thread that freed them, for blocks of their size; slabs are never
// given back. A history therefore holds no more than the most it ever held at once.

#include <cstddef>

class CSUBlockPool {
public:
    // Whether blocks come from the pool: not under the address checker, which must see every
    // block made and freed on its own, and the heap then hands them out.
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool kPooled = false;
#else
    static constexpr bool kPooled = true;
#endif

    static void* Allocate(std::size_t size);
    // `size` is the one asked of Allocate. Any thread may release a block.
    static void Release(void* block, std::size_t size) noexcept;
    // Lays the calling thread's freed blocks of each size in address order. A workspace that
    // goes frees its blocks in no useful order; taken back last-freed first, they would scatter
    // the next workspace's records over every slab, and each of its walks would wait on memory
    // far more often than one loaded into fresh slabs. In address order they are taken back as
    // they were carved.
    static void OrderFreeBlocks() noexcept;
};
