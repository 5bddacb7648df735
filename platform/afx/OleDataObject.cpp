/*
 * Holds one IDataObject at a time and fetches data from it in the form the caller wants. Attach or
 * AttachClipboard must come first; without an object the queries return FALSE or null. The fetches
 * build on each other: GetFileData takes its block from GetGlobalData, which calls GetData and
 * sorts out who owns the memory.
 */
#include "platform/afx/OleDataObject.h"

#include "platform/base/GlobalMemory.h"
#include "platform/base/MemFile.h"
#include "platform/ole/Ole.h"

namespace {

constexpr DWORD kAnyStorage = TYMED_HGLOBAL | TYMED_GDI | TYMED_MFPICT | TYMED_ENHMF;

// A caller's FORMATETC is copied, not changed, and cfFormat overrides the one in it. tymed counts
// only when no FORMATETC is given.
FORMATETC Request(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc, DWORD tymed) {
    FORMATETC format =
        lpFormatEtc ? *lpFormatEtc : FORMATETC{cfFormat, nullptr, DVASPECT_CONTENT, -1, tymed};
    format.cfFormat = cfFormat;
    return format;
}

} // namespace

COleDataObject::COleDataObject() = default;

COleDataObject::~COleDataObject() {
    Release();
}

// With bAutoRelease the caller hands over its reference. The object held before is let go first.
void COleDataObject::Attach(LPDATAOBJECT lpDataObject, BOOL bAutoRelease) {
    Release();
    m_lpDataObject = lpDataObject;
    m_bAutoRelease = bAutoRelease;
}

// No reference is released: the one the wrapper held passes to the caller.
LPDATAOBJECT COleDataObject::Detach() {
    LPDATAOBJECT dataObject = m_lpDataObject;
    m_lpDataObject = nullptr;
    return dataObject;
}

void COleDataObject::Release() {
    if (m_lpDataObject && m_bAutoRelease)
        m_lpDataObject->Release();
    m_lpDataObject = nullptr;
}

BOOL COleDataObject::AttachClipboard() {
    LPDATAOBJECT clipboard = nullptr;
    if (FAILED(OleGetClipboard(&clipboard)))
        return FALSE;
    // OleGetClipboard returned a reference of its own, hence the automatic release. On failure
    // above, the object already attached stays.
    Attach(clipboard, TRUE);
    return TRUE;
}

LPDATAOBJECT COleDataObject::GetIDataObject(BOOL bAddRef) {
    if (m_lpDataObject && bAddRef)
        m_lpDataObject->AddRef();
    return m_lpDataObject;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc) {
    if (!m_lpDataObject)
        return FALSE;
    FORMATETC request = Request(cfFormat, lpFormatEtc, kAnyStorage);
    // Compared with S_OK because S_FALSE is a success code too, and would pass SUCCEEDED.
    return m_lpDataObject->QueryGetData(&request) == S_OK;
}

BOOL COleDataObject::GetData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium,
                             LPFORMATETC lpFormatEtc) {
    if (!m_lpDataObject || !lpStgMedium)
        return FALSE;
    FORMATETC request = Request(cfFormat, lpFormatEtc, kAnyStorage);
    *lpStgMedium = STGMEDIUM{};
    return SUCCEEDED(m_lpDataObject->GetData(&request, lpStgMedium));
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc) {
    FORMATETC request = Request(cfFormat, lpFormatEtc, TYMED_HGLOBAL);
    // Set again because a caller's FORMATETC may name other storages.
    request.tymed = TYMED_HGLOBAL;
    STGMEDIUM medium{};
    if (!GetData(cfFormat, &medium, &request))
        return nullptr;
    if (medium.tymed != TYMED_HGLOBAL) {
        ReleaseStgMedium(&medium);
        return nullptr;
    }
    // A null pUnkForRelease means the receiver owns the block, so it can be passed on without a
    // copy.
    if (!medium.pUnkForRelease)
        return medium.hGlobal;
    // The block is still its provider's: the caller gets a copy of its own.
    HGLOBAL copy = platform::ole::CopyGlobal(medium.hGlobal);
    ReleaseStgMedium(&medium);
    return copy;
}

// An empty block gives an empty file, not null.
CFile* COleDataObject::GetFileData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc) {
    HGLOBAL block = GetGlobalData(cfFormat, lpFormatEtc);
    if (!block)
        return nullptr;
    auto* file = new CMemFile();
    const SIZE_T size = GlobalSize(block);
    if (const void* bytes = size ? GlobalLock(block) : nullptr) {
        file->Write(bytes, static_cast<UINT>(size));
        GlobalUnlock(block);
    }
    GlobalFree(block);
    // Writing left the position at the end; the caller reads from the start.
    file->SeekToBegin();
    return file;
}
