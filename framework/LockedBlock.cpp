/*
 * Fetches a global block from a data object and locks it, then unlocks and frees it on
 * destruction; a failed fetch or lock leaves null bytes and size zero.
 */
#include "framework/LockedBlock.h"

#include "platform/base/GlobalMemory.h"

LockedBlock::LockedBlock(COleDataObject* data, CLIPFORMAT format)
    : m_handle(data->GetGlobalData(format)) {
    if (m_handle != nullptr) {
        m_bytes = static_cast<const std::uint8_t*>(GlobalLock(m_handle));
        m_size = m_bytes != nullptr ? GlobalSize(m_handle) : 0;
    }
}

LockedBlock::~LockedBlock() {
    if (m_handle == nullptr)
        return;
    // A block that could not be locked skips the unlock but is still freed.
    if (m_bytes != nullptr)
        GlobalUnlock(m_handle);
    GlobalFree(m_handle);
}
