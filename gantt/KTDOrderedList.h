#pragma once
// Reordering within a paint-ordered list of pointers (first painted first, hit last), shared by
// drawing storages and handle lists.

#include <algorithm>
#include <cstddef>
#include <vector>

template <class T> int IndexInList(const std::vector<T*>& list, const T* item) {
    if (item == nullptr) {
        return -1;
    }
    const auto found = std::find(list.begin(), list.end(), item);
    return found != list.end() ? static_cast<int>(found - list.begin()) : -1;
}

// Nothing moves when the index is past the end, the item is absent or already stands there.
template <class T> void MoveInList(std::vector<T*>& list, T* item, std::size_t index) {
    const int at = IndexInList(list, item);
    if (index >= list.size() || at < 0 || static_cast<std::size_t>(at) == index) {
        return;
    }
    list.erase(list.begin() + at);
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), item);
}

// The item whose id is `id`, looked for first at the index the id names (-id - 1 for a
// negative id), where it usually stands.
template <class T> T* FindInListById(const std::vector<T*>& list, int id) {
    const long long guess = id < 0 ? -static_cast<long long>(id) - 1 : id;
    if (guess < static_cast<long long>(list.size()) &&
        list[static_cast<std::size_t>(guess)]->GetId() == id) {
        return list[static_cast<std::size_t>(guess)];
    }
    for (T* item : list) {
        if (item->GetId() == id) {
            return item;
        }
    }
    return nullptr;
}
