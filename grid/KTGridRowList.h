#pragma once
// The grid's rows in order, kept around a gap that follows the last place a row was inserted
// or removed: rows inserted or removed one after another at neighbouring places, as a phase of
// thousands of rows deleted or brought back in a large sheet, each move only the rows between
// the last place and the next, not every row after it.

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <vector>

class CKTGridCrossRow;

class CKTGridRowList {
public:
    std::size_t size() const { return m_slots.size() - m_gapSize; }
    bool empty() const { return size() == 0; }

    CKTGridCrossRow* operator[](std::size_t index) const { return m_slots[Slot(index)]; }
    CKTGridCrossRow*& operator[](std::size_t index) { return m_slots[Slot(index)]; }
    CKTGridCrossRow* at(std::size_t index) const {
        if (index >= size()) {
            throw std::out_of_range("grid row");
        }
        return (*this)[index];
    }

    void reserve(std::size_t rows) {
        if (rows > size()) {
            Grow(rows - size());
        }
    }
    void push_back(CKTGridCrossRow* row) { insert(size(), row); }
    void insert(std::size_t index, CKTGridCrossRow* row) {
        if (m_gapSize == 0) {
            Grow(std::max<std::size_t>(16, size() / 2));
        }
        MoveGapTo(index);
        m_slots[m_gapStart++] = row;
        --m_gapSize;
    }
    void erase(std::size_t index) {
        MoveGapTo(index);
        ++m_gapSize;
    }
    void clear() {
        m_slots.clear();
        m_gapStart = 0;
        m_gapSize = 0;
    }
    // Each row in order.
    template <class Visit> void ForEach(const Visit& visit) const {
        for (std::size_t i = 0; i < m_gapStart; ++i) {
            visit(m_slots[i]);
        }
        for (std::size_t i = m_gapStart + m_gapSize; i < m_slots.size(); ++i) {
            visit(m_slots[i]);
        }
    }

private:
    std::size_t Slot(std::size_t index) const {
        return index < m_gapStart ? index : index + m_gapSize;
    }
    void MoveGapTo(std::size_t index) {
        if (index < m_gapStart) {
            std::move_backward(m_slots.begin() + static_cast<std::ptrdiff_t>(index),
                               m_slots.begin() + static_cast<std::ptrdiff_t>(m_gapStart),
                               m_slots.begin() +
                                   static_cast<std::ptrdiff_t>(m_gapStart + m_gapSize));
        } else if (index > m_gapStart) {
            std::move(m_slots.begin() + static_cast<std::ptrdiff_t>(m_gapStart + m_gapSize),
                      m_slots.begin() + static_cast<std::ptrdiff_t>(index + m_gapSize),
                      m_slots.begin() + static_cast<std::ptrdiff_t>(m_gapStart));
        }
        m_gapStart = index;
    }
    // Widens the gap by `more` slots, at the end of the rows.
    void Grow(std::size_t more) {
        MoveGapTo(size());
        m_slots.resize(m_slots.size() + more);
        m_gapSize += more;
    }

    std::vector<CKTGridCrossRow*> m_slots;
    std::size_t m_gapStart = 0;
    std::size_t m_gapSize = 0;
};
