#include "platform/ole/ClipboardDataObject.h"

#include "platform/ole/FormatEnumerator.h"
#include "platform/ole/Ole.h"
#include "platform/shell/Clipboard.h"

#include <vector>

namespace platform::ole {

namespace {

// What the clipboard holds is only ever offered as global memory for the whole content.
bool IsGlobalRequest(const FORMATETC& request) {
    return (request.tymed & TYMED_HGLOBAL) && (request.dwAspect & DVASPECT_CONTENT) &&
           request.cfFormat != CF_BITMAP;
}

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
    if (!IsGlobalRequest(*pformatetcIn))
        return DV_E_FORMATETC;
    OpenedClipboard clipboard;
    if (!clipboard.IsOpen())
        return CLIPBRD_E_CANT_OPEN;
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
    if (!IsGlobalRequest(*pformatetc) || !IsClipboardFormatAvailable(pformatetc->cfFormat))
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
        for (UINT format = EnumClipboardFormats(0); format; format = EnumClipboardFormats(format))
            if (format != CF_BITMAP)
                formats.push_back({static_cast<CLIPFORMAT>(format), nullptr, DVASPECT_CONTENT, -1,
                                   TYMED_HGLOBAL});
    }
    *ppenumFormatEtc = new FormatEnumerator(std::move(formats));
    return S_OK;
}

} // namespace platform::ole
