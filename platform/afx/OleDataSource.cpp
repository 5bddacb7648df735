/*
 * Offers data to the clipboard or a drag through an IDataObject that lives inside the source and
 * shares its reference count. The Cache calls and DelayRenderData fill m_entries, either with real
 * data or with an empty medium that stands for a promise. When a receiver asks, Find picks an
 * entry: cached data is lent out, while a promised format is rendered on the spot through
 * OnRenderData. Formats therefore have to be entered before SetClipboard or DoDragDrop is called.
 */
#include "platform/afx/OleDataSource.h"

#include "platform/afx/OleDropSource.h"
#include "platform/afx/Wnd.h"
#include "platform/ole/FormatEnumerator.h"
#include "platform/ole/Ole.h"
#include "platform/user/User.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(COleDataSource, CCmdTarget)

namespace {

// The caller's FORMATETC is copied and its cfFormat replaced; without one, the format covers the
// whole content (lindex -1) in the given storage.
FORMATETC FormatFor(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc, DWORD tymed) {
    FORMATETC format =
        lpFormatEtc ? *lpFormatEtc : FORMATETC{cfFormat, nullptr, DVASPECT_CONTENT, -1, tymed};
    format.cfFormat = cfFormat;
    return format;
}

} // namespace

COleDataSource::COleDataSource() = default;

COleDataSource::~COleDataSource() {
    Empty();
}

// The source takes over hGlobal: it is freed when the entry is replaced or emptied, so the caller
// must not free it.
void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal,
                                     LPFORMATETC lpFormatEtc) {
    FORMATETC format = FormatFor(cfFormat, lpFormatEtc, TYMED_HGLOBAL);
    format.tymed = TYMED_HGLOBAL;
    STGMEDIUM medium{};
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = hGlobal;
    Cache(format, medium);
}

// The medium is copied as a struct, so what it refers to now belongs to the source.
void COleDataSource::CacheData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium,
                               LPFORMATETC lpFormatEtc) {
    if (!lpStgMedium)
        return;
    FORMATETC format = FormatFor(cfFormat, lpFormatEtc, lpStgMedium->tymed);
    format.tymed = lpStgMedium->tymed;
    Cache(format, *lpStgMedium);
}

// An empty medium (TYMED_NULL) marks the entry as a promise, which GetData tests for.
void COleDataSource::DelayRenderData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc) {
    STGMEDIUM none{};
    Cache(FormatFor(cfFormat, lpFormatEtc, TYMED_HGLOBAL), none);
}

// Storage is not part of the key: caching a format as global memory and then, with the same aspect
// and index, as a metafile leaves only the metafile.
void COleDataSource::Cache(const FORMATETC& format, const STGMEDIUM& medium) {
    auto same = [&format](const Entry& e) {
        return e.format.cfFormat == format.cfFormat && e.format.dwAspect == format.dwAspect &&
               e.format.lindex == format.lindex;
    };
    auto it = std::find_if(m_entries.begin(), m_entries.end(), same);
    if (it == m_entries.end()) {
        m_entries.push_back(Entry{format, medium});
        return;
    }
    ReleaseStgMedium(&it->medium);
    *it = Entry{format, medium};
}

void COleDataSource::Empty() {
    for (Entry& entry : m_entries)
        ReleaseStgMedium(&entry.medium);
    m_entries.clear();
}

// The first match in caching order wins. The pointer is into the vector, so it holds only until
// the entries change.
COleDataSource::Entry* COleDataSource::Find(const FORMATETC& request) {
    for (Entry& entry : m_entries)
        if (platform::ole::FormatServes(entry.format, request))
            return &entry;
    return nullptr;
}

// The source must have been made with new, and the caller must not use it after this call.
void COleDataSource::SetClipboard() {
    // The clipboard holds its own reference; the creator's goes with this call, so a data
    // source the clipboard could not take is deleted here.
    OleSetClipboard(&m_xDataObject);
    InternalRelease();
}

DROPEFFECT COleDataSource::DoDragDrop(DWORD dwEffects, LPCRECT lpRectStartDrag,
                                      COleDropSource* pDropSource) {
    // It can live on the stack because ::DoDragDrop returns only when the drag is over.
    COleDropSource defaultSource;
    COleDropSource* dropSource = pDropSource ? pDropSource : &defaultSource;
    const DWORD position = GetMessagePos();
    // The position packs two signed 16-bit values. The casts keep the sign for screens left of or
    // above the primary one: 0xFFF6 becomes -10, not 65526.
    const CPoint start(static_cast<SHORT>(LOWORD(position)), static_cast<SHORT>(HIWORD(position)));
    dropSource->m_rectStartDrag =
        lpRectStartDrag ? CRect(*lpRectStartDrag) : CRect(start, CSize(1, 1));
    CWnd* window = CWnd::GetCapture();
    if (!window)
        window = CWnd::GetFocus();
    if (!dropSource->OnBeginDrag(window))
        return DROPEFFECT_NONE;
    DWORD effect = DROPEFFECT_NONE;
    auto* source = static_cast<LPDROPSOURCE>(dropSource->GetInterface(IID_IDropSource));
    // A cancelled drag also returns a success code, so only DRAGDROP_S_DROP itself counts as a
    // drop.
    if (::DoDragDrop(&m_xDataObject, source, dwEffects, &effect) != DRAGDROP_S_DROP)
        return DROPEFFECT_NONE;
    return effect;
}

// Handles global memory only; other storages need an override. The medium is filled in only once
// there is a block, so a refusal leaves it as it was.
BOOL COleDataSource::OnRenderData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium) {
    if (!(lpFormatEtc->tymed & TYMED_HGLOBAL))
        return FALSE;
    HGLOBAL block = lpStgMedium->tymed == TYMED_HGLOBAL ? lpStgMedium->hGlobal : nullptr;
    if (!OnRenderGlobalData(lpFormatEtc, &block) || !block)
        return FALSE;
    lpStgMedium->tymed = TYMED_HGLOBAL;
    lpStgMedium->hGlobal = block;
    return TRUE;
}

// Refuses by default, so a class that promises global data must override this or OnRenderData.
BOOL COleDataSource::OnRenderGlobalData(LPFORMATETC, HGLOBAL*) {
    return FALSE;
}

// No reference is added here. Both ids give the same pointer, as COM asks of an object's IUnknown.
LPUNKNOWN COleDataSource::GetInterface(REFIID iid) {
    if (iid == IID_IUnknown || iid == IID_IDataObject)
        return &m_xDataObject;
    return nullptr;
}

// ---- IDataObject

HRESULT COleDataSource::DataObject::QueryInterface(REFIID riid, void** ppvObject) {
    return m_owner.InternalQueryInterface(riid, ppvObject);
}

// Counting on the owner keeps the whole source alive while anyone holds this inner object.
ULONG COleDataSource::DataObject::AddRef() {
    return m_owner.InternalAddRef();
}

ULONG COleDataSource::DataObject::Release() {
    return m_owner.InternalRelease();
}

HRESULT COleDataSource::DataObject::GetData(FORMATETC* pformatetcIn, STGMEDIUM* pmedium) {
    if (!pformatetcIn || !pmedium)
        return E_INVALIDARG;
    Entry* entry = m_owner.Find(*pformatetcIn);
    if (!entry)
        return DV_E_FORMATETC;
    if (entry->medium.tymed != TYMED_NULL) {
        // Cached data stays ours: the receiver's release gives back this reference.
        *pmedium = entry->medium;
        pmedium->pUnkForRelease = this;
        // Matches the Release that ReleaseStgMedium makes through pUnkForRelease, so the source
        // and its data outlive the lent medium.
        AddRef();
        return S_OK;
    }
    FORMATETC request = *pformatetcIn;
    // Narrows the request to what was promised: global memory or GDI asked of a global memory
    // entry leaves global memory. The result is not cached, so each request renders anew.
    request.tymed &= entry->format.tymed;
    STGMEDIUM rendered{};
    if (!m_owner.OnRenderData(&request, &rendered))
        return DV_E_FORMATETC;
    *pmedium = rendered;
    return S_OK;
}

// For a promised format S_OK means only that it is listed; rendering it may still fail.
HRESULT COleDataSource::DataObject::QueryGetData(FORMATETC* pformatetc) {
    if (!pformatetc)
        return E_INVALIDARG;
    return m_owner.Find(*pformatetc) ? S_OK : DV_E_FORMATETC;
}

HRESULT COleDataSource::DataObject::SetData(FORMATETC*, STGMEDIUM*, BOOL) {
    return E_NOTIMPL;
}

HRESULT COleDataSource::DataObject::EnumFormatEtc(DWORD dwDirection,
                                                  IEnumFORMATETC** ppenumFormatEtc) {
    if (!ppenumFormatEtc)
        return E_POINTER;
    *ppenumFormatEtc = nullptr;
    if (dwDirection != DATADIR_GET)
        return E_NOTIMPL;
    // The enumerator gets its own copy of the formats, so later changes to the entries do not
    // disturb it.
    std::vector<FORMATETC> formats;
    for (const Entry& entry : m_owner.m_entries)
        formats.push_back(entry.format);
    *ppenumFormatEtc = new platform::ole::FormatEnumerator(std::move(formats));
    return S_OK;
}
