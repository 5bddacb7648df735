#pragma once
// The memory of a store manager's nodes. A large report makes and later frees hundreds of
// thousands of small nodes; taking them from blocks and keeping freed ones in a list per size
// spares the general allocator that churn. Each allocation is prefixed with its pool and slot
// size so that a node's delete finds where to return it. Once every allocation is back, the
// blocks are used again from the first, so a report built after the last one was cleared lies in
// memory in the order it is written.

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

class CKTRNodePool {
public:
    CKTRNodePool() = default;
    CKTRNodePool(const CKTRNodePool&) = delete;
    CKTRNodePool& operator=(const CKTRNodePool&) = delete;
    ~CKTRNodePool();

    // Memory for an object of the size, aligned as new would align it; without a pool, from
    // the general allocator.
    static void* Allocate(CKTRNodePool* pool, std::size_t size);
    // Returns memory Allocate gave.
    static void Release(void* memory);

    // Allocations not yet released.
    std::size_t GetLiveCount() const { return m_live; }

private:
    struct FreeSlot {
        FreeSlot* next;
    };
    static constexpr std::size_t kGrain = alignof(std::max_align_t);
    static constexpr std::size_t kClasses = 16;
    static constexpr std::size_t kBlockSize = 1 << 16;

    void* Take(std::size_t slotSize);
    void Give(void* slot, std::size_t slotSize);

    std::array<FreeSlot*, kClasses> m_free{};
    std::vector<std::unique_ptr<std::byte[]>> m_blocks;
    std::size_t m_nextBlock = 0;
    std::byte* m_cursor = nullptr;
    std::size_t m_left = 0;
    std::size_t m_live = 0;
};
