#pragma once
// Global memory blocks made from and read back as bytes, as tests hand data to the clipboard
// and to data objects.

#include "platform/base/GlobalMemory.h"

#include <cstring>
#include <string>

inline HGLOBAL BlockOf(const std::string& bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

inline std::string BytesOf(HGLOBAL block) {
    const auto* data = static_cast<const char*>(GlobalLock(block));
    std::string bytes(data, GlobalSize(block));
    GlobalUnlock(block);
    return bytes;
}
