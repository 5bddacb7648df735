#pragma once
// A standard allocator over the undo block pool: single objects (the nodes of a map) come from
// the pool, arrays from the heap.

#include "kernel/SUBlockPool.h"

#include <cstddef>
#include <memory>

template <class T> class CSUPoolAllocator {
    static_assert(alignof(T) <= 16, "pool blocks are aligned to 16 bytes");

public:
    using value_type = T;

    CSUPoolAllocator() noexcept = default;
    template <class U> CSUPoolAllocator(const CSUPoolAllocator<U>& /*other*/) noexcept {}

    T* allocate(std::size_t count) {
        if (count == 1) {
            return static_cast<T*>(CSUBlockPool::Allocate(sizeof(T)));
        }
        return std::allocator<T>().allocate(count);
    }
    void deallocate(T* block, std::size_t count) noexcept {
        if (count == 1) {
            CSUBlockPool::Release(block, sizeof(T));
            return;
        }
        std::allocator<T>().deallocate(block, count);
    }

    template <class U> bool operator==(const CSUPoolAllocator<U>& /*other*/) const noexcept {
        return true;
    }
};
