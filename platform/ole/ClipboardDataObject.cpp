/*
 * Answers data object requests straight from the system clipboard and keeps no data of its own.
 * Fetching data and listing formats each hold the clipboard open through a scoped guard while they
 * work, then hand out copies: a new bitmap, a new global block or a list of formats. Fetching and
 * querying apply the same two request tests, so they agree on which storage goes with which
 * format. Storing data is refused.
 */
#include "platform/ole/ClipboardDataObject.h"

#include "platform/gdi/Gdi.h"
#include "platform/ole/FormatEnumerator.h"
#include "platform/ole/Ole.h"
#include "platform/shell/Clipboard.h"
#include "platform/user/User.h"

#include <vector>

namespace platform::ole {

namespace {

// What the clipboard holds is offered for the whole content: a bitmap as a GDI object, every
// other format as global memory.
bool IsGlobalRequest(const FORMATETC& request) {
    // The tymed and aspect fields are bit masks, so a request may accept several storage types.
    // CF_BITMAP asked for with TYMED_HGLOBAL alone passes neither this test nor the bitmap one.
    return (request.tymed & TYMED_HGLOBAL) && (request.dwAspect & DVASPECT_CONTENT) &&
           request.cfFormat != CF_BITMAP;
}

bool IsBitmapRequest(const FORMATETC& request) {
    return (request.tymed & TYMED_GDI) && (request.dwAspect & DVASPECT_CONTENT) &&
           request.cfFormat == CF_BITMAP;
}

// A bitmap of the same size and pixels, for the caller to delete.
HBITMAP CopyBitmap(HBITMAP source) {
    BITMAP info{};
    if (!GetObjectW(source, sizeof(info), &info))
        return nullptr;
    // The screen's device context gives the copy the screen's colour format; a fresh memory
    // context would give a monochrome bitmap.
    HDC screen = GetDC(nullptr);
    HBITMAP copy = CreateCompatibleBitmap(screen, info.bmWidth, info.bmHeight);
    ReleaseDC(nullptr, screen);
    if (!copy)
        return nullptr;
    HDC from = CreateCompatibleDC(nullptr);
    HDC to = CreateCompatibleDC(nullptr);
    HGDIOBJ oldFrom = SelectObject(from, source);
    HGDIOBJ oldTo = SelectObject(to, copy);
    BitBlt(to, 0, 0, info.bmWidth, info.bmHeight, from, 0, 0, SRCCOPY);
    // Both bitmaps must be out of the contexts before these go, since a bitmap still selected
    // cannot be deleted by its owner.
    SelectObject(from, oldFrom);
    SelectObject(to, oldTo);
    DeleteDC(from);
    DeleteDC(to);
    return copy;
}

// Closes the clipboard on every way out of a scope, but only if this object opened it. Copying is
// barred because a second owner would close it twice.
class OpenedClipboard {
public:
    OpenedClipboard() : m_open(OpenClipboard(nullptr) != FALSE) {}
    ~OpenedClipboard() {
        if (m_open)
            CloseClipboard();
    }
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
    bool IsOpen() const { return m_open; }

private:
    bool m_open;
};

} // namespace

HRESULT ClipboardDataObject::GetData(FORMATETC* pformatetcIn, STGMEDIUM* pmedium) {
    if (!pformatetcIn || !pmedium)
        return E_INVALIDARG;
    const bool bitmap = IsBitmapRequest(*pformatetcIn);
    if (!bitmap && !IsGlobalRequest(*pformatetcIn))
        return DV_E_FORMATETC;
    // Opened only after the request has passed, and held until return, because the handles fetched
    // below belong to the clipboard and must be copied before it closes.
    OpenedClipboard clipboard;
    if (!clipboard.IsOpen())
        return CLIPBRD_E_CANT_OPEN;
    if (bitmap) {
        auto* held = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
        if (!held)
            return DV_E_FORMATETC;
        HBITMAP copy = CopyBitmap(held);
        if (!copy)
            return E_OUTOFMEMORY;
        pmedium->tymed = TYMED_GDI;
        pmedium->hBitmap = copy;
        pmedium->pUnkForRelease = nullptr;
        return S_OK;
    }
    HANDLE data = GetClipboardData(pformatetcIn->cfFormat);
    if (!data)
        return DV_E_FORMATETC;
    HGLOBAL copy = CopyGlobal(data);
    if (!copy)
        return E_OUTOFMEMORY;
    pmedium->tymed = TYMED_HGLOBAL;
    pmedium->hGlobal = copy;
    pmedium->pUnkForRelease = nullptr;
    return S_OK;
}

HRESULT ClipboardDataObject::QueryGetData(FORMATETC* pformatetc) {
    if (!pformatetc)
        return E_INVALIDARG;
    if ((!IsGlobalRequest(*pformatetc) && !IsBitmapRequest(*pformatetc)) ||
        !IsClipboardFormatAvailable(pformatetc->cfFormat))
        return DV_E_FORMATETC;
    return S_OK;
}

HRESULT ClipboardDataObject::SetData(FORMATETC*, STGMEDIUM*, BOOL) {
    return E_NOTIMPL;
}

HRESULT ClipboardDataObject::EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppenumFormatEtc) {
    if (!ppenumFormatEtc)
        return E_POINTER;
    *ppenumFormatEtc = nullptr;
    if (dwDirection != DATADIR_GET)
        return E_NOTIMPL;
    std::vector<FORMATETC> formats;
    {
        OpenedClipboard clipboard;
        if (!clipboard.IsOpen())
            return CLIPBRD_E_CANT_OPEN;
        // Zero starts the walk and also ends it; each format found is the key to the next.
        for (UINT format = EnumClipboardFormats(0); format; format = EnumClipboardFormats(format))
            formats.push_back({static_cast<CLIPFORMAT>(format), nullptr, DVASPECT_CONTENT, -1,
                               format == CF_BITMAP ? TYMED_GDI : TYMED_HGLOBAL});
    }
    *ppenumFormatEtc = new FormatEnumerator(std::move(formats));
    return S_OK;
}

} // namespace platform::ole
