/*
 * Binds CImageList objects to system image list handles through one map shared by all of them.
 * Attach records an object as the permanent one for its handle and Detach drops that record; both
 * Create forms and DeleteImageList are built on these two. FromHandle consults the same map and
 * makes a temporary wrapper for a handle nobody attached. The image methods hand m_hImageList
 * straight to the system.
 */
#include "platform/afx/ImageList.h"

#include "platform/afx/Dc.h"
#include "platform/afx/GdiObject.h"
#include "platform/afx/HandleMap.h"

IMPLEMENT_DYNCREATE(CImageList, CObject)

namespace {

using ImageListMap = platform::afx::HandleMap<CImageList, HIMAGELIST>;

// Never destroyed: image lists may outlive every other static object.
ImageListMap& ImageLists() {
    static ImageListMap* map = new ImageListMap(
        [](HIMAGELIST hImageList) {
            // Set directly rather than through Attach, so the wrapper never enters the permanent
            // map.
            auto* list = new CImageList;
            list->m_hImageList = hImageList;
            return list;
        },
        [](CImageList* list) {
            // Cleared first, because the destructor would otherwise destroy an image list the
            // wrapper does not own.
            list->m_hImageList = nullptr;
            delete list;
        });
    return *map;
}

} // namespace

CImageList::~CImageList() {
    DeleteImageList();
}

CImageList* CImageList::FromHandle(HIMAGELIST hImageList) {
    return ImageLists().FromHandle(hImageList);
}

CImageList* CImageList::FromHandlePermanent(HIMAGELIST hImageList) {
    return hImageList ? ImageLists().LookupPermanent(hImageList) : nullptr;
}

void CImageList::DeleteTempMap() {
    ImageLists().DeleteTemporaries();
}

BOOL CImageList::Attach(HIMAGELIST hImageList) {
    // Refusing null also lets Create report a failed ImageList_Create; refusing a second handle
    // keeps the first from being lost.
    if (!hImageList || m_hImageList)
        return FALSE;
    m_hImageList = hImageList;
    ImageLists().SetPermanent(hImageList, this);
    return TRUE;
}

HIMAGELIST CImageList::Detach() {
    HIMAGELIST list = m_hImageList;
    // A temporary wrapper has no permanent record, and another object may hold the one for this
    // handle, which must stay.
    if (list && ImageLists().LookupPermanent(list) == this)
        ImageLists().RemoveHandle(list);
    m_hImageList = nullptr;
    return list;
}

BOOL CImageList::DeleteImageList() {
    if (!m_hImageList)
        return FALSE;
    // Detach runs first, so the map no longer names this object once the handle is destroyed and
    // its value can be reused.
    return ::ImageList_Destroy(Detach());
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow) {
    return Attach(::ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask) {
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(nBitmapID))
        return FALSE;
    BITMAP info{};
    bitmap.GetBitmap(&info);
    // The width test guards the division: a bitmap 128 pixels wide with cx 16 gives 8 initial
    // images.
    if (cx <= 0 || !Create(cx, info.bmHeight, ILC_COLOR32 | ILC_MASK, info.bmWidth / cx, nGrow))
        return FALSE;
    if (Add(&bitmap, crMask) < 0) {
        // Leaves the object empty again, so a later Create can attach a new list.
        DeleteImageList();
        return FALSE;
    }
    return TRUE;
}

int CImageList::GetImageCount() const {
    return ::ImageList_GetImageCount(m_hImageList);
}

BOOL CImageList::GetIconSize(int* cx, int* cy) const {
    return ::ImageList_GetIconSize(m_hImageList, cx, cy);
}

COLORREF CImageList::SetBkColor(COLORREF cr) {
    return ::ImageList_SetBkColor(m_hImageList, cr);
}

COLORREF CImageList::GetBkColor() const {
    return ::ImageList_GetBkColor(m_hImageList);
}

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask) {
    return ::ImageList_Add(m_hImageList, *pbmImage,
                           pbmMask ? static_cast<HBITMAP>(*pbmMask) : nullptr);
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask) {
    return ::ImageList_AddMasked(m_hImageList, *pbmImage, crMask);
}

int CImageList::Add(HICON hIcon) {
    return ::ImageList_AddIcon(m_hImageList, hIcon);
}

BOOL CImageList::Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask) {
    return ::ImageList_Replace(m_hImageList, nImage, *pbmImage,
                               pbmMask ? static_cast<HBITMAP>(*pbmMask) : nullptr);
}

int CImageList::Replace(int nImage, HICON hIcon) {
    return ::ImageList_ReplaceIcon(m_hImageList, nImage, hIcon);
}

BOOL CImageList::Remove(int nImage) {
    return ::ImageList_Remove(m_hImageList, nImage);
}

HICON CImageList::ExtractIcon(int nImage) {
    // The icon is a new one that the caller must free with DestroyIcon.
    return ::ImageList_GetIcon(m_hImageList, nImage, ILD_NORMAL);
}

BOOL CImageList::SetOverlayImage(int nImage, int nOverlay) {
    return ::ImageList_SetOverlayImage(m_hImageList, nImage, nOverlay);
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle) {
    return ::ImageList_Draw(m_hImageList, nImage, pDC->m_hDC, pt.x, pt.y, nStyle);
}
