#pragma once
// Ids to values, for ids handed out densely from 0 (a stream's object ids, a file's UIDs): most
// index a vector; an id far beyond those recorded so far (or below 0) goes to a hash map, so a
// few huge ids cost no huge vector. An id recorded again answers the value recorded last; one
// never recorded answers the map's "none" value.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

template <class Value> class CDenseIdMap {
public:
    explicit CDenseIdMap(Value none = Value{}) : m_none(none) {}

    void Set(std::int32_t id, Value value) {
        ++m_count;
        const auto slot = static_cast<std::size_t>(id);
        if (id >= 0 && slot < 4 * m_count + kDenseSlack) {
            if (slot >= m_dense.size()) {
                m_dense.resize(slot + 1, m_none);
            }
            m_dense[slot] = value;
            return;
        }
        m_far[id] = value;
    }

    // Once an id goes to the vector it always does (the bound only grows), so a value found
    // there was recorded after any kept in the map.
    Value Find(std::int32_t id) const {
        const auto slot = static_cast<std::size_t>(id);
        if (id >= 0 && slot < m_dense.size() && m_dense[slot] != m_none) {
            return m_dense[slot];
        }
        if (m_far.empty()) {
            return m_none;
        }
        const auto found = m_far.find(id);
        return found != m_far.end() ? found->second : m_none;
    }

    // Room for `more` ids beyond those the vector holds, for a caller that knows how many follow.
    void Reserve(std::size_t more) { m_dense.reserve(m_dense.size() + more); }

    void Clear() {
        std::vector<Value>().swap(m_dense);
        m_far.clear();
        m_count = 0;
    }

private:
    // Ids more than a few times beyond the number recorded are the exception (a stream written
    // after many deletions, or damage), not worth a vector that long.
    static constexpr std::size_t kDenseSlack = 4096;
    Value m_none;
    std::vector<Value> m_dense;
    std::unordered_map<std::int32_t, Value> m_far;
    std::size_t m_count = 0;
};
