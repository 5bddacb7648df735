/*
 * Keeps placed tasks as bits in 64-bit words, with a parallel array naming the task of each bit,
 * and tasks without a place on a stack that is served first, last in first out. Pop, Front and
 * Ahead find the front through FirstPlace, which moves m_first up past empty words; Push moves it
 * down again.
 */
#include "kernel/KTPlaceQueue.h"

#include <algorithm>
#include <bit>

namespace {

constexpr std::size_t kWordBits = 64;

} // namespace

void CKTPlaceQueue::Push(int place, CKTTask* task) {
    if (place < 0) {
        m_unplaced.push_back(task);
        return;
    }
    const auto at = static_cast<std::size_t>(place);
    const std::size_t word = at / kWordBits;
    if (at >= m_tasks.size()) {
        m_tasks.resize(std::max(at + 1, 2 * m_tasks.size()));
        // Rounded up to whole words: 65 places need (65 + 63) / 64 = 2.
        m_bits.resize((m_tasks.size() + kWordBits - 1) / kWordBits);
    }
    m_bits[word] |= std::uint64_t{1} << (at % kWordBits);
    m_tasks[at] = task;
    // With nothing waiting, m_first may be left over from earlier tasks, so it is set outright.
    if (m_count == 0 || word < m_first) {
        m_first = word;
    }
    ++m_count;
}

void CKTPlaceQueue::Clear() {
    m_unplaced.clear();
    if (m_count != 0) {
        std::fill(m_bits.begin(), m_bits.end(), 0);
        m_count = 0;
    }
}

std::size_t CKTPlaceQueue::FirstPlace() {
    // Only a set bit ends this scan, hence the rule that a placed task waits.
    while (m_bits[m_first] == 0) {
        ++m_first;
    }
    return m_first * kWordBits + static_cast<std::size_t>(std::countr_zero(m_bits[m_first]));
}

CKTTask* CKTPlaceQueue::Pop() {
    if (!m_unplaced.empty()) {
        CKTTask* task = m_unplaced.back();
        m_unplaced.pop_back();
        return task;
    }
    const std::size_t place = FirstPlace();
    m_bits[place / kWordBits] &= ~(std::uint64_t{1} << (place % kWordBits));
    --m_count;
    return m_tasks[place];
}

CKTTask* CKTPlaceQueue::Front() {
    return !m_unplaced.empty() ? m_unplaced.back() : m_tasks[FirstPlace()];
}

CKTTask* CKTPlaceQueue::Ahead(std::size_t count) {
    if (!m_unplaced.empty() || count >= m_count) {
        return nullptr;
    }
    const std::size_t first = FirstPlace();
    std::size_t word = first / kWordBits;
    // Drops the front and all below it: for bit 3, (2 << 3) - 1 = 15 clears bits 0 to 3. For bit
    // 63 the shift gives 0, and 0 - 1 clears the whole word.
    std::uint64_t bits = m_bits[word] & ~((std::uint64_t{2} << (first % kWordBits)) - 1);
    for (;;) {
        const auto here = static_cast<std::size_t>(std::popcount(bits));
        if (count <= here) {
            for (std::size_t i = 1; i < count; ++i) {
                // Each round drops the lowest set bit; for a count of 3, two go and the third is
                // lowest.
                bits &= bits - 1;
            }
            return m_tasks[word * kWordBits + static_cast<std::size_t>(std::countr_zero(bits))];
        }
        count -= here;
        // No bounds check is needed, since count < m_count means enough bits lie ahead.
        bits = m_bits[++word];
    }
}
