/*
 * Hands out node memory in slots rounded up to whole grains, each led by a header that tells
 * Release where the slot belongs. Take serves a small slot from the free list of its size class,
 * then from the current block, and Give puts it back on that list. Larger slots go to the general
 * allocator but still count as live.
 */
#include "reports/KTRNodePool.h"

#include <cassert>
#include <new>

namespace {

// The pool and the slot's size sit in front of the object, padded to keep its alignment.
struct Header {
    CKTRNodePool* pool;
    std::size_t slotSize;
};
constexpr std::size_t kHeader = (sizeof(Header) + alignof(std::max_align_t) - 1) /
                                alignof(std::max_align_t) * alignof(std::max_align_t);

} // namespace

CKTRNodePool::~CKTRNodePool() {
    // Every node is deleted before its store manager's pool goes.
    assert(m_live == 0);
}

void* CKTRNodePool::Allocate(CKTRNodePool* pool, std::size_t size) {
    const std::size_t slotSize = (size + kHeader + kGrain - 1) / kGrain * kGrain;
    void* memory = pool != nullptr ? pool->Take(slotSize) : ::operator new(slotSize);
    auto* slot = static_cast<std::byte*>(memory);
    new (slot) Header{pool, slotSize};
    if (pool != nullptr) {
        ++pool->m_live;
    }
    return slot + kHeader;
}

void CKTRNodePool::Release(void* memory) {
    if (memory == nullptr) {
        return;
    }
    std::byte* slot = static_cast<std::byte*>(memory) - kHeader;
    // Copied out first, because Give writes its list link over the start of the slot.
    const Header header = *reinterpret_cast<Header*>(slot);
    CKTRNodePool* pool = header.pool;
    if (pool == nullptr) {
        ::operator delete(slot);
        return;
    }
    pool->Give(slot, header.slotSize);
    --pool->m_live;
}

void* CKTRNodePool::Take(std::size_t slotSize) {
    // Slots of 1 to 16 grains fall into classes 0 to 15; with a grain of 16 bytes, a 48-byte slot
    // is class 2 and one above 256 bytes bypasses the pool.
    const std::size_t sizeClass = slotSize / kGrain - 1;
    if (sizeClass >= kClasses) {
        return ::operator new(slotSize);
    }
    // Nothing points into the blocks now, so the free lists can be forgotten; zero bytes left
    // makes the code below start at the first block.
    if (m_live == 0) {
        m_free.fill(nullptr);
        m_nextBlock = 0;
        m_left = 0;
    }
    if (FreeSlot* slot = m_free[sizeClass]) {
        m_free[sizeClass] = slot->next;
        return slot;
    }
    if (m_left < slotSize) {
        if (m_nextBlock == m_blocks.size()) {
            m_blocks.push_back(std::make_unique_for_overwrite<std::byte[]>(kBlockSize));
        }
        m_cursor = m_blocks[m_nextBlock++].get();
        m_left = kBlockSize;
    }
    void* slot = m_cursor;
    m_cursor += slotSize;
    m_left -= slotSize;
    return slot;
}

void CKTRNodePool::Give(void* slot, std::size_t slotSize) {
    const std::size_t sizeClass = slotSize / kGrain - 1;
    if (sizeClass >= kClasses) {
        ::operator delete(slot);
        return;
    }
    auto* free = static_cast<FreeSlot*>(slot);
    free->next = m_free[sizeClass];
    m_free[sizeClass] = free;
}
