/*
 * Looks up and registers the tags of a reader on top of the base hash table. Lookups by pointer,
 * wide name or cell end in Find, which puts a small cache of recent answers before the buckets.
 * The three registration calls narrow down to AddTag, which extends a known tag or inserts a new
 * one. Overrides that change the table first start a new generation, which makes the cached
 * answers stale.
 */
#include "exchange/TagTable.h"

#include "framework/TextConversion.h"

#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <vector>

CHashItem* CTagTable::Find(const char* key) const {
    if (key == nullptr) {
        return nullptr;
    }
    // Every bit of the address counts: the linker lets "ID" end the storage of "UID".
    const std::uint64_t address = reinterpret_cast<std::uintptr_t>(key);
    // The shift keeps the top 10 bits of the product (64 - 10 = 54), so the index runs from 0 to
    // 1023 and fits m_found.
    Found& found = m_found[address * 0x9E3779B97F4A7C15ULL >> (64 - kFoundBits)];
    const std::size_t length = std::strlen(key);
    // Comparing length + 1 bytes takes in the terminator, so a stored "UIDX" does not answer
    // "UID". The length test comes first because it bounds that read to the name buffer. A hit may
    // well be null: failed lookups are remembered too.
    if (found.key == key && found.generation == m_generation &&
        length <= static_cast<std::size_t>(CHashItem::kMaxKeyLength) &&
        std::memcmp(found.name, key, length + 1) == 0) {
        return found.item;
    }
    CHashItem* item = CHashTable::Find(key);
    if (length <= static_cast<std::size_t>(CHashItem::kMaxKeyLength)) {
        found.key = key;
        found.item = item;
        found.generation = m_generation;
        std::memcpy(found.name, key, length + 1);
    }
    return item;
}

// Moving the generation on drops all 1024 slots at once without visiting them, so no remembered
// item pointer is handed out afterwards.
int CTagTable::ClearSlots() {
    ForgetFound();
    return CHashTable::ClearSlots();
}

void CTagTable::DeleteAll() {
    ForgetFound();
    CHashTable::DeleteAll();
}

bool CTagTable::InsertKey(const char* key) {
    ForgetFound();
    return CHashTable::InsertKey(key);
}

bool CTagTable::Insert(CHashItem* item) {
    ForgetFound();
    return CHashTable::Insert(item);
}

bool CTagTable::Remove(const char* key) {
    ForgetFound();
    return CHashTable::Remove(key);
}

bool CTagTable::RegisterTag(const char* name, const char* parent,
                            std::unique_ptr<CTagDelegate> delegate, int flags, const wchar_t* text,
                            const wchar_t* const* attributes, int attributeCount) {
    CNewParamCell cell(flags);
    if ((flags & CNewParamCell::kText) != 0 && text != nullptr) {
        cell.Text() = text;
    }
    if ((flags & CNewParamCell::kAttributes) != 0 && attributes != nullptr) {
        // The count is of entries, not pairs: with 5, the pairs at 0 and 2 are taken and the fifth
        // entry is ignored. A null value ends the list just as a null name does.
        for (int i = 0; (attributeCount == 0 || i + 1 < attributeCount) &&
                        attributes[i] != nullptr && attributes[i + 1] != nullptr;
             i += 2) {
            cell.SetAttribute(attributes[i], attributes[i + 1]);
        }
    }
    return AddTag(name, parent, std::move(delegate), cell);
}

bool CTagTable::RegisterTagV(const char* name, const char* parent,
                             std::unique_ptr<CTagDelegate> delegate, int flags, const wchar_t* text,
                             ...) {
    std::vector<const wchar_t*> attributes;
    va_list arguments;
    va_start(arguments, text);
    for (const wchar_t* entry = va_arg(arguments, const wchar_t*); entry != nullptr;
         entry = va_arg(arguments, const wchar_t*)) {
        attributes.push_back(entry);
    }
    va_end(arguments);
    // RegisterTag gets a count of 0 and so reads up to a null. After an odd number of arguments
    // this null stands where the last value would be, and that name is dropped.
    attributes.push_back(nullptr);
    attributes.push_back(nullptr);
    return RegisterTag(name, parent, std::move(delegate), flags, text, attributes.data(), 0);
}

bool CTagTable::AddTag(const char* name, const char* parent, std::unique_ptr<CTagDelegate> delegate,
                       const CNewParamCell& cell) {
    // Looked up before the insertion, so a new tag that names itself as parent gets a null parent
    // the first time.
    CTagItem* parentItem = FindTag(parent);
    // For a known name the delegate and cell passed in are not used; the delegate is destroyed on
    // return.
    if (CTagItem* existing = FindTag(name)) {
        existing->AddParent(parentItem);
        return true;
    }
    auto* item = new CTagItem(name, std::move(delegate));
    // Copied to the item separately, since a cell without a value is not stored below.
    item->SetKeepsText(cell.KeepsText());
    if (cell.HasValue()) {
        item->SetDefaultCell(std::make_unique<CNewParamCell>(cell));
    }
    item->AddParent(parentItem);
    return Insert(item);
}

CTagItem* CTagTable::FindTag(const char* name) const {
    // The cast is unchecked, so whatever is put in through Insert must be a CTagItem.
    return static_cast<CTagItem*>(Find(name));
}

CTagItem* CTagTable::FindTagW(const wchar_t* name) const {
    // The converted text is a temporary that lives until FindTag returns. A later one may reuse
    // its address, which Find's name comparison allows for.
    return name != nullptr ? FindTag(ToConversionCodePage(name).c_str()) : nullptr;
}

CNewParamCell* CTagTable::GetCell(const char* name) const {
    const CTagItem* item = FindTag(name);
    return item != nullptr ? item->GetCurrentCell() : nullptr;
}

CNewParamCell* CTagTable::GetCellW(const wchar_t* name) const {
    const CTagItem* item = FindTagW(name);
    return item != nullptr ? item->GetCurrentCell() : nullptr;
}
