#pragma once
// Hash maps walked by POSITION. The table has 17 buckets unless InitHashTable says otherwise;
// a walk visits the buckets in order and, within a bucket, the newest association first.
// Keys hash with HashKey and compare with CompareElements. Archived as a count
// (CArchive::WriteCount) followed by key and value of each association in walking order.

#include "platform/base/CollectionElements.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"

#include <stdexcept>
#include <vector>

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE> class CMap : public CObject {
public:
    // Block sizes are accepted for the callers' sake; associations are allocated one by one.
    explicit CMap(INT_PTR nBlockSize = 10) { static_cast<void>(nBlockSize); }
    ~CMap() override { RemoveAll(); }
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }
    UINT GetHashTableSize() const { return m_nHashTableSize; }
    // Sets the number of buckets; only while the map is empty.
    void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE) {
        static_cast<void>(bAllocNow);
        if (m_nCount == 0 && hashSize > 0) {
            m_buckets.clear();
            m_nHashTableSize = hashSize;
        }
    }

    BOOL Lookup(ARG_KEY key, VALUE& rValue) const {
        const Assoc* assoc = Find(key);
        if (!assoc) {
            return FALSE;
        }
        rValue = assoc->value;
        return TRUE;
    }
    // The value of the key, added with a value-initialised value when it is missing.
    VALUE& operator[](ARG_KEY key) {
        if (Assoc* assoc = Find(key)) {
            return assoc->value;
        }
        if (m_buckets.empty()) {
            m_buckets.assign(m_nHashTableSize, nullptr);
        }
        const UINT bucket = HashKey<ARG_KEY>(key) % m_nHashTableSize;
        auto* assoc = new Assoc{KEY(key), VALUE{}, bucket, m_buckets[bucket]};
        m_buckets[bucket] = assoc;
        ++m_nCount;
        return assoc->value;
    }
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
    BOOL RemoveKey(ARG_KEY key) {
        if (m_buckets.empty()) {
            return FALSE;
        }
        Assoc** link = &m_buckets[HashKey<ARG_KEY>(key) % m_nHashTableSize];
        for (; *link; link = &(*link)->pNext) {
            if (CompareElements<KEY, ARG_KEY>(&(*link)->key, &key)) {
                Assoc* gone = *link;
                *link = gone->pNext;
                delete gone;
                --m_nCount;
                return TRUE;
            }
        }
        return FALSE;
    }
    void RemoveAll() {
        for (Assoc*& head : m_buckets) {
            while (head) {
                Assoc* gone = head;
                head = head->pNext;
                delete gone;
            }
        }
        m_buckets.clear();
        m_nCount = 0;
    }

    POSITION GetStartPosition() const { return ToPosition(FirstFrom(0)); }
    // The association at rNextPosition; rNextPosition moves to the next one, null at the end.
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const {
        const Assoc* assoc = reinterpret_cast<const Assoc*>(rNextPosition);
        if (!assoc) {
            throw std::out_of_range("CMap position");
        }
        rKey = assoc->key;
        rValue = assoc->value;
        rNextPosition = ToPosition(assoc->pNext ? assoc->pNext : FirstFrom(assoc->nBucket + 1));
    }

    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar.WriteCount(static_cast<DWORD_PTR>(m_nCount));
            for (Assoc* assoc = FirstFrom(0); assoc;
                 assoc = assoc->pNext ? assoc->pNext : FirstFrom(assoc->nBucket + 1)) {
                SerializeElements<KEY>(ar, &assoc->key, 1);
                SerializeElements<VALUE>(ar, &assoc->value, 1);
            }
            return;
        }
        const DWORD_PTR count = ar.ReadCount();
        for (DWORD_PTR i = 0; i < count; ++i) {
            KEY key{};
            VALUE value{};
            SerializeElements<KEY>(ar, &key, 1);
            SerializeElements<VALUE>(ar, &value, 1);
            (*this)[key] = value;
        }
    }

private:
    struct Assoc {
        KEY key;
        VALUE value;
        UINT nBucket;
        Assoc* pNext;
    };

    static POSITION ToPosition(const Assoc* assoc) {
        return reinterpret_cast<POSITION>(const_cast<Assoc*>(assoc));
    }
    Assoc* FirstFrom(std::size_t bucket) const {
        for (; bucket < m_buckets.size(); ++bucket) {
            if (m_buckets[bucket]) {
                return m_buckets[bucket];
            }
        }
        return nullptr;
    }
    Assoc* Find(ARG_KEY key) const {
        if (m_buckets.empty()) {
            return nullptr;
        }
        for (Assoc* assoc = m_buckets[HashKey<ARG_KEY>(key) % m_nHashTableSize]; assoc;
             assoc = assoc->pNext) {
            if (CompareElements<KEY, ARG_KEY>(&assoc->key, &key)) {
                return assoc;
            }
        }
        return nullptr;
    }

    std::vector<Assoc*> m_buckets;
    UINT m_nHashTableSize = 17;
    INT_PTR m_nCount = 0;
};

class CMapStringToPtr : public CMap<CString, LPCWSTR, void*, void*> {
    DECLARE_DYNAMIC(CMapStringToPtr)
    using CMap::CMap;
};
