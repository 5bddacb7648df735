#pragma once
// A chained hash table of CHashItem entries keyed by narrow text, case-sensitively. Keys count
// by their first 63 characters only: longer keys are hashed, stored and matched on those.
// The table owns every item reachable from its buckets.

#include "framework/HashItem.h"

#include <cstdint>

class CHashTable {
public:
    // A count of 0 makes a table without buckets, which finds and takes nothing.
    explicit CHashTable(std::uint16_t bucketCount);
    CHashTable(const CHashTable&) = delete;
    CHashTable& operator=(const CHashTable&) = delete;

    virtual ~CHashTable();
    virtual CHashItem* Find(const char* key) const;
    // Inserts "000", then removes "012" and "000".
    virtual void SelfTest();
    virtual bool Hook() { return false; }
    // The last item of the bucket's chain when no item there holds the key; null when the
    // bucket is empty or an item holds the key.
    virtual CHashItem* FindChainEnd(int bucket, const char* key) const;
    virtual int HashIndex(const char* key) const;
    virtual std::uint32_t KeyHash(const char* key) const;
    // Empties every bucket without deleting its items; answers the bucket count.
    virtual int ClearSlots();
    virtual bool ItemMatches(const CHashItem* item, const char* key) const;
    virtual bool InsertKey(const char* key);
    // An item that cannot be placed (its key is present) is deleted.
    virtual bool Insert(CHashItem* item);
    virtual bool Remove(const char* key);
    virtual void DeleteAll();

    std::uint16_t GetBucketCount() const { return m_bucketCount; }

private:
    bool Place(CHashItem* item);

    std::uint16_t m_bucketCount = 0;
    CHashItem** m_buckets = nullptr;
};
