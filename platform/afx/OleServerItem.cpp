/*
 * Lets an item of a server document answer verbs and give its data to the clipboard or a drag.
 * Verbs pass through OnShow, OnOpen or OnHide to the document's OnShowDocument. For a transfer,
 * OnGetClipboardData makes a new data source and GetClipboardData fills it from the item's own
 * m_dataSource, so delayed formats are rendered at that moment.
 */
#include "platform/afx/OleServerItem.h"

#include "platform/afx/OleServerDoc.h"
#include "platform/ole/Ole.h"

IMPLEMENT_DYNAMIC(COleServerItem, CDocItem)

COleServerItem::COleServerItem(COleServerDoc* pServerDoc, BOOL bAutoDelete)
    : m_bAutoDelete(bAutoDelete) {
    if (pServerDoc)
        pServerDoc->AddItem(this);
}

COleServerItem::~COleServerItem() = default;

COleServerDoc* COleServerItem::GetDocument() const {
    // The cast is unchecked, so the item must be added only to a COleServerDoc.
    return static_cast<COleServerDoc*>(m_pDocument);
}

BOOL COleServerItem::IsLinkedItem() const {
    COleServerDoc* document = GetDocument();
    // Asking may make the document's embedded item as a side effect. An item without a document
    // counts as linked.
    return !document || document->GetEmbeddedItem() != this;
}

BOOL COleServerItem::OnDrawEx(CDC* pDC, DVASPECT nDrawAspect, CSize& rSize) {
    return nDrawAspect == DVASPECT_CONTENT ? OnDraw(pDC, rSize) : FALSE;
}

BOOL COleServerItem::OnGetExtent(DVASPECT, CSize&) {
    return FALSE;
}

void COleServerItem::OnDoVerb(LONG iVerb) {
    switch (iVerb) {
    case OLEIVERB_OPEN:
    // Verb 1 opens like OLEIVERB_OPEN. Verbs without a case, such as OLEIVERB_PRIMARY (0), go to
    // OnShow, which by default opens too.
    case 1:
        OnOpen();
        break;
    case OLEIVERB_HIDE:
        OnHide();
        break;
    default:
        OnShow();
        break;
    }
}

void COleServerItem::OnShow() {
    OnOpen();
}

void COleServerItem::OnOpen() {
    if (COleServerDoc* document = GetDocument())
        document->OnShowDocument(TRUE);
}

void COleServerItem::OnHide() {
    if (COleServerDoc* document = GetDocument())
        document->OnShowDocument(FALSE);
}

BOOL COleServerItem::OnRenderData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium) {
    // A metafile picture would be the item drawn into a metafile: there are none here.
    if (!lpFormatEtc || !lpStgMedium || !(lpFormatEtc->tymed & TYMED_HGLOBAL))
        return FALSE;
    // A block supplied by the receiver is passed on to be filled; null asks the renderer to
    // allocate one. The medium is written only after success.
    HGLOBAL block = lpStgMedium->tymed == TYMED_HGLOBAL ? lpStgMedium->hGlobal : nullptr;
    if (!OnRenderGlobalData(lpFormatEtc, &block) || !block)
        return FALSE;
    lpStgMedium->tymed = TYMED_HGLOBAL;
    lpStgMedium->hGlobal = block;
    return TRUE;
}

BOOL COleServerItem::OnRenderGlobalData(LPFORMATETC, HGLOBAL*) {
    return FALSE;
}

COleDataSource* COleServerItem::OnGetClipboardData(BOOL bIncludeLink, LPPOINT lpOffset,
                                                   LPSIZE lpSize) {
    // The caller takes over the new object's reference and must release it, as DoDragDrop does.
    auto* dataSource = new COleDataSource();
    GetClipboardData(dataSource, bIncludeLink, lpOffset, lpSize);
    return dataSource;
}

void COleServerItem::GetClipboardData(COleDataSource* pDataSource, BOOL, LPPOINT, LPSIZE) {
    if (!pDataSource)
        return;
    // GetInterface adds no reference, so this pointer is not released at the end.
    auto* own = static_cast<LPDATAOBJECT>(m_dataSource.GetInterface(IID_IDataObject));
    LPENUMFORMATETC formats = nullptr;
    if (FAILED(own->EnumFormatEtc(DATADIR_GET, &formats)) || !formats)
        return;
    FORMATETC format{};
    while (formats->Next(1, &format, nullptr) == S_OK) {
        STGMEDIUM medium{};
        // A format that cannot be rendered is skipped and the others are still offered.
        if (FAILED(own->GetData(&format, &medium)))
            continue;
        // With a null pUnkForRelease the medium was rendered for this call and can be handed over
        // as it is.
        if (medium.pUnkForRelease) {
            // Cached in the item's own data source: the new one gets a copy to keep.
            if (medium.tymed != TYMED_HGLOBAL) {
                ReleaseStgMedium(&medium);
                continue;
            }
            // The copy must come before the release, after which the block may be gone.
            HGLOBAL copy = platform::ole::CopyGlobal(medium.hGlobal);
            ReleaseStgMedium(&medium);
            if (!copy)
                continue;
            // Clearing the whole medium also drops pUnkForRelease, so the new data source owns the
            // copy outright.
            medium = STGMEDIUM{};
            medium.tymed = TYMED_HGLOBAL;
            medium.hGlobal = copy;
        }
        // A format may list several storages, but the cached entry must name the one it holds:
        // global memory or stream (1 | 4 = 5) becomes 1 for a global block.
        format.tymed = medium.tymed;
        pDataSource->CacheData(format.cfFormat, &medium, &format);
    }
    formats->Release();
}

DROPEFFECT COleServerItem::DoDragDrop(LPCRECT lpItemRect, CPoint ptOffset, BOOL bIncludeLink,
                                      DWORD dwEffects, LPCRECT lpRectStartDrag) {
    CSize size;
    if (lpItemRect)
        size = CRect(*lpItemRect).Size();
    COleDataSource* dataSource = OnGetClipboardData(bIncludeLink, &ptOffset, &size);
    if (!dataSource)
        return DROPEFFECT_NONE;
    const DROPEFFECT effect = dataSource->DoDragDrop(dwEffects, lpRectStartDrag);
    // The drag is over when DoDragDrop returns, so the reference from OnGetClipboardData is given
    // up here; a receiver with its own reference keeps the object alive.
    dataSource->InternalRelease();
    return effect;
}
