#pragma once
// An entry of a CHashTable: its key (narrow text, at most 63 characters), the key's hash and
// the next entry of its bucket, which it owns.

#include <cstdint>

class CHashItem {
public:
    static constexpr int kMaxKeyLength = 63;

    explicit CHashItem(const char* key = nullptr);
    CHashItem(const CHashItem&) = delete;
    CHashItem& operator=(const CHashItem&) = delete;

    // Deletes the rest of the chain, one item after the other.
    virtual ~CHashItem();
    virtual CHashItem* GetNext() const { return m_next; }
    virtual const char* GetKey() const { return m_key; }

private:
    friend class CHashTable;

    char* m_key = nullptr;
    std::uint32_t m_keyHash = 0;
    CHashItem* m_next = nullptr;
};
