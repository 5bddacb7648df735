#pragma once
// The tasks at one end of a task's links as the link index keeps them: a few in place, more in
// a block of their own. Most tasks have one to three links at an end, and a list held in place
// is read with the index entry that holds it, without a further look into memory; a recalculation
// reads the lists of every task it moves.

#include "kernel/KTDependencyManager.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>

class CKTLinkedTaskList {
public:
    std::span<const CKTDependency> View() const { return {Data(), m_size}; }

    void Clear() { m_size = 0; }
    void Reserve(std::size_t count) {
        if (count > m_capacity) {
            Grow(count);
        }
    }
    void Append(const CKTDependency& entry) {
        if (m_size == m_capacity) {
            Grow(2 * static_cast<std::size_t>(m_capacity));
        }
        Data()[m_size++] = entry;
    }

private:
    static constexpr std::uint32_t kInPlace = 3;

    CKTDependency* Data() { return m_capacity > kInPlace ? m_block.get() : m_inPlace; }
    const CKTDependency* Data() const { return m_capacity > kInPlace ? m_block.get() : m_inPlace; }
    void Grow(std::size_t capacity) {
        auto block = std::make_unique<CKTDependency[]>(capacity);
        std::copy_n(Data(), m_size, block.get());
        m_block = std::move(block);
        m_capacity = static_cast<std::uint32_t>(capacity);
    }

    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = kInPlace;
    CKTDependency m_inPlace[kInPlace];
    std::unique_ptr<CKTDependency[]> m_block;
};
