/*
 * Frees storage media according to their type, and gives data objects a test for matching formats
 * and a way to duplicate global memory.
 */
#include "platform/ole/DataObject.h"

#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"

#include <cstring>

void ReleaseStgMedium(STGMEDIUM* pmedium) {
    if (!pmedium)
        return;
    if (pmedium->pUnkForRelease) {
        pmedium->pUnkForRelease->Release();
    } else {
        switch (pmedium->tymed) {
        case TYMED_HGLOBAL:
        case TYMED_MFPICT:
            // A metafile picture would also hold a metafile, but none is ever made here.
            if (pmedium->hGlobal)
                GlobalFree(pmedium->hGlobal);
            break;
        case TYMED_GDI:
            if (pmedium->hBitmap)
                DeleteObject(pmedium->hBitmap);
            break;
        default:
            break;
        }
    }
    // Clearing the medium makes a second release harmless: TYMED_NULL matches no case that frees.
    pmedium->tymed = TYMED_NULL;
    pmedium->hGlobal = nullptr;
    pmedium->pUnkForRelease = nullptr;
}

namespace platform::ole {

// The masks need only overlap: a request for TYMED_HGLOBAL with TYMED_GDI (17) is served by stored
// TYMED_HGLOBAL (1).
bool FormatServes(const FORMATETC& stored, const FORMATETC& request) {
    return stored.cfFormat == request.cfFormat && (stored.dwAspect & request.dwAspect) != 0 &&
           (request.lindex == -1 || stored.lindex == request.lindex) &&
           (stored.tymed & request.tymed) != 0;
}

HGLOBAL CopyGlobal(HGLOBAL block) {
    const SIZE_T size = GlobalSize(block);
    if (size == 0)
        return nullptr;
    const void* from = GlobalLock(block);
    if (!from)
        return nullptr;
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, size);
    if (copy) {
        std::memcpy(GlobalLock(copy), from, size);
        GlobalUnlock(copy);
    }
    // The source was locked above, so it is unlocked even when the allocation failed.
    GlobalUnlock(block);
    return copy;
}

} // namespace platform::ole
