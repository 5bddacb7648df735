#pragma once
// What the collection templates need of their elements: archiving, hashing and comparing,
// and the POSITION that walks lists and maps.

#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <cwchar>
#include <type_traits>

// An opaque place in a list or map; null means none.
struct PositionTag;
using POSITION = PositionTag*;

// Writes or reads the elements one by one with the archive's operators, so numbers keep the
// width of their type, strings use the archive's string form and object pointers are
// archived as objects. Elements without an archive form throw CNotSupportedException; a
// collection of such elements archives its own way.
template <class TYPE> void SerializeElements(CArchive& ar, TYPE* pElements, INT_PTR nCount) {
    if constexpr (requires(CArchive & a, TYPE & element) {
                      a << element;
                      a >> element;
                  }) {
        for (INT_PTR i = 0; i < nCount; ++i) {
            if (ar.IsStoring()) {
                ar << pElements[i];
            } else {
                ar >> pElements[i];
            }
        }
    } else {
        AfxThrowNotSupportedException();
    }
}

// Numbers and handles hash to their value shifted right by four, texts to a hash of their
// characters.
template <class ARG_KEY> UINT HashKey(ARG_KEY key) {
    if constexpr (std::is_convertible_v<ARG_KEY, const wchar_t*>) {
        UINT hash = 0;
        for (const wchar_t* p = static_cast<const wchar_t*>(key); p && *p; ++p) {
            hash = (hash << 5) + hash + static_cast<UINT>(*p);
        }
        return hash;
    } else if constexpr (std::is_pointer_v<ARG_KEY>) {
        return static_cast<UINT>(reinterpret_cast<std::uintptr_t>(key) >> 4);
    } else {
        return static_cast<UINT>(static_cast<std::uint64_t>(key) >> 4);
    }
}

template <class TYPE, class ARG_TYPE>
BOOL CompareElements(const TYPE* pElement1, const std::remove_cvref_t<ARG_TYPE>* pElement2) {
    return *pElement1 == *pElement2;
}
