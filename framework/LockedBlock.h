#pragma once
// A global block a data object hands out, locked for the life of this object and freed after.

#include "platform/afx/OleDataObject.h"

#include <cstddef>
#include <cstdint>

class LockedBlock {
public:
    LockedBlock(COleDataObject* data, CLIPFORMAT format);
    ~LockedBlock();
    LockedBlock(const LockedBlock&) = delete;
    LockedBlock& operator=(const LockedBlock&) = delete;

    HGLOBAL Handle() const { return m_handle; }
    const std::uint8_t* Bytes() const { return m_bytes; }
    std::size_t Size() const { return m_size; }

private:
    HGLOBAL m_handle = nullptr;
    const std::uint8_t* m_bytes = nullptr;
    std::size_t m_size = 0;
};
