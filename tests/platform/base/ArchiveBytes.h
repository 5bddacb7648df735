#pragma once
// Archives written into and read from plain byte vectors, for tests that pin bytes.

#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

using Bytes = std::vector<BYTE>;

inline Bytes MakeBytes(std::initializer_list<int> values) {
    Bytes bytes;
    for (int v : values) {
        bytes.push_back(static_cast<BYTE>(v));
    }
    return bytes;
}

inline Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline Bytes AsciiBytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

inline Bytes StoreBytes(const std::function<void(CArchive&)>& write) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    Bytes bytes(static_cast<std::size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// The reader works on a memory file laid over exactly these bytes, so a read beyond them
// would be caught by the address sanitizer.
inline void LoadBytes(Bytes bytes, const std::function<void(CArchive&)>& read) {
    bytes.shrink_to_fit();
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    read(ar);
}
