/*
 * Copies the key, cut at 63 characters, and deletes the items behind it in a loop.
 */
#include "framework/HashItem.h"

#include <cstring>

CHashItem::CHashItem(const char* key) {
    if (key == nullptr)
        return;
    const std::size_t length = strnlen(key, kMaxKeyLength);
    m_key = new char[length + 1];
    std::memcpy(m_key, key, length);
    m_key[length] = '\0';
}

CHashItem::~CHashItem() {
    delete[] m_key;
    // A long chain must not recurse once per item.
    CHashItem* next = m_next;
    while (next != nullptr) {
        CHashItem* after = next->m_next;
        // Unlinked first, so that this item's own destructor finds no chain to delete.
        next->m_next = nullptr;
        delete next;
        next = after;
    }
}
