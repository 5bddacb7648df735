#pragma once
// A file's UIDs to the objects made for them. Files number their UIDs densely from 0 or 1, so
// most index a vector; a UID far beyond those recorded so far (or below 0) goes to a hash map,
// so a file with a few huge UIDs costs no huge vector. A UID recorded again answers the
// object recorded last.

#include <cstddef>
#include <unordered_map>
#include <vector>

template <class T> class CUidMap {
public:
    void Set(int uid, T* object) {
        ++m_count;
        const auto slot = static_cast<std::size_t>(uid);
        if (uid >= 0 && slot < 4 * m_count + kDenseSlack) {
            if (slot >= m_dense.size()) {
                m_dense.resize(slot + 1, nullptr);
            }
            m_dense[slot] = object;
            return;
        }
        m_far[uid] = object;
    }

    // Null when the UID was not recorded. Once a UID goes to the vector it always does (the
    // bound only grows), so an object found there was recorded after any kept in the map.
    T* Find(int uid) const {
        const auto slot = static_cast<std::size_t>(uid);
        if (uid >= 0 && slot < m_dense.size() && m_dense[slot] != nullptr) {
            return m_dense[slot];
        }
        if (m_far.empty()) {
            return nullptr;
        }
        const auto found = m_far.find(uid);
        return found != m_far.end() ? found->second : nullptr;
    }

    void Clear() {
        std::vector<T*>().swap(m_dense);
        m_far.clear();
        m_count = 0;
    }

private:
    static constexpr std::size_t kDenseSlack = 4096;
    std::vector<T*> m_dense;
    std::unordered_map<int, T*> m_far;
    std::size_t m_count = 0;
};
