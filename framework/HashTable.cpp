/*
 * Stores items in buckets of singly linked chains. HashKey computes two hashes in one pass: a
 * 16-bit one that picks the bucket and a 32-bit one that is kept in the item and compared before
 * the text. InsertKey and Insert both go through Place, which refuses a key already present and
 * otherwise appends at the chain's end. An item got from Find still belongs to the table and dies
 * when it is removed.
 */
#include "framework/HashTable.h"

#include <cstring>
#include <new>

namespace {

// Both hashes take each byte as a signed 8-bit value, sign-extended, and stop after the
// characters a stored key keeps.
template <class Step> void ForEachKeyByte(const char* key, Step step) {
    // A null key yields no bytes and so hashes like an empty one.
    for (int i = 0; key != nullptr && key[i] != '\0' && i < CHashItem::kMaxKeyLength; ++i)
        step(static_cast<std::int32_t>(static_cast<std::int8_t>(key[i])));
}

} // namespace

CHashTable::CHashTable(std::uint16_t bucketCount) {
    if (bucketCount == 0)
        return;
    // If the allocation fails the count stays 0, and the table acts like one built without
    // buckets.
    m_buckets = new (std::nothrow) CHashItem*[bucketCount]();
    if (m_buckets != nullptr)
        m_bucketCount = bucketCount;
}

CHashTable::~CHashTable() {
    DeleteAll();
    delete[] m_buckets;
}

namespace {

// Both hashes of a key in one pass over it.
struct KeyHashes {
    std::uint16_t index = 0;
    std::uint32_t hash = 0;
};

KeyHashes HashKey(const char* key) {
    KeyHashes hashes;
    ForEachKeyByte(key, [&hashes](std::int32_t byte) {
        // Rotates left by one bit, then mixes in the byte: "ab" gives 0x61, then 0xC2 ^ 0x62 =
        // 0xA0.
        hashes.index = static_cast<std::uint16_t>(((hashes.index << 1) | (hashes.index >> 15)) ^
                                                  static_cast<std::uint16_t>(byte));
        hashes.hash = ((hashes.hash >> 11) | (hashes.hash << 3)) ^ static_cast<std::uint32_t>(byte);
    });
    // Changes a single value: 0xFFFFFFFF becomes 0.
    hashes.hash %= 0xFFFFFFFFu;
    return hashes;
}

// An item without a key matches nothing, not even a null key, so Find and Remove cannot reach it.
bool SameText(const CHashItem* item, const char* key) {
    const char* itemKey = item->GetKey();
    return itemKey != nullptr && key != nullptr &&
           std::strncmp(itemKey, key, CHashItem::kMaxKeyLength) == 0;
}

} // namespace

int CHashTable::HashIndex(const char* key) const {
    return m_bucketCount == 0 ? 0 : HashKey(key).index % m_bucketCount;
}

std::uint32_t CHashTable::KeyHash(const char* key) const {
    return HashKey(key).hash;
}

bool CHashTable::ItemMatches(const CHashItem* item, const char* key) const {
    return item->m_keyHash == KeyHash(key) && SameText(item, key);
}

CHashItem* CHashTable::Find(const char* key) const {
    if (m_bucketCount == 0)
        return nullptr;
    const KeyHashes hashes = HashKey(key);
    for (CHashItem* item = m_buckets[hashes.index % m_bucketCount]; item != nullptr;
         item = item->m_next) {
        if (item->m_keyHash == hashes.hash && SameText(item, key))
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
        // Comparing the stored hash first spares items with another hash the call to ItemMatches,
        // which hashes the key again.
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
        // The bucket is not empty here, so null means that the key is already present.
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
    // Place refused the item without linking it, so it still has to be deleted here.
    delete item;
    return false;
}

bool CHashTable::Insert(CHashItem* item) {
    if (item == nullptr)
        return false;
    if (m_bucketCount != 0 && Place(item))
        return true;
    // The table takes the item over even when it fails: after false the caller's pointer is
    // dangling.
    delete item;
    return false;
}

bool CHashTable::Remove(const char* key) {
    if (m_bucketCount == 0)
        return false;
    // Points at the pointer that leads to the item, so the head of a chain and a later item are
    // unlinked alike.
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
        // Deleting the head takes the rest of its chain along through the destructor of CHashItem.
        delete m_buckets[i];
        m_buckets[i] = nullptr;
    }
}
