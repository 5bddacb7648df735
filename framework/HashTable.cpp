#include "framework/HashTable.h"

#include <cstring>
#include <new>

namespace {

// Both hashes take each byte as a signed 8-bit value, sign-extended, and stop after the
// characters a stored key keeps.
template <class Step> void ForEachKeyByte(const char* key, Step step) {
    for (int i = 0; key != nullptr && key[i] != '\0' && i < CHashItem::kMaxKeyLength; ++i)
        step(static_cast<std::int32_t>(static_cast<std::int8_t>(key[i])));
}

} // namespace

CHashTable::CHashTable(std::uint16_t bucketCount) {
    if (bucketCount == 0)
        return;
    m_buckets = new (std::nothrow) CHashItem*[bucketCount]();
    if (m_buckets != nullptr)
        m_bucketCount = bucketCount;
}

CHashTable::~CHashTable() {
    DeleteAll();
    delete[] m_buckets;
}

int CHashTable::HashIndex(const char* key) const {
    std::uint16_t h = 0;
    ForEachKeyByte(key, [&h](std::int32_t byte) {
        h = static_cast<std::uint16_t>(((h << 1) | (h >> 15)) ^ static_cast<std::uint16_t>(byte));
    });
    return m_bucketCount == 0 ? 0 : h % m_bucketCount;
}

std::uint32_t CHashTable::KeyHash(const char* key) const {
    std::uint32_t g = 0;
    ForEachKeyByte(key, [&g](std::int32_t byte) {
        g = ((g >> 11) | (g << 3)) ^ static_cast<std::uint32_t>(byte);
    });
    return g % 0xFFFFFFFFu;
}

bool CHashTable::ItemMatches(const CHashItem* item, const char* key) const {
    const char* itemKey = item->GetKey();
    if (item->m_keyHash != KeyHash(key) || itemKey == nullptr || key == nullptr)
        return false;
    return std::strncmp(itemKey, key, CHashItem::kMaxKeyLength) == 0;
}

CHashItem* CHashTable::Find(const char* key) const {
    if (m_bucketCount == 0)
        return nullptr;
    const std::uint32_t hash = KeyHash(key);
    for (CHashItem* item = m_buckets[HashIndex(key)]; item != nullptr; item = item->m_next) {
        if (item->m_keyHash == hash && ItemMatches(item, key))
            return item;
    }
    return nullptr;
}

CHashItem* CHashTable::FindChainEnd(int bucket, const char* key) const {
    CHashItem* item = m_buckets[bucket];
    if (item == nullptr)
        return nullptr;
    const std::uint32_t hash = KeyHash(key);
    for (;; item = item->m_next) {
        if (item->m_keyHash == hash && ItemMatches(item, key))
            return nullptr;
        if (item->m_next == nullptr)
            return item;
    }
}

bool CHashTable::Place(CHashItem* item) {
    const int bucket = HashIndex(item->GetKey());
    CHashItem*& head = m_buckets[bucket];
    if (head == nullptr) {
        head = item;
    } else {
        CHashItem* end = FindChainEnd(bucket, item->GetKey());
        if (end == nullptr)
            return false;
        end->m_next = item;
    }
    item->m_keyHash = KeyHash(item->GetKey());
    return true;
}

bool CHashTable::InsertKey(const char* key) {
    if (m_bucketCount == 0)
        return false;
    auto* item = new (std::nothrow) CHashItem(key);
    if (item == nullptr)
        return false;
    if (Place(item))
        return true;
    delete item;
    return false;
}

bool CHashTable::Insert(CHashItem* item) {
    if (item == nullptr)
        return false;
    if (m_bucketCount != 0 && Place(item))
        return true;
    delete item;
    return false;
}

bool CHashTable::Remove(const char* key) {
    if (m_bucketCount == 0)
        return false;
    CHashItem** link = &m_buckets[HashIndex(key)];
    while (*link != nullptr && !ItemMatches(*link, key))
        link = &(*link)->m_next;
    CHashItem* item = *link;
    if (item == nullptr)
        return false;
    *link = item->m_next;
    // Only this item goes, not the chain behind it.
    item->m_next = nullptr;
    delete item;
    return true;
}

void CHashTable::SelfTest() {
    InsertKey("000");
    Remove("012");
    Remove("000");
}

int CHashTable::ClearSlots() {
    for (int i = 0; i < m_bucketCount; ++i)
        m_buckets[i] = nullptr;
    return m_bucketCount;
}

void CHashTable::DeleteAll() {
    for (int i = 0; i < m_bucketCount; ++i) {
        delete m_buckets[i];
        m_buckets[i] = nullptr;
    }
}
