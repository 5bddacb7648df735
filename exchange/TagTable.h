#pragma once
// The elements a reader understands, keyed by name: each tag's allowed parents, handlers and
// cells. The first registration of a name fixes its handlers and default cell; a later one
// under another parent only adds that parent. A parent name that is not (yet) registered adds
// nothing, so the root is registered under a name no element has.

#include "exchange/NewParamCell.h"
#include "exchange/TagDelegate.h"
#include "exchange/TagItem.h"
#include "framework/HashTable.h"

#include <array>
#include <cstdint>
#include <memory>

class CNewXmlArch;
class CXmlSerializer;

class CTagTable : public CHashTable {
public:
    static constexpr int kBuckets = 512;

    CTagTable() : CHashTable(kBuckets) {}

    // Tries the items found lately under the same name pointer before the buckets.
    CHashItem* Find(const char* key) const override;
    int ClearSlots() override;
    void DeleteAll() override;
    bool InsertKey(const char* key) override;
    bool Insert(CHashItem* item) override;
    bool Remove(const char* key) override;

    virtual bool RegisterTags() = 0;
    virtual bool IsReady() const = 0;
    void SetArchive(CNewXmlArch* archive) { m_archive = archive; }
    CNewXmlArch* GetArchive() const { return m_archive; }
    void SetSerializer(CXmlSerializer* serializer) { m_serializer = serializer; }
    CXmlSerializer* GetSerializer() const { return m_serializer; }

    // Attributes (a count of 0: up to the first null name) are kept only with flag kAttributes,
    // the text only with kText.
    bool RegisterTag(const char* name, const char* parent, std::unique_ptr<CTagDelegate> delegate,
                     int flags, const wchar_t* text = nullptr,
                     const wchar_t* const* attributes = nullptr, int attributeCount = 0);
    // The same with the default attributes as further arguments (name, value, ...), ended by a
    // null pointer.
    bool RegisterTagV(const char* name, const char* parent, std::unique_ptr<CTagDelegate> delegate,
                      int flags, const wchar_t* text, ...);
    bool AddTag(const char* name, const char* parent, std::unique_ptr<CTagDelegate> delegate,
                const CNewParamCell& cell);
    CTagItem* FindTag(const char* name) const;
    CTagItem* FindTagW(const wchar_t* name) const;
    CNewParamCell* GetCell(const char* name) const;
    CNewParamCell* GetCellW(const wchar_t* name) const;

    // Off here, so an unregistered element is transparent: its registered children are
    // tested against the nearest registered ancestor. A table that sets it skips an
    // unregistered element inside a registered one with all its content.
    bool SkipsUnknownInside() const { return m_skipUnknownInside; }
    // Changes with every change to the table: what was looked up in an older one may be stale.
    std::uint64_t GetGeneration() const { return m_generation; }

protected:
    void SetSkipsUnknownInside(bool skip) { m_skipUnknownInside = skip; }

private:
    CNewXmlArch* m_archive = nullptr;
    CXmlSerializer* m_serializer = nullptr;
    void ForgetFound() const { ++m_generation; }

    // Lookups made lately, by the address of the name they were asked for, with what they
    // found (null for a name that is not registered): the parser hands every element name from
    // its own dictionary and the serializer asks with literals, so nearly every lookup of an
    // import meets an address seen before. The name is kept and compared again on every hit, so
    // a reused address never finds the wrong item.
    static constexpr int kFoundBits = 10;
    static constexpr std::size_t kFoundSlots = std::size_t{1} << kFoundBits;
    struct Found {
        const char* key = nullptr;
        CHashItem* item = nullptr;
        // The table's generation it was found in; a change to the table starts a new one.
        std::uint64_t generation = 0;
        char name[CHashItem::kMaxKeyLength + 1] = {};
    };
    mutable std::array<Found, kFoundSlots> m_found{};
    mutable std::uint64_t m_generation = 1;
    bool m_skipUnknownInside = false;
};
