#pragma once
// Growable arrays. Indexes outside the array throw std::out_of_range instead of reaching
// memory that is not the array's. Archived as a count (CArchive::WriteCount) followed by the
// elements (SerializeElements); loading reads element by element, so a damaged count cannot
// make it allocate more than the data holds.

#include "platform/base/CollectionElements.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"

#include <stdexcept>
#include <utility>
#include <vector>

template <class TYPE, class ARG_TYPE = const TYPE&> class CArray : public CObject {
public:
    CArray() = default;
    CArray(const CArray&) = delete;
    CArray& operator=(const CArray&) = delete;

    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_data.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    BOOL IsEmpty() const { return m_data.empty(); }
    // New elements are value-initialised (zero for numbers). The grow step has no effect.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1) {
        static_cast<void>(nGrowBy);
        m_data.resize(Size(nNewSize));
    }
    void RemoveAll() { m_data.clear(); }
    void FreeExtra() { m_data.shrink_to_fit(); }

    const TYPE& GetAt(INT_PTR nIndex) const { return m_data.at(Index(nIndex)); }
    TYPE& GetAt(INT_PTR nIndex) { return m_data.at(Index(nIndex)); }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_data.at(Index(nIndex)) = newElement; }
    TYPE& ElementAt(INT_PTR nIndex) { return m_data.at(Index(nIndex)); }
    const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return GetAt(nIndex); }
    const TYPE* GetData() const { return m_data.data(); }
    TYPE* GetData() { return m_data.data(); }

    // Sets the element, growing the array to reach it.
    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement) {
        const std::size_t index = Index(nIndex);
        if (index >= m_data.size()) {
            m_data.resize(index + 1);
        }
        m_data[index] = newElement;
    }
    INT_PTR Add(ARG_TYPE newElement) {
        m_data.push_back(newElement);
        return GetUpperBound();
    }
    // Returns the index of the first appended element.
    INT_PTR Append(const CArray& src) {
        const INT_PTR first = GetSize();
        m_data.insert(m_data.end(), src.m_data.begin(), src.m_data.end());
        return first;
    }
    void Copy(const CArray& src) { m_data = src.m_data; }
    // Inserts nCount copies at the index; past the end the array grows to reach it.
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1) {
        const std::size_t index = Index(nIndex);
        if (index > m_data.size()) {
            m_data.resize(index);
        }
        m_data.insert(m_data.begin() + static_cast<std::ptrdiff_t>(index), Size(nCount),
                      newElement);
    }
    void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray) {
        const std::size_t index = Index(nStartIndex);
        if (index > m_data.size()) {
            m_data.resize(index);
        }
        m_data.insert(m_data.begin() + static_cast<std::ptrdiff_t>(index),
                      pNewArray->m_data.begin(), pNewArray->m_data.end());
    }
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1) {
        const std::size_t index = Index(nIndex);
        const std::size_t count = Size(nCount);
        if (index > m_data.size() || count > m_data.size() - index) {
            throw std::out_of_range("CArray::RemoveAt");
        }
        const auto first = m_data.begin() + static_cast<std::ptrdiff_t>(index);
        m_data.erase(first, first + static_cast<std::ptrdiff_t>(count));
    }

    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar.WriteCount(m_data.size());
            SerializeElements<TYPE>(ar, m_data.data(), GetSize());
            return;
        }
        const DWORD_PTR count = ar.ReadCount();
        m_data.clear();
        for (DWORD_PTR i = 0; i < count; ++i) {
            TYPE element{};
            SerializeElements<TYPE>(ar, &element, 1);
            m_data.push_back(std::move(element));
        }
    }

private:
    static std::size_t Index(INT_PTR nIndex) {
        if (nIndex < 0) {
            throw std::out_of_range("CArray index");
        }
        return static_cast<std::size_t>(nIndex);
    }
    static std::size_t Size(INT_PTR nCount) {
        return nCount < 0 ? 0 : static_cast<std::size_t>(nCount);
    }

    std::vector<TYPE> m_data;
};

class CByteArray : public CArray<BYTE, BYTE> {
    DECLARE_SERIAL(CByteArray)
};

class CWordArray : public CArray<WORD, WORD> {
    DECLARE_SERIAL(CWordArray)
};

class CDWordArray : public CArray<DWORD, DWORD> {
    DECLARE_SERIAL(CDWordArray)
};

class CStringArray : public CArray<CString, const CString&> {
    DECLARE_SERIAL(CStringArray)
};
